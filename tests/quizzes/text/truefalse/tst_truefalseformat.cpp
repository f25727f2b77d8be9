// The true-or-false file: the document written element by element, and its reading by
// the player's and the creator's ranges.
#include "quizzes/text/truefalse/truefalseformat.h"
#include "shared/core/errors.h"
#include "shared/richdoc/richfragmentsdoc.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <memory>

using namespace zant;
using namespace zant::truefalse;

namespace {

QImage picture()
{
    // QImage leaves new pixels uninitialised, so the fill is what makes the picture the same on
    // each run. Without it the byte comparison with the stored fixture could not hold.
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::blue);
    return img;
}

// Statement "Enunț", item 0 true "Soarele e stea." with a picture, item 1 false "2+2=5".
struct Sample {
    // The two items are handed to buildAsfx by address, so they have to live until the build
    // returns; as members they last as long as the Sample.
    RichQuizDocument statement, item0, item1;
    Sample()
    {
        statement.AddText(QStringLiteral("Enunț"));
        item0.AddText(QStringLiteral("Soarele e stea."));
        item0.AddPicture(picture());
        item1.AddText(QStringLiteral("2+2=5"));
    }
    // Items and flags are matched by position: the first flag, true, becomes the "_1" in item 0's
    // markers and the second, false, the "_0" in item 1's.
    void build(RichQuizDocument &work) { buildAsfx(work, statement, {&item0, &item1}, {true, false}); }
};

// Returns nothing while fixtures are being written, which the caller takes as its cue to skip. In
// a normal run a missing file ends the whole test program through qFatal, not just the one test.
QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(DATA_DIR "/") + QLatin1String(name));
    if (qEnvironmentVariableIsSet("ZANT_WRITE_FIXTURES"))
        return {};
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return f.readAll();
}

// Does nothing in a normal run. With ZANT_WRITE_FIXTURES set, it replaces the stored bytes with
// those the current code produces, so the resulting change in the data file needs checking.
void writeFixture(const char *name, const QByteArray &bytes)
{
    if (!qEnvironmentVariableIsSet("ZANT_WRITE_FIXTURES"))
        return;
    QFile f(QStringLiteral(DATA_DIR "/") + QLatin1String(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

} // namespace

// Qt Test runs the private slots in the order declared and feeds a slot from the one named the
// same plus "_data". Each test builds its own documents, so none relies on an earlier one.
class tst_TrueFalseFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layoutIsThePartsOrder();
    void bytesMatchTheFixture();
    void playerReading();
    void creatorReading();
    void roundTripKeepsItemsPicturesAndFlags();
    void countMarkers_data();
    void countMarkers();
    void notAQuiz_data();
    void notAQuiz();
    void markerTextInsideAnItemCutsTheLaterItem();
    void flagOtherThanOneIsFalse();
    void statementWithItsOwnLineBreakKeepsIt();
};

void tst_TrueFalseFormat::layoutIsThePartsOrder()
{
    Sample s;
    RichQuizDocument work;
    s.build(work);
    // Item indexes start at 0 while "Q$" carries the count, so two items give Q$02 but end at
    // E$01. An empty line separates items, and the last item is followed by a single break. The
    // picture in item 0 adds no characters here.
    QCOMPARE(work.GetAsText(), QStringLiteral("Enunț\r\nQ$02\r\nR$00_1Soarele e stea.\r\nE$00_1\r\n"
                                              "\r\nR$01_0" "2+2=5\r\nE$01_0\r\n"));
    // The same document built by hand, element by element, gives the same bytes.
    RichQuizDocument hand;
    MergeRED(s.statement, hand, MergeTrailer::Nothing);
    hand.AddLineBreak();
    hand.AddText(QStringLiteral("Q$02"));
    hand.AddLineBreak();
    hand.AddText(QStringLiteral("R$00_1"));
    MergeRED(s.item0, hand, MergeTrailer::Nothing);
    hand.AddLineBreak();
    hand.AddText(QStringLiteral("E$00_1"));
    hand.AddLineBreak();
    hand.AddLineBreak();
    hand.AddText(QStringLiteral("R$01_0"));
    MergeRED(s.item1, hand, MergeTrailer::Nothing);
    hand.AddLineBreak();
    hand.AddText(QStringLiteral("E$01_0"));
    hand.AddLineBreak();
    // Comparing bytes also covers what the text comparison cannot show, such as the picture.
    QCOMPARE(work.SaveToBytes(), hand.SaveToBytes());
}

void tst_TrueFalseFormat::bytesMatchTheFixture()
{
    Sample s;
    RichQuizDocument work;
    s.build(work);
    // Writing comes before reading so that one run with the variable set stores the file and then
    // skips, leaving the comparison to the next normal run.
    writeFixture("two_items_picture.asfx", work.SaveToBytes());
    const QByteArray expected = fixture("two_items_picture.asfx");
    if (expected.isEmpty())
        QSKIP("fixture written");
    QCOMPARE(work.SaveToBytes(), expected);
}

void tst_TrueFalseFormat::playerReading()
{
    Sample s;
    RichQuizDocument work, target, scratch;
    s.build(work);
    QCOMPARE(readCount(work), 2);
    readStatement(work, target, Reader::Player);
    QCOMPARE(target.GetAsText(), QStringLiteral("Enunț"));
    // The same target is reused without clearing, so this also checks that a read replaces the
    // earlier content.
    readItem(work, 0, target, Reader::Player);
    QCOMPARE(target.GetAsText(), QStringLiteral("Soarele e stea.\r\n")); // ends with the line break
    QCOMPARE(target.count(), 3);                                        // text, picture, line break
    // The scratch document receives the flag character itself, so it holds "1" afterwards.
    QVERIFY(readFlag(work, 0, scratch));
    QCOMPARE(scratch.GetAsText(), QStringLiteral("1"));
    readItem(work, 1, target, Reader::Player);
    QCOMPARE(target.GetAsText(), QStringLiteral("2+2=5\r\n"));
    QVERIFY(!readFlag(work, 1, scratch));
}

void tst_TrueFalseFormat::creatorReading()
{
    Sample s;
    RichQuizDocument work, target;
    s.build(work);
    readStatement(work, target, Reader::Creator);
    QCOMPARE(target.GetAsText(), QStringLiteral("Enunț"));
    readItem(work, 0, target, Reader::Creator);
    QCOMPARE(target.GetAsText(), QStringLiteral("Soarele e stea."));
    // Text and picture only: the creator's range stops before the line break that the player's
    // range includes, hence 2 elements here against 3 there.
    QCOMPARE(target.count(), 2);
}

void tst_TrueFalseFormat::roundTripKeepsItemsPicturesAndFlags()
{
    Sample s;
    RichQuizDocument work;
    s.build(work);
    RichQuizDocument loaded;
    loaded.LoadFromBytes(work.SaveToBytes());
    RichQuizDocument st, i0, i1, scratch;
    // The creator's ranges are needed for rebuilding. The player's would bring item 0 back as
    // "Soarele e stea." plus a break, buildAsfx would add its own, and the text would gain an
    // empty line before E$00_1.
    readStatement(loaded, st, Reader::Creator);
    readItem(loaded, 0, i0, Reader::Creator);
    readItem(loaded, 1, i1, Reader::Creator);
    const bool f0 = readFlag(loaded, 0, scratch);
    const bool f1 = readFlag(loaded, 1, scratch);
    RichQuizDocument again;
    buildAsfx(again, st, {&i0, &i1}, {f0, f1});
    QCOMPARE(again.GetAsText(), work.GetAsText());
    // The text comparison does not notice a lost picture, so pictures are counted separately.
    int pictures = 0;
    for (int i = 0; i < again.count(); ++i)
        pictures += again.element(i).kind() == ElementKind::Picture ? 1 : 0;
    QCOMPARE(pictures, 1);
}

void tst_TrueFalseFormat::countMarkers_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("last");
    QTest::addRow("one item") << 1 << "Q$01" << "E$00_0";
    // Numbers are padded to two digits, and the last index is one below the count: 9 items give
    // Q$09 and E$08.
    QTest::addRow("nine items") << 9 << "Q$09" << "E$08_0";
}

void tst_TrueFalseFormat::countMarkers()
{
    QFETCH(int, n);
    QFETCH(QString, count);
    QFETCH(QString, last);
    RichQuizDocument statement, work;
    // This vector owns the documents and the next one only borrows them. Each document sits on the
    // heap, so the borrowed pointers stay valid when the vector grows.
    std::vector<std::unique_ptr<RichQuizDocument>> docs;
    std::vector<RichQuizDocument *> items;
    for (int i = 0; i < n; ++i) {
        docs.push_back(std::make_unique<RichQuizDocument>());
        docs.back()->AddText(QStringLiteral("item %1").arg(i));
        items.push_back(docs.back().get());
    }
    buildAsfx(work, statement, items, std::vector<bool>(size_t(n), false));
    QVERIFY(work.GetAsText().contains(count));
    QVERIFY(work.GetAsText().contains(last));
    QCOMPARE(readCount(work), n);
    RichQuizDocument target;
    readItem(work, n - 1, target, Reader::Creator);
    QCOMPARE(target.GetAsText(), QStringLiteral("item %1").arg(n - 1));
}

void tst_TrueFalseFormat::notAQuiz_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("noMarker");
    QTest::addRow("no count marker") << "Un text oarecare" << true;
    // Here the marker is found but no number can be read behind it, which raises a different error
    // from a missing marker.
    QTest::addRow("letters behind Q$") << "Enunt\r\nQ$xy" << false;
    QTest::addRow("nothing behind Q$") << "Q$" << false;
}

void tst_TrueFalseFormat::notAQuiz()
{
    QFETCH(QString, text);
    QFETCH(bool, noMarker);
    RichQuizDocument work;
    work.AddMultiLineText(text);
    // The macro needs the exception type at compile time, so the data row can only choose between
    // two written-out checks.
    if (noMarker)
        QVERIFY_THROWS_EXCEPTION(FormatError, readCount(work));
    else
        QVERIFY_THROWS_EXCEPTION(ConvertError, readCount(work));
}

void tst_TrueFalseFormat::markerTextInsideAnItemCutsTheLaterItem()
{
    RichQuizDocument statement, a, b, c, work, target;
    a.AddText(QStringLiteral("conține E$02 în text"));
    b.AddText(QStringLiteral("b"));
    c.AddText(QStringLiteral("c"));
    buildAsfx(work, statement, {&a, &b, &c}, {true, true, true});
    readItem(work, 0, target, Reader::Player);
    QCOMPARE(target.GetAsText(), QStringLiteral("conține E$02 în text\r\n"));
    // Item 2's end is found inside item 0: its range is reversed and it reads empty.
    readItem(work, 2, target, Reader::Player);
    QCOMPARE(target.GetAsText(), QString());
    RichQuizDocument scratch;
    // Item 2 was built with a true flag, yet it reads as false because the lookup stops at the
    // earlier "E$02".
    QVERIFY(!readFlag(work, 2, scratch)); // the character behind "E$02" in item 0 is a blank
}

void tst_TrueFalseFormat::flagOtherThanOneIsFalse()
{
    RichQuizDocument work, scratch;
    // Written by hand because buildAsfx takes bools and cannot produce a 7. The two markers
    // disagree on purpose: R$00 says 1 and E$00 says 7, and the result shows that the flag is
    // taken from the end marker.
    work.AddMultiLineText(QStringLiteral("S\r\nQ$01\r\nR$00_1x\r\nE$00_7\r\n"));
    QVERIFY(!readFlag(work, 0, scratch));
    QCOMPARE(scratch.GetAsText(), QStringLiteral("7"));
}

void tst_TrueFalseFormat::statementWithItsOwnLineBreakKeepsIt()
{
    RichQuizDocument statement, item, work, target;
    statement.AddText(QStringLiteral("Enunț"));
    statement.AddLineBreak();
    item.AddText(QStringLiteral("i"));
    // The work document now has two breaks before Q$01: the statement's own and the one the
    // builder adds. Reading drops only the builder's, and for statements both readers agree,
    // unlike for items.
    buildAsfx(work, statement, {&item}, {true});
    readStatement(work, target, Reader::Player);
    QCOMPARE(target.GetAsText(), QStringLiteral("Enunț\r\n"));
    readStatement(work, target, Reader::Creator);
    QCOMPARE(target.GetAsText(), QStringLiteral("Enunț\r\n"));
}

// The guiless main starts no GUI application, so the tests run without a display; QImage works
// without one. The moc include is needed because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(tst_TrueFalseFormat)
#include "tst_truefalseformat.moc"
