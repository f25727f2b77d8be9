/*
 * Turns a folder and a role into an absolute path in two steps: relativeFolder picks the spelling,
 * then resolved() anchors it to the current directory and matches it to the names on disk. An
 * empty string means "no such folder" and is passed on by the lookups instead of being joined to
 * anything. The short overloads take role and student folder from appContext(). The work folder
 * functions go further: they create the folder and check what really stands on disk, with
 * insideCurrentDir as the last test.
 */
#include "folders.h"

#include "shared/core/appcontext.h"
#include "shared/core/errors.h"
#include "shared/core/paths.h"

#include <QDir>
#include <QFileInfo>

namespace zant {

namespace {
QString resolved(const QString &relative)
{
    return resolveCase(appPath(relative));
}

// The folder as written under the current directory, "\" separators; empty when
// the role has none. StudentMargin of a student is handled by the caller.
QString relativeFolder(Folder folder, Role role)
{
    const bool teacher = role == Role::Teacher;
    const QString package = teacher ? QStringLiteral("\\DUVuzi\\DUVuzi\\") : QStringLiteral("\\DUVuzi\\");
    // These folders do not depend on the role, so they are answered before the Role::None test and
    // exist even when no role is set.
    switch (folder) {
    case Folder::TeacherMargin: return QStringLiteral("\\RODave\\res_CMP\\");
    case Folder::Helps: return QStringLiteral("\\RODave\\Helps\\");
    case Folder::HelpFiles: return QStringLiteral("\\ZiDurerivi\\HelpFiles\\");
    case Folder::Temp: return QStringLiteral("\\Temp\\");
    case Folder::TempoZip: return QStringLiteral("\\TempoZip\\");
    default: break;
    }
    if (role == Role::None)
        return {};
    switch (folder) {
    case Folder::Package: return package + QStringLiteral("RsZT_E\\");
    case Folder::PageResources: return package + QStringLiteral("RsZT_E\\res_PM\\");
    case Folder::StudentMargin: return teacher ? package + QStringLiteral("RsZT_E\\res_CME\\") : QString();
    case Folder::TempE: return package + QStringLiteral("TempE\\");
    case Folder::TempP: return teacher ? QStringLiteral("\\RODave\\TempP\\") : QString();
    case Folder::Config: return package + QStringLiteral("ConfigFiles\\");
    case Folder::Icons: return package + QStringLiteral("RsZT_E\\icons\\");
    case Folder::ExeS: return package + QStringLiteral("RsZT_E\\ExeS\\");
    case Folder::StudentDirs: return package + QStringLiteral("StudentDir\\");
    default: break;
    }
    return {};
}
} // namespace

QString folderPath(Folder folder, Role role, const QString &studentDir)
{
    // The student's own folder is passed in, not derived from the table, so it does not go through
    // appPath; an absolute studentDir stays where it points.
    if (folder == Folder::StudentMargin && role == Role::Student) {
        if (studentDir.isEmpty())
            return {};
        const QString dir = resolveCase(studentDir);
        return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    }
    const QString relative = relativeFolder(folder, role);
    return relative.isEmpty() ? QString() : resolved(relative);
}

QString folderPath(Folder folder)
{
    const AppContext &ctx = appContext();
    return folderPath(folder, ctx.role, ctx.nsdir);
}

QString folderFile(Folder folder, Role role, const QString &name)
{
    const AppContext &ctx = appContext();
    const QString dir = folderPath(folder, role, ctx.nsdir);
    // The empty test must come before the join: an empty dir plus "a.txt" would give a bare
    // "a.txt", a name relative to the current directory.
    return dir.isEmpty() ? QString() : resolveCase(dir + name);
}

QString folderFile(Folder folder, const QString &name)
{
    return folderFile(folder, appContext().role, name);
}

bool setDirZANTs(MainFolders &f, Role role, const QString &studentDir)
{
    if (role == Role::None)
        return false;
    f.DirResPgZT = folderPath(Folder::PageResources, role);
    f.DirResCmZTE = folderPath(Folder::StudentMargin, role, studentDir);
    f.DirResCmZTP = folderPath(Folder::TeacherMargin, role);
    f.Dirzpdf = folderPath(Folder::Package, role);
    f.DirTempE = folderPath(Folder::TempE, role);
    f.DirTempP = folderPath(Folder::TempP, role);
    f.aConfigDir = folderPath(Folder::Config, role);
    return true;
}

QString teacherTextbookFile()
{
    return folderFile(Folder::Package, Role::Teacher, QStringLiteral("zpdfzt.pdf"));
}

QString checkedWorkFolder(Folder folder)
{
    return checkedWorkFolder(folderPath(folder));
}

QString checkedWorkFolder(const QString &folder)
{
    QString path = resolveCase(folder);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // The final "/" is dropped so that the link tests look at the entry itself and not at the
    // folder behind it.
    const QString bare = QDir::cleanPath(path);
    // exists() follows links and is false for a link whose target is gone, so the link test keeps
    // mkpath away from such an entry. The result of mkpath is not needed: if it fails, the isDir
    // test below throws.
    if (!QFileInfo(bare).isSymLink() && !QFileInfo::exists(bare))
        QDir().mkpath(bare);
    if (QFileInfo(bare).isSymLink())
        throw IoError(QStringLiteral("Folderul de lucru %1 este o legătură spre alt loc; programul nu scrie prin "
                                     "ea, ca să nu înlocuiască fișierele de acolo. Ștergeți legătura (programul "
                                     "face la loc folderul).")
                          .arg(path));
    // A link higher up in the path is caught here, since insideCurrentDir compares canonical paths
    // with links resolved.
    if (!QFileInfo(bare).isDir() || !insideCurrentDir(bare))
        throw IoError(QStringLiteral("Folderul de lucru %1 nu este un folder al directorului curent.").arg(path));
    return path;
}

bool insideCurrentDir(const QString &dir)
{
    if (dir.trimmed().isEmpty())
        return false;
    const QFileInfo fi(resolveCase(dir));
    const QString canonical = fi.canonicalFilePath();
    const QString cwd = QDir::current().canonicalPath();
    // canonicalFilePath is empty for a path that does not exist, so a missing folder counts as not
    // inside.
    if (canonical.isEmpty() || canonical == cwd)
        return false;
    // The "/" is added so that only whole names match: with "/home/app" as current directory,
    // "/home/app2" is refused and "/home/app/Temp" accepted. A root directory already ends in it.
    return canonical.startsWith(cwd.endsWith(QLatin1Char('/')) ? cwd : cwd + QLatin1Char('/'));
}

} // namespace zant
