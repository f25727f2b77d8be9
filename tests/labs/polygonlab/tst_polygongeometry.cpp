// The polygon lab's measuring routines against the values worked out by hand.
#include "labs/polygonlab/polygongeometry.h"

#include <QTest>
#include <cmath>

using namespace zant::polygonlab;

// Checks area, centroid, perimeter and polar moment of small polygons against known figures, then
// point location, sorting, snapping, the grid images and the arrow-key turn. Each _data slot fills
// a table, and Qt Test runs the slot of the matching name once per row, fetching the columns by
// name. Polygon rows come from poly, and reversed turns some of them round because the sign of
// certain results depends on the winding. Routines are also held against each other: three
// perimeters must agree, and the counted moment must match the formula. TPolygon has to be known
// to Qt's metatype system before it can be a table column.
Q_DECLARE_METATYPE(TPolygon)

namespace {

// Keeps the corners in the order given and does not repeat the first one at the end. The routines
// close the outline themselves: the 30 by 15 rectangle has four points and a perimeter of 30 + 15
// + 30 + 15 = 90.
TPolygon poly(std::initializer_list<std::pair<float, float>> pts)
{
    TPolygon p;
    for (auto [x, y] : pts)
        p.push_back({x, y});
    return p;
}

// Works on its own copy, so the caller can go on using the polygon in its first winding.
TPolygon reversed(TPolygon p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

// The tolerance is relative to the expected value b once that exceeds 1 and absolute below it.
// With the default, 450 may be off by 4.5e-7, while an expected 0 still allows 1e-9 instead of
// demanding an exact hit.
bool near(double a, double b, double tol = 1e-9)
{
    return std::abs(a - b) <= tol * std::max(1.0, std::abs(b));
}

} // namespace

class TestPolygonGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds the table for a slot by the suffix _data, so the two names must be changed
    // together.
    void momentRoutine_data();
    void momentRoutine();
    void trapezoidRoutine_data();
    void trapezoidRoutine();
    void fanRoutine_data();
    void fanRoutine();
    void pointInPoly_data();
    void pointInPoly();
    void sortDescending_data();
    void sortDescending();
    void snapping_data();
    void snapping();
    void numericMoment_data();
    void numericMoment();
    void numericMomentWithoutArea();
    void gridLines_data();
    void gridLines();
    void gridAxes();
    void arrowKeys_data();
    void arrowKeys();
};

// The signs of s and ic follow the winding, while the perimeter and the centroid do not.
// "Clockwise" is meant as seen on screen, with y growing downwards.
void TestPolygonGeometry::momentRoutine_data()
{
    QTest::addColumn<TPolygon>("p");
    QTest::addColumn<double>("prm");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("xc");
    QTest::addColumn<double>("yc");
    QTest::addColumn<double>("ic");
    const TPolygon rect = poly({{0, 0}, {30, 0}, {30, 15}, {0, 15}});
    // The polar moment about the centroid is area * (w² + h²) / 12, here 450 * (900 + 225) / 12 =
    // 42187.5, negative for this winding.
    QTest::addRow("rectangle clockwise") << rect << 90.0 << -450.0 << 15.0 << 7.5 << -42187.5;
    QTest::addRow("rectangle counter-clockwise") << reversed(rect) << 90.0 << 450.0 << 15.0 << 7.5 << 42187.5;
    // For a right triangle with legs of 30 the moment is 30 * 30 * (900 + 900) / 36 = 45000, and
    // the centroid lies a third of the way along each leg.
    QTest::addRow("right triangle") << poly({{0, 0}, {30, 0}, {0, 30}}) << 60 + std::sqrt(1800.0) << -450.0 << 10.0
                                    << 10.0 << -45000.0;
    // Three squares of side 30 centred at (15,15), (45,15) and (15,45) average to (25,25). Their
    // own moments give 3 * 135000 = 405000, and their offsets from the centroid add 900 * (200 +
    // 500 + 500) = 1080000, together 1485000.
    QTest::addRow("L shape") << poly({{0, 0}, {60, 0}, {60, 30}, {30, 30}, {30, 60}, {0, 60}}) << 240.0 << -2700.0
                             << 25.0 << 25.0 << -1485000.0;
    // Moving the rectangle by (100,200) may move only the centroid; area and moment stay as in the
    // first row because the moment is taken about the centroid.
    QTest::addRow("shifted rectangle") << poly({{100, 200}, {130, 200}, {130, 215}, {100, 215}}) << 90.0 << -450.0
                                       << 115.0 << 207.5 << -42187.5;
    // With zero area the centroid would be a division by zero, so the routine must answer 0 for
    // it. The perimeter still counts the way back: 30 + 30 + 60 = 120.
    QTest::addRow("flat (no area)") << poly({{0, 0}, {30, 0}, {60, 0}}) << 120.0 << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestPolygonGeometry::momentRoutine()
{
    QFETCH(TPolygon, p);
    QFETCH(double, prm);
    QFETCH(double, s);
    QFETCH(double, xc);
    QFETCH(double, yc);
    QFETCH(double, ic);
    const MomentResult r = CalcPPlgMDTmm(p);
    QVERIFY2(near(r.prm, prm), qPrintable(QString::number(r.prm, 'g', 17)));
    QVERIFY2(near(r.s, s), qPrintable(QString::number(r.s, 'g', 17)));
    QVERIFY2(near(r.xc, xc), qPrintable(QString::number(r.xc, 'g', 17)));
    QVERIFY2(near(r.yc, yc), qPrintable(QString::number(r.yc, 'g', 17)));
    // The moment is the largest number here, built from higher powers of the coordinates, so it
    // gets a looser relative tolerance than the rest.
    QVERIFY2(near(r.ic, ic, 1e-7), qPrintable(QString::number(r.ic, 'g', 17)));
}

// The sign convention is the opposite of the moment routine's: the same clockwise rectangle gives
// +450 here and -450 there. Code that swaps one routine for the other has to allow for that.
void TestPolygonGeometry::trapezoidRoutine_data()
{
    QTest::addColumn<TPolygon>("p");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("xc");
    QTest::addColumn<double>("yc");
    const TPolygon rect = poly({{0, 0}, {30, 0}, {30, 15}, {0, 15}});
    QTest::addRow("rectangle clockwise") << rect << 450.0 << 15.0 << 7.5;
    QTest::addRow("rectangle counter-clockwise") << reversed(rect) << -450.0 << 15.0 << 7.5;
    QTest::addRow("right triangle") << poly({{0, 0}, {30, 0}, {0, 30}}) << 450.0 << 10.0 << 10.0;
    QTest::addRow("L shape") << poly({{0, 0}, {60, 0}, {60, 30}, {30, 30}, {30, 60}, {0, 60}}) << 2700.0 << 25.0
                             << 25.0;
    QTest::addRow("no area") << poly({{0, 0}, {30, 0}}) << 0.0 << 0.0 << 0.0;
}

void TestPolygonGeometry::trapezoidRoutine()
{
    QFETCH(TPolygon, p);
    QFETCH(double, s);
    QFETCH(double, xc);
    QFETCH(double, yc);
    const TrapezoidResult r = CalcCGP_mtr(p);
    QVERIFY(near(r.s, s));
    QVERIFY(near(r.xc, xc));
    QVERIFY(near(r.yc, yc));
    // The table has no perimeter column; the moment routine, tested on its own above, supplies the
    // expected value, also for the two-point row.
    QVERIFY(near(r.prm, CalcPPlgMDTmm(p).prm));
}

// The L shape matters most here, being concave. The rows with an area are all wound clockwise on
// screen and expect a positive s.
void TestPolygonGeometry::fanRoutine_data()
{
    QTest::addColumn<TPolygon>("p");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("xc");
    QTest::addColumn<double>("yc");
    QTest::addRow("L shape") << poly({{0, 0}, {60, 0}, {60, 30}, {30, 30}, {30, 60}, {0, 60}}) << 2700.0 << 25.0
                             << 25.0;
    QTest::addRow("rectangle") << poly({{0, 0}, {30, 0}, {30, 15}, {0, 15}}) << 450.0 << 15.0 << 7.5;
    QTest::addRow("triangle") << poly({{0, 0}, {30, 0}, {0, 30}}) << 450.0 << 10.0 << 10.0;
    QTest::addRow("two points") << poly({{0, 0}, {30, 0}}) << 0.0 << 0.0 << 0.0;
}

void TestPolygonGeometry::fanRoutine()
{
    QFETCH(TPolygon, p);
    QFETCH(double, s);
    QFETCH(double, xc);
    QFETCH(double, yc);
    const FanResult r = CalcPlg1(p);
    QVERIFY2(near(r.s, s, 1e-9), qPrintable(QString::number(r.s, 'g', 17)));
    QVERIFY(near(r.xcr, xc, 1e-9));
    QVERIFY(near(r.ycr, yc, 1e-9));
    QVERIFY(near(r.prm, CalcPPlgMDTmm(p).prm));
}

// The edges are half-open: a point on the left or top edge counts as inside, one on the right or
// bottom edge as outside. Both windings must agree on this.
void TestPolygonGeometry::pointInPoly_data()
{
    QTest::addColumn<TPolygon>("p");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<bool>("inside");
    const TPolygon sq = poly({{10, 10}, {40, 10}, {40, 40}, {10, 40}});
    const TPolygon sqr = reversed(sq);
    QTest::addRow("empty polygon") << TPolygon() << 0.f << 0.f << false;
    for (const auto &[name, s] : {std::pair{"cw", sq}, std::pair{"ccw", sqr}}) {
        QTest::addRow("%s centre", name) << s << 25.f << 25.f << true;
        QTest::addRow("%s left edge", name) << s << 10.f << 25.f << true;
        QTest::addRow("%s top edge", name) << s << 25.f << 10.f << true;
        QTest::addRow("%s right edge", name) << s << 40.f << 25.f << false;
        QTest::addRow("%s bottom edge", name) << s << 25.f << 40.f << false;
        QTest::addRow("%s outside", name) << s << 50.f << 25.f << false;
        QTest::addRow("%s left of it", name) << s << 0.f << 25.f << false;
    }
    const TPolygon l = poly({{0, 0}, {60, 0}, {60, 30}, {30, 30}, {30, 60}, {0, 60}});
    // (45,45) lies inside the bounding box of the L but in its cut-out corner, so a test of the
    // box alone would get it wrong.
    QTest::addRow("L notch") << l << 45.f << 45.f << false;
    QTest::addRow("L arm") << l << 15.f << 45.f << true;
}

void TestPolygonGeometry::pointInPoly()
{
    QFETCH(TPolygon, p);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(bool, inside);
    QCOMPARE(PointInPoly({x, y}, p), inside);
}

// The column "last" is the index of the last element to sort, inclusive, not a count: six values
// go with 5.
void TestPolygonGeometry::sortDescending_data()
{
    QTest::addColumn<QList<double>>("in");
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<double>>("out");
    QTest::addRow("repeats") << QList<double>{3, 1, 3, 2, 1, 3} << 5 << QList<double>{3, 3, 3, 2, 1, 1};
    QTest::addRow("all equal") << QList<double>{2, 2, 2} << 2 << QList<double>{2, 2, 2};
    QTest::addRow("ascending") << QList<double>{0.5, 1.5, 6.2} << 2 << QList<double>{6.2, 1.5, 0.5};
    // Sorting up to index 2 must leave the 9 at index 3 where it is, although it is the largest
    // value.
    QTest::addRow("only the first three") << QList<double>{1, 2, 3, 9} << 2 << QList<double>{3, 2, 1, 9};
    QTest::addRow("one value") << QList<double>{4} << 0 << QList<double>{4};
}

void TestPolygonGeometry::sortDescending()
{
    QFETCH(QList<double>, in);
    QFETCH(int, last);
    QFETCH(QList<double>, out);
    std::vector<double> a(in.begin(), in.end());
    SortAR(a, last);
    QCOMPARE(QList<double>(a.begin(), a.end()), out);
}

void TestPolygonGeometry::snapping_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("snapped");
    QTest::addRow("down") << 7.0 << 0.0;
    QTest::addRow("half to even 0") << 7.5 << 0.0;
    QTest::addRow("half to even 30") << 22.5 << 30.0;
    QTest::addRow("up") << 8.0 << 15.0;
    QTest::addRow("negative half") << -7.5 << 0.0;
    QTest::addRow("exact") << 390.0 << 390.0;
}

void TestPolygonGeometry::snapping()
{
    QFETCH(double, v);
    QFETCH(double, snapped);
    QCOMPARE(snap15(v), snapped);
}

void TestPolygonGeometry::numericMoment_data()
{
    QTest::addColumn<TPolygon>("p");
    QTest::addColumn<double>("exact");
    QTest::addRow("rectangle") << poly({{0, 0}, {30, 0}, {30, 15}, {0, 15}}) << 42187.5;
    QTest::addRow("shifted square") << poly({{150, 150}, {240, 150}, {240, 240}, {150, 240}})
                                    << 90.0 * 90 * (90.0 * 90 + 90.0 * 90) / 12;
    QTest::addRow("L shape") << poly({{0, 0}, {60, 0}, {60, 30}, {30, 30}, {30, 60}, {0, 60}}) << 1485000.0;
    // The expected value comes from the moment formula instead of a hand calculation. The absolute
    // value is needed because the formula's sign depends on the winding and the counted moment is
    // positive.
    QTest::addRow("triangle") << poly({{90, 90}, {300, 120}, {150, 300}}) << std::abs(CalcPPlgMDTmm(poly({{90, 90}, {300, 120}, {150, 300}})).ic);
}

void TestPolygonGeometry::numericMoment()
{
    QFETCH(TPolygon, p);
    QFETCH(double, exact);
    const NumericMoment r = CalcN_MIP_detail(p, 1e-4);
    QVERIFY2(r.converged, qPrintable(QStringLiteral("k=%1").arg(r.k)));
    // Grid counting: within a fraction of a percent of the formula.
    QVERIFY2(std::abs(r.mip - exact) / exact < 0.01,
             qPrintable(QStringLiteral("mip=%1 exact=%2 k=%3").arg(r.mip).arg(exact).arg(r.k)));
    QCOMPARE(CalcN_MIP(p, 1e-4), r.mip);
    // The counting visits only the box of the polygon; a naive pass over the
    // whole square gives the same sum.
    const TrapezoidResult c = CalcCGP_mtr(p);
    // Cell centres are sampled at half-integers, so they never fall on the edges of a polygon with
    // whole, axis-parallel sides. The 1/6 is the polar moment of a unit cell about its own centre,
    // (1 + 1) / 12. With it the 30 by 15 rectangle already comes out exactly at k = 1: 42112.5
    // from the distances plus 450 / 6 = 75 gives 42187.5.
    double naive = 0;
    const int k = 1;
    for (int i = 0; i <= 500 * k; ++i)
        for (int j = 0; j <= 500 * k; ++j) {
            const double x = double(i) / k - 0.5, y = double(j) / k - 0.5;
            if (PointInPoly({float(x), float(y)}, p))
                naive += (x - c.xc) * (x - c.xc) + (y - c.yc) * (y - c.yc) + 1.0 / 6;
        }
    QCOMPARE(momentPass(p, 1, c.xc, c.yc), naive);
}

void TestPolygonGeometry::numericMomentWithoutArea()
{
    // No cell centre inside: 0 at once instead of refining for ever.
    const NumericMoment r = CalcN_MIP_detail(poly({{10, 10}, {20, 10}}), 1e-4);
    QCOMPARE(r.mip, 0.0);
    QCOMPARE(r.k, 1);
    QCOMPARE(CalcN_MIP(TPolygon(), 1e-4), 0.0);
}

// Lines fall on multiples of 3, stronger on multiples of 15 and strongest on multiples of 30.
// Position 0 gets none although it is a multiple, and 498 = 166 * 3 is the last within 500 pixels.
void TestPolygonGeometry::gridLines_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("alpha");
    QTest::addRow("no line at 0") << 0 << 0;
    QTest::addRow("between lines") << 4 << 0;
    QTest::addRow("millimetre 3") << 3 << 77;
    QTest::addRow("5 mm at 15") << 15 << 153;
    QTest::addRow("1 cm at 30") << 30 << 255;
    QTest::addRow("last at 498") << 498 << 77;
    QTest::addRow("none at 499") << 499 << 0;
}

void TestPolygonGeometry::gridLines()
{
    QFETCH(int, x);
    QFETCH(int, alpha);
    const QImage grid = DrawHmmM(QSizeF(500, 500));
    QCOMPARE(grid.size(), QSize(500, 500));
    // Row 1 lies between horizontal lines, so only the vertical line shows.
    const QRgb px = grid.pixel(x, 1);
    // One step of slack allows for rounding when the opacity is turned into an 8-bit alpha.
    QVERIFY2(std::abs(qAlpha(px) - alpha) <= 1, qPrintable(QString::number(qAlpha(px))));
    if (alpha)
        QCOMPARE(qRed(px) + qGreen(px) + qBlue(px), 0);
    // The horizontal lines are the same along the height.
    QVERIFY(std::abs(qAlpha(grid.pixel(1, x)) - alpha) <= 1);
}

void TestPolygonGeometry::gridAxes()
{
    GridAxes axes;
    const QImage grid = DrawHmmMAxes(QSizeF(400, 400), &axes);
    QCOMPARE(axes.x00, 210.f);
    QCOMPARE(axes.y00, 210.f);
    // The axes: red, 1.5 wide from 210 (pixel 210 full, 211 half).
    const QRgb axis = grid.pixel(210, 1);
    QCOMPARE(qAlpha(axis), 255);
    QCOMPARE(qRed(axis), 255);
    QCOMPARE(qGreen(axis), 0);
    // Half coverage of an opaque line gives an alpha near 127; the wide range leaves room for
    // differences in antialiasing.
    QVERIFY(qAlpha(grid.pixel(211, 1)) > 100 && qAlpha(grid.pixel(211, 1)) < 160);
    QCOMPARE(qRed(grid.pixel(1, 210)), 255);
    // The other centimetre lines stay black.
    QCOMPARE(grid.pixel(180, 1), qRgba(0, 0, 0, 255));
}

// Right and Left turn by a whole unit, Up and Down by a tenth, and another key must give exactly
// 0.
void TestPolygonGeometry::arrowKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("turn");
    QTest::addRow("right") << int(Qt::Key_Right) << 1.0;
    QTest::addRow("up") << int(Qt::Key_Up) << 0.1;
    QTest::addRow("left") << int(Qt::Key_Left) << -1.0;
    QTest::addRow("down") << int(Qt::Key_Down) << -0.1;
    QTest::addRow("other") << int(Qt::Key_A) << 0.0;
}

void TestPolygonGeometry::arrowKeys()
{
    QFETCH(int, key);
    QFETCH(double, turn);
    QCOMPARE(arrowKeyTurn(key), turn);
}

// No window is opened and the grids are read from a QImage, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestPolygonGeometry)
#include "tst_polygongeometry.moc"
