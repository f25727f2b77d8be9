// The vector lab's routines and its problem generator with a fixed seed. The
// expected problems were worked out apart from this code, draw by draw.
#include "labs/vectorlab/vectorgeometry.h"
#include "shared/core/random.h"

#include <QTest>
#include <cmath>

using namespace zant::vectorlab;
using zant::polygonlab::PointS;

namespace {

// Builds a vector from its start point to its end point; swapping the pairs reverses its
// direction.
Tvct vec(float x1, float y1, float x2, float y2)
{
    return Tvct{{x1, y1}, {x2, y2}};
}

} // namespace

// Tests the routines without a window. The small ones get hand-made vectors, while the problem
// tests seed the generator and call drawProblem() repeatedly, so variant n is the nth problem
// after the seed. The answer texts are then compared character by character, which also fixes the
// number of draws, their order and the float precision.
class TestVectorGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ccc_data();
    void ccc();
    void cccWithoutLength();
    void anglee_data();
    void anglee();
    void arrowhead();
    void draggableVector();
    void arrowsAccumulate();
    void seededProblems_data();
    void seededProblems();
    void gimnaziuAnswers_data();
    void gimnaziuAnswers();
    void quartersAndSnapping();
    void fanScaled();
};

void TestVectorGeometry::ccc_data()
{
    QTest::addColumn<float>("cx");
    QTest::addColumn<float>("cy");
    QTest::addColumn<float>("uac");
    // The first vector is (30, 40), so with (0, 20) the cosine is 800 / (50 * 20) = 0.8. The cast
    // matches the column's type, which QFETCH requires.
    QTest::addRow("36.87 degrees") << 0.f << 20.f << float(std::acos(0.8) * 180 / M_PI);
    QTest::addRow("parallel") << 60.f << 80.f << 0.f;
    QTest::addRow("opposite") << -60.f << -80.f << 180.f;
}

void TestVectorGeometry::ccc()
{
    QFETCH(float, cx);
    QFETCH(float, cy);
    QFETCH(float, uac);
    // The second and third vectors start away from the origin, so a routine that used end points
    // instead of differences would fail.
    const std::vector<Tvct> v = {vec(0, 0, 30, 40), vec(5, 5, 15, 0), vec(1, 1, 1 + cx, 1 + cy)};
    const CccResult r = CCC(v);
    QCOMPARE(r.a1x, 0.f);
    QCOMPARE(r.a2y, 40.f);
    QCOMPARE(r.mda, 50.f);
    // The parallel and opposite rows sit at the ends of the arc cosine's range, where a cosine
    // rounded just past 1 or -1 would give NaN instead of 0 or 180.
    QCOMPARE(r.uac, uac);
    // The sum of the first two vectors: 30 + 10 = 40 and 40 - 5 = 35.
    QCOMPARE(r.rabx, 40.f);
    QCOMPARE(r.raby, 35.f);
}

// A first vector without length leaves the angle undefined. It stays NaN instead of becoming 0,
// and singleText() spells it in capitals.
void TestVectorGeometry::cccWithoutLength()
{
    const std::vector<Tvct> v = {vec(0, 0, 0, 0), vec(0, 0, 1, 1), vec(0, 0, 3, 4)};
    QVERIFY(std::isnan(CCC(v).uac));
    QCOMPARE(singleText(CCC(v).uac), QStringLiteral("NAN"));
}

// Directions from (10, 10) with y growing downwards. The results do not share one range: straight
// up is 3*pi/2, while up left is -3*pi/4, as atan2 gives it. Folding them into a single range
// would break these rows. Two equal points give 0.
void TestVectorGeometry::anglee_data()
{
    QTest::addColumn<float>("x2");
    QTest::addColumn<float>("y2");
    QTest::addColumn<double>("angle");
    QTest::addRow("up") << 10.f << 0.f << 3 * M_PI / 2;
    QTest::addRow("down") << 10.f << 20.f << M_PI / 2;
    QTest::addRow("left") << 0.f << 10.f << M_PI;
    QTest::addRow("right") << 20.f << 10.f << 0.0;
    QTest::addRow("none") << 10.f << 10.f << 0.0;
    QTest::addRow("down right") << 20.f << 20.f << M_PI / 4;
    QTest::addRow("up left") << 0.f << 0.f << -3 * M_PI / 4;
}

void TestVectorGeometry::anglee()
{
    QFETCH(float, x2);
    QFETCH(float, y2);
    QFETCH(double, angle);
    QCOMPARE(Anglee({10, 10}, {x2, y2}), angle);
}

void TestVectorGeometry::arrowhead()
{
    // Pointing right: corners 9 back at +-30 degrees, rounded.
    auto c = arrowheadCorners({100, 50}, 0, 9);
    QCOMPARE(c[0], QPointF(92, 46)); // 100 - 7.79 -> 92, 50 - 4.5 -> 46 (half to even)
    QCOMPARE(c[1], QPointF(100, 50));
    QCOMPARE(c[2], QPointF(92, 54));
    // Pointing up (3*pi/2): the head opens downwards.
    c = arrowheadCorners({100, 50}, 3 * M_PI / 2, 9);
    // The same head turned: the corners lie 7.79 below the tip and 4.5 to each side. 95.5 and
    // 104.5 both round to the even number, 96 and 104; rounding halves up would give 105.
    QCOMPARE(c[0], QPointF(96, 58));
    QCOMPARE(c[2], QPointF(104, 58));
}

// Samples the arrow picture on the line, just above it, inside the head and behind the head, to
// fix the row, the thickness and the transparent background.
void TestVectorGeometry::draggableVector()
{
    const QImage img = drawVect(150, 15);
    QCOMPARE(img.size(), QSize(150, 15));
    // The line on row 8 (7.5 to even), the red head from x = 143 to 149.
    QCOMPARE(qAlpha(img.pixel(10, 8)), 255);
    QCOMPARE(qAlpha(img.pixel(10, 7)), 0);
    QCOMPARE(img.pixel(146, 8), qRgba(255, 0, 0, 255));
    QCOMPARE(img.pixel(144, 5), qRgba(255, 0, 0, 255));
    QCOMPARE(qAlpha(img.pixel(141, 4)), 0);
}

void TestVectorGeometry::arrowsAccumulate()
{
    QImage img(200, 200, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    // A green marker, checked after four arrows, shows that DrawArrow adds to the picture it is
    // given and does not clear it.
    img.setPixel(5, 5, qRgb(0, 255, 0));
    DrawArrow(img, {20.5, 20.5}, {100.5, 20.5});
    DrawArrow(img, {20.5, 60.5}, {100.5, 60.5});
    DrawArrow(img, {150.5, 180.5}, {150.5, 100.5});
    DrawArrow(img, {30.5, 150.5}, {90.5, 120.5});
    QCOMPARE(img.pixel(5, 5), qRgb(0, 255, 0));
    // Three points lie halfway along an arrow. (97, 19) is one row off the first line and is dark
    // because the head is wider there; (150, 103) lies close behind the third arrow's tip.
    for (QPoint p : {QPoint(60, 20), QPoint(60, 60), QPoint(150, 140), QPoint(97, 19), QPoint(150, 103)})
        QVERIFY2(qGray(img.pixel(p)) < 100, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
}

// The memo lists the running sum term by term. In variant 1 it ends at (-65, -30), so |R| is
// sqrt(5125). The printed 71.5891036987305 is that root held in a float; worked in double it would
// end in 53163818, so changing the type changes the text. An empty memo column means that the memo
// is not compared.
void TestVectorGeometry::seededProblems_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("rs");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("memo");
    QTest::addRow("series 3, variant 1")
        << 1 << "-A+B+C+D"
        << QStringList{"Varianta 1", "1, |R|= 71.5891036987305  Alfa=-155.224853515625",
                       "2, Produsul scalar (A,B)= 750", "3, Produsul vectorial [C,D]x= 0 [C,D]y= 0[C,D]z= -400",
                       "4. PVDx= 5625     PVDy= -5625      PVDz= 0"}
        << QStringList{"-Arx=-25ry=-25", "-A+Brx=-10ry=-10", "-A+B+Crx=-45ry=-30", "-A+B+C+Drx=-65ry=-30",
                       "R=71.5891036987305   alfa=-155.224853515625"};
    QTest::addRow("series 3, variant 2")
        << 2 << "+A-B-C+D"
        << QStringList{"Varianta 2", "1, |R|= 62.6498222351074  Alfa=-28.6104602813721",
                       "2, Produsul scalar (A,B)= -850", "3, Produsul vectorial [C,D]x= 0 [C,D]y= 0[C,D]z= -1650",
                       "4. PVDx= -1000     PVDy= 8000      PVDz= 0"}
        << QStringList();
}

void TestVectorGeometry::seededProblems()
{
    QFETCH(int, variant);
    QFETCH(QString, rs);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, memo);
    zant::SetRandSeed(3);
    VectorProblem p;
    // Each pass overwrites p, and the last one is the variant under test. Earlier problems still
    // have to be drawn, because they use up random numbers.
    for (int i = 1; i <= variant; ++i)
        p = drawProblem();
    QCOMPARE(p.Rs, rs);
    QCOMPARE(liceuAnswers(variant, p), answers);
    if (!memo.isEmpty())
        QCOMPARE(p.memo, memo);
    QCOMPARE(liceuStatement(p), QStringLiteral("1. Calculați modulul  vectorului R=") + rs
                                    + QStringLiteral(" și unghiul (în grade) format cu axa Ox"));
    // The vectors lie in a plane, so their vector product has a z part alone, and the double
    // product falls back into the plane with z = 0.
    QCOMPARE(p.pvx, 0.f);
    QCOMPARE(p.pvy, 0.f);
    QCOMPARE(p.pvdz, 0.f);
    QCOMPARE(p.picture.size(), QSize(400, 400));
}

// Uses the same seed as the other level, so the problems are the same. In variant 1, A is (25, 25)
// and B is (15, 15), hence Rx = Ry = 40 here and the scalar product 750 there.
void TestVectorGeometry::gimnaziuAnswers_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QStringList>("answers");
    QTest::addRow("variant 1") << 1
                               << QStringList{"Rezolvări: ", "Varianta 1", "1.  x1A =-60; y1A=15; x2A=-35; y2A=40",
                                              "2,  modA =35.355339050293  Alfa=45", "3, Alfa(A,C)= 164.744888305664",
                                              "4, Rx=40 Ry=40"};
    QTest::addRow("variant 2") << 2
                               << QStringList{"Rezolvări: ", "Varianta 2", "1.  x1A =-55; y1A=40; x2A=-15; y2A=45",
                                              "2,  modA =40.3112869262695  Alfa=7.12501621246338",
                                              "3, Alfa(A,C)= 29.7448768615723", "4, Rx=20 Ry=-5"};
}

void TestVectorGeometry::gimnaziuAnswers()
{
    QFETCH(int, variant);
    QFETCH(QStringList, answers);
    zant::SetRandSeed(3);
    VectorProblem p;
    for (int i = 1; i <= variant; ++i)
        p = drawProblem();
    // The namespace is spelled out because this test slot has the same name and would hide the
    // function.
    QCOMPARE(zant::vectorlab::gimnaziuAnswers(variant, p), answers);
}

// Checks the limits on 60 problems instead of exact values. The ranges are not mirrored: left is
// -65 to -5 but right is 0 to 60, and likewise 5 to 65 above and -60 to 0 below.
void TestVectorGeometry::quartersAndSnapping()
{
    zant::SetRandSeed(777);
    int redraws = 0;
    for (int n = 0; n < 60; ++n) {
        const VectorProblem p = drawProblem();
        redraws += p.redraws;
        // A upper left, B upper right, C lower right, D lower left (mm, y up).
        const int sx[4] = {-1, 1, 1, -1}, sy[4] = {1, 1, -1, -1};
        for (int k = 0; k < 4; ++k) {
            for (PointS pt : {p.vvs[k].p1, p.vvs[k].p2}) {
                // Coordinates sit on a 5 mm grid. Such whole numbers are exact in a float, so the
                // remainder can be compared with zero.
                QCOMPARE(std::fmod(pt.x, 5.f), 0.f);
                QCOMPARE(std::fmod(pt.y, 5.f), 0.f);
                QVERIFY(std::abs(pt.x) <= 65 && std::abs(pt.y) <= 65);
                if (sx[k] < 0)
                    QVERIFY(pt.x >= -65 && pt.x <= -5);
                else
                    QVERIFY(pt.x >= 0 && pt.x <= 60);
                QVERIFY(sy[k] > 0 ? pt.y >= 5 && pt.y <= 65 : pt.y <= 0 && pt.y >= -60);
            }
            // At 3 pixels to the millimetre a vector must be longer than 50 pixels, about 16.7 mm.
            QVERIFY(std::hypot(p.vvs[k].dx(), p.vvs[k].dy()) * 3 > 50);
        }
        // Four signs and four letters, as in "-A+B+C+D"; the first sign is written even when it is
        // a plus.
        QCOMPARE(p.Rs.size(), 8);
    }
    // Shows that the seed really led to some redrawing, so the limits were tested on that path as
    // well.
    QVERIFY(redraws > 0);
}

// The scale divides lengths once and areas twice: 120 / 3 = 40 and 900 / 9 = 100. The centroid is
// not divided and stays 15.
void TestVectorGeometry::fanScaled()
{
    const zant::polygonlab::TPolygon sq = {{0, 0}, {30, 0}, {30, 30}, {0, 30}};
    const auto r = CalcPPlg(sq, 3);
    QCOMPARE(r.prm, 40.0);
    QCOMPARE(r.s, 100.0);
    QCOMPARE(r.xcr, 15.0);
}

QTEST_MAIN(TestVectorGeometry)
#include "tst_vectorgeometry.moc"
