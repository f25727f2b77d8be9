// The liquid density lab work driven through its controls.
#include "labs/physics/liquiddensityplayer.h"
#include "shared/core/numtext.h"
#include "shared/core/random.h"
#include "shared/kit/kindregistry.h"
#include "tests/support/testsupport.h"

#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>
#include <cmath>

// Drives the liquid density window from reset to result: a body is chosen, its place in air or in
// the liquid is picked with a radio button, and "OK" computes the weight and moves the pictures.
// The labels, the item positions and the public model are then compared with values worked out
// from the same formulas. The model keeps its state between clicks, and the calculator writes its
// density into it, so tests begin with a reset when they depend on the starting constants.
void zantRegisterPhysicsLabs(zant::kit::KindRegistry &r);

using namespace zant::labs::physics;
using zant::test::findControl;

const auto click = zant::test::clickButton;

class tst_Lab04 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensFromItsMenuEntry();
    void resetShowsNoBody();
    void randomBodyInAir();
    void bodyInTheLiquid();
    void calculatorFeedsTheModel();
    void calculatorRefusesAnEmptyVolume();
    void resultsTable();
    void controlDataAndForceMarks();

private:
    static QString text(QWidget *w, const char *name)
    {
        return findControl<QLabel>(w, QString::fromLatin1(name))->text();
    }
};

void tst_Lab04::opensFromItsMenuEntry()
{
    zant::test::Workspace ws;
    zant::kit::KindRegistry registry;
    zantRegisterPhysicsLabs(registry);
    QWidget main;
    auto *lab = qobject_cast<TFLab_04_07 *>(registry.openWindow(QStringLiteral("MenuItem73"), &main));
    QVERIFY(lab);
    QCOMPARE(lab->windowTitle(), QStringLiteral("Lucrare de laborator „Determinarea densității unui lichid necunoscut, "
                                                "aplicând legea lui Arhimede” (Fizica 7a, pag.80)"));
    QVERIFY(!lab->Image6->isVisible());
    QVERIFY(!findControl<QWidget>(lab, QStringLiteral("Panel3"))->isVisible());
    lab->close();
}

void tst_Lab04::resetShowsNoBody()
{
    zant::test::Workspace ws;
    TFLab_04_07 w;
    w.show();
    click(&w, "Button4");
    QVERIFY(ws.messages.isEmpty());
    QCOMPARE(findControl<QSpinBox>(&w, QStringLiteral("SpinBox1"))->value(), 0);
    QVERIFY(!w.Image4->isVisible());
    QVERIFY(w.Image6->isVisible());
    QCOMPARE(w.Image6->position(), QPointF(600, 380));
    QCOMPARE(text(&w, "Label24"), QStringLiteral("k=75"));
    QCOMPARE(text(&w, "Label17"), QStringLiteral("rol=1100 kg/m³"));
    QCOMPARE(text(&w, "Label18"), QStringLiteral("roc=5000 kg/m³"));
    // The spring's free length on screen, at 3000 pixels per metre; later stretches are added to
    // these 150 pixels.
    QCOMPARE(w.Image1->height(), 150.0);
    QCOMPARE(w.Fld->position().y(), 350.0);
}

void tst_Lab04::randomBodyInAir()
{
    zant::test::Workspace ws(2024);
    TFLab_04_07 w;
    w.show();
    click(&w, "Button4");
    // The seed is saved after the reset and before the body is drawn, so the test can replay the
    // very value that Button9 takes. Saving it earlier would count in whatever the reset draws.
    const uint32_t seed = zant::RandSeed();
    QTest::mouseClick(findControl<QRadioButton>(&w, QStringLiteral("RB2")), Qt::LeftButton);
    click(&w, "Button9");
    // A new body goes back to being weighed in air, even though the liquid had just been selected.
    QVERIFY(findControl<QRadioButton>(&w, QStringLiteral("RB1"))->isChecked());
    zant::SetRandSeed(seed);
    // The factor lies from 1.5 up to 2.3. The body is a cube with a side of 20 · fsc millimetres,
    // so between 30 and 46 mm.
    const double fsc = zant::Random() * 0.8 + 1.5;
    QCOMPARE(w.model.fsc, fsc);
    QVERIFY(!w.Image4->isVisible()); // nothing shows before "OK"
    click(&w, "Button1");
    const double vcrp = std::pow(100 * fsc / 5 / 1000, 3);
    QCOMPARE(text(&w, "Label20"), QStringLiteral("Pc=") + zant::FloatToStr(vcrp * 5000 * 9.81));
    QCOMPARE(text(&w, "Label2"), QStringLiteral("V=") + zant::FloatToStr(vcrp * 1e6) + QStringLiteral(" ml"));
    QVERIFY(w.Image4->isVisible());
    QCOMPARE(w.Image6->position().x(), 600.0);
    const int grams = findControl<QSpinBox>(&w, QStringLiteral("SpinBox1"))->value();
    // The spin box holds whole grams, and the weight label is computed from that rounded mass. It
    // can therefore differ slightly from the exact weight in Label20.
    QCOMPARE(grams, int(std::nearbyint(vcrp * 5000 * 1000)));
    QCOMPARE(text(&w, "Label1"), QStringLiteral("P=") + zant::FloatToStr(std::nearbyint(grams * 9.81 / 10) / 100)
                                     + QStringLiteral("N"));
}

void tst_Lab04::bodyInTheLiquid()
{
    zant::test::Workspace ws;
    TFLab_04_07 w;
    w.show();
    click(&w, "Button4");
    // Setting the factor directly replaces the random draw: 2 gives a 40 mm cube of 64 ml and 320
    // g.
    w.model.fsc = 2;
    QTest::mouseClick(findControl<QRadioButton>(&w, QStringLiteral("RB2")), Qt::LeftButton);
    click(&w, "Button1");
    // In the liquid the label shows the weight less the buoyancy: 3.1392 N − 6.4e-5 m³ · 1100 ·
    // 9.81 = 3.1392 − 0.690624 = 2.448576 N.
    QCOMPARE(text(&w, "Label20"), QStringLiteral("Pc=2.448576"));
    QCOMPARE(text(&w, "Label22"), QStringLiteral("NvL=570"));
    QCOMPARE(w.Image6->position().x(), 325.0);
    QVERIFY(std::abs(w.Image6->position().y() - 428.94304) < 1e-9);
    QCOMPARE(w.Fld->height(), 410.0);
    QCOMPARE(w.Fld->position().y(), 190.0);
    // The spring carries the reduced weight: 2.448576 / 75 · 3000 = 97.943 pixels on top of the
    // free 150. The hanging picture's y follows the same length.
    QVERIFY(std::abs(w.Image1->height() - 247.94304) < 1e-9);
    QVERIFY(std::abs(w.Image4->position().y() - (120 + 247.94304)) < 1e-9);
    QVERIFY(std::abs(w.Image5->scaleXY().x() - std::sqrt(320.0 / 350)) < 1e-12);
}

// The density comes from the loss of weight: (1 − 0.51) / 9.81 / 0.05 · 1000, about 998.98. A gram
// per cubic decimetre equals a kilogram per cubic metre, so the number passes into the model
// unchanged.
void tst_Lab04::calculatorFeedsTheModel()
{
    zant::test::Workspace ws;
    TFLab_04_07 w;
    click(&w, "Button4");
    findControl<QLineEdit>(&w, QStringLiteral("Edit5"))->setText(QStringLiteral("1"));
    findControl<QLineEdit>(&w, QStringLiteral("Edit6"))->setText(QStringLiteral("0.51"));
    findControl<QLineEdit>(&w, QStringLiteral("Edit7"))->setText(QStringLiteral("0.05"));
    click(&w, "Button2");
    // Checking the beginning and the unit separately leaves the last digits of the long decimal
    // free.
    QVERIFY(findControl<QLineEdit>(&w, QStringLiteral("Edit8"))->text().startsWith(QStringLiteral("998.98063200")));
    QVERIFY(findControl<QLineEdit>(&w, QStringLiteral("Edit8"))->text().endsWith(QStringLiteral(" g/dm^3")));
    QVERIFY(std::abs(w.model.rol - 0.49 / 9.81 / 0.05 * 1000) < 1e-9);
}

void tst_Lab04::calculatorRefusesAnEmptyVolume()
{
    zant::test::Workspace ws;
    TFLab_04_07 w;
    click(&w, "Button4");
    findControl<QLineEdit>(&w, QStringLiteral("Edit5"))->setText(QStringLiteral("1"));
    findControl<QLineEdit>(&w, QStringLiteral("Edit6"))->setText(QStringLiteral("0.5"));
    findControl<QLineEdit>(&w, QStringLiteral("Edit7"))->setText(QStringLiteral("0"));
    click(&w, "Button2");
    // The division by zero is displayed as INF, but an infinite density must not reach the model:
    // one message appears and rol keeps the 1100 of the reset.
    QCOMPARE(findControl<QLineEdit>(&w, QStringLiteral("Edit8"))->text(), QStringLiteral("INF g/dm^3"));
    QCOMPARE(ws.messages.size(), 1);
    QCOMPARE(w.model.rol, 1100.0);
    findControl<QLineEdit>(&w, QStringLiteral("Edit7"))->setText(QStringLiteral("x"));
    click(&w, "Button2");
    QCOMPARE(ws.messages.last(), QStringLiteral("'x' is not a valid floating point value"));
}

void tst_Lab04::resultsTable()
{
    zant::test::Workspace ws;
    TFLab_04_07 w;
    click(&w, "Button3");
    QTableWidget *grid = w.grid();
    QCOMPARE(grid->objectName(), QStringLiteral("Grid1"));
    // A header, five measurements and the row of means. The caption of the means spans columns 0
    // to 6 and leaves the last two for the averages.
    QCOMPARE(grid->rowCount(), 7);
    QCOMPARE(grid->columnCount(), 9);
    QCOMPARE(grid->width(), 500);
    QCOMPARE(grid->columnWidth(0), 40);
    QCOMPARE(grid->columnWidth(1), 50);
    QCOMPARE(grid->columnWidth(8), 70);
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("P<SUB>o</SUB>,N"));
    QCOMPARE(grid->item(0, 7)->text(), QStringLiteral("ρ,kg/m³"));
    QCOMPARE(grid->item(6, 0)->text(), QStringLiteral("Valori medii"));
    QCOMPARE(grid->columnSpan(6, 0), 7);
    QCOMPARE(grid->item(5, 0)->text(), QStringLiteral("5"));
    QCOMPARE(findControl<QWidget>(&w, QStringLiteral("Panel1"))->width(), 510);
}

void tst_Lab04::controlDataAndForceMarks()
{
    zant::test::Workspace ws;
    TFLab_04_07 w;
    // Needed for the panel checks, since isVisible() on a child stays false until its window is
    // shown.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    click(&w, "Button4");
    auto *panel3 = findControl<QWidget>(&w, QStringLiteral("Panel3"));
    click(&w, "Button7");
    QVERIFY(panel3->isVisible());
    click(&w, "Button7");
    QVERIFY(!panel3->isVisible());
    auto *view = findControl<QGraphicsView>(&w, QStringLiteral("LabCanvas"));
    const QPoint at = view->mapFromScene(w.Image3->mapToScene(QPointF(150, 400)));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // The mark ignores where the scale was clicked: x is fixed at 55 and y is the spring's length,
    // 150 after a reset.
    QCOMPARE(w.p1, QPointF(55, 150));
    QVERIFY(qAlpha(w.Image3->picture().pixel(45, 150)) > 0);
}

QTEST_MAIN(tst_Lab04)
#include "tst_liquiddensityplayer.moc"
