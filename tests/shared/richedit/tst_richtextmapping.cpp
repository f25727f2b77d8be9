// The mapping between rich documents and QTextDocument: every element survives a round
// trip, edits made in Qt change only what they touched, positions convert both ways.
#include "richsamples.h"

#include "shared/core/random.h"
#include "shared/richdoc/richstream.h"
#include "shared/richedit/richtextmapping.h"

#include <QFile>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace zant;
using namespace richsamples;

namespace {

QByteArray pairBytes(const TREElement &e)
{
    QByteArray out;
    richstream::writeElementPair(out, e);
    return out;
}

QList<QByteArray> pairs(const RichQuizDocument &d)
{
    QList<QByteArray> out;
    for (const auto &e : d.elements())
        out << pairBytes(*e);
    return out;
}

// Loads bytes, shows them in Qt, reads Qt back into a document with the same state.
QByteArray throughQt(const QByteArray &bytes, QTextDocument &qd, RichQuizDocument &back)
{
    RichQuizDocument m;
    m.LoadFromBytes(bytes);
    toTextDocument(m, qd);
    back.LoadFromBytes(bytes);
    fromTextDocument(qd, back);
    back.SetCaret(m.Caret());
    if (m.HasSelection())
        back.SetSelection(m.SelectionFrom(), m.SelectionTo());
    return m.SaveToBytes();
}

} // namespace

class tst_RichTextMapping : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { SetDefaultFont(QStringLiteral("Arial"), 12); }
    void everyClassRoundTrips();
    void fixturesRoundTrip_data();
    void fixturesRoundTrip();
    void qtShowsTheContent();
    void typingIntoRunChangesOnlyThatRun();
    void deletingPictureRemovesOnlyIt();
    void formatChangeSplitsRun();
    void enterStartsFreshBreak();
    void alignmentChangeReachesParagraph();
    void typingAfterMergeFieldStaysOutside();
    void pointSizeFromFontToolWins();
    void positionsConvert_data();
    void positionsConvert();
    void randomDocumentsRoundTrip();
    void drawsWithoutCrash();
};

void tst_RichTextMapping::everyClassRoundTrips()
{
    RichQuizDocument src;
    fillEveryClass(src);
    const QByteArray bytes = src.SaveToBytes();
    QTextDocument qd;
    RichQuizDocument back;
    // (The model itself takes the ruler tabs from the last tab carrier it reads.)
    const QByteArray viaModel = throughQt(bytes, qd, back);
    QCOMPARE(describe(back), describe(src));
    QCOMPARE(back.SaveToBytes(), viaModel);
}

void tst_RichTextMapping::fixturesRoundTrip_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = fixtureFiles();
    QVERIFY(!files.isEmpty());
    for (const QString &f : files)
        QTest::newRow(qPrintable(QFileInfo(f).fileName())) << f;
}

void tst_RichTextMapping::fixturesRoundTrip()
{
    QFETCH(QString, file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QTextDocument qd;
    RichQuizDocument back;
    const QByteArray viaModel = throughQt(bytes, qd, back);
    QCOMPARE(back.SaveToBytes(), viaModel);
}

void tst_RichTextMapping::qtShowsTheContent()
{
    RichQuizDocument m;
    m.AddText(QStringLiteral("ab"));
    m.AddLineBreak();
    auto pic = std::make_unique<TPictureElement>();
    pic->setImage(sampleImage(3, 2));
    m.appendElement(std::move(pic));
    m.AddText(QStringLiteral("cd"));
    QTextDocument qd;
    const RichTextMap map = toTextDocument(m, qd);
    QCOMPARE(qd.blockCount(), 2);
    QCOMPARE(qd.firstBlock().text(), QStringLiteral("ab"));
    QCOMPARE(qd.lastBlock().text(), QString(QChar::ObjectReplacementCharacter) + QStringLiteral("cd"));
    QCOMPARE(map.count(), 4);
    QCOMPARE(map.qtStart(1), 2);
    QCOMPARE(map.qtStart(2), 3);
    QCOMPARE(map.qtStart(3), 4);
    QCOMPARE(map.qtLength(), 6);
    // Formats show the element's font in pixels.
    QTextCursor c(&qd);
    c.setPosition(1);
    QCOMPARE(c.charFormat().intProperty(QTextFormat::FontPixelSize), 12);
    // Each Qt position names the element it shows.
    QCOMPARE(elementAt(qd, 1)->Text(), QStringLiteral("ab"));
    QCOMPARE(elementAt(qd, 2)->kind(), ElementKind::LineBreak);
    QCOMPARE(elementAt(qd, 3)->kind(), ElementKind::Picture);
    QCOMPARE(elementAt(qd, 4)->Text(), QStringLiteral("cd"));
}

void tst_RichTextMapping::typingIntoRunChangesOnlyThatRun()
{
    RichQuizDocument src;
    fillEveryClass(src);
    const QByteArray bytes = src.SaveToBytes();
    RichQuizDocument m;
    m.LoadFromBytes(bytes);
    const QList<QByteArray> before = pairs(m);
    QTextDocument qd;
    const RichTextMap map = toTextDocument(m, qd);
    // Type "Z" inside "item" (after "it").
    int itemIndex = -1;
    for (int i = 0; i < m.count(); ++i)
        if (m.element(i).Text() == QLatin1String("item"))
            itemIndex = i;
    QVERIFY(itemIndex >= 0);
    QTextCursor c(&qd);
    c.setPosition(map.qtStart(itemIndex) + 2);
    c.insertText(QStringLiteral("Z"));
    RichQuizDocument back;
    back.LoadFromBytes(bytes);
    fromTextDocument(qd, back);
    const QList<QByteArray> after = pairs(back);
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        if (i == itemIndex)
            continue;
        QCOMPARE(after[i], before[i]);
    }
    auto expected = m.element(itemIndex).clone();
    expected->SetText(QStringLiteral("itZem"));
    QCOMPARE(after[itemIndex], pairBytes(*expected));
}

void tst_RichTextMapping::deletingPictureRemovesOnlyIt()
{
    RichQuizDocument src;
    fillEveryClass(src);
    const QByteArray bytes = src.SaveToBytes();
    RichQuizDocument m;
    m.LoadFromBytes(bytes);
    QList<QByteArray> expected = pairs(m);
    QTextDocument qd;
    const RichTextMap map = toTextDocument(m, qd);
    int picIndex = -1;
    for (int i = 0; i < m.count() && picIndex < 0; ++i)
        if (m.element(i).kind() == ElementKind::Picture)
            picIndex = i;
    QTextCursor c(&qd);
    c.setPosition(map.qtStart(picIndex));
    c.deleteChar();
    expected.removeAt(picIndex);
    RichQuizDocument back;
    back.LoadFromBytes(bytes);
    fromTextDocument(qd, back);
    QCOMPARE(pairs(back), expected);
}

void tst_RichTextMapping::formatChangeSplitsRun()
{
    RichQuizDocument m;
    auto r = run(QStringLiteral("abcd"));
    r->SetHint(QStringLiteral("h"));
    m.appendElement(std::move(r));
    QTextDocument qd;
    toTextDocument(m, qd);
    QTextCursor c(&qd);
    c.setPosition(1);
    c.setPosition(3, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);
    RichQuizDocument back;
    fromTextDocument(qd, back);
    QCOMPARE(describe(back), (QStringList{"\"a\"", "\"bc\"", "\"d\""}));
    QCOMPARE(back.element(1).FontStyle(), int(fsBold));
    QCOMPARE(back.element(0).FontStyle(), 0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(back.element(i).Hint(), QStringLiteral("h"));
}

void tst_RichTextMapping::enterStartsFreshBreak()
{
    RichQuizDocument m;
    m.appendElement(run(QStringLiteral("ab")));
    auto rule = std::make_unique<TLineElement>();
    rule->SetWidth(2);
    m.appendElement(std::move(rule));
    m.appendElement(run(QStringLiteral("cd")));
    QTextDocument qd;
    toTextDocument(m, qd);
    QTextCursor c(&qd);
    c.setPosition(1);
    insertLineBreak(c);
    c.insertText(QStringLiteral("X"));
    RichQuizDocument back;
    fromTextDocument(qd, back);
    QCOMPARE(describe(back), (QStringList{"\"a\"", "TLineBreakElement", "\"Xb\"", "TLineElement", "\"cd\""}));
    QCOMPARE(static_cast<const TLineElement &>(back.element(3)).Width(), 2);
    QCOMPARE(back.element(1).FontSize(), 16);
    QCOMPARE(back.GetAsText(), QStringLiteral("a\r\nXb\r\ncd"));
}

void tst_RichTextMapping::alignmentChangeReachesParagraph()
{
    RichQuizDocument m;
    m.appendElement(run(QStringLiteral("ab")));
    m.appendElement(std::make_unique<TLineBreakElement>());
    m.appendElement(run(QStringLiteral("cd")));
    QTextDocument qd;
    toTextDocument(m, qd);
    QTextCursor c(&qd);
    QTextBlockFormat bf = c.blockFormat();
    bf.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(bf);
    RichQuizDocument back;
    fromTextDocument(qd, back);
    QCOMPARE(back.element(0).Alignment(), TAlignment::taCenter);
    QCOMPARE(back.element(1).Alignment(), TAlignment::taCenter);
    QCOMPARE(back.element(2).Alignment(), TAlignment::taLeftJustify);
}

void tst_RichTextMapping::typingAfterMergeFieldStaysOutside()
{
    RichQuizDocument m;
    auto f = run(QStringLiteral("Nume"));
    f->SetMergeRef(QStringLiteral("NAME"));
    m.appendElement(std::move(f));
    QTextDocument qd;
    toTextDocument(m, qd);
    QTextCursor c(&qd);
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("!"));
    c.setPosition(1); // just after the opening guillemet: inside the field
    c.insertText(QStringLiteral("D"));
    RichQuizDocument back;
    fromTextDocument(qd, back);
    QCOMPARE(describe(back), (QStringList{"\"DNume\"", "\"!\""}));
    QCOMPARE(back.element(0).MergeRef(), QStringLiteral("NAME"));
    QCOMPARE(back.element(1).MergeRef(), QString());
    QCOMPARE(back.element(1).FontSize(), 16);
}

void tst_RichTextMapping::pointSizeFromFontToolWins()
{
    RichQuizDocument m;
    m.appendElement(run(QStringLiteral("ab")));
    QTextDocument qd;
    toTextDocument(m, qd);
    QTextCursor c(&qd);
    c.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setFontPointSize(18); // 24 pixels
    c.mergeCharFormat(f);
    RichQuizDocument back;
    fromTextDocument(qd, back);
    QCOMPARE(back.element(0).FontSize(), 24);
}

void tst_RichTextMapping::positionsConvert_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("end");
    QTest::addColumn<int>("qt");
    // Content: "ab" | break | picture | "«cd»"(merge) | "ef"
    QTest::newRow("run start") << 0 << 0 << false << 0;
    QTest::newRow("run middle") << 0 << 1 << false << 1;
    QTest::newRow("run end") << 0 << 2 << true << 2;
    QTest::newRow("break start") << 1 << 0 << false << 2;
    QTest::newRow("break end") << 1 << 2 << true << 3;
    QTest::newRow("picture as start") << 2 << 0 << false << 3;
    QTest::newRow("picture as end") << 2 << 0 << true << 4;
    QTest::newRow("merge run inside") << 3 << 2 << false << 6;
    QTest::newRow("merge run end") << 3 << 4 << true << 8;
    QTest::newRow("last run end") << 4 << 2 << true << 10;
}

void tst_RichTextMapping::positionsConvert()
{
    QFETCH(int, element);
    QFETCH(int, index);
    QFETCH(bool, end);
    QFETCH(int, qt);
    RichQuizDocument m;
    m.AddText(QStringLiteral("ab"));
    m.AddLineBreak();
    auto pic = std::make_unique<TPictureElement>();
    pic->setImage(sampleImage(3, 2));
    m.appendElement(std::move(pic));
    auto merge = run(QStringLiteral("cd"));
    merge->SetMergeRef(QStringLiteral("F"));
    m.appendElement(std::move(merge));
    m.AddText(QStringLiteral("ef"));
    QTextDocument qd;
    const RichTextMap map = toTextDocument(m, qd);
    QCOMPARE(map.qtLength(), 10);
    QCOMPARE(map.toQt({element, index}, end), qt);
    QCOMPARE(map.fromQt(qt, end), (TextPoint{element, index}));
    // The model's plain-text position of the point equals what it counts.
    QCOMPARE(m.positionOf({element, index}) >= 0, true);
    // Reading Qt back yields the same map.
    RichQuizDocument back;
    const RichTextMap again = fromTextDocument(qd, back);
    QCOMPARE(again.toQt({element, index}, end), qt);
}

// Random documents of every class and property mix come back from Qt element for element.
void tst_RichTextMapping::randomDocumentsRoundTrip()
{
    SetRandSeed(20261217);
    const QString alphabet = QStringLiteral("ab \r\n\tQ$²₂ăș\x2029\xFFFC");
    for (int round = 0; round < 300; ++round) {
        RichQuizDocument m;
        const int n = Random(12);
        for (int i = 0; i < n; ++i) {
            auto e = CreateElement(ElementKind(Random(13)));
            if (e->isTextRun()) {
                QString t;
                for (int k = Random(6); k > 0; --k)
                    t += alphabet.at(Random(int(alphabet.size())));
                e->SetText(t);
                if (Random(4) == 0)
                    e->SetMergeRef(QStringLiteral("F"));
            }
            e->SetFontStyle(Random(16));
            e->SetFontSize(Random(30));
            e->SetTextColorC(quint32(Random(0x1000000)));
            if (Random(3) == 0)
                e->SetColorC(quint32(Random(0x1000000)));
            e->SetBaseline(TBaseline(Random(3)));
            e->SetAlignment(TAlignment(Random(3)));
            e->SetHighlight(Random(2));
            e->SetIndent(Random(3) == 0 ? Random(40) : 0);
            e->SetTag(Random(5));
            if (Random(5) == 0)
                e->SetURL(QStringLiteral("http://x"));
            m.appendElement(std::move(e));
        }
        const QList<QByteArray> expected = pairs(m);
        QTextDocument qd;
        const RichTextMap map = toTextDocument(m, qd);
        QCOMPARE(map.count(), m.count());
        RichQuizDocument back;
        fromTextDocument(qd, back);
        if (pairs(back) != expected) {
            qWarning() << "round" << round << describe(m) << describe(back);
            QFAIL("element lost or changed");
        }
    }
}

void tst_RichTextMapping::drawsWithoutCrash()
{
    RichQuizDocument src;
    fillEveryClass(src);
    QTextDocument qd;
    toTextDocument(src, qd);
    qd.setTextWidth(400);
    QImage img(400, 600, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    qd.drawContents(&p);
    p.end();
    QVERIFY(qd.size().height() > 40);
    // A clone lays out too once the objects are installed on it.
    std::unique_ptr<QTextDocument> clone(qd.clone());
    installRichObjects(*clone);
    QVERIFY(clone->size().height() > 40);
}

QTEST_MAIN(tst_RichTextMapping)
#include "tst_richtextmapping.moc"
