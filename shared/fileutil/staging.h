#pragma once
// Extraction all or nothing: the readers of packed archives and zips write every
// member into a staging folder first, and move the members to their places only
// once all are whole; a refusal or failure on the way leaves the target as it was.
//
// The program's own folders (staging folders, the package windows' folders) are
// held while in use, so a folder left behind by a program that was killed can be
// told from one a running copy still uses, and removed.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zant {

// A hold on a folder for as long as the object lives: a lock (flock) on the folder
// itself, which the system lets go when the holder ends, also when it is killed.
class FolderHold {
public:
    FolderHold() = default;
    ~FolderHold();
    FolderHold(const FolderHold &) = delete;
    FolderHold &operator=(const FolderHold &) = delete;

    // Holds `folder` (a real folder, never a link's target). False when another
    // hold has it, or when it was removed or replaced meanwhile. On a file system
    // that cannot lock folders the folder counts as held (and is never taken for
    // abandoned either).
    bool take(const QString &folder);
    // True while `folder` is still the folder this object holds (not removed, not
    // replaced by another folder or a link).
    bool holds(const QString &folder) const;
    void release();

private:
    int m_fd = -1;
};

// Makes a new folder in `dest` named `prefix` + six random characters, held by
// `hold`, and returns its path (without a trailing "/"). Throws IoError with the
// system's reason.
QString makeHeldFolder(const QString &dest, const QString &prefix, FolderHold &hold);

// Removes a folder made by makeHeldFolder when it is still the one `hold` holds,
// with whatever it holds; when a link has taken its place only the link goes
// (nothing behind it is touched). Releases the hold.
void removeHeld(const QString &folder, FolderHold &hold);

// Removes the folders directly in `dest` named `prefix` + six characters that no
// FolderHold holds: left behind by a program that ended without removing them.
// A folder a running program holds, a link, or a folder whose hold cannot be
// tested is kept.
void removeAbandoned(const QString &dest, const QString &prefix);

// A new private folder inside `dest` (so on the same file system, and a rename
// puts a member in place), named ".zant-unpack-" + six random characters and held
// while the object lives. Folders of that name in `dest` that no running program
// holds are removed first. Removed with whatever it still holds when dropped
// (unless kept); an empty `dest` it was created in is left. Throws IoError with
// the system's reason.
class StagingFolder {
public:
    explicit StagingFolder(const QString &dest);
    ~StagingFolder();
    StagingFolder(const StagingFolder &) = delete;
    StagingFolder &operator=(const StagingFolder &) = delete;

    // Ends with "/".
    const QString &path() const { return m_path; }

protected:
    StagingFolder(const QString &dest, const QString &prefix);
    // Leaves the folder where it is when the object goes.
    void keep() { m_keep = true; }

private:
    QString m_path;
    FolderHold m_hold;
    bool m_keep = false;
};

// Puts staged files in their places all or nothing. What lies at a place (a file
// or a link) is first set aside, into a folder ".zant-old-XXXXXX" inside `dest`,
// and taken back when a later move fails: a failure (and an object dropped
// before commit()) removes the new files, restores the old ones and removes the
// folders made for the new ones, so `dest` is as it was.
class PlaceMover {
public:
    explicit PlaceMover(const QString &dest);
    ~PlaceMover();
    PlaceMover(const PlaceMover &) = delete;
    PlaceMover &operator=(const PlaceMover &) = delete;

    // The folder `parts` below `dest`, made where missing. Throws IoError (after
    // undoing everything) when a link or a file lies on the way.
    QString folder(const QStringList &parts);
    // Moves the staged file `from` to `to` (a path below `dest`), setting aside
    // what lies there. Throws IoError naming `shown` with the system's reason,
    // after undoing everything; an old file that could not come back is named in
    // the message with the place where it is kept.
    void place(const QString &from, const QString &to, const QString &shown);
    // Keeps every new file: the set-aside ones are removed, the folders synced.
    void commit();

private:
    class Aside;
    struct Placed {
        QByteArray to;
        QByteArray aside; // empty: nothing lay at the place
        bool moved = false;
    };
    [[noreturn]] void fail(const QString &why);
    // Undoes every move; returns what could not come back.
    QStringList undo();

    QString m_dest;
    std::vector<Placed> m_placed;
    QStringList m_made;
    std::unique_ptr<Aside> m_aside;
    bool m_done = false;
};

// A file created anew (never through a link or over an existing entry). write()
// and finish() (sync and close) throw IoError naming `shown` with the system's
// reason; a file dropped before finish() is closed and stays for its folder's
// owner to remove.
class NewFile {
public:
    NewFile(const QString &path, const QString &shown);
    ~NewFile();
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    void write(const char *data, qint64 size);
    void finish();

private:
    [[noreturn]] void fail(int error) const;

    QString m_shown;
    int m_fd = -1;
};

// Syncs a folder after entries were renamed into it; a failure is not reported
// (the members are in place; only their durability is left to the system).
void syncFolder(const QString &folder);

} // namespace zant
