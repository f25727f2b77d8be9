#pragma once
// The PDF of a cloned problem's sheet of variants, shared by the player and the creator:
// the export settings both start from, and the file in the program's own "Temp" folder
// (under the current directory) that is written and then opened.

#include "shared/rtf/richpdf.h"

namespace zant {
class RichQuizDocument;
}

namespace zant::pbi {

// Page 590 x 500, margins 20, 50, 20, 50, header "TMS PDF Header" and footer
// "TMS PDF Footer" in Arial, page numbers "%d"; the caller sets the fonts that differ.
RichPdfSettings sheetPdfSettings();

// Writes the sheet to "Temp/bbb.pdf" whole, then opens it through the launcher.
// Returns the path. Throws IoError when the file cannot be written.
QString saveSheetPdf(const RichQuizDocument &sheet, const RichPdfSettings &settings);

} // namespace zant::pbi
