// The arithmetic crossword's rows: template filling, the value text of an exercise, and
// the draws of the bounds.
#include "quizzes/generated/rebusd/mathcrossword.h"

#include "shared/core/random.h"

#include <QTest>

using namespace zant::rebusd;

class TestMathCrossword : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exercises_data()
    {
        QTest::addColumn<QString>("tmpl");
        QTest::addColumn<QList<int>>("abcd");
        QTest::addColumn<QString>("exercise");
        QTest::addColumn<QString>("word");
        QTest::newRow("sum") << "a+b+c+d" << QList<int>{7, 7, 7, 7} << "7+7+7+7" << "28";
        QTest::newRow("example") << "(a+b)*c+d" << QList<int>{12, 5, 3, 40} << "(12+5)*3+40" << "91";
        QTest::newRow("negative") << "(a+b)*(a-b)" << QList<int>{2, 5, 0, 0} << "(2+5)*(2-5)" << "-21";
        QTest::newRow("fraction") << "a/b" << QList<int>{1, 3, 0, 0} << "1/3" << "0.333333333333333";
        QTest::newRow("division by zero") << "a/b" << QList<int>{4, 0, 0, 0} << "4/0" << "INF";
        // Only lower-case letters are numbers; the "a" of max is replaced too, which
        // leaves an exercise the evaluator cannot read.
        QTest::newRow("upper case kept") << "A+a" << QList<int>{3, 0, 0, 0} << "A+3" << "INF";
        QTest::newRow("max broken") << "max(a,b)" << QList<int>{3, 9, 0, 0} << "m3x(3,9)" << "INF";
        QTest::newRow("empty") << "" << QList<int>{1, 2, 3, 4} << "" << "INF";
        // A replaced value's own digits are never replaced again.
        QTest::newRow("order") << "d-c-b-a" << QList<int>{1, 2, 3, 4} << "4-3-2-1" << "-2";
    }
    void exercises()
    {
        QFETCH(QString, tmpl);
        QFETCH(QList<int>, abcd);
        QFETCH(QString, exercise);
        QFETCH(QString, word);
        const QString filled = fillTemplate(tmpl, abcd[0], abcd[1], abcd[2], abcd[3]);
        QCOMPARE(filled, exercise);
        QCOMPARE(exerciseValue(filled), word);
    }

    void drawsStayInTheirBounds()
    {
        zant::SetRandSeed(11);
        // Equal bounds give that value every time.
        const MathRow same = drawMathRow(QStringLiteral("a+b+c+d"), 7, 7);
        QCOMPARE(same.word, QStringLiteral("28"));
        QCOMPARE(same.clue, QStringLiteral("7+7+7+7"));
        // From the smaller bound up to, but not including, the larger, in either order.
        int low = 1000, high = -1;
        for (int i = 0; i < 2000; ++i) {
            const int v = drawMathRow(QStringLiteral("a"), i % 2 ? 0 : 1000, i % 2 ? 1000 : 0).word.toInt();
            low = std::min(low, v);
            high = std::max(high, v);
        }
        QVERIFY(low >= 0 && low < 20);
        QVERIFY(high <= 999 && high > 980);
    }

    void drawsRepeatFromTheSeed()
    {
        zant::SetRandSeed(3);
        const MathRow first = drawMathRow(QStringLiteral("(a+b)*c+d"), 0, 1000);
        zant::SetRandSeed(3);
        const MathRow again = drawMathRow(QStringLiteral("(a+b)*c+d"), 0, 1000);
        QCOMPARE(again.clue, first.clue);
        QCOMPARE(again.word, first.word);
        // Four draws a row, each stepping the generator.
        zant::SetRandSeed(3);
        for (int i = 0; i < 4; ++i)
            zant::Random(1);
        const uint32_t afterOneRow = zant::RandSeed();
        zant::SetRandSeed(3);
        drawMathRow(QStringLiteral("a"), 5, 5);
        QCOMPARE(zant::RandSeed(), afterOneRow);
    }
};

QTEST_GUILESS_MAIN(TestMathCrossword)
#include "tst_mathcrossword.moc"
