#pragma once
// RTF (Rich Text Format) import and export of a rich quiz document. The writer produces
// RTF 1.x that word processors open; the reader appends what an RTF file holds to a
// document, as an editor's import does.
//
// Units: a font size of the model is a pixel size (96 per inch), RTF counts half-points:
// \fs = 1.5 x pixels. Picture sizes and indents are pixels, RTF counts twips: 15 per pixel.
//
// What is kept both ways: text runs (font family, size, bold, italic, underline, strike,
// text and background colours, superscript and subscript, links), paragraph alignment and
// left/right indents, line breaks, rules (a paragraph with a bottom border), tabs, PNG and
// JPEG pictures with their shown size. Bullets are written as their text; named pictures,
// emoticons, graphics, table markers and the tab carrier have no RTF form and are left out.
// On reading, pictures and text boxes that a word processor keeps in shapes come in where
// the shape is anchored, and the symbol fonts' private-use bullets become their Unicode
// characters. What a reader cannot keep (a table, a page break, a metafile picture, a shape
// without picture or text) is flattened or left out and reported in the result.

#include <QByteArray>
#include <QString>

class QIODevice;

namespace zant {

class RichQuizDocument;

// Writes the whole document as RTF. Throws IoError when the device does not take the bytes
// (never on a QBuffer).
void writeRtf(QIODevice &out, const RichQuizDocument &doc);
QByteArray toRtf(const RichQuizDocument &doc);
// Writes the document to the file whole or not at all; throws IoError, the old file then
// stays as it was.
void saveRtfFile(const QString &fileName, const RichQuizDocument &doc);

// How an import went. Content flattened or left out makes `complete` false with the reason.
// A damaged file (truncated, unbalanced braces, a picture or binary
// block running past the end, bad hex, nesting too deep, too many elements) is read as far
// as it makes sense: what was read is appended and `complete` is false with the first
// problem in `problem`.
struct RtfReadResult {
    bool complete = true;
    QString problem;
    int appended = 0; // elements appended to the document
};

// Largest input the reader takes (bytes) and most elements one import appends.
inline constexpr qint64 kRtfMaxInput = 256LL * 1024 * 1024;
inline constexpr int kRtfMaxElements = 2'000'000;

// Reads RTF from the device's position to its end and APPENDS its content to the document
// (nothing is cleared). Throws FormatError ("Not an RTF document") when the bytes do not
// start with "{\rtf" or exceed kRtfMaxInput; nothing is appended then. The document emits
// changed() once.
RtfReadResult readRtf(QIODevice &in, RichQuizDocument &doc);
RtfReadResult appendRtf(const QByteArray &rtf, RichQuizDocument &doc);
// As readRtf from a file; throws IoError when it cannot be read.
RtfReadResult appendRtfFile(const QString &fileName, RichQuizDocument &doc);

} // namespace zant
