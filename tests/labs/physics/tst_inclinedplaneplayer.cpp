// The inclined plane lab work and its dynamometer on the canvas, under a test clock.
#include "labs/physics/inclinedplaneplayer.h"
#include "labs/physics/labclock.h"
#include "shared/kit/kindregistry.h"
#include "tests/support/testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <cmath>

// Drives the inclined plane window and its dynamometer, replacing real time with a clock the test
// advances by hand. A reset lays the scene, the tilt button turns angle and friction into the
// force Pn, and the pull in SpinBox1 is weighed against Pn to decide whether the motion starts. A
// motion step reads the clock and moves the dynamometer, while the body and both ropes follow it.
// Tests of the motion therefore install the clock, reset, tilt if a force is wanted, and pull
// last.
void zantRegisterPhysicsLabs(zant::kit::KindRegistry &r);

using namespace zant::labs::physics;
using zant::test::findControl;

const auto click = zant::test::clickButton;

class tst_Lab05 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensFromItsMenuEntry();
    void resetLaysTheScene();
    void tiltSetsTheForce_data();
    void tiltSetsTheForce();
    void pullThenMotionUnderAClock();
    void pullBeyondTheForceIsRefused();
    void noForceStartsAtOnce();
    void resetStopsTheMotion();
    void checkAndTable();
    void rulerMovesSideways();
    void dynamometerItemDrags();
    void opensOnTheApparatus();

private:
    // The window the main window's menu entry opens.
    static TFLab_05_07 *openFromMenu(zant::kit::KindRegistry &registry, QWidget &main)
    {
        zantRegisterPhysicsLabs(registry);
        // The cast gives null for a window of another type, so callers verify the pointer before
        // using it.
        return qobject_cast<TFLab_05_07 *>(registry.openWindow(QStringLiteral("MenuItem74"), &main));
    }
    // The window and the test share one clock object, so advancing the returned pointer changes
    // the time the window reads. Install it before a pull, since a motion that began on another
    // clock would have an unrelated start time.
    static std::shared_ptr<ManualLabClock> install(TFLab_05_07 &w)
    {
        auto clock = std::make_shared<ManualLabClock>();
        w.setClock(clock);
        return clock;
    }
    // Changing the two fields is not enough; the button applies them. The friction goes in as text
    // because the window parses it.
    static void tilt(TFLab_05_07 &w, int degrees, const QString &miu)
    {
        findControl<QSpinBox>(&w, QStringLiteral("SpinBox3"))->setValue(degrees);
        findControl<QLineEdit>(&w, QStringLiteral("Edit2"))->setText(miu);
        click(&w, "Button3");
    }
};

void tst_Lab05::opensFromItsMenuEntry()
{
    zant::test::Workspace ws;
    zant::kit::KindRegistry registry;
    QWidget main;
    auto *lab = openFromMenu(registry, main);
    QVERIFY(lab);
    // Opening through the menu entry also sets the global pointer FLab_05_07 to the new window.
    QCOMPARE(FLab_05_07.data(), lab);
    QCOMPARE(lab->windowTitle(), QStringLiteral(" Lucrare de laborator „Determinarea lucrului forței active și "
                                                "rezistente”(Fizica 7a, pag. 126)"));
    // It opens on the apparatus, laid out as "Resetare" lays it.
    QVERIFY(lab->PLI->isVisible() && lab->dnmh->isVisible() && lab->Corp->isVisible());
    QCOMPARE(lab->dnmh->position(), QPointF(346, -55));
    QVERIFY(!lab->Rgla->isVisible());
    QVERIFY(!findControl<QWidget>(lab, QStringLiteral("Panel1"))->isVisible());
    QCOMPARE(findControl<QLabel>(lab, QStringLiteral("Label2"))->text(), QStringLiteral("μ="));
    lab->close();
}

void tst_Lab05::resetLaysTheScene()
{
    zant::test::Workspace ws;
    TFLab_05_07 w;
    w.show();
    click(&w, "Button2");
    QVERIFY(ws.messages.isEmpty());
    QVERIFY(w.PLI->isVisible() && w.dnmh->isVisible() && w.Corp->isVisible());
    QCOMPARE(w.PLI->width(), 1000.0);
    QCOMPARE(w.dnmh->position(), QPointF(346, -55));
    // The upper rope spans from x 96 to the dynamometer: 96 + 250 = 346. The same relation has to
    // hold after a motion step.
    QCOMPARE(w.Fir1->width(), 250.0);
    QCOMPARE(w.Fir1->position().x(), 96.0);
    QCOMPARE(w.Fir2->width(), 100.0);
    QCOMPARE(w.Fir2->rotationAngle(), 90.0);
    // The body hangs on the hook item, so its position is relative to cr2 and it travels with the
    // dynamometer. The cast gives both sides of the comparison one type.
    QCOMPARE(w.Corp->parentItem(), static_cast<QGraphicsItem *>(w.dnmh->cr2));
    QCOMPARE(w.Corp->position(), QPointF(5, -19));
    QCOMPARE(w.dnmh->Pn(), 0.0);
    QCOMPARE(w.dnmh->width(), 150.0);
}

// The expected force is 9.81 · (sin α + μ · cos α), that is, for a body of 1 kg. At 30 degrees
// without friction this is 9.81 · 0.5 = 4.905, and on the flat with 0.3 it is 2.943.
void tst_Lab05::tiltSetsTheForce_data()
{
    QTest::addColumn<int>("degrees");
    QTest::addColumn<QString>("miu");
    QTest::addColumn<double>("pn");
    QTest::addRow("30 degrees, no friction") << 30 << "0.0" << 4.905;
    QTest::addRow("30 degrees, 0.2") << 30 << "0.2" << 9.81 * (0.5 + 0.2 * std::cos(M_PI / 6));
    QTest::addRow("flat with friction") << 0 << "0.3" << 2.943;
}

void tst_Lab05::tiltSetsTheForce()
{
    QFETCH(int, degrees);
    QFETCH(QString, miu);
    QFETCH(double, pn);
    zant::test::Workspace ws;
    TFLab_05_07 w;
    click(&w, "Button2");
    tilt(w, degrees, miu);
    QVERIFY(std::abs(w.dnmh->Pn() - pn) < 1e-12);
    QCOMPARE(w.PLI->rotationAngle(), double(degrees));
    // The rope's own angle makes up for the plane's: at 30 degrees it turns by 60, and the two add
    // up to the vertical 90 that the scene coordinates confirm below.
    QCOMPARE(w.Fir2->rotationAngle(), 90.0 - degrees);
    // The hanging rope stays vertical on screen.
    const QLineF rope(w.Fir2->mapToScene(QPointF(0, 2)), w.Fir2->mapToScene(QPointF(100, 2)));
    QVERIFY(std::abs(rope.dx()) < 1e-9);
    // After a reset the plane is flat, the force stays that of the tilt.
    click(&w, "Button2");
    QCOMPARE(w.PLI->rotationAngle(), 0.0);
    QVERIFY(std::abs(w.dnmh->Pn() - pn) < 1e-12);
}

void tst_Lab05::pullThenMotionUnderAClock()
{
    zant::test::Workspace ws;
    TFLab_05_07 w;
    auto clock = install(w);
    click(&w, "Button2");
    tilt(w, 30, QStringLiteral("0.0")); // Pn 4.905: the spring carries it at 297.15 pixels
    // The spring stretches 30 pixels per newton, so 4.905 N needs a pull of 147.15. A pull of 100
    // lengthens the dynamometer from 150 to 250 but is too weak to move the body.
    w.SpinBox1->setValue(100);
    QCOMPARE(w.dnmh->width(), 250.0);
    QCOMPARE(w.dnmh->position().x(), 345.0);
    QCOMPARE(findControl<QLabel>(&w, QStringLiteral("Label1"))->text(), QStringLiteral("297.15"));
    QVERIFY(!w.Timer1->isActive());
    QCOMPARE(w.Rectangle3->height(), 50.0);
    // The largest whole pull within 147.15, and enough to set the body going.
    w.SpinBox1->setValue(147);
    QCOMPARE(w.dnmh->width(), 297.0);
    QVERIFY(w.Timer1->isActive());
    QCOMPARE(w.dnmh->position().x(), 344.0);
    const double bodyX = w.Corp->scenePos().x();
    // Both values are taken before the clock moves, because the checks after the step are relative
    // to them.
    const double rope2 = w.Fir2->width();
    clock->advance(0.1); // 50 pixels
    // Calling the handler by hand performs one step without waiting for the timer. At 500 pixels
    // per second, 0.1 s takes the dynamometer from 344 to 294.
    w.Timer1Timer();
    QCOMPARE(w.dnmh->position().x(), 294.0);
    // The 50 pixels are travelled along the plane, so on screen the body shifts sideways by 50 ·
    // cos 30°, about 43.3.
    QCOMPARE(w.Corp->scenePos().x(), bodyX - 50 * std::cos(M_PI / 6));
    // What the upper rope loses the hanging one gains, which keeps the total length; CRec stays at
    // the end of the hanging rope.
    QCOMPARE(w.Fir2->width(), rope2 + 50);
    QCOMPARE(w.Fir1->width(), 294.0 - 96);
    QCOMPARE(w.CRec->position().x(), w.Fir2->width());
    // Ten seconds would carry the dynamometer 5000 pixels. The travel is cut off at x 150 and the
    // timer stops there.
    clock->advance(10);
    w.Timer1Timer();
    QCOMPARE(w.dnmh->position().x(), 150.0);
    QVERIFY(!w.Timer1->isActive());
}

void tst_Lab05::pullBeyondTheForceIsRefused()
{
    zant::test::Workspace ws;
    TFLab_05_07 w;
    install(w);
    click(&w, "Button2");
    tilt(w, 30, QStringLiteral("0.0"));
    w.SpinBox1->setValue(200); // beyond 30 Pn = 147.15
    // A refused pull is undone completely: the width returns to its resting 150 and the stored
    // pull to 0.
    QCOMPARE(w.dnmh->width(), 150.0);
    QCOMPARE(w.dnmh->dph(), 0.0);
    QVERIFY(!w.Timer1->isActive());
    QCOMPARE(w.dnmh->position().x(), 345.0);
}

// Without a tilt Pn is still 0, so even one pixel exceeds 30 · Pn. The window must treat this as a
// start and not as the refusal seen in pullBeyondTheForceIsRefused.
void tst_Lab05::noForceStartsAtOnce()
{
    zant::test::Workspace ws;
    TFLab_05_07 w;
    install(w);
    click(&w, "Button2");
    w.SpinBox1->setValue(1);
    QVERIFY(w.Timer1->isActive());
}

void tst_Lab05::resetStopsTheMotion()
{
    zant::test::Workspace ws;
    TFLab_05_07 w;
    auto clock = install(w);
    click(&w, "Button2");
    w.SpinBox1->setValue(1);
    clock->advance(0.05);
    w.Timer1Timer();
    // After 0.05 s the dynamometer has gone 25 pixels and is far from its stop at 150, so the
    // timer ending below is the work of the reset.
    QVERIFY(w.Timer1->isActive());
    click(&w, "Button2");
    QVERIFY(!w.Timer1->isActive());
    QCOMPARE(w.dnmh->position(), QPointF(346, -55));
}

void tst_Lab05::checkAndTable()
{
    zant::test::Workspace ws;
    TFLab_05_07 w;
    findControl<QSpinBox>(&w, QStringLiteral("SpinBox3"))->setValue(30);
    findControl<QLineEdit>(&w, QStringLiteral("Edit2"))->setText(QStringLiteral("0.2"));
    click(&w, "Button7");
    // The ratio is sin α / (sin α + μ · cos α) = 0.5 / 0.673205. With both fields at zero it
    // becomes 0/0, which is shown as NAN and raises no message.
    QCOMPARE(findControl<QLabel>(&w, QStringLiteral("Label16"))->text(), QStringLiteral("0.742715725552528"));
    findControl<QSpinBox>(&w, QStringLiteral("SpinBox3"))->setValue(0);
    findControl<QLineEdit>(&w, QStringLiteral("Edit2"))->setText(QStringLiteral("0"));
    click(&w, "Button7");
    QCOMPARE(findControl<QLabel>(&w, QStringLiteral("Label16"))->text(), QStringLiteral("NAN"));
    findControl<QLineEdit>(&w, QStringLiteral("Edit2"))->setText(QStringLiteral("0..2"));
    click(&w, "Button7");
    QCOMPARE(ws.messages, QStringList{QStringLiteral("'0..2' is not a valid floating point value")});
    click(&w, "Button5");
    // The window has not been shown, so isVisible() would be false in either case; isHidden()
    // tells whether the panel itself was hidden.
    QVERIFY(!findControl<QWidget>(&w, QStringLiteral("Panel1"))->isHidden());
    findControl<QSpinBox>(&w, QStringLiteral("SpinBox2"))->setValue(3);
    click(&w, "Button4");
    QTableWidget *grid = w.grid();
    // Three measurements give five rows: the header, rows numbered 1 to 3 and a last row whose
    // first cell is blank. The panel is 10 pixels wider than the grid.
    QCOMPARE(grid->rowCount(), 5);
    QCOMPARE(grid->columnCount(), 8);
    QCOMPARE(grid->width(), 667);
    QCOMPARE(grid->item(0, 7)->text(), QStringLiteral("Lr/La"));
    QCOMPARE(grid->item(3, 0)->text(), QStringLiteral("3"));
    QCOMPARE(grid->item(4, 0)->text(), QString());
    QCOMPARE(findControl<QWidget>(&w, QStringLiteral("Panel1"))->width(), 677);
}

void tst_Lab05::rulerMovesSideways()
{
    zant::test::Workspace ws;
    TFLab_05_07 w;
    click(&w, "Button1");
    QVERIFY(w.Rgla->isVisible());
    const QPointF start = w.Rgla->position();
    Q_EMIT w.Rgla->mousePressed(Qt::LeftButton, {}, QPointF(10, 300));
    // The pointer goes 30 right and 200 up, and the ruler takes just the horizontal part. After
    // the release a further move has no effect.
    Q_EMIT w.Rgla->mouseMoved(Qt::LeftButton, {}, QPointF(40, 100));
    Q_EMIT w.Rgla->mouseReleased(Qt::LeftButton, {}, QPointF(40, 100));
    QCOMPARE(w.Rgla->position(), start + QPointF(30, 0));
    Q_EMIT w.Rgla->mouseMoved(Qt::NoButton, {}, QPointF(90, 100));
    QCOMPARE(w.Rgla->position(), start + QPointF(30, 0));
    click(&w, "Button1");
    QVERIFY(!w.Rgla->isVisible());
}

void tst_Lab05::dynamometerItemDrags()
{
    TDNMetruH d;
    QCOMPARE(d.size(), QSizeF(150, 55));
    QCOMPARE(d.image5->width(), 463.0);
    QCOMPARE(d.image8->position().x(), 150.0);
    QCOMPARE(d.cr2->position(), QPointF(318, -4));
    d.SetPn(2);
    // With Pn 2 the spring holds at 150 + 2 · 30 = 210. The hook can be dragged past that, to 250,
    // and springs back to 210 when let go.
    d.hookPress(0);
    d.hookMove(100);
    QCOMPARE(d.width(), 250.0);
    QCOMPARE(d.rct->position().x(), 250.0);
    d.hookRelease();
    QCOMPARE(d.width(), 210.0);
    QCOMPARE(d.image8->position().x(), 210.0);
    d.setPosition(QPointF(400, 20));
    d.setRotationAngle(60);
    d.housingPress(300);
    d.housingMove(280);
    // The drag is measured along the item's own axis: −20 at 60 degrees changes x by −20 · cos 60°
    // = −10. Releasing the housing puts back both the position and the resting width.
    QCOMPARE(d.position().x(), 400 - 20 * 0.5);
    d.housingRelease();
    QCOMPARE(d.position(), QPointF(400, 20));
    QCOMPARE(d.width(), 150.0);
}

// The canvas of a window just opened shows the apparatus: many pixels that are not
// the canvas's white, and the plane, the body and the dynamometer inside the canvas.
void tst_Lab05::opensOnTheApparatus()
{
    zant::test::Workspace ws;
    zant::kit::KindRegistry registry;
    QWidget main;
    auto *lab = openFromMenu(registry, main);
    QVERIFY(lab);
    QVERIFY(QTest::qWaitForWindowExposed(lab));
    auto *canvas = findControl<zant::instruments::LabCanvas>(lab, QStringLiteral("LabCanvas"));
    // In RGB32 a pixel reads as opaque, so it can be compared directly with qRgb white.
    const QImage shot = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    qint64 drawn = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            drawn += shot.pixel(x, y) != qRgb(255, 255, 255);
    // The threshold equals thirty full rows of the canvas, so a few stray lines are not enough to
    // pass.
    QVERIFY2(drawn > qint64(shot.width()) * 30, qPrintable(QString::number(drawn)));
    // This rectangle is in viewport coordinates while the items report scene coordinates, so the
    // check relies on the canvas showing the scene unscaled from its top left corner.
    const QRectF view(QPointF(0, 0), QSizeF(canvas->viewport()->size()));
    for (zant::instruments::LabItem *item : {static_cast<zant::instruments::LabItem *>(lab->PLI),
                                             static_cast<zant::instruments::LabItem *>(lab->Corp),
                                             static_cast<zant::instruments::LabItem *>(lab->dnmh)})
        QVERIFY2(view.contains(item->sceneBoundingRect()), qPrintable(item->objectName()));
    QVERIFY(ws.messages.isEmpty());
    zant::test::grabToFile(lab, QStringLiteral("physics_lab05_opened"));
    lab->close();
}

QTEST_MAIN(tst_Lab05)
#include "tst_inclinedplaneplayer.moc"
