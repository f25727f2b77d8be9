#pragma once
// The grid of a school crossword on a window's grid area, as both windows lay it out:
// the squares in the cell colour, the cells holding the row patterns' letters, the
// row number on each row's first letter and the key column in its own colour; the
// places of "*" have no cell and no square.

#include "quizzes/tables/schoolcrossword/schoollayout.h"

#include <QRgb>

namespace zant::crosscell {
class CellGrid;
}

namespace zant::schoolcrossword {

// The side of a cell.
inline constexpr int kCellSide = 30;

void layOutGrid(crosscell::CellGrid &grid, const SchoolLayout &layout, QRgb cellColour, QRgb keyColour);

} // namespace zant::schoolcrossword
