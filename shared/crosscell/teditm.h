#pragma once
// The crossword cell: a one-letter edit box carrying the number of the word that
// starts there across (`th`, lower left) and down (`tv`, upper right). The
// crossword windows create, size, place and name the cells and connect their
// key-up and mouse-down signals to their own handlers.

#include <QLabel>
#include <QLineEdit>
#include <QPoint>

namespace zant::crosscell {

// Font sizes (pixels) and label places of one family of crossword windows.
struct CellStyle {
    int labelFontSize;
    QPoint thPos;
    QPoint tvPos;
    int cellFontSize;
};

// The school crossword windows and the static crossword creator.
CellStyle schoolCellStyle();
// The static crossword player.
CellStyle staticPlayerCellStyle();
// The dynamic crossword windows, whose cells are `cellSize` pixels.
CellStyle dynamicCellStyle(int cellSize);

// A number label of a cell: bold, its own font size, sized to its text, and
// transparent to the mouse so clicks reach the cell.
class CellNumberLabel : public QLabel {
    Q_OBJECT
public:
    explicit CellNumberLabel(QWidget *cell, int fontSize);
    // Sets the text and sizes the label to it.
    void setText(const QString &text);
};

class TeditM : public QLineEdit {
    Q_OBJECT
public:
    explicit TeditM(QWidget *owner, const CellStyle &style = schoolCellStyle());

    CellNumberLabel *th; // across number, lower left
    CellNumberLabel *tv; // down number, upper right

Q_SIGNALS:
    // A key other than a lone modifier was released over the cell; keyChar is the
    // text the key typed (may be empty).
    void keyUp(zant::crosscell::TeditM *cell, int key, const QString &keyChar, Qt::KeyboardModifiers modifiers);
    void mouseDown(zant::crosscell::TeditM *cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                   const QPointF &pos);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace zant::crosscell
