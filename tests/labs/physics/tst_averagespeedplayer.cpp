// The average speed lab work driven through its controls under a test clock.
#include "labs/physics/averagespeedplayer.h"
#include "labs/physics/labclock.h"
#include "shared/kit/kindregistry.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

// Runs the average speed experiment without real waiting: a hand-set clock replaces the window's
// own, and the tests call the timer slots themselves after moving it. One timer slot places the
// body on the trough and the other updates the stopwatch, so a test sets the tilt, starts a run,
// moves the clock, calls the slots and then reads the labels and the body's position. The
// remaining tests cover the menu entry, the lab work mode, the results table, the arrow keys and
// input that is not a number.
void zantRegisterPhysicsLabs(zant::kit::KindRegistry &r);

using namespace zant::labs::physics;
using zant::test::findControl;

class tst_Lab01 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensFromItsMenuEntry();
    void autoRunUnderATestClock();
    void manualStartBeforeAutoKeepsTheBodyAtTheTop();
    void flatTroughStartsNothing();
    void labWorkModeDrawsThePersonalG();
    void resultsTable();
    void arrowKeysTilt();
    void badRadiusIsReported();

private:
    // Gives the window a hand-driven clock and returns it. Ownership is shared, so the test can go
    // on setting the time the window reads. Call it before starting a run.
    static std::shared_ptr<ManualLabClock> install(TFLab_01_07 &w)
    {
        auto clock = std::make_shared<ManualLabClock>();
        w.setClock(clock);
        return clock;
    }
};

void tst_Lab01::opensFromItsMenuEntry()
{
    zant::test::Workspace ws;
    zant::kit::KindRegistry registry;
    zantRegisterPhysicsLabs(registry);
    QVERIFY(registry.window(QStringLiteral("MenuItem59"))->built);
    QWidget main;
    QWidget *w = registry.openWindow(QStringLiteral("MenuItem59"), &main);
    auto *lab = qobject_cast<TFLab_01_07 *>(w);
    QVERIFY(lab);
    QCOMPARE(FLab_01_07.data(), lab);
    QCOMPARE(lab->windowTitle(),
             QStringLiteral(" lucrare de laborator „Determinarea vitezei medii a unui mobil” (Fizica 7a, pag. 20) "));
    QCOMPARE(lab->size(), QSize(1300, 544));
    QVERIFY(lab->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(registry.newest(QStringLiteral("TFLab_01_07")), w);
    // The guard turns null when the window is destroyed. Deletion on close happens later, from the
    // event loop, hence the waiting check.
    QPointer<QWidget> guard(w);
    w->close();
    QTRY_VERIFY(guard.isNull());
}

void tst_Lab01::autoRunUnderATestClock()
{
    zant::test::Workspace ws;
    TFLab_01_07 w;
    auto clock = install(w);
    findControl<QSpinBox>(&w, QStringLiteral("SpinBox1"))->setValue(500);
    // The tilt in degrees is asin(500/1200), and the trough must be drawn at that same angle.
    QVERIFY(std::abs(w.fig - 24.624318352164078) < 1e-9);
    QCOMPARE(w.Uluc->rotationAngle(), w.fig);
    QCOMPARE(findControl<QLabel>(&w, QStringLiteral("Label3"))->text(), QStringLiteral("H=833 mm"));
    // Starting at 10 and not 0 shows that times are counted from the click: at clock 11 both
    // labels read 1.
    clock->set(10);
    QTest::mouseClick(findControl<QPushButton>(&w, QStringLiteral("Button1")), Qt::LeftButton);
    QVERIFY(w.Timer1->isActive());
    QVERIFY(w.Timer2->isActive());
    QCOMPARE(w.a, 2.04375);
    QCOMPARE(w.corp->size(), QSizeF(60, 60));
    QCOMPARE(w.corp->position(), QPointF(0, -60));
    auto *label11 = findControl<QLabel>(&w, QStringLiteral("Label11"));
    QCOMPARE(label11->text(), QStringLiteral(" Vmed=1.3934"));
    // This window is never shown, so isVisible() would be false for everything in it. isHidden()
    // tells whether the label itself is hidden.
    QVERIFY(label11->isHidden());

    QSignalSpy beeps(&w, &TFLab_01_07::beeped);
    clock->set(11);
    w.Timer1Timer();
    w.Timer2Timer();
    // The position is 300 x a x t squared, here 300 x 2.04375 x 1 = 613.125.
    QCOMPARE(w.corp->position().x(), 613.125);
    // The body rolls without slipping: distance over its radius of 30 gives radians, then degrees.
    // The angle is not reduced to one turn and is about 1171 here.
    QVERIFY(std::abs(w.corp->rotationAngle() - 613.125 / 30 * 180 / M_PI) < 1e-9);
    QCOMPARE(findControl<QLabel>(&w, QStringLiteral("Label1"))->text(), QStringLiteral("1"));
    QCOMPARE(findControl<QLabel>(&w, QStringLiteral("Label2"))->text(), QStringLiteral("1"));
    QCOMPARE(beeps.count(), 0);
    clock->set(11.5);
    w.Timer1Timer();
    // By the same rule 1.5 s would give about 1379, so the body is held at 1140. Reaching that
    // point beeps once and stops only the motion timer.
    QCOMPARE(w.corp->position().x(), 1140.0);
    QCOMPARE(beeps.count(), 1);
    QVERIFY(!w.Timer1->isActive());
    QVERIFY(w.Timer2->isActive()); // the stopwatch runs until "Stop"
    QTest::mouseClick(findControl<QPushButton>(&w, QStringLiteral("Button8")), Qt::LeftButton);
    QVERIFY(!label11->isHidden());
    QTest::mouseClick(findControl<QPushButton>(&w, QStringLiteral("Button5")), Qt::LeftButton);
    QVERIFY(!w.Timer2->isActive());
    QCOMPARE(w.corp->position(), QPointF(0, -60));
}

void tst_Lab01::manualStartBeforeAutoKeepsTheBodyAtTheTop()
{
    zant::test::Workspace ws;
    TFLab_01_07 w;
    // The window has to be shown here because the check on the stop button below uses isVisible().
    w.show();
    auto clock = install(w);
    findControl<QSpinBox>(&w, QStringLiteral("SpinBox1"))->setValue(300);
    QTest::mouseClick(findControl<QPushButton>(&w, QStringLiteral("Button6")), Qt::LeftButton);
    auto *stop = findControl<QPushButton>(&w, QStringLiteral("Button3"));
    QVERIFY(stop->isVisible());
    clock->advance(2.25);
    w.Timer1Timer();
    w.Timer2Timer();
    // A manual start runs the stopwatch, but with no automatic run before it the body stays at 0
    // even after a motion tick.
    QCOMPARE(w.corp->position().x(), 0.0);
    QCOMPARE(findControl<QLabel>(&w, QStringLiteral("Label2"))->text(), QStringLiteral("2.25"));
    QTest::mouseClick(stop, Qt::LeftButton);
    QVERIFY(!w.Timer1->isActive() && !w.Timer2->isActive());
}

void tst_Lab01::flatTroughStartsNothing()
{
    zant::test::Workspace ws;
    TFLab_01_07 w;
    // The tilt is left at its initial value, which is flat, so the speed is reported as 0 and the
    // motion timer never starts.
    QTest::mouseClick(findControl<QPushButton>(&w, QStringLiteral("Button1")), Qt::LeftButton);
    QVERIFY(!w.Timer1->isActive());
    QCOMPARE(findControl<QLabel>(&w, QStringLiteral("Label11"))->text(), QStringLiteral(" Vmed=0"));
}

void tst_Lab01::labWorkModeDrawsThePersonalG()
{
    zant::test::Workspace ws;
    TFLab_01_07 w;
    w.show();
    auto *panel = findControl<QWidget>(&w, QStringLiteral("Panel1"));
    QVERIFY(!panel->isVisible());
    QTest::mouseClick(findControl<QRadioButton>(&w, QStringLiteral("RadioButton2")), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    auto *name = findControl<QLineEdit>(&w, QStringLiteral("Edit4"));
    QCOMPARE(name->text(), QStringLiteral("Nume Prenume"));
    QTest::mouseClick(findControl<QPushButton>(&w, QStringLiteral("Button5")), Qt::LeftButton);
    // The value is derived from the name alone and can be repeated, which is why it is compared to
    // 1e-12. Changing how names seed it breaks both constants in this test.
    QVERIFY(std::abs(w.g0 - 9.831490299664438) < 1e-12); // the default name seeds too
    name->setText(QStringLiteral("Ion Popescu"));
    findControl<QSpinBox>(&w, QStringLiteral("SpinBox1"))->setValue(500);
    QTest::mouseClick(findControl<QPushButton>(&w, QStringLiteral("Button1")), Qt::LeftButton);
    QVERIFY(std::abs(w.g0 - 5.941155866719782) < 1e-12);
    // The g used for a run may differ from the personal value, but by less than 6 percent of it.
    QVERIFY(std::abs(w.g - w.g0) < 0.06 * w.g0);
    QVERIFY(!findControl<QLineEdit>(&w, QStringLiteral("Edit3"))->isVisible());
    QVERIFY(!findControl<QLabel>(&w, QStringLiteral("Label5"))->isVisible());
    QTest::mouseClick(findControl<QRadioButton>(&w, QStringLiteral("RadioButton1")), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    QVERIFY(findControl<QLineEdit>(&w, QStringLiteral("Edit3"))->isVisible());
}

void tst_Lab01::resultsTable()
{
    zant::test::Workspace ws;
    TFLab_01_07 w;
    findControl<QSpinBox>(&w, QStringLiteral("SpinBox2"))->setValue(4);
    QTest::mouseClick(findControl<QPushButton>(&w, QStringLiteral("Button4")), Qt::LeftButton);
    auto *grid = findControl<QTableWidget>(&w, QStringLiteral("TMSFNCGrid1"));
    // Four measurements give six rows: the header, the four rows, and a last row for the mean
    // values whose label spans three columns.
    QCOMPARE(grid->rowCount(), 6);
    QCOMPARE(grid->columnCount(), 5);
    QCOMPARE(grid->width(), 418);
    QStringList header;
    for (int c = 0; c < 5; ++c)
        header << grid->item(0, c)->text();
    QCOMPARE(header, (QStringList{"Nr.crt", "d,m", "t,s", "Vm,m/s", "ΔVm, m/s)"}));
    QCOMPARE(grid->item(5, 0)->text(), QStringLiteral("Valori medii"));
    QCOMPARE(grid->columnSpan(5, 0), 3);
    QCOMPARE(findControl<QWidget>(&w, QStringLiteral("Panel1"))->width(), 428);
    // A second table replaces the first.
    QTest::mouseClick(findControl<QPushButton>(&w, QStringLiteral("Button4")), Qt::LeftButton);
    // The old grid must be gone from the window's children as soon as the click returns, so it
    // cannot be left for the event loop to delete.
    QCOMPARE(w.findChildren<QTableWidget *>().size(), 1);
}

void tst_Lab01::arrowKeysTilt()
{
    zant::test::Workspace ws;
    TFLab_01_07 w;
    auto *spin = findControl<QSpinBox>(&w, QStringLiteral("SpinBox1"));
    spin->setValue(10);
    // Left and right normally just move the cursor in a spin box. Here they step the value, 10 + 1
    // + 1 - 1 = 11, and the height follows.
    QTest::keyClick(spin, Qt::Key_Right);
    QTest::keyClick(spin, Qt::Key_Right);
    QTest::keyClick(spin, Qt::Key_Left);
    QCOMPARE(spin->value(), 11);
    QCOMPARE(w.h, 11.0);
}

void tst_Lab01::badRadiusIsReported()
{
    zant::test::Workspace ws;
    TFLab_01_07 w;
    // The trough is tilted first, so that the run fails to start because of the radius and not
    // because the trough is flat.
    findControl<QSpinBox>(&w, QStringLiteral("SpinBox1"))->setValue(200);
    findControl<QLineEdit>(&w, QStringLiteral("Edit1"))->setText(QStringLiteral("5o"));
    QTest::mouseClick(findControl<QPushButton>(&w, QStringLiteral("Button1")), Qt::LeftButton);
    // The radius ends in a letter o and not a zero. The whole text is refused and quoted in one
    // message, with no use made of the leading 5.
    QCOMPARE(ws.messages, QStringList{QStringLiteral("'5o' is not a valid floating point value")});
    QVERIFY(!w.Timer1->isActive());
}

QTEST_MAIN(tst_Lab01)
#include "tst_averagespeedplayer.moc"
