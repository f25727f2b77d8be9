#pragma once
// The ".crws" file of the static crossword: a rich quiz document holding the
// statement (and a blank), the header "@CC:LL;", the cell descriptors between "$M@"
// and "$M&" (column by column, one line per cell: letter ":" vertical label ":"
// horizontal label "^" colour), the clue counts "@NV:NH" between "$C@" and "$C&",
// then the vertical clues "$Vvv" ... "$V&vv" and the horizontal ones "$Hhh" ...
// "$H&hh". Readers find each marker by its first occurrence in the plain text (a
// line break counts two positions, a picture none).

#include "shared/richdoc/richquizdocument.h"

#include <QString>
#include <memory>
#include <vector>

namespace zant::staticcrossword {

using DocPtr = std::unique_ptr<RichQuizDocument>;

// The background of a new cell (AliceBlue).
inline constexpr quint32 kNewCellColour = 0xFFF0F8FF;
// The header shows two digits per size; the clue markers two digits per clue.
inline constexpr int kMaxSide = 99;
inline constexpr int kMaxClues = 100;

// One cell: its letter (" " for none), its labels (" " for none) and its background.
struct CellDescriptor {
    QString letter = QStringLiteral(" ");
    QString vertical = QStringLiteral(" ");
    QString horizontal = QStringLiteral(" ");
    quint32 colour = kNewCellColour;
    friend bool operator==(const CellDescriptor &, const CellDescriptor &) = default;
};

// dcrp: a descriptor line read back. Throws ConvertError when the line has no "^" or
// its colour is not a number.
CellDescriptor dcrp(const QString &line);
// The descriptor line of a cell.
QString descriptorLine(const CellDescriptor &cell);

struct StaticCrossword {
    DocPtr statement = std::make_unique<RichQuizDocument>();
    int columns = 0;
    int rows = 0;
    std::vector<CellDescriptor> cells; // column by column: cell (c, r) is cells[c * rows + r]
    std::vector<DocPtr> vertical;
    std::vector<DocPtr> horizontal;

    const CellDescriptor &at(int c, int r) const { return cells[size_t(c) * size_t(rows) + size_t(r)]; }
};

// The player takes the statement alone; the creator keeps the blank the writer put
// after it.
enum class StatementRange { Player, Creator };

// Reads a static crossword out of a loaded document. The header is the line before
// "$M@", so an "@" or ";" typed in the statement stays in it. Throws FormatError for a
// document without the markers, a size outside 1..99, fewer descriptor lines than
// cells, more than 100 clues in a list or without the last clue's closing marker (a
// file cut short); ConvertError for a size, count or colour that is not a number.
StaticCrossword readStaticCrossword(RichQuizDocument &doc, StatementRange range);
// The message for a file that is not a static crossword, damaged or cut short.
QString damagedFileMessage();
// Loads the file, then reads it. Throws IoError / FormatError / ConvertError.
StaticCrossword readStaticCrosswordFile(const QString &path, StatementRange range);

// Builds the document in out. The statement and the clues lose their trailing
// elements without text first (DDD, on the documents given). Throws UserError for a
// size outside 1..99, a cell count other than columns x rows, more than 100 clues in
// a list, or a letter or label the descriptor line could not give back (":" in a
// letter or vertical label, "^" anywhere, a line break). Without refuse such a work is
// written as far as it can be, as the form of an unsaved work.
void buildStaticCrossword(RichQuizDocument &out, RichQuizDocument &statement, int columns, int rows,
                          const std::vector<CellDescriptor> &cells, const std::vector<RichQuizDocument *> &vertical,
                          const std::vector<RichQuizDocument *> &horizontal, bool refuse = true);

} // namespace zant::staticcrossword
