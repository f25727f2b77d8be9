// The polygon lab window: opening, the role filter, the paper, ruler and
// protractor driven by buttons, boxes, keys and the mouse.
#include "labs/polygonlab/polygonlabplayer.h"
#include "shared/core/appcontext.h"
#include "shared/kit/kindregistry.h"
#include "shared/richedit/richeditor.h"
#include "tests/labs/common/labtest.h"
#include "tests/support/testsupport.h"

#include <QDoubleSpinBox>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// Opens the polygon lab from its menu entry and directly, then works its controls and compares the
// positions, scales and angles of the paper g1, the ruler rgl and the protractor rpt. The same
// instruments serve several tabs: a button on another tab moves the canvas there and continues
// from the state the first tab left. Each test therefore builds its own window inside its own
// Workspace, and mouse tests first wait until the window is exposed. The registering function is
// declared by hand here and called to fill a local registry.
void zantRegisterPolygonLab(zant::kit::KindRegistry &r);

using namespace zant::instruments;
using zant::test::dragOnCanvas;
using zant::test::grabAt;
using zant::test::viewPoint;
using zant::test::clickButton;


class TestPolygonLab : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensFromMenuEntry();
    void roleFilter_data();
    void roleFilter();
    void gridToggles();
    void zoom();
    void protractorButtonsAndBoxes();
    void arrowKeysActOnce_data();
    void arrowKeysActOnce();
    void dragRuler();
    void dragTurnedScaledProtractor();
    void paperDoubleClickEndsDrags();
    void theoryView();
    void closeHides();
    void grabs();
};

// Closing only hides the window, which also lets it live on the stack here. The text in red10 must
// be gone afterwards, while the instruments survive.
void TestPolygonLab::closeHides()
{
    zant::test::Workspace ws;
    TFPolygonLab lab;
    lab.show();
    auto *red10 = zant::test::findControl<zant::RichEditor>(&lab, QStringLiteral("red10"));
    red10->AddText(QStringLiteral("Varianta 1"));
    QVERIFY(lab.close());
    QVERIFY(!lab.isVisible());
    QCOMPARE(red10->GetAsText(), QString());
    // The instruments stay with the window for its next showing.
    QVERIFY(lab.rgl && lab.rpt && lab.g1);
}

void TestPolygonLab::opensFromMenuEntry()
{
    zant::test::Workspace ws;
    zant::kit::KindRegistry registry;
    zantRegisterPolygonLab(registry);
    // The entry has to be marked as built before openWindow is tried on it.
    QVERIFY(registry.window(QStringLiteral("MenuItem63"))->built);
    QWidget main;
    QWidget *w = registry.openWindow(QStringLiteral("MenuItem63"), &main);
    auto *lab = qobject_cast<TFPolygonLab *>(w);
    QVERIFY(lab);
    // The global pointer must refer to the window the registry has just made, not to another
    // instance.
    QCOMPARE(FPolygonLab.data(), lab);
    QCOMPARE(lab->windowTitle(), QStringLiteral("PolygonLab"));
    QCOMPARE(lab->size(), QSize(1044, 612));
    QVERIFY(lab->isVisible());
    auto *tabs = zant::test::findControl<QTabWidget>(lab, QStringLiteral("TabControl1"));
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("SubiecteRandomizateManual"));
    QCOMPARE(lab->g1->Frequency(), 3.f);
    QVERIFY(!lab->rgl->isVisible());
    QVERIFY(!lab->rpt->isVisible());
    QCOMPARE(lab->rgl->position(), QPointF(300, 100));
    QCOMPARE(lab->rgl->size(), QSizeF(500, 25));
    // The protractor turns about the middle of its bottom edge, given as fractions of its size:
    // half the width, the full height.
    QCOMPARE(lab->rpt->rotationCenter(), QPointF(0.5, 1));
    QCOMPARE(lab->txts.size(), 20);
    // Until a polygon is made, its item is parked far to the left, out of view.
    QCOMPARE(lab->plg->position().x(), -1000.0);
    // Deleted here, while the parent widget, the registry and the workspace still exist.
    delete lab;
}

// A student sees three of the seven tabs, and a teacher sees them all. The captions are compared
// in tab order and letter for letter, including the uneven spelling.
void TestPolygonLab::roleFilter_data()
{
    QTest::addColumn<bool>("student");
    QTest::addColumn<QStringList>("shown");
    const QStringList all = {QStringLiteral("LaboratorPoligoane"), QStringLiteral("Subiecte RandomizatePoligoane"),
                             QStringLiteral("Laborator Patrulatere"), QStringLiteral("SubiecteRandomiratePatrulatere"),
                             QStringLiteral("SubiecteRandomizateManual"), QStringLiteral("Lista Studenti"),
                             QStringLiteral("PhysLab")};
    QTest::addRow("teacher") << false << all;
    QTest::addRow("student") << true
                             << QStringList{QStringLiteral("LaboratorPoligoane"), QStringLiteral("Laborator Patrulatere"),
                                            QStringLiteral("PhysLab")};
}

void TestPolygonLab::roleFilter()
{
    QFETCH(bool, student);
    QFETCH(QStringList, shown);
    zant::test::Workspace ws;
    if (student)
        ws.setStudent();
    TFPolygonLab lab;
    lab.show();
    auto *tabs = zant::test::findControl<QTabWidget>(&lab, QStringLiteral("TabControl1"));
    QStringList visible;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            visible << tabs->tabText(i);
    QCOMPARE(visible, shown);
    // The tab that opens by default, SubiecteRandomizateManual, is hidden from students, so the
    // window has to move them to one they may see.
    QVERIFY(tabs->isTabVisible(tabs->currentIndex()));
}

void TestPolygonLab::gridToggles()
{
    zant::test::Workspace ws;
    TFPolygonLab lab;
    lab.show();
    // Polygon tab: the first press keeps the lines, the second hides, the third shows.
    const float expected[] = {3, 30000, 3};
    // Hiding works through the line spacing: 30000 instead of 3 leaves no line on the paper.
    for (float f : expected) {
        clickButton(&lab, "Button1");
        QCOMPARE(lab.g1->Frequency(), f);
    }
    // Button8 continues the sequence of Button1. After three presses the lines are shown, so the
    // fourth press, on either button, hides them.
    clickButton(&lab, "Button8");
    QCOMPARE(lab.g1->Frequency(), 30000.f);
    // Quadrilateral tab: transparent, then opaque; the paper moves to that tab.
    clickButton(&lab, "Button25");
    // One press changes both op and the opacity; the paper is made transparent but stays in place.
    QCOMPARE(lab.op, -2);
    QCOMPARE(lab.g1->opacity(), 0.0);
    QCOMPARE(lab.canvas()->parentWidget()->objectName(), QStringLiteral("TabItem2Area"));
    clickButton(&lab, "Button25");
    QCOMPARE(lab.op, 1);
    QCOMPARE(lab.g1->opacity(), 1.0);
}

void TestPolygonLab::zoom()
{
    zant::test::Workspace ws;
    TFPolygonLab lab;
    lab.show();
    clickButton(&lab, "Button3");
    // The scale is built from steps of 0.1, which binary fractions cannot hold exactly, hence the
    // fuzzy comparison.
    QVERIFY(qFuzzyCompare(lab.zz, 1.1));
    // Paper and ruler must grow together, or the ruler would no longer measure what is drawn on
    // the paper.
    QCOMPARE(lab.g1->scaleXY(), QPointF(lab.zz, lab.zz));
    QCOMPARE(lab.rgl->scaleXY(), lab.g1->scaleXY());
    // "Zoom -" stops at 0.1 instead of shrinking the paper to nothing.
    for (int i = 0; i < 15; ++i)
        clickButton(&lab, "Button11");
    QCOMPARE(lab.zz, 0.1);
    QCOMPARE(lab.g1->scaleXY(), QPointF(0.1, 0.1));
    // The second "Zoom +" adds 0.2 to the paper's scale whatever zz is.
    clickButton(&lab, "Button27");
    // 0.1 + 0.2 = 0.3 on the paper, and plg2 follows it, while zz stays at 0.1. After this button
    // zz no longer tells the paper's scale.
    QVERIFY(qFuzzyCompare(lab.g1->scaleXY().x(), 0.3));
    QCOMPARE(lab.plg2->scaleXY(), lab.g1->scaleXY());
    QCOMPARE(lab.zz, 0.1);
}

void TestPolygonLab::protractorButtonsAndBoxes()
{
    zant::test::Workspace ws;
    TFPolygonLab lab;
    lab.show();
    clickButton(&lab, "Button5");
    QVERIFY(lab.rpt->isVisible());
    clickButton(&lab, "Button20");
    // Each press changes the scale by 0.1: one up gives 1.1, and two down from there give 0.9.
    // Both axes must match, or the angles on the protractor would be distorted.
    QVERIFY(qFuzzyCompare(lab.rpt->scaleXY().x(), 1.1));
    QCOMPARE(lab.rpt->scaleXY().y(), lab.rpt->scaleXY().x());
    clickButton(&lab, "Button23");
    clickButton(&lab, "Button23");
    QVERIFY(qFuzzyCompare(lab.rpt->scaleXY().x(), 0.9));
    // The box sets the scale outright instead of adding to it: 60 gives 2 although the buttons had
    // left 0.9, and 45 gives 0.5.
    zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox2"))->setValue(60);
    QCOMPARE(lab.rpt->scaleXY(), QPointF(2, 2));
    // Either box sets the scale from the first one.
    zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox2"))->setValue(45);
    QCOMPARE(lab.rpt->scaleXY(), QPointF(0.5, 0.5));
    // SpinBox3 set to 70 changes nothing, because SpinBox2 still holds 45 and the scale is read
    // from there.
    zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox3"))->setValue(70);
    QCOMPARE(lab.rpt->scaleXY(), QPointF(0.5, 0.5));
    zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox5"))->setValue(-30);
    QCOMPARE(lab.rpt->rotationAngle(), -30.0);
    zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox6"))->setValue(45);
    QCOMPARE(lab.rgl->rotationAngle(), 45.0);
    // The same button that showed the protractor hides it again.
    clickButton(&lab, "Button5");
    QVERIFY(!lab.rpt->isVisible());
    clickButton(&lab, "Button6");
    QVERIFY(lab.rgl->isVisible());
    // Button30 acts on the ruler Button6 has just shown, so it hides it, and it also brings the
    // paper to its own tab.
    clickButton(&lab, "Button30");
    QVERIFY(!lab.rgl->isVisible());
    QCOMPARE(lab.canvas()->parentWidget()->objectName(), QStringLiteral("TabItem2Area"));
}

// A spin box steps by itself on Up and Down, so a key could count twice: once for the box and once
// for the window's own handling. The expected box value equals the turn in the first four rows to
// show that it counts once.
void TestPolygonLab::arrowKeysActOnce_data()
{
    // A plain string literal streamed into a row is stored as a QString, which is why this column
    // type fits.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<double>("protractor");
    QTest::addColumn<double>("ruler");
    QTest::addColumn<double>("boxValue");
    QTest::addColumn<double>("polygon");
    using L = QList<int>;
    QTest::addRow("protractor box right") << "SpinBox5" << L{Qt::Key_Right, Qt::Key_Right} << 2.0 << 0.0 << 2.0 << 0.0;
    QTest::addRow("protractor box up") << "SpinBox5" << L{Qt::Key_Right, Qt::Key_Up} << 1.1 << 0.0 << 1.1 << 0.0;
    QTest::addRow("protractor box left down") << "SpinBox5" << L{Qt::Key_Left, Qt::Key_Down} << -1.1 << 0.0 << -1.1
                                              << 0.0;
    // Two Ups and a Left: 0.1 + 0.1 - 1 = -0.8. The protractor must stay at 0.
    QTest::addRow("ruler box") << "SpinBox10" << L{Qt::Key_Up, Qt::Key_Up, Qt::Key_Left} << 0.0 << -0.8 << -0.8 << 0.0;
    // The polygon's box turns the protractor, and its own step turns the polygon.
    QTest::addRow("polygon box up") << "SpinBox9" << L{Qt::Key_Up} << 0.1 << 0.0 << 0.2 << 0.2;
    // Right is no step key for a spin box, so the box and the polygon stay at 0 while the
    // protractor turns by 1.
    QTest::addRow("polygon box right") << "SpinBox9" << L{Qt::Key_Right} << 1.0 << 0.0 << 0.0 << 0.0;
}

void TestPolygonLab::arrowKeysActOnce()
{
    QFETCH(QString, box);
    QFETCH(QList<int>, keys);
    QFETCH(double, protractor);
    QFETCH(double, ruler);
    QFETCH(double, boxValue);
    QFETCH(double, polygon);
    zant::test::Workspace ws;
    TFPolygonLab lab;
    lab.show();
    auto *spin = zant::test::findControl<QDoubleSpinBox>(&lab, box);
    QVERIFY(spin);
    for (int key : keys)
        QTest::keyClick(spin, Qt::Key(key));
    // The turns are sums of tenths, so they are compared with a small absolute tolerance.
    QVERIFY2(qAbs(lab.rpt->rotationAngle() - protractor) < 1e-9, qPrintable(QString::number(lab.rpt->rotationAngle())));
    QVERIFY2(qAbs(lab.rgl->rotationAngle() - ruler) < 1e-9, qPrintable(QString::number(lab.rgl->rotationAngle())));
    QVERIFY2(qAbs(spin->value() - boxValue) < 1e-9, qPrintable(QString::number(spin->value())));
    QCOMPARE(lab.plg->rotationAngle(), polygon);
    // The protractor's new angle must also show in its own box, though the key went to the
    // polygon's.
    if (box == QLatin1String("SpinBox9"))
        QVERIFY(qAbs(zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox5"))->value() - protractor) < 1e-9);
}

void TestPolygonLab::dragRuler()
{
    zant::test::Workspace ws;
    TFPolygonLab lab;
    lab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lab));
    auto *tabs = zant::test::findControl<QTabWidget>(&lab, QStringLiteral("TabControl1"));
    tabs->setCurrentIndex(0);
    clickButton(&lab, "Button12");
    QVERIFY(lab.rgl->isVisible());
    // A point well inside the ruler, which is 500 by 25, so the press lands on it and not on the
    // paper.
    const QPoint from = viewPoint(lab.canvas(), lab.rgl, QPointF(20, 12));
    dragOnCanvas(lab.canvas(), from, from + QPoint(50, 30));
    // The ruler started at (300,100) and moves by exactly the drag of (50,30). Its drag flag must
    // then be down, or it would keep following the pointer.
    QCOMPARE(lab.rgl->position(), QPointF(350, 130));
    QVERIFY(!lab.drag.brgl);
    // A turned ruler follows the pointer the same way.
    zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox10"))->setValue(30);
    const QPoint from2 = viewPoint(lab.canvas(), lab.rgl, QPointF(100, 12));
    dragOnCanvas(lab.canvas(), from2, from2 + QPoint(-40, 10));
    // The drag is applied along the paper's axes, not the ruler's turned ones: (350,130) plus
    // (-40,10), with the angle untouched.
    QCOMPARE(lab.rgl->position(), QPointF(310, 140));
    QCOMPARE(lab.rgl->rotationAngle(), 30.0);
}

// Combines scale, rotation and drag, since an error in the order of the transformations shows only
// when they are used together.
void TestPolygonLab::dragTurnedScaledProtractor()
{
    zant::test::Workspace ws;
    TFPolygonLab lab;
    lab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lab));
    zant::test::findControl<QTabWidget>(&lab, QStringLiteral("TabControl1"))->setCurrentIndex(0);
    clickButton(&lab, "Button5");
    clickButton(&lab, "Button20");
    zant::test::findControl<QDoubleSpinBox>(&lab, QStringLiteral("SpinBox5"))->setValue(90);
    // The protractor turns about the middle of its bottom edge: that point stays.
    const QPointF pivot = lab.rpt->mapToScene(QPointF(200, 200));
    // The protractor stands at (200,200) and its scale is 1.1, so the pivot lies at 200 + 200 *
    // 1.1 = 420 in both directions. The turn by 90 does not move it.
    QVERIFY(qAbs(pivot.x() - 420) < 1e-6 && qAbs(pivot.y() - 420) < 1e-6);
    const QPoint from = viewPoint(lab.canvas(), lab.rpt, QPointF(200, 180));
    dragOnCanvas(lab.canvas(), from, from + QPoint(-100, 25));
    // The position moves by the pointer's way alone, (200,200) plus (-100,25); neither the scale
    // nor the turn may enter into it.
    QCOMPARE(lab.rpt->position(), QPointF(100, 225));
    QVERIFY(!lab.drag.brpt);
    const QPointF pivot2 = lab.rpt->mapToScene(QPointF(200, 200));
    // The pivot shifts by the same amount: 420 - 100 = 320 and 420 + 25 = 445.
    QVERIFY(qAbs(pivot2.x() - 320) < 1e-6 && qAbs(pivot2.y() - 445) < 1e-6);
}

void TestPolygonLab::paperDoubleClickEndsDrags()
{
    zant::test::Workspace ws;
    TFPolygonLab lab;
    lab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lab));
    zant::test::findControl<QTabWidget>(&lab, QStringLiteral("TabControl1"))->setCurrentIndex(0);
    // The flags are raised by hand, as if three drags had been left unfinished. One double click
    // must clear them together.
    lab.drag.brgl = lab.drag.brpt = lab.drag.bc = true;
    QTest::mouseDClick(lab.canvas()->viewport(), Qt::LeftButton, {}, QPoint(20, 300));
    QVERIFY(!lab.drag.brgl && !lab.drag.brpt && !lab.drag.bc);
}

// The two tab controls take turns, exactly one being visible. isVisible is true only for a widget
// whose window is shown, so show() has to come first.
void TestPolygonLab::theoryView()
{
    zant::test::Workspace ws;
    TFPolygonLab lab;
    lab.show();
    auto *tabs1 = zant::test::findControl<QTabWidget>(&lab, QStringLiteral("TabControl1"));
    auto *tabs2 = zant::test::findControl<QTabWidget>(&lab, QStringLiteral("TabControl2"));
    QVERIFY(!tabs2->isVisible());
    clickButton(&lab, "Button15");
    QVERIFY(tabs2->isVisible());
    QVERIFY(!tabs1->isVisible());
    // The theory view must open on this page, not on whichever one happens to be current.
    QCOMPARE(tabs2->currentWidget()->objectName(), QStringLiteral("TabItem9"));
    clickButton(&lab, "Button21");
    QVERIFY(tabs1->isVisible());
    QVERIFY(!tabs2->isVisible());
}

void TestPolygonLab::grabs()
{
    zant::test::Workspace ws;
    TFPolygonLab lab;
    lab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lab));
    zant::test::findControl<QTabWidget>(&lab, QStringLiteral("TabControl1"))->setCurrentIndex(0);
    clickButton(&lab, "Button5");
    clickButton(&lab, "Button12");
    QVERIFY(!grabAt(&lab, 1.0, QStringLiteral("polygonlab-1")).isEmpty());
    QVERIFY(!grabAt(&lab, 1.5, QStringLiteral("polygonlab-1.5")).isEmpty());
    zant::test::findControl<QTabWidget>(&lab, QStringLiteral("TabControl1"))->setCurrentIndex(2);
    // The press moves the paper to the second tab's area, so the picture taken next includes it.
    clickButton(&lab, "Button30");
    grabAt(&lab, 1.0, QStringLiteral("polygonlab-tab2"));
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestPolygonLab)
#include "tst_polygonlabplayer.moc"
