// The natural-numbers worksheets: structure of a seeded sheet, picture sizes, the PDF
// read back, and the RTF save and load through the window.
#include "labs/naturals/naturalsplayer.h"
#include "labs/naturals/worksheet.h"
#include "shared/core/random.h"
#include "shared/richdoc/richquizdocument.h"
#include "shared/richedit/richeditor.h"
#include "tests/support/testsupport.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <poppler-qt6.h>

using namespace zant::naturals;

namespace {
// One variant of a worksheet as found in the document: its heading and the number of pictures that
// follow it before the next heading.
struct Block {
    QString title;
    int pictures = 0;
};

// Walks the document's elements in order and rebuilds each line from its text runs, since a
// heading may be split over several. Pictures count towards the latest heading, and those before
// the first one are ignored. A heading is recognised only when a line break follows it.
std::vector<Block> blocks(const zant::RichQuizDocument &doc)
{
    std::vector<Block> out;
    QString line;
    for (const auto &e : doc.elements()) {
        if (e->isTextRun()) {
            line += e->Text();
            if (line.startsWith(QStringLiteral("Varianta ")) && (out.empty() || out.back().title != line))
                ; // completed at the break
        } else if (e->isLineBreak()) {
            // Only the first two words are kept, so any text after the number on the heading line
            // does not become part of the title.
            if (line.startsWith(QStringLiteral("Varianta ")))
                out.push_back({line.section(QLatin1Char(' '), 0, 1), 0});
            line.clear();
        } else if (e->CN() == QLatin1String("TPictureElement") && !out.empty()) {
            ++out.back().pictures;
        }
    }
    return out;
}
} // namespace

class TestWorksheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pictureSizes_data()
    {
        QTest::addColumn<QSize>("snapshot");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSize>("size");
        // The longer side is first fitted to 500, then both sides are multiplied by scale x
        // 100/166 and rounded. Here 1000 x 200 becomes 500 x 100, then 301.2 x 60.2, which gives
        // 301 x 60.
        QTest::newRow("wide, fitted to 500") << QSize(1000, 200) << 1.0 << QSize(301, 60);
        // A picture already within 500 is not enlarged, so only the factor applies: 166 x 100/166
        // = 100.
        QTest::newRow("small, 100/166") << QSize(166, 83) << 1.0 << QSize(100, 50);
        QTest::newRow("default scale") << QSize(500, 245) << 1.65 << QSize(497, 244);
        // For a tall picture the height is what gets fitted: 200 x 1000 becomes 100 x 500, and
        // 200/166 turns that into 120 x 602.
        QTest::newRow("tall") << QSize(200, 1000) << 2.0 << QSize(120, 602);
    }
    void pictureSizes()
    {
        QFETCH(QSize, snapshot);
        QFETCH(double, scale);
        QFETCH(QSize, size);
        QCOMPARE(scaledPictureSize(snapshot, scale), size);
    }

    void seededSheet()
    {
        zant::RichQuizDocument doc, again;
        QList<int> progress;
        // The seed must be set right before the build, because the sheet's content is drawn from
        // the shared generator.
        zant::SetRandSeed(77);
        buildWorksheet(doc, 3, 6, 1.0, [&](int v) { progress << v; });
        // The callback runs once per variant with a count starting at 1, so it can feed a progress
        // display directly.
        QCOMPARE(progress, QList<int>({1, 2, 3}));
        const auto b = blocks(doc);
        QCOMPARE(int(b.size()), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(b[size_t(i)].title, QStringLiteral("Varianta %1").arg(i + 1));
            QCOMPARE(b[size_t(i)].pictures, 4);
        }
        const QString text = doc.GetAsText();
        QVERIFY(text.contains(QStringLiteral("Ex2: Pentru numărul din coloana 2 determinați clasa și ordinul cifrei din coloana 3.")));
        QVERIFY(text.contains(QStringLiteral("Ex4: Completați tabelul.")));
        QVERIFY(text.contains(QStringLiteral("CRESCĂTOR")));
        // Every picture enters at its scaled size, at most 500 x 100/166 wide at scale 1.
        for (const auto &e : doc.elements())
            if (e->CN() == QLatin1String("TPictureElement")) {
                // The cast is unchecked. The class name compared in the line above is what makes
                // it valid.
                const auto &p = static_cast<const zant::TPictureElement &>(*e);
                QCOMPARE(QSize(p.PictureWidth(), p.PictureHeight()), scaledPictureSize(p.image().size(), 1.0));
                QVERIFY(p.PictureWidth() <= 302);
            }
        // The same seed gives the same sheet.
        zant::SetRandSeed(77);
        buildWorksheet(again, 3, 6, 1.0);
        QCOMPARE(again.SaveToBytes(), doc.SaveToBytes());
    }

    void pdfAndRtfThroughTheWindow()
    {
        zant::test::Workspace ws(5);
        TFM5Un1 w;
        w.show();
        w.SpinBox7->setValue(2);
        QTest::mouseClick(w.Button11, Qt::LeftButton);
        QCOMPARE(w.Label5->text(), QStringLiteral("2"));
        QCOMPARE(int(blocks(w.red1->constDoc()).size()), 2);
        w.TabControl1->setCurrentIndex(5);
        QCoreApplication::processEvents();
        zant::test::grabToFile(&w, QStringLiteral("tfm5un1_generator"));

        QTest::mouseClick(w.Button12, Qt::LeftButton);
        QTest::mouseClick(w.Button12, Qt::LeftButton); // written again over the first
        QVERIFY(ws.messages.isEmpty());
        std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(ws.path(QStringLiteral("a.pdf")));
        QVERIFY(pdf);
        QVERIFY(pdf->numPages() >= 2);
        QCOMPARE(pdf->title(), QStringLiteral("a.pdf"));
        std::unique_ptr<Poppler::Page> first = pdf->page(0);
        QCOMPARE(qRound(first->pageSizeF().height()), 800);
        // An empty rectangle asks Poppler for the text of the whole page, so header, footer and
        // body can all be looked for in one string.
        const QString pageText = first->text(QRectF());
        QVERIFY(pageText.contains(QStringLiteral("TMS PDF Header")));
        QVERIFY(pageText.contains(QStringLiteral("TMS PDF Footer")));
        QVERIFY(pageText.contains(QStringLiteral("Varianta 1")));
        QVERIFY(ws.launched().calls.empty()); // the file is not opened

        // RTF: a cancelled dialog writes nothing; a save and a load keep texts and pictures.
        QTest::mouseClick(w.Button27, Qt::LeftButton);
        // No dialog answer has been queued yet, which stands for a cancelled dialog.
        QVERIFY(zant::test::listNames(ws.root()).filter(QStringLiteral(".rtf")).isEmpty());
        // The name is given without an extension, and the file must still appear as foaie.rtf.
        ws.dialogAnswers.push_back(ws.path(QStringLiteral("foaie")));
        QTest::mouseClick(w.Button27, Qt::LeftButton);
        QVERIFY(QFile::exists(ws.path(QStringLiteral("foaie.rtf"))));
        const QString before = w.red1->constDoc().GetAsText();
        int pictures = 0;
        for (const auto &e : w.red1->constDoc().elements())
            pictures += e->CN() == QLatin1String("TPictureElement");
        w.red1->Clear();
        // The cleared sheet is let go for the load.
        zant::test::QuestionAnswerer discard(QMessageBox::Discard);
        ws.dialogAnswers.push_back(ws.path(QStringLiteral("foaie.rtf")));
        QTest::mouseClick(w.Button25, Qt::LeftButton);
        QCOMPARE(discard.asked.size(), 1);
        QCOMPARE(w.red1->constDoc().GetAsText(), before);
        int back = 0;
        for (const auto &e : w.red1->constDoc().elements())
            back += e->CN() == QLatin1String("TPictureElement");
        // Text and picture count are compared with values taken before the clearing, so a load
        // that did nothing would fail.
        QCOMPARE(back, pictures);
        QVERIFY(ws.messages.isEmpty());
    }
};

QTEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
