// The spring dynamometer's rules and the inclined plane's model, without windows.
#include "labs/physics/dynamometer.h"
#include "labs/physics/inclinedplane.h"
#include "shared/core/numtext.h"

#include <QGuiApplication>
#include <QTest>
#include <cmath>

using namespace zant::labs::physics;

class tst_Dynamometer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void forceAndStretch_data();
    void forceAndStretch();
    void sameValuesDoNotRedraw();
    void hookDragSettlesAtTheForce_data();
    void hookDragSettlesAtTheForce();
    void housingDrag();
    void narrowWidthIsGuarded();
    void coilAndScale();
    void planeForce_data();
    void planeForce();
    void efficiency_data();
    void efficiency();
};

void tst_Dynamometer::forceAndStretch_data()
{
    QTest::addColumn<double>("pn");
    QTest::addColumn<double>("dph");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("stretch");
    QTest::addRow("no force refuses a stretch") << 0.0 << 10.0 << 150.0 << 0.0;
    QTest::addRow("stretch within the force") << 2.0 << 45.0 << 195.0 << 45.0;
    QTest::addRow("stretch at the force") << 2.0 << 60.0 << 210.0 << 60.0;
    QTest::addRow("stretch beyond the force") << 2.0 << 61.0 << 150.0 << 0.0;
    QTest::addRow("fractional force") << 0.5 << 15.0 << 165.0 << 15.0;
}

void tst_Dynamometer::forceAndStretch()
{
    QFETCH(double, pn);
    QFETCH(double, dph);
    QFETCH(double, width);
    QFETCH(double, stretch);
    DnmModel m;
    m.setPn(pn);
    QCOMPARE(m.width, 150.0);
    m.setDph(dph);
    QCOMPARE(m.width, width);
    QCOMPARE(m.fdph, stretch);
    QCOMPARE(m.rodX, width);
    // A new force puts a stretched spring back to rest, and the rod with it.
    m.setPn(pn + 1);
    QCOMPARE(m.width, 150.0);
    QCOMPARE(m.rodX, 150.0);
}

void tst_Dynamometer::sameValuesDoNotRedraw()
{
    DnmModel m;
    QVERIFY(!m.setPn(0));
    QVERIFY(!m.setDph(0));
    QCOMPARE(m.coilDraws, 1);
    QVERIFY(m.setPn(3));
    QCOMPARE(m.coilDraws, 2);
    QVERIFY(!m.setPn(3));
    QVERIFY(m.setDph(30));
    QVERIFY(!m.setDph(30));
    QCOMPARE(m.coilDraws, 3);
}

void tst_Dynamometer::hookDragSettlesAtTheForce_data()
{
    QTest::addColumn<double>("pn");
    QTest::addColumn<double>("drag");
    QTest::addRow("pulled out far") << 2.0 << 200.0;
    QTest::addRow("pulled a little") << 2.0 << 10.0;
    QTest::addRow("no force") << 0.0 << 80.0;
}

void tst_Dynamometer::hookDragSettlesAtTheForce()
{
    QFETCH(double, pn);
    QFETCH(double, drag);
    DnmModel m;
    m.setPn(pn);
    m.hookPress(5);
    m.hookMove(5 + drag / 2);
    m.hookMove(5 + drag);
    // X is in the handle's coordinates and the handle follows the spring, so each
    // move adds its displacement from the press point.
    QCOMPARE(m.width, 150 + 1.5 * drag);
    QCOMPARE(m.hookX, m.width);
    m.hookRelease();
    QCOMPARE(m.width, 150 + 30 * pn);
    QCOMPARE(m.hookX, m.width);
    QCOMPARE(m.rodX, m.width);
    QVERIFY(!m.b);
    m.hookMove(500); // no drag: nothing happens
    QCOMPARE(m.width, 150 + 30 * pn);
}

void tst_Dynamometer::housingDrag()
{
    DnmModel m;
    m.setPn(2); // the force's length is 210
    m.housingPress(300);
    double moved = 0;
    // Each move reports the displacement since the press in the handle's coordinates.
    moved += m.housingMove(280);
    QCOMPARE(m.width, 170.0);
    moved += m.housingMove(260);
    QCOMPARE(m.width, 210.0);
    moved += m.housingMove(250);
    QCOMPARE(m.width, 210.0); // the spring carries the force: the instrument moves
    QCOMPARE(m.rodX, 210.0);
    QCOMPARE(moved, -20.0 - 40.0 - 50.0);
    m.housingRelease();
    QCOMPARE(m.width, 150.0);
    QCOMPARE(m.rodX, 150.0);
    QCOMPARE(m.housingMove(100), 0.0); // released: no move
}

void tst_Dynamometer::narrowWidthIsGuarded()
{
    DnmModel m;
    m.hookPress(100);
    m.hookMove(-300); // far to the left of the spring's left end
    QCOMPARE(m.width, 150.0);
    m.hookRelease();
    m.setPn(1);
    m.housingPress(0);
    m.housingMove(500); // towards the hook while the spring is short
    QCOMPARE(m.width, 150.0);
    QImage img;
    DrawArcSinH(img, QSizeF(15, 55), 10, 5); // too short for a coil: still ends
    QCOMPARE(img.size(), QSize(15, 55));
}

void tst_Dynamometer::coilAndScale()
{
    QImage coil;
    DrawArcSinH(coil, QSizeF(150, 55), 10, 5);
    QCOMPARE(coil.size(), QSize(150, 55));
    QCOMPARE(QColor(coil.pixel(148, 27)).rgb() & 0xFFFFFF, 0xFF0000u); // the pointer at the right end
    QCOMPARE(qAlpha(coil.pixel(75, 2)), 0);
    QImage housing;
    DrawHousingScale(housing, QSizeF(463, 55));
    QVERIFY(qAlpha(housing.pixel(150, 10)) > 0);  // the 0 N tick
    QVERIFY(qAlpha(housing.pixel(180, 36)) > 0);  // the 1 N lower mark
    QCOMPARE(qAlpha(housing.pixel(153, 36)), 0);  // no lower mark at 0.1 N
    QVERIFY(qAlpha(housing.pixel(450, 4)) > 0);   // 10 N
    QCOMPARE(qAlpha(housing.pixel(453, 10)), 0);  // nothing beyond
}

void tst_Dynamometer::planeForce_data()
{
    QTest::addColumn<double>("m1");
    QTest::addColumn<double>("m2");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("miu");
    QTest::addColumn<double>("pn");
    QTest::addRow("flat, no friction") << 1000.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::addRow("flat, friction") << 1000.0 << 0.0 << 0.0 << 0.2 << 1.962;
    QTest::addRow("30 degrees") << 1000.0 << 0.0 << 30.0 << 0.0 << 4.905;
    QTest::addRow("10 degrees with load") << 800.0 << 200.0 << 10.0 << 0.1 << 9.81 * (std::sin(M_PI / 18) + 0.1 * std::cos(M_PI / 18));
    QTest::addRow("no mass") << 0.0 << 0.0 << 30.0 << 0.5 << 0.0;
}

void tst_Dynamometer::planeForce()
{
    QFETCH(double, m1);
    QFETCH(double, m2);
    QFETCH(double, degrees);
    QFETCH(double, miu);
    QFETCH(double, pn);
    QVERIFY(std::abs(zant::labs::physics::planeForce(m1, m2, 9.81, degrees * M_PI / 180, miu) - pn) < 1e-12);
}

void tst_Dynamometer::efficiency_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("miu");
    QTest::addColumn<QString>("text");
    QTest::addRow("no friction") << 20.0 << 0.0 << "1";
    QTest::addRow("30 degrees, 0.2") << 30.0 << 0.2 << "0.742715725552528";
    QTest::addRow("flat without friction") << 0.0 << 0.0 << "NAN";
    QTest::addRow("flat with friction") << 0.0 << 0.3 << "0";
}

void tst_Dynamometer::efficiency()
{
    QFETCH(double, degrees);
    QFETCH(double, miu);
    QFETCH(QString, text);
    QCOMPARE(zant::FloatToStr(planeEfficiency(degrees, miu)), text);
}

QTEST_MAIN(tst_Dynamometer)
#include "tst_dynamometer.moc"
