#include "textfile.h"
#include "filecommits.h"

#include "errors.h"
#include "sysreason.h"
#include "paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QHash>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zant {

namespace {
SyncFunction &syncFunction()
{
    static SyncFunction f;
    return f;
}

// Syncs fd; the system's reason when that fails. A file system that cannot sync
// this kind of file (EINVAL) has nothing to make durable.
QString syncFailure(int fd)
{
    int rc;
    do {
        errno = 0;
        rc = syncFunction() ? syncFunction()(fd) : ::fdatasync(fd);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0 || errno == EINVAL)
        return QString();
    return systemReason(errno ? errno : EIO);
}
// The file a save through `path` replaces: links followed as QSaveFile follows
// them, so also to a target that does not exist yet.
QString replacedFile(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

// Gives the new file (fd) the owner and group of the file it replaces; the system's
// reason when that fails. Only root may give a file away: a user keeps what he may
// (the group, when he belongs to it) and the rest quietly, as does a file system
// that keeps no owners.
QString keepOwner(int fd, const QString &target)
{
    struct stat old;
    struct stat now;
    if (::stat(QFile::encodeName(target).constData(), &old) != 0 || ::fstat(fd, &now) != 0)
        return QString(); // nothing to keep: the file is new
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid)
        return QString();
    const auto impossible = [](int error) { return error == EPERM || error == EINVAL || error == EOPNOTSUPP; };
    if (::fchown(fd, old.st_uid, old.st_gid) == 0)
        return QString();
    if (!impossible(errno))
        return systemReason(errno);
    if (now.st_gid != old.st_gid && ::fchown(fd, uid_t(-1), old.st_gid) != 0 && !impossible(errno))
        return systemReason(errno);
    return QString();
}
} // namespace

void setSyncFunction(SyncFunction sync) { syncFunction() = std::move(sync); }

qint64 WholeFile::File::writeData(const char *data, qint64 len)
{
    errno = 0;
    const qint64 n = QSaveFile::writeData(data, len);
    if (n != len && m_failure.isEmpty()) {
        // Qt's file engine returns a write the system cut short without an error;
        // errno still holds the system's reason for the part that did not fit.
        m_failure = errno ? systemReason(errno) : errorString();
        setErrorString(m_failure);
    }
    return n == len ? n : -1;
}

WholeFile::WholeFile(const QString &path)
    : m_path(path), m_file(resolveCase(path))
{
    const QFileInfo old(m_file.fileName());
    if (old.exists() && !old.isDir() && !(old.permissions() & QFileDevice::WriteOwner))
        throw IoError(QStringLiteral("Cannot write file \"%1\". The file is read-only.").arg(path));
    checkCommit(m_file.fileName());
    if (!m_file.open(QIODevice::WriteOnly))
        throw IoError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, m_file.errorString()));
    m_target = replacedFile(m_file.fileName());
}

void WholeFile::fail(const QString &why)
{
    m_file.cancelWriting();
    throw IoError(QStringLiteral("Cannot write file \"%1\". %2").arg(m_path, why));
}

void WholeFile::commit()
{
    // commit() may report success although its own last flush failed (a full disk
    // then leaves the old file cut short), so everything is flushed and checked first.
    if (!m_file.failure().isEmpty())
        fail(m_file.failure());
    errno = 0;
    if (m_file.error() != QFileDevice::NoError || !m_file.flush() || m_file.error() != QFileDevice::NoError)
        fail(errno && errno != EINTR ? systemReason(errno) : m_file.errorString());
    const QString unowned = keepOwner(m_file.handle(), m_target);
    if (!unowned.isEmpty())
        fail(unowned);
    // commit() syncs but ignores the result: an error that shows only then (a network
    // or removable file system) would replace the old file with a damaged one.
    const QString unsynced = syncFailure(m_file.handle());
    if (!unsynced.isEmpty())
        fail(unsynced);
    if (!m_file.commit())
        throw IoError(QStringLiteral("Cannot write file \"%1\". %2").arg(m_path, m_file.errorString()));
    noteCommitted(m_file.fileName());
    // The rename is durable only once the folder is.
    const QByteArray folder = QFile::encodeName(QFileInfo(m_target).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        throw IoError(QStringLiteral("The file \"%1\" was written, but its folder could not be synced. %2")
                          .arg(m_path, systemReason(errno)));
    const QString folderUnsynced = syncFailure(dir);
    ::close(dir);
    if (!folderUnsynced.isEmpty())
        throw IoError(QStringLiteral("The file \"%1\" was written, but its folder could not be synced. %2")
                          .arg(m_path, folderUnsynced));
}

void saveWhole(const QString &path, const std::function<void(QIODevice &)> &write)
{
    WholeFile file(path);
    write(file.device());
    file.commit();
}

void saveWhole(const QString &path, const QByteArray &bytes)
{
    saveWhole(path, [&path, &bytes](QIODevice &out) {
        if (out.write(bytes) != bytes.size())
            throw IoError(QStringLiteral("Cannot write file \"%1\". %2").arg(path, out.errorString()));
    });
}

QByteArray readWhole(const QString &path)
{
    QFile f(resolveCase(path));
    if (!f.open(QIODevice::ReadOnly))
        throw IoError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()));
    return f.readAll();
}

namespace {
// Windows-1250, bytes 0x80-0xFF; undefined bytes map to the same code point.
const char16_t kCp1250[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};
} // namespace

QString fromWindows1250(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = b < 0x80 ? QChar(b) : QChar(kCp1250[b - 0x80]);
    }
    return out;
}

QByteArray toWindows1250(const QString &text)
{
    static const QHash<char16_t, char> reverse = [] {
        QHash<char16_t, char> h;
        for (int i = 0; i < 128; ++i)
            h.insert(kCp1250[i], char(0x80 + i));
        return h;
    }();
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            out.append(char(u));
        else
            out.append(reverse.value(u, '?'));
    }
    return out;
}

QString decodeText(const QByteArray &bytes)
{
    // Only the first mark is the file's own: one more right after it is a character
    // of the text (U+FEFF) and is kept, so what is read is written back the same.
    const auto afterMark = [&](QStringConverter::Encoding encoding, qsizetype markSize) {
        QStringDecoder d(encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        return QString(d.decode(QByteArrayView(bytes).sliced(markSize)));
    };
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return afterMark(QStringConverter::Utf8, 3);
    if (bytes.startsWith("\xFF\xFE"))
        return afterMark(QStringConverter::Utf16LE, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return afterMark(QStringConverter::Utf16BE, 2);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    return fromWindows1250(bytes);
}

QString readText(const QString &path)
{
    return decodeText(readWhole(path));
}

QByteArray encodeText(const QString &text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16LeBom: {
        QStringEncoder e(QStringConverter::Utf16LE);
        return QByteArray("\xFF\xFE") + QByteArray(e.encode(text));
    }
    case TextEncoding::Windows1250:
        return toWindows1250(text);
    }
    return {};
}

} // namespace zant
