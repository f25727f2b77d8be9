#pragma once
// What the archive harnesses share: a scratch folder per process (on /dev/shm when
// there is one, so the many small writes stay in memory) holding an empty "out"
// folder and removed at exit, and a check that stops the run on a broken promise.
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <unistd.h>

namespace zant::fuzz {

// The scratch folder "<base>/zant-fuzz-<name>-<pid>", made on the first call.
inline QString scratchRoot(const char *name)
{
    static const QString r = [name] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString dir = base + QStringLiteral("/zant-fuzz-%1-%2").arg(QLatin1String(name)).arg(::getpid());
        QDir().mkpath(dir + QStringLiteral("/out"));
        // A plain copy: the QString is destroyed before exit handlers run.
        static char path[4096];
        qstrncpy(path, QFile::encodeName(dir).constData(), sizeof path);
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

} // namespace zant::fuzz
