// PDF export of rich documents and the picture-page writer, read back with poppler: pages,
// page size, header, footer and page numbers on every page, body text, the point mapping.

#include "shared/rtf/richpdf.h"

#include "shared/core/errors.h"
#include "shared/core/random.h"
#include "shared/core/textfile.h"
#include "shared/richdoc/richquizdocument.h"

#include <poppler-qt6.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zant;

namespace {

std::unique_ptr<Poppler::Document> loadPdf(const QString &path)
{
    auto pdf = Poppler::Document::load(path);
    if (pdf && pdf->isLocked())
        return nullptr;
    return pdf;
}

// The sheet settings of the cloned-problem variant sheets (page 590 x 500).
RichPdfSettings sheetSettings()
{
    RichPdfSettings s;
    s.pageSize = QSizeF(590, 500);
    s.pageMargins = {20, 50, 20, 50};
    s.defaultFont = {QStringLiteral("Times New Roman"), 14, false};
    s.headerText = QStringLiteral("TMS PDF Header");
    s.footerText = QStringLiteral("TMS PDF Footer");
    s.headerFont = s.footerFont = {QStringLiteral("Arial"), 12, false};
    s.pageNumberFormat = QStringLiteral("%d");
    s.pageNumberFont = {QStringLiteral("Times New Roman"), 14, false};
    s.title = QStringLiteral("XXXXX");
    return s;
}

// Bounding box of the pixels that are clearly red.
QRect redBox(const QImage &img)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

std::unique_ptr<TPictureElement> redPicture(QSize pixels, QSize shown)
{
    QImage img(pixels, QImage::Format_RGB32);
    img.fill(Qt::red);
    auto p = std::make_unique<TPictureElement>();
    p->setImage(img);
    p->SetPictureWidth(shown.width());
    p->SetPictureHeight(shown.height());
    return p;
}

} // namespace

class tst_RichPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { SetRandSeed(5); }
    void pagesHeaderFooterAndNumbers_data();
    void pagesHeaderFooterAndNumbers();
    void documentTitle();
    void onePixelIsOnePoint();
    void pictureLargerThanTextAreaIsShrunk();
    void defaultFontForRunsWithoutFont();
    void emptyDocumentGivesOnePage();
    void marginsWithoutRoomAreRefused();
    void failedSaveKeepsOldFile();
    void picturePagesFitAndCentre();
    void noPicturePagesGivesEmptyPdf();
};

void tst_RichPdf::pagesHeaderFooterAndNumbers_data()
{
    QTest::addColumn<QSizeF>("pageSize");
    QTest::addColumn<int>("lines");
    QTest::addRow("variant sheet page 590 x 500") << QSizeF(590, 500) << 60;
    QTest::addRow("A4 width, page height 800") << QSizeF(595, 800) << 120;
    QTest::addRow("one page") << QSizeF(590, 500) << 3;
}

void tst_RichPdf::pagesHeaderFooterAndNumbers()
{
    QFETCH(QSizeF, pageSize);
    QFETCH(int, lines);
    RichQuizDocument doc;
    for (int i = 1; i <= lines; ++i) {
        auto run = std::make_unique<TTextElement>(QStringLiteral("Varianta %1 line").arg(i));
        run->SetFontName(QStringLiteral("Times New Roman"));
        run->SetFontSize(14);
        doc.appendElement(std::move(run));
        doc.AddLineBreak();
    }
    RichPdfSettings s = sheetSettings();
    s.pageSize = pageSize;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.pdf"));
    const int pages = saveRichPdf(path, doc, s);

    const auto pdf = loadPdf(path);
    QVERIFY(pdf);
    QCOMPARE(pdf->numPages(), pages);
    // Lines of about 16 points in a text area 400 (or 700) high.
    const int perPage = int((pageSize.height() - 100) / 16);
    QVERIFY2(pages >= (lines + perPage) / (perPage + 2) && pages <= lines / (perPage / 2) + 1,
             qPrintable(QString::number(pages)));
    if (lines > perPage)
        QVERIFY(pages > 1);

    QMap<int, int> seen; // body line -> times found
    for (int i = 0; i < pages; ++i) {
        const auto page = pdf->page(i);
        QVERIFY(page);
        QCOMPARE(page->pageSizeF(), pageSize);
        bool header = false, footer = false, number = false;
        for (const auto &box : page->textList()) {
            const QString word = box->text();
            const QRectF r = box->boundingBox();
            if (word == QLatin1String("Header")) {
                header = true;
                QVERIFY(r.bottom() < 50); // in the band above the text area
            } else if (word == QLatin1String("Footer")) {
                footer = true;
                QVERIFY(r.top() > pageSize.height() - 50);
            } else if (word == QString::number(i + 1) && r.top() > pageSize.height() - 50) {
                number = true;
                QVERIFY(r.left() > pageSize.width() / 2); // at the right
            }
        }
        QVERIFY2(header && footer && number, qPrintable(QStringLiteral("page %1").arg(i + 1)));
        const QString body = page->text(QRectF(0, 50, pageSize.width(), pageSize.height() - 100));
        static const QRegularExpression re(QStringLiteral("Varianta (\\d+) line"));
        for (auto m = re.globalMatch(body); m.hasNext();)
            ++seen[m.next().captured(1).toInt()];
    }
    // Every body line is on exactly one page: none lost or cut at a page break.
    QCOMPARE(seen.size(), lines);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        QCOMPARE(it.value(), 1);
}

void tst_RichPdf::documentTitle()
{
    RichQuizDocument doc;
    doc.AddText(QStringLiteral("x"));
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    writeRichPdf(buf, doc, sheetSettings());
    auto pdf = Poppler::Document::loadFromData(buf.data());
    QVERIFY(pdf);
    QCOMPARE(pdf->info(QStringLiteral("Title")), QStringLiteral("XXXXX"));
}

void tst_RichPdf::onePixelIsOnePoint()
{
    RichQuizDocument doc;
    doc.appendElement(redPicture({30, 10}, {120, 60}));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.pdf"));
    saveRichPdf(path, doc, sheetSettings());
    const auto pdf = loadPdf(path);
    QVERIFY(pdf);
    const QImage img = pdf->page(0)->renderToImage(72, 72); // one image pixel per point
    const QRect box = redBox(img);
    QVERIFY2(qAbs(box.left() - 20) <= 1 && qAbs(box.top() - 50) <= 1, qPrintable(QStringLiteral("%1,%2").arg(box.left()).arg(box.top())));
    QVERIFY2(qAbs(box.width() - 120) <= 2 && qAbs(box.height() - 60) <= 2,
             qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
}

void tst_RichPdf::pictureLargerThanTextAreaIsShrunk()
{
    RichQuizDocument doc;
    doc.appendElement(redPicture({10, 100}, {100, 1000}));
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    QCOMPARE(writeRichPdf(buf, doc, sheetSettings()), 1);
    auto pdf = Poppler::Document::loadFromData(buf.data());
    QVERIFY(pdf);
    const QRect box = redBox(pdf->page(0)->renderToImage(72, 72));
    // The text area is 550 x 400: the picture is shown 40 x 400, whole.
    QVERIFY2(qAbs(box.height() - 400) <= 2 && qAbs(box.width() - 40) <= 2,
             qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
    QVERIFY(qAbs(box.top() - 50) <= 1);
}

void tst_RichPdf::defaultFontForRunsWithoutFont()
{
    RichQuizDocument doc;
    auto run = std::make_unique<TTextElement>(QStringLiteral("no font of its own"));
    run->SetFontName(QString());
    run->SetFontSize(0);
    doc.appendElement(std::move(run));
    RichPdfSettings s = sheetSettings();
    s.headerFont = s.footerFont = s.pageNumberFont = {QStringLiteral("Arial"), 12, false};
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    writeRichPdf(buf, doc, s);
    auto pdf = Poppler::Document::loadFromData(buf.data());
    QVERIFY(pdf);
    QStringList fonts;
    for (const Poppler::FontInfo &f : pdf->fonts())
        fonts << f.name();
    // "Times New Roman" and "Arial" are served by their metric twins (Liberation).
    QVERIFY2(fonts.join(u' ').contains(QLatin1String("Serif")), qPrintable(fonts.join(u',')));
    QVERIFY(pdf->page(0)->text(QRectF()).contains(QLatin1String("no font of its own")));
}

void tst_RichPdf::emptyDocumentGivesOnePage()
{
    RichQuizDocument doc;
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    QCOMPARE(writeRichPdf(buf, doc, sheetSettings()), 1);
    auto pdf = Poppler::Document::loadFromData(buf.data());
    QVERIFY(pdf);
    QCOMPARE(pdf->numPages(), 1);
    QVERIFY(pdf->page(0)->text(QRectF()).contains(QLatin1String("TMS PDF Header")));
}

void tst_RichPdf::marginsWithoutRoomAreRefused()
{
    RichQuizDocument doc;
    doc.AddText(QStringLiteral("x"));
    RichPdfSettings s = sheetSettings();
    s.pageMargins = {300, 50, 300, 50};
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    QVERIFY_THROWS_EXCEPTION(UserError, writeRichPdf(buf, doc, s));
    s = sheetSettings();
    s.pageSize = QSizeF(590, 90);
    QVERIFY_THROWS_EXCEPTION(UserError, writeRichPdf(buf, doc, s));
}

void tst_RichPdf::failedSaveKeepsOldFile()
{
    QTemporaryDir dir;
    RichQuizDocument doc;
    doc.AddText(QStringLiteral("x"));
    QVERIFY_THROWS_EXCEPTION(IoError, saveRichPdf(dir.filePath(QStringLiteral("missing/bbb.pdf")), doc, sheetSettings()));
    const QString path = dir.filePath(QStringLiteral("bbb.pdf"));
    saveWhole(path, "old");
    RichPdfSettings bad = sheetSettings();
    bad.pageMargins = {0, 400, 0, 400};
    QVERIFY_THROWS_EXCEPTION(UserError, saveRichPdf(path, doc, bad));
    QCOMPARE(readWhole(path), QByteArray("old"));
}

void tst_RichPdf::picturePagesFitAndCentre()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TMS PDFm.pdf"));
    PdfPictureWriter w(path);
    w.setHeaderText(QStringLiteral(" "));
    w.setFooterText(QStringLiteral(" "));
    QVERIFY_THROWS_EXCEPTION(UserError, w.drawPicture(QImage(10, 10, QImage::Format_RGB32), QRectF(0, 0, 10, 10)));
    QImage spread(400, 200, QImage::Format_RGB32); // wide: the height limits nothing, the width does
    spread.fill(Qt::red);
    const QRectF rect(40, 20, 600 - 40, 776.4705810546875 - 20);
    for (int i = 0; i < 2; ++i) {
        w.newPage();
        w.drawPicture(spread, rect);
    }
    w.finish();
    QCOMPARE(w.pageCount(), 2);

    const auto pdf = loadPdf(path);
    QVERIFY(pdf);
    QCOMPARE(pdf->numPages(), 2);
    QCOMPARE(pdf->page(1)->pageSizeF(), QSizeF(595, 842));
    const QRect box = redBox(pdf->page(1)->renderToImage(72, 72));
    // 560 wide, so 280 high, centred vertically in the rectangle: top = 398.2 - 140.
    QVERIFY2(qAbs(box.left() - 40) <= 1 && qAbs(box.width() - 555) <= 6, qPrintable(QString::number(box.width())));
    QVERIFY2(qAbs(box.height() - 280) <= 2 && qAbs(box.top() - 258) <= 2,
             qPrintable(QStringLiteral("%1 %2").arg(box.height()).arg(box.top())));
}

void tst_RichPdf::noPicturePagesGivesEmptyPdf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.pdf"));
    PdfPictureWriter w(path);
    w.finish();
    QVERIFY(readWhole(path).startsWith("%PDF-"));
    const auto pdf = Poppler::Document::load(path);
    QVERIFY(pdf);
    QCOMPARE(pdf->numPages(), 0);
}

QTEST_MAIN(tst_RichPdf)
#include "tst_richpdf.moc"
