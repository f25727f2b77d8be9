// Romanian number words across every range, the leading blank included, with the
// corrected forms (o sută de mii, un milion o mie, douăzeci și unu de miliarde).
#include "shared/numwords/numwords.h"

#include <QTest>

using namespace zant;

class tst_NumWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void words_data();
    void words();
    void groupTables_data();
    void groupTables();
    void scaleRoutinesAgreeBelowTheirLimit();
};

void tst_NumWords::words_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("words");
    QTest::addRow("0") << 0LL << " Zero";
    QTest::addRow("1") << 1LL << " unu";
    QTest::addRow("2") << 2LL << " doi";
    const char *teens[] = {" zece", " unsprezece", " doisprezece", " treisprezece", " paisprezece",
                           " cincisprezece", " șaisprezece", " șaptesprezece", " optsprezece", " nouăsprezece"};
    for (int i = 0; i < 10; ++i)
        QTest::addRow("%d", 10 + i) << qint64(10 + i) << QString::fromUtf8(teens[i]);
    QTest::addRow("20") << 20LL << " douăzeci";
    QTest::addRow("21") << 21LL << " douăzeci și unu";
    QTest::addRow("99") << 99LL << " nouăzeci și nouă";
    QTest::addRow("100") << 100LL << " o sută";
    QTest::addRow("101") << 101LL << " o sută unu";
    QTest::addRow("200") << 200LL << " două sute";
    QTest::addRow("215") << 215LL << " două sute cincisprezece";
    QTest::addRow("300") << 300LL << " trei sute";
    QTest::addRow("1000") << 1000LL << "o mie";
    QTest::addRow("1001") << 1001LL << "o mie unu";
    QTest::addRow("1002") << 1002LL << "o mie doi";
    QTest::addRow("2000") << 2000LL << "două mii";
    QTest::addRow("2021") << 2021LL << "două mii douăzeci și unu";
    QTest::addRow("3000") << 3000LL << " trei mii";
    QTest::addRow("12000") << 12000LL << "douăsprezece mii";
    QTest::addRow("21000") << 21000LL << " douăzeci și una de mii";
    QTest::addRow("99000") << 99000LL << " nouăzeci și nouă de mii";
    QTest::addRow("100000 takes de") << 100000LL << " o sută de mii";
    QTest::addRow("101000") << 101000LL << " o sută una mii";
    QTest::addRow("150000") << 150000LL << " o sută cincizeci de mii";
    QTest::addRow("1000000") << 1000000LL << "un milion";
    QTest::addRow("1000001") << 1000001LL << "un milion unu";
    QTest::addRow("1001000 separated") << 1001000LL << "un milion o mie";
    QTest::addRow("1012000 separated") << 1012000LL << "un milion douăsprezece mii";
    QTest::addRow("2000000") << 2000000LL << "două milioane";
    QTest::addRow("3000000") << 3000000LL << " trei milioane";
    QTest::addRow("12000000") << 12000000LL << "douăsprezece milioane";
    QTest::addRow("21000000") << 21000000LL << " douăzeci și unu de milioane";
    QTest::addRow("100000000 takes de") << 100000000LL << " o sută de milioane";
    QTest::addRow("120000000") << 120000000LL << " o sută douăzeci de milioane";
    QTest::addRow("1000000000") << 1000000000LL << "un miliard";
    QTest::addRow("2000000000") << 2000000000LL << "două miliarde";
    QTest::addRow("2002000000 separated") << 2002000000LL << "două miliarde două milioane";
    QTest::addRow("21000000000 neuter") << 21000000000LL << " douăzeci și unu de miliarde";
    QTest::addRow("100000000000 takes de") << 100000000000LL << " o sută de miliarde";
    QTest::addRow("largest")
        << 999999999999LL
        << " nouă sute nouăzeci și nouă de miliarde nouă sute nouăzeci și nouă de milioane"
           " nouă sute nouăzeci și nouă de mii nouă sute nouăzeci și nouă";
    QTest::addRow("10^12 has none") << 1000000000000LL << "";
    QTest::addRow("negative gives its groups") << -1002LL << " unu doi";
}

void tst_NumWords::words()
{
    QFETCH(qint64, n);
    QFETCH(QString, words);
    QCOMPARE(NArabToRomanString(n), words);
    QCOMPARE(NAtoCRoman999MLD(n), words);
}

void tst_NumWords::groupTables_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("masculine");
    QTest::addColumn<QString>("feminine");
    QTest::addColumn<QString>("millionCount");
    QTest::addRow("1") << 1LL << " unu" << " una" << " unu";
    QTest::addRow("2") << 2LL << " doi" << " două" << " două";
    QTest::addRow("12") << 12LL << " doisprezece" << " douăsprezece" << " douăsprezece";
    QTest::addRow("21") << 21LL << " douăzeci și unu" << " douăzeci și una" << " douăzeci și unu";
    QTest::addRow("302") << 302LL << " trei sute doi" << " trei sute două" << " trei sute două";
    QTest::addRow("0") << 0LL << " Zero" << " Zero" << " Zero";
}

void tst_NumWords::groupTables()
{
    QFETCH(qint64, n);
    QFETCH(QString, masculine);
    QFETCH(QString, feminine);
    QFETCH(QString, millionCount);
    QCOMPARE(NAtoCRoman999(n), masculine);
    QCOMPARE(NAtoCRoman999F(n), feminine);
    QCOMPARE(NAtoCRoman999A(n), millionCount);
}

void tst_NumWords::scaleRoutinesAgreeBelowTheirLimit()
{
    for (qint64 n : {0LL, 7LL, 999LL, 1000LL, 45678LL, 999999LL}) {
        QCOMPARE(NAtoCRoman999M(n), NArabToRomanString(n));
        QCOMPARE(NAtoCRoman999ML(n), NArabToRomanString(n));
    }
    QCOMPARE(NAtoCRoman999ML(999999999LL), NArabToRomanString(999999999LL));
}

QTEST_GUILESS_MAIN(tst_NumWords)
#include "tst_numwords.moc"
