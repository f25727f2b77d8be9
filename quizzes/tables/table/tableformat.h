#pragma once
// The ".ctbl" table quiz file: a rich quiz document whose first paragraphs carry the
// header line and one line per cell, then the "$$$$" marker, the statement (rich text
// with the table picture) and the "&&&&" marker. Headless; the player and the creator
// share it.

#include "shared/richdoc/richquizdocument.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zant::tables {

// Most cells a table quiz holds (cell numbers 00 ... 99).
inline constexpr int kMaxCells = 100;

// One cell line: position and size over the statement, the stored text ("xxx" answer,
// "zzz" hidden, anything else fixed) and the formula line ("K05=2+K04").
struct TableCellLine {
    double X = 0, Y = 0, W = 0, H = 0;
    QString text;
    QString formula;
    friend bool operator==(const TableCellLine &, const TableCellLine &) = default;
};

struct TableHeader {
    int n = 0;
    int W = 0;
    int H = 0;
    std::optional<int> cols; // absent in the older three-field header
    std::optional<int> rows;
    friend bool operator==(const TableHeader &, const TableHeader &) = default;
};

struct TableQuizFile {
    TableHeader header;
    std::vector<TableCellLine> cells; // header.n lines, in file order
};

// "@n:W:H:cols:rows".
QString headerLine(int n, int width, int height, int cols, int rows);
// "X:Y:W:H:text:formula", positions and sizes rounded (ties to even). A ":" in the
// cell's text would shift the following fields, so it is left out.
QString cellLine(const TableCellLine &cell);

// Builds the document a save writes into `work` (cleared first): header line, cell
// lines, "$$$$", the statement followed by one blank, an empty paragraph, "&&&&" and
// a final line break. Before that the statement itself gets one more blank at its end,
// as every save does. Returns false, touching nothing, when the statement's plain text
// is empty (without refuse it is written all the same, as the form of an unsaved
// work). `cells` must hold cols * rows lines (the creator checks).
bool buildTableDocument(RichQuizDocument &statement, int width, int height, int cols, int rows,
                        const std::vector<TableCellLine> &cells, RichQuizDocument &work, bool refuse = true);

// Reads a quiz from the document loaded from a ".ctbl" file. The statement (formats
// and pictures kept) is put into `statement`, which is cleared first. Throws
// ConvertError for a header field that is not a decimal integer and for a position or
// size that is not a number, FormatError when there are fewer cell lines than the header
// counts or more cells than kMaxCells, and FormatError(damagedFileMessage()) without
// "$$$$" or without "&&&&" after it (a file cut short).
// `statement` is only changed when reading succeeds.
TableQuizFile readTableDocument(RichQuizDocument &work, RichQuizDocument &statement);
// The message for a file that is damaged or cut short.
QString damagedFileMessage();
// Loads the file and reads it: IoError, FormatError(damagedFileMessage()) for a file that
// is not a rich document or is cut short, and as readTableDocument.
TableQuizFile readTableFile(const QString &path, RichQuizDocument &statement);

// Parses the header line; throws ConvertError.
TableHeader parseHeaderLine(const QString &line);
// Parses one cell line; throws ConvertError.
TableCellLine parseCellLine(const QString &line);

} // namespace zant::tables
