#pragma once
// Extraction all or nothing: the readers of packed archives and zips write every
// member into a staging folder first, and move the members to their places only
// once all are whole; a refusal or failure on the way leaves the target as it was.

#include <QByteArray>
#include <QString>

namespace zant {

// A new private folder inside `dest` (so on the same file system, and a rename
// puts a member in place), named ".zant-unpack-" + six random characters. Removed
// with whatever it still holds when dropped; an empty `dest` it was created in is
// left. Throws IoError with the system's reason.
class StagingFolder {
public:
    explicit StagingFolder(const QString &dest);
    ~StagingFolder();
    StagingFolder(const StagingFolder &) = delete;
    StagingFolder &operator=(const StagingFolder &) = delete;

    // Ends with "/".
    const QString &path() const { return m_path; }

private:
    QString m_path;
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
