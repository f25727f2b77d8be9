// The drawing instruments on the lab canvas, checked on rendered images.
#include "shared/instruments/instruments.h"

#include <QGraphicsScene>
#include <QSignalSpy>
#include <QTest>

using namespace zant::instruments;

namespace {

// Renders the ruler, protractor and paper items through renderScene and compares single pixels,
// boxes of ink and mapped points with values worked out by hand. The pixel tests build a fresh
// scene, add one item, set its size, place, scale or pen, and render only then, since the image is
// a snapshot. The transparent background lets alpha alone show where ink lies, and the conversion
// to Format_ARGB32 gives colours that are not premultiplied. Setter tests need no scene: they
// count appearanceChanged signals. The last test puts the items in a live LabCanvas and sends it
// resizes and clicks.
QImage render(QGraphicsScene &scene, const QRectF &area)
{
    return renderScene(scene, area, Qt::transparent).convertToFormat(QImage::Format_ARGB32);
}

// The loose limits accept red softened by antialiasing. The ruler's yellow face still fails,
// because its green is 255 and the limit is 90.
bool isRed(QRgb p)
{
    return qAlpha(p) > 200 && qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90;
}

// The box of the red pixels in rows top..bottom of the image.
QRect redBox(const QImage &img, int left, int right, int top, int bottom)
{
    // Starts null, and uniting a null QRect with a pixel gives just that pixel. The result
    // therefore stays empty when no red pixel was found, which callers test with isEmpty().
    QRect box;
    // Only the columns are clamped to the image. The rows are used as given, so the caller must
    // pass rows that exist.
    for (int y = top; y <= bottom; ++y)
        for (int x = qMax(0, left); x <= qMin(img.width() - 1, right); ++x)
            if (isRed(img.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class tst_Instruments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest runs a slot ending in _data to fill the rows of the slot without that ending; it does
    // not count as a test itself.
    void paperBands_data();
    void paperBands();
    void paperAtScale2();
    void paperHugeFrequencyShowsAxesOnly();
    void paperLineFillRepaints();
    void paperSetters();
    void rulerCreated();
    void rulerMarks_data();
    void rulerMarks();
    void rulerNumbers_data();
    void rulerNumbers();
    void rulerFaceKeepsFullOpacity();
    void protractorLabels();
    void protractorTurnsAboutScaleCentre();
    void reparentKeepsScreenPlace();
    void paperAcceptsChildren();
    void canvasSizesClientAndReportsClicks();
};

void tst_Instruments::paperBands_data()
{
    // Columns of the rendered image. On a paper 600 wide the axis stands at 300 and lines follow
    // every 3 pixels, so column 315 is the fifth line (300 + 5 * 3) and 255 the fifteenth to the
    // left (300 - 15 * 3). A line whose number divides by ten is opaque, one that divides only by
    // five has alpha 0xBF, and the others have 0x7F.
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("alpha");
    QTest::addRow("axis") << 300 << 0xFF;
    QTest::addRow("between lines") << 302 << 0x00;
    QTest::addRow("plain line") << 303 << 0x7F;
    QTest::addRow("fifth line") << 315 << 0xBF;
    QTest::addRow("fifteenth line left") << 255 << 0xBF;
    QTest::addRow("tenth line") << 330 << 0xFF;
    QTest::addRow("last line right") << 600 << 0xFF;
    QTest::addRow("last line left") << 0 << 0xFF;
}

void tst_Instruments::paperBands()
{
    QFETCH(int, x);
    QFETCH(int, alpha);
    QGraphicsScene scene;
    // The scene takes ownership in addItem, so the tests that do this never delete the item
    // themselves.
    auto *paper = new TPlotHmm;
    scene.addItem(paper);
    paper->setSize(QSizeF(600, 400));
    // Two columns wider than the paper, because the hundredth line starts at 300 + 100 * 3 = 600,
    // one column past the last one that a width of 600 would give.
    const QImage img = render(scene, QRectF(0, 0, 602, 400));
    const QRgb p = img.pixel(x, 202); // row 202 lies between two horizontal lines
    QVERIFY2(qAbs(qAlpha(p) - alpha) <= 1, qPrintable(QString::number(qAlpha(p), 16)));
    // A fully transparent pixel carries no usable colour, so the grey is checked only where ink is
    // expected. The tolerance leaves room for rounding in half-transparent colours.
    if (alpha > 0)
        QVERIFY(qAbs(qRed(p) - 0x50) <= 2 && qAbs(qBlue(p) - 0x50) <= 2);
    // The horizontal axis: row 200 full, under the thick line.
    QCOMPARE(qAlpha(img.pixel(302, 200)), 0xFF);
}

void tst_Instruments::paperAtScale2()
{
    QGraphicsScene scene;
    auto *paper = new TPlotHmm;
    scene.addItem(paper);
    paper->setSize(QSizeF(600, 400));
    paper->setScaleXY(2);
    const QImage img = render(scene, QRectF(0, 0, 1202, 800));
    const int y = 405; // local row 202.5
    // The first line is one local unit wide at 303, so scale 2 spreads it over columns 606 and 607
    // with its alpha unchanged. Clear pixels at 605 and 608 prove that it is neither blurred nor
    // shifted.
    QVERIFY(qAbs(qAlpha(img.pixel(606, y)) - 0x7F) <= 1);
    QVERIFY(qAbs(qAlpha(img.pixel(607, y)) - 0x7F) <= 1);
    QCOMPARE(qAlpha(img.pixel(605, y)), 0);
    QCOMPARE(qAlpha(img.pixel(608, y)), 0);
    // Column 630 is local 315, the fifth line.
    QVERIFY(qAbs(qAlpha(img.pixel(630, y)) - 0xBF) <= 1);
    QCOMPARE(qAlpha(img.pixel(601, y)), 0xFF); // the axis: local 300 to 301.5
    QCOMPARE(qAlpha(img.pixel(602, y)), 0xFF);
}

void tst_Instruments::paperHugeFrequencyShowsAxesOnly()
{
    QGraphicsScene scene;
    auto *paper = new TPlotHmm;
    scene.addItem(paper);
    paper->setSize(QSizeF(600, 400));
    // With 30000 pixels between lines, the first one beside the axis would fall far outside the
    // 600 pixel paper.
    paper->SetFrequency(30000);
    const QImage img = render(scene, QRectF(0, 0, 600, 400));
    QList<int> inked;
    for (int x = 0; x < 600; ++x)
        if (qAlpha(img.pixel(x, 100)) > 0)
            inked << x;
    // The axis is 1.5 units wide and inks two whole columns at scale 1. Anything else in this list
    // would be a stray grid line.
    QCOMPARE(inked, (QList<int>{300, 301}));
    paper->SetFrequency(3);
    QVERIFY(qAlpha(render(scene, QRectF(0, 0, 600, 400)).pixel(303, 100)) > 0);
}

void tst_Instruments::paperLineFillRepaints()
{
    QGraphicsScene scene;
    auto *paper = new TPlotHmm;
    scene.addItem(paper);
    paper->setSize(QSizeF(600, 400));
    // Created after setSize, so that the count covers the pen change alone.
    QSignalSpy repaints(paper, &LabItem::appearanceChanged);
    QPen pen(QColor(0xFF0000FFu), 3, Qt::SolidLine);
    paper->SetLineFill(pen);
    QCOMPARE(repaints.size(), 1);
    QCOMPARE(paper->LineFill().color(), QColor(0xFF0000FFu));
    // Column 330 is the tenth line, drawn opaque, so the pen's blue can be compared exactly,
    // without blending.
    const QRgb p = render(scene, QRectF(0, 0, 600, 400)).pixel(330, 202);
    QCOMPARE(p, 0xFF0000FFu);
}

void tst_Instruments::paperSetters()
{
    TPlotHmm paper;
    QCOMPARE(paper.Frequency(), 3.0f);
    QCOMPARE(paper.Marks(), 10.0f);
    QCOMPARE(paper.LineFill().color().rgba(), kPaperLineColour);
    QSignalSpy repaints(&paper, &LabItem::appearanceChanged);
    // Frequencies below 0.05 are raised to 0.05, and the change counts as one repaint.
    paper.SetFrequency(0.01f);
    QCOMPARE(paper.Frequency(), 0.05f);
    QCOMPARE(repaints.size(), 1);
    paper.SetFrequency(0.05f);
    QCOMPARE(repaints.size(), 1); // equal: nothing happens
    paper.SetFrequency(0.01f);
    QCOMPARE(paper.Frequency(), 0.05f);
    QCOMPARE(repaints.size(), 2); // differs from 0.05: stored again and repainted
    paper.SetFrequency(3);
    // Marks has its own lower bound: 2 comes back as 3.
    paper.SetMarks(2);
    QCOMPARE(paper.Marks(), 3.0f);
}

void tst_Instruments::rulerCreated()
{
    TRiglaMM ruler;
    QCOMPARE(ruler.size(), QSizeF(1200, 25));
    QCOMPARE(ruler.picture().size(), QSize(1200, 25));
    QCOMPARE(ruler.position(), QPointF(100, 100));
    QCOMPARE(ruler.Frequency(), 3.0f);
    QSignalSpy repaints(&ruler, &LabItem::appearanceChanged);
    // The value is stored as 0.05, so the next call with 0.05 finds nothing to change and the
    // count stays at one.
    ruler.SetFrequency(0.01f);
    QCOMPARE(ruler.Frequency(), 0.05f);
    ruler.SetFrequency(0.05f);
    QCOMPARE(repaints.size(), 1);
}

void tst_Instruments::rulerMarks_data()
{
    // Ticks stand every 3 pixels, so tick n is in column 3 * n and the last, 399, in column 1197.
    // A 3-long tick covers rows 0 to 2 at the top and 22 to 24 at the bottom of the 25 rows, which
    // is why rows 4 and 21 must show the face.
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("red");
    QTest::addRow("face") << QPoint(2, 12) << false;
    QTest::addRow("first mm tick top") << QPoint(3, 2) << true;
    QTest::addRow("below the 3-long tick") << QPoint(3, 4) << false;
    QTest::addRow("first mm tick bottom") << QPoint(3, 22) << true;
    QTest::addRow("above the bottom 3-long tick") << QPoint(3, 21) << false;
    QTest::addRow("5 mm tick end") << QPoint(15, 4) << true;
    QTest::addRow("below the 5-long tick") << QPoint(15, 6) << false;
    QTest::addRow("1 cm tick end") << QPoint(30, 6) << true;
    QTest::addRow("zero tick is 5 long") << QPoint(0, 4) << true;
    QTest::addRow("last tick") << QPoint(1197, 2) << true;
}

void tst_Instruments::rulerMarks()
{
    QFETCH(QPoint, pixel);
    QFETCH(bool, red);
    QGraphicsScene scene;
    auto *ruler = new TRiglaMM;
    scene.addItem(ruler);
    // A new ruler sits at (100, 100). Moving it to the origin makes image pixels equal to the
    // ruler's own coordinates.
    ruler->setPosition(QPointF(0, 0));
    const QImage img = render(scene, QRectF(0, 0, 1200, 25));
    const QRgb p = img.pixel(pixel);
    // Ticks pass with a tolerance, while the face must be exactly opaque yellow, so even a slight
    // tint from a neighbouring tick fails.
    if (red)
        QVERIFY2(isRed(p), qPrintable(QString::number(p, 16)));
    else
        QCOMPARE(p, 0xFFFFFF00u);
}

void tst_Instruments::rulerNumbers_data()
{
    QTest::addColumn<double>("scale");
    QTest::addRow("scale 1") << 1.0;
    QTest::addRow("scale 2") << 2.0;
}

void tst_Instruments::rulerNumbers()
{
    QFETCH(double, scale);
    QGraphicsScene scene;
    auto *ruler = new TRiglaMM;
    scene.addItem(ruler);
    ruler->setPosition(QPointF(0, 0));
    ruler->setScaleXY(scale);
    const QImage img = render(scene, QRectF(0, 0, 1200 * scale, 25 * scale));
    // Rows 8 to 17 lie between the upper and lower ticks, so that the red found there belongs to
    // the digits.
    const int top = int(8 * scale);
    const int bottom = int(17 * scale);
    for (const int tick : {10, 50, 100, 390}) {
        const double x = tick * 3;
        // The window reaches about 10 pixels to each side of the tick. At scale 1, tick 10 stands
        // at x = 30 and columns 20 to 40 are searched; numbers are 30 pixels apart, so the next
        // one stays outside.
        const QRect box = redBox(img, int((x - 9.5) * scale), int((x + 10.5) * scale), top, bottom);
        QVERIFY2(!box.isEmpty(), qPrintable(QStringLiteral("number at tick %1").arg(tick)));
        // QRect::right() is the last column inside the box, hence the + 1. Ink in columns 28 to 32
        // gives a centre of 30.5, the middle of the one-pixel tick at 30.
        const double centre = (box.left() + box.right() + 1) / 2.0;
        QVERIFY2(qAbs(centre - (x + 0.5) * scale) <= 2.5 * scale, qPrintable(QString::number(centre)));
    }
    // Nothing written halfway between two numbers.
    QVERIFY(redBox(img, int(41 * scale), int(49 * scale), top, bottom).isEmpty());
}

void tst_Instruments::rulerFaceKeepsFullOpacity()
{
    QGraphicsScene scene;
    auto *ruler = new TRiglaMM;
    scene.addItem(ruler);
    ruler->setPosition(QPointF(0, 0));
    ruler->setOpacity(0.5);
    const QImage img = render(scene, QRectF(0, 0, 1200, 25));
    // On the transparent background a faded face would have an alpha below 0xFF, so this exact
    // match shows that the opacity of 0.5 does not touch it.
    QCOMPARE(img.pixel(2, 12), 0xFFFFFF00u);
    QVERIFY(isRed(img.pixel(3, 22)));          // bottom ticks at full opacity
    // Red at half strength over yellow keeps about half of the green, near 127, whereas an
    // undimmed tick has almost none.
    QVERIFY(qGreen(img.pixel(3, 2)) > 100);    // the top tick is faded over the yellow
}

void tst_Instruments::protractorLabels()
{
    TRaportor protractor;
    QCOMPARE(protractor.size(), QSizeF(400, 200));
    QCOMPARE(protractor.picture().size(), QSize(400, 200));
    QCOMPARE(protractor.position(), QPointF(200, 200));
    // The labels for 0 and 180 exist in the array but are hidden, so index k still means k * 10
    // degrees.
    QVERIFY(!protractor.tx[0]->isVisible());
    QVERIFY(!protractor.tx[18]->isVisible());
    for (int k = 1; k < 18; ++k) {
        LabText *label = protractor.tx[size_t(k)];
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QString::number(k * 10));
        QCOMPARE(label->parentItem(), &protractor);
        // The labels are rotated, so their centre has to be mapped into the protractor's
        // coordinates; their position alone would not give it.
        const QPointF centre = label->mapToParent(label->boundingRect().center());
        QVERIFY(QLineF(centre, protractorPoint(k * 10, 125)).length() < 0.01);
    }
    QVERIFY(QLineF(protractor.tx[9]->mapToParent(protractor.tx[9]->boundingRect().center()), QPointF(200, 75)).length() < 0.01);
    // Label k is turned by k * 10 - 90 degrees: 0 for the 90 label, -80 for 10 and +80 for 170.
    QVERIFY(qAbs(protractor.tx[9]->rotationAngle()) < 1e-4);
    QVERIFY(qAbs(protractor.tx[1]->rotationAngle() + 80) < 1e-4);
    QVERIFY(qAbs(protractor.tx[17]->rotationAngle() - 80) < 1e-4);

    // Drawn: "90" stands upright above the scale's centre (scene 400, 275).
    QGraphicsScene scene;
    auto *onScene = new TRaportor;
    scene.addItem(onScene);
    onScene->setPicture(QImage()); // the labels alone
    const QImage img = render(scene, QRectF(0, 0, 800, 600));
    QRect ink;
    for (int y = 255; y <= 295; ++y)
        for (int x = 370; x <= 430; ++x)
            if (qAlpha(img.pixel(x, y)) > 128)
                ink |= QRect(x, y, 1, 1);
    QVERIFY(!ink.isEmpty());
    QVERIFY(qAbs(ink.center().x() - 400) <= 2);
    QVERIFY(qAbs(ink.center().y() - 275) <= 2);
    QVERIFY(ink.width() > ink.height()); // two digits side by side: upright
}

void tst_Instruments::protractorTurnsAboutScaleCentre()
{
    QGraphicsScene scene;
    auto *protractor = new TRaportor;
    scene.addItem(protractor);
    // The rotation centre is given in fractions of the size, so (0.5, 1) of 400 by 200 is the
    // local point (200, 200), the middle of the base line.
    protractor->setRotationCenter(QPointF(0.5, 1));
    protractor->setRotationAngle(90);
    QVERIFY(QLineF(protractor->mapToScene(QPointF(200, 200)), QPointF(400, 400)).length() < 1e-9);
    const QImage img = render(scene, QRectF(0, 0, 800, 800));
    // The 90-degree tick (radius 150 to 130 above the centre) now points right.
    int darkest = 0;
    // Column 540 is 140 to the right of the centre at 400, halfway along the tick. Several rows
    // are searched because the thin line may fall on either side of row 400.
    for (int y = 398; y <= 401; ++y)
        darkest = qMax(darkest, qAlpha(img.pixel(540, y)));
    QVERIFY(darkest > 100);
    // The 45-degree tick at radius 140 turns from (301, 301) to (499, 301).
    int tick45 = 0;
    for (int y = 300; y <= 302; ++y)
        for (int x = 498; x <= 500; ++x)
            tick45 = qMax(tick45, qAlpha(img.pixel(x, y)));
    QVERIFY(tick45 > 100);
    // This is where the 45-degree tick was before the turn; it must be empty now.
    QCOMPARE(qAlpha(img.pixel(301, 301)), 0);
    // Scaled by 2 as well: the centre stays where the scaled centre is.
    protractor->setScaleXY(2);
    // The item's position 200 plus the doubled local 200 gives 600.
    QVERIFY(QLineF(protractor->mapToScene(QPointF(200, 200)), QPointF(600, 600)).length() < 1e-9);
}

void tst_Instruments::reparentKeepsScreenPlace()
{
    QGraphicsScene scene;
    auto *paper = new TPlotHmm;
    scene.addItem(paper);
    paper->setSize(QSizeF(800, 600));
    paper->setPosition(QPointF(50, 30));
    paper->setScaleXY(2);
    paper->setRotationAngle(30);
    auto *ruler = new TRiglaMM;
    scene.addItem(ruler);
    ruler->setRotationAngle(15);
    // The ruler's four corners in scene coordinates are the reference: changing the parent may
    // change the local values but not these points.
    const QPolygonF before = ruler->mapToScene(ruler->boundingRect());
    ruler->setParentKeepingPlace(paper);
    QCOMPARE(ruler->parentItem(), paper);
    // The paper contributes 30 degrees and a scale of 2, so to look the same the ruler needs 15 -
    // 30 = -15 degrees and a scale of 0.5.
    QVERIFY(qAbs(ruler->rotationAngle() + 15) < 1e-6);
    QVERIFY(qAbs(ruler->scaleXY().x() - 0.5) < 1e-9);
    const QPolygonF inside = ruler->mapToScene(ruler->boundingRect());
    for (int k = 0; k < before.size(); ++k)
        QVERIFY(QLineF(before[k], inside[k]).length() < 1e-6);
    // Without a parent, the local values are scene values again and must return to the ones the
    // ruler began with.
    ruler->setParentKeepingPlace(nullptr);
    QCOMPARE(ruler->parentItem(), nullptr);
    QVERIFY(QLineF(ruler->position(), QPointF(100, 100)).length() < 1e-6);
    QVERIFY(qAbs(ruler->rotationAngle() - 15) < 1e-6);
}

void tst_Instruments::paperAcceptsChildren()
{
    QGraphicsScene scene;
    auto *paper = new TPlotHmm;
    scene.addItem(paper);
    paper->setSize(QSizeF(800, 600));
    paper->setScaleXY(2);
    auto *ruler = new TRiglaMM(paper);
    ruler->setPosition(QPointF(10, 10));
    // The child's position is scaled by its parent: 10 * 2 = 20.
    QCOMPARE(ruler->mapToScene(QPointF(0, 0)), QPointF(20, 20));
    ruler->bringToFront();
    auto *protractor = new TRaportor(paper);
    protractor->bringToFront();
    QVERIFY(protractor->zValue() > ruler->zValue());
    // Raising the ruler a second time must lift it over the protractor, so bringToFront has to
    // look at its siblings on every call.
    ruler->bringToFront();
    QVERIFY(ruler->zValue() > protractor->zValue());
    paper->setVisible(false);
    QVERIFY(!ruler->isVisible());
}

void tst_Instruments::canvasSizesClientAndReportsClicks()
{
    LabCanvas canvas;
    canvas.resize(640, 480);
    auto *paper = new TPlotHmm;
    canvas.labScene()->addItem(paper);
    canvas.setClientItem(paper);
    auto *ruler = new TRiglaMM(paper);
    canvas.show();
    // The canvas must be on screen before sizes and clicks are checked. The QTRY macros then keep
    // the event loop running until the result arrives.
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    QTRY_COMPARE(paper->size(), QSizeF(640, 480));
    QSignalSpy presses(ruler, &LabItem::mousePressed);
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, QPoint(130, 110));
    QTRY_COMPARE(presses.size(), 1);
    // Argument 2 of mousePressed is the point in the ruler's own coordinates: (130, 110) minus its
    // start position (100, 100).
    QCOMPARE(presses[0][2].toPointF(), QPointF(30, 10));
    canvas.resize(700, 500);
    QTRY_COMPARE(paper->size(), QSizeF(700, 500));
}

// Creates the application object that widgets and scenes need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_Instruments)
#include "tst_instruments.moc"
