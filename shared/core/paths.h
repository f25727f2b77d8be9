#pragma once
// Paths of the program's folder tree. Every path is built from the current
// directory with "/"; the folder names keep their historic spelling with "\"
// separators in the callers' texts ("\DUvuzi\StudentDir\") and are converted here.
// Existing entries are found without regard to case, because the tree is often
// copied from a file system that ignored case.

#include <QString>
#include <QStringList>
#include <QDir>

namespace zant {

// "\RODave\Helps\" -> "<cwd>/RODave/Helps/" (a trailing separator is kept).
QString appPath(const QString &relative);
// Converts "\" to "/" and collapses repeated separators; keeps a trailing one.
QString normalSeparators(const QString &path);
// Returns the path with each existing component replaced by the entry that
// matches it without regard to case (an exact match wins). Components that do not
// exist are kept as written, so the result can be used to create them.
QString resolveCase(const QString &path);

// True for a name usable as one file or folder name: not empty, not "." or "..",
// no "/" or "\", no NUL.
bool isBareName(const QString &name);

// Compares two names as the listings order them: in upper case.
bool nameLess(const QString &a, const QString &b);
// Entries of a folder sorted by nameLess. Filters as QDir.
QStringList sortedEntries(const QString &dir, QDir::Filters filters,
                          const QStringList &nameFilters = {});

// Deletes everything inside a folder, sub-folders included, without following
// links (a link is removed, its target is untouched). Refuses an empty path, the
// root folder and the current directory itself (returns false). Returns true
// when the folder is empty afterwards or did not exist.
bool emptyFolder(const QString &dir);

} // namespace zant
