#include "teditm.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <qdrawutil.h>
#include <QToolTip>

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

void CellNumber::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_cell->update();
}

void CellNumber::setHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    m_cell->update();
}

QFont CellNumber::font() const
{
    return m_cell->numberFont();
}

QRect CellNumber::geometry() const
{
    // The size a label gives itself for the text: its bounding box, without margins.
    const QFontMetrics fm(font());
    const QSize size = m_text.isEmpty() ? QSize(0, fm.height())
                                        : fm.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, m_text).size();
    return QRect(m_pos, size);
}

TeditM::TeditM(QWidget *owner, const CellStyle &style)
    : QLineEdit(owner)
    , th(this, style.thPos)
    , tv(this, style.tvPos)
    , m_numberFontSize(style.labelFontSize)
{
    QFont f = font();
    f.setPixelSize(style.cellFontSize);
    if (style.letterBold)
        f.setBold(true);
    setFont(f);
    setCursor(Qt::ArrowCursor);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

QColor TeditM::numberColour() const
{
    return palette().color(QPalette::WindowText);
}

void TeditM::setSquare(QRgb colour)
{
    if (m_square && colour == m_squareColour)
        return;
    m_square = true;
    m_squareColour = colour;
    update();
}

void TeditM::initStyleOption(QStyleOptionFrame *option) const
{
    QLineEdit::initStyleOption(option);
    if (m_square)
        option->palette.setBrush(QPalette::Base, Qt::transparent);
}

QFont TeditM::numberFont() const
{
    if (!m_numberFontValid) {
        m_numberFont = font();
        m_numberFont.setBold(true);
        m_numberFont.setPixelSize(m_numberFontSize);
        m_numberFontValid = true;
    }
    return m_numberFont;
}

void TeditM::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_numberFontValid = false;
    QLineEdit::changeEvent(event);
}

bool TeditM::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // The down number lies over the across number, as the later of two labels would.
        auto *help = static_cast<QHelpEvent *>(event);
        for (const CellNumber *n : {&tv, &th}) {
            if (n->m_hidden || n->m_text.isEmpty() || n->m_toolTip.isEmpty())
                continue;
            const QRect box = n->geometry() & rect();
            if (box.contains(help->pos())) {
                QToolTip::showText(help->globalPos(), n->m_toolTip, this, box);
                return true;
            }
        }
    }
    return QLineEdit::event(event);
}

void TeditM::paintEvent(QPaintEvent *event)
{
    if (m_square) {
        QPainter p(this);
        if (qAlpha(m_squareColour) != 0)
            p.fillRect(rect(), QColor::fromRgba(m_squareColour));
        qDrawPlainRect(&p, rect(), palette().color(QPalette::Active, QPalette::WindowText), 1);
    }
    QLineEdit::paintEvent(event);
    if ((th.m_hidden || th.m_text.isEmpty()) && (tv.m_hidden || tv.m_text.isEmpty()))
        return;
    QPainter p(this);
    p.setFont(numberFont());
    for (const CellNumber *n : {&th, &tv})
        if (!n->m_hidden && !n->m_text.isEmpty())
            style()->drawItemText(&p, n->geometry(), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                                  n->m_text, QPalette::WindowText);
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
