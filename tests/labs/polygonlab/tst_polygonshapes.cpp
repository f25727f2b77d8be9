// The lab's polygons: seeded workbench polygons, catalogue shapes and worksheet
// figures checked vertex by vertex, their memos, and the hung plate's rest angle
// and swing.
#include "labs/polygonlab/polygonshapes.h"
#include "shared/core/errors.h"
#include "shared/core/random.h"

#include <QTest>

#include <cmath>

using namespace zant::polygonlab;

using Points = QList<QPointF>;
// Lets the vertex list be a column type in addColumn and be fetched again with QFETCH.
Q_DECLARE_METATYPE(Points)

namespace {

// Turns the polygon's float vertices into a list that QCOMPARE can match against a data row.
// Widening float to double loses nothing.
Points points(const TPolygon &p)
{
    Points out;
    for (const PointS &v : p)
        out << QPointF(v.x, v.y);
    return out;
}

// Multiples of 15 of this size are exact in single precision, so the remainder can be compared
// with zero directly. An empty polygon passes, which is why the callers check the vertex count
// first.
bool onGrid(const TPolygon &p)
{
    for (const PointS &v : p)
        if (std::fmod(v.x, 15.f) != 0 || std::fmod(v.y, 15.f) != 0)
            return false;
    return true;
}

} // namespace

class TestPolygonShapes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workbenchPolygon_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("n");
        QTest::addColumn<Points>("vertices");
        // The generator's state after the call fixes how many numbers were drawn. An extra or
        // missing draw would shift whatever is generated next, even when these vertices still
        // match.
        QTest::addColumn<quint32>("seedAfter");
        QTest::addRow("five vertices, first draw holds the centre")
            << 2026u << 5 << Points{{270, 30}, {75, 75}, {45, 120}, {45, 255}, {315, 300}} << 718359384u;
        QTest::addRow("triangle, drawn again until it holds the centre")
            << 7u << 3 << Points{{150, 45}, {30, 240}, {345, 270}} << 924343141u;
    }
    void workbenchPolygon()
    {
        QFETCH(quint32, seed);
        QFETCH(int, n);
        QFETCH(Points, vertices);
        QFETCH(quint32, seedAfter);
        zant::SetRandSeed(seed);
        // The qualification is needed: inside the class the plain name finds the test slot, which
        // hides the library function.
        const TPolygon p = zant::polygonlab::workbenchPolygon(n);
        QCOMPARE(points(p), vertices);
        QCOMPARE(zant::RandSeed(), seedAfter);
    }

    void workbenchPolygonsHoldTheirCentre()
    {
        for (quint32 seed = 1; seed <= 60; ++seed) {
            zant::SetRandSeed(seed);
            // Runs through 3 to 10 vertices as the seed grows: seed 7 gives 10 and seed 8 starts
            // again at 3.
            const int n = 3 + int(seed % 8);
            const TPolygon p = zant::polygonlab::workbenchPolygon(n);
            QCOMPARE(int(p.size()), n);
            QVERIFY(onGrid(p));
            QVERIFY(PointInPoly({200, 200}, p));
            // The y axis points down on screen. In this convention a counter-clockwise polygon has
            // a positive area and a clockwise one a negative area.
            QVERIFY2(CalcPPlgMDTmm(p).s > 0, "counter-clockwise on screen");
        }
    }

    void tooFewVertices()
    {
        QVERIFY_THROWS_EXCEPTION(zant::UserError, zant::polygonlab::workbenchPolygon(2));
    }

    void sideLines_data()
    {
        QTest::addColumn<Points>("vertices");
        QTest::addColumn<QStringList>("lines");
        // Lengths are in millimetres at 3 pixels each: AB is 30 / 3 = 10 and BC is 42.426 / 3 =
        // 14.142. The side that closes the polygon comes last and is named back to A.
        QTest::addRow("triangle") << Points{{0, 0}, {30, 0}, {0, 30}}
                                  << QStringList{"AB : 10", "BC : 14.142135623731", "CA : 10"};
        QTest::addRow("rectangle") << Points{{0, 0}, {30, 0}, {30, 15}, {0, 15}}
                                   << QStringList{"AB : 10", "BC : 5", "CD : 10", "DA : 5"};
        QTest::addRow("five") << Points{{270, 30}, {75, 75}, {45, 120}, {45, 255}, {315, 300}}
                              << QStringList{"AB : 66.7083203206317", "BC : 18.0277563773199", "CD : 45",
                                             "DE : 91.2414379544733", "EA : 91.2414379544733"};
    }
    void sideLines()
    {
        QFETCH(Points, vertices);
        QFETCH(QStringList, lines);
        TPolygon p;
        for (const QPointF &v : vertices)
            p.push_back({float(v.x()), float(v.y())});
        QCOMPARE(zant::polygonlab::sideLines(p, false), lines);
    }

    // The flag selects single precision for the lengths. The effect is small but visible in 15
    // digits: both results begin with 14.14213562 and differ from there on.
    void singleLengthsInTheCatalogue()
    {
        const TPolygon p{{0, 0}, {30, 0}, {0, 30}};
        // 42.4264068711929 rounded to single precision first.
        QCOMPARE(zant::polygonlab::sideLines(p, true).at(1), QStringLiteral("BC : 14.1421356201172"));
    }

    void memoOfRectangle()
    {
        const Measurements m = measure({{0, 0}, {30, 0}, {30, 15}, {0, 15}}, false);
        // The four side lines come first, so the totals start at index 4. The 10 x 5 mm rectangle
        // has the moment 50 * (100 + 25) / 12 = 520.83, negative like its clockwise area.
        QCOMPARE(m.memo.mid(4, 5), QStringList({"prmClc(mm)=30", "sCalc(mm^2)=-50", "xcCalc(mm)=5", "ycCalc(mm)=2.5",
                                                "IcCalcF(mm^4)=-520.833333333333"}));
        // The numeric moment is an approximation, so only its label is matched as text. The value
        // itself is compared below after dividing by 81, which is 3 to the fourth power, to go
        // from pixels to millimetres.
        QVERIFY(m.memo.at(9).startsWith(QStringLiteral("IcCalcN(mm^4)=")));
        // The numeric moment is positive and meets the formula within the tolerance.
        QVERIFY(std::abs(m.mi3 / 81 - 520.833333333333) / 520.833333333333 < 2e-3);
        QCOMPARE(centroidLabel(m.m), QStringLiteral("xcCalc(mm)=5   ycCalc(mm)=2.5"));
    }

    void platePixels()
    {
        const TPolygon p{{100, 100}, {300, 100}, {300, 300}, {100, 300}};
        const QImage plain = platePicture(QSize(400, 400), p, false, {200, 200});
        // Outside the plate the picture is fully transparent; inside it is opaque red.
        QCOMPARE(plain.pixel(10, 10), 0u);
        QCOMPARE(plain.pixel(150, 150), 0xFFFF0000u);
        QCOMPARE(plain.pixel(200, 200), 0xFFFF0000u);
        // With the flag set, the centre is marked. The point 3 pixels below it loses its red,
        // while without the flag the centre above stayed plain.
        const QImage cross = platePicture(QSize(400, 400), p, true, {200.5, 200.5});
        QCOMPARE(qRed(cross.pixel(200, 203)), 0);
    }

    void catalogue_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("snapped");
        // A sign of 0 means that the direction of the outline is not checked for that shape.
        QTest::addColumn<int>("areaSign");
        QTest::addRow("equilateral") << "TEchilateral" << 3 << false << 0;
        QTest::addRow("isosceles") << "TIsoscel" << 3 << false << 1;
        QTest::addRow("right") << "TDreptunghic" << 3 << false << 0;
        QTest::addRow("general") << "TriunghiG" << 3 << false << 1;
        QTest::addRow("rectangle") << "Patrulater" << 4 << true << -1;
        QTest::addRow("six") << "Poligon6" << 6 << true << -1;
        QTest::addRow("eight") << "Poligon8" << 8 << true << -1;
        QTest::addRow("twelve") << "Poligon12" << 12 << true << -1;
        QTest::addRow("fourteen") << "Poligon14" << 14 << true << -1;
    }
    void catalogue()
    {
        QFETCH(QString, name);
        QFETCH(int, n);
        QFETCH(bool, snapped);
        QFETCH(int, areaSign);
        for (quint32 seed = 1; seed <= 40; ++seed) {
            zant::SetRandSeed(seed);
            const TPolygon p = catalogueShape(name, 500, 500);
            QCOMPARE(int(p.size()), n);
            if (snapped)
                QVERIFY(onGrid(p));
            const double s = CalcPPlgMDTmm(p).s;
            if (areaSign != 0)
                QCOMPARE(s > 0 ? 1 : -1, areaSign);
            if (name == QLatin1String("TEchilateral")) {
                const double ab = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
                // The vertices are floats, so equal sides agree only to within rounding.
                const double bc = std::hypot(p[2].x - p[1].x, p[2].y - p[1].y);
                QVERIFY(std::abs(ab - bc) < 1e-3);
            }
            if (name == QLatin1String("TDreptunghic")) {
                // The dot product of BA and BC is zero for a right angle. It multiplies coordinate
                // differences held in single precision, hence the wider tolerance.
                const double dot = (p[0].x - p[1].x) * (p[2].x - p[1].x) + (p[0].y - p[1].y) * (p[2].y - p[1].y);
                QVERIFY2(std::abs(dot) < 1e-1, "right angle at B");
            }
        }
    }

    void catalogueFixedAndSeeded()
    {
        zant::SetRandSeed(11);
        const TPolygon iso = catalogueShape(QStringLiteral("TIsoscel"), 500, 500);
        QCOMPARE(zant::RandSeed(), 11u); // no draw
        const MomentResult m = CalcPPlgMDTmm(iso);
        QVERIFY(std::abs(m.prm - 655.394572960189) < 1e-9);
        // The base runs from x = 50 to 230 and the height from y = 30 to 250, so the area is 180 *
        // 220 / 2 = 19800, in square pixels. The centroid's y is (30 + 250 + 250) / 3 = 176.67.
        QCOMPARE(m.s, 19800.0);
        QVERIFY(std::abs(m.xc - 140) < 1e-9 && std::abs(m.yc - 176.666666666667) < 1e-9);
        // The generator still stands at 11, because the isosceles shape took no number from it.
        // These vertices depend on that.
        QCOMPARE(points(catalogueShape(QStringLiteral("Patrulater"), 500, 500)),
                 Points({{75, 105}, {300, 105}, {300, 285}, {75, 285}}));
        QVERIFY_THROWS_EXCEPTION(zant::UserError, catalogueShape(QStringLiteral("Cerc"), 500, 500));
    }

    void staircasesReachTheWorkingPicture()
    {
        // A wider working picture moves the right and bottom edges out.
        for (quint32 seed = 1; seed <= 30; ++seed)
            for (const char *name : {"Poligon8", "Poligon12", "Poligon14"}) {
                // Seeding inside the inner loop gives each shape the same start, whatever the one
                // before it has drawn.
                zant::SetRandSeed(seed);
                const TPolygon p = catalogueShape(QString::fromLatin1(name), 550, 550);
                // Vertex 5 lies on the right edge and vertex 6 on the bottom one. The edge is 15
                // to 64 pixels from the border, and snapping to the 15 pixel grid can move it by
                // half a step, 7.5.
                QVERIFY(p[5].x >= 550 - 64 - 7.5 && p[5].x <= 550 - 15 + 7.5);
                QVERIFY(p[6].y >= 550 - 64 - 7.5 && p[6].y <= 550 - 15 + 7.5);
            }
    }

    void rectilinear_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("n");
        QTest::addColumn<Points>("vertices");
        // This is 270 x 210 pixels, or 90 x 70 mm: perimeter 320 and area 6300, the first answers
        // of the default rectilinear worksheet.
        QTest::addRow("rectangle") << 3u << 4 << Points{{15, 30}, {285, 30}, {285, 240}, {15, 240}};
        QTest::addRow("eight") << 3u << 8
                               << Points{{60, 60}, {285, 60}, {285, 210}, {405, 210}, {405, 45}, {495, 45},
                                         {495, 495}, {60, 495}};
    }
    void rectilinear()
    {
        QFETCH(quint32, seed);
        QFETCH(int, n);
        QFETCH(Points, vertices);
        zant::SetRandSeed(seed);
        QCOMPARE(points(rectilinearFigure(n, 550)), vertices);
    }

    void rectilinearShapes()
    {
        for (int n : rectilinearSides())
            for (quint32 seed = 1; seed <= 40; ++seed) {
                zant::SetRandSeed(seed);
                const TPolygon p = rectilinearFigure(n, 550);
                QCOMPARE(int(p.size()), n);
                QVERIFY(onGrid(p));
                for (size_t i = 0; i < p.size(); ++i) {
                    // The index wraps round, so the side from the last vertex back to the first is
                    // checked too. Exact comparison is fine because the coordinates are on the
                    // grid.
                    const PointS a = p[i], b = p[(i + 1) % p.size()];
                    QVERIFY2(a.x == b.x || a.y == b.y, "sides parallel to the axes");
                }
                QVERIFY(CalcPPlgMDTmm(p).s < 0);
                if (n >= 8) {
                    // The right and bottom edges end 15 to 64 pixels from the sheet's edge (before snapping).
                    QVERIFY(p[5].x >= 550 - 64 - 7.5 && p[5].x <= 550 - 15 + 7.5);
                    QVERIFY(p[6].y >= 550 - 64 - 7.5 && p[6].y <= 550 - 15 + 7.5);
                }
                if (n == 4) {
                    QVERIFY(p[0].x >= 15 && p[0].x <= 45 && p[0].y >= 15 && p[0].y <= 45);
                    // The corners run from top left to top right to bottom right, so the first two
                    // give the width and the next two the height.
                    const double w = p[1].x - p[0].x, h = p[2].y - p[1].y;
                    QVERIFY(w >= 150 && w <= 285 && h >= 150 && h <= 285);
                }
            }
        // Horizontal and vertical sides alternate in such a figure, so an odd number of sides
        // cannot close.
        QVERIFY_THROWS_EXCEPTION(zant::UserError, rectilinearFigure(5, 550));
    }

    void irregularFigureShifted()
    {
        zant::SetRandSeed(4);
        // The area of this triangle is 8100 square pixels, or 900 mm^2, the first area printed by
        // the default irregular worksheet, which uses the same seed and number of sides.
        QCOMPARE(points(irregularFigure(3)), Points({{60, 90}, {240, 270}, {285, 225}}));
    }

    void restAngle_data()
    {
        QTest::addColumn<QPointF>("pin");
        QTest::addColumn<QPointF>("centroid");
        // Degrees from straight down to the line from pin to centroid, positive towards the right
        // of the screen.
        QTest::addColumn<double>("alfa");
        QTest::addColumn<double>("doc");
        // The plumb line starts at the pin and runs 500 pixels through the centroid's direction:
        // from (100, 50) straight down it ends at (100, 550).
        QTest::addColumn<QPointF>("plumbEnd");
        QTest::addRow("centroid below the pin") << QPointF(100, 50) << QPointF(100, 150) << 0.0 << 100.0
                                                << QPointF(100, 550);
        QTest::addRow("centroid above the pin") << QPointF(100, 150) << QPointF(100, 50) << 180.0 << 100.0
                                                << QPointF(100, -350);
        QTest::addRow("centroid right of the pin") << QPointF(0, 0) << QPointF(30, 0) << 90.0 << 30.0
                                                   << QPointF(500, 0);
        QTest::addRow("centroid left of the pin") << QPointF(0, 0) << QPointF(-30, 0) << -90.0 << 30.0
                                                  << QPointF(-500, 0);
        QTest::addRow("down and right") << QPointF(10, 10) << QPointF(40, 40) << 45.0 << std::sqrt(1800.0)
                                        << QPointF(10 + 500 * std::sqrt(0.5), 10 + 500 * std::sqrt(0.5));
        QTest::addRow("workbench square, pin near a corner")
            << QPointF(104.5, 104.5) << QPointF(200, 200) << 45.0 << std::hypot(95.5, 95.5)
            << QPointF(104.5 + 500 * std::sqrt(0.5), 104.5 + 500 * std::sqrt(0.5));
    }
    void restAngle()
    {
        QFETCH(QPointF, pin);
        QFETCH(QPointF, centroid);
        QFETCH(double, alfa);
        QFETCH(double, doc);
        QFETCH(QPointF, plumbEnd);
        const HangingRest r = restOf(pin, centroid);
        QVERIFY2(std::abs(r.alfa - alfa) < 1e-4, qPrintable(QString::number(r.alfa)));
        QVERIFY(std::abs(r.doc - doc) < 1e-9);
        QVERIFY(std::abs(r.plumbEnd.x() - plumbEnd.x()) < 1e-3 && std::abs(r.plumbEnd.y() - plumbEnd.y()) < 1e-3);
    }

    // The rest angle of catalogue plates hung at given pins.
    void restAngleOfPlates_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QPointF>("pin");
        QTest::addColumn<double>("alfa");
        // Isosceles triangle: centroid (140, 176.67).
        QTest::addRow("isosceles, pin at the apex") << "TIsoscel" << QPointF(140, 30) << 0.0;
        QTest::addRow("isosceles, pin on the base") << "TIsoscel" << QPointF(140, 250) << 180.0;
        QTest::addRow("isosceles, pin left of the centroid") << "TIsoscel" << QPointF(60, 176.666666666667) << 90.0;
        // From this corner the centroid is 90 to the right and 73.33 up, so the angle is 90 +
        // atan(73.33 / 90) = 129.17.
        QTest::addRow("isosceles, pin at the left corner") << "TIsoscel" << QPointF(50, 250) << 129.173658;
        // The mirrored case is reported as 360 - 129.173658 and not as -129.17, although a
        // centroid straight to the left gives -90. Code that uses the angle has to accept values
        // above 180.
        QTest::addRow("isosceles, pin at the right corner") << "TIsoscel" << QPointF(230, 250) << 230.826342;
    }
    void restAngleOfPlates()
    {
        QFETCH(QString, shape);
        QFETCH(QPointF, pin);
        QFETCH(double, alfa);
        const MomentResult m = CalcPPlgMDTmm(catalogueShape(shape, 500, 500));
        const HangingRest r = restOf(pin, QPointF(m.xc, m.yc));
        QVERIFY2(std::abs(r.alfa - alfa) < 1e-4, qPrintable(QString::number(r.alfa, 'f', 6)));
    }

    void swing_data()
    {
        QTest::addColumn<double>("splg");
        QTest::addRow("no mass: turns without swinging") << 0.0;
        QTest::addRow("area as mass: swings and settles") << 5000.0;
    }
    void swing()
    {
        QFETCH(double, splg);
        // The first value is the angle at which the plate comes to rest, and the third is the mass
        // term that decides whether it swings.
        Swing s{60, 120, splg, 0};
        bool done = false;
        int ticks = 0;
        double rotation = 0;
        bool overshoot = false;
        // The limit ends the loop if the swing never reports that it is done; the tick count below
        // then fails.
        while (!done && ticks < 1000) {
            rotation = s.tick(done);
            ++ticks;
            overshoot = overshoot || rotation > 60;
            // Without mass the angle only approaches its target: 60 * (1 - 1/e) = 37.9 at t = 1,
            // and it never passes 60.
            if (splg == 0)
                QVERIFY(std::abs(rotation - 60 * (1 - std::exp(-s.t))) < 1e-9);
        }
        // Each tick adds 0.1 to the time, so 70 ticks reach 7.0. What is then left without mass is
        // 60 * exp(-7) = 0.055, just inside the 0.06 allowed below.
        QCOMPARE(ticks, 70);
        QVERIFY(std::abs(s.t - 7.0) < 1e-9);
        QVERIFY(std::abs(rotation - 60) < 0.06);
        QCOMPARE(overshoot, splg > 0);
    }
};

QTEST_MAIN(TestPolygonShapes)
#include "tst_polygonshapes.moc"
