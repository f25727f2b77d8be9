#pragma once
// How the web views reach what they serve. Each served folder is opened once,
// when the page loads, and kept open while the page shows; every file is then
// opened from that folder handle, name by name: never by its path again, never
// through a link, never across a mount, never through a hidden name. A folder
// renamed or swapped for a link after the page loaded leads nowhere else.
// Folders are told apart by what they are (device and inode), not by the text of
// a path: the home folders, and the folders above them, whatever path names them.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <set>
#include <sys/types.h>
#include <utility>
#include <vector>

class QIODevice;

namespace zant::web {

// A file descriptor, closed with the object.
class Handle {
public:
    Handle() = default;
    explicit Handle(int fd) : m_fd(fd) {}
    Handle(Handle &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Handle &operator=(Handle &&other) noexcept;
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle();

    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd = -1;
};

// What a file or folder is: its device and inode.
using FileId = std::pair<dev_t, ino_t>;

// A folder as it was when a page loaded: its handle and the paths that named it
// then (the path as given and the path with its links resolved).
struct HeldFolder {
    std::shared_ptr<Handle> handle;
    QStringList paths;

    bool isOpen() const { return handle && handle->isOpen(); }
    int fd() const { return handle ? handle->fd() : -1; }
};

// Opens the folder that the absolute path names; links on the way are followed
// (the path is the user's or the program's choice, made now). Not open when it
// names no folder.
HeldFolder holdFolder(const QString &path);
// Opens the folder `name` of the folder: it must be a folder there, not a link,
// not hidden. Its paths are the folder's paths with the name added.
HeldFolder holdFolderIn(const HeldFolder &folder, const QString &name);

// Opens the regular file at `relative` ("a/b.js") below the folder for reading.
// Each name is looked up in the folder before it (when the exact name is missing,
// a name that differs only in case, one folder down per name); a hidden name
// (".x"), "..", a link or a mount on the way, or anything but a regular file at
// the end: not open. Its type is checked through a handle that does not open it
// (O_PATH): a device node or a FIFO is never opened.
Handle openFileBelow(int folder, const QString &relative);
// Opens the regular file `name` of the folder for reading (a hidden name too); a
// link or anything but a regular file: not open, and never opened.
Handle openFileIn(int folder, const QString &name);

// The identities of the home folders and of every folder above one (walking up
// with ".." from each): the home folder of $HOME, the account's own (from the
// password database, also when $HOME is unset or names another folder) and, for
// the root user, every account's (accountHomeFolders).
std::set<FileId> homesAndAbove();
// True when the folder must not be served whole: a file system root or mount
// point, a home folder or a folder above one (`homes`, homesAndAbove), or a folder
// that other users may write (world-writable or sticky).
bool isWideFolder(int folder, const std::set<FileId> &homes);

// What a page reads, held from its load: whole folders, and its own file.
class ServedFiles {
public:
    // Serves the files below the folder.
    void addFolder(HeldFolder folder);
    // Serves the page's own file (absolute path): by its name in its folder, a
    // regular file there; and when that is gone or became a link, the file the
    // page was loaded from (the page itself may be a link the user opened).
    void setPageFile(const QString &path, const HeldFolder &folder);
    // The file the absolute path names, opened from the held folders (nullptr
    // when none of them serves it, or when the path is longer than any served
    // path can be, kLongestServedPath). A served folder spelled in another case
    // serves too. The page's own file, when it is a link the user opened, is
    // opened anew from the handle held since the load, as any other file.
    std::unique_ptr<QIODevice> open(const QString &path) const;
    // The folders, as the first of their paths.
    QStringList folderPaths() const;

private:
    std::vector<HeldFolder> m_folders;
    HeldFolder m_pageFolder;
    QString m_pageName;
    QStringList m_pagePaths;
    std::shared_ptr<Handle> m_pageFile;
};

} // namespace zant::web
