// The ".crws" file: the markers and descriptor lines in the order of writing, dcrp,
// what each reader gives back, and the documents it refuses.
#include "quizzes/tables/staticcrossword/staticcrosswordformat.h"

#include "shared/core/errors.h"
#include "shared/richdoc/richfragmentsdoc.h"

#include <QFile>
#include <QImage>
#include <QTest>

using namespace zant;
using namespace zant::staticcrossword;

namespace {

// Holds the inputs of one crossword before they are written, so a test can change a cell or break
// a rule on purpose and then call build(). The clue documents belong to this struct; the writer
// only gets pointers to them.
struct Quiz {
    RichQuizDocument statement;
    int columns = 0;
    int rows = 0;
    std::vector<CellDescriptor> cells;
    std::vector<std::unique_ptr<RichQuizDocument>> vertical, horizontal;

    // Cells start as default descriptors, which are written as " : : ^4293982463". Clue texts
    // count from 1 while the markers count from 0, so "vertical 1" ends up under $V00.
    Quiz(int c, int r, int nv = 0, int nh = 0) : columns(c), rows(r), cells(size_t(c) * size_t(r))
    {
        statement.AddText(QStringLiteral("Enunț"));
        for (int i = 0; i < nv; ++i) {
            vertical.push_back(std::make_unique<RichQuizDocument>());
            vertical.back()->AddText(QStringLiteral("vertical %1").arg(i + 1));
        }
        for (int i = 0; i < nh; ++i) {
            horizontal.push_back(std::make_unique<RichQuizDocument>());
            horizontal.back()->AddText(QStringLiteral("orizontal %1").arg(i + 1));
        }
    }
    // Cells lie column after column: with 2 rows, at(1, 0) is index 1 * 2 + 0 = 2. The written
    // lines follow the same order, so a row-first formula here would break the expected texts.
    CellDescriptor &at(int c, int r) { return cells[size_t(c) * size_t(rows) + size_t(r)]; }
    // The pointers stay valid only while the Quiz keeps its own lists unchanged. build() uses them
    // within a single call.
    static std::vector<RichQuizDocument *> ptrs(const std::vector<std::unique_ptr<RichQuizDocument>> &l)
    {
        std::vector<RichQuizDocument *> out;
        for (const auto &d : l)
            out.push_back(d.get());
        return out;
    }
    // Nothing is checked here, so whatever the writer throws for a bad size, cell or text passes
    // straight through to the refusal tests.
    std::unique_ptr<RichQuizDocument> build()
    {
        auto out = std::make_unique<RichQuizDocument>();
        buildStaticCrossword(*out, statement, columns, rows, cells, ptrs(vertical), ptrs(horizontal));
        return out;
    }
};

// Makes a document from raw lines without going through the writer, so the readers can be given
// layouts that build() would refuse to produce.
std::unique_ptr<RichQuizDocument> fromText(const QString &text)
{
    auto d = std::make_unique<RichQuizDocument>();
    d->AddMultiLineText(text);
    return d;
}

} // namespace

class TestCrwsFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesTheLayout()
    {
        // Only two opposite corners are set. The expected lines therefore run (0,0), (0,1), (1,0),
        // (1,1), with the two default cells in the middle.
        Quiz q(2, 2, 1, 0);
        q.at(0, 0) = {QStringLiteral("E"), QStringLiteral("3"), QStringLiteral(" "), kNewCellColour};
        q.at(1, 1) = {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral(" "), 0xFFFF0000};
        // The colours come out in decimal: 0xFFFF0000 is 4294901760. The space before the line end
        // after "Enunț" and "vertical 1" is part of the layout. With no horizontal clues, nothing
        // follows the $V block.
        QCOMPARE(q.build()->GetAsText(),
                 QStringLiteral("Enunț \r\n@02:02;\r\n$M@\r\nE:3: ^4293982463\r\n : : ^4293982463\r\n"
                                " : : ^4293982463\r\nA:A: ^4294901760\r\n$M&\r\n$C@\r\n@1:0\r\n$C&\r\n"
                                "$V00\r\nvertical 1 \r\n$V&00\r\n"));
    }

    void columnByColumn()
    {
        Quiz q(3, 2);
        // Each cell gets the letter of its place in the file: c = 2, r = 1 gives 'a' + 5 = 'f'.
        // Any other writing order would show up as shuffled letters.
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 2; ++r)
                q.at(c, r).letter = QString(QChar('a' + c * 2 + r));
        const QStringList lines = q.build()->GetAsText().split(QStringLiteral("\r\n"));
        QCOMPARE(lines[1], QStringLiteral("@03:02;"));
        QStringList letters;
        for (int i = 3; i < 9; ++i)
            letters << lines[i].left(1);
        QCOMPARE(letters, QStringList({"a", "b", "c", "d", "e", "f"}));
    }

    void sizesAndCounts_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("nv");
        QTest::addColumn<int>("nh");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("counts");
        // Sizes are padded to two digits but clue counts are not, hence "@01:01;" next to "@7:12".
        // The last row stands at the upper limits, 99 for a side and 100 for clues;
        // writerRefusesSizes goes one past them.
        QTest::newRow("12x15") << 12 << 15 << 0 << 0 << QStringLiteral("@12:15;") << QStringLiteral("@0:0");
        QTest::newRow("1x1") << 1 << 1 << 7 << 12 << QStringLiteral("@01:01;") << QStringLiteral("@7:12");
        QTest::newRow("99x99") << 99 << 99 << 100 << 1 << QStringLiteral("@99:99;") << QStringLiteral("@100:1");
    }
    void sizesAndCounts()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, nv);
        QFETCH(int, nh);
        QFETCH(QString, header);
        QFETCH(QString, counts);
        Quiz q(columns, rows, nv, nh);
        auto doc = q.build();
        const QString text = doc->GetAsText();
        QVERIFY(text.contains(QStringLiteral("\r\n") + header + QStringLiteral("\r\n$M@\r\n")));
        QVERIFY(text.contains(QStringLiteral("$C@\r\n") + counts + QStringLiteral("\r\n$C&")));
        QCOMPARE(text.contains(QStringLiteral("$V00")), nv > 0);
        // The range affects how the statement is given back, as statementForEachReader shows. The
        // grid, its cells and the number of clues must be the same for both readers.
        for (StatementRange range : {StatementRange::Player, StatementRange::Creator}) {
            const StaticCrossword back = readStaticCrossword(*doc, range);
            QCOMPARE(back.columns, columns);
            QCOMPARE(back.rows, rows);
            QCOMPARE(int(back.vertical.size()), nv);
            QCOMPARE(int(back.horizontal.size()), nh);
            QCOMPARE(back.cells, q.cells);
        }
    }

    void dcrpReadsDescriptors_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<QString>("horizontal");
        QTest::addColumn<uint>("colour");
        QTest::newRow("new cell") << " : : ^4293982463" << " " << " " << " " << 0xFFF0F8FFu;
        QTest::newRow("letter and label") << "E:3: ^4293982463" << "E" << "3" << " " << 0xFFF0F8FFu;
        // With nothing at all between the separators, all three fields come back as a space. The
        // "empty letter" row differs: its labels are spaces, and there the letter stays empty.
        QTest::newRow("erased") << "::^4294901760" << " " << " " << " " << 0xFFFF0000u;
        // The first two colons separate the fields and the rest up to the caret is the horizontal
        // label, so "2:3" survives whole.
        QTest::newRow("horizontal colon") << "A: :2:3^255" << "A" << " " << "2:3" << 255u;
        // A fractional colour is accepted and rounded, not cut off: 16.6 gives 17.
        QTest::newRow("real colour") << "B:1:2^16.6" << "B" << "1" << "2" << 17u;
        QTest::newRow("empty letter") << ": : ^1" << "" << " " << " " << 1u;
    }
    void dcrpReadsDescriptors()
    {
        QFETCH(QString, line);
        QFETCH(QString, letter);
        QFETCH(QString, vertical);
        QFETCH(QString, horizontal);
        QFETCH(uint, colour);
        const CellDescriptor c = dcrp(line);
        QCOMPARE(c.letter, letter);
        QCOMPARE(c.vertical, vertical);
        QCOMPARE(c.horizontal, horizontal);
        QCOMPARE(uint(c.colour), colour);
    }

    void dcrpRefuses_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("no caret") << "A:1:2";
        QTest::newRow("not a number") << "A:1:2^red";
        QTest::newRow("empty") << "";
        // "-5" is a number, but a colour cannot be below zero, so it is refused with the same
        // error as text that is no number.
        QTest::newRow("negative") << "A:1:2^-5";
    }
    void dcrpRefuses()
    {
        QFETCH(QString, line);
        QVERIFY_THROWS_EXCEPTION(zant::ConvertError, dcrp(line));
    }

    void labelsComeBack()
    {
        Quiz q(2, 1);
        // A colon is allowed in the horizontal label because that field comes last. The letter is
        // outside ASCII to show that it returns unchanged too.
        q.at(0, 0) = {QStringLiteral("Ș"), QStringLiteral("12"), QStringLiteral("2:3"), 0xFF112233};
        // This cell is written as ": : ^4293982463", the form that dcrp reads with an empty letter
        // instead of a space.
        q.at(1, 0) = {QString(), QStringLiteral(" "), QStringLiteral(" "), kNewCellColour};
        auto doc = q.build();
        const StaticCrossword back = readStaticCrossword(*doc, StatementRange::Player);
        QCOMPARE(back.at(0, 0), q.at(0, 0));
        QCOMPARE(back.at(1, 0).letter, QString()); // erased to nothing: a visible empty cell
    }

    void writerRefusesWhatCannotComeBack_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<QString>("horizontal");
        // A colon in the letter or the vertical label would move the field borders when read back:
        // "A:2:3: ^1" would give the vertical label "2" and the horizontal "3: ".
        QTest::newRow("colon letter") << ":" << " " << " ";
        QTest::newRow("colon vertical") << "A" << "2:3" << " ";
        // The caret ends the labels and starts the colour, so no label may contain one.
        QTest::newRow("caret") << "A" << " " << "1^";
        // Each cell takes exactly one line, and a break inside a label would turn one descriptor
        // into two.
        QTest::newRow("line break") << "A" << "1\r\n2" << " ";
    }
    void writerRefusesWhatCannotComeBack()
    {
        QFETCH(QString, letter);
        QFETCH(QString, vertical);
        QFETCH(QString, horizontal);
        Quiz q(1, 1);
        q.at(0, 0) = {letter, vertical, horizontal, kNewCellColour};
        QVERIFY_THROWS_EXCEPTION(zant::UserError, q.build());
    }

    void writerRefusesSizes()
    {
        // A side of 100 does not fit the two digits of the size line. The next two cases are a
        // cell list shorter than columns * rows, 3 instead of 4, and 101 clues.
        Quiz big(100, 1);
        QVERIFY_THROWS_EXCEPTION(zant::UserError, big.build());
        Quiz q(2, 2);
        q.cells.pop_back();
        QVERIFY_THROWS_EXCEPTION(zant::UserError, q.build());
        Quiz clues(1, 1, 101, 0);
        QVERIFY_THROWS_EXCEPTION(zant::UserError, clues.build());
    }

    void statementForEachReader()
    {
        Quiz q(1, 1);
        q.statement.AddLineBreak();
        // The text contains "@" and ";", the characters that frame the size line. Reading columns
        // = 1 afterwards shows that this line was not mistaken for it.
        q.statement.AddText(QStringLiteral("ana@scoala.ro; al doilea rând"));
        q.statement.AddLineBreak(); // trailing: DDD drops it
        auto doc = q.build();
        // The source statement is compared after build(), so this also fixes what building leaves
        // of it: the trailing break is gone.
        QCOMPARE(q.statement.GetAsText(), QStringLiteral("Enunț\r\nana@scoala.ro; al doilea rând"));
        QCOMPARE(readStaticCrossword(*doc, StatementRange::Player).statement->GetAsText(),
                 QStringLiteral("Enunț\r\nana@scoala.ro; al doilea rând"));
        const StaticCrossword creator = readStaticCrossword(*doc, StatementRange::Creator);
        // The creator's range keeps the space that the writer puts before the line end, while the
        // player's range above comes back without it.
        QCOMPARE(creator.statement->GetAsText(), QStringLiteral("Enunț\r\nana@scoala.ro; al doilea rând "));
        QCOMPARE(creator.columns, 1);
    }

    void cluesComeBackWhole()
    {
        Quiz q(1, 1, 1, 2);
        QImage picture(6, 4, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        // This picture has text after it, so it is not trailing and must come back. The second
        // horizontal clue ends with its picture and covers the opposite case.
        q.vertical[0]->AddLineBreak();
        q.vertical[0]->AddPicture(picture);
        q.vertical[0]->AddText(QStringLiteral("după poză"));
        q.horizontal[1]->AddLineBreak();
        q.horizontal[1]->AddPicture(picture); // a trailing picture is lost at writing
        auto doc = q.build();
        const StaticCrossword back = readStaticCrossword(*doc, StatementRange::Player);
        QCOMPARE(back.vertical[0]->GetAsText(), QStringLiteral("vertical 1\r\ndupă poză"));
        int pictures = 0;
        // GetAsText shows no trace of a picture, so the elements have to be counted to prove that
        // it came back exactly once.
        for (const auto &e : back.vertical[0]->elements())
            pictures += e->kind() == ElementKind::Picture ? 1 : 0;
        QCOMPARE(pictures, 1);
        QCOMPARE(back.horizontal[0]->GetAsText(), QStringLiteral("orizontal 1"));
        QCOMPARE(back.horizontal[1]->GetAsText(), QStringLiteral("orizontal 2"));
        for (const auto &e : back.horizontal[1]->elements())
            QVERIFY(e->kind() != ElementKind::Picture);
    }

    void refusesForeignDocuments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("no markers") << QStringLiteral("doar text");
        // From here on each text is a nearly complete file with one thing wrong, so that a refusal
        // can be traced to that one rule.
        QTest::newRow("no counts") << QStringLiteral("S \r\n@01:01;\r\n$M@\r\n : : ^1\r\n$M&\r\n");
        QTest::newRow("size 0") << QStringLiteral("S \r\n@00:01;\r\n$M@\r\n$M&\r\n$C@\r\n@0:0\r\n$C&\r\n");
        QTest::newRow("size 100") << QStringLiteral("S \r\n@100:1;\r\n$M@\r\n$M&\r\n$C@\r\n@0:0\r\n$C&\r\n");
        // Two columns and one row need two descriptors, but only one stands between $M@ and $M&.
        QTest::newRow("few cells") << QStringLiteral("S \r\n@02:01;\r\n$M@\r\n : : ^1\r\n$M&\r\n$C@\r\n@0:0\r\n$C&\r\n");
        QTest::newRow("many clues") << QStringLiteral("S \r\n@01:01;\r\n$M@\r\n : : ^1\r\n$M&\r\n$C@\r\n@101:0\r\n$C&\r\n");
    }
    void refusesForeignDocuments()
    {
        QFETCH(QString, text);
        auto doc = fromText(text);
        QVERIFY_THROWS_EXCEPTION(zant::FormatError, readStaticCrossword(*doc, StatementRange::Player));
    }

    void conversionErrors_data()
    {
        QTest::addColumn<QString>("text");
        // The layout is complete in these rows and only a number cannot be read. That must surface
        // as ConvertError, unlike the structural faults above, which give FormatError.
        QTest::newRow("size") << QStringLiteral("S \r\n@xx:01;\r\n$M@\r\n : : ^1\r\n$M&\r\n$C@\r\n@0:0\r\n$C&\r\n");
        QTest::newRow("colour") << QStringLiteral("S \r\n@01:01;\r\n$M@\r\n : : ^x\r\n$M&\r\n$C@\r\n@0:0\r\n$C&\r\n");
        QTest::newRow("counts") << QStringLiteral("S \r\n@01:01;\r\n$M@\r\n : : ^1\r\n$M&\r\n$C@\r\n@a:0\r\n$C&\r\n");
    }
    void conversionErrors()
    {
        QFETCH(QString, text);
        auto doc = fromText(text);
        QVERIFY_THROWS_EXCEPTION(zant::ConvertError, readStaticCrossword(*doc, StatementRange::Creator));
    }

    void byteExactFixture()
    {
        // Rewrite with ZANT_WRITE_FIXTURES=1 (also writes the demo workspace's sample).
        Quiz q(2, 2, 1, 1);
        // Cell (1, 1) is left at its default, so the stored file also covers an untouched cell.
        q.at(0, 0) = {QStringLiteral("D"), QStringLiteral("1"), QStringLiteral("2"), 0xFFFFFF00};
        q.at(0, 1) = {QStringLiteral("A"), QStringLiteral(" "), QStringLiteral(" "), kNewCellColour};
        q.at(1, 0) = {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral(" "), kNewCellColour};
        auto doc = q.build();
        const QByteArray bytes = doc->SaveToBytes();
        QFile f(QStringLiteral(FIXTURE_DIR "/two_by_two.crws"));
        // In a rewriting run the comparison below reads back what was just written, so only a run
        // without the variable tests against the stored bytes. The file is closed first because it
        // is opened again for reading.
        if (qEnvironmentVariableIsSet("ZANT_WRITE_FIXTURES")) {
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            f.close();
            writeDemo(QStringLiteral(FIXTURE_DIR "/../../../../../scripts/demo-samples/rebus_static.crws"));
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(bytes, f.readAll());
        const StaticCrossword back = readStaticCrosswordFile(f.fileName(), StatementRange::Player);
        QCOMPARE(back.cells, q.cells);
    }

private:
    // A small crossword: PISICĂ across, with PAS and CAL down.
    static void writeDemo(const QString &path)
    {
        Quiz q(6, 3, 2, 1);
        // The constructor has already put placeholder texts into the statement and the clues, and
        // AddText would append to them, so each one is cleared first.
        q.statement.Clear();
        q.statement.AddText(QStringLiteral("Rebus static: completați cuvintele."));
        const QString across = QStringLiteral("PISICĂ");
        // The word has six letters, one per column, and "Ă" is a single QChar, so indexing by
        // column is enough. Only cell (0, 0) gets the horizontal number, where the word starts.
        for (int c = 0; c < 6; ++c)
            q.at(c, 0) = {QString(across[c]), QStringLiteral(" "), c == 0 ? QStringLiteral("1") : QStringLiteral(" "),
                          0xFFFFFFE0};
        q.at(0, 0).vertical = QStringLiteral("1");
        q.at(0, 1).letter = QStringLiteral("A");
        q.at(0, 2).letter = QStringLiteral("S");
        // Column 4 already holds the "C" of the word across, so only the "A" and "L" below it are
        // added. Cells without a letter keep the default descriptor.
        q.at(4, 0).vertical = QStringLiteral("2");
        q.at(4, 1).letter = QStringLiteral("A");
        q.at(4, 2).letter = QStringLiteral("L");
        q.vertical[0]->Clear();
        q.vertical[0]->AddText(QStringLiteral("1. Mișcare făcută cu piciorul."));
        q.vertical[1]->Clear();
        q.vertical[1]->AddText(QStringLiteral("2. Animal care nechează."));
        q.horizontal[0]->Clear();
        q.horizontal[0]->AddText(QStringLiteral("1. Animal care toarce."));
        q.build()->SaveToFile(path);
    }
};

// No GUI application is needed: the tests work on documents and a QImage, which does not depend on
// a window system as QPixmap does.
QTEST_GUILESS_MAIN(TestCrwsFormat)
#include "tst_staticcrosswordformat.moc"
