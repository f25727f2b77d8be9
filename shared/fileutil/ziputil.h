#pragma once
// Zip archives of whole folders (zipped program projects, the project archiver),
// written and read with libzip.

#include <QString>

namespace zant {

// Extracts every entry of `zip` into `folder` (created when missing), making
// sub-folders as the entry names say ("/" or "\" between parts) and replacing
// existing files. Returns false, and writes nothing, when any entry name is
// absolute, carries a drive letter or a ".." part, or is a link; returns false
// after a partial extraction when the zip is damaged or the folder cannot be
// written. Never writes through an existing link.
bool UnZipFile(const QString &zip, const QString &folder);

// Writes `zip` (replacing an old one only when the new one is complete) holding
// every file under `folder`, deflated, each named by its path relative to the
// folder with "/" between parts, in GetAllFilesInDir's order. Throws IoError.
void CreateZipArchiv(const QString &folder, const QString &zip);

} // namespace zant
