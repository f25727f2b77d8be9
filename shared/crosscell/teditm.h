#pragma once
// The crossword cell: a one-letter edit box carrying the number of the word that
// starts there across (`th`, lower left) and down (`tv`, upper right). The
// crossword windows create, size, place and name the cells and connect their
// key-up and mouse-down signals to their own handlers.
//
// The numbers are painted by the cell itself rather than by two child labels: a
// 99 x 99 grid holds thousands of cells, and three widgets per cell made the
// largest quizzes slow to open.

#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>

namespace zant::crosscell {

// Font sizes (pixels) and label places of one family of crossword windows.
struct CellStyle {
    int labelFontSize;
    QPoint thPos;
    QPoint tvPos;
    int cellFontSize;
    // The letter in bold from the start (the grids of CellGrid).
    bool letterBold = false;
};

// The school crossword windows and the static crossword creator.
CellStyle schoolCellStyle();
// The static crossword player.
CellStyle staticPlayerCellStyle();
// The dynamic crossword windows, whose cells are `cellSize` pixels.
CellStyle dynamicCellStyle(int cellSize);

class TeditM;

// One number of a cell, drawn as a label would draw it: bold at the family's size,
// in the window text colour, its box as large as its text with its top left at pos()
// inside the cell. Its hint shows when the mouse rests over the number; clicks on it
// reach the cell.
class CellNumber {
public:
    QString text() const { return m_text; }
    void setText(const QString &text);
    QString toolTip() const { return m_toolTip; }
    void setToolTip(const QString &tip) { m_toolTip = tip; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    void hide() { setHidden(true); }
    void show() { setHidden(false); }
    QPoint pos() const { return m_pos; }
    QFont font() const;
    // The number's box inside the cell (sized to the text).
    QRect geometry() const;

private:
    friend class TeditM;
    CellNumber(TeditM *cell, QPoint pos) : m_cell(cell), m_pos(pos) {}
    TeditM *m_cell;
    QPoint m_pos;
    QString m_text;
    QString m_toolTip;
    bool m_hidden = false;
};

class TeditM : public QLineEdit {
    Q_OBJECT
public:
    explicit TeditM(QWidget *owner, const CellStyle &style = schoolCellStyle());

    CellNumber th; // across number, lower left
    CellNumber tv; // down number, upper right

    // The colour the numbers are painted in: the cell's window text, which the
    // checks leave alone when they colour the letter.
    QColor numberColour() const;

    // The square under the letter that the grids of CellGrid give their cells: filled
    // with colour (left empty when it is fully transparent) and outlined one pixel in
    // the window text colour. A cell with a square draws no background of its own.
    void setSquare(QRgb colour);
    bool hasSquare() const { return m_square; }
    QRgb squareColour() const { return m_squareColour; }

Q_SIGNALS:
    // A key other than a lone modifier was released over the cell; keyChar is the
    // text the key typed (may be empty).
    void keyUp(zant::crosscell::TeditM *cell, int key, const QString &keyChar, Qt::KeyboardModifiers modifiers);
    void mouseDown(zant::crosscell::TeditM *cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                   const QPointF &pos);

protected:
    bool event(QEvent *event) override;
    void initStyleOption(QStyleOptionFrame *option) const override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    friend class CellNumber;
    QFont numberFont() const;
    int m_numberFontSize;
    // The bold number font, made once per cell font.
    mutable QFont m_numberFont;
    mutable bool m_numberFontValid = false;
    bool m_square = false;
    QRgb m_squareColour = 0;
};

} // namespace zant::crosscell
