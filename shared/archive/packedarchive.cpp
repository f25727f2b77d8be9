#include "packedarchive.h"

#include "zstreams.h"

#include "shared/core/errors.h"
#include "shared/core/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zant {

namespace {

constexpr qint64 kBlock = 1024 * 1024;
// No file system here takes a name longer than this many bytes.
constexpr int32_t kMaxNameBytes = 4096;

QString lastPart(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString withSlash(const QString &folder)
{
    QString f = normalSeparators(folder);
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

QString folderFor(const QString &folder)
{
    if (folder.trimmed().isEmpty())
        throw IoError(QStringLiteral("No destination folder given"));
    const QString f = withSlash(resolveCase(folder));
    if (!QDir().mkpath(f))
        throw IoError(QStringLiteral("Cannot create folder %1").arg(f));
    return f;
}

// Owns a file descriptor being written; the file is removed unless kept, so a
// failed copy leaves no partial file behind.
class NewFile {
public:
    NewFile(const QByteArray &path, int fd) : m_path(path), m_fd(fd) {}
    ~NewFile()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            ::unlink(m_path.constData());
        }
    }
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    bool write(const char *data, qint64 size)
    {
        while (size > 0) {
            const ssize_t n = ::write(m_fd, data, size_t(size));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            data += n;
            size -= n;
        }
        return true;
    }
    bool keep()
    {
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0) {
            ::unlink(m_path.constData());
            return false;
        }
        return true;
    }

private:
    QByteArray m_path;
    int m_fd;
};

// Creates one member as a new file: an existing file or link of that name is
// removed first (a link is never followed), and the file is created exclusively,
// so nothing can be written through a link put there meanwhile either. Returns
// the open descriptor; throws IoError when the file cannot be created.
int createMember(const QByteArray &path, const QString &folder, const QString &name)
{
    struct stat st;
    if (::lstat(path.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode) || ::unlink(path.constData()) != 0)
            throw IoError(QStringLiteral("Cannot create file \"%1%2\"").arg(folder, name));
    }
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        throw IoError(QStringLiteral("Cannot create file \"%1%2\": %3")
                          .arg(folder, name, QString::fromLocal8Bit(std::strerror(errno))));
    return fd;
}

// Copies `size` bytes of the stream into the new member file and closes it.
void copyMember(detail::InflateReader &z, NewFile &file, const QString &folder, const QString &name,
                qint64 size, char *block)
{
    while (size > 0) {
        const qint64 chunk = std::min(size, kBlock);
        z.read(block, chunk);
        if (!file.write(block, chunk))
            throw IoError(QStringLiteral("Cannot write file \"%1%2\"").arg(folder, name));
        size -= chunk;
    }
    if (!file.keep())
        throw IoError(QStringLiteral("Cannot write file \"%1%2\"").arg(folder, name));
}

} // namespace

QString packedMemberName(const QString &stored)
{
    const QString name = lastPart(stored);
    return isBareName(name) ? name : QString();
}

void writePackedArchive(QIODevice &out, const QStringList &files)
{
    detail::DeflateWriter z(out);
    z.writeInt32(int32_t(files.size()));
    std::unique_ptr<char[]> block(new char[kBlock]);
    for (const QString &path : files) {
        QFile f(resolveCase(path));
        if (QFileInfo(f.fileName()).isDir() || !f.open(QIODevice::ReadOnly))
            throw IoError(QStringLiteral("Cannot open file \"%1\"").arg(path));
        qint64 size = f.size();
        if (size > std::numeric_limits<int32_t>::max())
            throw IoError(QStringLiteral("File \"%1\" is too large for a packed archive").arg(path));
        const QByteArray name = lastPart(path).toUtf8();
        z.writeInt32(int32_t(name.size()));
        z.write(name.constData(), name.size());
        z.writeInt32(int32_t(size));
        while (size > 0) {
            const qint64 n = f.read(block.get(), std::min(size, kBlock));
            if (n <= 0)
                throw IoError(QStringLiteral("Cannot read file \"%1\"").arg(path));
            z.write(block.get(), n);
            size -= n;
        }
        z.write("", 1);
    }
    z.finish();
}

void readPackedArchive(QIODevice &in, const QString &folder,
                       const std::function<void(const QString &)> &onFile)
{
    const QString dest = folderFor(folder);
    detail::InflateReader z(in);
    const int32_t count = z.readInt32();
    if (count <= 0)
        return;
    // Every member takes at least nine bytes (two lengths and a one-byte name).
    if (qint64(count) * 9 > z.remainingBound())
        throw FormatError(QStringLiteral("Invalid stream format: member count %1 is impossible").arg(count));
    std::unique_ptr<char[]> block(new char[kBlock]);
    for (int32_t i = 0; i < count; ++i) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        const int32_t nameLen = z.readInt32();
        if (nameLen <= 0 || nameLen > kMaxNameBytes || nameLen > z.remainingBound())
            throw FormatError(QStringLiteral("Invalid stream format: bad name length %1").arg(nameLen));
        QByteArray raw(nameLen, Qt::Uninitialized);
        z.read(raw.data(), nameLen);
        const QString stored = QString::fromUtf8(raw);
        const QString name = packedMemberName(stored);
        if (name.isEmpty())
            throw FormatError(QStringLiteral("Invalid stream format: refused member name \"%1\"").arg(stored));
        const int32_t size = z.readInt32();
        if (size < 0 || size > z.remainingBound())
            throw FormatError(QStringLiteral("Invalid stream format: bad size %1 of \"%2\"").arg(size).arg(name));
        // A member whose file cannot even be created is not reported; one whose
        // content fails to copy is, as the callers list what they tried to extract.
        const QByteArray path = QFile::encodeName(dest + name);
        NewFile file(path, createMember(path, dest, name));
        try {
            copyMember(z, file, dest, name, size, block.get());
        } catch (...) {
            if (onFile)
                onFile(name);
            throw;
        }
        if (onFile)
            onFile(name);
        z.readOptionalByte();
    }
}

void CompressFiles(const QStringList &files, const QString &archive)
{
    QSaveFile out(resolveCase(archive));
    if (!out.open(QIODevice::WriteOnly))
        throw IoError(QStringLiteral("Cannot create file \"%1\": %2").arg(archive, out.errorString()));
    writePackedArchive(out, files);
    if (!out.commit())
        throw IoError(QStringLiteral("Cannot write file \"%1\": %2").arg(archive, out.errorString()));
}

namespace {
void extractFile(const QString &archive, const QString &folder,
                 const std::function<void(const QString &)> &onFile)
{
    QFile in(resolveCase(archive));
    if (QFileInfo(in.fileName()).isDir() || !in.open(QIODevice::ReadOnly))
        throw IoError(QStringLiteral("Cannot open file \"%1\"").arg(archive));
    readPackedArchive(in, folder, onFile);
}
} // namespace

void Descomprimir(const QString &archive, const QString &folder)
{
    extractFile(archive, folder, {});
}

void Decomprim(const QString &archive, const QString &folder, QStringList &names)
{
    extractFile(archive, folder, [&names](const QString &name) { names.append(name); });
}

void ListFilePathsFromDir0(const QString &folder, QStringList &list)
{
    const QString dir = withSlash(resolveCase(folder));
    const QStringList names = sortedEntries(dir, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        if (QFileInfo(dir + name).isFile())
            list.append(dir + name);
}

} // namespace zant
