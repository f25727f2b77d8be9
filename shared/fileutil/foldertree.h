#pragma once
// A folder tree walked by the system's own names (bytes). Qt's listings leave out
// names that are not valid UTF-8 (a file named on an older Windows machine in
// Windows-1250), so what must see every entry, the zipping of a folder above all,
// walks with this instead. Links are reported, never followed.

#include <QByteArray>
#include <QString>

#include <ctime>
#include <sys/types.h>
#include <vector>

namespace zant {

// One entry under a walked folder.
struct TreeEntry {
    enum Kind {
        File,             // a regular file, opened for reading once to be sure it can be
        EmptyFolder,      // a folder with nothing in it
        Link,             // a symbolic link, to whatever it leads
        Special,          // neither a file, a folder nor a link (a pipe, a socket, a device)
        UnreadableFile,   // a file the system refuses to open (or to describe)
        UnreadableFolder, // a folder the system refuses to list
    };
    Kind kind = File;
    // The path below the walked folder in the system's bytes, "/" between parts.
    QByteArray path;
    // The same path as text: each name as UTF-8 when it is valid UTF-8, otherwise
    // read as Windows-1250, the program's historic 8-bit encoding.
    QString name;
    // File: what the walk saw, so a reader can tell that it opens the same file.
    qint64 size = 0;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    std::time_t modified = 0;
    // Unreadable ones: the system's words.
    QString reason;
};

// Every entry under `folder`, a folder that holds something standing for itself
// by its entries: each folder's entries in name order (nameLess on the text names),
// a sub-folder's entries where the sub-folder comes. A folder that is only partly
// listed counts as unreadable. Throws IoError when `folder` itself cannot be listed.
std::vector<TreeEntry> walkFolderTree(const QString &folder);

// The text of a name in the system's bytes: UTF-8 when valid, otherwise Windows-1250.
QString nameText(const QByteArray &name);

// A path in the system's bytes as a user can tell it apart: as it is when valid
// UTF-8, otherwise with every byte above 0x7F written as "\xHH".
QString shownPath(const QByteArray &path);

} // namespace zant
