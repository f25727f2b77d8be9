#include "viewerwidgets.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace zant::viewer {

QWidget *TMarginImage::iconNear(QPoint pos) const
{
    for (QObject *o : children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && w->isVisible() && !w->testAttribute(Qt::WA_TransparentForMouseEvents)
            && w->geometry().adjusted(-kIconSlackX, 0, kIconSlackX, kIconSlackY).contains(pos))
            return w;
    }
    return nullptr;
}

void TMarginImage::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::LeftButton && rect().contains(pos) && !iconNear(pos))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(e);
}

void TMarginImage::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    if (QWidget *icon = iconNear(pos)) {
        // Handed to the icon at its nearest point.
        const QRect r = icon->geometry();
        const QPoint inside(qBound(r.left(), pos.x(), r.right()), qBound(r.top(), pos.y(), r.bottom()));
        const QPoint local = icon->mapFromParent(inside);
        QMouseEvent d(QEvent::MouseButtonDblClick, QPointF(local), QPointF(icon->mapToGlobal(local)), e->button(),
                      e->buttons(), e->modifiers());
        QCoreApplication::sendEvent(icon, &d);
        return;
    }
    QLabel::mouseDoubleClickEvent(e);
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
