// The hanging-polygon experiment through the window: the plate moved onto the
// board, the pin test on a real drop, the swing driven tick by tick, the rest
// angle and the plumb line drawn only at the end.
#include "labs/polygonlab/polygonshapes.h"
#include "labs/polygonlab/polygonlabplayer.h"
#include "shared/core/random.h"
#include "tests/labs/common/labtest.h"
#include "tests/support/testsupport.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

#include <cmath>

using namespace zant::instruments;
using zant::test::clickButton;
using zant::test::dragOnCanvas;
using zant::test::grabAt;
using zant::test::viewPoint;

namespace {

// Plays the hanging experiment as a user would, with tab clicks, drags and button presses, and
// then reads the window's members directly. hangPentagon makes a repeatable polygon on the
// workbench and switches to the board, which takes over the plate. A drop that covers the pin
// starts Timer1; the test stops it and calls Timer1Timer itself, so the result does not depend on
// real time. Positions on the plate are in the plate's own pixels, and mapToItem turns them into
// board positions once the plate has been moved and turned.
void clickTab(TFPolygonLab &lab, const QString &caption)
{
    auto *tabs = lab.findChild<QTabWidget *>(QStringLiteral("TabControl1"));
    // Tabs are looked up by caption, so hidden tabs or a changed order do not matter. A caption
    // that matches nothing clicks nothing and leaves the current page in place.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption)
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
    QCoreApplication::processEvents();
}

// The workbench's seeded pentagon, then the tab "PhysLab".
void hangPentagon(TFPolygonLab &lab)
{
    clickTab(lab, QStringLiteral("LaboratorPoligoane"));
    // The number of corners and the seed must both be set before the button is pressed, since the
    // press makes the polygon. Seeding last keeps earlier random draws from changing its shape.
    lab.SpinBox4->setValue(5);
    zant::SetRandSeed(2026);
    clickButton(&lab, "Button45");
    clickTab(lab, QStringLiteral("PhysLab"));
}

} // namespace

// Each slot builds its own window and hangs a freshly seeded pentagon, so the slots do not depend
// on one another.
class TestPolygonHanging : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabPutsThePlateOnTheBoard()
    {
        // Declared before the window, so that it is destroyed after it.
        zant::test::Workspace ws;
        TFPolygonLab lab;
        lab.show();
        hangPentagon(lab);
        // Being a child of Rect1, the plate has its position measured from the corner of that
        // board.
        QCOMPARE(lab.plg->parentItem(), static_cast<QGraphicsItem *>(lab.Rect1));
        QCOMPARE(lab.plg->scene(), lab.boardCanvas->labScene());
        QCOMPARE(lab.plg->position(), QPointF(0, 0));
        QCOMPARE(lab.plg->rotationCenter(), QPointF(0.5, 0.5));
        QCOMPARE(lab.plg->rotationAngle(), 0.0);
        QVERIFY(!lab.Timer1->isActive());
        // The pin is 9 wide with its corner at (600,48), so its middle is at (604.5, 52.5), the
        // point the swing turns about.
        QCOMPARE(lab.Circle1->position(), QPointF(600, 48));
        QCOMPARE(lab.Circle1->size(), QSizeF(9, 9));
        // The plate's labels went with it.
        QCOMPARE(lab.txts.first()->scene(), lab.boardCanvas->labScene());
    }

    // The plate is 400 wide. Moved by 100 it reaches from 100 to 500 and stays short of the pin at
    // 600.
    void dropOffThePinStartsNothing()
    {
        zant::test::Workspace ws;
        TFPolygonLab lab;
        lab.show();
        // The drag is aimed in viewport coordinates, so the window has to be on screen before any
        // point is worked out.
        QVERIFY(QTest::qWaitForWindowExposed(&lab));
        hangPentagon(lab);
        const QPoint from = viewPoint(lab.boardCanvas, lab.plg, QPointF(lab.xcc, lab.ycc));
        dragOnCanvas(lab.boardCanvas, from, from + QPoint(100, 0));
        QCOMPARE(lab.plg->position(), QPointF(100, 0));
        QVERIFY(!lab.Timer1->isActive());
        QCOMPARE(lab.plg->rotationAngle(), 0.0);
    }

    void dropOnThePinSwingsToRest()
    {
        zant::test::Workspace ws;
        TFPolygonLab lab;
        lab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lab));
        hangPentagon(lab);
        // Drop the plate so that the pin's corner lies at (200, 60) of the plate.
        const QPoint from = viewPoint(lab.boardCanvas, lab.plg, QPointF(lab.xcc, lab.ycc));
        dragOnCanvas(lab.boardCanvas, from, from + QPoint(400, -12));
        QCOMPARE(lab.plg->position(), QPointF(400, -12));
        QVERIFY(lab.Timer1->isActive());
        lab.Timer1->stop(); // the test steps the swing itself
        QCOMPARE(lab.t, 0.0);
        QCOMPARE(lab.plgAct.data(), lab.plg);
        // The pin's corner at (600,48) minus the plate's position (400,-12) is (200,60); half the
        // pin's size of 9 adds 4.5 to each.
        const QPointF pin(204.5, 64.5);
        const zant::polygonlab::HangingRest rest = zant::polygonlab::restOf(pin, QPointF(lab.xcc, lab.ycc));
        QCOMPARE(lab.Alfa, rest.alfa);
        QCOMPARE(lab.doc, rest.doc);
        // The rotation centre is a fraction of the plate's size, so the pin position is divided by
        // 400.
        QCOMPARE(lab.plg->rotationCenter(), QPointF(204.5 / 400, 64.5 / 400));
        QVERIFY(lab.splg > 0);
        // The colour at the centroid is kept from before the swing; the later comparisons use it
        // to tell whether the plumb line has been drawn there.
        const QRgb centre = lab.plg->picture().pixel(int(lab.xcc), int(lab.ycc));
        QCOMPARE(centre, 0xFFFF0000u);

        // 69 ticks must leave drLV unset; the 70th, called after the loop, ends the swing.
        for (int tick = 1; tick < 70; ++tick) {
            lab.Timer1Timer();
            QVERIFY(!lab.drLV);
        }
        QCOMPARE(lab.plg->picture().pixel(int(lab.xcc), int(lab.ycc)), centre); // no plumb line yet
        lab.Timer1Timer();
        QVERIFY(lab.drLV);
        QVERIFY(!lab.Timer1->isActive());
        // The last swing has not died out completely, so the angle may differ from Alfa by a
        // thousandth of it. The 1e-9 keeps the check usable if Alfa is close to 0.
        QVERIFY(std::abs(lab.plg->rotationAngle() - lab.Alfa) < 0.001 * std::abs(lab.Alfa) + 1e-9);
        // The plumb line runs from the pin through the centroid.
        QVERIFY(lab.plg->picture().pixel(int(lab.xcc), int(lab.ycc)) != centre);
        // At rest the centroid lies straight below the pin on the board.
        const QPointF pinOnBoard = lab.plg->mapToItem(lab.Rect1, pin);
        const QPointF centroidOnBoard = lab.plg->mapToItem(lab.Rect1, QPointF(lab.xcc, lab.ycc));
        QVERIFY2(std::abs(pinOnBoard.x() - centroidOnBoard.x()) < 0.5, "centroid below the pin");
        // With y growing downwards this rules out the other balanced position, with the centroid
        // straight above the pin.
        QVERIFY(centroidOnBoard.y() > pinOnBoard.y());
        // Turning about the pin must not move it: 400 + 204.5 = 604.5 and -12 + 64.5 = 52.5, as at
        // the drop.
        QVERIFY(std::abs(pinOnBoard.x() - 604.5) < 1e-6 && std::abs(pinOnBoard.y() - 52.5) < 1e-6);
        grabAt(&lab, 1.0, QStringLiteral("polygonlab-physlab-1"));
        grabAt(&lab, 1.5, QStringLiteral("polygonlab-physlab-1.5"));

        // "ResetPoligon" puts the plate back, unturned, and stops the swing.
        lab.Timer1->start();
        // The timer was started just before so that the press has something running to stop.
        clickButton(&lab, "Button41");
        QVERIFY(!lab.Timer1->isActive());
        QCOMPARE(lab.plg->position(), QPointF(0, 0));
        QCOMPARE(lab.plg->rotationAngle(), 0.0);
    }

    void switchShowsCentroidAndPointer()
    {
        zant::test::Workspace ws;
        TFPolygonLab lab;
        lab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lab));
        hangPentagon(lab);
        QVERIFY(!lab.Label11->isVisible());
        lab.Switch1->setChecked(true);
        QVERIFY(lab.Label11->isVisible());
        // Only the start of the text is fixed; the figures after it depend on the polygon.
        QVERIFY(lab.Label11->text().startsWith(QStringLiteral("xcCalc(mm)=")));
        QWidget *vp = lab.boardCanvas->viewport();
        const QPoint at = viewPoint(lab.boardCanvas, lab.plg, QPointF(150, 90));
        // A move with no button held, sent to the viewport because that is the widget of a
        // graphics view that receives mouse events.
        QMouseEvent move(QEvent::MouseMove, at, vp->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(vp, &move);
        // The pointer is shown in millimetres at 3 pixels each: (150,90) becomes (50,30). The
        // comparison includes the run of spaces.
        QCOMPARE(lab.Edit3->text(), QStringLiteral("xc=50       yc=30"));
        lab.Switch1->setChecked(false);
        QVERIFY(!lab.Label11->isVisible());
    }
};

QTEST_MAIN(TestPolygonHanging)
#include "tst_polygonhanging.moc"
