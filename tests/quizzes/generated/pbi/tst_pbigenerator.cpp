// The instance generator on a seeded generator: values checked against what the test
// computes from the formulas, the type conditions and the bound on the rounds, the
// value text, the sign fixes, formula pictures from a fake renderer and the blanks.
#include "quizzes/generated/pbi/pbigenerator.h"

#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/core/random.h"
#include "shared/eval/evalexp.h"

#include <QTest>

using namespace zant;
using namespace zant::pbi;

namespace {
// Positions are left empty, as the generator tests do not look at them.
PbiProblem problem(const QString &statement, QList<PbiConstant> constants, QList<PbiResult> results,
                   QList<PbiFormula> formulas = {})
{
    PbiProblem p;
    p.statement->AddText(statement);
    p.constants = constants;
    p.results = results;
    p.formulas = formulas;
    return p;
}

// Needs the draw from drawValues first. The statement is built with the constants filled in, and
// only then are the result names in that same document turned into blanks to fill.
QString shown(const PbiProblem &p, const PbiDraw &d)
{
    RichQuizDocument display;
    buildStatement(display, p, d);
    insertResultBlanks(display, p);
    return display.GetAsText();
}

// Pictures of a fixed size per formula; records what it was asked to typeset.
class FakeRenderer : public FormulaRenderer {
public:
    QStringList asked;
    QList<QImage> render(const QStringList &latex, int, int) override
    {
        asked = latex;
        QList<QImage> out;
        for (int i = 0; i < latex.size(); ++i) {
            // The width depends on the index, so a picture found in the display tells which
            // formula it came from: formula 2 is 12 wide.
            QImage img(10 + i, 8, QImage::Format_ARGB32);
            img.fill(Qt::black);
            out << img;
        }
        return out;
    }
};
} // namespace

class TestPbiGenerator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Values have at most 15 significant digits, so 2/3 ends in a rounded 7. Small numbers stay
    // fixed down to 0.00001 and turn scientific below that, with no plus sign or padding in the
    // exponent. Other slots compare against this text.
    void valueText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addRow("integer") << 12.0 << "12";
        QTest::addRow("two thirds") << 2.0 / 3.0 << "0.666666666666667";
        QTest::addRow("small fixed") << 0.00001 << "0.00001";
        QTest::addRow("smaller scientific") << 0.0000015 << "1.5E-6";
        QTest::addRow("large") << 1e20 << "1E20";
        QTest::addRow("infinity") << qInf() << "INF";
        QTest::addRow("minus infinity") << -qInf() << "-INF";
        QTest::addRow("not a number") << qQNaN() << "NAN";
    }
    void valueText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FloatToStr(value), text);
    }

    // The drawn values are those the evaluator gives for the same seed, and the results
    // are computed from them.
    void seededDraw()
    {
        // K01 uses K00, so the constants must be drawn in row order, and the real type puts no
        // condition on any value.
        PbiProblem p = problem("Ana are K00 mere și K01 pere: R00", {{"K00", "randR(1,10)", "R"}, {"K01", "K00*3+randR(1,5)", "R"}},
                               {{"R00", "K00+K01", "0", "R"}, {"R01", "K01/K00", "0", "R"}});
        SetRandSeed(4242);
        PbiDraw d;
        drawValues(p, d);
        // Seeding again replays the same random sequence, so the two evaluations below must ask
        // for random numbers in the same order as drawValues did: first K00, then K01.
        SetRandSeed(4242);
        const double k0 = EvalSt(u"randR(1,10)");
        // K00 goes into the formula as its text, as in the draw, so both sides evaluate the same
        // expression.
        const double k1 = EvalSt(QString(FloatToStr(k0) + QStringLiteral("*3+randR(1,5)")));
        QCOMPARE(d.k[0], FloatToStr(k0));
        QCOMPARE(d.k[1], FloatToStr(k1));
        QCOMPARE(p.results[0].value, FloatToStr(k0 + k1));
        QCOMPARE(p.results[1].value, FloatToStr(k1 / k0));
        // With no integral type there is nothing to reject, so the first round counts.
        QCOMPARE(d.rounds, 1);
        QCOMPARE(shown(p, d), QStringLiteral("Ana are %1 mere și %2 pere: R00=___________ ").arg(d.k[0], d.k[1]));
    }

    // The result must be integral, so a draw such as K00 = 7, giving 3.5, is thrown away and the
    // constants are drawn again. Forty seeds make it likely that both accepted and rejected first
    // draws occur.
    void naturalResultRedrawsUntilEven()
    {
        PbiProblem p = problem("K00", {{"K00", "randR(1,10)", "I"}}, {{"R00", "K00/2", "0", "N"}});
        for (quint32 seed = 1; seed <= 40; ++seed) {
            SetRandSeed(seed);
            PbiDraw d;
            drawValues(p, d);
            QCOMPARE(StrToInt(d.k[0]) % 2, 0);
            QVERIFY(!p.results[0].value.contains(QLatin1Char('.')));
        }
    }

    void integralTestOnTheUnroundedDouble()
    {
        // 0.1*3*10 is 3.0000000000000004: not integral, although its text reads 3.
        PbiProblem p = problem("", {{"K00", "3", "I"}}, {{"R00", "0.1*K00*10", "0", "Z"}});
        PbiDraw d;
        // A marker in a slot that no row uses, to show below that a failed draw leaves the
        // caller's values alone.
        d.k[5] = QStringLiteral("keep");
        try {
            // The constant is fixed, so each round gives the same rejected result and the limit of
            // 50 is sure to be reached; the message names that limit.
            drawValues(p, d, 50);
            QFAIL("accepted");
        } catch (const UserError &e) {
            QVERIFY(e.message().contains(QLatin1String("50")));
        }
        QCOMPARE(d.k[5], QStringLiteral("keep")); // a failed draw changes nothing
        QCOMPARE(d.rounds, 0);
        QCOMPARE(p.results[0].value, QStringLiteral("0"));
    }

    // The condition applies to constants as well as results: 37/10 gives 3.7 and is drawn again,
    // 40/10 gives 4 and passes. How many rounds the seed takes is left open.
    void constantTypeIntegral()
    {
        PbiProblem p = problem("", {{"K00", "randR(1,100)/10", "I"}}, {});
        SetRandSeed(7);
        PbiDraw d;
        drawValues(p, d);
        QVERIFY(!d.k[0].contains(QLatin1Char('.')));
        QVERIFY(d.rounds >= 1);
    }

    // A division by zero under an integral type ends the draw with a ConvertError. An empty
    // constant expression is an error too, unlike an empty result row, which
    // emptyResultRowKeepsItsValue shows to be skipped.
    void notFiniteStopsTheDraw()
    {
        PbiProblem p = problem("", {{"K00", "1", "R"}}, {{"R00", "K00/0", "0", "N"}});
        PbiDraw d;
        QVERIFY_THROWS_EXCEPTION(ConvertError, drawValues(p, d));
        PbiProblem e = problem("", {{"K00", "", "R"}}, {});
        QVERIFY_THROWS_EXCEPTION(AppError, drawValues(e, d));
    }

    // With K00 = 5 and K01 = -3, plain substitution would give "5+-3" and "5--3"; the pairs of
    // signs are merged to "5-3" and "5+3". The fix covers the whole text and not just the inserted
    // values, so a typed "7--2" changes as well.
    void signFixes_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("shownText");
        QTest::addRow("plus minus") << "K00+K01" << "5-3 ";
        QTest::addRow("minus minus") << "K00-K01" << "5+3 ";
        QTest::addRow("typed by the teacher") << "7--2 K00" << "7+2 5 ";
        QTest::addRow("minus plus") << "K00-+1" << "5-1 ";
    }
    void signFixes()
    {
        QFETCH(QString, statement);
        QFETCH(QString, shownText);
        PbiProblem p = problem(statement, {{"K00", "5", "R"}, {"K01", "-3", "R"}}, {});
        PbiDraw d;
        drawValues(p, d);
        QCOMPARE(shown(p, d), shownText);
        // The draw still holds the values from above, so it is the empty constant table of this
        // problem that turns the fixes off.
        PbiProblem none = problem("7--2", {}, {});
        QCOMPARE(shown(none, d), QStringLiteral("7--2 ")); // no constants: no fixes
    }

    // K05 has no row, so its name is replaced by nothing and "K00+1K05" becomes "2+1".
    void unusedConstantIsEmpty()
    {
        PbiProblem p = problem("", {{"K00", "2", "R"}}, {{"R00", "K00+1K05", "0", "R"}});
        PbiDraw d;
        drawValues(p, d);
        QCOMPARE(p.results[0].value, QStringLiteral("3")); // "2+1"
    }

    // Text that the evaluator does not know is kept as the value instead of stopping the draw, so
    // a constant can stand for a word.
    void unknownNameShowsTheExpression()
    {
        PbiProblem p = problem("x = K00", {{"K00", "mere", "R"}}, {});
        PbiDraw d;
        drawValues(p, d);
        QCOMPARE(shown(p, d), QStringLiteral("x = mere "));
    }

    // An empty expression is not evaluated and the old value "7" stays. With a natural type the
    // row can never meet its condition, even though the stored "0" is a whole number, so the draw
    // runs out after 20 rounds.
    void emptyResultRowKeepsItsValue()
    {
        PbiProblem p = problem("", {}, {{"R00", "", "7", "R"}});
        PbiDraw d;
        drawValues(p, d);
        QCOMPARE(p.results[0].value, QStringLiteral("7"));
        PbiProblem never = problem("", {}, {{"R00", "", "0", "N"}});
        QVERIFY_THROWS_EXCEPTION(UserError, drawValues(never, d, 20));
    }

    // Names in the statement are matched by row position, while the label shown is the row's ID:
    // R01 is the second row and so appears as "Aria=". R03 has no row and stays as typed, as does
    // R00 when there are no results.
    void blanks()
    {
        PbiProblem p = problem("R00 R01 R02 R03", {}, {{"R00", "1", "0", ""}, {"Aria", "2", "0", ""}, {"R02", "3", "0", ""}});
        PbiDraw d;
        drawValues(p, d);
        QCOMPARE(shown(p, d), QStringLiteral("R00=___________ Aria=___________ R02=___________ R03 "));
        PbiProblem none = problem("Fără rezultate R00", {}, {});
        QCOMPARE(shown(none, d), QStringLiteral("Fără rezultate R00 "));
    }

    // Formula texts keep one entry per row, the empty one included, so that picture indexes match
    // the F numbers. For "x$$+K00" with K00 = -2, the "$$" shows as a blank and "+-2" is merged to
    // "-2".
    void formulaPictures()
    {
        PbiProblem p = problem("A F02 B F02 C F05", {{"K00", "-2", "R"}},
                               {}, {{"F00", "x$$+K00"}, {"F01", ""}, {"F02", "y"}, {"", "z"}});
        PbiDraw d;
        drawValues(p, d);
        FakeRenderer renderer;
        const QStringList texts = formulaTexts(p, d);
        QCOMPARE(texts, (QStringList{"x -2", "", "y", "z"}));
        RichQuizDocument display;
        buildStatement(display, p, d);
        insertFormulaPictures(display, p, renderer.render(texts, 5, 3));
        // Both uses of F02 are replaced, while F05, which has no row, stays as text.
        QCOMPARE(display.GetAsText(), QStringLiteral("A   B   C F05 "));
        QList<int> widths;
        for (const auto &e : display.elements())
            if (e->kind() == ElementKind::Picture)
                widths << static_cast<const TPictureElement &>(*e).PictureWidth();
        // Both pictures are 12 wide, so both came from index 2. The outer parentheses keep the
        // macro from splitting the list at its comma.
        QCOMPARE(widths, (QList<int>{12, 12}));
    }

    // The answer is evaluated first, so "2/3" and "3*4" count as typed expressions. There is no
    // tolerance: 0.67 is wrong for two thirds. An infinite value matches through its text "INF".
    void answers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("right");
        QTest::addRow("fraction") << "2/3" << "0.666666666666667" << true;
        QTest::addRow("rounded") << "0.67" << "0.666666666666667" << false;
        QTest::addRow("expression") << "3*4" << "12" << true;
        QTest::addRow("infinity") << "1/0" << "INF" << true;
    }
    void answers()
    {
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        QFETCH(bool, right);
        QCOMPARE(answerIsRight(answer, expected), right);
    }
};

QTEST_GUILESS_MAIN(TestPbiGenerator)
#include "tst_pbigenerator.moc"
