#include "shared/web/folderhandles.h"

#include "shared/core/paths.h"
#include "shared/web/localweb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

namespace zant::web {

namespace {

// How a served file is found: a handle that names it without opening it, so a
// device node or a FIFO is never opened (opening a device runs its driver); only
// a regular file is then opened for reading, through that handle (reopened).
constexpr int kFileFlags = O_PATH | O_CLOEXEC | O_NOFOLLOW;
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
// No folder tree is deeper; a walk up that goes on stops here.
constexpr int kMaxDepth = 4096;

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// One name of a path: not empty, not "." or "..", no separator, no NUL.
bool isOneName(const QByteArray &name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

// openat2() below the folder: no "..", no link and no mount on the way; -1 with
// ENOSYS where the kernel has none.
int openat2Beneath(int folder, const QByteArray &relative, int flags)
{
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
    struct open_how how = {};
    how.flags = static_cast<quint64>(flags);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | RESOLVE_NO_XDEV;
    for (int attempt = 0;; ++attempt) {
        const long fd = ::syscall(SYS_openat2, folder, relative.constData(), &how, sizeof how);
        // EAGAIN: a rename or mount elsewhere raced the lookup; it is safe to retry.
        if (fd >= 0 || (errno != EINTR && errno != EAGAIN) || attempt == 16)
            return static_cast<int>(fd);
    }
#else
    Q_UNUSED(folder);
    Q_UNUSED(relative);
    Q_UNUSED(flags);
    errno = ENOSYS;
    return -1;
#endif
}

// The same for a kernel without openat2(): name by name with openat(), each a
// folder of the folder's device, none a link.
int walkBeneath(int folder, const QByteArrayList &names, int flags)
{
    struct stat top = {};
    if (::fstat(folder, &top) != 0)
        return -1;
    Handle current;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const bool last = i + 1 == names.size();
        Handle next(::openat(current.isOpen() ? current.fd() : folder, names[i].constData(),
                             last ? flags | O_NOFOLLOW : kFolderFlags | O_NOFOLLOW));
        struct stat status = {};
        if (!next.isOpen() || ::fstat(next.fd(), &status) != 0)
            return -1;
        if (S_ISLNK(status.st_mode) || status.st_dev != top.st_dev || (!last && !S_ISDIR(status.st_mode))) {
            errno = ELOOP;
            return -1;
        }
        current = std::move(next);
    }
    return current.release();
}

// Opens the names below the folder, with the kernel refusing links, mounts and
// "..": openat2(), or the walk where the kernel has none.
int openBeneath(int folder, const QByteArrayList &names, int flags)
{
    if (names.isEmpty() || !std::all_of(names.cbegin(), names.cend(), isOneName)) {
        errno = EACCES;
        return -1;
    }
    static std::atomic<bool> noOpenat2{false};
    if (!noOpenat2) {
        const int fd = openat2Beneath(folder, names.join('/'), flags);
        if (fd >= 0 || errno != ENOSYS)
            return fd;
        noOpenat2 = true;
    }
    return walkBeneath(folder, names, flags);
}

// The entry of the folder whose name differs from `name` only in case; the first
// as listings order them; "" when none.
QByteArray caselessEntry(int folder, const QByteArray &name)
{
    Handle listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR *dir = listing.isOpen() ? ::fdopendir(listing.fd()) : nullptr;
    if (!dir)
        return QByteArray();
    listing.release(); // closedir() closes it
    const QString wanted = QFile::decodeName(name);
    QString best;
    while (const dirent *entry = ::readdir(dir)) {
        const QString found = QFile::decodeName(entry->d_name);
        if (found.compare(wanted, Qt::CaseInsensitive) == 0 && (best.isEmpty() || zant::nameLess(found, best)))
            best = found;
    }
    ::closedir(dir);
    return QFile::encodeName(best);
}

// The names, each one that is missing replaced by the entry of its folder that
// differs only in case (the folder tree was often copied from a file system that
// ignored case); empty when one has none. One step down per name, from the
// folder reached so far: the work grows with the number of names, and it looks
// into no folder but those below `folder`.
QByteArrayList caselessNames(int folder, const QByteArrayList &names)
{
    QByteArrayList found;
    Handle below;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const int here = below.isOpen() ? below.fd() : folder;
        QByteArray name = names[i];
        struct stat status = {};
        if (::fstatat(here, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            name = caselessEntry(here, name);
            if (name.isEmpty())
                return {};
        }
        found << name;
        if (i + 1 == names.size())
            break;
        Handle next(openBeneath(here, {name}, kFolderFlags | O_NOFOLLOW));
        if (!next.isOpen())
            return {};
        below = std::move(next);
    }
    return found;
}

// The regular file that the handle (O_PATH) names, opened for reading (a closed
// handle for anything else). The type is known before anything opens it, and
// the file opened is that one, whatever its name leads to by now.
Handle readableFile(int file)
{
    struct stat status = {};
    if (file < 0 || ::fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
        return Handle();
    Handle opened(::open(QByteArray("/proc/self/fd/" + QByteArray::number(file)).constData(), O_RDONLY | O_CLOEXEC));
    struct stat reopened = {};
    if (!opened.isOpen() || ::fstat(opened.fd(), &reopened) != 0 || !sameFile(status, reopened))
        return Handle();
    return opened;
}

// The path of an open folder as the system names it now ("" when unknown).
QString pathOf(int folder)
{
    const QFileInfo link(QStringLiteral("/proc/self/fd/%1").arg(folder));
    const QString target = link.symLinkTarget();
    return target.startsWith(QLatin1Char('/')) && QFileInfo(target).isDir() ? QDir::cleanPath(target) : QString();
}

// The path below `folder` that `path` names, its folder part compared in the
// case given ("" when it lies elsewhere or is the folder itself).
QString pathBelow(const QString &folder, const QString &path, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    if (folder == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/')) ? path.mid(1) : QString();
    if (path.size() > folder.size() + 1 && path.startsWith(folder, cs) && path.at(folder.size()) == QLatin1Char('/'))
        return path.mid(folder.size() + 1);
    return QString();
}

QString childPath(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

std::unique_ptr<QIODevice> fileDevice(Handle file)
{
    auto device = std::make_unique<QFile>();
    if (!device->open(file.fd(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return nullptr;
    file.release();
    return device;
}

// The account's home folder in the password database ("" when it has none).
QString passwordHome(uid_t uid)
{
    std::vector<char> buffer(16384);
    struct passwd entry = {};
    struct passwd *found = nullptr;
    int rc;
    while ((rc = ::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found)) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (rc != 0 || !found || !entry.pw_dir)
        return QString();
    return QFile::decodeName(entry.pw_dir);
}

QStringList passwordDatabaseHomes()
{
    QStringList homes;
    std::vector<char> buffer(16384);
    struct passwd entry = {};
    struct passwd *found = nullptr;
    ::setpwent();
    for (;;) {
        const int rc = ::getpwent_r(&entry, buffer.data(), buffer.size(), &found);
        if (rc == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || !found)
            break;
        if (entry.pw_dir && entry.pw_dir[0] == '/')
            homes << QDir::cleanPath(QFile::decodeName(entry.pw_dir));
    }
    ::endpwent();
    homes.removeDuplicates();
    return homes;
}

std::function<QStringList()> &accountHomesListing()
{
    static std::function<QStringList()> listing;
    return listing;
}

// True at the root of a mount, bind mounts of a folder of the same file system
// included (where the kernel tells).
bool isMountRoot(int folder)
{
#ifdef STATX_ATTR_MOUNT_ROOT
    struct statx status = {};
    if (::statx(folder, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_TYPE, &status) == 0 &&
        (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT))
        return (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
#else
    Q_UNUSED(folder);
#endif
    return false;
}

} // namespace

Handle &Handle::operator=(Handle &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

Handle::~Handle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

HeldFolder holdFolder(const QString &path)
{
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    Handle folder(::open(QFile::encodeName(absolute).constData(), kFolderFlags));
    if (!folder.isOpen())
        return HeldFolder();
    HeldFolder held;
    held.paths << absolute;
    const QString resolved = pathOf(folder.fd());
    if (!resolved.isEmpty() && resolved != absolute)
        held.paths << resolved;
    held.handle = std::make_shared<Handle>(std::move(folder));
    return held;
}

HeldFolder holdFolderIn(const HeldFolder &folder, const QString &name)
{
    if (!folder.isOpen() || name.startsWith(QLatin1Char('.')))
        return HeldFolder();
    Handle child(openBeneath(folder.fd(), {QFile::encodeName(name)}, kFolderFlags | O_NOFOLLOW));
    struct stat status = {};
    if (!child.isOpen() || ::fstat(child.fd(), &status) != 0 || !S_ISDIR(status.st_mode))
        return HeldFolder();
    HeldFolder held;
    for (const QString &path : folder.paths)
        held.paths << childPath(path, name);
    held.handle = std::make_shared<Handle>(std::move(child));
    return held;
}

Handle openFileBelow(int folder, const QString &relative)
{
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || relative.contains(QChar(0)) ||
        std::any_of(parts.cbegin(), parts.cend(), [](const QString &p) { return p.startsWith(QLatin1Char('.')); }))
        return Handle();
    QByteArrayList names;
    for (const QString &part : parts)
        names << QFile::encodeName(part);
    Handle file(openBeneath(folder, names, kFileFlags));
    if (!file.isOpen() && errno == ENOENT) {
        names = caselessNames(folder, names);
        if (!names.isEmpty())
            file = Handle(openBeneath(folder, names, kFileFlags));
    }
    return readableFile(file.fd());
}

Handle openFileIn(int folder, const QString &name)
{
    if (name.contains(QChar(0)))
        return Handle();
    const Handle file(openBeneath(folder, {QFile::encodeName(name)}, kFileFlags));
    return readableFile(file.fd());
}

QStringList accountHomeFolders()
{
    const auto &listing = accountHomesListing();
    return listing ? listing() : passwordDatabaseHomes();
}

void setAccountHomeFolders(std::function<QStringList()> listing)
{
    accountHomesListing() = std::move(listing);
}

std::set<FileId> homesAndAbove()
{
    QStringList homes;
    const QString named = qEnvironmentVariable("HOME");
    if (named.startsWith(QLatin1Char('/')))
        homes << named;
    homes << passwordHome(::getuid()) << passwordHome(::geteuid());
    if (::geteuid() == 0)
        homes << accountHomeFolders();
    homes.removeDuplicates();
    std::set<FileId> ids;
    for (const QString &home : std::as_const(homes)) {
        if (!home.startsWith(QLatin1Char('/')))
            continue;
        Handle folder(::open(QFile::encodeName(home).constData(), kFolderFlags));
        for (int depth = 0; folder.isOpen() && depth < kMaxDepth; ++depth) {
            struct stat here = {};
            struct stat above = {};
            if (::fstat(folder.fd(), &here) != 0)
                break;
            ids.insert({here.st_dev, here.st_ino});
            Handle up(::openat(folder.fd(), "..", kFolderFlags));
            if (!up.isOpen() || ::fstat(up.fd(), &above) != 0 || sameFile(here, above))
                break;
            folder = std::move(up);
        }
    }
    return ids;
}

bool isWideFolder(int folder, const std::set<FileId> &homes)
{
    struct stat here = {};
    if (::fstat(folder, &here) != 0)
        return true;
    if ((here.st_mode & (S_IWOTH | S_ISVTX)) != 0 || homes.count({here.st_dev, here.st_ino}) != 0)
        return true;
    // The root of the file system, or of a mount: ".." is the folder itself or on
    // another device; a bind mount of a folder of the same file system shows only
    // in the kernel's mount-root mark.
    Handle up(::openat(folder, "..", kFolderFlags));
    struct stat above = {};
    if (!up.isOpen() || ::fstat(up.fd(), &above) != 0)
        return true;
    return sameFile(here, above) || here.st_dev != above.st_dev || isMountRoot(folder);
}

void ServedFiles::addFolder(HeldFolder folder)
{
    if (folder.isOpen())
        m_folders.push_back(std::move(folder));
}

void ServedFiles::setPageFile(const QString &path, const HeldFolder &folder)
{
    m_pageFolder = folder;
    m_pageName = QFileInfo(path).fileName();
    m_pagePaths = {path};
    for (const QString &other : folder.paths)
        m_pagePaths << childPath(other, m_pageName);
    m_pagePaths.removeDuplicates();
    // The page as it is now, links followed: the user chose this path.
    Handle page(::open(QFile::encodeName(path).constData(), kFileFlags & ~O_NOFOLLOW));
    struct stat status = {};
    const bool regular = page.isOpen() && ::fstat(page.fd(), &status) == 0 && S_ISREG(status.st_mode);
    m_pageFile = regular ? std::make_shared<Handle>(std::move(page)) : nullptr;
}

std::unique_ptr<QIODevice> ServedFiles::open(const QString &path) const
{
    if (path.size() > kLongestServedPath || path.contains(QChar(0)))
        return nullptr;
    // The path as it is spelled; then a served folder spelled in another case
    // (the names below it are looked up without regard to case anyway).
    for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (const HeldFolder &folder : m_folders) {
            for (const QString &folderPath : folder.paths) {
                const QString relative = pathBelow(folderPath, path, cs);
                if (relative.isEmpty() || (cs == Qt::CaseInsensitive && !pathBelow(folderPath, path).isEmpty()))
                    continue;
                Handle file = openFileBelow(folder.fd(), relative);
                if (file.isOpen())
                    return fileDevice(std::move(file));
            }
        }
    }
    if (!m_pagePaths.contains(path, Qt::CaseInsensitive))
        return nullptr;
    Handle page = m_pageFolder.isOpen() ? openFileIn(m_pageFolder.fd(), m_pageName) : Handle();
    if (page.isOpen())
        return fileDevice(std::move(page));
    // Opened anew from the handle held since the load, and read from the disk
    // as any other file is.
    return m_pageFile ? fileDevice(readableFile(m_pageFile->fd())) : nullptr;
}

QStringList ServedFiles::folderPaths() const
{
    QStringList paths;
    for (const HeldFolder &folder : m_folders)
        paths << folder.paths.first();
    return paths;
}

} // namespace zant::web
