#include "teditm.h"
#include "shared/ui/named.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace zant::crosscell {

CellStyle schoolCellStyle()
{
    return {10, QPoint(1, 17), QPoint(18, -3), 16};
}

CellStyle staticPlayerCellStyle()
{
    return {9, QPoint(1, 17), QPoint(18, -1), 18};
}

CellStyle dynamicCellStyle(int cellSize)
{
    return {8, QPoint(1, cellSize / 2 + 2), QPoint(cellSize / 2 + 3, -1), 16};
}

CellNumberLabel::CellNumberLabel(QWidget *cell, int fontSize)
    : QLabel(cell)
{
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(fontSize);
    setFont(f);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inside an edit box a label would draw with the box's text colour, which the
    // checks turn green or red: the numbers keep the window text colour.
    setForegroundRole(QPalette::WindowText);
    setText(QString());
}

void CellNumberLabel::setText(const QString &text)
{
    QLabel::setText(text);
    adjustSize();
}

TeditM::TeditM(QWidget *owner, const CellStyle &style)
    : QLineEdit(owner)
    , th(zant::named<CellNumberLabel>("th", this, style.labelFontSize))
    , tv(zant::named<CellNumberLabel>("tv", this, style.labelFontSize))
{
    th->move(style.thPos);
    tv->move(style.tvPos);
    QFont f = font();
    f.setPixelSize(style.cellFontSize);
    setFont(f);
    setCursor(Qt::ArrowCursor);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

void TeditM::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    // Releasing Shift after a capital letter must not advance a second time.
    static const QList<int> modifierKeys = {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta,
                                            Qt::Key_AltGr, Qt::Key_CapsLock};
    if (event->isAutoRepeat() || modifierKeys.contains(event->key()))
        return;
    Q_EMIT keyUp(this, event->key(), event->text(), event->modifiers());
}

void TeditM::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    Q_EMIT mouseDown(this, event->button(), event->modifiers(), event->position());
}

} // namespace zant::crosscell
