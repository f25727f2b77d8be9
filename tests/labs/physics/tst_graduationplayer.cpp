// The dynamometer graduation lab work driven through its controls.
#include "labs/physics/graduationplayer.h"
#include "shared/core/numtext.h"
#include "shared/core/random.h"
#include "shared/kit/kindregistry.h"
#include "tests/support/testsupport.h"

#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>
#include <cmath>

// Exercises the graduation window through its controls, then reads the results back from its
// public members, the canvas items and the collected messages. A reset derives the spring and the
// test bodies from the name, "OK" stretches the spring picture, and a double click on the scale
// records the current stretch as a mark. The memo lines hold those marks and are what the
// subdivision drawing reads. So a scenario resets first, hangs a mass next and marks last, unless
// it writes the memo itself.
void zantRegisterPhysicsLabs(zant::kit::KindRegistry &r);

using namespace zant::labs::physics;
using zant::test::findControl;

const auto click = zant::test::clickButton;

class tst_Lab02 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensFromItsMenuEntry();
    void experimentResetDrawsTheNamesSpring();
    void defaultNameDoesNotReseed();
    void okHangsTheMass();
    void marksAndSubdivisions();
    void marksInTheWrongOrderStop();
    void testBodiesAndCheck();

private:
    // Goes through the name field and the button rather than calling the model, so the seeding is
    // covered too. The same name gives the same spring and bodies, which is what lets the callers
    // compare with fixed numbers.
    static void resetAs(TFLab_02_07 &w, const QString &name)
    {
        findControl<QLineEdit>(&w, QStringLiteral("Edit4"))->setText(name);
        click(&w, "Button4");
    }
    // The click point stays the same for both marks in marksAndSubdivisions, yet they land at
    // different heights: a mark takes its y from the spring's present length, not from the mouse.
    // The point has to lie inside Image3, hence the mapping from item to scene to viewport.
    static void doubleClickScale(TFLab_02_07 &w)
    {
        auto *view = findControl<QGraphicsView>(&w, QStringLiteral("LabCanvas"));
        const QPointF scene = w.stand->Image3->mapToScene(QPointF(100, 100));
        const QPoint at = view->mapFromScene(scene);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }
};

void tst_Lab02::opensFromItsMenuEntry()
{
    zant::test::Workspace ws;
    zant::kit::KindRegistry registry;
    zantRegisterPhysicsLabs(registry);
    QWidget main;
    auto *lab = qobject_cast<TFLab_02_07 *>(registry.openWindow(QStringLiteral("MenuItem71"), &main));
    QVERIFY(lab);
    QCOMPARE(lab->windowTitle(), QStringLiteral("Lucrare de laborator „Gradarea dinamometrului” (Fizica 7a, pag. 52)"));
    QCOMPARE(lab->size(), QSize(1200, 600));
    QCOMPARE(findControl<QPushButton>(lab, QStringLiteral("Button4"))->text(), QStringLiteral("Resetare\nexperiment"));
    QVERIFY(!findControl<QPushButton>(lab, QStringLiteral("Button3"))->isVisible());
    lab->close();
}

void tst_Lab02::experimentResetDrawsTheNamesSpring()
{
    zant::test::Workspace ws;
    TFLab_02_07 w;
    resetAs(w, QStringLiteral("Ion Popescu"));
    QCOMPARE(w.spring.l0mm, 64.0);
    QCOMPARE(w.spring.knpm, 65.0);
    QCOMPARE(findControl<QLineEdit>(&w, QStringLiteral("Edit1"))->text(), QStringLiteral("65"));
    QCOMPARE(findControl<QLineEdit>(&w, QStringLiteral("Edit2"))->text(), QStringLiteral("0"));
    QCOMPARE(zant::FloatToStr(w.weights.pd1), QStringLiteral("1.19682"));
    QCOMPARE(zant::FloatToStr(w.weights.pd3), QStringLiteral("3.91419"));
    QVERIFY(w.TGr);
    QCOMPARE(w.rsed, 1061u);
    // Resetting again with an unchanged name restarts the random sequence, so the bodies come out
    // as after a single reset; testBodiesAndCheck sees the same 3.18825 for the second one.
    resetAs(w, QStringLiteral("Ion Popescu"));
    QCOMPARE(zant::FloatToStr(w.weights.pd2), QStringLiteral("3.18825"));
}

// Replays the draw by hand from seed 777 and expects the window's spring. The default name would
// otherwise seed with its code sum, 1169. The match also requires that nothing takes a random
// value between the workspace's seeding and the spring's draw.
void tst_Lab02::defaultNameDoesNotReseed()
{
    zant::test::Workspace ws(777);
    TFLab_02_07 w;
    resetAs(w, QStringLiteral("Nume Prenume"));
    zant::SetRandSeed(777);
    const GraduationSpring s = drawGraduationSpring();
    QCOMPARE(w.spring.knpm, s.knpm);
    QCOMPARE(w.spring.l0mm, s.l0mm);
}

void tst_Lab02::okHangsTheMass()
{
    zant::test::Workspace ws;
    TFLab_02_07 w;
    w.show();
    // Before the first reset the tag hides the force.
    findControl<QSpinBox>(&w, QStringLiteral("SpinBox1"))->setValue(100);
    click(&w, "Button1");
    QCOMPARE(w.stand->Text1->text(), QStringLiteral("? N"));
    resetAs(w, QStringLiteral("Ion Popescu"));
    findControl<QSpinBox>(&w, QStringLiteral("SpinBox1"))->setValue(100);
    QCOMPARE(findControl<QLabel>(&w, QStringLiteral("Label1"))->text(), QStringLiteral("P=0.98N"));
    click(&w, "Button1");
    QCOMPARE(w.lastK, 65.0);
    QCOMPARE(w.l0, 0.064);
    // The picture uses 3000 pixels per metre. The free length 0.064 m gives 192, and 0.981 N / 65
    // N/m = 0.015092 m adds 45.277, making 237.277.
    QVERIFY(std::abs(w.stand->Image1->height() - 237.27692307692308) < 1e-9);
    QCOMPARE(w.stand->Text1->text(), QStringLiteral("P=0.98N"));
    QVERIFY(std::abs(w.stand->Image4->scaleXY().x() - std::pow(0.1, 1.0 / 8)) < 1e-12);
    QVERIFY(w.stand->Image4->isVisible());
    findControl<QSpinBox>(&w, QStringLiteral("SpinBox1"))->setValue(0);
    click(&w, "Button1");
    QVERIFY(!w.stand->Image4->isVisible());
    QCOMPARE(w.stand->Image1->height(), 192.0);
}

void tst_Lab02::marksAndSubdivisions()
{
    zant::test::Workspace ws;
    TFLab_02_07 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    resetAs(w, QStringLiteral("Ion Popescu"));
    auto *mass = findControl<QSpinBox>(&w, QStringLiteral("SpinBox1"));
    mass->setValue(0);
    click(&w, "Button1");
    doubleClickScale(w);
    // 102 g weighs 1.00062 N, which the mark rounds to 1N; the spring then reaches about 238.18
    // pixels.
    mass->setValue(102);
    click(&w, "Button1");
    doubleClickScale(w);
    const QString second = QStringLiteral("1N :") + zant::FloatToStr(std::nearbyint(w.stand->Image1->height() * 100) / 100);
    QCOMPARE(w.memoLines(), (QStringList{QStringLiteral("0N :192"), second}));
    QVERIFY(ws.messages.isEmpty());
    click(&w, "Button5");
    QVERIFY(ws.messages.isEmpty());
    const QImage scale = w.stand->Image3->picture();
    QCOMPARE(scale.size(), QSize(175, 625));
    QVERIFY(qAlpha(scale.pixel(48, 192)) > 0);  // the 0 N mark
    const double step = (w.stand->Image1->height() - 192) / 10;
    // With ten subdivisions between 192 and about 238.18 the step is some 4.62 pixels, so the
    // fifth tick falls on row 215.
    QVERIFY(qAlpha(scale.pixel(45, int(192 + 5 * step))) > 0);  // a subdivision tick
    QVERIFY(qAlpha(scale.pixel(45, int(192 + 40 * step))) > 0); // they go on below the marks
    click(&w, "Button2");
    QVERIFY(w.memoLines().isEmpty());
    QCOMPARE(qAlpha(w.stand->Image3->picture().pixel(48, 192)), 0);
}

void tst_Lab02::marksInTheWrongOrderStop()
{
    zant::test::Workspace ws;
    TFLab_02_07 w;
    // Filling the memo directly avoids the mouse and fixes the order of the lines. The second
    // mark, at 200, lies above the first, at 300, so stepping from one to the other would go
    // upwards.
    findControl<QPlainTextEdit>(&w, QStringLiteral("Memo1"))->setPlainText(QStringLiteral("1N :300\n0N :200"));
    click(&w, "Button5");
    QCOMPARE(ws.messages.size(), 1);
    QVERIFY(ws.messages.front().startsWith(QStringLiteral("Al doilea reper")));
    findControl<QPlainTextEdit>(&w, QStringLiteral("Memo1"))->setPlainText(QStringLiteral("1N :300"));
    click(&w, "Button5");
    QCOMPARE(ws.messages.last(), QStringLiteral("Marcați mai întâi două repere pe scală."));
}

void tst_Lab02::testBodiesAndCheck()
{
    zant::test::Workspace ws;
    TFLab_02_07 w;
    // A child widget of a hidden window reports isVisible() as false, so without this the later
    // check that the mass box is hidden would pass whatever the window did.
    w.show();
    resetAs(w, QStringLiteral("Ion Popescu"));
    click(&w, "Button8");
    QTableWidget *grid = w.grid();
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->columnCount(), 4);
    QCOMPARE(grid->width(), 228);
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Corpuri"));
    // The weights stay concealed by a zero column width until the check. The grid's 228 pixels
    // leave that column out, and the check widens the grid by exactly the column's new width.
    QCOMPARE(grid->columnWidth(3), 0);
    QCOMPARE(w.stand->Text1->text(), QStringLiteral("? N"));
    QTest::mouseClick(findControl<QRadioButton>(&w, QStringLiteral("RB1")), Qt::LeftButton);
    auto *mass = findControl<QSpinBox>(&w, QStringLiteral("SpinBox1"));
    // Body 1 weighs 1.19682 N, and 1.19682 / 9.81 is 0.122 kg. The value is set in the spin box
    // while the box is hidden and the label shows "P=?", so the student has to measure it.
    QCOMPARE(mass->value(), 122);
    QVERIFY(!mass->isVisible());
    QCOMPARE(findControl<QLabel>(&w, QStringLiteral("Label1"))->text(), QStringLiteral("P=?"));
    click(&w, "Button9");
    QVERIFY(grid->columnWidth(3) >= 50);
    QCOMPARE(grid->width(), 228 + grid->columnWidth(3));
    QCOMPARE(grid->item(1, 3)->text(), QStringLiteral("1.19682"));
    QCOMPARE(grid->item(2, 3)->text(), QStringLiteral("3.18825"));
    QCOMPARE(grid->item(3, 3)->text(), QStringLiteral("3.91419"));
    resetAs(w, QStringLiteral("Ion Popescu"));
    QCOMPARE(grid->columnWidth(3), 0);
    QCOMPARE(grid->width(), 228);
    QVERIFY(!findControl<QRadioButton>(&w, QStringLiteral("RB1"))->isChecked());
}

QTEST_MAIN(tst_Lab02)
#include "tst_graduationplayer.moc"
