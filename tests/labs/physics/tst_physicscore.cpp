// The physics lab works' models, drawings and seeding rule, without windows.
#include "labs/physics/averagespeed.h"
#include "labs/physics/labseed.h"
#include "labs/physics/springdrawing.h"
#include "labs/physics/springlab.h"
#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/core/random.h"

#include <QPainter>
#include <QGuiApplication>
#include <QTest>
#include <cmath>

using namespace zant::labs::physics;

// Checks the calculations behind the lab windows with fixed inputs: seeding from a name, rolling
// down a trough, spring tables and hanging masses, and the drawing of coils, rulers and marks.
// Random results can be compared with constants because the name or an explicit call fixes the
// seed first. The drawing functions paint into a QImage passed in by the test, so pictures are
// judged by single pixels.
class tst_PhysicsCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nameSeed_data();
    void nameSeed();
    void defaultNameSeedsOnlyWhenAsked();
    void averageSpeedRun_data();
    void averageSpeedRun();
    void shapesKeepTheirRatio();
    void motionUnderAClock_data();
    void motionUnderAClock();
    void labGravity();
    void troughRuler();
    void heightText_data();
    void heightText();
    void springConstants_data();
    void springConstants();
    void springCells_data();
    void springCells();
    void springCellsFailOnText();
    void hangingAtZeroMass();
    void weightPlace();
    void coilGeometry();
    void coilPicture();
    void rulerTicksLabelTheTickBefore();
    void markLines_data();
    void markLines();
    void subdivisions_data();
    void subdivisions();
    void subdivisionsNeedTwoMarks();
    void bitmapKeepsContentAtSameSize();
};

// The sum adds the UTF-16 codes of the characters, spaces included. For "Ion Popescu" that is 294
// + 32 + 735 = 1061; the letter Ș alone contributes 536, which is why diacritics raise the sum so
// much.
void tst_PhysicsCore::nameSeed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("sum");
    QTest::addRow("default") << QStringLiteral("Nume Prenume") << 1169u;
    QTest::addRow("plain") << QStringLiteral("Ion Popescu") << 1061u;
    QTest::addRow("diacritics") << QStringLiteral("Ștefan Ionescu") << 1820u;
    QTest::addRow("empty") << QString() << 0u;
}

void tst_PhysicsCore::nameSeed()
{
    QFETCH(QString, name);
    QFETCH(uint, sum);
    QCOMPARE(nameCodeSum(name), sum);
    // A seed unlike the expected sums, so the comparison shows that the call really replaced it.
    // The second argument makes even the default name seed.
    zant::SetRandSeed(7);
    seedFromName(name, true);
    QCOMPARE(zant::RandSeed(), sum);
}

void tst_PhysicsCore::defaultNameSeedsOnlyWhenAsked()
{
    zant::SetRandSeed(99);
    QVERIFY(!seedFromName(QStringLiteral("Nume Prenume")));
    QCOMPARE(zant::RandSeed(), 99u);
    // Compared exactly: the default words in another case seed.
    QVERIFY(seedFromName(QStringLiteral("nume prenume")));
    QCOMPARE(zant::RandSeed(), nameCodeSum(QStringLiteral("nume prenume")));
}

void tst_PhysicsCore::averageSpeedRun_data()
{
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("radius");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<double>("previousIc");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("d");
    QTest::addColumn<QString>("vmed");
    QTest::addRow("ring") << 500.0 << 50.0 << "inel" << 0.0 << 2.04375 << 1.9 << " Vmed=1.3934";
    QTest::addRow("disc") << 500.0 << 50.0 << "disc" << 0.0 << 2.725 << 1.9 << " Vmed=1.609";
    QTest::addRow("sphere") << 500.0 << 50.0 << "sfera" << 0.0 << 2.9196428571428577 << 1.9 << " Vmed=1.6654";
    QTest::addRow("small disc") << 300.0 << 30.0 << "disc" << 0.0 << 1.635 << 1.94 << " Vmed=1.2593";
    QTest::addRow("low sphere") << 120.0 << 50.0 << "sfera" << 0.0 << 0.7007142857142858 << 1.9 << " Vmed=0.8159";
    QTest::addRow("flat trough") << 0.0 << 50.0 << "inel" << 0.0 << 0.0 << 1.9 << " Vmed=0";
    QTest::addRow("unknown shape slides") << 500.0 << 50.0 << "bila" << 0.0 << 4.0875 << 1.9 << " Vmed=1.9706";
    // An unrecognised shape takes the moment passed in from the run before. Here 0.0025 is 0.05²,
    // the ring's value, so the ring's result returns; with 0 the body slides at the full 4.0875.
    QTest::addRow("unknown shape keeps last") << 500.0 << 50.0 << "bila" << 0.0025 << 2.04375 << 1.9
                                              << " Vmed=1.3934";
}

void tst_PhysicsCore::averageSpeedRun()
{
    QFETCH(double, h);
    QFETCH(double, radius);
    QFETCH(QString, shape);
    QFETCH(double, previousIc);
    QFETCH(double, a);
    QFETCH(double, d);
    QFETCH(QString, vmed);
    const SpeedRun run = computeRun(h, 1200, radius, shape, 9.81, previousIc);
    QVERIFY(std::abs(run.a - a) < 1e-12);
    QVERIFY(std::abs(run.d - d) < 1e-12);
    QCOMPARE(vmedText(run.vmed), vmed);
    // On a flat trough the acceleration is zero and the time infinite, which still yields a mean
    // speed of 0 and not an error.
    if (h == 0)
        QVERIFY(std::isinf(run.t));
}

void tst_PhysicsCore::shapesKeepTheirRatio()
{
    const double base = 9.81 * std::sin(std::asin(500.0 / 1200));
    const SpeedRun ring = computeRun(500, 1200, 50, QStringLiteral("inel"), 9.81, 0);
    const SpeedRun disc = computeRun(500, 1200, 50, QStringLiteral("disc"), 9.81, 0);
    const SpeedRun sphere = computeRun(500, 1200, 50, QStringLiteral("sfera"), 9.81, 0);
    // The share of the sliding acceleration left to a rolling body is 1 / (1 + I/mr²): 1/2 for the
    // ring, 2/3 for the disc and 5/7 for the sphere. The larger the share, the shorter the run,
    // whatever the radius.
    QVERIFY(std::abs(ring.a / base - 1.0 / 2) < 1e-12);
    QVERIFY(std::abs(disc.a / base - 2.0 / 3) < 1e-12);
    QVERIFY(std::abs(sphere.a / base - 5.0 / 7) < 1e-12);
    QVERIFY(sphere.t < disc.t && disc.t < ring.t);
    QVERIFY(std::abs(tiltDegrees(500, 1200) - 24.624318352164078) < 1e-9);
}

void tst_PhysicsCore::motionUnderAClock_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("arrived");
    QTest::addColumn<QString>("shown");
    // a = 2.04375 (ring at h = 500), body 60 pixels wide.
    QTest::addRow("start") << 0.0 << 0.0 << false << "0";
    QTest::addRow("half a second") << 0.5 << 153.28125 << false << "0.5";
    QTest::addRow("one second") << 1.0 << 613.125 << false << "1";
    // The time is rounded to milliseconds for display, while the position is computed from the
    // unrounded value.
    QTest::addRow("ms rounding") << 1.2345 << 2.04375 * 1.2345 * 1.2345 / 2 * 600 << false << "1.234";
    // The body stops when its far edge meets the end: 1200 − 60 = 1140 pixels, which is 1.9 m at
    // 600 pixels per metre.
    QTest::addRow("arrives") << 1.3635714932211593 << 1140.0 << true << "1.364";
    QTest::addRow("after the stopper") << 3.0 << 1140.0 << true << "3";
}

void tst_PhysicsCore::motionUnderAClock()
{
    QFETCH(double, t);
    QFETCH(double, x);
    QFETCH(bool, arrived);
    QFETCH(QString, shown);
    const BodyMotion m = motionAt(2.04375, t, 1200, 60);
    QVERIFY(std::abs(m.x - x) < 1e-9);
    QCOMPARE(m.arrived, arrived);
    QCOMPARE(zant::FloatToStr(m.shownTime), shown);
    // Rolling without slipping turns the body by x / 30 radians, 30 being half its width. The
    // angle is checked just for times before the arrival.
    if (!arrived)
        QVERIFY(std::abs(m.angle - x / 30 * 180 / M_PI) < 1e-9);
}

void tst_PhysicsCore::labGravity()
{
    // The default name seeds too; equal code sums give equal g0.
    QVERIFY(std::abs(personalG0(QStringLiteral("Nume Prenume")) - 9.831490299664438) < 1e-12);
    QVERIFY(std::abs(personalG0(QStringLiteral("Ion Popescu")) - 5.941155866719782) < 1e-12);
    QCOMPARE(personalG0(QStringLiteral("ab")), personalG0(QStringLiteral("ba")));
    const LabGravity lg = drawLabGravity(QStringLiteral("Ana"));
    QVERIFY(std::abs(lg.g0 - 8.353434870485216) < 1e-12);
    // The measured g is scattered around g0, so the test accepts a band of 6 percent, about 0.5
    // here.
    QVERIFY(std::abs(lg.g - lg.g0) < 0.01 * lg.g0 * 6);
}

// A tick stands for 1 cm and takes 6 pixels, so 1200 pixels hold 201 ticks. They are numbered from
// the right end, so tick 0 has x 1200 and tick 200 has x 0.
void tst_PhysicsCore::troughRuler()
{
    const std::vector<TroughTick> ticks = troughTicks(1200);
    QCOMPARE(int(ticks.size()), 201);
    QList<int> labels;
    for (const TroughTick &t : ticks)
        if (t.label >= 0)
            labels << t.label;
    QCOMPARE(labels, (QList<int>{0, 50, 100, 150}));
    QCOMPARE(ticks[0].x, 1200.0);
    // The first tick has the length of a multiple of 50, although 0 is also a multiple of 100. The
    // last one, at 200, carries no label.
    QCOMPARE(ticks[0].length, 11.0);
    QCOMPARE(ticks[1].length, 5.0);
    QCOMPARE(ticks[5].length, 7.0);
    QCOMPARE(ticks[10].length, 9.0);
    QCOMPARE(ticks[50].length, 11.0);
    QCOMPARE(ticks[100].length, 13.0);
    QCOMPARE(ticks[200].x, 0.0);
    QCOMPARE(ticks[200].label, -1);
}

void tst_PhysicsCore::heightText_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<QString>("text");
    QTest::addRow("flat") << 0 << "H=0 mm";
    QTest::addRow("six pixels") << 6 << "H=10 mm";
    // 500 · 2000 / 1200 = 833.33, shown as whole millimetres.
    QTest::addRow("top") << 500 << "H=833 mm";
}

void tst_PhysicsCore::heightText()
{
    QFETCH(int, h);
    QFETCH(QString, text);
    // The full qualification is needed because this test method has the same name and hides the
    // function.
    QCOMPARE(zant::labs::physics::heightText(h), text);
}

void tst_PhysicsCore::springConstants_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("l0mm");
    QTest::addColumn<double>("knpm");
    QTest::addColumn<QString>("student");
    QTest::addColumn<QString>("teacher");
    QTest::addRow("Ion Popescu") << "Ion Popescu" << 64.0 << 65.0 << "k=65+/-0.731" << "k=65 +/- 0.731";
    QTest::addRow("Ana") << "Ana" << 76.0 << 85.0 << "k=85+/-2.324" << "k=85 +/- 2.324";
    QTest::addRow("diacritics") << "Ștefan Ionescu" << 55.0 << 51.0 << "k=51+/-1.401" << "k=51 +/- 1.401";
}

void tst_PhysicsCore::springConstants()
{
    QFETCH(QString, name);
    QFETCH(double, l0mm);
    QFETCH(double, knpm);
    QFETCH(QString, student);
    QFETCH(QString, teacher);
    // None of the names in the table is the default one, so the call seeds without being forced.
    // The constants must be drawn straight after it, as their values depend on the place in the
    // random sequence.
    seedFromName(name);
    const SpringConstants c = drawSpringConstants();
    QCOMPARE(c.l0mm, l0mm);
    QCOMPARE(c.knpm, knpm);
    QCOMPARE(springAnswer(c, QStringLiteral("+/-")), student);
    QCOMPARE(springAnswer(c, QStringLiteral(" +/- ")), teacher);
}

// Column 3 is the difference of columns 2 and 1, column 5 the weight of the grams in column 4,
// column 6 the weight over the extension, and column 7 the deviation from the mean k. For row 1, k
// = 2 / 0.05 = 40.
void tst_PhysicsCore::springCells_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("result"); // "-": nothing computed
    QTest::addRow("extension") << 3 << 1 << "0.05";
    QTest::addRow("weight from grams") << 5 << 2 << "1.962";
    QTest::addRow("k") << 6 << 1 << "40";
    QTest::addRow("mean k") << 6 << 4 << "45";
    QTest::addRow("deviation") << 7 << 2 << "5";
    // The deviations −5, 5 and 0 are averaged by size, 10 / 3; with their signs they would cancel
    // out to 0.
    QTest::addRow("mean deviation absolute") << 7 << 4 << "3.33333333333333";
    QTest::addRow("typed column") << 1 << 1 << "-";
    QTest::addRow("header row") << 6 << 0 << "-";
    QTest::addRow("extension on means row") << 3 << 4 << "-";
}

void tst_PhysicsCore::springCells()
{
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, result);
    // The first row is the header and the last holds the means, so the rows between them are the
    // measurements. Results are worked out from the texts already in neighbouring cells.
    std::vector<QStringList> cells = {
        springTableHeader(),
        {"1", "0.1", "0.15", "0.05", "200", "2", "40", "-5"},
        {"2", "0.1", "0.2", "0.1", "200", "", "50", "5"},
        {"3", "0.1", "0.2", "0.1", "400", "", "45", "0"},
        {"Valori medii", "", "", "", "", "", "45", ""},
    };
    const auto text = springCell(cells, column, row, 9.81);
    QCOMPARE(text.value_or(QStringLiteral("-")), result);
}

void tst_PhysicsCore::springCellsFailOnText()
{
    std::vector<QStringList> cells = {springTableHeader(), {"1", "abc", "0.2", "", "", "", "", ""},
                                      {"Valori medii", "", "", "", "", "", "", ""}};
    QVERIFY_THROWS_EXCEPTION(zant::ConvertError, springCell(cells, 3, 1, 9.81));
    // A zero extension gives an infinite k; a mean over no rows is not a number.
    std::vector<QStringList> zero = {springTableHeader(), {"1", "0.1", "0.1", "0", "100", "0.981", "", ""},
                                     {"Valori medii", "", "", "", "", "", "", ""}};
    QCOMPARE(*springCell(zero, 6, 1, 9.81), QStringLiteral("INF"));
    std::vector<QStringList> none = {springTableHeader(), {"Valori medii", "", "", "", "", "", "", ""}};
    QCOMPARE(*springCell(none, 6, 1, 9.81), QStringLiteral("NAN"));
}

void tst_PhysicsCore::hangingAtZeroMass()
{
    zant::SetRandSeed(5);
    const SpringHanging h = hangSpring(50, 0, 0.07, 0, 0, 9.81);
    QCOMPARE(h.k, 50.0);
    QCOMPARE(h.l0, 0.07);
    QVERIFY(h.hangs);
    QVERIFY(std::abs(h.pictureHeight - 210) < 1e-9);
    // Spread 0 still consumes two values per draw.
    zant::SetRandSeed(5);
    zant::RandG(0, 0);
    zant::RandG(0, 0);
    // The reference state after one draw for the stiffness and one for the length. Hanging a mass
    // must leave the generator at the same point, otherwise later draws for the same name would
    // change.
    const uint32_t after = zant::RandSeed();
    zant::SetRandSeed(5);
    hangSpring(50, 0, 0.07, 0, 100, 9.81);
    QCOMPARE(zant::RandSeed(), after);
    // A stiffness below zero gives no usable length, which the result reports through this flag.
    QVERIFY(!hangSpring(-1, 0, 0.07, 0, 100, 9.81).hangs);
}

void tst_PhysicsCore::weightPlace()
{
    // The scale is the mass in kilograms to the power 1/8, so 100 g is still drawn at about 0.75
    // of the size that 1 kg gets.
    QVERIFY(std::abs(std::pow(0.1, 1.0 / 8) - hangSpring(50, 0, 0.05, 0, 100, 9.81).weightScale) < 1e-12);
    QCOMPARE(hangSpring(50, 0, 0.05, 0, 1000, 9.81).weightScale, 1.0);
    // The weight overlaps the spring's end by 5 pixels: 67 + 300 − 5. Horizontally it is centred
    // under the picture: 382 + (137 − 109) / 2 = 396.
    QCOMPARE(weightTop(67, 300), 362.0);
    QCOMPARE(weightLeft(382, 137, 1, 109), 396.0);
}

void tst_PhysicsCore::coilGeometry()
{
    const CoilGeometry c = zant::labs::physics::coilGeometry(520, 5, 50);
    // Five turns share the height left after 10 pixels at either end: (520 − 20) / 5 = 100.
    QCOMPARE(c.period, 100.0);
    // The coil starts and ends on its centre line.
    QVERIFY(std::abs(std::sin(c.phaseAt(10))) < 1e-12);
    QVERIFY(std::abs(std::sin(c.phaseAt(510))) < 1e-12);
    // A quarter of a turn below the start, 10 + 25, the coil is at its widest. Either side is
    // accepted.
    QVERIFY(std::abs(std::sin(c.phaseAt(35)) - 1) < 1e-12 || std::abs(std::sin(c.phaseAt(35)) + 1) < 1e-12);
    QVERIFY(CoilGeometry::backHalf(M_PI));
    QVERIFY(!CoilGeometry::backHalf(0.1));
}

void tst_PhysicsCore::coilPicture()
{
    QImage img;
    DrawArcSinV(img, QSizeF(137, 300), 5, 5, SpringPointer::A);
    // The image was null before the call, so the function creates it in the requested size.
    QCOMPARE(img.size(), QSize(137, 300));
    // The pointer of variant A: filled red just left of the centre above the bottom.
    QCOMPARE(QColor(img.pixel(64, 295)).rgb() & 0xFFFFFF, 0xFF0000u);
    // Beside the coil the picture stays transparent, so what lies behind it on the canvas shows
    // through.
    QCOMPARE(qAlpha(img.pixel(5, 150)), 0);
    QImage b;
    DrawArcSinV(b, QSizeF(137, 300), 5, 5, SpringPointer::B);
    // Variant B's line to the left of the pointer, on the bottom row.
    QVERIFY(qAlpha(b.pixel(30, 299)) > 0);
    QCOMPARE(qAlpha(img.pixel(30, 299)), 0);
    // A picture too short for a turn still ends without drawing a coil.
    QImage tiny;
    DrawArcSinV(tiny, QSizeF(137, 15), 5, 5, SpringPointer::A);
    QCOMPARE(tiny.size(), QSize(137, 15));
}

// At 3 pixels per millimetre tick 10 completes the first centimetre, but its number is stored on
// tick 9, at y 27; in tick 10 a 0 means no number.
void tst_PhysicsCore::rulerTicksLabelTheTickBefore()
{
    const std::vector<RulerTick> ticks = rulerTicks(622, 3);
    QCOMPARE(ticks.front().y, 0.0);
    QCOMPARE(ticks.front().halfLength, 10.0);
    QCOMPARE(ticks[5].halfLength, 5.0);
    QCOMPARE(ticks[1].halfLength, 3.0);
    QCOMPARE(ticks[9].centimetre, 1);
    QCOMPARE(ticks[9].y, 27.0);
    QCOMPARE(ticks[10].centimetre, 0);
    // The ruler runs one tick past its height: 622 lies between 621 and 624, and the tick at 624
    // is kept.
    QVERIFY(ticks.back().y >= 622);
    QVERIFY(ticks[ticks.size() - 2].y < 622);
}

void tst_PhysicsCore::markLines_data()
{
    QTest::addColumn<double>("mass");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("line");
    QTest::addRow("100 g is 1 N") << 100.0 << 210.0 << "1N :210";
    QTest::addRow("two decimals") << 300.0 << 450.456 << "3N :450.46";
    // The force is rounded to whole newtons, so 0.4905 becomes 0. The height keeps two decimals,
    // and a tie goes to the even digit: 100.125 gives 100.12.
    QTest::addRow("half to even") << 50.0 << 100.125 << "0N :100.12";
    QTest::addRow("zero") << 0.0 << 150.0 << "0N :150";
}

void tst_PhysicsCore::markLines()
{
    QFETCH(double, mass);
    QFETCH(double, y);
    QFETCH(QString, line);
    QCOMPARE(markLine(mass, 9.81, y), line);
}

// The step is (y1 − y0) / n, and the first tick beyond 700 still counts. With a step of 3 that is
// 200 + 167 · 3 = 701, hence 168 ticks.
void tst_PhysicsCore::subdivisions_data()
{
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("y1");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("stopped");
    // From the first mark until a tick lies more than 500 pixels below p1 (y 200).
    QTest::addRow("ten of 3 pixels") << 200.0 << 230.0 << 10 << 168 << false;
    QTest::addRow("five of 10 pixels") << 200.0 << 250.0 << 5 << 52 << false;
    QTest::addRow("equal marks") << 200.0 << 200.0 << 10 << 1 << true;
    QTest::addRow("second above first") << 200.0 << 150.0 << 10 << 1 << true;
    // The step is 0.0001 pixels, which would need millions of ticks to reach the end, so the fixed
    // limit ends the loop and sets the stopped flag.
    QTest::addRow("too fine") << 200.0 << 200.001 << 10 << kMaxSubdivisionTicks << true;
}

void tst_PhysicsCore::subdivisions()
{
    QFETCH(double, y0);
    QFETCH(double, y1);
    QFETCH(int, n);
    QFETCH(int, count);
    QFETCH(bool, stopped);
    const SubdivisionTicks t = subdivisionTicks(y0, y1, n, 200);
    QCOMPARE(int(t.ticks.size()), count);
    QCOMPARE(t.stopped, stopped);
    QCOMPARE(t.ticks.front().first, y0);
    QCOMPARE(t.ticks.front().second, 17.0);
    // The medium length belongs to the fifth tick whether the gap is cut into 5 or 10 parts.
    if (count > 5)
        QCOMPARE(t.ticks[5].second, 14.0);
}

void tst_PhysicsCore::subdivisionsNeedTwoMarks()
{
    QImage img;
    QVERIFY_THROWS_EXCEPTION(zant::UserError,
                             DrawSBD(img, QSizeF(175, 625), 10, QPointF(55, 200), {QStringLiteral("1N :200")}));
    QVERIFY_THROWS_EXCEPTION(zant::ConvertError,
                             DrawSBD(img, QSizeF(175, 625), 10, QPointF(55, 200),
                                     {QStringLiteral("1N :200"), QStringLiteral("2N :x")}));
    // Both failures happen before the image is touched, so a bad memo leaves the existing picture
    // as it was.
    QVERIFY(img.isNull());
    const SubdivisionTicks t = DrawSBD(img, QSizeF(175, 625), 10, QPointF(55, 200),
                                       {QStringLiteral("1N :200"), QStringLiteral("2N :230")});
    QCOMPARE(int(t.ticks.size()), 168);
    QVERIFY(qAlpha(img.pixel(50, 200)) > 0);
}

void tst_PhysicsCore::bitmapKeepsContentAtSameSize()
{
    QImage img;
    QStringList memo;
    QPointF p2;
    DrawSegm(img, QSizeF(175, 625), QPointF(55, 100), p2, 100, 9.81, memo);
    DrawSegm(img, QSizeF(175, 625), QPointF(55, 100), p2, 100, 9.81, memo);
    // Marking the same place twice adds two lines; repeated marks are not merged.
    QCOMPARE(memo, (QStringList{QStringLiteral("1N :100"), QStringLiteral("1N :100")}));
    // The mark is a line from x 55 to x 40 at the height of p1, and p2 returns its left end. The
    // pixels tested at x 48 lie on it.
    QCOMPARE(p2, QPointF(40, 100));
    DrawSegm(img, QSizeF(175, 625), QPointF(55, 300), p2, 200, 9.81, memo);
    QVERIFY(qAlpha(img.pixel(48, 100)) > 0); // the first mark is still there
    QVERIFY(qAlpha(img.pixel(48, 300)) > 0);
    DrawSegm(img, QSizeF(175, 626), QPointF(55, 300), p2, 200, 9.81, memo);
    QCOMPARE(qAlpha(img.pixel(48, 100)), 0); // a resized picture starts empty
}

// The test class is defined in this source file, so its generated meta-object code has to be
// included here, after the class.
QTEST_MAIN(tst_PhysicsCore)
#include "tst_physicscore.moc"
