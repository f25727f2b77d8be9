// The tick quiz codec, as tables over the three kinds: byte-exact files, the header and
// item lines, the round trip, counts that disagree with the items, damaged files.
#include "ticksamples.h"

#include "shared/core/errors.h"

#include <QFile>
#include <QTest>

using namespace zant;
using namespace zant::choice;
// The tests here pin down the tick quiz codec from both ends: stored files are compared byte for
// byte with what the writer produces, and small hand-written texts are decoded to check how single
// lines are read or refused. Most cases are rows of a data table, where a "_data" slot fills the
// columns that the slot of the same name fetches for each row. Quizzes come either from the shared
// samples or from fromText, which skips the byte layer and hands plain lines to the decoder. The
// metatype declaration lets a TickKind be a table column.
Q_DECLARE_METATYPE(zant::choice::TickKind)

namespace {

QByteArray fixture(const QString &name)
{
    // QFINDTESTDATA looks the file up at run time. A file that is missing or can't be opened gives
    // an empty array, so callers must check for that before comparing.
    QFile f(QFINDTESTDATA(QStringLiteral("data/") + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString plainText(const QByteArray &bytes)
{
    RichQuizDocument d;
    d.LoadFromBytes(bytes);
    return d.GetAsText();
}

// Counts pictures without looking at their pixels or positions; a bool adds 0 or 1 to the sum.
int pictures(const Fragment &f)
{
    RichQuizDocument d;
    d.LoadFromBytes(f);
    int n = 0;
    for (const auto &e : d.elements())
        n += e->kind() == ElementKind::Picture;
    return n;
}

// Statements are compared by text and picture count, not by bytes. QCOMPARE returns only from this
// helper when it fails, so a caller that must stop has to ask QTest::currentTestFailed().
void compareQuiz(const TickQuiz &got, const TickQuiz &want)
{
    QCOMPARE(fragmentText(got.statement), fragmentText(want.statement));
    QCOMPARE(pictures(got.statement), pictures(want.statement));
    QCOMPARE(tickHeaderLine(got.header), tickHeaderLine(want.header));
    // The size checks come before the loops because a mismatch returns here, which keeps the
    // indexes below in range for both quizzes.
    QCOMPARE(got.items.size(), want.items.size());
    for (size_t i = 0; i < want.items.size(); ++i) {
        QCOMPARE(got.items[i].caption, want.items[i].caption);
        QCOMPARE(got.items[i].answers.size(), want.items[i].answers.size());
        for (size_t j = 0; j < want.items[i].answers.size(); ++j) {
            QCOMPARE(got.items[i].answers[j].text, want.items[i].answers[j].text);
            QCOMPARE(got.items[i].answers[j].correct, want.items[i].answers[j].correct);
        }
    }
}

TickQuiz fromText(const QString &text, TickKind kind)
{
    RichQuizDocument d;
    d.AddMultiLineText(text);
    return decodeTick(d, kind);
}

// The statement is followed by one space before its line break; that space belongs to the file and
// is absent from the decoded statement. An item reads caption, ":", count, "$", then one
// "flag#text:" piece per answer, so "1#8:" is the correct answer 8.
const QString kTwoItemsText = QStringLiteral(
    "Bifați răspunsurile. \r\n#\r\n@2:670:700:10:25:400:80:100:3\r\nAlege numărul par:3$0#7:1#8:0#9:\r\n"
    "Țara cu capitala la București:3$1#România:0#Ungaria:0#Șoimi # 2:\r\n");

} // namespace

class tst_TickFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // With the variable unset the directory is empty and nothing is written, which is the
        // normal run. QtTest calls this slot before the tests, so files written into the data
        // directory are the ones fixtures() then reads; look at how they changed before keeping
        // them.
        const QString dir = QString::fromLocal8Bit(qgetenv("ZANT_WRITE_FIXTURES"));
        if (dir.isEmpty())
            return;
        // The names built here must match the file column in fixtures_data(). The extension
        // already carries its dot.
        for (const TickKindInfo &k : tickKinds())
            saveTick(ticksamples::twoItems(), k.kind, dir + "/two_items" + k.ext);
        saveTick(ticksamples::withPicturesAndColon(), TickKind::TickAll, dir + "/pictures_and_colon.brsc");
    }

    void fixtures_data()
    {
        QTest::addColumn<TickKind>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("sample");
        QTest::addColumn<QString>("text");
        QTest::newRow("odd one out") << TickKind::OddOneOut << "two_items.itrs" << 0 << kTwoItemsText;
        QTest::newRow("tick one") << TickKind::TickOne << "two_items.b1rc" << 0 << kTwoItemsText;
        QTest::newRow("tick all") << TickKind::TickAll << "two_items.brsc" << 0 << kTwoItemsText;
        // A ":" inside a caption or answer would be taken for a separator, so this kind stores it
        // as a double quote: the answer 1:2 becomes 1#1"2 in the file.
        QTest::newRow("tick all, pictures and colons") << TickKind::TickAll << "pictures_and_colon.brsc" << 1
            << QStringLiteral("Problema #1: privește\r\nfigura \r\n#\r\n@1:500:300:10:40:330:60:110:3\r\n"
                              "Raport\" 1 la 2:3$1#1\"2:0#2:1#0,5:\r\n");
    }
    void fixtures()
    {
        QFETCH(TickKind, kind);
        QFETCH(QString, file);
        QFETCH(int, sample);
        QFETCH(QString, text);
        const TickQuiz quiz = sample == 0 ? ticksamples::twoItems() : ticksamples::withPicturesAndColon();
        const QByteArray want = fixture(file);
        QVERIFY(!want.isEmpty());
        // The text is compared before the bytes because a difference in wording is far easier to
        // read than one in binary data.
        QCOMPARE(plainText(want), text);
        QCOMPARE(writeTick(quiz, kind), want);
        compareQuiz(readTick(want, kind), quiz);
        // A failure inside compareQuiz does not leave this function by itself.
        if (QTest::currentTestFailed())
            return;
        // Read and written again: the same bytes (the statement does not grow).
        QCOMPARE(writeTick(readTick(want, kind), kind), want);
    }

    void header()
    {
        // The nine header values all differ, so two fields read in the wrong order can't pass
        // unnoticed.
        const TickQuiz q = fromText(QStringLiteral("S \n#\n@2:670:700:10:25:400:80:100:3\na:3$0#x:1#y:0#z:\n"
                                                   "b:3$1#u:0#v:0#w:\n"),
                                    TickKind::TickOne);
        QCOMPARE(q.header.n, 2);
        QCOMPARE(q.header.statementWidth, 670);
        QCOMPARE(q.header.statementHeight, 700);
        QCOMPARE(q.header.boxX, 10);
        QCOMPARE(q.header.boxY, 25);
        QCOMPARE(q.header.boxWidth, 400);
        QCOMPARE(q.header.boxHeight, 80);
        QCOMPARE(q.header.spacing, 100);
        QCOMPARE(q.header.answers, 3);
        QCOMPARE(fragmentText(q.statement), QStringLiteral("S"));
        // Negative and zero values are written as they are; the line writer does no range check.
        QCOMPARE(tickHeaderLine(TickHeader{1, -5, 0, 3, 4, 5, 6, 7, 8}), QStringLiteral("@1:-5:0:3:4:5:6:7:8"));
    }

    void itemLines_data()
    {
        QTest::addColumn<TickKind>("kind");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("answers"); // "1text" correct, "0text" not
        using K = TickKind;
        // The header used by these rows announces three answers. An item keeps the smallest of its
        // own count, that number and the pieces present: here min(4, 3, 4) = 3.
        QTest::newRow("count above A: the fourth piece ignored") << K::OddOneOut << "a:4$0#x:1#y:0#z:1#w:" << "a"
                                                                << QStringList{"0x", "1y", "0z"};
        QTest::newRow("count below A: only its answers") << K::TickOne << "a:2$0#x:1#y:0#z:" << "a"
                                                         << QStringList{"0x", "1y"};
        QTest::newRow("pieces missing") << K::TickAll << "a:3$0#x:" << "a" << QStringList{"0x"};
        // A negative count yields an item with no answers, not an error.
        QTest::newRow("negative count") << K::TickAll << "a:-2$0#x:" << "a" << QStringList{};
        QTest::newRow("hash in an answer") << K::TickOne << "a:3$1#C# și F#:0#x:2#y:" << "a"
                                           << QStringList{"1C# și F#", "0x", "0y"};
        // The first character is the flag and the second is dropped whatever it is: "11x" gives a
        // correct "x", "01y" a wrong "y", and a lone "1" a correct answer with empty text.
        QTest::newRow("only the first character decides") << K::TickOne << "a:3$11x:01y:1:" << "a"
                                                           << QStringList{"1x", "0y", "1"};
        QTest::newRow("tick all: quotes read as colons") << K::TickAll << "Raport\" 1 la 2:3$1#1\"2:0#a\"b:0#c:"
                                                         << "Raport: 1 la 2" << QStringList{"11:2", "0a:b", "0c"};
        QTest::newRow("radio: quotes stay") << K::TickOne << "x\"y:3$1#\":0#b:0#c:" << "x\"y"
                                            << QStringList{"1\"", "0b", "0c"};
    }
    void itemLines()
    {
        QFETCH(TickKind, kind);
        QFETCH(QString, line);
        QFETCH(QString, caption);
        QFETCH(QStringList, answers);
        const TickQuiz q = fromText(QStringLiteral("S \n#\n@1:670:700:10:25:400:80:100:3\n") + line + "\n", kind);
        // Item 0 exists whenever decoding returns, since fewer items than the header announces is
        // an error.
        QCOMPARE(q.items[0].caption, caption);
        QStringList got;
        for (const TickAnswer &a : q.items[0].answers)
            got << (a.correct ? "1" : "0") + a.text;
        QCOMPARE(got, answers);
    }

    void statementKeepsHashAndPictures()
    {
        // The "#" of "#1" sits inside a line, so it must not end the statement; only a line
        // holding "#" alone does.
        const TickQuiz q = readTick(writeTick(ticksamples::withPicturesAndColon(), TickKind::TickAll), TickKind::TickAll);
        QCOMPARE(fragmentText(q.statement), QStringLiteral("Problema #1: privește\r\nfigura"));
        QCOMPARE(pictures(q.statement), 2);
    }

    void damaged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("why");
        QTest::newRow("empty") << "" << "lipsește linia „#”";
        QTest::newRow("no hash line") << "S #\n@1:1:1:1:1:1:1:1:1\na:1$1#x:" << "lipsește linia „#”";
        QTest::newRow("no header") << "S \n#\na:1$1#x:\n" << "lipsește antetul „@”";
        QTest::newRow("short header") << "S \n#\n@1:670:700\na:1$1#x:\n" << "antetul are mai puțin de nouă câmpuri";
        QTest::newRow("field not a number") << "S \n#\n@1:670:7x0:10:25:400:80:100:1\na:1$1#x:\n"
                                            << "înălțimea enunțului „7x0” nu este un număr întreg";
        // The ninth field takes the whole rest of the line, so a tenth value makes it "1:2", which
        // is no integer.
        QTest::newRow("last field not a number") << "S \n#\n@1:670:700:10:25:400:80:100:1:2\na:1$1#x:\n"
                                                 << "numărul de răspunsuri „1:2” nu este un număr întreg";
        QTest::newRow("zero items") << "S \n#\n@0:670:700:10:25:400:80:100:1\n" << "antetul anunță 0 itemi";
        QTest::newRow("negative items") << "S \n#\n@-3:670:700:10:25:400:80:100:1\na:1$1#x:\n"
                                        << "antetul anunță -3 itemi";
        QTest::newRow("fewer items than announced") << "S \n#\n@3:670:700:10:25:400:80:100:1\na:1$1#x:\nb:1$0#y:\n"
                                                    << "antetul anunță 3 itemi, dar fișierul are 2";
        // The largest int must end in the same count error as a small mismatch.
        QTest::newRow("huge item count") << "S \n#\n@2147483647:670:700:10:25:400:80:100:1\na:1$1#x:\n"
                                         << "antetul anunță 2147483647 itemi, dar fișierul are 1";
        QTest::newRow("zero answers") << "S \n#\n@1:670:700:10:25:400:80:100:0\na:1$1#x:\n"
                                      << "antetul anunță 0 răspunsuri pe item";
        QTest::newRow("item without count") << "S \n#\n@1:670:700:10:25:400:80:100:1\nabc\n"
                                            << "itemul 1 nu are forma „enunț:număr$răspunsuri”";
        QTest::newRow("count not a number") << "S \n#\n@1:670:700:10:25:400:80:100:1\na:x$1#x:\n"
                                            << "numărul de răspunsuri al itemului 1 „x” nu este un număr întreg";
    }
    void damaged()
    {
        QFETCH(QString, text);
        QFETCH(QString, why);
        // The messages don't depend on the kind, so each row runs through all of them. Another
        // exception type would escape the catch and fail the test.
        for (const TickKindInfo &k : tickKinds()) {
            try {
                fromText(text, k.kind);
                QFAIL("no error");
            } catch (const FormatError &e) {
                QCOMPARE(e.message(), QStringLiteral("Fișierul nu este un test cu itemi de bifat (%1).").arg(why));
            }
        }
    }

    void kinds()
    {
        // The extension has a leading dot, while saveTest is the bare suffix.
        QCOMPARE(tickKind(TickKind::OddOneOut).ext, QStringLiteral(".itrs"));
        QCOMPARE(tickKind(TickKind::TickOne).saveFilter, QStringLiteral("Bifeaza1RsC_Files (*.b1rc)|*.B1RC"));
        QCOMPARE(tickKind(TickKind::TickAll).saveTest, QStringLiteral("brsc"));
        QVERIFY(!tickKind(TickKind::TickAll).radio);
    }
};

// No GUI application is created; the samples' QImage pictures work without one.
QTEST_GUILESS_MAIN(tst_TickFormat)
#include "tst_tickformat.moc"
