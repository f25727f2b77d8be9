#pragma once
// The creators' guides: each is a short text source made into a one-page PDF at build
// time, through the program's own RTF reader and rich-document PDF export.
//
// Source format, one paragraph a line (blank lines are ignored):
//   # Title            the guide's title, large and bold
//   ## Heading         a section heading, bold
//   - item             a bulleted line
//   anything else      a plain paragraph
// **bold** inside a line marks a caption as the window shows it.

#include <QByteArray>
#include <QString>

namespace zant {
class RichQuizDocument;
}

namespace zant::shell {

// The RTF of a guide source.
QByteArray guideRtf(const QString &source);
// The guide's title: its first "# " line (empty without one).
QString guideTitle(const QString &source);
// Reads the source file and writes the guide PDF whole. Returns the number of pages.
// Throws IoError when a file cannot be read or written.
int makeGuidePdf(const QString &sourceFile, const QString &pdfFile);

} // namespace zant::shell
