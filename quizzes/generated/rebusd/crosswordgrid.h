#pragma once
// The grid and the legend of a dynamic crossword, built from the placed-word lines of
// a layout: the solution letter of every cell, which cells belong to words, the across
// and down numbers shown in the first cells, and the legend of numbered clues.

#include "crosswordlayout.h"

#include <QStringList>
#include <vector>

namespace zant {
class RichQuizDocument;
}

namespace zant::rebusd {

struct GridCell {
    QString solution = QStringLiteral(" "); // the letter, " " for a cell of no word
    bool word = false;                      // part of a placed word (shown, checked)
    int across = 0;                         // across number shown in th (0: none)
    int down = 0;                           // down number shown in tv (0: none)
    int acrossRow = -1;                     // word row whose description is th's hint
    int downRow = -1;                       // word row whose description is tv's hint
};

// The grid of one layout: ncn columns by nln rows, cells in column-major order (the
// order in which the windows create them).
struct CrosswordGrid {
    int ncn = 0;
    int nln = 0;
    std::vector<GridCell> cells;
    // The legend list (Memo5): "n.row" for each down word, an empty line, then "n.row"
    // for each across word, numbered separately in the order of the lines.
    QStringList memo5;

    bool isEmpty() const { return cells.empty(); } // no rows or no columns
    GridCell &at(int column, int row) { return cells[size_t(column) * size_t(nln) + size_t(row)]; }
    const GridCell &at(int column, int row) const { return cells[size_t(column) * size_t(nln) + size_t(row)]; }
};

// The word as the word list holds it: the text before its first "#".
QString listWord(const QString &wordBox);

// Builds the grid from the placed-word lines. wordBoxes are the texts of the word rows
// in order: a placed word's description is that of the last row whose list word equals
// it. The grid is ncn = the largest last column of an across word by nln = the largest
// last row of a down word; letters outside it are left out (a layout of a single
// across word gives an empty grid, while its clue still enters the legend).
CrosswordGrid buildGrid(const QStringList &lines, const QStringList &wordBoxes);

// The legend: the statement and one blank, a line break, "Cuvinte pe verticală:", the
// down clues "n. " + description + " ", "Cuvinte pe orizontală:", the across clues, each
// entry on its own paragraph. Descriptions keep their formatting and pictures.
void buildLegend(RichQuizDocument &legend, RichQuizDocument &statement, const QStringList &memo5,
                 const std::vector<RichQuizDocument *> &descriptions);

} // namespace zant::rebusd
