// The association codec and the board's arithmetic: the byte-exact file, the header line,
// the round trip (pictures and twelve items), damaged files, the seeded shuffle, the
// layout, the line between two circles, the snap test and the check of a line's tag.
#include "assocsamples.h"

#include "shared/core/errors.h"
#include "shared/core/random.h"

#include <QFile>
#include <QTest>

using namespace zant;
using namespace zant::choice;

namespace {

// Returns an empty array when the file cannot be opened, so a caller that wants a clear failure
// has to test for emptiness itself.
QByteArray fixture(const QString &name)
{
    QFile f(QFINDTESTDATA(QStringLiteral("data/") + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives the document's raw text, with the item markers and the \r\n line ends still in it, for
// comparing the layout of a whole file.
QString plainText(const QByteArray &bytes)
{
    RichQuizDocument d;
    d.LoadFromBytes(bytes);
    return d.GetAsText();
}

int pictures(const Fragment &f)
{
    // An empty fragment counts as zero pictures and is not passed to LoadFromBytes.
    if (f.isEmpty())
        return 0;
    RichQuizDocument d;
    d.LoadFromBytes(f);
    int n = 0;
    for (const auto &e : d.elements())
        n += e->kind() == ElementKind::Picture;
    return n;
}

// A failing QCOMPARE leaves only this helper, not the test that called it. The sizes are compared
// before the loop because the loop indexes both quizzes by want.left's length; want itself must
// have as many right items as left ones.
void compareQuiz(const AscvQuiz &got, const AscvQuiz &want)
{
    QCOMPARE(fragmentText(got.statement), fragmentText(want.statement));
    QCOMPARE(pictures(got.statement), pictures(want.statement));
    QCOMPARE(ascvHeaderLine(got.header), ascvHeaderLine(want.header));
    QCOMPARE(got.left.size(), want.left.size());
    QCOMPARE(got.right.size(), want.right.size());
    for (size_t i = 0; i < want.left.size(); ++i) {
        QCOMPARE(fragmentText(got.left[i]), fragmentText(want.left[i]));
        QCOMPARE(pictures(got.left[i]), pictures(want.left[i]));
        QCOMPARE(fragmentText(got.right[i]), fragmentText(want.right[i]));
        QCOMPARE(pictures(got.right[i]), pictures(want.right[i]));
    }
}

AscvQuiz fromText(const QString &text)
{
    // Decodes a document built in memory, so the damaged cases reach the marker and header parsing
    // without passing through stored bytes.
    RichQuizDocument d;
    d.AddMultiLineText(text);
    return decodeAscv(d);
}

// Each item sits between a numbered opening marker with $ and a closing one with &, left items
// (IS) before right items (ID). The blank ahead of each text's line end is part of the expected
// output.
const QString kThreePairsText = QStringLiteral(
    "Asociați țara cu capitala. \r\nQ$3;200;200;50;200&Q\r\n"
    "IS$0\r\nRomânia \r\nIS&0\r\nIS$1\r\nUngaria \r\nIS&1\r\nIS$2\r\nFranța \r\nIS&2\r\n"
    "ID$0\r\nBucurești \r\nID&0\r\nID$1\r\nBudapesta \r\nID&1\r\nID$2\r\nParis \r\nID&2\r\n");

} // namespace

// Qt Test runs each private slot as a test. A slot named X_data fills the table from which X is
// run once per row, and initTestCase runs once before the first test.
class tst_AssocFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // When the variable names a directory, the reference file is written there before the
        // tests run. The fixture tests see the new file only if that directory is the one
        // fixture() reads from.
        const QString dir = QString::fromLocal8Bit(qgetenv("ZANT_WRITE_FIXTURES"));
        if (!dir.isEmpty())
            saveAscv(assocsamples::threePairs(), dir + "/three_pairs.ascv");
    }

    void writesTheFixtureByteForByte()
    {
        const QByteArray want = fixture(QStringLiteral("three_pairs.ascv"));
        QVERIFY(!want.isEmpty());
        QCOMPARE(writeAscv(assocsamples::threePairs()), want);
        QCOMPARE(plainText(want), kThreePairsText);
    }

    void readsTheFixture()
    {
        compareQuiz(readAscv(fixture(QStringLiteral("three_pairs.ascv"))), assocsamples::threePairs());
    }

    void headerLine_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("wl");
        QTest::addColumn<double>("h");
        QTest::addColumn<QString>("line");
        QTest::newRow("initial") << 3 << 200.0 << 50.0 << QStringLiteral("Q$3;200;200;50;200&Q");
        // headerLine() fixes the third and fifth fields at 200, which is why they stay 200 here
        // beside the zeros. The fields run count, left width, right width, height, gap.
        QTest::newRow("before any build") << 0 << 0.0 << 0.0 << QStringLiteral("Q$0;0;200;0;200&Q");
        QTest::newRow("fractions") << 12 << 12.5 << 0.25 << QStringLiteral("Q$12;12.5;200;0.25;200&Q");
    }
    void headerLine()
    {
        QFETCH(int, n);
        QFETCH(double, wl);
        QFETCH(double, h);
        QFETCH(QString, line);
        QCOMPARE(ascvHeaderLine(AscvHeader{n, wl, 200, h, 200}), line);
    }

    void emptyQuizWritesStatementAndZeroHeader()
    {
        AscvQuiz q;
        q.statement = textFragment(QStringLiteral("Enunt Test"));
        // A quiz whose header was never filled in writes five zeros and no item markers after the
        // header line.
        QCOMPARE(plainText(writeAscv(q)), QStringLiteral("Enunt Test \r\nQ$0;0;0;0;0&Q\r\n"));
        const AscvQuiz back = readAscv(writeAscv(q));
        QCOMPARE(back.header.n, 0);
        QVERIFY(back.left.empty());
        QCOMPARE(fragmentText(back.statement), QStringLiteral("Enunt Test"));
    }

    void roundTripKeepsPicturesAndTwelveItems()
    {
        // Pictures land on left items 0, 3, 6 and 9. Twelve items bring in two-digit indices,
        // where IS$1 is a prefix of IS$10 and IS$11, so a reader matching on prefixes alone would
        // mix them up.
        AscvQuiz q = assocsamples::large(12, 3);
        RichQuizDocument st;
        QImage img(6, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        st.AddPicture(img);
        // Marker-like text inside the statement must come back as plain text and not be taken for
        // the start of an item or of the header.
        st.AddText(QStringLiteral("Enunț cu IS$1 și Q$ în text"));
        st.AddLineBreak();
        st.AddText(QStringLiteral("al doilea rând"));
        q.statement = st.SaveToBytes();
        const QByteArray bytes = writeAscv(q);
        const AscvQuiz back = readAscv(bytes);
        compareQuiz(back, q);
        QCOMPARE(fragmentText(back.left[10]), QStringLiteral("Stânga 10 "));
        QCOMPARE(pictures(back.left[9]), 1);
        // Written again it is the same file.
        QCOMPARE(writeAscv(back), bytes);
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("no header") << QStringLiteral("Enunt\r\nIS$0\r\nx \r\nIS&0\r\n") << QStringLiteral("antetul");
        QTest::newRow("not a number")
            << QStringLiteral("E \r\nQ$1;2x;200;50;200&Q\r\n") << QStringLiteral("„2x” nu este un număr întreg");
        QTest::newRow("fraction") << QStringLiteral("E \r\nQ$1;200.5;200;50;200&Q\r\n") << QStringLiteral("200.5");
        QTest::newRow("four fields") << QStringLiteral("E \r\nQ$1;200;50;200&Q\r\n") << QStringLiteral("câmpuri");
        QTest::newRow("negative count") << QStringLiteral("E \r\nQ$-1;200;200;50;200&Q\r\n") << QStringLiteral("-1");
        // Two billion still fits a 32-bit int, so this row needs a limit on the count and not just
        // a failed number conversion.
        QTest::newRow("huge count")
            << QStringLiteral("E \r\nQ$2000000000;200;200;50;200&Q\r\n") << QStringLiteral("2000000000");
        // The count is 1, so after IS$0 the decoder must look for ID$0. The surplus IS$1 does not
        // stand in for it.
        QTest::newRow("missing right item")
            << QStringLiteral("E \r\nQ$1;200;200;50;200&Q\r\nIS$0\r\na \r\nIS&0\r\nIS$1\r\nb \r\nIS&1\r\n")
            << QStringLiteral("„ID$0”");
        QTest::newRow("unclosed item")
            << QStringLiteral("E \r\nQ$1;200;200;50;200&Q\r\nIS$0\r\na \r\nID$0\r\nb \r\nID&0\r\n") << QStringLiteral("„IS&0”");
    }
    void damagedFiles()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // A plain try block is used because the message has to be inspected as well as the type.
        // QFAIL returns from the test when the decoder accepts the text.
        try {
            fromText(text);
            QFAIL("read without an error");
        } catch (const FormatError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
    }

    void garbageBytesAreAFormatError()
    {
        QVERIFY_THROWS_EXCEPTION(AppError, readAscv(QByteArray("not a document at all")));
    }

    void unevenColumnsAreRefused()
    {
        AscvQuiz q = assocsamples::threePairs();
        q.right.pop_back();
        QVERIFY_THROWS_EXCEPTION(UserError, writeAscv(q));
    }

    void shuffle_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<uint>("seed");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("one row") << 1 << 7u << QList<int>{0};
        // With two rows the bound is 1, so each draw scales to k = 0: step i = 1 swaps the two
        // entries and step i = 0 swaps entry 0 with itself. The result is {1, 0} for any seed.
        QTest::newRow("two rows seed 7") << 2 << 7u << QList<int>{1, 0};
        QTest::newRow("two rows seed 12345") << 2 << 12345u << QList<int>{1, 0};
        // An empty order skips the literal comparison at the end; this row is checked against the
        // recomputed permutation alone.
        QTest::newRow("five rows seed 1") << 5 << 1u << QList<int>{};
    }
    void shuffle()
    {
        QFETCH(int, n);
        QFETCH(uint, seed);
        QFETCH(QList<int>, order);
        SetRandSeed(seed);
        const std::vector<int> x = RndArrayOfInteger(0, n - 1);
        // n draws, one per step.
        uint32_t s = seed;
        std::vector<int> want(static_cast<size_t>(n), 0);
        for (int i = 0; i < n; ++i)
            want[size_t(i)] = i;
        // The loop includes i = 0, which makes n draws and not n - 1. The state wraps modulo 2^32
        // by unsigned arithmetic, while the product needs 64 bits before the shift. k runs from 0
        // to n - 2, so the last index is never drawn.
        for (int i = n - 1; i >= 0; --i) {
            s = s * 134775813u + 1u;
            const int k = n - 1 <= 0 ? 0 : int((uint64_t(s) * uint64_t(n - 1)) >> 32);
            std::swap(want[size_t(i)], want[size_t(k)]);
        }
        // Comparing the generator's state as well as the order catches an implementation that
        // makes an extra draw or skips one.
        QCOMPARE(RandSeed(), s);
        QCOMPARE(x, want);
        if (!order.isEmpty())
            QCOMPARE(QList<int>(x.begin(), x.end()), order);
    }

    void fiveRowsExactPermutation()
    {
        // Seed 1, bound 4: the five draws give k = 0, 3, 0, 1, 2 for i = 4 down to 0.
        SetRandSeed(1);
        // From 0 1 2 3 4, swapping 4 with 0 gives 4 1 2 3 0; 3 with 3 changes nothing; 2 with 0
        // gives 2 1 4 3 0; 1 with 1 changes nothing; 0 with 2 gives 4 1 2 3 0.
        const std::vector<int> x = RndArrayOfInteger(0, 4);
        QCOMPARE(QList<int>(x.begin(), x.end()), (QList<int>{4, 1, 2, 3, 0}));
    }

    void layoutOfThreeRows()
    {
        // The default sizes are 200, 200, 50 and 200. Rows start at y = 5 and step by the height;
        // the right column starts at 10 + 200 + 200 = 410. A circle's position is its top-left
        // corner, so adding 5,5 gives its centre.
        const BoardSizes s;
        QCOMPARE(leftItemRect(s, 0), QRectF(10, 5, 200, 50));
        QCOMPARE(leftItemRect(s, 1), QRectF(10, 55, 200, 50));
        QCOMPARE(leftItemRect(s, 2), QRectF(10, 105, 200, 50));
        QCOMPARE(rightItemRect(s, 2).x(), 410.0);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(leftCirclePos(s, i) + QPointF(5, 5), QPointF(210, 30 + 50 * i));
        const BoardSizes f{300, 250, 60, 100};
        QCOMPARE(leftItemRect(f, 1), QRectF(10, 65, 300, 60));
        QCOMPARE(rightItemRect(f, 1), QRectF(410, 65, 250, 60));
    }

    void lineGeometry_data()
    {
        QTest::addColumn<QPointF>("c1");
        QTest::addColumn<QPointF>("c2");
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("length");
        QTest::newRow("same place") << QPointF(205, 25) << QPointF(205, 25) << 0.0 << 0.0;
        QTest::newRow("right") << QPointF(205, 25) << QPointF(405, 25) << 0.0 << 200.0;
        // Angles are in degrees with y growing downwards, so a line going down to the right has a
        // positive angle and one going up has -90.
        QTest::newRow("down right 3-4-5") << QPointF(0, 0) << QPointF(30, 40) << 53.13010235415598 << 50.0;
        QTest::newRow("up") << QPointF(205, 125) << QPointF(205, 25) << -90.0 << 100.0;
        QTest::newRow("left") << QPointF(205, 25) << QPointF(105, 25) << 180.0 << 100.0;
    }
    void lineGeometry()
    {
        QFETCH(QPointF, c1);
        QFETCH(QPointF, c2);
        QFETCH(double, angle);
        QFETCH(double, length);
        const LineGeometry g = lineBetween(c1, c2);
        // An absolute tolerance is used because QCOMPARE's relative comparison of doubles is too
        // strict when the expected value is 0.
        QVERIFY(qAbs(g.angle - angle) < 1e-9);
        QVERIFY(qAbs(g.length - length) < 1e-9);
    }

    void snap_data()
    {
        QTest::addColumn<QPointF>("circle");
        QTest::addColumn<bool>("snaps");
        // The item 410,105 200x50 (last of three rows).
        QTest::newRow("inside") << QPointF(450, 120) << true;
        // The band is open at both ends: y must lie strictly between 105 and 155, so 154 snaps
        // while 105 and 155 do not.
        QTest::newRow("lower half of the band") << QPointF(420, 154) << true;
        QTest::newRow("on the top edge") << QPointF(450, 105) << false;
        QTest::newRow("on the left edge") << QPointF(410, 120) << false;
        QTest::newRow("left of it") << QPointF(400, 120) << false;
        QTest::newRow("on the bottom edge") << QPointF(450, 155) << false;
        QTest::newRow("one below the band") << QPointF(450, 156) << false;
        QTest::newRow("far right, no right edge test") << QPointF(5000, 120) << true;
    }
    void snap()
    {
        QFETCH(QPointF, circle);
        QFETCH(bool, snaps);
        QCOMPARE(snapsOnto(circle, QRectF(410, 105, 200, 50)), snaps);
    }

    void snappedPositions()
    {
        const QRectF item(410, 105, 200, 50);
        // Both styles put the circle's top-left corner at half height, 105 + 25 = 130. The player
        // also moves it 5 to the left, which centres the circle horizontally on the item's edge.
        QCOMPARE(snappedPos(item, SnapStyle::Creator), QPointF(410, 130));
        QCOMPARE(snappedPos(item, SnapStyle::Player), QPointF(405, 130));
    }

    void check_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("right");
        QTest::newRow("never drawn") << QString() << false;
        QTest::newRow("drawn, never snapped") << QStringLiteral("Rs2:") << false;
        QTest::newRow("match") << QStringLiteral("Rs2:Rd2") << true;
        QTest::newRow("mismatch") << QStringLiteral("Rs2:Rd1") << false;
        // The whole index has to agree: Rd10 begins with Rd1 but belongs to another row than Rs1.
        QTest::newRow("prefix is not a match") << QStringLiteral("Rs1:Rd10") << false;
        QTest::newRow("two digits") << QStringLiteral("Rs10:Rd10") << true;
    }
    void check()
    {
        QFETCH(QString, tag);
        QFETCH(bool, right);
        QCOMPARE(lineMatches(tag), right);
    }
};

QTEST_GUILESS_MAIN(tst_AssocFormat)
#include "tst_assocformat.moc"
