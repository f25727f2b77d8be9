// The general number format, the strict parser and the rounding rules.
#include "shared/core/errors.h"
#include "shared/core/numtext.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace zant;

class tst_NumText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void format_data();
    void format();
    void parse_data();
    void parse();
    void roundTrip();
    void round_data();
    void round();
    void roundRefusesNonFinite();
    void strToInt_data();
    void strToInt();
};

void tst_NumText::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addRow("zero") << 0.0 << "0";
    QTest::addRow("negative zero") << -0.0 << "0";
    QTest::addRow("one") << 1.0 << "1";
    QTest::addRow("1E-5 is fixed") << 1E-5 << "0.00001";
    QTest::addRow("9.99E-6 is scientific") << 9.99E-6 << "9.99E-6";
    QTest::addRow("1E-6") << 1E-6 << "1E-6";
    QTest::addRow("0.1+0.2 at 15 digits") << (0.1 + 0.2) << "0.3";
    QTest::addRow("1E15 is scientific") << 1E15 << "1E15";
    QTest::addRow("largest fixed") << 123456789012345.0 << "123456789012345";
    QTest::addRow("rounds up into 1E15") << 999999999999999.9 << "1E15";
    QTest::addRow("1.5E20") << 1.5E20 << "1.5E20";
    QTest::addRow("negative half") << -2.5 << "-2.5";
    QTest::addRow("one third") << 1.0 / 3 << "0.333333333333333";
    QTest::addRow("two thirds rounds") << 2.0 / 3 << "0.666666666666667";
    QTest::addRow("123.5") << 123.5 << "123.5";
    QTest::addRow("1E100") << 1E100 << "1E100";
    QTest::addRow("-1.25E-7") << -1.25E-7 << "-1.25E-7";
    QTest::addRow("100") << 100.0 << "100";
    QTest::addRow("INF") << HUGE_VAL << "INF";
    QTest::addRow("-INF") << -HUGE_VAL << "-INF";
    QTest::addRow("NAN") << std::nan("") << "NAN";
}

void tst_NumText::format()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FloatToStr(value), text);
}

void tst_NumText::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::addRow("integer") << "12" << true << 12.0;
    QTest::addRow("blanks around") << "  -3.5 " << true << -3.5;
    QTest::addRow("plus sign") << "+2" << true << 2.0;
    QTest::addRow("leading dot") << ".5" << true << 0.5;
    QTest::addRow("trailing dot") << "5." << true << 5.0;
    QTest::addRow("exponent") << "1.5E20" << true << 1.5E20;
    QTest::addRow("small exponent") << "9.99e-6" << true << 9.99E-6;
    QTest::addRow("overflow is INF") << "1E400" << true << HUGE_VAL;
    QTest::addRow("inf any case") << "-inf" << true << -HUGE_VAL;
    QTest::addRow("empty") << "" << false << 0.0;
    QTest::addRow("blank") << "   " << false << 0.0;
    QTest::addRow("comma") << "1,5" << false << 0.0;
    QTest::addRow("two dots") << "1.2.3" << false << 0.0;
    QTest::addRow("lone dot") << "." << false << 0.0;
    QTest::addRow("exponent without digits") << "1E" << false << 0.0;
    QTest::addRow("hex") << "0x10" << false << 0.0;
    QTest::addRow("inner blank") << "1 2" << false << 0.0;
    QTest::addRow("letters after") << "12abc" << false << 0.0;
    QTest::addRow("non-ASCII digit") << QString::fromUtf8("١٢") << false << 0.0;
}

void tst_NumText::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto v = TryStrToFloat(text);
    QCOMPARE(v.has_value(), ok);
    if (ok)
        QCOMPARE(*v, value);
    else
        QVERIFY_THROWS_EXCEPTION(ConvertError, StrToFloat(text));
}

void tst_NumText::roundTrip()
{
    // Every value written with 15 digits reads back to the same 15 digits.
    for (double x : {0.1, 1.0 / 7, 123456.789, 1E-5, 9.87654321E-12, 6.02214076E23, -42.0}) {
        const QString s = FloatToStr(x);
        QCOMPARE(FloatToStr(StrToFloat(s)), s);
    }
    QVERIFY(std::isnan(StrToFloat(FloatToStr(std::nan("")))));
}

void tst_NumText::round_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("rounded");
    QTest::addColumn<qint64>("truncated");
    QTest::addRow("0.5 to even") << 0.5 << qint64(0) << qint64(0);
    QTest::addRow("1.5 to even") << 1.5 << qint64(2) << qint64(1);
    QTest::addRow("2.5 to even") << 2.5 << qint64(2) << qint64(2);
    QTest::addRow("-2.5 to even") << -2.5 << qint64(-2) << qint64(-2);
    QTest::addRow("-3.5 to even") << -3.5 << qint64(-4) << qint64(-3);
    QTest::addRow("2.4999") << 2.4999 << qint64(2) << qint64(2);
    QTest::addRow("-0.7") << -0.7 << qint64(-1) << qint64(0);
    QTest::addRow("750") << 500 * 1.5 << qint64(750) << qint64(750);
    QTest::addRow("large") << 123456789012345.0 << qint64(123456789012345) << qint64(123456789012345);
}

void tst_NumText::round()
{
    QFETCH(double, value);
    QFETCH(qint64, rounded);
    QFETCH(qint64, truncated);
    QCOMPARE(Round(value), rounded);
    QCOMPARE(Trunc(value), truncated);
}

void tst_NumText::roundRefusesNonFinite()
{
    QVERIFY_THROWS_EXCEPTION(ConvertError, Round(std::nan("")));
    QVERIFY_THROWS_EXCEPTION(ConvertError, Round(HUGE_VAL));
    QVERIFY_THROWS_EXCEPTION(ConvertError, Trunc(1E19));
}

void tst_NumText::strToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::addRow("plain") << "42" << true << 42;
    QTest::addRow("blanks and sign") << " -7 " << true << -7;
    QTest::addRow("dollar hex") << "$FF" << true << 255;
    QTest::addRow("0x hex") << "0x10" << true << 16;
    QTest::addRow("max") << "2147483647" << true << 2147483647;
    QTest::addRow("overflow") << "2147483648" << false << 0;
    QTest::addRow("real") << "1.5" << false << 0;
    QTest::addRow("empty") << "" << false << 0;
    QTest::addRow("min") << "-2147483648" << true << int(INT32_MIN);
    QTest::addRow("two minus signs") << "--5" << false << 0;
    QTest::addRow("plus then minus") << "+-5" << false << 0;
    QTest::addRow("signed hex digits") << "$-5" << false << 0;
}

void tst_NumText::strToInt()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    const auto v = TryStrToInt(text);
    QCOMPARE(v.has_value(), ok);
    if (ok)
        QCOMPARE(*v, value);
}

QTEST_APPLESS_MAIN(tst_NumText)
#include "tst_numtext.moc"
