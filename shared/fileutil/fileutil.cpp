#include "fileutil.h"

#include "shared/core/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdint>

namespace zant {

namespace {

QString withSlash(const QString &folder)
{
    QString f = resolveCase(folder);
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

constexpr auto kEverything = QDir::AllEntries | QDir::Hidden | QDir::System;

} // namespace

void addAll(QStringList &result, const QStringList &names, const QString &sub)
{
    for (const QString &name : names)
        result.append(sub + QLatin1Char('/') + name);
}

QStringList GetAllFilesInDir(const QString &folder)
{
    QStringList result;
    const QString dir = withSlash(folder);
    for (const QString &name : sortedEntries(dir, kEverything)) {
        const QFileInfo fi(dir + name);
        if (fi.isSymLink())
            continue;
        if (fi.isDir())
            addAll(result, GetAllFilesInDir(dir + name), name);
        else if (fi.isFile())
            result.append(name);
    }
    return result;
}

void ListFileNamesFromDir0(const QString &folder, QStringList &list)
{
    const QString dir = withSlash(folder);
    for (const QString &name : sortedEntries(dir, kEverything))
        if (QFileInfo(dir + name).isFile())
            list.append(name);
}

void ListFileFromDir(const QString &folder, QStringList &list)
{
    const QString dir = withSlash(folder);
    for (const QString &name : sortedEntries(dir, kEverything)) {
        const QFileInfo fi(dir + name);
        // A folder with no attribute but "directory" is the one kind left out; a
        // hidden or read-only folder carries more attributes and is listed.
        const bool plainFolder = fi.isDir() && !fi.isSymLink() && !name.startsWith(QLatin1Char('.'))
                                 && fi.isWritable();
        if (!plainFolder)
            list.append(name);
    }
}

void DelFilesFromDir(const QString &folder, const QString &mask, bool includeFolders)
{
    if (folder.trimmed().isEmpty())
        return;
    // Without a trailing "/", which would make a link look like the folder it leads to.
    const QString dir = QDir::cleanPath(resolveCase(folder));
    const QFileInfo fi(dir);
    if (!fi.exists() || fi.isSymLink() || !fi.isDir())
        return;
    const QString canonical = fi.canonicalFilePath();
    if (canonical == QLatin1String("/") || canonical == QDir::current().canonicalPath())
        return;
    const bool all = mask == QLatin1String("*.*") || mask == QLatin1String("*");
    if (all && includeFolders) {
        emptyFolder(canonical);
        return;
    }
    const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(mask),
                                   QRegularExpression::CaseInsensitiveOption);
    const QString base = canonical + QLatin1Char('/');
    for (const QString &name : sortedEntries(canonical, kEverything)) {
        if (!all && !match.match(name).hasMatch())
            continue;
        const QFileInfo entry(base + name);
        if (entry.isDir()) {
            if (!includeFolders)
                continue;
            if (entry.isSymLink()) {
                QFile::remove(base + name);
            } else {
                emptyFolder(base + name);
                QDir().rmdir(base + name);
            }
        } else {
            QFile::remove(base + name);
        }
    }
}

QString inttostrM(int n)
{
    const int64_t v = n;
    const QString digits = QString::number(v < 0 ? -v : v).rightJustified(3, QLatin1Char('0'));
    return v < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace zant
