#pragma once
// Whole-file reading and writing. A file is written whole or not at all: the bytes
// go to a temporary file that replaces the old one only when everything was written.
// Text is read by its byte-order mark; without one, as UTF-8 when the bytes are
// valid UTF-8, otherwise as Windows-1250 (the program's historic 8-bit encoding).

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <functional>

namespace zant {

// The one way the program writes a file: the bytes go to a new file beside the
// old one (unnamed where the system allows, so a save killed part-way leaves
// nothing behind), every byte is flushed and checked and the new file synced to
// the disk, and only then does it take the old one's place; the folder is synced
// after that. Any failure (full disk, read-only file or folder, a sync the file
// system refuses, a writer that throws) throws IoError naming the file and the
// system's reason, and the old file keeps every byte (a folder sync that fails
// after the new file took its place is reported as well). A file whose owner may
// not write it counts as read-only for every user. The new file keeps the old one's
// mode, owner and group (as far as the saving user may give them: only root gives a
// file to another user). A path that is a link replaces the link's target and keeps
// the link; the target's folder is the one synced.
class WholeFile {
public:
    // Throws IoError when the file cannot be created or the old one is read-only, and
    // SaveDeclined (filecommits.h) when the commit check refuses it, before a byte is
    // written.
    explicit WholeFile(const QString &path);
    // Dropped without commit(): the new bytes are thrown away.
    ~WholeFile() = default;
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    // A write the system cuts short (a disk that fills part-way) fails, and the
    // device's errorString() then gives the system's reason.
    QIODevice &device() { return m_file; }
    // Flushes and checks every byte, syncs the file, then puts it in place and
    // syncs its folder. Throws IoError.
    void commit();

private:
    // The temporary file, keeping the system's reason of a failed or short write:
    // Qt reports a write the system cut short as "Unknown error", or not at all.
    class File : public QSaveFile {
    public:
        using QSaveFile::QSaveFile;
        // The reason of the first failed write; empty while every write went whole.
        const QString &failure() const { return m_failure; }

    protected:
        qint64 writeData(const char *data, qint64 len) override;

    private:
        QString m_failure;
    };

    [[noreturn]] void fail(const QString &why);

    QString m_path;
    File m_file;
    // The file really replaced: m_file's name with links followed.
    QString m_target;
};

// How WholeFile makes a written file and its folder durable: fdatasync(fd), 0 on
// success, otherwise -1 with errno set. Tests put in one that fails; an empty
// function puts the system's back.
using SyncFunction = std::function<int(int fd)>;
void setSyncFunction(SyncFunction sync);

// Writes `path` through WholeFile: `write` fills the device; an exception from it
// leaves the old file as it was and propagates.
void saveWhole(const QString &path, const std::function<void(QIODevice &)> &write);
void saveWhole(const QString &path, const QByteArray &bytes);
// Throws IoError when the file cannot be read.
QByteArray readWhole(const QString &path);

enum class TextEncoding { Utf8, Utf8Bom, Utf16LeBom, Windows1250 };

QString decodeText(const QByteArray &bytes);
QString readText(const QString &path);
QByteArray encodeText(const QString &text, TextEncoding encoding);
// Characters that Windows-1250 cannot hold become "?".
QByteArray toWindows1250(const QString &text);
QString fromWindows1250(const QByteArray &bytes);

} // namespace zant
