// The ".rbsc" file: the markers in the order of writing, what reading gives back
// (and what each read and write adds), the cases a damaged or foreign document
// gives, and the grid layout from key words and answers.
#include "quizzes/tables/schoolcrossword/schoolcrosswordformat.h"
#include "quizzes/tables/schoolcrossword/schoollayout.h"

#include "shared/core/errors.h"
#include "shared/richdoc/richfragmentsdoc.h"

#include <QFile>
#include <QImage>
#include <QTest>

using namespace zant;
using namespace zant::schoolcrossword;

namespace {

// What the builder takes, held together. The quiz owns its descriptions and must outlive the
// pointers that descs() gives out.
struct Quiz {
    RichQuizDocument statement;
    QString key;
    QStringList answers;
    std::vector<std::unique_ptr<RichQuizDocument>> descriptions;

    std::vector<RichQuizDocument *> descs() const
    {
        std::vector<RichQuizDocument *> out;
        for (const auto &d : descriptions)
            out.push_back(d.get());
        return out;
    }
};

// Adds descriptions without removing earlier ones, so it is called once per quiz. The texts count
// from one, the row markers from zero: "Descrierea 1" belongs to row 00. The statement is left as
// it is, empty unless the test fills it.
void fill(Quiz &q, const QString &key, const QStringList &answers)
{
    q.key = key;
    q.answers = answers;
    for (int i = 0; i < answers.size(); ++i) {
        q.descriptions.push_back(std::make_unique<RichQuizDocument>());
        q.descriptions.back()->AddText(QStringLiteral("Descrierea %1").arg(i + 1));
    }
}

// The whole document as text, with \r\n for each line break, so that markers can be compared as
// strings.
QString written(Quiz &q)
{
    RichQuizDocument out;
    buildSchoolCrossword(out, q.statement, q.key, q.answers, q.descs());
    return out.GetAsText();
}

// Makes documents that buildSchoolCrossword() would not write: wrong counts, missing or reversed
// markers, foreign text.
std::unique_ptr<RichQuizDocument> fromText(const QString &text)
{
    auto d = std::make_unique<RichQuizDocument>();
    d->AddMultiLineText(text);
    return d;
}

} // namespace

// Works on documents alone, without windows. Most checks build in memory and read the same
// document back; the fixture test also compares with a file on disk.
class TestRbscFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesTheMarkersInOrder()
    {
        Quiz q;
        q.statement.AddText(QStringLiteral("Completați rebusul"));
        fill(q, QStringLiteral("ARC"), {QStringLiteral("MARE"), QStringLiteral("CER"), QStringLiteral("NOR")});
        // An opening marker ends in @ and its closing one in &. The key word comes first, then the
        // row count, then an answer and a description for each row. The writer puts a blank after
        // the statement and each description, but not after the key word or an answer, whose text
        // has to come back exactly.
        QCOMPARE(written(q), QStringLiteral("Completați rebusul \r\n$M@\r\nARC\r\n$M&\r\n$N@\r\n03\r\n$N&\r\n"
                                            "$N00@\r\nMARE\r\n$N00&\r\n$D00@\r\nDescrierea 1 \r\n$D00&\r\n"
                                            "$N01@\r\nCER\r\n$N01&\r\n$D01@\r\nDescrierea 2 \r\n$D01&\r\n"
                                            "$N02@\r\nNOR\r\n$N02&\r\n$D02@\r\nDescrierea 3 \r\n$D02&\r\n"));
    }

    void elementByElement()
    {
        // The same document built line by line: text runs and line breaks in that order.
        Quiz q;
        q.statement.AddText(QStringLiteral("S"));
        fill(q, QStringLiteral("A"), {QStringLiteral("AB")});
        RichQuizDocument out;
        buildSchoolCrossword(out, q.statement, q.key, q.answers, q.descs());
        RichQuizDocument expected;
        // The statement and each description are followed by a run of their own: the blank.
        for (const char *line : {"S", " ", "\n", "$M@", "\n", "A", "\n", "$M&", "\n", "$N@", "\n", "01", "\n",
                                 "$N&", "\n", "$N00@", "\n", "AB", "\n", "$N00&", "\n", "$D00@", "\n",
                                 "Descrierea 1", " ", "\n", "$D00&", "\n"}) {
            // QByteArray compares the characters; a bare == between the two char pointers would
            // compare addresses.
            if (QByteArray(line) == "\n")
                expected.AddLineBreak();
            else
                expected.AddText(QString::fromUtf8(line));
        }
        // The descriptions' tab carriers stay, invisible, between the parts.
        std::vector<const zant::TREElement *> visible;
        // The pointers lead into out, which must not change while they are in use.
        for (int i = 0; i < out.count(); ++i)
            if (out.element(i).kind() != zant::ElementKind::TabPersist)
                visible.push_back(&out.element(i));
        // Comes before the loop because a failed QCOMPARE leaves the test, so the loop never
        // indexes past the end of visible.
        QCOMPARE(int(visible.size()), expected.count());
        for (int i = 0; i < expected.count(); ++i) {
            QCOMPARE(visible[size_t(i)]->kind(), expected.element(i).kind());
            QCOMPARE(visible[size_t(i)]->Text(), expected.element(i).Text());
        }
    }

    void rowCountAndRowNumbers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("lastRow");
        QTest::newRow("three") << QStringLiteral("ABC") << QStringLiteral("03") << QStringLiteral("$N02@");
        // Twelve rows are numbered 00 to 11, while the count line says 12.
        QTest::newRow("twelve") << QStringLiteral("CUVÂNT_CHEIE") << QStringLiteral("12") << QStringLiteral("$N11@");
    }
    void rowCountAndRowNumbers()
    {
        QFETCH(QString, key);
        QFETCH(QString, count);
        QFETCH(QString, lastRow);
        Quiz q;
        QStringList answers;
        // Each answer is just the key letter of its row, which keeps the number of answers equal
        // to the length of the key word.
        for (int i = 0; i < key.size(); ++i)
            answers << QString(key[i]);
        fill(q, key, answers);
        const QString text = written(q);
        QVERIFY(text.contains(QStringLiteral("$N@\r\n") + count + QStringLiteral("\r\n$N&")));
        QVERIFY(text.contains(lastRow));
        // No row may carry the count itself as its number: with three rows there is no "$N03@".
        QVERIFY(!text.contains(QStringLiteral("$N") + IntToStrM(int(key.size())) + QLatin1Char('@')));
    }

    void emptyStatementIsABlank()
    {
        Quiz q;
        fill(q, QStringLiteral("A"), {QStringLiteral("A")});
        RichQuizDocument out;
        buildSchoolCrossword(out, q.statement, q.key, q.answers, q.descs());
        // The blank and the line break are written even when there is no statement, so the first
        // marker still begins a line of its own.
        QVERIFY(out.GetAsText().startsWith(QStringLiteral(" \r\n$M@")));
        const SchoolCrossword back = readSchoolCrossword(out);
        QCOMPARE(back.statement->GetAsText(), QStringLiteral(" \r\n"));
    }

    void roundTripAddsOneBlankEachTime()
    {
        Quiz q;
        q.statement.AddText(QStringLiteral("Rebus cu diacritice: ăâîșț"));
        q.statement.AddLineBreak();
        q.statement.AddText(QStringLiteral("al doilea rând"));
        // The inner space and the two blanks at the end check that the reader trims nothing.
        fill(q, QStringLiteral("Șa"), {QStringLiteral("Și a"), QStringLiteral("cal  ")});
        QImage picture(8, 6, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        q.descriptions[0]->AddLineBreak();
        q.descriptions[0]->AddPicture(picture);
        q.descriptions[0]->AddText(QStringLiteral("după poză"));
        RichQuizDocument out;
        buildSchoolCrossword(out, q.statement, q.key, q.answers, q.descs());
        SchoolCrossword back = readSchoolCrossword(out);
        // The statement reaches up to the key marker, so it comes back with the blank and also the
        // line break before that marker. A description comes back with the blank only.
        QCOMPARE(back.statement->GetAsText(), QStringLiteral("Rebus cu diacritice: ăâîșț\r\nal doilea rând \r\n"));
        QCOMPARE(back.keyWord, QStringLiteral("Șa"));
        QCOMPARE(back.answers, QStringList({QStringLiteral("Și a"), QStringLiteral("cal  ")}));
        QCOMPARE(back.descriptions[0]->GetAsText(), QStringLiteral("Descrierea 1\r\ndupă poză "));
        int pictures = 0;
        // A picture leaves no trace in GetAsText(), so it has to be counted among the elements.
        for (const auto &e : back.descriptions[0]->elements())
            pictures += e->kind() == zant::ElementKind::Picture ? 1 : 0;
        QCOMPARE(pictures, 1);
        QCOMPARE(back.descriptions[1]->GetAsText(), QStringLiteral("Descrierea 2 "));

        // Written again: the statement gains a blank and a line break, each description a blank.
        RichQuizDocument again;
        std::vector<RichQuizDocument *> descs;
        for (auto &d : back.descriptions)
            descs.push_back(d.get());
        buildSchoolCrossword(again, *back.statement, back.keyWord, back.answers, descs);
        SchoolCrossword twice = readSchoolCrossword(again);
        // The break read back with the statement is now part of it, and the writer adds another
        // blank and break behind it. The text grows by " \r\n" with each cycle.
        QCOMPARE(twice.statement->GetAsText(),
                 QStringLiteral("Rebus cu diacritice: ăâîșț\r\nal doilea rând \r\n \r\n"));
        QCOMPARE(twice.descriptions[1]->GetAsText(), QStringLiteral("Descrierea 2  "));
        // The answers and the key word get nothing added, so they stay the same through any number
        // of cycles.
        QCOMPARE(twice.answers, back.answers);
        QCOMPARE(twice.keyWord, back.keyWord);
    }

    void anAtInTheStatementStays()
    {
        Quiz q;
        // An @ alone, without the $ and the letter of a marker, is plain text.
        q.statement.AddText(QStringLiteral("Scrieți la ana@scoala.ro"));
        fill(q, QStringLiteral("A"), {QStringLiteral("CAL")});
        RichQuizDocument out;
        buildSchoolCrossword(out, q.statement, q.key, q.answers, q.descs());
        const SchoolCrossword back = readSchoolCrossword(out);
        QCOMPARE(back.statement->GetAsText(), QStringLiteral("Scrieți la ana@scoala.ro \r\n"));
        QCOMPARE(back.keyWord, QStringLiteral("A"));
        QCOMPARE(back.answers, QStringList{QStringLiteral("CAL")});
    }

    void aTypedMarkerSpoilsItsRow()
    {
        Quiz q;
        fill(q, QStringLiteral("ABCDEF"),
             {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("x$N05&"), QStringLiteral("D"),
              QStringLiteral("E"), QStringLiteral("F")});
        RichQuizDocument out;
        buildSchoolCrossword(out, q.statement, q.key, q.answers, q.descs());
        const SchoolCrossword back = readSchoolCrossword(out);
        // The row that holds the text is itself unharmed, as it is cut out by its own markers,
        // "$N02@" and "$N02&".
        QCOMPARE(back.answers[2], QStringLiteral("x$N05&"));
        QCOMPARE(back.answers[5], QString()); // the first "$N05&" lies before "$N05@"
        QCOMPARE(back.answers[4], QStringLiteral("E"));
    }

    void theRowCountLineIsNotRead()
    {
        // The count line says 07, but the key word AB has two letters. The key word decides, so
        // two rows are read and none is looked for beyond them.
        auto doc = fromText(QStringLiteral("S \r\n$M@\r\nAB\r\n$M&\r\n$N@\r\n07\r\n$N&\r\n"
                                                       "$N00@\r\nLA\r\n$N00&\r\n$D00@\r\nd1 \r\n$D00&\r\n"
                                                       "$N01@\r\nBE\r\n$N01&\r\n$D01@\r\nd2 \r\n$D01&\r\n"));
        const SchoolCrossword back = readSchoolCrossword(*doc);
        QCOMPARE(back.answers, QStringList({QStringLiteral("LA"), QStringLiteral("BE")}));
        QCOMPARE(back.descriptions[1]->GetAsText(), QStringLiteral("d2 "));
    }

    // A row without its markers before the last one reads as an empty row; a file
    // without the last row's closing marker was cut short and is refused.
    void missingRowMarkersGiveEmptyRows()
    {
        // Row 00 has no markers at all and the count line is gone too, but row 01, the last for
        // the key AB, is complete.
        auto doc = fromText(QStringLiteral("S \r\n$M@\r\nAB\r\n$M&\r\n$N01@\r\nLA\r\n$N01&\r\n$D01@\r\nd \r\n$D01&\r\n"));
        const SchoolCrossword back = readSchoolCrossword(*doc);
        QCOMPARE(back.answers, QStringList({QString(), QStringLiteral("LA")}));
        // The empty row still gets a description document, so rows and descriptions keep the same
        // index.
        QCOMPARE(back.descriptions.size(), size_t(2));
        QCOMPARE(back.descriptions[0]->GetAsText(), QString());
        // The key AB calls for rows 00 and 01, and this text stops after the answer of row 00.
        auto cut = fromText(QStringLiteral("S \r\n$M@\r\nAB\r\n$M&\r\n$N00@\r\nLA\r\n$N00&\r\n"));
        QVERIFY_THROWS_EXCEPTION(zant::FormatError, readSchoolCrossword(*cut));
    }

    void refusesForeignDocuments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("no markers") << QStringLiteral("Un simplu text\r\nfără marcaje");
        QTest::newRow("no end") << QStringLiteral("S \r\n$M@\r\nAB\r\n");
        // Both markers are there, but the closing one lies before the opening one, so no key word
        // can be cut out between them.
        QTest::newRow("reversed") << QStringLiteral("$M&\r\nAB\r\n$M@\r\n");
        // A key word of 101 letters is over the limit, even between proper markers.
        QTest::newRow("long key") << (QStringLiteral("S \r\n$M@\r\n") + QString(101, QLatin1Char('A')) +
                                      QStringLiteral("\r\n$M&\r\n"));
    }
    void refusesForeignDocuments()
    {
        QFETCH(QString, text);
        auto doc = fromText(text);
        QVERIFY_THROWS_EXCEPTION(zant::FormatError, readSchoolCrossword(*doc));
    }

    void writerRefusesRowsThatDoNotMatch()
    {
        Quiz q;
        // Two key letters and one answer: the builder checks the numbers before it trusts them as
        // indexes.
        fill(q, QStringLiteral("AB"), {QStringLiteral("A")});
        RichQuizDocument out;
        QVERIFY_THROWS_EXCEPTION(zant::UserError,
                                 buildSchoolCrossword(out, q.statement, q.key, q.answers, q.descs()));
        Quiz big;
        QStringList answers;
        for (int i = 0; i < 101; ++i)
            answers << QStringLiteral("A");
        // Key word and answers agree here, 101 of each, so only the size can cause the refusal.
        // Row markers have two digits, which is enough for 100 rows, 00 to 99.
        fill(big, QString(101, QLatin1Char('A')), answers);
        QVERIFY_THROWS_EXCEPTION(zant::UserError,
                                 buildSchoolCrossword(out, big.statement, big.key, big.answers, big.descs()));
    }

    void byteExactFixture()
    {
        // Rewrite with ZANT_WRITE_FIXTURES=1 (also writes the demo workspace's sample).
        Quiz q;
        q.statement.AddText(QStringLiteral("Rebus"));
        fill(q, QStringLiteral("AB"), {QStringLiteral("CAL"), QStringLiteral("BOB")});
        RichQuizDocument out;
        buildSchoolCrossword(out, q.statement, q.key, q.answers, q.descs());
        // Compared as bytes, not as text, so a change in the way the document is stored shows up
        // even when it reads back the same.
        const QByteArray bytes = out.SaveToBytes();
        QFile f(QStringLiteral(FIXTURE_DIR "/two_rows.rbsc"));
        // With the variable set, the comparison below reads the bytes just written. Only a run
        // without it holds the format to the stored file.
        if (qEnvironmentVariableIsSet("ZANT_WRITE_FIXTURES")) {
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            // The same QFile is opened again for reading below, which works only once it is
            // closed.
            f.close();
            Quiz demo;
            demo.statement.AddText(QStringLiteral("Rebus școlar: în coloana colorată se citește un cuvânt din clasă."));
            // Each answer holds the key letter of its row: C in BANCĂ, A in TABLĂ, R in CRETĂ, T
            // in CAIET, E in ELEV. T stands furthest right, at index 4, so column 4 is the key
            // column.
            fill(demo, QStringLiteral("CARTE"),
                 {QStringLiteral("BANCĂ"), QStringLiteral("TABLĂ"), QStringLiteral("CRETĂ"), QStringLiteral("CAIET"),
                  QStringLiteral("ELEV")});
            const QStringList clues{"Pe ea stau doi elevi.", "Pe ea scrie profesorul.", "Cu ea se scrie pe tablă.",
                                    "Aici scriem temele.", "Învață la școală."};
            for (int i = 0; i < clues.size(); ++i) {
                // fill() has already put "Descrierea n" here, and AddText() would only add the
                // clue behind it.
                demo.descriptions[size_t(i)]->Clear();
                demo.descriptions[size_t(i)]->AddText(clues[i]);
            }
            RichQuizDocument demoDoc;
            buildSchoolCrossword(demoDoc, demo.statement, demo.key, demo.answers, demo.descs());
            demoDoc.SaveToFile(QStringLiteral(FIXTURE_DIR "/../../../../../scripts/demo-samples/rebus_scolar.rbsc"));
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(bytes, f.readAll());
        const SchoolCrossword back = readSchoolCrosswordFile(f.fileName());
        QCOMPARE(back.answers, q.answers);
    }

    void missingFileFails()
    {
        // A file that cannot be opened gives IoError, apart from the FormatError of a file that
        // opens but holds no crossword.
        QVERIFY_THROWS_EXCEPTION(zant::IoError, readSchoolCrosswordFile(QStringLiteral("/nonexistent/x.rbsc")));
    }

    // ---- layout ----------------------------------------------------------------------

    void layout_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("keyColumn");
        // One string per row, all of one width, with a star for each square outside the word.
        QTest::addColumn<QStringList>("patterns");
        // The first column of each row that is not a star, or -1 for a row of stars only.
        QTest::addColumn<QList<int>>("numbers");
        // The key letters stand at index 1 in MARE, 2 in CER and nowhere, -1, in NOR. The largest
        // is the key column, 2, and each word begins at 2 minus its index: 1, 0 and 3.
        QTest::newRow("ARC") << QStringLiteral("ARC") << QStringList{"MARE", "CER", "NOR"} << 2
                             << QStringList{"*MARE*", "CER***", "***NOR"} << QList<int>{1, 0, 3};
        // The first match counts: A in CASA at 1, B in ABBA at 1, B in BABA at 0. BABA therefore
        // moves one column to the right, which makes the grid five wide.
        QTest::newRow("first occurrence") << QStringLiteral("ABB") << QStringList{"CASA", "ABBA", "BABA"} << 1
                                          << QStringList{"CASA*", "ABBA*", "*BABA"} << QList<int>{0, 0, 1};
        // Letters are matched by case: the capital A at index 0 is passed over for the small one
        // at 2.
        QTest::newRow("case") << QStringLiteral("a") << QStringList{"Apa"} << 2 << QStringList{"Apa"}
                              << QList<int>{0};
        // The answer itself begins in column 0, but its typed star looks like an outside square,
        // so the first column reported is 1.
        QTest::newRow("star") << QStringLiteral("M") << QStringList{"*MAR"} << 1 << QStringList{"*MAR"}
                              << QList<int>{1};
        // A space is a character like any other and keeps its square.
        QTest::newRow("space") << QStringLiteral("E") << QStringList{"DE EL"} << 1 << QStringList{"DE EL"}
                               << QList<int>{0};
        // An empty answer still takes a row, filled with stars to the width of BOB.
        QTest::newRow("empty answer") << QStringLiteral("AB") << QStringList{"", "BOB"} << 0
                                      << QStringList{"***", "BOB"} << QList<int>{-1, 0};
        QTest::newRow("empty key") << QString() << QStringList{} << -1 << QStringList{} << QList<int>{};
        // Without a single match the key column is -1, and -1 minus -1 lets each word begin at
        // column 0.
        QTest::newRow("no key letter") << QStringLiteral("XY") << QStringList{"MARE", "CAL"} << -1
                                       << QStringList{"MARE", "CAL*"} << QList<int>{0, 0};
        // Ș and Ț count as one letter each: index 1 in AȘA and 0 in ȚARĂ.
        QTest::newRow("diacritics") << QStringLiteral("ȘȚ") << QStringList{"AȘA", "ȚARĂ"} << 1
                                    << QStringList{"AȘA**", "*ȚARĂ"} << QList<int>{0, 1};
    }
    void layout()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, answers);
        QFETCH(int, keyColumn);
        QFETCH(QStringList, patterns);
        QFETCH(QList<int>, numbers);
        const SchoolLayout l = layoutSchoolCrossword(key, answers);
        // The number of rows follows the key word, not the answers.
        QCOMPARE(l.nln, key.size());
        QCOMPARE(l.keyColumn, keyColumn);
        QCOMPARE(l.patterns, patterns);
        // An empty key word gives no rows, so there is no first pattern to measure.
        QCOMPARE(l.ncn, patterns.isEmpty() ? 0 : int(patterns[0].size()));
        QCOMPARE(QList<int>(l.firstColumn.begin(), l.firstColumn.end()), numbers);
    }
};

// No graphical application is made, so the tests here may use QImage but neither QPixmap nor
// widgets.
QTEST_GUILESS_MAIN(TestRbscFormat)
#include "tst_schoolcrosswordformat.moc"
