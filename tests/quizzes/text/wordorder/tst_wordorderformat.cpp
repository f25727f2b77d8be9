// The word-order file: bytes written, lines read, the reading rules and the check.
#include "quizzes/text/wordorder/wordorderformat.h"

#include <QFile>
#include <QTest>

using namespace zant::wordorder;

// Gives back the bytes as stored: the file is opened without text mode, so no line end is
// converted. A missing file stops the whole run through qFatal, because QVERIFY returns without a
// value and cannot be used in a function that returns bytes.
static QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(DATA_DIR "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return f.readAll();
}

class tst_WordOrderFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writeIsByteExact();
    void readSkipsMarkAndAcceptsEveryLineEnd_data();
    void readSkipsMarkAndAcceptsEveryLineEnd();
    void roundTripKeepsEveryLine();
    void readingRules_data();
    void readingRules();
    void check_data();
    void check();
    void quizTakesStatementAndAtMostThirtySentences();
    void templateSavedUnchanged();
};

void tst_WordOrderFormat::writeIsByteExact()
{
    // The first line ends in a space, and the ş of the second is another character than the ș of
    // the last; both differences must survive in the bytes.
    const QStringList lines{QStringLiteral("Proverbe despre carte "),
                            QStringLiteral("Cine ştie carte are patru ochi"),
                            QStringLiteral("Banii nu aduc învățătură, dar învățătura aduce bani"),
                            QStringLiteral("Cine are carte, ajunge departe"),
                            QStringLiteral("Omul care știe carte, de toate are parte")};
    QCOMPARE(writeOcpx(lines), fixture("proverbe.ocpx"));
    // Every line gets its own line end, the last one too. That keeps no lines (the mark alone)
    // apart from one empty line (the mark and one line end).
    QCOMPARE(writeOcpx({}), QByteArray("\xEF\xBB\xBF"));
    QCOMPARE(writeOcpx({QString()}), QByteArray("\xEF\xBB\xBF\r\n"));
}

void tst_WordOrderFormat::readSkipsMarkAndAcceptsEveryLineEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // The literal is split after the mark because a hex escape takes in all hex digits that
    // follow, so "\xBFa" would be read as one escape.
    QTest::addRow("crlf with mark") << QByteArray("\xEF\xBB\xBF" "a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::addRow("lf without mark") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::addRow("cr only") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::addRow("no end after last") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    // Lines have their meaning by position, the first being the statement, so an empty one is kept
    // as an entry.
    QTest::addRow("blank line kept") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
    QTest::addRow("empty file") << QByteArray() << QStringList{};
    // After the mark nothing is left, so the result is no line at all and not one empty line.
    QTest::addRow("mark only") << QByteArray("\xEF\xBB\xBF") << QStringList{};
    // Different line ends within one file. The double space in the second line stays, since
    // tidying is the work of readSentence and not of readOcpx.
    QTest::addRow("mixed ends")
        << fixture("mixed_line_ends.ocpx")
        << QStringList{QStringLiteral("Enunț"), QStringLiteral("Zilele  însorite ale verii au trecut."), "",
                       QStringLiteral("A doua")};
    // The byte EE followed by n is not valid UTF-8, so the text is read as windows-1250, where EE
    // is î.
    QTest::addRow("windows-1250 without mark") << QByteArray("\xEEn\r\n") << QStringList{QStringLiteral("în")};
}

void tst_WordOrderFormat::readSkipsMarkAndAcceptsEveryLineEnd()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(readOcpx(bytes), lines);
}

void tst_WordOrderFormat::roundTripKeepsEveryLine()
{
    const QByteArray bytes = fixture("proverbe.ocpx");
    // This direction compares bytes, the one below compares lines; together they show that neither
    // reading nor writing trims or drops anything.
    QCOMPARE(writeOcpx(readOcpx(bytes)), bytes);
    const QStringList odd{QStringLiteral(" lead"), QString(), QStringLiteral("x  y "), QStringLiteral("ăîșțâ ĂÎȘȚÂ")};
    QCOMPARE(readOcpx(writeOcpx(odd)), odd);
}

void tst_WordOrderFormat::readingRules_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("words");
    QTest::addRow("leading blank")
        << QStringLiteral(" Zilele însorite ale verii au trecut.") << QStringLiteral("Zilele însorite ale verii au trecut.")
        << QStringList{"Zilele", QStringLiteral("însorite"), "ale", "verii", "au", "trecut."};
    // Runs of spaces inside a sentence shrink to one, so splitting yields no empty words between
    // them.
    QTest::addRow("double spaces") << QStringLiteral("Ana  are   mere") << QStringLiteral("Ana are mere")
                                   << QStringList{"Ana", "are", "mere"};
    // Trimming also takes a tab and a control character, not only spaces.
    QTest::addRow("tab and control at ends") << QStringLiteral("\tAna are\x01") << QStringLiteral("Ana are")
                                             << QStringList{"Ana", "are"};
    QTest::addRow("punctuation stays") << QStringLiteral("Da, bine!") << QStringLiteral("Da, bine!")
                                       << QStringList{"Da,", "bine!"};
    // Repeats stay in the list, one entry for each time the word occurs.
    QTest::addRow("repeated word") << QStringLiteral("nu nu") << QStringLiteral("nu nu") << QStringList{"nu", "nu"};
    // A blank sentence gives one empty word and not an empty list, so code that walks the words
    // still meets one entry.
    QTest::addRow("blank sentence") << QStringLiteral("   ") << QString() << QStringList{QString()};
}

void tst_WordOrderFormat::readingRules()
{
    QFETCH(QString, line);
    QFETCH(QString, sentence);
    QFETCH(QStringList, words);
    QCOMPARE(readSentence(line), sentence);
    // The words are taken from the tidied sentence and not from the raw line.
    QCOMPARE(PropToCuv(readSentence(line)), words);
}

void tst_WordOrderFormat::check_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("correct");
    const QString s = QStringLiteral("Zilele însorite ale verii au trecut.");
    // An answer put together from tiles ends in a space after the last word, so spaces at the ends
    // must not make it wrong.
    QTest::addRow("built tile by tile") << QStringLiteral("Zilele însorite ale verii au trecut. ") << s << true;
    // Only spacing is forgiven: letter case, punctuation and word order have to match.
    QTest::addRow("lower-case first letter") << QStringLiteral("zilele însorite ale verii au trecut. ") << s << false;
    QTest::addRow("missing full stop") << QStringLiteral("Zilele însorite ale verii au trecut ") << s << false;
    QTest::addRow("double spaces typed") << QStringLiteral("  Zilele  însorite ale   verii au trecut.") << s << true;
    QTest::addRow("words swapped") << QStringLiteral("însorite Zilele ale verii au trecut.") << s << false;
    // After tidying, both sides are empty and so equal; a blank sentence is answered by leaving
    // the line blank.
    QTest::addRow("blank sentence, empty line") << QStringLiteral(" ") << QString() << true;
    QTest::addRow("blank sentence, a word") << QStringLiteral("a") << QString() << false;
}

void tst_WordOrderFormat::check()
{
    QFETCH(QString, answer);
    QFETCH(QString, sentence);
    QFETCH(bool, correct);
    QCOMPARE(isCorrect(answer, sentence), correct);
}

void tst_WordOrderFormat::quizTakesStatementAndAtMostThirtySentences()
{
    QStringList lines{QStringLiteral("Enunț")};
    // Makes 35 sentences, five more than are taken; the extra ones are dropped without an error.
    // Each has stray spaces, so " p0  x " has to come out as "p0 x".
    for (int i = 0; i < 35; ++i)
        lines << QStringLiteral(" p%1  x ").arg(i);
    const WordOrderQuiz q = readQuiz(lines);
    QCOMPARE(q.statement, QStringLiteral("Enunț"));
    QCOMPARE(q.sentences.size(), 30);
    QCOMPARE(q.sentences.first(), QStringLiteral("p0 x"));
    // No lines at all, or a statement alone, give a quiz without sentences.
    QCOMPARE(readQuiz({}).sentences.size(), 0);
    QCOMPARE(readQuiz({QStringLiteral("only")}).sentences.size(), 0);
}

void tst_WordOrderFormat::templateSavedUnchanged()
{
    const QStringList design{QStringLiteral("Rândul 1 - Editare Enunț "),
                             QStringLiteral("Rândul 2 - Editare Propoziție 1 (max. cuvinte 30)"),
                             QStringLiteral("Rândul 3 - Editare Propoziție 2 (max. cuvinte 30)"),
                             QStringLiteral(".................................................."),
                             QStringLiteral("Numărul maximal de propoziții - 10")};
    const WordOrderQuiz q = readQuiz(readOcpx(writeOcpx(design)));
    // The statement keeps its trailing space, since the tidying applies to the sentences alone.
    QCOMPARE(q.statement, QStringLiteral("Rândul 1 - Editare Enunț "));
    // Five lines less the statement make four sentences; the row of dots counts as one like any
    // other text.
    QCOMPARE(q.sentences.size(), 4);
    QCOMPARE(q.sentences.last(), QStringLiteral("Numărul maximal de propoziții - 10"));
}

// These tests work on strings and bytes alone, so they run without a display.
QTEST_GUILESS_MAIN(tst_WordOrderFormat)
#include "tst_wordorderformat.moc"
