// The viewer's headless rules: page pairs, fit and zoom sizes, page text, links
// and the search over page texts.
#include "shell/viewer/textsearch.h"
#include "shell/viewer/textindex.h"
#include "shell/viewer/viewercore.h"
#include "tests/shell/viewer/pdffixtures.h"

#include <poppler-qt6.h>

#include <QtTest>

using namespace zant::viewer;

// Checks the viewer's page, zoom, text, link and search functions against fixed inputs, with no
// window opened. Qt Test calls the private slots itself: a slot ending in _data runs first and
// fills a table, and the slot of the same name without the suffix then runs once per row, reading
// its columns with QFETCH. Slots without a table build a small PDF in memory from the fixtures and
// compare what the viewer code reads from it. Column names and types must agree between addColumn
// and QFETCH, or the row fails at run time. No state is kept in the class, so the slots do not
// depend on each other's order.
class tst_ViewerCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagePairItems_data();
    void pagePairItems();
    void pairLabel_data();
    void pairLabel();
    void textIndexHoldsEveryPageText();
    void fitSize_data();
    void fitSize();
    void zoomSize_data();
    void zoomSize();
    void rectZoomFactor_data();
    void rectZoomFactor();
    void findAddresses_data();
    void findAddresses();
    void classifyAddress_data();
    void classifyAddress();
    void renderFittedKeepsProportions();
    void pageTextHasOneBoxPerCharacter();
    void linksOfPage();
    void search_data();
    void search();
};

void tst_ViewerCore::pagePairItems_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // The list is one entry shorter than the page count. Entry k, counted from 1, reads 2k-2 and
    // 2k-1, so the ninth is 16 - 17.
    QTest::addRow("ten pages give nine pairs") << 10 << 9 << "  0 - 1" << "  16 - 17";
    QTest::addRow("two pages give one pair") << 2 << 1 << "  0 - 1" << "  0 - 1";
    QTest::addRow("one page gives none") << 1 << 0 << QString() << QString();
    QTest::addRow("no pages") << 0 << 0 << QString() << QString();
}

void tst_ViewerCore::pagePairItems()
{
    QFETCH(int, pages);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QStringList items = zant::viewer::pagePairItems(pages);
    QCOMPARE(items.size(), count);
    // first() and last() must not be called on an empty list, which is the expected result for
    // zero pages and for one.
    if (count) {
        QCOMPARE(items.first(), first);
        QCOMPARE(items.last(), last);
    }
}

void tst_ViewerCore::pairLabel_data()
{
    QTest::addColumn<int>("pgs");
    QTest::addColumn<QString>("label");
    QTest::addRow("first spread") << 1 << "000-001";
    // The pair is 2*5-2 = 8 and 2*5-1 = 9, each padded to at least three digits; 600 shows that
    // longer numbers are not cut.
    QTest::addRow("fifth spread") << 5 << "008-009";
    QTest::addRow("three digits") << 60 << "118-119";
    QTest::addRow("past three digits") << 600 << "1198-1199";
}

void tst_ViewerCore::pairLabel()
{
    QFETCH(int, pgs);
    QFETCH(QString, label);
    QCOMPARE(zant::viewer::pairLabel(pgs), label);
}

void tst_ViewerCore::textIndexHoldsEveryPageText()
{
    const QByteArray pdf = testing::textbookPdf(10, testing::tenPageLines);
    PageTextIndex index;
    // An index that was never started answers with an empty optional, not with an empty string.
    QVERIFY(!index.text(1));
    index.start(pdf);
    index.waitReady();
    QVERIFY(index.ready());
    const std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    for (int p = 1; p <= 10; ++p) {
        std::unique_ptr<Poppler::Page> page(doc->page(p - 1));
        // Poppler counts pages from 0 and the index from 1. Wrapping the expected text in an
        // optional keeps a missing page distinct from a page whose text is empty.
        QCOMPARE(index.text(p), std::optional<QString>(pageText(page.get()).text));
    }
    QVERIFY(!index.text(0));
    QVERIFY(!index.text(11));
    // Another document replaces the index; a damaged one leaves it empty.
    index.start(QByteArray("not a pdf"));
    index.waitReady();
    QVERIFY(!index.ready());
    QVERIFY(!index.text(1));
    // No waitReady() stands between these two calls: clear() has to leave the index without text
    // even if the work begun by start() has not finished.
    index.start(pdf);
    index.clear();
    QVERIFY(!index.text(1));
}

void tst_ViewerCore::fitSize_data()
{
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<QSizeF>("expected");
    // Wide box: the height decides, z = 1080/842*70/96.
    const double zh = 1080.0 / 842 * 70 / 96, ah = (zh + 0.015) * 96;
    // In numbers, zh * 96 is about 89.79 and the 0.015 allowance adds 1.44, so the view is about
    // 1507.8 by 1066.8, still inside the 1080 height.
    QTest::addRow("height bound") << QSizeF(1190, 842) << QSizeF(1920, 1080)
                                  << QSizeF(ah * 1190 / 72, ah * 842 / 72);
    // Tall box: the width decides, z = 1000/1190*70/96.
    const double zw = 1000.0 / 1190 * 70 / 96, aw = (zw + 0.015) * 96;
    QTest::addRow("width bound") << QSizeF(1190, 842) << QSizeF(1000, 1500)
                                 << QSizeF(aw * 1190 / 72, aw * 842 / 72);
    // The rounding allowance would pass a narrow box by a few pixels (a scroll
    // bar would appear): the fit keeps to the box.
    QTest::addRow("width bound, kept to the box") << QSizeF(1190, 842) << QSizeF(600, 900)
                                                  << QSizeF(600, 600.0 * 842 / 1190);
    // Without the limit the height would be 600*70/72 + 0.015*96*1190/72, about 607.1. It is cut
    // to 600 and the width follows the page's proportions, about 424.5.
    QTest::addRow("height bound, kept to the box") << QSizeF(842, 1190) << QSizeF(900, 600)
                                                   << QSizeF(600.0 * 842 / 1190, 600);
    // One zero side is enough to make the page empty, and no division by it may reach the result.
    QTest::addRow("empty page") << QSizeF(0, 842) << QSizeF(600, 900) << QSizeF();
    QTest::addRow("empty box") << QSizeF(1190, 842) << QSizeF(0, 0) << QSizeF();
}

void tst_ViewerCore::fitSize()
{
    QFETCH(QSizeF, page);
    QFETCH(QSizeF, box);
    QFETCH(QSizeF, expected);
    const QSizeF s = zant::viewer::fitSize(page, box);
    // Only emptiness is compared here, so any empty size satisfies the rows that expect none.
    QCOMPARE(s.isEmpty(), expected.isEmpty());
    if (!expected.isEmpty()) {
        QCOMPARE(s.width(), expected.width());
        QCOMPARE(s.height(), expected.height());
    }
}

void tst_ViewerCore::zoomSize_data()
{
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("width");
    // Page sizes are in points, 72 to the inch, and the view has 96 pixels to the inch: 1190
    // points become about 1586.7 pixels.
    QTest::addRow("factor 1") << 1.0 << 96.0 * 1190 / 72;
    QTest::addRow("factor 2.5") << 2.5 << 2.5 * 96 * 1190 / 72;
    // 0.01 is raised to 0.1, which gives a width of about 158.7.
    QTest::addRow("below the lower bound") << 0.01 << 0.1 * 96 * 1190 / 72;
    QTest::addRow("beyond the largest view") << 1000.0 << maxViewSide();
}

void tst_ViewerCore::zoomSize()
{
    QFETCH(double, z);
    QFETCH(double, width);
    const QSizeF s = zant::viewer::zoomSize(z, QSizeF(1190, 842));
    QCOMPARE(s.width(), width);
    // The proportions must hold at both bounds too, so a limit on the width has to scale the
    // height with it.
    QCOMPARE(s.height() / s.width(), 842.0 / 1190);
}

void tst_ViewerCore::rectZoomFactor_data()
{
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QPointF>("release");
    QTest::addColumn<double>("z");
    // The dragged rectangle is 500 by 100 in a 1000 by 500 view. The ratios are 2 and 5, and the
    // smaller one wins so that the whole rectangle stays visible.
    QTest::addRow("down right, width decides") << QPointF(100, 100) << QPointF(600, 200) << 1000.0 / 500;
    QTest::addRow("down right, height decides") << QPointF(0, 0) << QPointF(100, 400) << 500.0 / 400;
    // Factor 0 stands for no zoom: it comes back for a drag up and left, and for a rectangle with
    // no height, where a ratio would divide by zero.
    QTest::addRow("up left") << QPointF(300, 300) << QPointF(100, 100) << 0.0;
    QTest::addRow("flat") << QPointF(100, 100) << QPointF(300, 100) << 0.0;
}

void tst_ViewerCore::rectZoomFactor()
{
    QFETCH(QPointF, press);
    QFETCH(QPointF, release);
    QFETCH(double, z);
    QCOMPARE(zant::viewer::rectZoomFactor(press, release, QSizeF(1000, 500)), z);
}

void tst_ViewerCore::findAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // The full stop that ends the sentence is not part of the address, which covers characters 4
    // to 17.
    QTest::addRow("http with sentence end") << "See http://a.org/x. Then" << QStringList{"http://a.org/x"};
    QTest::addRow("www and mailto") << "www.site.ro or mailto:me@x.ro" << QStringList{"www.site.ro", "mailto:me@x.ro"};
    QTest::addRow("in brackets") << "(https://b.com/p?q=1)" << QStringList{"https://b.com/p?q=1"};
    QTest::addRow("none") << "no address here" << QStringList{};
}

void tst_ViewerCore::findAddresses()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    QStringList got;
    for (const TextAddress &a : zant::viewer::findAddresses(text)) {
        // last is the index of the final character itself, hence the + 1 for the length.
        QCOMPARE(text.mid(a.first, a.last - a.first + 1), a.address);
        got << a.address;
    }
    QCOMPARE(got, found);
}

void tst_ViewerCore::classifyAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("url");
    QTest::addRow("https") << "https://ex.org/a" << int(LinkTarget::OpenUrl) << "https://ex.org/a";
    QTest::addRow("www taken as http") << "www.ex.org" << int(LinkTarget::OpenUrl) << "http://www.ex.org";
    QTest::addRow("mailto") << "mailto:a@b.ro" << int(LinkTarget::OpenUrl) << "mailto:a@b.ro";
    // A refused address also carries no URL, so the expected string is empty.
    QTest::addRow("file refused") << "file:///etc/passwd" << int(LinkTarget::Refused) << QString();
    QTest::addRow("javascript refused") << "javascript:alert(1)" << int(LinkTarget::Refused) << QString();
    QTest::addRow("program refused") << "C:\\Windows\\calc.exe" << int(LinkTarget::Refused) << QString();
}

void tst_ViewerCore::classifyAddress()
{
    QFETCH(QString, address);
    QFETCH(int, kind);
    QFETCH(QString, url);
    const LinkTarget t = zant::viewer::classifyAddress(address);
    QCOMPARE(int(t.kind), kind);
    QCOMPARE(t.url.toString(), url);
}

void tst_ViewerCore::renderFittedKeepsProportions()
{
    auto doc = Poppler::Document::loadFromData(testing::textbookPdf(2, testing::tenPageLines));
    QVERIFY(doc);
    const QImage img = zant::viewer::renderFitted(doc.get(), 0, QSize(595, 1000));
    // The width decides: 421 follows from the page's shape, far below the 1000 allowed. One pixel
    // is left for rounding.
    QVERIFY(qAbs(img.width() - 595) <= 1);
    QVERIFY(qAbs(img.height() - 421) <= 1);
    // Page indexes start at 0 here, so 2 is just past the end of a two-page document and gives a
    // null image, as does an invalid size.
    QVERIFY(zant::viewer::renderFitted(doc.get(), 2, QSize(595, 1000)).isNull());
    QVERIFY(zant::viewer::renderFitted(doc.get(), 0, QSize()).isNull());
}

void tst_ViewerCore::pageTextHasOneBoxPerCharacter()
{
    auto doc = Poppler::Document::loadFromData(testing::textbookPdf(2, testing::tenPageLines));
    QVERIFY(doc);
    auto page = doc->page(1);
    const PageText t = zant::viewer::pageText(page.get());
    QCOMPARE(t.text, QStringLiteral("Page 2 of the textbook\nalpha beta alpha"));
    // The line break counts as a character as well, so boxes and text share the same indexes.
    QCOMPARE(t.boxes.size(), t.text.size());
    // "alpha" lies on the second line, 40 points below the first.
    const int i = int(t.text.indexOf(QStringLiteral("alpha")));
    // Both ends are included: "alpha" starts at 23, so the range is 23 to 27, and its five boxes
    // merge into one rectangle.
    const QVector<QRectF> r = t.rangeRects(i, i + 4);
    QCOMPARE(r.size(), 1);
    QVERIFY(r[0].top() > 100 && r[0].bottom() < 150);
    // Looking up a point is the reverse of rangeRects: the middle of a five-letter word lands on
    // its third letter.
    QCOMPARE(t.charAt(r[0].center()), i + 2);
    // A range over the line break gives one rectangle per line.
    QCOMPARE(t.rangeRects(0, i + 4).size(), 2);
}

void tst_ViewerCore::linksOfPage()
{
    auto doc = Poppler::Document::loadFromData(testing::linksPdf());
    QVERIFY(doc);
    auto page = doc->page(0);
    const PageText text = zant::viewer::pageText(page.get());
    const QVector<PageLink> links = zant::viewer::pageLinks(page.get(), text, doc->numPages());
    // Checked before the indexing below, which reaches links[5].
    QCOMPARE(links.size(), 6);
    // Annotations, in page order, then the address written in the text.
    const QVector<int> kinds{LinkTarget::OpenUrl, LinkTarget::Refused, LinkTarget::GoToPage,
                             LinkTarget::Refused, LinkTarget::Refused, LinkTarget::OpenUrl};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(int(links[i].target.kind), kinds[i]);
        QVERIFY(!links[i].isWebLink);
        const QRectF r = testing::linkRect(i);
        const QRectF a = links[i].target.area;
        // The fixture's rectangles have their origin at the bottom of the page, 595 points high,
        // while link areas count from the top. The upper edge is therefore 595 - r.bottom().
        QVERIFY2(qAbs(a.left() - r.left()) < 0.5 && qAbs(a.top() - (595 - r.bottom())) < 0.5,
                 qPrintable(QStringLiteral("link %1").arg(i)));
    }
    QCOMPARE(links[0].target.url, QUrl(QStringLiteral("http://example.com/a")));
    QCOMPARE(links[2].target.page, 3);
    QVERIFY(links[5].isWebLink);
    QCOMPARE(links[5].target.url, QUrl(QStringLiteral("http://www.example.org")));
}

void tst_ViewerCore::search_data()
{
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("previousEnd");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("hitPage");
    QTest::addColumn<int>("hitStart");
    QTest::addColumn<int>("steps");
    // Pages: 1 "Alpha beta", 2 "gamma", 3 "alpha ALPHA", 4 "delta"
    QTest::addRow("case-insensitive on the page") << "ALPHA" << 1 << -1 << true << 1 << 0 << 1;
    // The earlier hit covers characters 0 to 4 of page 1, so the search resumes at 5, finds
    // nothing there or on page 2, and hits page 3 at 0: three steps.
    QTest::addRow("after the previous hit, next page") << "alpha" << 1 << 4 << true << 3 << 0 << 3;
    QTest::addRow("second hit on one page") << "alpha" << 3 << 4 << true << 3 << 6 << 1;
    // The previous hit ended at 10, the last character of page 3. Page 4 is the last one tried,
    // and the search stops there with hitStart -1, although page 1 has a match.
    QTest::addRow("no wrap to page 1") << "alpha" << 3 << 10 << false << 4 << -1 << 2;
    // The search is for one space: page 2 has none and page 3 has it at index 5.
    QTest::addRow("empty needle is a blank") << "" << 2 << -1 << true << 3 << 5 << 2;
    QTest::addRow("from the last page, a miss") << "zeta" << 4 << -1 << false << 4 << -1 << 1;
}

void tst_ViewerCore::search()
{
    QFETCH(QString, needle);
    QFETCH(int, page);
    QFETCH(int, previousEnd);
    QFETCH(bool, found);
    QFETCH(int, hitPage);
    QFETCH(int, hitStart);
    QFETCH(int, steps);
    const QStringList pages{"Alpha beta", "gamma", "alpha ALPHA", "delta"};
    QVector<int> asked;
    // The search gets page texts only through this callback, with page numbers from 1, and each
    // request is recorded for the count at the end.
    TextSearch s([&](int p) {
        asked << p;
        return pages[p - 1];
    });
    s.begin(needle, page, int(pages.size()), previousEnd);
    int n = 0;
    // step() returns true when the search is over, by a hit or after the last page. That final
    // call is not counted in n, hence n + 1 below.
    while (!s.step())
        ++n;
    QCOMPARE(n + 1, steps);
    QCOMPARE(s.found(), found);
    QCOMPARE(s.page(), hitPage);
    QCOMPARE(s.hitStart(), hitStart);
    if (found)
        QCOMPARE(s.hitEnd(), hitStart + int(s.needle().size()) - 1);
    // A step that read two pages, or one page twice, would make the counts differ.
    QCOMPARE(asked.size(), steps); // one page per step
}

// Supplies main(), which runs the slots. The moc file has to be included after the class because a
// Q_OBJECT class declared in a .cpp file has no header through which its meta-object code could be
// built.
QTEST_MAIN(tst_ViewerCore)
#include "tst_viewercore.moc"
