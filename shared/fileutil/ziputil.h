#pragma once
// Zip archives of whole folders (zipped program projects, the project archiver),
// written and read with libzip.

#include <QString>

#include <algorithm>

namespace zant {

// Extracts every entry of `zip` into `folder` (created when missing), all or
// nothing, making sub-folders as the entry names say ("/" or "\" between parts)
// and replacing existing files. Returns false, and writes nothing, when any entry
// name is absolute, carries a drive letter or a ".." part, is a link, names a file
// twice, names a file and a folder alike, differs from another only in case
// (the program finds files without regard to case) or holds a file or folder name
// longer than a file system takes (255 bytes in UTF-8), or when the entries declare
// more than the "limits/unzipMaxBytes" setting in all (default 1 GiB) or more than
// "limits/unzipMaxRatio" times (default 100; checked once the declared total
// passes 16 MiB) the zip file's own size. The entries are extracted into a staging
// folder inside `folder` and moved to their places only once every one is whole
// and gave exactly the bytes it declares; a damaged zip, an entry of another size
// than declared, a place taken by a link, a file or a folder, or a write or a move
// that fails returns false and leaves `folder` as it was (the files the moves
// replaced come back; a folder created for it is removed again). Never writes
// through an existing link. `why`, when given, receives the reason of a refusal
// or failure, with the system's own words where the system refused.
bool UnZipFile(const QString &zip, const QString &folder, QString *why = nullptr);

// The bounds UnZipFile applies, read from the program's settings.
// The packed-archive readers apply the same bounds.
struct UnzipLimits {
    qint64 maxBytes;
    double maxRatio;
    // Below this declared total the ratio is not checked: a few megabytes of zeros
    // compress a thousand times and harm nothing.
    static constexpr qint64 ratioFrom = 16 * 1024 * 1024;
    // True when `declared` bytes made from `packed` ones pass either bound.
    bool exceeded(qint64 declared, qint64 packed) const
    {
        return declared > maxBytes
               || (declared > ratioFrom && double(declared) > maxRatio * double(std::max<qint64>(packed, 1)));
    }
};
UnzipLimits unzipLimits();

// Writes `zip` (replacing an old one only when the new one is complete) holding
// every file under `folder`, deflated, and every empty folder as a folder entry,
// each named by its path relative to the folder with "/" between parts, in name
// order (nameLess), a sub-folder's entries where it comes. The folder is listed by
// the system's own names, so no name is missed; the names are stored as UTF-8 with
// the zip's UTF-8 flag, a name that is not valid UTF-8 read as Windows-1250 (so
// "Lec\xFEie.pas" comes back from UnZipFile as "Lecţie.pas"). Throws IoError, and
// writes nothing, when the archive would not be whole: the message names the links
// (never archived as what they lead to), the entries that are neither files nor
// folders, the files and folders the system refuses to read, and the files whose
// names UnZipFile refuses (a name holding "\" that matches another file or folder,
// a drive letter, names that differ only in case or that come to one name, a name
// that grows past 255 bytes in UTF-8), or says that the files pass its bounds. The
// names are judged by the very rules UnZipFile applies.
void CreateZipArchiv(const QString &folder, const QString &zip);

} // namespace zant
