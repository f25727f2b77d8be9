// Grabs every physics lab work window to /tmp for looking at it, at the scale the
// test runs with (QT_SCALE_FACTOR 1 or 1.5), after a typical use.
#include "labs/physics/averagespeedplayer.h"
#include "labs/physics/graduationplayer.h"
#include "labs/physics/springlabplayer.h"
#include "labs/physics/liquiddensityplayer.h"
#include "labs/physics/inclinedplaneplayer.h"
#include "labs/physics/labclock.h"
#include "tests/support/testsupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace zant::labs::physics;
using zant::test::findControl;

const auto click = zant::test::clickButton;

// QtTest runs the five slots in declaration order, and each builds its own Workspace and window,
// so nothing a window does carries over to the next. A slot drives the controls by object name,
// grabs the window, then checks that no message was collected. The check comes last because
// QVERIFY returns on failure: the picture is already written by then.
class tst_PhysicsGrab : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lab01();
    void lab03();
    void lab02();
    void lab04();
    void lab05();

private:
    // Keeps runs at two scales apart by name: with QT_SCALE_FACTOR at 1.5 the first grab is
    // physics_lab01_1.5, and with it unset or empty physics_lab01_1.
    static QString suffix()
    {
        const QByteArray s = qgetenv("QT_SCALE_FACTOR");
        return s.isEmpty() ? QStringLiteral("1") : QString::fromLatin1(s);
    }
};

void tst_PhysicsGrab::lab01()
{
    zant::test::Workspace ws;
    TFLab_01_07 w;
    // Shared ownership lets the test keep moving the clock after the window has taken it.
    auto clock = std::make_shared<ManualLabClock>();
    w.setClock(clock);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    findControl<QSpinBox>(&w, QStringLiteral("SpinBox1"))->setValue(300);
    QTest::mouseClick(findControl<QRadioButton>(&w, QStringLiteral("RadioButton2")), Qt::LeftButton);
    findControl<QLineEdit>(&w, QStringLiteral("Edit4"))->setText(QStringLiteral("Ștefan Ionescu"));
    click(&w, "Button4");
    click(&w, "Button6");
    // Time is moved by hand and the timer slots are called directly, so the picture doesn't depend
    // on how fast the machine runs.
    clock->advance(0.8);
    w.Timer1Timer();
    w.Timer2Timer();
    click(&w, "Button8");
    zant::test::grabToFile(&w, QStringLiteral("physics_lab01_") + suffix());
    QVERIFY(ws.messages.isEmpty());
}

void tst_PhysicsGrab::lab03()
{
    zant::test::Workspace ws;
    TFLab_03_07 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    findControl<QLineEdit>(&w, QStringLiteral("Edit4"))->setText(QStringLiteral("Ion Popescu"));
    // The reset has to come before Button1, which otherwise reports an empty field as an invalid
    // number and so fails the message check at the end.
    click(&w, "Button4");
    click(&w, "Button3");
    findControl<QSpinBox>(&w, QStringLiteral("SpinBox1"))->setValue(300);
    click(&w, "Button1");
    click(&w, "Button2");
    click(&w, "Button7");
    findControl<QLineEdit>(&w, QStringLiteral("Edit7"))->setText(QStringLiteral("Ion Popescu"));
    click(&w, "Button9");
    zant::test::grabToFile(&w, QStringLiteral("physics_lab03_") + suffix());
    QVERIFY(ws.messages.isEmpty());
}

void tst_PhysicsGrab::lab02()
{
    zant::test::Workspace ws;
    TFLab_02_07 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    findControl<QLineEdit>(&w, QStringLiteral("Edit4"))->setText(QStringLiteral("Ion Popescu"));
    click(&w, "Button4");
    auto *mass = findControl<QSpinBox>(&w, QStringLiteral("SpinBox1"));
    // At 9.81 N/kg, 102 g weighs 1.0006 N, so the two passes cover no load and about 1 N.
    for (int grams : {0, 102}) {
        mass->setValue(grams);
        click(&w, "Button1");
        w.Image3DblClick();
    }
    click(&w, "Button5");
    mass->setValue(300);
    click(&w, "Button1");
    click(&w, "Button8");
    click(&w, "Button9");
    zant::test::grabToFile(&w, QStringLiteral("physics_lab02_") + suffix());
    QVERIFY(ws.messages.isEmpty());
}

void tst_PhysicsGrab::lab04()
{
    zant::test::Workspace ws;
    TFLab_04_07 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    click(&w, "Button4");
    // Written straight into the model: size factor 2 is a body of 64 ml and 320 g, while
    // resetDensityModel leaves one without size.
    w.model.fsc = 2;
    QTest::mouseClick(findControl<QRadioButton>(&w, QStringLiteral("RB2")), Qt::LeftButton);
    click(&w, "Button1");
    click(&w, "Button3");
    click(&w, "Button7");
    zant::test::grabToFile(&w, QStringLiteral("physics_lab04_") + suffix());
    QVERIFY(ws.messages.isEmpty());
}

void tst_PhysicsGrab::lab05()
{
    zant::test::Workspace ws;
    TFLab_05_07 w;
    auto clock = std::make_shared<ManualLabClock>();
    w.setClock(clock);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    click(&w, "Button2");
    click(&w, "Button1");
    findControl<QSpinBox>(&w, QStringLiteral("SpinBox3"))->setValue(20);
    click(&w, "Button3");
    w.SpinBox1->setValue(100);
    // QSpinBox signals only a real change, so going from 100 to 101 is sure to signal once, even
    // if the box already stood at 100.
    w.SpinBox1->setValue(101);
    clock->advance(0.2);
    w.Timer1Timer();
    click(&w, "Button5");
    click(&w, "Button4");
    click(&w, "Button7");
    zant::test::grabToFile(&w, QStringLiteral("physics_lab05_") + suffix());
    QVERIFY(ws.messages.isEmpty());
}

QTEST_MAIN(tst_PhysicsGrab)
#include "tst_physicsgrab.moc"
