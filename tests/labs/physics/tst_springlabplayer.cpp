// The spring constant lab work driven through its controls.
#include "labs/physics/springlabplayer.h"
#include "labs/physics/labseed.h"
#include "shared/core/random.h"
#include "shared/kit/kindregistry.h"
#include "tests/support/testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>
#include <cmath>

// Declared here by hand at global scope, so the signature must match the definition exactly or the
// test won't link.
void zantRegisterPhysicsLabs(zant::kit::KindRegistry &r);

using namespace zant::labs::physics;
using zant::test::findControl;

const auto click = zant::test::clickButton;

// The tests set inputs through the named controls and read results from labels, the table and the
// window's public fields. Random results are checked by putting the generator back to a known seed
// and repeating the draws in the same order, so a change in the number or order of draws in the
// window breaks these tests even when the physics is right.
class tst_Lab03 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensFromItsMenuEntry();
    void resetDrawsTheNamesSpring();
    void defaultNameDoesNotReseed();
    void teacherCheckKeepsTheStudentsSpring();
    void okBeforeResetIsReported();
    void okHangsTheSpring_data();
    void okHangsTheSpring();
    void tableComputesCells();
    void rulerAndViews();

private:
    // The name must be in Edit4 before the click, because the reset picks the spring from it. The
    // same name gives the same spring; "Nume Prenume" is the exception and draws from the
    // generator as it stands.
    static void resetAs(TFLab_03_07 &w, const QString &name)
    {
        findControl<QLineEdit>(&w, QStringLiteral("Edit4"))->setText(name);
        click(&w, "Button4");
    }
};

void tst_Lab03::opensFromItsMenuEntry()
{
    zant::test::Workspace ws;
    zant::kit::KindRegistry registry;
    zantRegisterPhysicsLabs(registry);
    QWidget main;
    // The cast gives null both for no window and for one of another type, and the QVERIFY below
    // stops the test before lab is used.
    auto *lab = qobject_cast<TFLab_03_07 *>(registry.openWindow(QStringLiteral("MenuItem72"), &main));
    QVERIFY(lab);
    QCOMPARE(lab->windowTitle(),
             QStringLiteral("Lucrare de laborator „Determinarea constantei elastice a resortului” (Fizica 7a, pag. 54)"));
    QCOMPARE(lab->size(), QSize(1200, 600));
    QVERIFY(!findControl<QLineEdit>(lab, QStringLiteral("Edit4"))->isReadOnly());
    lab->close();
}

void tst_Lab03::resetDrawsTheNamesSpring()
{
    zant::test::Workspace ws;
    TFLab_03_07 w;
    // isVisible() is true only when the parents are shown too, so without this the answer label
    // would count as hidden even after Button7.
    w.show();
    resetAs(w, QStringLiteral("Ion Popescu"));
    QCOMPARE(w.constants.l0mm, 64.0);
    QCOMPARE(w.constants.knpm, 65.0);
    QCOMPARE(w.rsed, 1061u);
    QCOMPARE(findControl<QLineEdit>(&w, QStringLiteral("Edit1"))->text(), QStringLiteral("65"));
    QCOMPARE(findControl<QLineEdit>(&w, QStringLiteral("Edit2"))->text(), QStringLiteral("0.731"));
    auto *answer = findControl<QLabel>(&w, QStringLiteral("Label16"));
    QVERIFY(!answer->isVisible());
    // Button7 toggles the answer: the first click shows it and the second hides it.
    click(&w, "Button7");
    QVERIFY(answer->isVisible());
    QCOMPARE(answer->text(), QStringLiteral("k=65+/-0.731"));
    click(&w, "Button7");
    QVERIFY(!answer->isVisible());
    // A second reset under the same name must seed again; drawing on from the current generator
    // state would give another spring.
    resetAs(w, QStringLiteral("Ion Popescu"));
    QCOMPARE(answer->text(), QStringLiteral("k=65+/-0.731"));
}

void tst_Lab03::defaultNameDoesNotReseed()
{
    zant::test::Workspace ws(4242);
    TFLab_03_07 w;
    resetAs(w, QStringLiteral("Nume Prenume"));
    // Repeats the draw from the workspace's seed. The two agree only if neither the window's
    // construction nor the reset takes a number from the generator before the spring is drawn.
    zant::SetRandSeed(4242);
    const SpringConstants expected = drawSpringConstants();
    QCOMPARE(w.constants.knpm, expected.knpm);
    QCOMPARE(w.constants.esk, expected.esk);
}

// Button9 works out the spring for the name in Edit7 and writes it to Label15, leaving the
// window's own constants alone. The default name and an empty one both give an empty result.
void tst_Lab03::teacherCheckKeepsTheStudentsSpring()
{
    zant::test::Workspace ws;
    TFLab_03_07 w;
    resetAs(w, QStringLiteral("Ana"));
    auto *name = findControl<QLineEdit>(&w, QStringLiteral("Edit7"));
    auto *result = findControl<QLabel>(&w, QStringLiteral("Label15"));
    name->setText(QStringLiteral("Ion Popescu"));
    click(&w, "Button9");
    // This text has spaces around +/-, unlike the student's answer in Label16.
    QCOMPARE(result->text(), QStringLiteral("k=65 +/- 0.731"));
    // The window still holds Ana's spring.
    QCOMPARE(w.constants.knpm, 85.0);
    QCOMPARE(w.constants.l0mm, 76.0);
    name->setText(QStringLiteral("Nume Prenume"));
    click(&w, "Button9");
    QCOMPARE(result->text(), QString());
    name->clear();
    // The label is already empty from the step before, so it gets a filler text to prove that the
    // click clears it.
    result->setText(QStringLiteral("x"));
    click(&w, "Button9");
    QCOMPARE(result->text(), QString());
    QCOMPARE(w.constants.knpm, 85.0);
}

void tst_Lab03::okBeforeResetIsReported()
{
    zant::test::Workspace ws;
    TFLab_03_07 w;
    // The window is shown so that the hidden weight below means something; in an unshown window
    // Image4 would be invisible anyway.
    w.show();
    click(&w, "Button1");
    QCOMPARE(ws.messages, QStringList{QStringLiteral("'' is not a valid floating point value")});
    QVERIFY(!w.stand->Image4->isVisible());
}

void tst_Lab03::okHangsTheSpring_data()
{
    QTest::addColumn<int>("mass");
    QTest::addRow("no weight") << 0;
    QTest::addRow("100 g") << 100;
    QTest::addRow("1000 g") << 1000;
}

void tst_Lab03::okHangsTheSpring()
{
    QFETCH(int, mass);
    zant::test::Workspace ws;
    TFLab_03_07 w;
    w.show();
    resetAs(w, QStringLiteral("Ion Popescu"));
    findControl<QSpinBox>(&w, QStringLiteral("SpinBox1"))->setValue(mass);
    // Taken after the reset, which draws numbers itself, and right before the click, so that the
    // draws below start where Button1 started.
    const uint32_t seed = zant::RandSeed();
    click(&w, "Button1");
    zant::SetRandSeed(seed);
    // The order counts: k is drawn first, then the free length in metres with a spread of 1/500 of
    // its mean, here 0.128 mm.
    const double k = zant::RandG(65, 0.731);
    const double l0 = zant::RandG(0.064, 0.064 / 500);
    QCOMPARE(w.lastK, k);
    QCOMPARE(w.l0, l0);
    // Hooke's law in metres, drawn at 3000 pixels per metre. With the mean values, 100 g stretches
    // the spring by 0.981 / 65 = 0.0151 m, so L is 0.0791 m and the picture about 237 pixels high.
    const double L = l0 + mass / 1000.0 * 9.81 / k;
    QVERIFY(std::abs(w.stand->Image1->height() - 3000 * L) < 1e-9);
    QCOMPARE(w.stand->Image4->isVisible(), mass != 0);
    if (mass == 0)
        return;
    // The eighth root keeps light weights visible: 1000 g gives scale 1 and 100 g still 0.75.
    const double s = std::pow(mass / 1000.0, 1.0 / 8);
    QVERIFY(std::abs(w.stand->Image4->scaleXY().x() - s) < 1e-12);
    QVERIFY(std::abs(w.stand->Image4->position().y() - (67 + 3000 * L - 5)) < 1e-9);
    // Half the scaled width is taken off, so the weight stays centred on x = 450.5 at any scale:
    // 1000 g puts its left edge at 396, 100 g at about 409.6.
    QVERIFY(std::abs(w.stand->Image4->position().x() - (382 + 137 / 2.0 - s * 109 / 2)) < 1e-9);
    QCOMPARE(w.stand->Text1->text(), QString::number(mass) + QStringLiteral(" g"));
}

void tst_Lab03::tableComputesCells()
{
    zant::test::Workspace ws;
    TFLab_03_07 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Two measurements make four rows: the header, rows 1 and 2, and the averages row, whose first
    // cell spans columns 0 to 5 and leaves 6 and 7 for the mean values.
    findControl<QSpinBox>(&w, QStringLiteral("SpinBox2"))->setValue(2);
    click(&w, "Button2");
    QTableWidget *grid = w.grid();
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->columnCount(), 8);
    QCOMPARE(grid->width(), 667);
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("1"));
    QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("2"));
    QCOMPARE(grid->item(3, 0)->text(), QStringLiteral("Valori medii"));
    QCOMPARE(grid->columnSpan(3, 0), 6);
    // Columns 1 to 4 of the two rows. The blank is column 3, the stretch, which is skipped here
    // because a double click computes it.
    const QList<QStringList> typed = {{"0.1", "0.15", "", "200"}, {"0.1", "0.2", "", "400"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            if (!typed[r][c].isEmpty())
                grid->setItem(r + 1, c + 1, new QTableWidgetItem(typed[r][c]));
    // An item view accepts a double click only on the cell pressed before it, hence the single
    // click first. visualRect() is in viewport coordinates, so the events go to the viewport.
    auto dbl = [&](int row, int column) {
        const QRect rect = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    };
    // A cell needs its inputs filled first: stretch (3) and force (5) give k (6), both k values
    // give the mean in (3,6), that gives the deviations (7), and those their mean in (3,7). Row 1:
    // 0.15 - 0.1 = 0.05 m, 0.2 kg * 9.81 = 1.962 N, k = 1.962 / 0.05 = 39.24.
    const std::vector<std::pair<int, int>> order = {{1, 3}, {1, 5}, {1, 6}, {2, 3}, {2, 5}, {2, 6},
                                                    {3, 6}, {1, 7}, {2, 7}, {3, 7}};
    for (const auto &[r, c] : order)
        dbl(r, c);
    QCOMPARE(grid->item(1, 3)->text(), QStringLiteral("0.05"));
    QCOMPARE(grid->item(1, 5)->text(), QStringLiteral("1.962"));
    QCOMPARE(grid->item(1, 6)->text(), QStringLiteral("39.24"));
    QCOMPARE(grid->item(2, 6)->text(), QStringLiteral("39.24"));
    QCOMPARE(grid->item(3, 6)->text(), QStringLiteral("39.24"));
    QCOMPARE(grid->item(1, 7)->text(), QStringLiteral("0"));
    QCOMPARE(grid->item(3, 7)->text(), QStringLiteral("0"));
    // The header row computes nothing and says nothing.
    dbl(0, 6);
    QCOMPARE(grid->item(0, 6)->text(), QStringLiteral("k, N/m"));
    QVERIFY(ws.messages.isEmpty());
    auto *panel3 = findControl<QWidget>(&w, QStringLiteral("Panel3"));
    QCOMPARE(panel3->y(), grid->y() + grid->height() + 5);
}

void tst_Lab03::rulerAndViews()
{
    zant::test::Workspace ws;
    TFLab_03_07 w;
    click(&w, "Button3");
    const QImage ruler = w.stand->Image3->picture();
    QCOMPARE(ruler.size(), QSize(129, 622));
    QCOMPARE(QColor(ruler.pixel(120, 300)), QColor(Qt::white));
    findControl<QScrollBar>(&w, QStringLiteral("ScrollBar4"))->setValue(100);
    findControl<QScrollBar>(&w, QStringLiteral("ScrollBar5"))->setValue(450);
    findControl<QScrollBar>(&w, QStringLiteral("ScrollBar6"))->setValue(300);
    // The position follows from the bars' distance to 400, their value at offset 0: 450 gives x =
    // 50 and 300 gives y = -100.
    QCOMPARE(w.stand->Image2->scaleXY(), QPointF(2, 2));
    QCOMPARE(w.stand->Image2->position(), QPointF(50, -100));
    click(&w, "Button6");
    QCOMPARE(w.stand->Image2->scaleXY(), QPointF(1, 1));
    QCOMPARE(w.stand->Image2->position(), QPointF(0, 0));
    QCOMPARE(findControl<QScrollBar>(&w, QStringLiteral("ScrollBar5"))->value(), 400);
    auto *panel = findControl<QWidget>(&w, QStringLiteral("Panel1"));
    findControl<QScrollBar>(&w, QStringLiteral("ScrollBar2"))->setValue(500);
    findControl<QScrollBar>(&w, QStringLiteral("ScrollBar3"))->setValue(410);
    QCOMPARE(panel->pos(), QPoint(650, 12));
    findControl<QScrollBar>(&w, QStringLiteral("ScrollBar1"))->setValue(25);
    // 577 / 2 is 288.5, which qRound takes up to 289.
    QCOMPARE(panel->width(), qRound(577 / 2.0));
    // Button5 undoes the panel's move and zoom together, as Button6 did for the picture.
    click(&w, "Button5");
    QCOMPARE(panel->pos(), QPoint(550, 2));
    QCOMPARE(panel->width(), 577);
}

QTEST_MAIN(tst_Lab03)
#include "tst_springlabplayer.moc"
