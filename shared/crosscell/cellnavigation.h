#pragma once
// What happens after a key is released in a crossword cell: a read-only cell
// shows the typed letter, the cell's text is selected so the next key replaces
// it, and the focus moves to the next cell in the typing direction that the
// window's buttons "H" (SB1) and "V" (SB2) choose.

#include <QList>
#include <QString>

class QAbstractButton;
class QWidget;

namespace zant::crosscell {

class TeditM;

enum class Direction { None, Across, Down };

// The direction buttons of a crossword window: `SB1` ("H") and `SB2` ("V"), one
// exclusive group, SB1 pressed at the start.
struct DirectionButtons {
    QAbstractButton *SB1;
    QAbstractButton *SB2;
};
DirectionButtons createDirectionButtons(QWidget *window);

// The direction chosen by the window's buttons SB1 and SB2 (found by name);
// None when neither is pressed or the window has no such buttons.
Direction typingDirection(const QWidget *window);

// Grid windows: the cell named "ED_x_y" moves the focus to "ED_(x+1)_y" across
// (when x < columns - 1) or "ED_x_(y+1)" down (when y < rows - 1), looked up in
// the cell's window. A cell whose name does not begin with "E", or does not read
// as "ED_" x "_" y, stays focused.
void advanceInGrid(TeditM *cell, const QString &keyChar, Direction direction, int columns, int rows);

// Dynamic crossword windows: the next cell is found by place in the window's
// list of components: the cell's index plus one grid column across, plus one
// down; nothing moves when that index is past the list or no direction is chosen.
void advanceInList(TeditM *cell, const QString &keyChar, Direction direction, const QList<QWidget *> &components,
                   int cellsPerColumn);

} // namespace zant::crosscell
