/*
 * Provides the number logic for exercises with natural numbers: Roman numerals, names of digit
 * orders, grouping of digits, estimation, digit patterns and random draws by size. The functions
 * work on plain values and keep no state of their own; the draws depend on Random. Most draws of
 * long numbers go through randM, which joins single digits, so the length is fixed exactly. Orders
 * are counted from the right starting at 1, and the two name lists are indexed on that basis.
 */
#include "naturalscore.h"

#include "shared/core/random.h"
#include "shared/numwords/numwords.h"

#include <algorithm>
#include <functional>

namespace zant::naturals {
namespace {

// Paired with kRoms by position and sorted upwards. The subtractive pairs such as 4 and 900 are
// entries of their own, which lets IntToRoman work by plain subtraction.
constexpr uint16_t kVals[13] = {1, 4, 5, 9, 10, 40, 50, 90, 100, 400, 500, 900, 1000};
const char *const kRoms[13] = {"I", "IV", "V", "IX", "X", "XL", "L", "XC", "C", "CD", "D", "CM", "M"};

int romanValue(QChar c)
{
    switch (c.unicode()) {
    case 'C': return 100;
    case 'D': return 500;
    case 'I': return 1;
    case 'L': return 50;
    case 'M': return 1000;
    case 'V': return 5;
    case 'X': return 10;
    default: return 0;
    }
}

QChar upper(QChar c) { return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c; }

// Rounds halves upwards: 1250 to hundreds is (1250 + 50) / 100 * 100 = 1300. It is meant for a of
// 0 or more, as integer division cuts towards zero.
int64_t roundTo(int64_t a, int64_t unit) { return (a + unit / 2) / unit * unit; }

} // namespace

QStringList classNames()
{
    return {QStringLiteral("UNITĂȚI"), QStringLiteral("MII"), QStringLiteral("MILIOANE"),
            QStringLiteral("MILIARDE"), QStringLiteral("TRILIOANE")};
}

QStringList orderNames()
{
    return {QStringLiteral("unități"), QStringLiteral("zeci"), QStringLiteral("sute"),
            QStringLiteral("unități de mii"), QStringLiteral("zeci de mii"), QStringLiteral("sute de mii"),
            QStringLiteral("unități de milioane"), QStringLiteral("zeci de milioane"),
            QStringLiteral("sute de milioane"), QStringLiteral("unități de miliarde"),
            QStringLiteral("zeci de miliarde"), QStringLiteral("sute de miliarde"),
            QStringLiteral("unități de trilioane"), QStringLiteral("zeci de trilioane"),
            QStringLiteral("sute de trilioane")};
}

QString className(int order)
{
    if (order < 1 || order > 15)
        return QString();
    // Three orders share a class: orders 4, 5 and 6 all give index 1, "MII".
    return classNames().at((order - 1) / 3);
}

QString orderName(int order)
{
    if (order < 1 || order > 15)
        return QString();
    return orderNames().at(order - 1);
}

QString IntToRoman(uint32_t n)
{
    QString s;
    int i = 12;
    while (n > 0) {
        // The index only goes down, because n only shrinks, and it stops at 0 at the latest since
        // kVals[0] is 1. 1994 gives M, CM, XC, IV; 0 gives an empty text.
        while (kVals[i] > n)
            --i;
        n -= kVals[i];
        s += QLatin1String(kRoms[i]);
    }
    return s;
}

int32_t RomanToInt(const QString &s)
{
    int64_t sum = 0;
    qsizetype p = (!s.isEmpty() && s.at(0) == u'-') ? 1 : 0;
    while (p < s.size()) {
        const int cur = romanValue(upper(s.at(p)));
        if (cur == 0)
            return 0;
        const int next = p + 1 < s.size() ? romanValue(upper(s.at(p + 1))) : 0;
        // A smaller value before a larger one is taken as a pair: XIV adds 10 for X, then 5 - 1 =
        // 4 for IV, making 14.
        if (next > cur) {
            sum += next - cur;
            p += 2;
        } else {
            sum += cur;
            ++p;
        }
    }
    // Converting back checks the spelling: IIII adds up to 4, but 4 is written IV, so the result
    // is 2147483647. A character that is no numeral has already returned 0, and an empty text
    // passes as 0.
    if (IntToRoman(uint32_t(std::min<int64_t>(sum, UINT32_MAX))) != s)
        return 2147483647;
    return int32_t(sum);
}

// Sorts the part from iLo to iHi, both included, in ascending order; bounds outside the vector or
// a part of fewer than two elements leave it unchanged.
void QuickSort(std::vector<int64_t> &a, int iLo, int iHi)
{
    if (iLo >= iHi || iLo < 0 || iHi >= int(a.size()))
        return;
    int lo = iLo, hi = iHi;
    // The pivot is kept as a copy because the swaps can move its element.
    const int64_t pivot = a[size_t((iLo + iHi) / 2)];
    do {
        while (a[size_t(lo)] < pivot)
            ++lo;
        while (a[size_t(hi)] > pivot)
            --hi;
        // Equal positions are swapped too, so that both indices step past each other and the loop
        // ends. With 3, 1, 2 the pivot is 1; one swap gives 1, 3, 2, and the part from index 1 is
        // sorted next.
        if (lo <= hi) {
            std::swap(a[size_t(lo)], a[size_t(hi)]);
            ++lo;
            --hi;
        }
    } while (lo <= hi);
    if (hi > iLo)
        QuickSort(a, iLo, hi);
    if (lo < iHi)
        QuickSort(a, lo, iHi);
}

QString inttostrM(int64_t n)
{
    if (n == 0)
        return QStringLiteral("0");
    if (n < 0)
        return QLatin1Char('-') + inttostrM(n == INT64_MIN ? INT64_MAX : -n);
    QString s;
    while (n != 0) {
        // Each group is padded to three digits, which keeps inner zeros: 1000 becomes "001 000".
        // The zeros in front are cut off at the end, leaving "1 000".
        s = QLatin1Char(' ') + QStringLiteral("%1").arg(int(n % 1000), 3, 10, QLatin1Char('0')) + s;
        n /= 1000;
    }
    s = s.trimmed();
    qsizetype z = 0;
    while (z < s.size() && s.at(z) == u'0')
        ++z;
    return s.mid(z);
}

// The result has k + 1 digits and no leading zero. With k up to 17 it surely fits 64 bits; a text
// too large would convert to 0.
int64_t randM(int k)
{
    QString digits = QString::number(Random(9) + 1);
    for (int i = 0; i < k; ++i)
        digits += QString::number(Random(10));
    return digits.toLongLong();
}

MarkedNumber randNM(int n)
{
    MarkedNumber m;
    m.digit = int(Random(9)) + 1;
    // The position counts from the left and leaves out the last three places when n exceeds 3: for
    // n = 7 it is 1 to 4, so the order is 7 down to 4 and the marked digit is not in the units
    // class.
    const int pos = int(Random(uint32_t(std::max(n - 3, 1)))) + 1;
    m.order = n - pos + 1;
    m.className = className(m.order);
    m.orderName = orderName(m.order);
    QString digits;
    int d;
    do
        d = int(Random(9)) + 1;
    while (d == m.digit);
    // The other digits are redrawn until they differ from the marked one, so it occurs just once
    // in the number. The first is also not zero, which keeps the length at n.
    digits += QString::number(d);
    for (int i = 1; i < n; ++i) {
        do
            d = int(Random(10));
        while (d == m.digit);
        digits += QString::number(d);
    }
    digits[pos - 1] = QChar(u'0' + m.digit);
    m.number = digits.toLongLong();
    return m;
}

QString numberWords(int64_t n) { return NAtoCRoman999MLD(n).trimmed(); }

QString squeezeBlanks(const QString &text)
{
    QString s = text.trimmed();
    // One replacement pass turns four blanks into two, hence the loop.
    while (s.contains(QLatin1String("  ")))
        s.replace(QLatin1String("  "), QLatin1String(" "));
    return s;
}

QString drawSelfEvaluation(const QString &size)
{
    if (size == QLatin1String("zeci"))
        return QString::number(Random(90) + 10);
    if (size == QLatin1String("mii"))
        return QString::number(Random(998999) + 1000);
    if (size == QLatin1String("milioane"))
        return QString::number(int64_t(Random(998999999)) + 1000000);
    if (size == QLatin1String("miliarde")) {
        // Twelve digits go beyond 32 bits, so the number is put together as text.
        QString s = QString::number(Random(9) + 1);
        for (int i = 0; i < 11; ++i)
            s += QString::number(Random(10));
        return s;
    }
    return QString::number(Random(900) + 100);
}

std::array<int64_t, 8> estimationAnswers(int64_t a)
{
    // The order of the answers is fixed: up and down to hundreds, up and down to tens, then
    // nearest 10, 100, 1000 and 10000. 12345 gives 12400, 12300, 12350, 12340, 12350, 12300,
    // 12000, 10000. A number already on a multiple is not raised to the next one.
    return {a % 100 == 0 ? a : (a / 100 + 1) * 100, a / 100 * 100,
            a % 10 == 0 ? a : (a / 10 + 1) * 10,    a / 10 * 10,
            roundTo(a, 10), roundTo(a, 100), roundTo(a, 1000), roundTo(a, 10000)};
}

int64_t drawEstimationNumber() { return int64_t(Random(990000)) + 10000; }

QString drawPattern(int length)
{
    QString pattern;
    do {
        pattern.clear();
        int r = int(Random(15));
        // A drawn 0 becomes the letter, so the pattern cannot begin with the digit 0; the later
        // places do accept 0.
        pattern += (r <= 0 || r >= 10) ? QStringLiteral("a") : QString::number(r);
        for (const char *letter : {"b", "c"}) {
            r = int(Random(15));
            pattern += r >= 10 ? QString::fromLatin1(letter) : QString::number(r);
        }
        if (length == 4) {
            r = int(Random(1500));
            pattern += r >= 10 ? QStringLiteral("d") : QString::number(r);
        }
    } while (std::count_if(pattern.cbegin(), pattern.cend(), [](QChar c) { return c.isLetter(); }) < 2);
    return pattern;
}

QStringList patternNumbers(const QString &pattern, int sum)
{
    QStringList out;
    std::vector<std::pair<int, int>> ranges; // per position: from, to
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c.isDigit())
            ranges.emplace_back(c.digitValue(), c.digitValue());
        else
            ranges.emplace_back(i == 0 ? 1 : 0, 9);
    }
    std::vector<int> digits(ranges.size());
    // Nested loops from the first position (outermost), each ascending.
    std::function<void(size_t, int)> loop = [&](size_t pos, int partial) {
        if (pos == ranges.size()) {
            // Only complete numbers are compared with the sum. For "a5b" and 7 the letters must
            // add up to 2, which gives 151 and 250, in ascending order.
            if (partial == sum) {
                QString s;
                for (int d : digits)
                    s += QChar(u'0' + d);
                out << s;
            }
            return;
        }
        for (int d = ranges[pos].first; d <= ranges[pos].second; ++d) {
            digits[pos] = d;
            loop(pos + 1, partial + d);
        }
    };
    loop(0, 0);
    return out;
}

std::optional<int64_t> drawComparisonNumber(const QString &size)
{
    // randM adds a digit to its argument, so 6 to 14 here means numbers of 7 to 15 digits. A size
    // not listed yields no number, which the caller has to handle.
    if (size == QLatin1String("trilioane"))
        return randM(int(Random(9)) + 6);
    if (size == QLatin1String("miliarde"))
        return randM(int(Random(7)) + 5);
    if (size == QLatin1String("milioane"))
        return randM(int(Random(5)) + 4);
    if (size == QLatin1String("mii"))
        return randM(int(Random(3)) + 4);
    if (size == QLatin1String("sute"))
        return randM(2);
    return std::nullopt;
}

QString comparisonSign(int64_t a, int64_t b)
{
    return a < b ? QStringLiteral("<") : a == b ? QStringLiteral("=") : QStringLiteral(">");
}

int64_t drawTileNumber(const QString &size)
{
    if (size == QLatin1String("trilioane"))
        return randM(int(Random(14)) + 2);
    if (size == QLatin1String("miliarde"))
        return randM(int(Random(11)) + 2);
    if (size == QLatin1String("milioane"))
        return randM(int(Random(8)) + 2);
    if (size == QLatin1String("mii"))
        return randM(int(Random(5)) + 2);
    if (size == QLatin1String("sute"))
        return randM(2);
    if (size == QLatin1String("zeci"))
        return randM(1);
    // Unlike drawComparisonNumber, any other size still yields a number, a single digit from 1 to
    // 9.
    return randM(0);
}

} // namespace zant::naturals
