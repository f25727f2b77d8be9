#pragma once
// What the two dictation windows share around a package: opening it into the window's
// own work folder with its listing shown.

#include "quizzes/tables/dictation/dictationformat.h"

class QPlainTextEdit;

namespace zant {
class PackageFolder;
class RichEditor;
}

namespace zant::tables {

// Opens the package in the window's own work folder (kit::openShowingListing, its
// listing shown in listingBox) and loads the reference text into textBox when the
// package holds it. Returns the members' roles; throws as the unpacking, dictationRoles
// and the text's reading do, and then changes neither the folder, the box nor the text.
DictationFiles openDictationPackage(const QString &package, PackageFolder &folder, QPlainTextEdit *listingBox,
                                    RichEditor *textBox);

} // namespace zant::tables
