// The ".rbdn" file: byte-exact fixture, reading by the markers' plain-text positions,
// the statement ranges of creator and player, and the damaged cases.
#include "quizzes/generated/rebusd/crosswordgrid.h"
#include "quizzes/generated/rebusd/rebusdformat.h"

#include "shared/core/errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zant;
using namespace zant::rebusd;

namespace {
// An empty text adds no element at all, so the result is a document without content and not one
// holding an empty text.
std::unique_ptr<RichQuizDocument> textDoc(const QString &text)
{
    auto d = std::make_unique<RichQuizDocument>();
    if (!text.isEmpty())
        d->AddText(text);
    return d;
}

// Clues are matched to words by position. The builder takes plain pointers, so the documents stay
// owned here until the call is over, and the result is returned as saved bytes to let tests go
// through loading as well.
QByteArray build(const QString &statement, const QStringList &words, const QStringList &descs)
{
    auto st = textDoc(statement);
    std::vector<std::unique_ptr<RichQuizDocument>> owned;
    std::vector<RichQuizDocument *> ptrs;
    for (const QString &d : descs) {
        owned.push_back(textDoc(d));
        ptrs.push_back(owned.back().get());
    }
    RichQuizDocument out;
    buildRebusD(out, *st, words, ptrs);
    return out.SaveToBytes();
}

// A document of the parts: "#" a picture, anything else a text.
std::unique_ptr<RichQuizDocument> partsDoc(const QStringList &parts)
{
    auto d = std::make_unique<RichQuizDocument>();
    QImage img(4, 3, QImage::Format_ARGB32);
    img.fill(Qt::blue);
    for (const QString &p : parts) {
        if (p == QLatin1String("#"))
            d->AddPicture(img);
        else
            d->AddText(p);
    }
    return d;
}

// Pictures do not show up in GetAsText(), so a lost one would go unnoticed by text comparisons.
int pictures(const RichQuizDocument &doc)
{
    int n = 0;
    for (const auto &e : doc.elements())
        n += e->kind() == ElementKind::Picture ? 1 : 0;
    return n;
}

// Loads the bytes into a new document first, so that a test sees what a reopened file would give
// and not the elements still in memory.
RebusDData readBytes(const QByteArray &bytes, StatementRange range = StatementRange::Creator)
{
    RichQuizDocument doc;
    doc.LoadFromBytes(bytes);
    return readRebusD(doc, range);
}
} // namespace

// The tests pin down a file made of a statement, a two-digit count "@NN" and, for each row, a word
// between "$Cnn" and "$C&nn" and a clue between "$Dnn" and "$D&nn", with rows counted from 00.
// Intact files are made by buildRebusD() and read back by readRebusD(); damaged ones are written
// out by hand as lines of markers. No test depends on another.
class TestRebusDFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainLayout()
    {
        RichQuizDocument doc;
        doc.LoadFromBytes(build("Rebus", {"CASA", "MASĂ"}, {"Descriere cuvânt casă", "Descriere cuvânt masă"}));
        // The statement and each clue gain a blank before the line break, while words do not.
        // Reading has to allow for that blank, as the tests further down show.
        QCOMPARE(doc.GetAsText(),
                 QStringLiteral("Rebus \r\n@02\r\n$C00\r\nCASA\r\n$C&00\r\n$D00\r\nDescriere cuvânt casă \r\n"
                                "$D&00\r\n$C01\r\nMASĂ\r\n$C&01\r\n$D01\r\nDescriere cuvânt masă \r\n$D&01\r\n"));
    }

    void fixtureBytes()
    {
        const QByteArray bytes = build("Rebus", {"CASA", "MASĂ"}, {"Descriere cuvânt casă", "Descriere cuvânt masă"});
        QFile f(QStringLiteral(FIXTURE_DIR "/two_words.rbdn"));
        // With this variable set, the fixture is rewritten from the very bytes under test, so the
        // comparison at the end cannot fail. Set it only when the format is meant to change, and
        // look at the difference in the files.
        if (qEnvironmentVariableIsSet("ZANT_WRITE_FIXTURES")) {
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            // The same QFile is opened again for reading below, which needs it closed first;
            // closing also writes out what is still buffered.
            f.close();
            // The demo workspace's sample.
            const QStringList words{"CARTE", "ELEV", "CLASA", "TABLA", "CRETA", "BANCA", "CAIET"};
            QStringList descs;
            for (const QString &w : words)
                descs << QStringLiteral("Descriere cuvânt ") + w.toLower();
            QFile demo(QStringLiteral(FIXTURE_DIR "/../../../../../scripts/demo-samples/rebus_dinamic.rbdn"));
            QVERIFY(demo.open(QIODevice::WriteOnly));
            demo.write(build(QStringLiteral("Rebus: lucruri din clasă. Completați cuvintele."), words, descs));
        }
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(bytes, f.readAll());
    }

    void readFixture()
    {
        const RebusDData d = readRebusDFile(QStringLiteral(FIXTURE_DIR "/two_words.rbdn"), StatementRange::Creator);
        // The creator's range ends before the line break but keeps the added blank. The player's
        // range, read from the same file below, runs on up to the "@" and so includes the line
        // break.
        QCOMPARE(d.statement->GetAsText(), QStringLiteral("Rebus "));
        QCOMPARE(d.words, (QStringList{"CASA", "MASĂ"}));
        QCOMPARE(d.descriptions.size(), size_t(2));
        // The blank added to a clue on saving is removed on reading, unlike the one added to the
        // statement.
        QCOMPARE(d.descriptions[1]->GetAsText(), QStringLiteral("Descriere cuvânt masă"));
        const RebusDData p = readRebusDFile(QStringLiteral(FIXTURE_DIR "/two_words.rbdn"), StatementRange::Player);
        QCOMPARE(p.statement->GetAsText(), QStringLiteral("Rebus \r\n"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("descs");
        QTest::addColumn<QStringList>("wordsBack");
        QTest::addColumn<QStringList>("descsBack");
        // These are the shortest ranges that still hold something, where a limit off by one would
        // lose the whole word or clue.
        QTest::addRow("one letter word, one character clue")
            << QStringList{"A", "BC"} << QStringList{"x", "yz"} << QStringList{"A", "BC"} << QStringList{"x", "yz"};
        // Nothing stands between the markers of the first row, yet the row must be kept, or "AB"
        // would move up to the wrong index.
        QTest::addRow("empty word and clue") << QStringList{"", "AB"} << QStringList{"", "d"}
                                             << QStringList{"", "AB"} << QStringList{"", "d"};
        // A left-out word takes its clue with it and the remaining rows are numbered anew: three
        // rows shrink to the single row 00. Keeping the old numbers would leave gaps, and those
        // read back as empty rows.
        QTest::addRow("words with ** are not stored")
            << QStringList{"CASA**", "**", "MARE"} << QStringList{"a", "b", "c"} << QStringList{"MARE"}
            << QStringList{"c"};
        QTest::addRow("leading bracket of a clue stays")
            << QStringList{"12"} << QStringList{"(3+9)*1"} << QStringList{"12"} << QStringList{"(3+9)*1"};
        QTest::addRow("leading blank of a clue is trimmed once")
            << QStringList{"AB"} << QStringList{"  ab"} << QStringList{"AB"} << QStringList{" ab"};
    }
    void roundTrip()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, descs);
        QFETCH(QStringList, wordsBack);
        QFETCH(QStringList, descsBack);
        // The way through bytes and back is part of the check, and the expected lists differ from
        // the input where saving or reading changes it.
        const RebusDData d = readBytes(build("S", words, descs));
        QCOMPARE(d.words, wordsBack);
        QStringList got;
        for (const auto &doc : d.descriptions)
            got << doc->GetAsText();
        QCOMPARE(got, descsBack);
    }

    void statementWithPictureKeepsItAndGainsABlank()
    {
        RichQuizDocument st;
        st.AddText(QStringLiteral("Enunț"));
        QImage img(4, 3, QImage::Format_ARGB32);
        img.fill(Qt::red);
        st.AddPicture(img);
        RichQuizDocument out;
        RichQuizDocument desc;
        desc.AddText(QStringLiteral("d"));
        buildRebusD(out, st, {"AB"}, {&desc});
        RebusDData d = readBytes(out.SaveToBytes());
        // The text shows the blank gained on saving but not the picture, which is therefore looked
        // for among the elements.
        QCOMPARE(d.statement->GetAsText(), QStringLiteral("Enunț "));
        bool picture = false;
        for (const auto &e : d.statement->elements())
            picture = picture || e->kind() == ElementKind::Picture;
        QVERIFY(picture);
        // A second cycle adds one more blank.
        RichQuizDocument again;
        // The statement read back already ends in a blank, and building adds another without
        // looking; so the blanks grow with each cycle, by exactly one.
        buildRebusD(again, *d.statement, d.words, {d.descriptions[0].get()});
        QCOMPARE(readBytes(again.SaveToBytes()).statement->GetAsText(), QStringLiteral("Enunț  "));
    }

    void picturesAtRangeEndsKept_data()
    {
        QTest::addColumn<QStringList>("statement");
        QTest::addColumn<QStringList>("clue");
        QTest::addRow("statement starts with a picture") << QStringList{"#", "Enunț"} << QStringList{"d"};
        QTest::addRow("statement is only a picture") << QStringList{"#"} << QStringList{"d"};
        QTest::addRow("clue starts with a picture") << QStringList{"S"} << QStringList{"#", "indiciu"};
        QTest::addRow("clue ends with a picture") << QStringList{"S"} << QStringList{"indiciu", "#"};
        QTest::addRow("clue is only a picture") << QStringList{"S"} << QStringList{"#"};
        QTest::addRow("pictures at both ends of both")
            << QStringList{"#", "Enunț", "#"} << QStringList{"#", "indiciu", "#"};
    }
    void picturesAtRangeEndsKept()
    {
        QFETCH(QStringList, statement);
        QFETCH(QStringList, clue);
        // The "#" entries are the pictures partsDoc() adds, so counting them gives the number
        // expected after each reading.
        const int inStatement = int(statement.count(QStringLiteral("#")));
        const int inClue = int(clue.count(QStringLiteral("#")));
        auto st = partsDoc(statement);
        auto desc = partsDoc(clue);
        RichQuizDocument out;
        // Both rows are given the same clue document, so the builder must leave it intact after
        // the first use for the second row to have the same pictures.
        buildRebusD(out, *st, {"AB", "CD"}, {desc.get(), desc.get()});
        QByteArray bytes = out.SaveToBytes();
        // The second round reads a file that was itself built from a read one. A picture lost or
        // doubled only on saving again would show up there.
        for (int cycle = 0; cycle < 2; ++cycle) {
            for (StatementRange range : {StatementRange::Creator, StatementRange::Player}) {
                const RebusDData d = readBytes(bytes, range);
                QCOMPARE(pictures(*d.statement), inStatement);
                QCOMPARE(d.descriptions.size(), size_t(2));
                QCOMPARE(pictures(*d.descriptions[0]), inClue);
                QCOMPARE(pictures(*d.descriptions[1]), inClue);
            }
            // Saved again from what was read, as "Save As" does, and reopened.
            RebusDData d = readBytes(bytes);
            RichQuizDocument again;
            buildRebusD(again, *d.statement, d.words, {d.descriptions[0].get(), d.descriptions[1].get()});
            bytes = again.SaveToBytes();
        }
    }

    // A word without its markers before the last one reads as an empty row; a file
    // without the last word's markers was cut short and is refused.
    void missingWordGivesEmptyRowButMissingLastWordRefuses()
    {
        RichQuizDocument doc;
        doc.AddMultiLineText(QStringLiteral("S \r\n@03\r\n$C00\r\nAB\r\n$C&00\r\n$D00\r\nd \r\n$D&00\r\n"
                                            "$C02\r\nCD\r\n$C&02\r\n$D02\r\ne \r\n$D&02\r\n"));
        const RebusDData d = readRebusD(doc, StatementRange::Creator);
        // The count of 3 fixes the number of rows. The markers of row 01 are absent, so its word
        // and clue come back empty while "CD" keeps index 2.
        QCOMPARE(d.words, (QStringList{"AB", "", "CD"}));
        QCOMPARE(d.descriptions[1]->GetAsText(), QString());
        RichQuizDocument cut;
        cut.AddMultiLineText(QStringLiteral("S \r\n@03\r\n$C00\r\nAB\r\n$C&00\r\n$D00\r\nd \r\n$D&00\r\n"));
        // Here too the count says 3, but row 02 has no markers at all, and that raises an error
        // instead of giving two empty rows.
        QVERIFY_THROWS_EXCEPTION(FormatError, readRebusD(cut, StatementRange::Creator));
    }

    void damaged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        // In the next three cases the only row is also the last one, yet it is not refused: its
        // clue markers are there, and only the word comes back empty.
        QTest::addRow("closing marker missing") << "S \r\n@01\r\n$C00\r\nAB\r\n$D00\r\nd \r\n$D&00\r\n"
                                                << QStringList{""};
        QTest::addRow("opening marker missing") << "S \r\n@01\r\nAB\r\n$C&00\r\n$D00\r\nd \r\n$D&00\r\n"
                                                << QStringList{""};
        QTest::addRow("markers swapped") << "S \r\n@01\r\n$C&00\r\nAB\r\n$C00\r\n$D00\r\nd \r\n$D&00\r\n"
                                         << QStringList{""};
        // A negative count gives no rows and no exception.
        QTest::addRow("negative count") << "S \r\n@-1\r\n" << QStringList{};
    }
    void damaged()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        RichQuizDocument doc;
        doc.AddMultiLineText(text);
        QCOMPARE(readRebusD(doc, StatementRange::Player).words, words);
    }

    void countNotANumber()
    {
        RichQuizDocument doc;
        doc.AddMultiLineText(QStringLiteral("S \r\n@xy\r\n"));
        // The kind of exception tells the two cases apart: a count that is not a number is a
        // ConvertError, while a text without any "@" is a FormatError.
        QVERIFY_THROWS_EXCEPTION(ConvertError, readRebusD(doc, StatementRange::Player));
        RichQuizDocument noAt;
        noAt.AddMultiLineText(QStringLiteral("no marker"));
        QVERIFY_THROWS_EXCEPTION(FormatError, readRebusD(noAt, StatementRange::Player));
    }

    void notARichDocument()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.rbdn"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a document");
        // The file is closed before it is read, since the text might otherwise still sit in the
        // buffer and the reader would find an empty file.
        f.close();
        QVERIFY_THROWS_EXCEPTION(AppError, readRebusDFile(path, StatementRange::Player));
        // A missing file raises the same base class as one with the wrong content, so a caller can
        // handle both with a single catch.
        QVERIFY_THROWS_EXCEPTION(AppError, readRebusDFile(dir.filePath("missing.rbdn"), StatementRange::Player));
    }

    void hundredWordsRefused()
    {
        QStringList words;
        for (int i = 0; i < 100; ++i)
            words << QStringLiteral("AB");
        RichQuizDocument st, out;
        // The count has two digits, which makes 99 the largest number of words. One more raises an
        // error meant for the user, and the same list with one word less is stored in full.
        QVERIFY_THROWS_EXCEPTION(UserError, buildRebusD(out, st, words, {}));
        words.removeLast();
        // An empty list of clues is accepted beside 99 words, so the builder must not expect a
        // clue for each word.
        buildRebusD(out, st, words, {});
        QCOMPARE(readBytes(out.SaveToBytes()).words.size(), 99);
    }

    void legend()
    {
        auto st = textDoc("Rebus");
        auto d0 = textDoc("casă");
        auto d1 = textDoc("masă");
        RichQuizDocument legend;
        // An entry is the number in the grid, a dot and the index of the clue; the empty entry
        // separates the words running down from those running across. "1.1" before it gives "1.
        // masă" from d1, and "1.0" after it gives "1. casă" from d0.
        buildLegend(legend, *st, {"1.1", "", "1.0"}, {d0.get(), d1.get()});
        QCOMPARE(legend.GetAsText(), QStringLiteral("Rebus \r\nCuvinte pe verticală:\r\n1. masă \r\n"
                                                    "Cuvinte pe orizontală:\r\n1. casă \r\n"));
        RichQuizDocument empty;
        // With the separator alone, both headings are still written, each with nothing under it.
        buildLegend(empty, *st, {""}, {});
        QCOMPARE(empty.GetAsText(), QStringLiteral("Rebus \r\nCuvinte pe verticală:\r\nCuvinte pe orizontală:\r\n"));
    }
};

// Documents and QImage work without a window system, so a core application is enough here.
QTEST_GUILESS_MAIN(TestRebusDFormat)
#include "tst_rebusdformat.moc"
