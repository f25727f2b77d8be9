#pragma once
// Where the program's read-only data lives (guides, the formula-input field's
// scripts, the demo-workspace samples): "<prefix>/share/zant" beside an installed
// program ("/usr/bin/ZantTeacher" -> "/usr/share/zant"), or "<build>/share/zant"
// when the program runs from its build tree. Files put there at build time are
// installed to the same relative place.

#include <QString>

namespace zant {

// The data folder without a trailing "/": the installed one when it exists, otherwise
// the build tree's. ZANT_DATA_DIR in the environment overrides both. Never empty.
QString dataFolder();
// dataFolder() + "/" + relative ("help/TFTestArsc.pdf"). The file need not exist.
QString dataFile(const QString &relative);

} // namespace zant
