#pragma once
// The grid of a school crossword on a window's grid area, as both windows lay it out:
// the squares in the cell colour, the cells holding the row patterns' letters, the
// row number on each row's first letter and the key column in its own colour; the
// places of "*" have no cell and no square. Also the steps both windows take alike:
// making the grid, showing the rows' layout ("VizualizareRebus") and reading a file
// into the statement, the key word and the rows.

#include "quizzes/tables/schoolcrossword/schoollayout.h"

#include <QRgb>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QString;
class QWidget;

namespace zant {
class RichEditor;
}
namespace zant::crosscell {
class CellGrid;
}
namespace zant::kit {
class PlayerZoom;
}

namespace zant::schoolcrossword {

// The side of a cell.
inline constexpr int kCellSide = 30;

void layOutGrid(crosscell::CellGrid &grid, const SchoolLayout &layout, QRgb cellColour, QRgb keyColour);

// The grid of a window on its grid area `image`: school cells with text size 18.
crosscell::CellGrid *makeGrid(QWidget *window, QWidget *image);

// "VizualizareRebus": the key word and the answer boxes' texts laid out, shown on the
// grid at design scale in the colours of the two colour boxes. Returns the layout.
SchoolLayout showLayout(crosscell::CellGrid &grid, kit::PlayerZoom &zoom, QWidget *image, const QString &keyWord,
                        const std::vector<QLineEdit *> &answers, const QComboBox *cellColour,
                        const QComboBox *keyColour);

// The parts of a window that a ".rbsc" file fills: the statement, the key word box,
// the rows' answer boxes and descriptions, and the window's "CreareItemi" that makes
// one row per key letter.
struct WindowRows {
    RichEditor *statement;
    QLineEdit *keyBox;
    const std::vector<QLineEdit *> &answers;
    const std::vector<RichEditor *> &descriptions;
    std::function<void()> makeRows;
};

// Loads the file at path into reader and reads it whole first (a file that fails
// leaves the window as it was), then fills the window's parts.
void readIntoWindow(RichEditor *reader, const QString &path, const WindowRows &rows);

} // namespace zant::schoolcrossword
