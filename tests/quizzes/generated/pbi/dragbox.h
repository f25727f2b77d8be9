#pragma once
// Drags a placed box of the problem creator's preview by `by` with the left button,
// as a mouse does (the move carries the held button).

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace zant::test {

inline void dragBox(QWidget *box, QPoint by)
{
    const QPoint start(5, 5);
    const QPointF end = start + by;
    QTest::mousePress(box, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, end, box->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    QTest::mouseRelease(box, Qt::LeftButton, {}, end.toPoint());
}

} // namespace zant::test
