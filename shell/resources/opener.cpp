/*
 * Turns a double click on a resource into the opening that suits its extension or, in margin
 * editing, into the text of the entry to select. ptgDbClick() serves the page and MDB() the
 * margin; both ask for the context anew, refuse file names that are not bare, and pass the file to
 * the launcher, a player of the registry or openProject(). Documents and programs open as copies
 * made by copyToTemp(). Folder and name are joined without a separator, so the folders given must
 * end with one.
 */
#include "opener.h"
#include "resourceedit.h"

#include "shared/core/errors.h"
#include "shared/core/folders.h"
#include "shared/core/launcher.h"
#include "shared/core/paths.h"
#include "shared/fileutil/fileutil.h"
#include "shared/fileutil/ziputil.h"
#include "shared/kit/kindregistry.h"
#include "shared/ui/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace zant::shell {
namespace {

// Written without dots, unlike the lists below, so callers look up ext.mid(1). The match is
// case-sensitive: "PDF" is not found.
const QStringList kDocuments = {"doc", "docx", "pdf", "ppt", "pptx", "pps", "ppsx", "mscz",
                                "sb2", "sb3", "pas", "cpp", "py", "exe"};

// The quiz and web rows of the on-page opener, in its order.
const QStringList kPageRows = {".html", ".oeqz", ".ocpx", ".itrs", ".ascv", ".b1rc", ".brsc", ".sccx", ".oidx", ".arcx",
                               ".asfx", ".lbtt", ".htxt", ".ctbl", ".pbif", ".rbsc", ".rbdn", ".crws", ".zdtl"};
// The rows of the margin opener after pictures and before video and audio.
const QStringList kMarginRows = {".ocpx"};
// The page kinds .itrs, .ascv, .b1rc, .brsc and .zdtl are in neither margin list, so MDB() does
// not open or select them.
const QStringList kMarginRowsAfterMedia = {".html", ".arcx", ".asfx", ".lbtt", ".ctbl", ".sccx", ".oidx", ".rbsc",
                                           ".rbdn", ".crws", ".pbif", ".htxt", ".oeqz"};
const QStringList kPictures = {".gim", ".png", ".bmp", ".jpg", ".jpeg"};

// A folder does not count, so a path that ends at the folder because the name was empty is not
// taken for a resource.
bool exists(const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// A file part names a file of the resource folder only as a bare name: one that could
// reach another folder is refused before any path is built from it.
bool refuseName(const QString &name, QWidget *parent)
{
    if (isBareName(name))
        return false;
    showMessage(parent, QStringLiteral("Nume de fișier nevalid: ") + name);
    return true;
}

} // namespace

// Only a dot after the last slash counts: "lectie.v2.pdf" gives ".pdf", while "a.b/c" gives
// nothing because its dot belongs to the folder. The case is kept.
QString dottedExtension(const QString &filePart)
{
    const qsizetype dot = filePart.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = std::max(filePart.lastIndexOf(QLatin1Char('/')), filePart.lastIndexOf(QLatin1Char('\\')));
    return dot < 0 || dot < slash ? QString() : filePart.mid(dot);
}

// The registry is held by reference and must outlive the opener. The context function is called at
// each opening, so changed folders and settings take effect at once.
ResourceOpener::ResourceOpener(zant::kit::KindRegistry &registry, std::function<OpenerContext()> context)
    : m_registry(registry), m_context(std::move(context))
{
}

// With overwrite, each attempt removes the old file first. Without it, a file present at the first
// attempt means failure, so the caller has to clear the target beforehand.
bool ResourceOpener::copyToTemp(const QString &from, const QString &to, bool overwrite) const
{
    // Never through a link: the copy would replace a file of the user's behind it.
    try {
        checkedWorkFolder(QFileInfo(to).path());
    } catch (const AppError &e) {
        showMessage(m_context().mainWindow, e.message());
        return false;
    }
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        if (QFileInfo::exists(to)) {
            if (!overwrite)
                return attempt > 0; // a copy made by an earlier attempt counts
            QFile::remove(to);
        }
        try {
            copyWhole(from, to);
            if (QFileInfo::exists(to))
                return true;
        } catch (const zant::AppError &) {
            // tried again below
        }
    }
    // Reached when the attempts are used up. With overwrite, a file found here may be the old one
    // that could not be removed, so it does not count as a copy.
    return QFileInfo::exists(to) && !overwrite;
}

bool ResourceOpener::openDocumentCopy(const QString &path, const QString &ext, const OpenerContext &c)
{
    // One fixed name per extension: opening a second PDF replaces "tempf.pdf", and nothing opens
    // if the old copy cannot be replaced.
    const QString copy = c.DirTempE + QStringLiteral("tempf") + ext;
    if (!copyToTemp(path, copy, true))
        return false; // the copy could not be made: nothing opens
    launcher().openDocument(copy);
    return true;
}

bool ResourceOpener::openCopy(const QString &path)
{
    return openDocumentCopy(path, dottedExtension(path), m_context());
}

QWidget *ResourceOpener::openPlayer(const QString &ext, const QString &file, bool fromMargin, QObject *sender,
                                    const OpenerContext &c)
{
    return m_registry.openPlayer(ext, file, c.mainWindow, fromMargin, sender);
}

void ResourceOpener::openProject(const QString &path, const QString &projectExt, QWidget *parent)
{
    // Never a link: the unpacking would replace the files behind it.
    QString folder, why;
    try {
        folder = checkedWorkFolder(Folder::TempoZip);
        DelFilesFromDir(folder, QStringLiteral("*.*"), true);
    } catch (const AppError &e) {
        why = e.message();
    }
    // A refused folder leaves the string empty, and the short circuit then skips the unpacking, so
    // the message still holds the reason caught above.
    if (folder.isEmpty() || !UnZipFile(path, folder, &why)) {
        showMessage(parent, QStringLiteral("Proiectul nu a fost deschis: %1").arg(why));
        return;
    }
    QString project;
    QStringList names;
    ListFileFromDir(folder, names);
    // No break: with "a.dpr" listed before "b.dpr", the later "b.dpr" is opened.
    for (const QString &n : names)
        if (dottedExtension(n) == projectExt)
            project = n;
    if (project.isEmpty())
        launcher().openFolder(folder);
    else
        launcher().openDocument(folder + project);
}

void ResourceOpener::ptgDbClick(const QString &h, QObject *sender)
{
    const OpenerContext c = m_context();
    if (h.contains(QLatin1String("exep"))) {
        // A program with a two-character parameter: "joc.exep:p01".
        parm = QLatin1Char('"') + h.right(2) + QLatin1Char('"');
        // In "joc.exep:p01" the last two characters give the parameter "01", and dropping the last
        // four leaves "joc.exep" as the file name.
        if (refuseName(h.left(h.size() - 4), c.mainWindow))
            return;
        const QString program = c.DirResPgZT + h.left(h.size() - 4);
        // The copy below is made without overwrite and fails if tempf.exe is still there, so the
        // folder is emptied first.
        DelFilesFromDir(c.DirTempE, QStringLiteral("*.*"), false);
        if (exists(program)) {
            const QString copy = c.DirTempE + QStringLiteral("tempf.exe");
            if (copyToTemp(program, copy, false)) {
                // The copy may lack the execute permission, which some platforms need to start it;
                // the other permissions are kept.
                QFile(copy).setPermissions(QFile(copy).permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
                launcher().startProgram(copy, {parm});
            }
        }
        return;
    }
    const QString ext = dottedExtension(h);
    // The two link kinds carry an address or a window number, not a file name, so the bare name
    // rule does not apply to them.
    if (ext != QLatin1String(".link") && ext != QLatin1String(".lkin") && refuseName(h, c.mainWindow))
        return;
    const QString path = c.DirResPgZT + h;
    const QString e = ext.mid(1);
    if (kDocuments.contains(e) && exists(path))
        openDocumentCopy(path, ext, c);
    if (ext == QLatin1String(".link"))
        launcher().openUrl(QUrl(h.left(h.size() - 5)));
    if (ext == QLatin1String(".lkin")) {
        bool ok = false;
        // Dropping ".lkin" and the first eight characters leaves the number: "MenuItem59.lkin"
        // gives 59. Numbers other than 59 and 71 to 74 open nothing.
        const int n = h.left(h.size() - 5).mid(8).toInt(&ok);
        if (!ok) {
            showMessage(c.mainWindow, QStringLiteral("'%1' is not a valid integer value").arg(h.left(h.size() - 5).mid(8)));
            return;
        }
        if (n == 59 || (n >= 71 && n <= 74))
            m_registry.openWindow(QStringLiteral("MenuItem%1").arg(n), c.mainWindow);
    }
    if (kPictures.contains(ext) && exists(path))
        openPlayer(ext, path, false, c.mainWindow, c);
    if (ext == QLatin1String(".mp4") || ext == QLatin1String(".avi")) {
        if (!exists(path)) {
            showMessage(c.mainWindow, QStringLiteral("Fisier inexistent"));
        } else if (c.defaultVideoPlayer) {
            launcher().openDocument(path);
        } else {
            // An .avi is also copied under this .mp4 name, but the player is still chosen by the
            // original extension.
            const QString copy = c.DirTempE + QStringLiteral("Npppp.mp4");
            if (copyToTemp(path, copy, true))
                openPlayer(ext, copy, false, c.mainWindow, c);
        }
    }
    if ((ext == QLatin1String(".mp3") || ext == QLatin1String(".wav")) && exists(path)) {
        if (c.defaultAudioPlayer)
            launcher().openDocument(path);
        else
            openPlayer(ext, path, false, c.mainWindow, c);
    }
    // A .zdtl player gets the clicked object as its sender; the other kinds get the main window.
    if (kPageRows.contains(ext) && exists(path))
        openPlayer(ext, path, false, ext == QLatin1String(".zdtl") ? sender : c.mainWindow, c);
    if (ext == QLatin1String(".zdpr") && exists(path))
        openProject(path, QStringLiteral(".dpr"), c.mainWindow);
    if (ext == QLatin1String(".zcbproj") && exists(path))
        openProject(path, QStringLiteral(".cbproj"), c.mainWindow);
}

// The result is empty unless margin editing is on. Then prefix "p12\" and the file "tema.pdf" give
// "p12\tema.pdf", and nothing opens.
QString ResourceOpener::MDB(const QString &name, const QString &path, const QString &prefix, QObject *)
{
    const OpenerContext c = m_context();
    const QString ext = dottedExtension(name);
    if (ext != QLatin1String(".link") && refuseName(name, c.mainWindow))
        return QString();
    const bool present = exists(path);
    const QString fileName = QFileInfo(path).fileName();
    // In margin editing mode every matching kind selects its entry instead of opening.
    auto select = [&](bool link) { return prefix + (link ? name : fileName); };

    // Links select by name, since fileName() would keep only what follows the last slash of an
    // address.
    if (ext == QLatin1String(".link")) {
        if (c.marginEditing)
            return select(true);
        launcher().openUrl(QUrl(name.left(name.size() - 5)));
        return QString();
    }
    // A missing document fails this test and is no margin row either, so it cannot be selected
    // even in editing mode.
    if (present && kDocuments.contains(ext.mid(1))) {
        if (c.marginEditing)
            return select(false);
        openDocumentCopy(path, ext, c);
        return QString();
    }
    const bool picture = kPictures.contains(ext);
    const bool video = ext == QLatin1String(".mp4") || ext == QLatin1String(".avi");
    const bool audio = ext == QLatin1String(".mp3") || ext == QLatin1String(".wav");
    const bool row = picture || video || audio || kMarginRows.contains(ext) || kMarginRowsAfterMedia.contains(ext)
        || ext == QLatin1String(".zdpr");
    if (!row)
        return QString(); // kinds without a margin entry neither open nor select
    // Comes before the check for the file, so the entry of a missing picture or quiz can still be
    // selected in editing mode.
    if (c.marginEditing)
        return select(false);
    if (!present)
        return QString();
    if (ext == QLatin1String(".zdpr")) {
        openProject(path, QStringLiteral(".dpr"), c.mainWindow);
    } else if ((video && c.defaultVideoPlayer) || (audio && c.defaultAudioPlayer)) {
        launcher().openDocument(path);
    } else {
        openPlayer(ext, path, true, c.mainWindow, c);
    }
    return QString();
}

QWidget *ResourceOpener::openInCreator(const QString &folder, const QString &file, QObject *sender)
{
    const OpenerContext c = m_context();
    const QString ext = dottedExtension(file);
    // Checked before the summary is closed, so a kind without a creator leaves it open.
    if (!m_registry.creator(ext))
        return nullptr;
    // The callback is optional, and calling an empty std::function would throw.
    if (c.closeSummary)
        c.closeSummary();
    return m_registry.openCreator(ext, folder + file, c.mainWindow, sender);
}

} // namespace zant::shell
