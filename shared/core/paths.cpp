/*
 * Brings path texts to one form with "/" and finds the matching entries on disk. normalSeparators
 * is the base for appPath and resolveCase, and the listing and emptying functions call resolveCase
 * before they touch a folder. resolveCase asks the disk at each call and stores nothing, so its
 * answer holds only while the tree stays as it was.
 */
#include "paths.h"

#include <QDirIterator>
#include <QFileInfo>

namespace zant {

QString normalSeparators(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString out;
    out.reserve(p.size());
    for (QChar c : p) {
        if (c == QLatin1Char('/') && out.endsWith(QLatin1Char('/')))
            continue;
        out.append(c);
    }
    return out;
}

QString appPath(const QString &relative)
{
    QString rel = normalSeparators(relative);
    // Leading separators are dropped so that "\Temp\" lands under the current directory and not
    // under the root.
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    QString base = QDir::currentPath();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + rel;
}

QString resolveCase(const QString &path)
{
    const QString p = normalSeparators(path);
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    const bool absolute = p.startsWith(QLatin1Char('/'));
    const bool trailing = p.endsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString cur = absolute ? QStringLiteral("/") : QString();
    // Turns false at the first component with no match; the rest is then appended as written,
    // without listing folders that cannot exist. With "/a/Temp" on disk, "/a/TEMP/new/x" becomes
    // "/a/Temp/new/x".
    bool resolving = true;
    for (const QString &part : parts) {
        QString next = cur.isEmpty() ? part : (cur.endsWith(QLatin1Char('/')) ? cur + part : cur + QLatin1Char('/') + part);
        if (resolving && part != QLatin1String(".") && part != QLatin1String("..")
            && !QFileInfo::exists(next)) {
            const QDir dir(cur.isEmpty() ? QStringLiteral(".") : cur);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            bool found = false;
            for (const QString &e : entries) {
                // If several entries differ from the name only in case, the first one listed is
                // taken.
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    next = cur.isEmpty() ? e : (cur.endsWith(QLatin1Char('/')) ? cur + e : cur + QLatin1Char('/') + e);
                    found = true;
                    break;
                }
            }
            if (!found)
                resolving = false;
        }
        cur = next;
    }
    if (trailing && !cur.endsWith(QLatin1Char('/')))
        cur += QLatin1Char('/');
    return cur;
}

bool isBareName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() == 0)
            return false;
    return true;
}

bool nameLess(const QString &a, const QString &b)
{
    const int c = QString::compare(a.toUpper(), b.toUpper(), Qt::CaseSensitive);
    // Names equal in upper case, such as "a" and "A", fall back to a plain comparison, so
    // different names never tie and the sorted order is repeatable.
    return c != 0 ? c < 0 : a < b;
}

QStringList sortedEntries(const QString &dir, QDir::Filters filters, const QStringList &nameFilters)
{
    QDir d(resolveCase(dir));
    if (!nameFilters.isEmpty())
        d.setNameFilters(nameFilters);
    QStringList list = d.entryList(filters | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(list.begin(), list.end(), nameLess);
    return list;
}

namespace {
bool removeInside(const QString &dir)
{
    bool ok = true;
    QDir d(dir);
    const auto infos = d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : infos) {
        const QString path = fi.absoluteFilePath();
        // isDir follows links, so the link test has to come first; without it a link to a folder
        // would be entered and its target emptied.
        if (fi.isSymLink() || !fi.isDir()) {
            // The removal stands before "&& ok" so that it still runs after an earlier failure;
            // one entry that cannot be deleted does not stop the others.
            ok = QFile::remove(path) && ok;
        } else {
            ok = removeInside(path) && ok;
            // rmdir removes only an empty folder, hence the recursive call before it.
            ok = QDir().rmdir(path) && ok;
        }
    }
    return ok;
}
} // namespace

bool emptyFolder(const QString &dir)
{
    if (dir.trimmed().isEmpty())
        return false;
    const QString resolved = resolveCase(dir);
    const QFileInfo fi(resolved);
    if (!fi.exists())
        return true;
    if (fi.isSymLink() || !fi.isDir())
        return false;
    // Both sides are compared in canonical form, so the current directory is recognised under
    // other spellings such as "." or "Temp/..".
    const QString canonical = fi.canonicalFilePath();
    if (canonical == QLatin1String("/") || canonical == QDir::current().canonicalPath())
        return false;
    return removeInside(canonical);
}

} // namespace zant
