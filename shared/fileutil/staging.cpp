#include "staging.h"

#include "shared/core/errors.h"
#include "shared/core/sysreason.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace zant {

StagingFolder::StagingFolder(const QString &dest)
{
    QString base = dest;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    QByteArray templ = QFile::encodeName(base) + QByteArrayLiteral(".zant-unpack-XXXXXX");
    if (!::mkdtemp(templ.data()))
        throw IoError(QStringLiteral("Cannot create a folder in \"%1\": %2").arg(dest, systemReason(errno)));
    m_path = QFile::decodeName(templ) + QLatin1Char('/');
}

StagingFolder::~StagingFolder()
{
    QDir(m_path).removeRecursively();
}

NewFile::NewFile(const QString &path, const QString &shown) : m_shown(shown)
{
    m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (m_fd < 0)
        throw IoError(QStringLiteral("Cannot create file \"%1\": %2").arg(shown, systemReason(errno)));
}

NewFile::~NewFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void NewFile::fail(int error) const
{
    throw IoError(QStringLiteral("Cannot write file \"%1\": %2").arg(m_shown, systemReason(error)));
}

void NewFile::write(const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(n < 0 ? errno : ENOSPC);
        data += n;
        size -= n;
    }
}

void NewFile::finish()
{
    const int fd = m_fd;
    m_fd = -1;
    // A file system that cannot sync this file (EINVAL) has nothing to make durable.
    if (::fdatasync(fd) != 0 && errno != EINVAL) {
        const int why = errno;
        ::close(fd);
        fail(why);
    }
    if (::close(fd) != 0)
        fail(errno);
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace zant
