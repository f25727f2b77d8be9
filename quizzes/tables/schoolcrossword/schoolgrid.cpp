#include "schoolgrid.h"

#include "shared/crosscell/cellgrid.h"

namespace zant::schoolcrossword {

void layOutGrid(crosscell::CellGrid &grid, const SchoolLayout &layout, QRgb cellColour, QRgb keyColour)
{
    grid.make(layout.ncn, layout.nln, cellColour);
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.columns(); ++c)
            grid.cell(c, r)->setText(QString(layout.at(c, r)));
        const int first = layout.firstColumn[size_t(r)];
        if (first >= 0) {
            grid.cell(first, r)->th->setText(QString::number(r + 1));
            // No answer holds its key letter: there is no key column to colour.
            if (layout.keyColumn >= 0)
                grid.setSquareColour(layout.keyColumn, r, keyColour);
        }
        for (int c = 0; c < grid.columns(); ++c)
            grid.setVisible(c, r, layout.hasCell(c, r));
    }
}

} // namespace zant::schoolcrossword
