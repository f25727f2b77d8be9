#pragma once
// Zip archives of whole folders (zipped program projects, the project archiver),
// written and read with libzip.

#include <QString>

#include <algorithm>

namespace zant {

// Extracts every entry of `zip` into `folder` (created when missing), making
// sub-folders as the entry names say ("/" or "\" between parts) and replacing
// existing files. Returns false, and writes nothing, when any entry name is
// absolute, carries a drive letter or a ".." part, or is a link; returns false
// after a partial extraction when the zip is damaged or the folder cannot be
// written. Never writes through an existing link. A zip whose entries declare
// more than the "limits/unzipMaxBytes" setting in all (default 1 GiB), or that
// would grow more than "limits/unzipMaxRatio" times (default 100; checked once
// the declared total passes 16 MiB), is refused before anything is written;
// extraction also stops when the bytes written pass the declared total. `why`,
// when given, receives the reason of a refusal or failure.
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
// every file under `folder`, deflated, each named by its path relative to the
// folder with "/" between parts, in GetAllFilesInDir's order. Throws IoError.
void CreateZipArchiv(const QString &folder, const QString &zip);

} // namespace zant
