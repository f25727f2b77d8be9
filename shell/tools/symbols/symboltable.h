#pragma once
// The cells of the symbol picker as data: which character each small cell holds,
// on which tab or panel and where, in the order the window builds them, and the
// captions over the grids. The window only turns these rows into controls.

#include <QList>
#include <QString>

namespace zant::shell {

// One read-only cell: its parent control's name ("TabItem2", "Panel1", ...), its
// position relative to that parent and its character (empty for a blank cell).
struct SymbolCell {
    QString parent;
    int x = 0;
    int y = 0;
    QString text;
};

// A grid caption: a label on `parent` at (x, 5). A caption whose `nestedIn` is set
// is a label inside that caption, x to the right of it.
struct SymbolCaption {
    QString parent;
    QString text;
    int x = 0;
    QString nestedIn;
};

// A grid of Unicode characters: first code point F, C columns of 16 rows; column c,
// row r holds F + 16c + r at (x0 + 27c, 25 + 27r). A code point Unicode leaves
// unassigned gives a blank cell.
struct SymbolGrid {
    QString parent;
    char32_t first = 0;
    int columns = 0;
    int x0 = 0;
};

// The size of a cell and the step between cells of a grid.
inline constexpr int kCellSize = 25;
inline constexpr int kGridStep = 27;
inline constexpr int kFrenchStep = 28;

// The 32 French letters: the upper-case row, then the lower-case row (also the
// main window's French-letter strip).
QStringList frenchLetters();

// The character of column c, row r of a grid.
QString gridChar(const SymbolGrid &grid, int column, int row);
QList<SymbolCell> gridCells(const SymbolGrid &grid);

// The text from which the extra cells of the second tab are made: `mathss` with
// its blanks removed after the three marks are appended (so exactly three cells).
QString extraSymbols(const QString &mathss = QString());

// Every cell of the window in the order the window creates them: French letters,
// Mathematical Operators, Letterlike Symbols, the superscript row, Arrows,
// Geometric Shapes, Miscellaneous Mathematical Symbols-A and -B, Miscellaneous
// Symbols and Arrows, Miscellaneous Technical, the extra cells, the subscript
// cells and the Superscripts and Subscripts grid.
QList<SymbolCell> symbolCells();

// The captions of the grids.
QList<SymbolCaption> symbolCaptions();

} // namespace zant::shell
