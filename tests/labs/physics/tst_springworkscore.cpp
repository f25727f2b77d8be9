// The dynamometer graduation and liquid density models, without windows.
#include "labs/physics/graduation.h"
#include "labs/physics/labseed.h"
#include "labs/physics/liquiddensity.h"
#include "shared/core/numtext.h"
#include "shared/core/random.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <cmath>

using namespace zant::labs::physics;

// The models are free functions that return plain values, so most slots compare numbers and texts;
// only the last one paints. QtTest runs a slot once per row of its _data partner, and QFETCH must
// name a column with the same type as addColumn, or the test aborts. Draws depend on the shared
// random generator, so a slot that needs certain numbers seeds it first.
class tst_SpringWorksCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void graduationDraws_data();
    void graduationDraws();
    void forceLabels_data();
    void forceLabels();
    void forceScale();
    void cylinderScale();
    void measurement_data();
    void measurement();
    void measurementBeforeResetIsEmpty();
    void calculator_data();
    void calculator();
    void scalePictures();
};

// The pd columns are weights in newtons that come from whole grams: 1.19682 / 9.81 is 122 g and
// 2.4525 / 9.81 is 250 g. Ion Popescu and Ana get the same length and constant here as in the
// spring constant lab.
void tst_SpringWorksCore::graduationDraws_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("l0mm");
    QTest::addColumn<double>("knpm");
    QTest::addColumn<QString>("pd1");
    QTest::addColumn<QString>("pd2");
    QTest::addColumn<QString>("pd3");
    QTest::addRow("Ion Popescu") << "Ion Popescu" << 64.0 << 65.0 << "1.19682" << "3.18825" << "3.91419";
    QTest::addRow("Ana") << "Ana" << 76.0 << 85.0 << "1.71675" << "2.4525" << "4.50279";
    QTest::addRow("diacritics") << "Ștefan Ionescu" << 55.0 << 51.0 << "1.42245" << "2.28573" << "4.85595";
}

void tst_SpringWorksCore::graduationDraws()
{
    QFETCH(QString, name);
    QFETCH(double, l0mm);
    QFETCH(double, knpm);
    QFETCH(QString, pd1);
    QFETCH(QString, pd2);
    QFETCH(QString, pd3);
    QVERIFY(seedFromName(name));
    // Both draws take from the one generator, so the spring must come before the weights; swapped,
    // the same name would give other numbers.
    const GraduationSpring s = drawGraduationSpring();
    const TestWeights w = drawTestWeights(9.81);
    QCOMPARE(s.l0mm, l0mm);
    QCOMPARE(s.knpm, knpm);
    QCOMPARE(s.esk, 0.0);
    QCOMPARE(zant::FloatToStr(w.pd1), pd1);
    QCOMPARE(zant::FloatToStr(w.pd2), pd2);
    QCOMPARE(zant::FloatToStr(w.pd3), pd3);
    // testBodyMass turns a weight back into grams: 1.19682 N gives 122.
    QCOMPARE(zant::Round(testBodyMass(w.pd1, 9.81)), zant::Round(w.pd1 * 1000 / 9.81));
}

// Labels show at most two decimals and drop trailing zeros: 100 g weighs 0.981 N and reads 0.98,
// while 500 g weighs 4.905 N and reads 4.9, not 4.91.
void tst_SpringWorksCore::forceLabels_data()
{
    QTest::addColumn<double>("mass");
    QTest::addColumn<QString>("label");
    QTest::addRow("100 g") << 100.0 << "P=0.98N";
    QTest::addRow("zero") << 0.0 << "P=0N";
    QTest::addRow("500 g") << 500.0 << "P=4.9N";
    QTest::addRow("1 kg") << 1000.0 << "P=9.81N";
}

void tst_SpringWorksCore::forceLabels()
{
    QFETCH(double, mass);
    QFETCH(QString, label);
    QCOMPARE(forceLabel(mass, 9.81), label);
}

void tst_SpringWorksCore::forceScale()
{
    const std::vector<ScaleTick> ticks = forceScaleTicks();
    QCOMPARE(int(ticks.size()), 52);
    QStringList labels;
    for (const ScaleTick &t : ticks)
        if (!t.label.isEmpty())
            labels << t.label;
    QCOMPARE(labels, (QStringList{"0N", "1N", "2N", "3N", "4N", "5N"}));
    QCOMPARE(ticks[0].y, 147.0);
    QCOMPARE(ticks[0].length, 17.0);
    QCOMPARE(ticks[5].length, 14.0);
    QCOMPARE(ticks[1].length, 10.0);
    // Ticks lie 4.002 pixels apart going down from 147, so the last one is at 351.1. That is why
    // the picture test finds nothing at y = 400.
    QVERIFY(std::abs(ticks[51].y - (147 + 51 * 4.002)) < 1e-9);
}

void tst_SpringWorksCore::cylinderScale()
{
    const std::vector<ScaleTick> ticks = cylinderTicks(600, 5);
    QStringList labels;
    for (const ScaleTick &t : ticks)
        if (!t.label.isEmpty())
            labels << t.label;
    QCOMPARE(labels, (QStringList{"20", "40", "60", "80", "100", "120", "140", "160", "180", "200", "220"}));
    QCOMPARE(ticks[0].y, 600.0);
    QCOMPARE(ticks[0].length, 12.0);
    QCOMPARE(ticks[9].label, QStringLiteral("20"));
    // The scale climbs while y falls: nine steps of 5 pixels up from 600 give 555.
    QCOMPARE(ticks[9].y, 555.0);
    QVERIFY(ticks.back().y <= 10);
    QVERIFY(cylinderTicks(600, 0).empty()); // a step that never climbs draws nothing
}

void tst_SpringWorksCore::measurement_data()
{
    QTest::addColumn<bool>("liquid");
    QTest::addColumn<double>("P");
    QTest::addColumn<double>("springHeight");
    QTest::addColumn<double>("liquidHeight");
    QTest::addColumn<double>("cylinderX");
    QTest::addColumn<double>("cylinderY");
    // A body of size factor 2 (64 ml, 320 g) on the reset's spring (k 75, 50 mm).
    QTest::addRow("in air") << false << 3.1392 << 275.568 << 250.0 << 600.0 << 380.0;
    // A liquid of 1100 g/dm^3 lifts 64 ml with 0.690624 N, which leaves 2.448576 N and a spring of
    // 247.94304 pixels.
    QTest::addRow("in the liquid") << true << 2.448576 << 247.94304 << 410.0 << 325.0 << 428.94304;
}

void tst_SpringWorksCore::measurement()
{
    QFETCH(bool, liquid);
    QFETCH(double, P);
    QFETCH(double, springHeight);
    QFETCH(double, liquidHeight);
    QFETCH(double, cylinderX);
    QFETCH(double, cylinderY);
    DensityModel model = resetDensityModel(9.81);
    model.fsc = 2;
    // A spread of 0 makes the drawn constant exactly 75, so no seed is needed here.
    const DensityMeasurement m = measureDensity(model, 75, 0, liquid);
    QCOMPARE(m.k, 75.0);
    QVERIFY(std::abs(m.vcrp - 6.4e-5) < 1e-15);
    QVERIFY(std::abs(m.mcrp - 320) < 1e-9);
    QCOMPARE(m.massShown, 320.0);
    QVERIFY(std::abs(m.P - P) < 1e-12);
    QVERIFY(std::abs(m.springHeight - springHeight) < 1e-9);
    QCOMPARE(m.liquidHeight, liquidHeight);
    QCOMPARE(m.cylinderX, cylinderX);
    QVERIFY(std::abs(m.cylinderY - cylinderY) < 1e-9);
    QVERIFY(m.drawn && m.rodShown);
    // The spring hangs from y = 120 and the rod starts at its lower end.
    QVERIFY(std::abs(m.rodY - (120 + springHeight)) < 1e-9);
    QCOMPARE(m.rodX, 435.0);
    QVERIFY(std::abs(m.fs - std::sqrt(320.0 / 350)) < 1e-12);
    // Taking off 50 * fs centres a body 100 pixels wide at scale 1 on x = 12.5; with fs = 0.956
    // its left edge is at -35.3.
    QVERIFY(std::abs(m.bodyX - (12.5 - 50 * m.fs)) < 1e-12);
    QCOMPARE(m.bodyY, 301.0);
    if (liquid) {
        QCOMPARE(m.nvl, 570.0);
        // The liquid's surface lies 50 pixels above the body's top.
        QVERIFY(std::abs((m.cylinderY + 600 - liquidHeight) - (m.pcrp - 50)) < 1e-9);
    }
}

void tst_SpringWorksCore::measurementBeforeResetIsEmpty()
{
    // The spread of 0.1 below makes the constant random, so the seed is fixed to keep the run
    // repeatable.
    zant::SetRandSeed(1);
    const DensityMeasurement m = measureDensity(DensityModel{}, 50, 0.1, false);
    QCOMPARE(m.vcrp, 0.0);
    QCOMPARE(m.massShown, 0.0);
    QVERIFY(!m.rodShown);
    QVERIFY(std::isfinite(m.springHeight));
    // Right after a reset the body has no size either.
    const DensityMeasurement r = measureDensity(resetDensityModel(9.81), 75, 0, false);
    QCOMPARE(r.P, 0.0);
    QVERIFY(!r.rodShown);
    // With no weight the spring keeps its free length: 0.05 m * 3000 = 150 pixels.
    QCOMPARE(r.springHeight, 150.0);
}

// The volume is in dm^3. First row: (3.1392 - 2.448576) / 9.81 = 0.0704 kg of displaced liquid,
// over 0.064 dm^3, is 1100 g/dm^3. A zero volume isn't an error: a lift over zero prints INF, and
// zero over zero NAN, so the rounding must let both through.
void tst_SpringWorksCore::calculator_data()
{
    QTest::addColumn<double>("po");
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("vd");
    QTest::addColumn<QString>("text");
    QTest::addRow("the model's liquid") << 3.1392 << 2.448576 << 0.064 << "1100 g/dm^3";
    QTest::addRow("water") << 1.0 << 0.51 << 0.05 << "998.980632008 g/dm^3";
    QTest::addRow("no volume") << 1.0 << 0.5 << 0.0 << "INF g/dm^3";
    QTest::addRow("nothing at all") << 1.0 << 1.0 << 0.0 << "NAN g/dm^3";
}

void tst_SpringWorksCore::calculator()
{
    QFETCH(double, po);
    QFETCH(double, p);
    QFETCH(double, vd);
    QFETCH(QString, text);
    QCOMPARE(densityText(roundTo(liquidDensity(po, p, vd, 9.81), 9)), text);
}

void tst_SpringWorksCore::scalePictures()
{
    QImage scale;
    // The image starts out null and gets its size from the call.
    DrawForceScale(scale, QSizeF(196, 729), QPointF(55, 150));
    QCOMPARE(scale.size(), QSize(196, 729));
    QVERIFY(qAlpha(scale.pixel(45, 147)) > 0);    // the 0 N tick
    QCOMPARE(qAlpha(scale.pixel(45, 400)), 0);    // nothing below 5 N
    // The mark is painted onto the existing picture; starting a new image here would lose the
    // scale.
    DrawForceMark(scale, QSizeF(196, 729), QPointF(55, 500));
    QVERIFY(qAlpha(scale.pixel(45, 500)) > 0);
    QVERIFY(qAlpha(scale.pixel(45, 147)) > 0);    // the scale stays under the mark
    QImage cylinder;
    DrawCylinderScale(cylinder, QSizeF(245, 600), 5);
    QVERIFY(qAlpha(cylinder.pixel(244, 300)) > 0); // a wall
    // The bottom tick's y is 600, just past the last row of a picture 600 high, so row 599 is the
    // one to look at.
    QVERIFY(qAlpha(cylinder.pixel(35, 599)) > 0);  // the bottom tick
    QCOMPARE(qAlpha(cylinder.pixel(120, 300)), 0);
}

// Painting text into a QImage needs a running QGuiApplication, which this main creates before the
// slots run.
QTEST_MAIN(tst_SpringWorksCore)
#include "tst_springworkscore.moc"
