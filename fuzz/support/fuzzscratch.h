#pragma once
// What the archive harnesses share: a scratch folder per process (on /dev/shm when
// there is one, so the many small writes stay in memory) holding an empty "out"
// folder and removed at exit, and a check that stops the run on a broken promise.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <unistd.h>

namespace zant::fuzz {

// The scratch folder "<base>/zant-fuzz-<name>-<pid>/scratch", made on the first
// call. It lies in a folder of its own, so what other programs put in the shared
// base folder meanwhile never looks like an escape.
inline QString scratchRoot(const char *name)
{
    static const QString r = [name] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString own = base + QStringLiteral("/zant-fuzz-%1-%2").arg(QLatin1String(name)).arg(::getpid());
        const QString dir = own + QStringLiteral("/scratch");
        QDir().mkpath(dir + QStringLiteral("/out"));
        // A plain copy: the QString is destroyed before exit handlers run.
        static char path[4096];
        qstrncpy(path, QFile::encodeName(own).constData(), sizeof path);
        std::atexit([] { QDir(QFile::decodeName(path)).removeRecursively(); });
        return dir;
    }();
    return r;
}

inline void check(bool ok)
{
    if (!ok)
        std::abort();
}

// Every entry under `root` at any depth, as paths relative to it (links are listed,
// never followed), sorted.
inline QStringList treeUnder(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext())
        out << base.relativeFilePath(it.next());
    out.sort();
    return out;
}

// The entries beside the scratch folder (in the harness's own folder): an escape
// from the scratch folder adds one.
inline QStringList besideScratch(const QString &scratch)
{
    const QString parent = QFileInfo(scratch).absolutePath();
    QStringList out;
    for (const QString &n : QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!n.startsWith(QStringLiteral("zant-fuzz-")))
            out << n;
    out.sort();
    return out;
}

// True when every entry of the scratch tree is one of `allowed` or lies under `folder/`.
inline bool onlyInside(const QStringList &tree, const QStringList &allowed, const QString &folder)
{
    for (const QString &p : tree)
        if (!allowed.contains(p) && !p.startsWith(folder + QLatin1Char('/')))
            return false;
    return true;
}

} // namespace zant::fuzz
