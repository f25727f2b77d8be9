#pragma once
// The program's one settings file (an INI file in the user's configuration folder,
// "ZANT/Zant.ini"), shared by both editions: outside commands, the MathJax address,
// the browser-emulation value and the file-format constants that may be changed.

class QSettings;

namespace zant {

QSettings &programSettings();

} // namespace zant
