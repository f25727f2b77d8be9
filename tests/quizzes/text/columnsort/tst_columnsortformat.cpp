// The column-sorting file: the document written in the Part's order, the column notes,
// and the player's and creator's readings.
#include "quizzes/text/columnsort/columnsortformat.h"
#include "shared/core/errors.h"
#include "shared/richdoc/richfragmentsdoc.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <memory>

using namespace zant;
using namespace zant::columnsort;

namespace {
// The size and colour are fixed, so a document holding this picture can be compared byte for byte
// with a stored file.
QImage picture()
{
    QImage img(6, 4, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    return img;
}

// Counts the elements of kind Picture. GetAsText shows nothing of a picture, as the reading "măr
// roșu" with one picture inside proves, so text comparisons alone would miss a lost or doubled
// one.
int pictures(const RichQuizDocument &d)
{
    int n = 0;
    for (int i = 0; i < d.count(); ++i)
        n += d.element(i).kind() == ElementKind::Picture ? 1 : 0;
    return n;
}

// A column's documents, owned.
struct Column {
    RichQuizDocument header;
    // Held by pointer so that each document keeps its address while the vector grows; ref() hands
    // those addresses out.
    std::vector<std::unique_ptr<RichQuizDocument>> items;
    explicit Column(const QString &h, const QStringList &texts = {})
    {
        header.AddText(h);
        for (const QString &t : texts) {
            // An empty text still gets a document, one without elements, so positions in the list
            // match the positions in texts.
            items.push_back(std::make_unique<RichQuizDocument>());
            if (!t.isEmpty())
                items.back()->AddText(t);
        }
    }
    // The result borrows the header and the items, so the Column must outlive it. buildSccx edits
    // the documents through these pointers, which is why tests look at the Column again after
    // building.
    ColumnRef ref()
    {
        ColumnRef r{&header, {}};
        for (auto &i : items)
            r.items.push_back(i.get());
        return r;
    }
};
} // namespace

// Each test builds a quiz with buildSccx or loads the fixture, then reads it back through
// readCount, readStatement, readHeader and readItem. The two readers differ in the blank that the
// writer puts at the end of a text: the player's reading drops it from items and keeps it on the
// statement, the creator's does the reverse.
class tst_ColumnSortFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layoutIsThePartsOrder();
    void bytesMatchTheFixture();
    void columnNotes();
    void playerReading();
    void creatorReading();
    void pictureOnlyItemIsNotWritten();
    void countBeyondTheColumnsWritten();
    void zeroColumns();
    void notAQuiz_data();
    void notAQuiz();
    void markerTextInsideAnItemBreaksTheSearch();
    void statementDoesNotGrowOverCycles();
};

void tst_ColumnSortFormat::layoutIsThePartsOrder()
{
    RichQuizDocument st, work;
    st.AddText(QStringLiteral("Sortați"));
    Column c0(QStringLiteral("Substantive"), {QStringLiteral("casă"), QStringLiteral("  pom  ")});
    // The item "  pom  " has its double blanks cut to single ones, giving " pom ", and the writer
    // then adds its closing blank, so the file holds " pom  ". Header, statement and items each
    // get that closing blank; the numbers in the markers count from 0.
    buildSccx(work, st, 1, {c0.ref()});
    QCOMPARE(work.GetAsText(), QStringLiteral("Sortați \r\nQ$1\r\nI$0Substantive \r\nI$0&\r\nCN$0_-1"
                                              "\r\nCL$0_0\r\ncasă \r\nCL$0_0&\r\nCL$0_1\r\n pom  \r\nCL$0_1&\r\n&&&"));
    QCOMPARE(c0.items[1]->GetAsText(), QStringLiteral(" pom ")); // trimRC changed the box
}

void tst_ColumnSortFormat::bytesMatchTheFixture()
{
    RichQuizDocument st, work;
    st.AddText(QStringLiteral("Enunț"));
    Column c0(QStringLiteral("Fructe"), {QStringLiteral("măr ")});
    c0.items[0]->AddPicture(picture()); // a picture inside the item's text
    c0.items[0]->AddText(QStringLiteral("roșu"));
    Column c1(QStringLiteral("Legume"), {QStringLiteral("ceapă"), QStringLiteral("morcov")});
    buildSccx(work, st, 2, {c0.ref(), c1.ref()});
    const QString path = QStringLiteral(DATA_DIR "/two_columns_picture.sccx");
    // Setting the variable rewrites the fixture after an intended change of the layout. In that
    // run the comparison below reads the file just written. The fixture is also the input of three
    // other tests here, which expect these words and this one picture.
    if (qEnvironmentVariableIsSet("ZANT_WRITE_FIXTURES"))
        work.SaveToFile(path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(work.SaveToBytes(), f.readAll());
}

void tst_ColumnSortFormat::columnNotes()
{
    RichQuizDocument st, work;
    Column a(QStringLiteral("A"), {"1", "2"});
    // An item of blanks counts as empty just like an item without text, so this column gets no
    // CL$1_ marker and its note ends in 1. The columns with two and four written items both get
    // -1.
    Column b(QStringLiteral("B"), {"", "   "});
    Column c(QStringLiteral("C"), {"1", "2", "3", "4"});
    buildSccx(work, st, 3, {a.ref(), b.ref(), c.ref()});
    const QString text = work.GetAsText();
    QVERIFY(text.contains(QStringLiteral("CN$0_-1")));
    QVERIFY(text.contains(QStringLiteral("CN$1_1")));
    QVERIFY(text.contains(QStringLiteral("CN$2_-1")));
    QVERIFY(!text.contains(QStringLiteral("CL$1_")));
    // Item numbers start at 0, so the fourth item closes with number 3.
    QVERIFY(text.contains(QStringLiteral("CL$2_3&")));
}

void tst_ColumnSortFormat::playerReading()
{
    RichQuizDocument work;
    work.LoadFromFile(QStringLiteral(DATA_DIR "/two_columns_picture.sccx"));
    QCOMPARE(readCount(work), 2);
    // One document takes every reading in turn. The exact comparisons therefore also show that a
    // reading replaces what the previous one left.
    RichQuizDocument t;
    readStatement(work, t, Reader::Player);
    QCOMPARE(t.GetAsText(), QStringLiteral("Enunț ")); // the closing blank included
    readHeader(work, 1, t, Reader::Player);
    QCOMPARE(t.GetAsText(), QStringLiteral("Legume"));
    QVERIFY(readItem(work, 0, 0, t, Reader::Player));
    QCOMPARE(t.GetAsText(), QStringLiteral("măr roșu"));
    QCOMPARE(pictures(t), 1);
    QVERIFY(readItem(work, 1, 1, t, Reader::Player));
    QCOMPARE(t.GetAsText(), QStringLiteral("morcov"));
    // Column 1 has items 0 and 1. Asking for item 2 returns false and empties t, which still held
    // "morcov".
    QVERIFY(!readItem(work, 1, 2, t, Reader::Player));
    QCOMPARE(t.GetAsText(), QString());
    QVERIFY(!isShownItem(t));
}

void tst_ColumnSortFormat::creatorReading()
{
    RichQuizDocument work;
    work.LoadFromFile(QStringLiteral(DATA_DIR "/two_columns_picture.sccx"));
    RichQuizDocument t;
    // Without the closing blank: buildSccx adds one on each save, so a statement read with it
    // would grow.
    readStatement(work, t, Reader::Creator);
    QCOMPARE(t.GetAsText(), QStringLiteral("Enunț"));
    readHeader(work, 0, t, Reader::Creator);
    QCOMPARE(t.GetAsText(), QStringLiteral("Fructe"));
    QVERIFY(readItem(work, 1, 0, t, Reader::Creator));
    QCOMPARE(t.GetAsText(), QStringLiteral("ceapă ")); // keeps the closing blank
    QVERIFY(!readItem(work, 0, 1, t, Reader::Creator));
}

void tst_ColumnSortFormat::pictureOnlyItemIsNotWritten()
{
    // Neither the item nor the header has text beside its picture, and that is what makes the
    // writer empty them.
    RichQuizDocument st, work;
    Column c(QStringLiteral("H"), {"", "cu text"});
    c.items[0]->AddPicture(picture());
    c.header.Clear();
    c.header.AddPicture(picture());
    buildSccx(work, st, 1, {c.ref()});
    QCOMPARE(c.items[0]->count(), 0); // emptied in the box too
    QCOMPARE(c.header.count(), 0);
    RichQuizDocument t;
    // Items are numbered as they are written, not by their place in the list, so the second one is
    // read back as item 0.
    QVERIFY(readItem(work, 0, 0, t, Reader::Player));
    QCOMPARE(t.GetAsText(), QStringLiteral("cu text"));
    readHeader(work, 0, t, Reader::Player);
    QCOMPARE(t.GetAsText(), QString()); // written empty
}

void tst_ColumnSortFormat::countBeyondTheColumnsWritten()
{
    RichQuizDocument st, work;
    Column c(QStringLiteral("Singura"), {"x"});
    // The count is passed apart from the columns and is written as given. Asking for a column that
    // has no markers gives an empty header and no item, not an exception.
    buildSccx(work, st, 3, {c.ref()});
    QCOMPARE(readCount(work), 3);
    RichQuizDocument t;
    readHeader(work, 2, t, Reader::Player);
    QCOMPARE(t.GetAsText(), QString());
    QVERIFY(!readItem(work, 2, 0, t, Reader::Player));
}

void tst_ColumnSortFormat::zeroColumns()
{
    RichQuizDocument st, work;
    st.AddText(QStringLiteral("Doar enunț"));
    // With no columns the end mark follows the count directly.
    buildSccx(work, st, 0, {});
    QCOMPARE(work.GetAsText(), QStringLiteral("Doar enunț \r\nQ$0\r\n&&&"));
    QCOMPARE(readCount(work), 0);
}

void tst_ColumnSortFormat::notAQuiz_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("noMarker");
    QTest::addRow("no Q$") << "Un text" << true;
    QTest::addRow("letter behind Q$") << "S \r\nQ$x" << false;
}

void tst_ColumnSortFormat::notAQuiz()
{
    QFETCH(QString, text);
    QFETCH(bool, noMarker);
    RichQuizDocument work;
    work.AddMultiLineText(text);
    // The exception type is a macro argument fixed at compile time, so it can't come from the data
    // table: a missing Q$ gives FormatError, a Q$ without a number behind it gives ConvertError.
    if (noMarker)
        QVERIFY_THROWS_EXCEPTION(FormatError, readCount(work));
    else
        QVERIFY_THROWS_EXCEPTION(ConvertError, readCount(work));
}

void tst_ColumnSortFormat::markerTextInsideAnItemBreaksTheSearch()
{
    RichQuizDocument st, work;
    // Item 0 carries, as plain text, the very marker that opens item 1 of the same column.
    Column a(QStringLiteral("A"), {QStringLiteral("vezi CL$0_1 aici"), QStringLiteral("b")});
    buildSccx(work, st, 1, {a.ref()});
    RichQuizDocument t;
    // Item 1's start is found inside item 0: its range starts in item 0.
    QVERIFY(readItem(work, 0, 1, t, Reader::Player));
    // What is read depends on where the end marker is found, so the test fixes just that it
    // differs from the item's own text.
    QVERIFY(t.GetAsText() != QStringLiteral("b"));
}

void tst_ColumnSortFormat::statementDoesNotGrowOverCycles()
{
    RichQuizDocument work;
    work.LoadFromFile(QStringLiteral(DATA_DIR "/two_columns_picture.sccx"));
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Fresh documents in each round, so that nothing but work carries over from one save to
        // the next.
        RichQuizDocument st, h0, h1, i00, i10, i11, again;
        readStatement(work, st, Reader::Creator);
        readHeader(work, 0, h0, Reader::Creator);
        readHeader(work, 1, h1, Reader::Creator);
        readItem(work, 0, 0, i00, Reader::Creator);
        readItem(work, 1, 0, i10, Reader::Creator);
        readItem(work, 1, 1, i11, Reader::Creator);
        // The documents must match the fixture's shape, one item in the first column and two in
        // the second, as the references are listed by hand.
        buildSccx(again, st, readCount(work), {{&h0, {&i00}}, {&h1, {&i10, &i11}}});
        QVERIFY(again.GetAsText().startsWith(QStringLiteral("Enunț \r\nQ$2")));
        QCOMPARE(pictures(again), 1);
        work.Clear();
        work.LoadFromBytes(again.SaveToBytes());
    }
    RichQuizDocument t;
    readItem(work, 1, 1, t, Reader::Player);
    // The first round reads "morcov " with its blank and the writer adds another. In the next
    // round the two are cut to one before one is added, so the file stays at two, of which the
    // player's reading drops one.
    QCOMPARE(t.GetAsText(), QStringLiteral("morcov ")); // one blank once, then stable
}

// No widgets are made here, so the application object without a GUI is enough.
QTEST_GUILESS_MAIN(tst_ColumnSortFormat)
#include "tst_columnsortformat.moc"
