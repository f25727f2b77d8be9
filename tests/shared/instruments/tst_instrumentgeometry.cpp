// The instruments' marks and the control transform, without a scene.
#include "shared/instruments/instrumentgeometry.h"

#include <QTest>

using namespace zant::instruments;

class tst_InstrumentGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paperLinesFromTheCentre();
    void paperBandsAlpha_data();
    void paperBandsAlpha();
    void paperOddSizeRoundsToEven();
    void paperHugeFrequencyKeepsOnlyAxes();
    void rulerTicks_data();
    void rulerTicks();
    void rulerNumberRect();
    void protractorScale();
    void protractorLabels_data();
    void protractorLabels();
    void controlTransformTurnsAboutCentre();
};

static QList<PaperLine> ofOrientation(const QList<PaperLine> &lines, Qt::Orientation o)
{
    QList<PaperLine> out;
    for (const PaperLine &l : lines)
        if (l.orientation == o)
            out.append(l);
    return out;
}

void tst_InstrumentGeometry::paperLinesFromTheCentre()
{
    const QList<PaperLine> lines = paperLines(QSizeF(600, 400), 3, QColor(kPaperLineColour));
    const QList<PaperLine> vertical = ofOrientation(lines, Qt::Vertical);
    QCOMPARE(vertical.size(), 201);
    QCOMPARE(vertical[0].position, 300.75);
    QCOMPARE(vertical[0].thickness, 1.5);
    QCOMPARE(vertical[0].colour.rgba(), kPaperLineColour);
    QList<double> expected;
    for (int k = 1; k <= 100; ++k)
        expected << 300.5 + 3 * k << 300.5 - 3 * k;
    QList<double> got;
    for (int n = 1; n < vertical.size(); ++n) {
        got << vertical[n].position;
        QCOMPARE(vertical[n].thickness, 1.0);
    }
    QCOMPARE(got, expected);
    QCOMPARE(vertical.last().position, 0.5);
    QCOMPARE(vertical[vertical.size() - 2].position, 600.5);

    const QList<PaperLine> horizontal = ofOrientation(lines, Qt::Horizontal);
    QCOMPARE(horizontal[0].position, 200.75);
    QCOMPARE(horizontal.size(), 1 + 2 * 67); // the last pair at offset 201 passes 200
}

void tst_InstrumentGeometry::paperBandsAlpha_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("alpha");
    QTest::addRow("plain line") << 1 << 0x7F;
    QTest::addRow("every fifth") << 5 << 0xBF;
    QTest::addRow("fifteenth") << 15 << 0xBF;
    QTest::addRow("every tenth") << 10 << 0xFF;
    QTest::addRow("axis") << 0 << 0xFF;
}

void tst_InstrumentGeometry::paperBandsAlpha()
{
    QFETCH(int, index);
    QFETCH(int, alpha);
    for (const PaperLine &line : paperLines(QSizeF(600, 400), 3, QColor(kPaperLineColour)))
        if (line.index == index) {
            QCOMPARE(line.colour.alpha(), alpha);
            QCOMPARE(line.colour.rgb() & 0xFFFFFF, kPaperLineColour & 0xFFFFFF);
        }
}

void tst_InstrumentGeometry::paperOddSizeRoundsToEven()
{
    // 601 / 2 = 300.5 rounds to 300, 603 / 2 = 301.5 to 302.
    QCOMPARE(paperLines(QSizeF(601, 10), 3, Qt::black).first().position, 300.75);
    QCOMPARE(paperLines(QSizeF(603, 10), 3, Qt::black).first().position, 302.75);
}

void tst_InstrumentGeometry::paperHugeFrequencyKeepsOnlyAxes()
{
    int inside = 0;
    for (const PaperLine &line : paperLines(QSizeF(600, 400), 30000, QColor(kPaperLineColour))) {
        const double extent = line.orientation == Qt::Vertical ? 600 : 400;
        if (line.position >= 0 && line.position <= extent) {
            ++inside;
            QCOMPARE(line.index, 0);
        }
    }
    QCOMPARE(inside, 2);
    // Below the minimum pitch the minimum is used: lines 0.05 apart.
    const QList<PaperLine> fine = paperLines(QSizeF(10, 10), 0.001f, Qt::black);
    QVERIFY(qAbs(fine[1].position - fine[0].position - (0.05 - 0.25)) < 1e-6);
}

void tst_InstrumentGeometry::rulerTicks_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("lastX");
    QTest::addColumn<int>("lastNumber");
    QTest::addRow("created 1200 wide") << 1200.0 << 400 << 1197.0 << 39;
    QTest::addRow("made 500 wide") << 500.0 << 167 << 498.0 << 16;
}

void tst_InstrumentGeometry::rulerTicks()
{
    QFETCH(double, width);
    QFETCH(int, count);
    QFETCH(double, lastX);
    QFETCH(int, lastNumber);
    const QList<RulerTick> ticks = zant::instruments::rulerTicks(width, 3);
    QCOMPARE(ticks.size(), count);
    QCOMPARE(ticks.last().x, lastX);
    QCOMPARE(ticks[0].length, 5.0);
    QCOMPARE(ticks[0].number, -1);
    QCOMPARE(ticks[1].length, 3.0);
    QCOMPARE(ticks[5].length, 5.0);
    QCOMPARE(ticks[10].length, 7.0);
    QCOMPARE(ticks[10].number, 1);
    QList<int> numbers;
    for (const RulerTick &t : ticks)
        if (t.number >= 0)
            numbers << t.number;
    QCOMPARE(numbers.size(), lastNumber);
    QCOMPARE(numbers.first(), 1);
    QCOMPARE(numbers.last(), lastNumber);
}

void tst_InstrumentGeometry::rulerNumberRect()
{
    const RulerTick tick{30, 7, 1};
    QCOMPARE(zant::instruments::rulerNumberRect(tick, 25), QRectF(QPointF(20.5, 7), QPointF(40.5, 18)));
}

void tst_InstrumentGeometry::protractorScale()
{
    QVERIFY(QLineF(protractorPoint(0, 150), QPointF(50, 200)).length() < 1e-4);
    QVERIFY(QLineF(protractorPoint(180, 150), QPointF(350, 200)).length() < 1e-3);
    QVERIFY(QLineF(protractorPoint(90, 150), QPointF(200, 50)).length() < 1e-3);
    QCOMPARE(protractorTickInnerRadius(1), 140.0f);
    QCOMPARE(protractorTickInnerRadius(45), 135.0f);
    QCOMPARE(protractorTickInnerRadius(90), 130.0f);
    const QImage picture = protractorPicture();
    QCOMPARE(picture.size(), QSize(400, 200));
    QVERIFY(qAlpha(picture.pixel(199, 60)) > 100 || qAlpha(picture.pixel(200, 60)) > 100); // the 90 tick
    QCOMPARE(qAlpha(picture.pixel(200, 80)), 0);                                          // inside the scale
    QCOMPARE(qAlpha(picture.pixel(10, 10)), 0);
}

void tst_InstrumentGeometry::protractorLabels_data()
{
    QTest::addColumn<int>("degrees");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("angle");
    QTest::addRow("90 upright above the centre") << 90 << QPointF(200, 75) << 0.0;
    QTest::addRow("10 near the left end") << 10 << QPointF(200 - 125 * std::cos(M_PI / 18), 200 - 125 * std::sin(M_PI / 18)) << -80.0;
    QTest::addRow("170 near the right end") << 170 << QPointF(200 + 125 * std::cos(M_PI / 18), 200 - 125 * std::sin(M_PI / 18)) << 80.0;
}

void tst_InstrumentGeometry::protractorLabels()
{
    QFETCH(int, degrees);
    QFETCH(QPointF, centre);
    QFETCH(double, angle);
    QVERIFY(QLineF(protractorPoint(degrees, kProtractorLabelRadius), centre).length() < 1e-3);
    QVERIFY(qAbs(protractorLabelAngle(degrees) - angle) < 1e-4);
}

void tst_InstrumentGeometry::controlTransformTurnsAboutCentre()
{
    const QTransform t = controlTransform(QSizeF(400, 200), QPointF(1, 1), 90, QPointF(0.5, 1));
    QVERIFY(QLineF(t.map(QPointF(200, 200)), QPointF(200, 200)).length() < 1e-9);
    QVERIFY(QLineF(t.map(QPointF(200, 60)), QPointF(340, 200)).length() < 1e-9);
    const QTransform scaled = controlTransform(QSizeF(400, 200), QPointF(2, 2), 90, QPointF(0.5, 1));
    // Scaled about the corner, turned about the scaled centre (400, 400).
    QVERIFY(QLineF(scaled.map(QPointF(200, 200)), QPointF(400, 400)).length() < 1e-9);
    QVERIFY(QLineF(scaled.map(QPointF(200, 60)), QPointF(680, 400)).length() < 1e-9);
}

QTEST_GUILESS_MAIN(tst_InstrumentGeometry)
#include "tst_instrumentgeometry.moc"
