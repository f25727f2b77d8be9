#pragma once
// The cells of a laid-out dynamic crossword on a host widget: a TeditM drawing its
// own outline per cell of a word (cells of no word are not created, their places in
// the list stay empty), the across and down numbers with the clue as their hint, the
// typing direction of the window's "H"/"V" buttons, the check colours and the reveal.
// The player and the creator show their grids through it.

#include "crosswordgrid.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace zant::crosscell {
class TeditM;
}

namespace zant::rebusd {

class CrosswordBoard : public QObject {
    Q_OBJECT
public:
    // window: the window whose SB1/SB2 choose the typing direction; host: the grid
    // picture the cells are placed on; wh: the cell size; fontSize: the letters' size.
    CrosswordBoard(QWidget *window, QWidget *host, int wh, int fontSize);

    // Frees every cell; the host becomes 0 x 0.
    void clear();
    // Frees the old cells, then makes the cells of the grid's words (hidden), sizes the
    // host ncn x WH by nln x WH and shows each word cell holding its solution letter;
    // hint(row) gives the clue text of a word row for the numbers' hints.
    void build(const CrosswordGrid &grid, const std::function<QString(int)> &hint);
    // Empties every word cell.
    void emptyCells();
    // Colours every word cell green (its text is the solution, case-sensitive) or red;
    // true when all are right. Nothing happens without a grid.
    bool check();
    // Writes the solution into every word cell.
    void reveal();

    const CrosswordGrid &grid() const { return m_grid; }
    const QList<crosscell::TeditM *> &cells() const { return m_cells; }
    int cellSize() const { return m_wh; }

private:
    void onKeyUp(crosscell::TeditM *cell, const QString &keyChar);

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_host;
    int m_wh;
    int m_fontSize;
    CrosswordGrid m_grid;
    QList<crosscell::TeditM *> m_cells; // column-major; null where no word passes
};

} // namespace zant::rebusd
