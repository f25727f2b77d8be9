// The program-wide generator against values computed by hand from its formula.
#include "shared/core/random.h"

#include <QTest>
#include <cmath>

using namespace zant;

class tst_Random : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void draws_data();
    void draws();
    void rangeAndReal();
    void randGRepeatsWithSeed();
    void randGZeroSpreadUsesPairs();
};

void tst_Random::draws_data()
{
    QTest::addColumn<uint>("seed");
    QTest::addColumn<int>("n");
    QTest::addColumn<uint>("nextSeed");
    QTest::addColumn<int>("value");
    // seed' = seed * 134775813 + 1 mod 2^32; value = (seed' * n) >> 32
    QTest::addRow("seed 0") << 0u << 100 << 1u << 0;
    QTest::addRow("seed 1") << 1u << 100 << 134775814u << 3;          // 134775814*100 >> 32 = 3
    QTest::addRow("seed 12345") << 12345u << 1000 << 1655067934u << 385; // 12345*134775813+1 mod 2^32
    QTest::addRow("wraps") << 0xFFFFFFFFu << 10 << 0xF7F77BFCu << 9;     // -134775812 mod 2^32
    QTest::addRow("n = 0 steps, gives 0") << 7u << 0 << 943430692u << 0;
}

void tst_Random::draws()
{
    QFETCH(uint, seed);
    QFETCH(int, n);
    QFETCH(uint, nextSeed);
    QFETCH(int, value);
    SetRandSeed(seed);
    QCOMPARE(Random(n), value);
    QCOMPARE(RandSeed(), nextSeed);
}

void tst_Random::rangeAndReal()
{
    SetRandSeed(1);
    QCOMPARE(Random(), 134775814.0 / 4294967296.0);
    SetRandSeed(1);
    QCOMPARE(RandomRange(10, 110), 13); // 10 + Random(100)
    SetRandSeed(1);
    QCOMPARE(RandomRange(110, 10), 13); // min + Random(|b - a|)
    SetRandSeed(42);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random(6);
        QVERIFY(v >= 0 && v < 6);
    }
}

void tst_Random::randGRepeatsWithSeed()
{
    SetRandSeed(99);
    const double a = RandG(10, 2);
    SetRandSeed(99);
    QCOMPARE(RandG(10, 2), a);
    // Mean and spread over many draws.
    double sum = 0, sq = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const double g = RandG(5, 3);
        sum += g;
        sq += g * g;
    }
    const double mean = sum / n;
    QVERIFY(std::abs(mean - 5) < 0.1);
    QVERIFY(std::abs(std::sqrt(sq / n - mean * mean) - 3) < 0.1);
}

void tst_Random::randGZeroSpreadUsesPairs()
{
    // Seeds whose first pairs fall outside the unit circle are retried pair by pair;
    // each draw still consumes an even number of values and a spread of 0 gives the
    // mean exactly.
    for (uint seed : {0u, 1u, 99u, 12345u, 0xFFFFFFFFu}) {
        SetRandSeed(seed);
        QCOMPARE(RandG(7.25, 0), 7.25);
        const uint after = RandSeed();
        SetRandSeed(seed);
        int steps = 0;
        while (RandSeed() != after && steps < 1000) {
            Random();
            ++steps;
        }
        QCOMPARE(RandSeed(), after);
        QVERIFY2(steps % 2 == 0 && steps >= 2, qPrintable(QString::number(steps)));
    }
}

QTEST_APPLESS_MAIN(tst_Random)
#include "tst_random.moc"
