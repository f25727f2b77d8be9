// The lesson's routines as tables of values, and the seeded draws.
#include "labs/naturals/naturalscore.h"
#include "shared/core/random.h"

#include <QTest>

using namespace zant::naturals;

// Checks the number lesson's routines: Roman numerals, digit grouping, sorting, rounding, digit
// patterns, comparison and numbers in words. Fixed answers come from tables; the random routines
// are seeded and then tested for the properties that each draw must have, such as its length or
// the place of a marked digit. Each random test sets its own seed, so the slots do not depend on
// their order.
class TestNaturalsCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roman_data()
    {
        QTest::addColumn<uint>("n");
        QTest::addColumn<QString>("roman");
        QTest::newRow("0") << 0u << "";
        QTest::newRow("4") << 4u << "IV";
        QTest::newRow("14") << 14u << "XIV";
        QTest::newRow("1990") << 1990u << "MCMXC";
        QTest::newRow("3999") << 3999u << "MMMCMXCIX";
        // Written with four M, but checked in this direction only; the way back is tried below
        // 4000.
        QTest::newRow("4000") << 4000u << "MMMM";
    }
    void roman()
    {
        QFETCH(uint, n);
        QFETCH(QString, roman);
        QCOMPARE(IntToRoman(n), roman);
        if (n < 4000)
            QCOMPARE(RomanToInt(roman), int(n));
    }

    void romanToIntOddInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // The largest int marks a text that is not the proper numeral of its value: 4 is written
        // IV, so IIII is refused.
        QTest::newRow("not canonical IIII") << "IIII" << 2147483647;
        QTest::newRow("not canonical IXIX") << "IXIX" << 2147483647;
        // Zero is the answer for unknown letters and for empty text alike, so the result alone
        // does not tell them apart.
        QTest::newRow("bad letters") << "ABC" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("lower case never passes") << "xiv" << 2147483647;
        QTest::newRow("leading minus never passes") << "-X" << 2147483647;
    }
    void romanToIntOddInput()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(RomanToInt(text), value);
    }

    void grouped_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("5") << qint64(5) << "5";
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1 000";
        QTest::newRow("100000") << qint64(100000) << "100 000";
        QTest::newRow("1234567") << qint64(1234567) << "1 234 567";
        QTest::newRow("inner zeros") << qint64(30670103002) << "30 670 103 002";
        // Groups after the first keep their zeros; without the padding this would read "1 2 3".
        QTest::newRow("inner group 002") << qint64(1002003) << "1 002 003";
        QTest::newRow("zero") << qint64(0) << "0";
    }
    void grouped()
    {
        QFETCH(qint64, n);
        QFETCH(QString, text);
        // This inttostrM groups digits; the routine of the same name in the algebra namespace
        // writes signed coefficients.
        QCOMPARE(inttostrM(n), text);
    }

    void quickSort()
    {
        std::vector<int64_t> a = {5, -2, 9, 9, 0, 1234567890123, 3, -2};
        QuickSort(a, 0, int(a.size()) - 1);
        QCOMPARE(a, (std::vector<int64_t>{-2, -2, 0, 3, 5, 9, 9, 1234567890123}));
        std::vector<int64_t> part = {9, 8, 7, 6, 5};
        // Both bounds are inclusive indexes: positions 1 to 3 are sorted, and the 9 and the 5 at
        // the ends stay.
        QuickSort(part, 1, 3);
        QCOMPARE(part, (std::vector<int64_t>{9, 6, 7, 8, 5}));
    }

    void randMDigits()
    {
        zant::SetRandSeed(7);
        for (int i = 0; i < 200; ++i) {
            // The argument is the number of digits after the first, so randM(0) has one digit and
            // randM(17) has 18, which still fits a signed 64-bit integer.
            const int64_t one = randM(0);
            QVERIFY(one >= 1 && one <= 9);
            const int64_t three = randM(2);
            QVERIFY(three >= 100 && three <= 999);
            QCOMPARE(QString::number(randM(17)).size(), 18);
        }
    }

    void randMDrawOrder()
    {
        // First digit Random(9)+1, then each further digit Random(10), in draw order.
        zant::SetRandSeed(42);
        const int64_t n = randM(3);
        // Seeding again replays the same sequence for the single draws below.
        zant::SetRandSeed(42);
        const int first = zant::Random(9) + 1;
        // The draws stand in declarations because their order is fixed there; inside one sum the
        // compiler could choose it.
        const int d1 = zant::Random(10), d2 = zant::Random(10), d3 = zant::Random(10);
        QCOMPARE(n, int64_t(first * 1000 + d1 * 100 + d2 * 10 + d3));
    }

    void markedDigit()
    {
        zant::SetRandSeed(3);
        for (int i = 0; i < 300; ++i) {
            const MarkedNumber m = randNM(12);
            // Long numbers are marked from the thousands upward, never in the last three digits.
            QVERIFY(m.order >= 4 && m.order <= 12);
            QVERIFY(QStringList({"MII", "MILIOANE", "MILIARDE"}).contains(m.className));
            const QString digits = QString::number(m.number);
            QCOMPARE(digits.size(), 12);
            // The marked digit occurs once in the number, so the question has a single answer.
            QCOMPARE(digits.count(QChar(u'0' + m.digit)), 1);
            // Orders count from the right starting at 1, string positions from the left: order 4
            // of 12 digits is position 8, order 12 is position 0.
            QCOMPARE(digits.at(12 - m.order), QChar(u'0' + m.digit));
            QCOMPARE(m.orderName, orderName(m.order));
        }
        const MarkedNumber three = randNM(3);
        // Three digits have no thousands, so here the mark falls on the hundreds of the units
        // class.
        QCOMPARE(three.order, 3);
        QCOMPARE(three.className, QStringLiteral("UNITĂȚI"));
        QCOMPARE(three.orderName, QStringLiteral("sute"));
    }

    void estimation_data()
    {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<QList<qint64>>("answers");
        QTest::newRow("10 000") << qint64(10000) << QList<qint64>{10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000};
        QTest::newRow("3857") << qint64(3857) << QList<qint64>{3900, 3800, 3860, 3850, 3860, 3900, 4000, 0};
        // The order of answers: next hundred up and down, next ten up and down, then rounded to
        // tens, hundreds, thousands and ten thousands. So 12345 gives 12350 for tens but 12300 for
        // hundreds.
        QTest::newRow("halves round up") << qint64(12345) << QList<qint64>{12400, 12300, 12350, 12340, 12350, 12300, 12000, 10000};
        QTest::newRow("555 550") << qint64(555550) << QList<qint64>{555600, 555500, 555550, 555550, 555550, 555600, 556000, 560000};
    }
    void estimation()
    {
        QFETCH(qint64, a);
        QFETCH(QList<qint64>, answers);
        const auto got = estimationAnswers(a);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(qint64(got[size_t(i)]), answers[i]);
    }

    void patterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("sum");
        QTest::addColumn<QStringList>("numbers");
        // The fixed digits take 4 of the 10, so a + d = 6; a starts at 1 because a number cannot
        // begin with 0, which leaves six results.
        QTest::newRow("a22d sum 10") << "a22d" << 10 << QStringList{"1225", "2224", "3223", "4222", "5221", "6220"};
        // 9 + 9 already passes 10, so the list is empty.
        QTest::newRow("fixed digits too big") << "a99d" << 10 << QStringList{};
        QTest::newRow("abc sum 2") << "abc" << 2 << QStringList{"101", "110", "200"};
        QTest::newRow("no letters") << "123" << 6 << QStringList{"123"};
    }
    void patterns()
    {
        QFETCH(QString, pattern);
        QFETCH(int, sum);
        QFETCH(QStringList, numbers);
        QCOMPARE(patternNumbers(pattern, sum), numbers);
    }

    void drawnPatternsHaveTwoLetters()
    {
        zant::SetRandSeed(11);
        for (int i = 0; i < 200; ++i) {
            for (int len : {3, 4}) {
                const QString p = drawPattern(len);
                QCOMPARE(p.size(), len);
                QVERIFY(std::count_if(p.cbegin(), p.cend(), [](QChar c) { return c.isLetter(); }) >= 2);
                // The first place is the letter a or a digit from 1 to 9, so a leading zero is
                // never fixed in the pattern.
                QVERIFY(p.at(0) == u'a' || (p.at(0) >= u'1' && p.at(0) <= u'9'));
            }
        }
    }

    void comparison()
    {
        QCOMPARE(comparisonSign(3, 5), QStringLiteral("<"));
        QCOMPARE(comparisonSign(5, 5), QStringLiteral("="));
        QCOMPARE(comparisonSign(7, 5), QStringLiteral(">"));
        zant::SetRandSeed(1);
        // A class name without a draw gives an empty result, which has to be tested before it is
        // dereferenced.
        QVERIFY(!drawComparisonNumber(QStringLiteral("zeci")));
        for (int i = 0; i < 100; ++i) {
            const int64_t s = *drawComparisonNumber(QStringLiteral("sute"));
            QVERIFY(s >= 100 && s <= 999);
            const int len = int(QString::number(*drawComparisonNumber(QStringLiteral("trilioane"))).size());
            QVERIFY(len >= 7 && len <= 15);
        }
    }

    void wordsAndBlanks()
    {
        QCOMPARE(numberWords(2021), QStringLiteral("două mii douăzeci și unu"));
        // One million million is beyond the words the routine knows, and it answers with an empty
        // text.
        QCOMPARE(numberWords(1000000000000), QString());
        QCOMPARE(squeezeBlanks(QStringLiteral("  două   mii  ")), QStringLiteral("două mii"));
    }
};

QTEST_APPLESS_MAIN(TestNaturalsCore)
#include "tst_naturalscore.moc"
