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

// Unpacks the package into the window's own work folder (emptied first), its listing shown in listingBox (also when
// unpacking fails part way), and loads the reference text into textBox when the package
// holds it. Returns the members' roles; throws as the unpacking and dictationRoles do.
DictationFiles openDictationPackage(const QString &package, PackageFolder &folder, QPlainTextEdit *listingBox,
                                    RichEditor *textBox);

} // namespace zant::tables
