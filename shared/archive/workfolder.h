#pragma once
// The work folder "<cwd>/Temp/" that the packaged quiz kinds (open-ended task, dictation,
// gallery) unpack into. What lies there is valid only until the next unpacking by any
// window: every unpacking empties it first.

#include <QString>
#include <QStringList>

namespace zant {

// The work folder: "<cwd>/Temp/" (found without regard to case), ending in "/".
QString workFolder();

// Creates the work folder when missing and empties it (links are removed, never
// followed). Returns its path. Throws IoError, and deletes nothing, when the folder is
// not a real folder strictly inside the current directory (a link to elsewhere, a file).
QString freshWorkFolder();

// Empties the work folder (freshWorkFolder), unpacks the package into it and appends
// the full paths of what lies there, sorted by name in upper case, to `listing`. The
// listing is made also when unpacking failed; the failure is then rethrown (IoError,
// FormatError of the archive).
void unpackToWorkFolder(const QString &package, QStringList &listing);

} // namespace zant
