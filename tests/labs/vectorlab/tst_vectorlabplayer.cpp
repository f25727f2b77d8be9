// The vector lab window: opening, the arrows, the instruments and the seeded
// worksheets of both levels.
#include "labs/vectorlab/vectorlabplayer.h"
#include "shared/core/random.h"
#include "shared/kit/kindregistry.h"
#include "shared/richedit/richeditor.h"
#include "tests/labs/common/labtest.h"
#include "tests/support/testsupport.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// Declared by hand, so its parameter type and its place in the global namespace have to match the
// definition, or the test will not link.
void zantRegisterVectorLab(zant::kit::KindRegistry &r);

using namespace zant::instruments;
using zant::test::dragOnCanvas;
using zant::test::grabAt;
using zant::test::viewPoint;
using zant::test::clickButton;

namespace {

// Reads the whole worksheet as plain text from red10, the editor that both sheet buttons fill.
QString sheetText(TFVectoriLab &lab)
{
    return zant::test::findControl<zant::RichEditor>(&lab, QStringLiteral("red10"))->GetAsText();
}

} // namespace

// Drives the vector lab window through its buttons, spin boxes and canvas, and in one test through
// its handlers directly. Tests that depend on chance either seed the generator and repeat the
// draws, or place the arrow by hand afterwards. Tests that drag with the mouse first show the
// window and wait until it is exposed, since canvas points have to be mapped to real positions.
class TestVectoriLab : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensFromMenuEntry();
    void arrows();
    void gridAndZoom();
    void dragArrowAndInstruments();
    void rulerKeepsItsTargetOverAnArrow();
    void arrowKeys();
    void sheets_data();
    void sheets();
    void closeClearsTheSheets();
    void grabs();
};

// Fills a sheet first, so that finding the editors empty afterwards means something. The lab lives
// on the stack and closing just hides it, which is why its editors can still be read; a window
// that deleted itself on closing would break this test.
void TestVectoriLab::closeClearsTheSheets()
{
    zant::test::Workspace ws;
    TFVectoriLab lab;
    lab.show();
    zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox7"))->setValue(1);
    clickButton(&lab, "Button14");
    QVERIFY(!sheetText(lab).isEmpty());
    // "Teorie" and "Vizualizare PDF" do nothing.
    clickButton(&lab, "Button15");
    clickButton(&lab, "Button16");
    QVERIFY(ws.messages.isEmpty());
    QVERIFY(lab.close());
    QVERIFY(!lab.isVisible());
    for (const char *name : {"red10", "red2", "red11"})
        QCOMPARE(zant::test::findControl<zant::RichEditor>(&lab, QString::fromLatin1(name))->GetAsText(), QString());
}

// Opens the lab the way the main window does, by its menu entry's name, and checks the starting
// state. The cast gives null for a missing window or another type, so it is verified before use.
void TestVectoriLab::opensFromMenuEntry()
{
    zant::test::Workspace ws;
    zant::kit::KindRegistry registry;
    zantRegisterVectorLab(registry);
    QWidget main;
    auto *lab = qobject_cast<TFVectoriLab *>(registry.openWindow(QStringLiteral("MenuItem64"), &main));
    QVERIFY(lab);
    // The global pointer has to refer to the window just opened.
    QCOMPARE(FVectoriLab.data(), lab);
    QCOMPARE(lab->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(lab->size(), QSize(1028, 612));
    QVERIFY(lab->windowFlags() & Qt::WindowStaysOnTopHint);
    auto *tabs = zant::test::findControl<QTabWidget>(lab, QStringLiteral("TabControl1"));
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Laborator"));
    // The third and fourth tabs exist but stay hidden, so the two buttons below switch between
    // indexes 1 and 0.
    QVERIFY(!tabs->isTabVisible(2) && !tabs->isTabVisible(3));
    QCOMPARE(lab->rgl->position(), QPointF(100, 100));
    QVERIFY(!lab->rgl->isVisible() && !lab->rpt->isVisible());
    clickButton(lab, "Button22");
    QCOMPARE(tabs->currentIndex(), 1);
    clickButton(lab, "Button21");
    QCOMPARE(tabs->currentIndex(), 0);
    // Deleted by hand while the registry, the parent widget and the workspace still exist.
    delete lab;
}

// Repeats the generator's draws beside the lab and compares every arrow with them. The loop
// therefore has to call Random in the same order and with the same limits as the button's code; a
// draw added or moved there must be copied here.
void TestVectoriLab::arrows()
{
    zant::test::Workspace ws;
    TFVectoriLab lab;
    zant::SetRandSeed(42);
    clickButton(&lab, "Button7");
    QCOMPARE(lab.vv.size(), 3);
    QCOMPARE(lab.txts.size(), 3);
    // The same draws, in order, give each arrow's place, length and turn.
    zant::SetRandSeed(42);
    bool sawLeft = false;
    for (int i = 0; i < 3; ++i) {
        // The two initialisers run from left to right, so x is drawn before y. As arguments of one
        // call their order would not be fixed.
        const int x = zant::Random(500) + 100, y = zant::Random(500) + 100;
        // The value is not used, but the draw has to be made to keep the sequence in step.
        zant::Random(10);
        // Gives 30 to 300 in steps of 30; an odd number from the next draw turns it negative.
        double dx = 30 * zant::Random(10) + 30;
        if (zant::Random(100) % 2)
            dx = -dx;
        double dy = 30 * zant::Random(10) + 30;
        if (zant::Random(100) % 2)
            dy = -dy;
        LabPicture *p = lab.vv[i];
        QCOMPARE(p->position(), QPointF(x, y));
        // The picture is as wide as the arrow is long and is then turned. With dx = 90 and dy =
        // 120 the width is 150 and the angle about 53 degrees, clockwise on the screen because y
        // grows downwards.
        QCOMPARE(p->width(), std::sqrt(dx * dx + dy * dy));
        QCOMPARE(p->height(), 15.0);
        QCOMPARE(p->rotationAngle(), std::atan2(dy, dx) * 180 / M_PI);
        QCOMPARE(lab.txts[i]->text(), QString(QChar('A' + i)));
        QCOMPARE(lab.txts[i]->font().pixelSize(), 24);
        // The letter sits 50 before the head end, measured along the arrow, so it follows the
        // arrow's length and turn.
        QCOMPARE(lab.txts[i]->position().x(), p->width() - 50);
        // Upright: an arrow turned beyond 90 degrees turns its letter back.
        QCOMPARE(lab.txts[i]->rotationAngle(), std::abs(p->rotationAngle()) > 90 ? 180.0 : 0.0);
        if (std::abs(p->rotationAngle()) > 90) {
            sawLeft = true;
            // Both turns add up for the reader. An arrow at 135 degrees with its letter at 180
            // gives 315, which is the same as -45, so the letter is not upside down.
            const double total = p->rotationAngle() + lab.txts[i]->rotationAngle();
            QVERIFY(std::abs(std::remainder(total, 360.0)) <= 90);
        }
    }
    // Makes sure the seed gave at least one arrow beyond 90 degrees; without it the check inside
    // the branch would not have run.
    QVERIFY(sawLeft);
    clickButton(&lab, "Button9");
    QVERIFY(!lab.txts[0]->isVisible());
    // Pressed again: the old arrows go, the new count holds.
    zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox4"))->setValue(5);
    // A QPointer turns null when its object is destroyed, so this tells an arrow that was deleted
    // from one merely dropped from the list.
    QPointer<LabPicture> old = lab.vv[0];
    clickButton(&lab, "Button7");
    QVERIFY(old.isNull());
    QCOMPARE(lab.vv.size(), 5);
    QCOMPARE(lab.txts[4]->text(), QStringLiteral("E"));
}

// Steps through the view buttons and compares the item's state after each group of clicks. The
// window is not shown, as no mouse position is needed.
void TestVectoriLab::gridAndZoom()
{
    zant::test::Workspace ws;
    TFVectoriLab lab;
    // The grid button switches between two spacings, so the third press returns to the first.
    const float expected[] = {3, 30000, 3};
    for (float f : expected) {
        clickButton(&lab, "Button8");
        QCOMPARE(lab.g1->Frequency(), f);
    }
    clickButton(&lab, "Button10");
    QVERIFY(qFuzzyCompare(lab.g1->scaleXY().x(), 1.2));
    // Eight presses in steps of 0.2 would take the scale from 1.2 to -0.4. It stops at 0.1
    // instead, so the canvas does not collapse or turn over.
    for (int i = 0; i < 8; ++i)
        clickButton(&lab, "Button11");
    QCOMPARE(lab.g1->scaleXY(), QPointF(0.1, 0.1));
    clickButton(&lab, "Button5");
    QVERIFY(lab.rpt->isVisible());
    clickButton(&lab, "Button20");
    QVERIFY(qFuzzyCompare(lab.rpt->scaleXY().x(), 1.1));
    zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox5"))->setValue(45);
    QCOMPARE(lab.rpt->rotationAngle(), 45.0);
    // "Rigla" puts the ruler back and toggles it.
    lab.rgl->setPosition(QPointF(300, 40));
    lab.rgl->setRotationAngle(20);
    clickButton(&lab, "Button12");
    QVERIFY(lab.rgl->isVisible());
    QCOMPARE(lab.rgl->position(), QPointF(100, 100));
    QCOMPARE(lab.rgl->rotationAngle(), 0.0);
}

void TestVectoriLab::dragArrowAndInstruments()
{
    zant::test::Workspace ws;
    TFVectoriLab lab;
    lab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lab));
    zant::SetRandSeed(5);
    zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox4"))->setValue(1);
    clickButton(&lab, "Button7");
    LabPicture *arrow = lab.vv[0];
    // The drawn place can be as far out as 599, so the arrow is set to a fixed spot where the
    // whole drag stays on the canvas. Its random angle is kept.
    arrow->setPosition(QPointF(300, 250));
    const QPointF start = arrow->position();
    const double angle = arrow->rotationAngle();
    // Grabs the arrow halfway along its length and at the middle of its height of 15. The point is
    // mapped through the turn, so it hits the line at any angle.
    const QPoint from = viewPoint(lab.canvas(), arrow, QPointF(arrow->width() / 2, 7));
    dragOnCanvas(lab.canvas(), from, from + QPoint(-60, 40));
    // The arrow moves with the pointer in canvas directions, not along its own turned axes, and
    // the angle stays as it was.
    QCOMPARE(arrow->position(), start + QPointF(-60, 40));
    QCOMPARE(arrow->rotationAngle(), angle);
    QVERIFY(!lab.drag.bc);
    // The lab still remembers the arrow as the current one after the drag flag has dropped.
    QCOMPARE(lab.corp.data(), arrow);
    // The ruler.
    clickButton(&lab, "Button12");
    const QPoint r = viewPoint(lab.canvas(), lab.rgl, QPointF(200, 12));
    dragOnCanvas(lab.canvas(), r, r + QPoint(33, -21));
    // From its home at (100, 100) the ruler moves by (33, -21).
    QCOMPARE(lab.rgl->position(), QPointF(133, 79));
}

// Calls the handlers directly, because the case needs a move reported by an arrow while the ruler
// is being dragged.
void TestVectoriLab::rulerKeepsItsTargetOverAnArrow()
{
    zant::test::Workspace ws;
    TFVectoriLab lab;
    lab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lab));
    zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox4"))->setValue(1);
    clickButton(&lab, "Button7");
    LabPicture *arrow = lab.vv[0];
    arrow->setRotationAngle(0);
    arrow->setPosition(QPointF(150, 300));
    clickButton(&lab, "Button12");
    lab.rgl->bringToFront();
    // The arrow under the pointer during the ruler's drag would report moves;
    // the drag still moves the ruler only.
    lab.drag.press(lab.rgl);
    lab.drag.brgl = true;
    // With brgl set, the arrow's move handler must leave the drag target alone. Once RglMU() has
    // ended the drag, the same call makes the arrow the target, yet does not move it.
    lab.CorpMM(arrow);
    QCOMPARE(lab.drag.cc.data(), static_cast<LabItem *>(lab.rgl));
    lab.ins.RglMU();
    lab.CorpMM(arrow);
    QCOMPARE(lab.drag.cc.data(), static_cast<LabItem *>(arrow));
    QCOMPARE(arrow->position(), QPointF(150, 300));
}

// Left and Right change an angle by 1 degree, Up and Down by 0.1. Two Rights and one Up give 2.1;
// one Left and one Down give -1.1. The box and its instrument have to agree, and the small
// tolerance is there because 0.1 has no exact binary form.
void TestVectoriLab::arrowKeys()
{
    zant::test::Workspace ws;
    TFVectoriLab lab;
    lab.show();
    auto *box5 = zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox5"));
    QTest::keyClick(box5, Qt::Key_Right);
    QTest::keyClick(box5, Qt::Key_Right);
    QTest::keyClick(box5, Qt::Key_Up);
    QVERIFY(qAbs(lab.rpt->rotationAngle() - 2.1) < 1e-9);
    QVERIFY(qAbs(box5->value() - 2.1) < 1e-9);
    auto *box6 = zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox6"));
    QTest::keyClick(box6, Qt::Key_Left);
    QTest::keyClick(box6, Qt::Key_Down);
    QVERIFY(qAbs(lab.rgl->rotationAngle() + 1.1) < 1e-9);
    QVERIFY(qAbs(box6->value() + 1.1) < 1e-9);
}

// Each row lists some of the sheet's lines in the order they must appear; other text may stand
// between them. The figures are the ones the geometry test gets with seed 3.
void TestVectoriLab::sheets_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("lines");
    QTest::addRow("liceu") << "Button13"
                           << QStringList{"Varianta 1", "Se dau următorii vectori:",
                                          "1. Calculați modulul  vectorului R=-A+B+C+D și unghiul (în grade) format cu axa Ox",
                                          "       |R|=_ _ _ _ _ _ _,   Alfa=___________",
                                          "  Dx=__________;   Dy=__________; Dz=___________",
                                          "Varianta 2",
                                          "1. Calculați modulul  vectorului R=+A-B-C+D și unghiul (în grade) format cu axa Ox",
                                          "1, |R|= 71.5891036987305  Alfa=-155.224853515625",
                                          "4. PVDx= -1000     PVDy= 8000      PVDz= 0"};
    QTest::addRow("gimnaziu") << "Button14"
                              << QStringList{"Varianta 1", "1. Indicați coordonatele originii și vârfului vectorului A",
                                             "4. Calculați R=A+B:  (Rx=......., Ry=......... )", "Rezolvări: ",
                                             "1.  x1A =-60; y1A=15; x2A=-35; y2A=40",
                                             "3, Alfa(A,C)= 29.7448768615723"};
}

// Makes a sheet of two variants for either level and checks its text, its order and that it can be
// repeated.
void TestVectoriLab::sheets()
{
    QFETCH(QString, button);
    QFETCH(QStringList, lines);
    zant::test::Workspace ws;
    TFVectoriLab lab;
    zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox7"))->setValue(2);
    clickButton(&lab, button.toLatin1().constData());
    const QString first = sheetText(lab);
    int from = 0;
    for (const QString &line : lines) {
        // Each search starts where the last match ended, so a line that exists but comes too early
        // counts as missing.
        const int at = first.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable(line));
        from = at + line.size();
    }
    // The answers come after every problem.
    QVERIFY(first.lastIndexOf(QStringLiteral("Se dau")) < first.indexOf(button == QLatin1String("Button13")
                                                                                 ? QStringLiteral("1, |R|=")
                                                                                 : QStringLiteral("Rezolvări")));
    QCOMPARE(zant::test::findControl<QLabel>(&lab, QStringLiteral("Label3"))->text(), QStringLiteral("2"));
    // The same series gives the same sheet.
    zant::SetRandSeed(999);
    clickButton(&lab, button.toLatin1().constData());
    QCOMPARE(sheetText(lab), first);
    QCOMPARE(lab.findChild<zant::RichEditor *>(QStringLiteral("red10"))->constDoc().elements().size() > 0, true);
}

// Takes pictures of the lab with six seeded arrows and both instruments at two scales, then of a
// sheet with one variant.
void TestVectoriLab::grabs()
{
    zant::test::Workspace ws;
    TFVectoriLab lab;
    lab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lab));
    zant::SetRandSeed(11);
    zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox4"))->setValue(6);
    clickButton(&lab, "Button7");
    clickButton(&lab, "Button5");
    clickButton(&lab, "Button12");
    grabAt(&lab, 1.0, QStringLiteral("vectorlab-1"));
    grabAt(&lab, 1.5, QStringLiteral("vectorlab-1.5"));
    zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox7"))->setValue(1);
    clickButton(&lab, "Button13");
    // Switches to the sheet tab, so that the next picture shows the worksheet instead of the
    // canvas.
    clickButton(&lab, "Button22");
    grabAt(&lab, 1.0, QStringLiteral("vectorlab-sheet"));
    // Keeps the picture of the last drawn problem for viewing by eye. The result of save() is not
    // checked, so a failed write does not fail the test.
    lab.problem.picture.save(QStringLiteral("/tmp/vectorlab-problem.png"));
}

QTEST_MAIN(TestVectoriLab)
#include "tst_vectorlabplayer.moc"
