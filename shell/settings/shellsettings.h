#pragma once
// The shell's own settings file: the values the program keeps beside its data
// (the textbook's byte shift, the roster's character offset, outside commands).
// Missing keys give the built-in defaults, so a fresh installation needs no file.

#include <QString>

class QSettings;
#include <cstdint>

namespace zant::shell {

// The settings file itself (an INI file in the user's configuration folder).
QSettings &settingsFile();

// Default byte shift of the scrambled textbook file (1..255).
inline constexpr int kDefaultTextbookShift = 0x5B;
// Default character offset of the roster file: maps the Latin letters into the
// private use area, far from line breaks and surrogates.
inline constexpr int kDefaultRosterOffset = 0xDFE0;

// Shift of the textbook file; a stored value outside 1..255 gives the default.
uint8_t textbookShift();
// Offset of the roster file; a stored value outside 1..65535 gives the default.
uint16_t rosterOffset();
// Program that edits the logo picture; empty: open it with the default program.
QString imageEditorCommand();
// Program that opens a PDF copy "in the browser"; empty: the default program.
QString browserCommand();

} // namespace zant::shell
