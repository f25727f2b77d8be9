#pragma once
// A grid of crossword cells on a grid area: for every column and row a `TeditM`
// cell named "ED_" column "_" row on its filled square (drawn by the cell), placed
// one unit less than the cell size apart so that neighbouring borders fall on each
// other.
// The school and static crossword windows build their grids through it; the cells
// take one character, show the square's colour through, select their text when they
// get the focus and move on after a key in the direction of the window's "H"/"V".

#include "teditm.h"

#include <QObject>
#include <QPointer>
#include <QRgb>
#include <functional>
#include <vector>

class QComboBox;

namespace zant::crosscell {

class CellGrid : public QObject {
    Q_OBJECT
public:
    // window: the window whose SB1/SB2 choose the typing direction; host: the grid
    // area (squares and cells are its children); wh: the side of a cell; top: the
    // distance of row 0 from the host's top.
    CellGrid(QWidget *window, QWidget *host, const CellStyle &style, int wh = 30, int top = 0);

    // Frees every cell.
    void clear();
    // Frees the old grid, then makes the cells on their squares (filled with fill):
    // bold, black, centred, hand cursor, one character, text empty; every cell
    // hidden. The host grows to hold the grid. With present, only the places it
    // accepts get a cell (a grid whose other places would stay hidden and empty);
    // cell() is null elsewhere.
    void make(int columns, int rows, QRgb fill, const std::function<bool(int, int)> &present = {});
    // Keeps the first columns x rows of the grid; the rest is freed.
    void trim(int columns, int rows);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    bool contains(int c, int r) const { return c >= 0 && r >= 0 && c < m_columns && r < m_rows; }
    TeditM *cell(int c, int r) const;
    // Shows or hides a cell with its square.
    void setVisible(int c, int r, bool visible);
    void setSquareColour(int c, int r, QRgb colour);
    QRgb squareColour(int c, int r) const;
    // The letter's colour; the numbers stay black.
    void setLetterColour(int c, int r, QRgb colour);
    QRgb letterColour(int c, int r) const;
    // Column and row of a cell of this grid, false for another widget.
    bool place(const QObject *cell, int &c, int &r) const;

Q_SIGNALS:
    // A mouse button went down on a cell; pos is inside the cell (0, 0 at its top left).
    void cellMouseDown(zant::crosscell::TeditM *cell, int column, int row, Qt::KeyboardModifiers modifiers,
                       const QPointF &pos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_host;
    CellStyle m_style;
    int m_wh;
    int m_top;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<TeditM *> m_cells; // column-major
};

// A drop-down of the platform's named colours (a colour box); preset chosen, or
// added by its value when it has no name.
QComboBox *createColourBox(QWidget *parent, const QString &name, QRgb preset);
QRgb colourOf(const QComboBox *box);
void setColour(QComboBox *box, QRgb colour);

} // namespace zant::crosscell
