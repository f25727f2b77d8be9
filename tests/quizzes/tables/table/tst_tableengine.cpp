// The table engine: substitution and evaluation of the formula lines, the value text,
// the marking table and the failed-check counter, and a seeded variant whose values
// the test computes on its own from the formulas.
#include "quizzes/tables/table/tableengine.h"

#include "shared/core/errors.h"
#include "shared/core/random.h"
#include "shared/richdoc/richquizdocument.h"

#include <QTest>

using namespace zant;
using namespace zant::tables;

// Feeds formula lines to TableEngine without a window and compares the texts that come out. Lines
// go in through evaluate() or reset(), and the results are read from displayValue(), the list
// reset() returns, or the arrays k and rctb. Marking is tested at two levels: answerIsRight()
// judges one typed text, while mark() judges a row and also moves nerr. Each test builds its own
// engine, so values and the failed-check count never pass between tests. The random generator is
// shared by the program, so the seeded test sets the seed itself.
Q_DECLARE_METATYPE(zant::tables::TableVariant)

class tst_TableEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void evaluates_data();
    void evaluates();
    void ownNumberGrowsAtEachReset();
    void badNameStopsAtItsLine();
    void moreThanHundredLinesAreRefused();
    void cellKinds();
    void marks_data();
    void marks();
    void counterOffersAnswersAtSixthFailedCheck();
    void revealWritesExpectedTexts();
    void seededVariantMatchesFormulas();
    void previewStatementSubstitutes();
};

// The shown text at position i belongs to formula line i, because evaluates() asks displayValue()
// once for each line. A row therefore needs as many shown texts as lines.
void tst_TableEngine::evaluates_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<TableVariant>("variant");
    QTest::addColumn<QStringList>("shown"); // displayValue per position

    const auto P = TableVariant::Player;
    const auto C = TableVariant::Creator;
    // Each line works with the values of the lines above it: K00 is 5, K01 is 5*2 = 10, and K02 is
    // 10-5+1 = 6.
    QTest::addRow("earlier cells") << QStringList{"K00=5", "K01=K00*2", "K02=K01-K00+1"} << P
                                   << QStringList{"5", "10", "6"};
    QTest::addRow("creator sees earlier cells") << QStringList{"K00=5", "K01=K00*2"} << C << QStringList{"5", "10"};
    // An expression that cannot be computed is no error: its text becomes the value.
    QTest::addRow("unknown text shown as text") << QStringList{"K00=mere"} << P << QStringList{"mere"};
    QTest::addRow("empty expression is text") << QStringList{"K00="} << P << QStringList{""};
    QTest::addRow("line without =") << QStringList{"K00"} << P << QStringList{""};
    QTest::addRow("zero") << QStringList{"K00=2-2"} << P << QStringList{"0"};
    QTest::addRow("negative") << QStringList{"K00=2-5"} << P << QStringList{"-3"};
    QTest::addRow("fifteen digits") << QStringList{"K00=1/3"} << P << QStringList{"0.333333333333333"};
    // In binary floating point the sum is 0.30000000000000004; rounding to fifteen significant
    // digits brings back 0.3.
    QTest::addRow("binary fraction") << QStringList{"K00=0.1+0.2"} << P << QStringList{"0.3"};
    QTest::addRow("scientific small") << QStringList{"K00=1/1000000"} << P << QStringList{"1E-6"};
    QTest::addRow("scientific large") << QStringList{"K00=10^15"} << P << QStringList{"1E15"};
    // A division by zero falls back to the expression's own text, so no infinity reaches a cell.
    // The mod row below follows the same rule.
    QTest::addRow("division by zero is text") << QStringList{"K00=1/0"} << P << QStringList{"1/0"};
    QTest::addRow("mod by zero is text") << QStringList{"K00=5 mod 0"} << P << QStringList{"5 mod 0"};
    // A leading F makes the rest text; the F itself is shown in neither variant.
    QTest::addRow("F makes text in player") << QStringList{"K00=F5"} << P << QStringList{"5"};
    QTest::addRow("F shown without F in creator") << QStringList{"K00=F5"} << C << QStringList{"5"};
    QTest::addRow("exponent text") << QStringList{"K00=FPOWER(x,2)"} << P << QStringList{"x²"};
    QTest::addRow("negative exponent") << QStringList{"K00=FPOWER(10,-3)"} << P << QStringList{"10⁻³"};
    QTest::addRow("text with a reference") << QStringList{"K00=3", "K01=FK00 mere"} << P << QStringList{"3", "3 mere"};
    // Lines are worked through once, top to bottom. K01 has no value yet when K00 is computed, so
    // its name stays and the whole expression becomes text, though K01 gets 3 right after.
    QTest::addRow("later reference stays") << QStringList{"K00=K01+1", "K01=3"} << P << QStringList{"K01+1", "3"};
    // In the creator variant a line that refers to itself stays text; the next test shows reset()
    // turning the same line into a number.
    QTest::addRow("creator keeps own reference") << QStringList{"K00=K00+1"} << C << QStringList{"K00+1"};
}

void tst_TableEngine::evaluates()
{
    QFETCH(QStringList, lines);
    QFETCH(TableVariant, variant);
    QFETCH(QStringList, shown);
    TableEngine e;
    e.evaluate(lines, variant);
    QStringList got;
    for (int i = 0; i < lines.size(); ++i)
        got << e.displayValue(i);
    QCOMPARE(got, shown);
}

// reset() does not forget the earlier value of a position, so a line that names itself counts up:
// 0+1 = 1, then 1+1 = 2, then 2+1 = 3. The first result shows that a value not yet set counts as 0
// here.
void tst_TableEngine::ownNumberGrowsAtEachReset()
{
    TableEngine e;
    const QStringList lines{"K00=K00+1"};
    QCOMPARE(e.reset(lines), QStringList{"1"});
    QCOMPARE(e.reset(lines), QStringList{"2"});
    QCOMPARE(e.reset(lines), QStringList{"3"});
}

// What stands between K and "=" must be an integer. The error leaves the work half done: k[0]
// keeps the 7 computed before the bad line, and k[2] stays empty because the third line is never
// reached.
void tst_TableEngine::badNameStopsAtItsLine()
{
    TableEngine e;
    try {
        e.evaluate({"K00=7", "Kab=2", "K02=9"}, TableVariant::Player);
        QFAIL("no error");
    } catch (const ConvertError &err) {
        QCOMPARE(err.message(), QStringLiteral("'ab' is not a valid integer value"));
    }
    QCOMPARE(e.k[0], QStringLiteral("7"));
    QCOMPARE(e.k[2], QString());
    // "-1" is an integer but no valid position, and it is refused with the same error type.
    QVERIFY_THROWS_EXCEPTION(ConvertError, e.evaluate({"K-1=2"}, TableVariant::Player));
}

void tst_TableEngine::moreThanHundredLinesAreRefused()
{
    QStringList lines;
    // The names run from K00 to K99 and then K00 again, since 100 % 100 is 0. Each name is valid
    // by itself, so only the number of lines can cause the refusal.
    for (int i = 0; i < 101; ++i)
        lines << QStringLiteral("K%1=1").arg(i % 100, 2, 10, QLatin1Char('0'));
    TableEngine e;
    QVERIFY_THROWS_EXCEPTION(FormatError, e.evaluate(lines, TableVariant::Player));
    // With one line less there are exactly 100, which is still allowed, and the last of them fills
    // k[99].
    lines.removeLast();
    e.evaluate(lines, TableVariant::Player);
    QCOMPARE(e.k[99], QStringLiteral("1"));
}

// The cell's text alone decides its kind, and upper and lower case differ: "xxx" is an answer
// cell, but "XXX" is a fixed one.
void tst_TableEngine::cellKinds()
{
    QCOMPARE(cellKind(QStringLiteral("xxx")), CellKind::Answer);
    QCOMPARE(cellKind(QStringLiteral("zzz")), CellKind::Hidden);
    QCOMPARE(cellKind(QStringLiteral("K05")), CellKind::Fixed);
    QCOMPARE(cellKind(QStringLiteral("XXX")), CellKind::Fixed);
}

void tst_TableEngine::marks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("right");
    QTest::addRow("same number") << "5" << "5" << true;
    QTest::addRow("expression") << "2+3" << "5" << true;
    // The typed value may differ from the expected one by a small margin: 0.00009 passes here, and
    // 0.0002 in the next row does not.
    QTest::addRow("within 0.0001") << "5.00009" << "5" << true;
    QTest::addRow("outside 0.0001") << "5.0002" << "5" << false;
    QTest::addRow("school division") << "10:2" << "5" << true;
    QTest::addRow("empty") << "" << "5" << false;
    QTest::addRow("less than as number") << "-1" << "-1" << true;
    // An expected number also has a symbol for its sign: "<" for -1, "=" for 0 and ">" for 1. The
    // number and its symbol are both accepted.
    QTest::addRow("less than as symbol") << "<" << "-1" << true;
    QTest::addRow("equal as symbol") << "=" << "0" << true;
    QTest::addRow("equal as number") << "0" << "0" << true;
    QTest::addRow("greater as symbol") << ">" << "1" << true;
    QTest::addRow("wrong symbol") << "<" << "1" << false;
    QTest::addRow("text exactly") << "mere" << "mere" << true;
    // Expected text that is no number must match character for character, so case and a leading
    // blank count.
    QTest::addRow("text case") << "Mere" << "mere" << false;
    QTest::addRow("text blank") << " mere" << "mere" << false;
    QTest::addRow("empty expected") << "" << "" << true;
    QTest::addRow("infinite never within") << "1/0" << "1/0" << true; // equal texts
    QTest::addRow("infinite other text") << "2/0" << "1/0" << false;
    QTest::addRow("mod by zero typed") << "5 mod 0" << "5" << false;
}

void tst_TableEngine::marks()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(bool, right);
    // The symbol comes from symbolForm() and not from the table, so a row fails if either function
    // goes wrong.
    QCOMPARE(answerIsRight(typed, expected, symbolForm(expected)), right);
}

void tst_TableEngine::counterOffersAnswersAtSixthFailedCheck()
{
    TableEngine e;
    const QStringList lines{"K00=4", "K01=K00+1", "K02=3"};
    e.reset(lines);
    const std::vector<CellKind> kinds{CellKind::Fixed, CellKind::Answer, CellKind::Answer};
    for (int i = 1; i <= 5; ++i) {
        // Only the third cell is wrong (9 for 3), so each pass adds one to nerr. The fixed cell
        // gets no mark at all, which an empty optional tells apart from a wrong answer.
        const auto m = e.mark({"4", "5", "9"}, kinds);
        QVERIFY(!m[0].has_value());
        QCOMPARE(*m[1], true);
        QCOMPARE(*m[2], false);
        QCOMPARE(e.nerr, i);
        QVERIFY(!e.offersAnswers());
    }
    e.mark({"4", "5", "3"}, kinds); // all right: counter unchanged
    QCOMPARE(e.nerr, 5);
    QVERIFY(!e.offersAnswers());
    // An empty answer is a wrong one, so this check takes nerr from 5 to 6, where the answers are
    // first offered.
    e.mark({"4", "", "3"}, kinds);
    QVERIFY(e.offersAnswers());
    e.reset(lines);
    QCOMPARE(e.nerr, 0);
    QVERIFY(!e.offersAnswers());
}

void tst_TableEngine::revealWritesExpectedTexts()
{
    TableEngine e;
    e.reset({"K00=2", "K01=K00-3", "K02=0"});
    // Answer cells get the expected value as a number, even where the symbol was typed: K01 is 2-3
    // = -1 and replaces "<". The symbols are kept apart in rctb.
    const auto out = e.reveal({"2", "<", "x"}, {CellKind::Fixed, CellKind::Answer, CellKind::Answer});
    QCOMPARE(out, (QStringList{"2", "-1", "0"}));
    QCOMPARE(e.rctb[1], QStringLiteral("<"));
    QCOMPARE(e.rctb[2], QStringLiteral("="));
}

void tst_TableEngine::seededVariantMatchesFormulas()
{
    const QStringList lines{"K00=5+random(10)", "K01=2*K00", "K02=K01-K00+random(4)", "K03=K02/2"};
    for (quint32 seed : {1u, 77u, 123456u}) {
        SetRandSeed(seed);
        TableEngine e;
        const QStringList shown = e.reset(lines);
        // Going back to the same seed replays the engine's draws. The calls below must keep the
        // order of the formula lines, K00's draw before K02's. If the draws were 3 and 1, the
        // values would be 8, 16, 16-8+1 = 9 and 4.5.
        SetRandSeed(seed);
        const double k0 = 5 + Random(10);
        const double k1 = 2 * k0;
        const double k2 = k1 - k0 + Random(4);
        const double k3 = k2 / 2;
        QCOMPARE(shown, (QStringList{QString::number(k0), QString::number(k1), QString::number(k2),
                                     QString::number(k3)}));
    }
}

void tst_TableEngine::previewStatementSubstitutes()
{
    TableEngine e;
    e.evaluate({"K00=7", "K01=0-3", "K02=K00+K01"}, TableVariant::Creator);
    RichQuizDocument d;
    d.AddText(QStringLiteral("a=K00, b=K01, a+b=K02, a+K01, a-K01"));
    // Each value goes in as a bracketed sum or difference from 0, so a minus sign before a name
    // stays readable: with K01 = -3, "a-K01" becomes "a-(0-3)" and not "a--3".
    substituteStatement(d, e.k, 3);
    QCOMPARE(d.GetAsText(), QStringLiteral("a=(0+7), b=(0-3), a+b=(0+4), a+(0-3), a-(0-3)"));
}

QTEST_GUILESS_MAIN(tst_TableEngine)
#include "tst_tableengine.moc"
