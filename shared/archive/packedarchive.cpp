#include "packedarchive.h"

#include "zstreams.h"

#include "shared/core/errors.h"
#include "shared/core/paths.h"
#include "shared/core/textfile.h"
#include "shared/fileutil/ziputil.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// A member being written: a temporary file in the target folder, created
// exclusively (never through a link), renamed over the member's name only when
// it is whole. Until then the old file of that name stays as it was; a member
// that fails removes its temporary file.
class NewFile {
public:
    NewFile(const QString &folder, const QString &name, const QByteArray &path)
        : m_folder(folder), m_name(name), m_path(path)
    {
        // A folder of the member's name cannot be replaced by a file.
        struct stat st;
        if (::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            throw IoError(QStringLiteral("Cannot create file \"%1%2\"").arg(folder, name));
        m_temp = QFile::encodeName(folder) + QByteArrayLiteral(".zant-member-XXXXXX");
        m_fd = ::mkostemp(m_temp.data(), O_CLOEXEC);
        if (m_fd < 0)
            throw IoError(QStringLiteral("Cannot create file \"%1%2\": %3")
                              .arg(folder, name, QString::fromLocal8Bit(std::strerror(errno))));
    }
    ~NewFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_done)
            ::unlink(m_temp.constData());
    }
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    void write(const char *data, qint64 size)
    {
        while (size > 0) {
            const ssize_t n = ::write(m_fd, data, size_t(size));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                fail();
            data += n;
            size -= n;
        }
    }
    // Gives the file the usual permissions, closes it and puts it in place (a
    // link of the member's name is replaced, not followed).
    void keep()
    {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        const int fd = m_fd;
        m_fd = -1;
        const bool ok = ::fchmod(fd, 0666 & ~mask) == 0 && ::fsync(fd) == 0;
        if (::close(fd) != 0 || !ok || ::rename(m_temp.constData(), m_path.constData()) != 0)
            fail();
        m_done = true;
    }

private:
    [[noreturn]] void fail() const
    {
        throw IoError(QStringLiteral("Cannot write file \"%1%2\"").arg(m_folder, m_name));
    }

    QString m_folder, m_name;
    QByteArray m_path, m_temp;
    int m_fd = -1;
    bool m_done = false;
};

// Copies `size` bytes of the stream into the member's file and puts it in place.
void copyMember(detail::InflateReader &z, NewFile &file, qint64 size, char *block)
{
    while (size > 0) {
        const qint64 chunk = std::min(size, kBlock);
        z.read(block, chunk);
        file.write(block, chunk);
        size -= chunk;
    }
    file.keep();
}

// What the members of a stream declare in all, against the bounds of extraction
// (the same as a zip's: "limits/unzipMaxBytes" and "limits/unzipMaxRatio" of the
// compressed size).
class Budget {
public:
    explicit Budget(qint64 packed) : m_limits(unzipLimits()), m_packed(packed) {}

    // Throws FormatError when a member of `size` bytes would pass a bound.
    void take(qint64 size)
    {
        m_declared += size;
        if (m_declared > m_limits.maxBytes)
            throw FormatError(QStringLiteral("The package would take more than %1 bytes when extracted; "
                                             "nothing was extracted")
                                  .arg(m_limits.maxBytes));
        if (m_limits.exceeded(m_declared, m_packed))
            throw FormatError(QStringLiteral("The package would grow more than %1 times when extracted; "
                                             "nothing was extracted")
                                  .arg(m_limits.maxRatio));
    }

private:
    UnzipLimits m_limits;
    qint64 m_packed;
    qint64 m_declared = 0;
};

// Reads the whole stream without writing anything, adding up what its members
// declare: throws FormatError as soon as that passes a bound. A stream that is
// damaged first is left to the extraction, which reports the damage where it lies.
void checkDeclaredSizes(QIODevice &in, qint64 packed, char *block)
{
    Budget budget(packed);
    detail::InflateReader z(in);
    const auto skip = [&z, block](qint64 size) {
        while (size > 0) {
            const qint64 chunk = std::min(size, kBlock);
            z.read(block, chunk);
            size -= chunk;
        }
    };
    int32_t count = 0;
    try {
        count = z.readInt32();
        if (qint64(count) * 9 > z.remainingBound())
            return;
    } catch (const AppError &) {
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        int32_t size = 0;
        try {
            const int32_t nameLen = z.readInt32();
            if (nameLen <= 0 || nameLen > kMaxNameBytes || nameLen > z.remainingBound())
                return;
            skip(nameLen);
            size = z.readInt32();
            if (size < 0 || size > z.remainingBound())
                return;
        } catch (const AppError &) {
            return;
        }
        budget.take(size);
        try {
            skip(size);
            z.readOptionalByte();
        } catch (const AppError &) {
            return;
        }
    }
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
    // The stream is read twice: once to check what its members declare against
    // the bounds, before anything is written, then to extract them.
    QBuffer whole;
    QIODevice *source = &in;
    if (in.isSequential()) {
        whole.setData(in.readAll());
        whole.open(QIODevice::ReadOnly);
        source = &whole;
    }
    const qint64 start = source->pos();
    const qint64 packed = source->size() - start;
    std::unique_ptr<char[]> block(new char[kBlock]);
    checkDeclaredSizes(*source, packed, block.get());
    if (!source->seek(start))
        throw IoError(QStringLiteral("Cannot read the package again"));

    detail::InflateReader z(*source);
    const int32_t count = z.readInt32();
    if (count <= 0)
        return;
    // Every member takes at least nine bytes (two lengths and a one-byte name).
    if (qint64(count) * 9 > z.remainingBound())
        throw FormatError(QStringLiteral("Invalid stream format: member count %1 is impossible").arg(count));
    Budget budget(packed);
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
        budget.take(size);
        // A member whose file cannot even be created is not reported; one whose
        // content fails to copy is, as the callers list what they tried to extract.
        NewFile file(dest, name, QFile::encodeName(dest + name));
        try {
            copyMember(z, file, size, block.get());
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
    saveWhole(archive, [&files](QIODevice &out) { writePackedArchive(out, files); });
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
