#include "resourceedit.h"

#include "resourcelists.h"

#include "shared/core/errors.h"
#include "shared/core/folders.h"
#include "shared/core/paths.h"
#include "shared/core/random.h"
#include "shared/core/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zant::shell {
namespace {

QStringList typeList(bool margin)
{
    return {
        QStringLiteral("Audio |*.mp3;*.m4a;*.wav"),
        QStringLiteral("Video |*.mp4;*.swf;*.wmv;*.avi;*.obj;*.fbx;*.gif"),
        QStringLiteral("Images|*.bmp;*.jpeg;*.jpg;*.png;*.gim"),
        QStringLiteral("PowePoint|*.ppt;*.pps;*.pptx;*.ppsx"),
        QStringLiteral("Documents  |*.doc;*.docx;*.txt;*.rtf;*.pdf;*.xlsx;*.xls"),
        QStringLiteral("MuseScore (music notation program) |*.mscz"),
        QStringLiteral("Aplicații Scratch|*.sb3;*.sb2"),
        QStringLiteral("Aplicații c++|*.cpp"),
        QStringLiteral("Aplicații Pascal|*.pas"),
        QStringLiteral("Aplicații Python|*.py"),
        QStringLiteral("Eduka (Cangur,Pinguin,Furnica)|*.kng;*.tux;*.ant"),
        QStringLiteral("Aplicații PivotAnimator|*.piv"),
        QStringLiteral("Aplicații LeoCAD|*.ldr"),
        QStringLiteral("Aplicații executabile|*.exe"),
        QStringLiteral("Aplicații exe cu parametri|*.exep"),
        kLinkType,
        QStringLiteral("Aplicații LogiQuiz (HTML5)|*.html"),
        QStringLiteral("Ordonare Cuvinte Propoziție|*.ocpx"),
        QStringLiteral("Adevărat Sau Fals|*.asfx"),
        QStringLiteral("Alegere Multiplă|*.arcx"),
        QStringLiteral("Texte/Imagini cu Lacune|*.lbtt"),
        QStringLiteral("SortareCuvinteInColoane|*.sccx"),
        QStringLiteral("Exclude Intrusul|*.itrs"),
        QStringLiteral("Bifează un Răspuns Corect|*.b1rc"),
        QStringLiteral("Bifează Răspunsuri Corecte|*.brsc"),
        QStringLiteral("OrdonareIdei|*.oidx"),
        QStringLiteral("AsociereCuvinte|*.ascv"),
        QStringLiteral("Completează Tabele|*.ctbl"),
        margin ? QStringLiteral("CrossWord Scolar Scolare|*.rbsc") : QStringLiteral("CrossWord Scolar |*.rbsc"),
        QStringLiteral("CrossWord(Static)|*.crws"),
        QStringLiteral("CrossWord(Dinamic)|*.rbdn"),
        QStringLiteral("Probleme Clonate|*.pbif"),
        QStringLiteral("Dictări|*.zdtl"),
        QStringLiteral("HTML CodeSourse|*.htxt"),
        QStringLiteral("Eseu|*.oeqz"),
        kTypeSeparator,
        QStringLiteral("Programe PascalABC Arhivate|*.zpas"),
        QStringLiteral("Programe Cpp  Arhivate|*.zcpp"),
        QStringLiteral("AplicațiiDelphi Arhivate|*.zdpr"),
        QStringLiteral("AplicațiiCBuilder Arhivate|*.zcbproj"),
        QStringLiteral("HTML Arhivate|*.zip"),
    };
}

// A plain file directly inside its folder: not a link, not a folder.
bool plainFile(const QString &path)
{
    const QFileInfo fi(path);
    return fi.isFile() && !fi.isSymLink();
}

} // namespace

const QStringList &resourceTypes(bool margin)
{
    static const QStringList page = typeList(false);
    static const QStringList marginTypes = typeList(true);
    return margin ? marginTypes : page;
}

const QStringList &marginExtensions()
{
    static const QStringList list = {
        "mp3", "m4a", "wav", "mp4", "avi", "xspf", "swf", "wmv", "obj", "gif", "doc", "docx", "txt", "rtf",
        "pdf", "xlsx", "xls", "ppt", "pptx", "pps", "ppsx", "bmp", "jpg", "jpeg", "png", "gim", "zpas", "zcpp",
        "zdpr", "itrs", "lbtt", "brsc", "ctbl", "oeqz", "htxt", "ocpx", "asfx", "flcx", "arcx", "rbdn", "rbsc",
        "crws", "crwd", "zmdl", "zdtl", "zmap", "oidx", "sccx", "ascx", "pbif", "exe", "jar", "zip", "mscz",
        "drs", "oid", "vof", "tam", "sb3", "ant", "kng", "tux", "py", "pas", "cpp", "hbr", "html", "htm",
        "piv", "ldr", ""};
    return list;
}

bool marginExtensionAccepted(const QString &fileName)
{
    return marginExtensions().contains(resourceExtension(fileName));
}

QString badNameMessage(const QString &name) { return QStringLiteral("Nume de fișier nevalid: ") + name; }

namespace {
QString lineName(const QString &line)
{
    const qsizetype open = line.indexOf(QLatin1Char('('));
    return open < 0 ? QString() : line.left(open);
}
} // namespace

void AddToLBox3(QStringList &list, const QString &line)
{
    const qsizetype open = line.indexOf(QLatin1Char('('));
    if (open >= 0) {
        const QString name = line.left(open);
        for (qsizetype i = list.size() - 1; i >= 0; --i)
            if (list.at(i).indexOf(QLatin1Char('(')) >= 0 && lineName(list.at(i)) == name) {
                list.removeAt(i);
                break;
            }
    }
    list.append(line);
}

bool deleteLastLine(QStringList &list, const QString &line)
{
    const qsizetype i = list.lastIndexOf(line);
    if (i < 0)
        return false;
    list.removeAt(i);
    return true;
}

bool deleteLastNamed(QStringList &list, const QString &name)
{
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        if (list.at(i).indexOf(QLatin1Char('(')) >= 0 && lineName(list.at(i)) == name) {
            list.removeAt(i);
            return true;
        }
    return false;
}

QString pageLineFile(const QString &line)
{
    const qsizetype close = line.indexOf(QLatin1Char(')'));
    if (close < 0)
        return QString();
    QString file = line.mid(close + 1);
    if (file.contains(QLatin1String("exep"))) {
        const qsizetype p = file.lastIndexOf(QLatin1String(":p"));
        if (p >= 0)
            file.truncate(p);
    }
    return file;
}

QString marginLineFile(const QString &line) { return line.mid(5, 100); }

QString marginLine(int page, const QString &filePart)
{
    return QLatin1Char('p') + pageText(page) + QLatin1Char('\\') + filePart;
}

QString drawResourceName(const QStringList &taken)
{
    QStringList free;
    for (int n = 0; n < 1000; ++n)
        if (!taken.contains(QStringLiteral("A%1").arg(n)))
            free << QStringLiteral("A%1").arg(n);
    if (free.isEmpty())
        return QString();
    for (;;) {
        const QString name = QStringLiteral("A%1").arg(Random(1000));
        if (!taken.contains(name))
            return name;
    }
}

QStringList labLinkLines(const QStringList &lines)
{
    QStringList kept;
    for (const QString &l : lines)
        if (l.contains(QLatin1String("menuitem")))
            kept << l;
    return kept;
}

QStringList tidyPageFolder(const QString &folder, const QStringList &lines, const QString &listFileName)
{
    QStringList named;
    for (const QString &l : lines)
        named << pageLineFile(l);
    QStringList deleted;
    const QString dir = resolveCase(folder);
    if (dir.isEmpty() || !QFileInfo(dir).isDir() || QFileInfo(dir).isSymLink())
        return deleted;
    for (const QString &name : sortedEntries(dir, QDir::Files | QDir::Hidden | QDir::System)) {
        if (name == listFileName || named.contains(name))
            continue;
        const QString path = QDir(dir).filePath(name);
        if (plainFile(path) && QFile::remove(path))
            deleted << name;
    }
    return deleted;
}

bool deleteResourceFile(const QString &folder, const QString &name)
{
    if (!isBareName(name))
        return false;
    const QString path = resolveCase(folder + name);
    return plainFile(path) && QFile::remove(path);
}

bool emptyFolderExcept(const QString &folder, const QString &keep)
{
    if (folder.trimmed().isEmpty() || !insideCurrentDir(folder))
        return false;
    const QString dir = resolveCase(folder);
    const QFileInfo fi(dir);
    if (!fi.exists())
        return true;
    if (fi.isSymLink() || !fi.isDir())
        return false;
    bool ok = true;
    for (const QString &name : sortedEntries(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (name == keep)
            continue;
        std::error_code ec;
        // remove_all removes a link itself, never what it points to.
        std::filesystem::remove_all(std::filesystem::path(QDir(dir).filePath(name).toStdString()), ec);
        ok = ok && !ec;
    }
    return ok;
}

void copyWhole(const QString &from, const QString &to)
{
    const QFileInfo src(from), dst(to);
    if (dst.exists() && !dst.isSymLink() && src.exists()
        && src.canonicalFilePath() == dst.canonicalFilePath())
        return; // the file is already where it should be
    QFile in(from);
    if (from.isEmpty() || !in.open(QIODevice::ReadOnly))
        throw IoError(QStringLiteral("Cannot open ") + from);
    if (dst.isSymLink() && !QFile::remove(to))
        throw IoError(QStringLiteral("Cannot write ") + to);
    saveWhole(to, [&in, &to](QIODevice &out) {
        QByteArray chunk;
        while (!(chunk = in.read(1 << 20)).isEmpty())
            if (out.write(chunk) != chunk.size())
                throw IoError(QStringLiteral("Cannot write \"%1\". %2").arg(to, out.errorString()));
        if (in.error() != QFileDevice::NoError)
            throw IoError(QStringLiteral("Cannot read \"%1\". %2").arg(in.fileName(), in.errorString()));
    });
}

void writePageList(const QString &path, const QStringList &lines, bool utf8Mark)
{
    bool mark = utf8Mark;
    if (!mark)
        for (const QString &l : lines)
            if (fromWindows1250(toWindows1250(l)) != l) {
                mark = true;
                break;
            }
    writeListFile(path, lines, mark);
}

MarginAddResult CopyFileZtE(const QString &source, const QString &folder, const QString &name, const QString &line,
                            const QString &listFile, QStringList &list, bool sorted)
{
    if (!isBareName(name))
        throw UserError(badNameMessage(name));
    list = readListFile(listFile);
    if (list.contains(line))
        return MarginAddResult::AlreadyListed;
    copyWhole(source, resolveCase(folder + name));
    QStringList next = list;
    next.append(line);
    if (sorted)
        std::sort(next.begin(), next.end());
    writeListFile(listFile, next, true);
    list = next;
    return MarginAddResult::Added;
}

} // namespace zant::shell
