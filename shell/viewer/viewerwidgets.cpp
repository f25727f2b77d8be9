#include "viewerwidgets.h"

#include <QMouseEvent>

namespace zant::viewer {

void TMarginImage::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(e);
}

void TMarginImage::mouseMoveEvent(QMouseEvent *e)
{
    Q_EMIT hovered();
    QLabel::mouseMoveEvent(e);
}

TSplitBar::TSplitBar(QWidget *sized, QWidget *parent) : QFrame(parent), m_sized(sized)
{
    setCursor(Qt::SplitHCursor);
}

void TSplitBar::mousePressEvent(QMouseEvent *e)
{
    m_startX = e->globalPosition().toPoint().x();
    m_startWidth = m_sized ? m_sized->width() : 0;
}

void TSplitBar::mouseMoveEvent(QMouseEvent *e)
{
    if (!(e->buttons() & Qt::LeftButton) || !m_sized || !m_sized->isVisible())
        return;
    const int w = m_startWidth + e->globalPosition().toPoint().x() - m_startX;
    m_sized->setFixedWidth(qBound(40, w, 1200));
}

} // namespace zant::viewer
