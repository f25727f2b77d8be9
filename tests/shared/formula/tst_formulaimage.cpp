// Cutting captured formula pages and cropping pictures, on synthetic bitmaps.
#include "shared/formula/formulaimage.h"

#include <QPainter>
#include <QTest>

using namespace zant::formula;

namespace {

QImage whitePage(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(0xFFFFFFFFu);
    return img;
}

void fillRect(QImage &img, const QRect &r, QRgb colour)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            img.setPixel(x, y, colour);
}

void rule(QImage &img, int row)
{
    fillRect(img, QRect(0, row, img.width(), 2), 0xFFFF0000u);
}

} // namespace

class tst_FormulaImage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void trimCropsToContent_data();
    void trimCropsToContent();
    void trimKeepsAllWhiteAndTinyBitmaps_data();
    void trimKeepsAllWhiteAndTinyBitmaps();
    void trimDoesNotChangeItsArgument();
    void trimEditorVariant();
    void extractThreeRules();
    void extractWithoutRuleGivesOneBand();
    void extractStopsAtLimit();
    void extractEnlarges();
    void extractEmptyAndNarrowCaptures();
    void extractAdjacentRulesGiveEmptyPicture();
};

void tst_FormulaImage::trimCropsToContent_data()
{
    QTest::addColumn<QRect>("ink");
    QTest::addColumn<QRect>("expected");
    // The left edge stays at column 0 on a white page: the margin is kept.
    QTest::addRow("middle") << QRect(40, 10, 20, 5) << QRect(0, 10, 60, 5);
    QTest::addRow("single pixel") << QRect(70, 30, 1, 1) << QRect(0, 30, 71, 1);
    // Ink on row 1 moves the left edge to where row 1 turns white.
    QTest::addRow("ink on row 1") << QRect(1, 1, 30, 10) << QRect(30, 1, 1, 10);
}

void tst_FormulaImage::trimCropsToContent()
{
    QFETCH(QRect, ink);
    QFETCH(QRect, expected);
    QImage page = whitePage(100, 50);
    fillRect(page, ink, 0xFF000000u);
    const QImage cut = TrimBmp(page);
    QCOMPARE(cut.size(), expected.size());
    QCOMPARE(cut, page.copy(expected));
}

void tst_FormulaImage::trimKeepsAllWhiteAndTinyBitmaps_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("ink");
    QTest::addRow("all white") << QSize(80, 40) << false;
    QTest::addRow("ink only on the unscanned bottom rows") << QSize(80, 40) << true;
    QTest::addRow("too small to scan") << QSize(3, 2) << true;
    QTest::addRow("empty") << QSize(0, 0) << false;
}

void tst_FormulaImage::trimKeepsAllWhiteAndTinyBitmaps()
{
    QFETCH(QSize, size);
    QFETCH(bool, ink);
    QImage page = size.isEmpty() ? QImage() : whitePage(size.width(), size.height());
    if (ink)
        page.setPixel(1, size.height() - 1, 0xFF000000u);
    const QImage cut = TrimBmp(page);
    QCOMPARE(cut.size(), page.size());
    QCOMPARE(cut, page);
}

void tst_FormulaImage::trimDoesNotChangeItsArgument()
{
    QImage page = whitePage(60, 30);
    fillRect(page, QRect(20, 10, 5, 5), 0xFF000000u);
    const QImage before = page.copy();
    TrimBmp(page);
    QCOMPARE(page, before);
}

void tst_FormulaImage::trimEditorVariant()
{
    QImage page = whitePage(200, 40);
    fillRect(page, QRect(30, 10, 20, 10), 0xFF000000u);
    fillRect(page, QRect(150, 5, 10, 30), 0xFF808080u); // a control strip at the right, ignored
    const QImage cut = TrimBmp(page, TrimOptions{80, 15});
    QCOMPARE(cut.size(), QSize(50 - 15, 10));
}

void tst_FormulaImage::extractThreeRules()
{
    QImage shot = whitePage(300, 200);
    fillRect(shot, QRect(20, 10, 30, 8), 0xFF000000u);
    rule(shot, 40);
    fillRect(shot, QRect(20, 60, 60, 12), 0xFF000000u);
    rule(shot, 100);
    fillRect(shot, QRect(20, 120, 90, 20), 0xFF000000u);
    rule(shot, 160);
    QList<QImage> pictures;
    QCOMPARE(ExtractPictureMM(shot, pictures, 3), 2);
    QCOMPARE(pictures.size(), 3);
    QCOMPARE(pictures[0].size(), QSize(50, 8));
    QCOMPARE(pictures[1].size(), QSize(80, 12));
    QCOMPARE(pictures[2].size(), QSize(110, 20));
}

void tst_FormulaImage::extractWithoutRuleGivesOneBand()
{
    // Rows 2 to 97 of a 100-row capture: grey lines on rows 2 and 97, blue outside.
    QImage shot = whitePage(200, 100);
    fillRect(shot, QRect(0, 0, 200, 2), 0xFF0000FFu);
    fillRect(shot, QRect(0, 2, 200, 1), 0xFF808080u);
    fillRect(shot, QRect(0, 97, 200, 1), 0xFF808080u);
    fillRect(shot, QRect(0, 98, 200, 2), 0xFF0000FFu);
    QList<QImage> pictures;
    QCOMPARE(ExtractPictureMM(shot, pictures, 5), 0);
    QCOMPARE(pictures.size(), 1);
    // Nothing inside the crop's scanned area: the band comes back whole.
    QCOMPARE(pictures[0], shot.copy(0, 2, 200, 96));
}

void tst_FormulaImage::extractStopsAtLimit()
{
    QImage shot = whitePage(200, 300);
    for (int k = 0; k < 5; ++k) {
        fillRect(shot, QRect(10, 50 * k + 10, 10 + 10 * k, 10), 0xFF000000u);
        rule(shot, 50 * k + 40);
    }
    QList<QImage> pictures(4, QImage());
    pictures[3] = whitePage(7, 7);
    QCOMPARE(ExtractPictureMM(shot, pictures, 2), 1);
    QCOMPARE(pictures.size(), 4);
    QCOMPARE(pictures[1].width(), 30);
    QCOMPARE(pictures[3].size(), QSize(7, 7)); // beyond the bands cut: untouched
    QCOMPARE(ExtractPictureMM(shot, pictures, 1000), 5);
}

void tst_FormulaImage::extractEnlarges()
{
    QImage shot = whitePage(200, 100);
    fillRect(shot, QRect(20, 20, 40, 20), 0xFF000000u);
    rule(shot, 60);
    QList<QImage> plain;
    QList<QImage> big;
    QCOMPARE(ExtractPictureMM(shot, plain, 1, 1.0), 0);
    QCOMPARE(ExtractPictureMM(shot, big, 1, 1.1), 0);
    QCOMPARE(plain[0].size(), QSize(60, 20));
    QVERIFY(qAbs(big[0].width() - 66) <= 2);
    QVERIFY(qAbs(big[0].height() - 22) <= 2);
}

void tst_FormulaImage::extractEmptyAndNarrowCaptures()
{
    QList<QImage> pictures;
    QCOMPARE(ExtractPictureMM(QImage(), pictures, 3), -1);
    QVERIFY(pictures.isEmpty());
    QCOMPARE(ExtractPictureMM(whitePage(200, 100), pictures, 0), -1);
    // Narrower than the rule column: no rule can be seen, one band.
    QImage narrow = whitePage(50, 60);
    rule(narrow, 20);
    QCOMPARE(ExtractPictureMM(narrow, pictures, 3), 0);
    // Too short for even one band.
    QCOMPARE(ExtractPictureMM(whitePage(200, 3), pictures, 3), 0);
    QVERIFY(pictures[0].isNull());
}

void tst_FormulaImage::extractAdjacentRulesGiveEmptyPicture()
{
    QImage shot = whitePage(200, 100);
    rule(shot, 3);
    rule(shot, 20);
    QList<QImage> pictures;
    QCOMPARE(ExtractPictureMM(shot, pictures, 3), 2);
    QVERIFY(pictures[0].isNull()); // rule at row 3: no rows between the cut and the rule
    QCOMPARE(pictures[1].size(), QSize(200, 12)); // rows 7..18, all white: kept as is
}

QTEST_MAIN(tst_FormulaImage)
#include "tst_formulaimage.moc"
