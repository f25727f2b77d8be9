#include "schoolgrid.h"

#include "shared/crosscell/cellgrid.h"
#include "shared/crosscell/teditm.h"

namespace zant::schoolcrossword {

void layOutGrid(crosscell::CellGrid &grid, const SchoolLayout &layout, QRgb cellColour, QRgb keyColour)
{
    // The places of "*" would stay hidden for the whole game: they get no cell.
    grid.make(layout.ncn, layout.nln, cellColour, [&layout](int c, int r) { return layout.hasCell(c, r); });
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.columns(); ++c)
            if (crosscell::TeditM *cell = grid.cell(c, r))
                cell->setText(QString(layout.at(c, r)));
        const int first = layout.firstColumn[size_t(r)];
        if (first >= 0) {
            grid.cell(first, r)->th.setText(QString::number(r + 1));
            // No answer holds its key letter: there is no key column to colour.
            if (layout.keyColumn >= 0)
                grid.setSquareColour(layout.keyColumn, r, keyColour);
        }
        for (int c = 0; c < grid.columns(); ++c)
            grid.setVisible(c, r, layout.hasCell(c, r));
    }
}

} // namespace zant::schoolcrossword
