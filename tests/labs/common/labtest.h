#pragma once
// What the lab window tests share beside tests/support: dragging on the lab canvas
// with real mouse events.

#include "shared/instruments/labcanvas.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

namespace zant::test {

inline QPoint viewPoint(instruments::LabCanvas *canvas, instruments::LabItem *item, QPointF local)
{
    return canvas->mapFromScene(item->mapToScene(local));
}

// Press at `from`, move in four steps with the button held, release at `to`.
inline void dragOnCanvas(instruments::LabCanvas *canvas, QPoint from, QPoint to)
{
    QWidget *vp = canvas->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
        const QPoint p = from + (to - from) * step / 4;
        QMouseEvent m(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(vp, &m);
    }
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
}

} // namespace zant::test
