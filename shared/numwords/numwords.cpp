#include "numwords.h"

#include <QList>

#include <array>

namespace zant {

namespace {

using Table = std::array<const char16_t *, 20>;

const Table kMasculine = {u"", u"unu", u"doi", u"trei", u"patru", u"cinci", u"șase", u"șapte", u"opt",
                          u"nouă", u"zece", u"unsprezece", u"doisprezece", u"treisprezece",
                          u"paisprezece", u"cincisprezece", u"șaisprezece", u"șaptesprezece",
                          u"optsprezece", u"nouăsprezece"};
const Table kFeminine = {u"", u"una", u"două", u"trei", u"patru", u"cinci", u"șase", u"șapte", u"opt",
                         u"nouă", u"zece", u"unsprezece", u"douăsprezece", u"treisprezece",
                         u"paisprezece", u"cincisprezece", u"șaisprezece", u"șaptesprezece",
                         u"optsprezece", u"nouăsprezece"};
const Table kMillionCount = {u"", u"unu", u"două", u"trei", u"patru", u"cinci", u"șase", u"șapte", u"opt",
                             u"nouă", u"zece", u"unsprezece", u"douăsprezece", u"treisprezece",
                             u"paisprezece", u"cincisprezece", u"șaisprezece", u"șaptesprezece",
                             u"optsprezece", u"nouăsprezece"};
const std::array<const char16_t *, 10> kTens = {u"", u"", u"douăzeci", u"treizeci", u"patruzeci",
                                                u"cincizeci", u"șaizeci", u"șaptezeci", u"optzeci",
                                                u"nouăzeci"};

QString group(int64_t n, const Table &t)
{
    if (n == 0)
        return QStringLiteral(" Zero");
    int u = int(n % 10);
    int tens = int((n / 10) % 10);
    if (tens == 1) {
        u += 10;
        tens = 0;
    }
    QString tail;
    if (tens >= 2) {
        tail += QLatin1Char(' ') + QString::fromUtf16(kTens[size_t(tens)]);
        if (u != 0)
            tail += QStringLiteral(" și");
    }
    if (u > 0)
        tail += QLatin1Char(' ') + QString::fromUtf16(t[size_t(u)]);
    const int h = int((n / 100) % 10);
    QString head;
    if (h == 1)
        head = QStringLiteral(" o sută");
    else if (h == 2)
        head = QStringLiteral(" două sute");
    else if (h >= 3)
        head = QLatin1Char(' ') + QString::fromUtf16(t[size_t(h)]) + QStringLiteral(" sute");
    return head + tail;
}

// "de" stands before the scale word when the count ends in 00 or in 20..99
// (o sută de mii, douăzeci de mii), not when it ends in 01..19 (o sută una mii).
bool takesDe(int64_t k)
{
    const int64_t last = k % 100;
    return last >= 20 || (k >= 100 && last == 0);
}

// Joins a scale phrase and the words of the rest with exactly one blank.
QString join(const QString &phrase, const QString &rest)
{
    return rest.startsWith(QLatin1Char(' ')) ? phrase + rest : phrase + QLatin1Char(' ') + rest;
}

QString scaled(int64_t k, const Table &t, const char *scale)
{
    const QString s = QString::fromUtf8(scale);
    return group(k, t) + (takesDe(k) ? QStringLiteral(" de ") + s : QLatin1Char(' ') + s);
}

} // namespace

QString NAtoCRoman999(int64_t n) { return group(n, kMasculine); }
QString NAtoCRoman999F(int64_t n) { return group(n, kFeminine); }
QString NAtoCRoman999A(int64_t n) { return group(n, kMillionCount); }

QString NAtoCRoman999M(int64_t n)
{
    if (n < 1000)
        return group(n, kMasculine);
    const int64_t k = n / 1000;
    const int64_t r = n % 1000;
    QString phrase;
    if (k == 1)
        phrase = QStringLiteral("o mie");
    else if (k == 2)
        phrase = QStringLiteral("două mii");
    else if (k == 12)
        phrase = QStringLiteral("douăsprezece mii");
    else
        phrase = scaled(k, kFeminine, "mii");
    return r != 0 ? join(phrase, group(r, kMasculine)) : phrase;
}

QString NAtoCRoman999ML(int64_t n)
{
    if (n < 1000000)
        return NAtoCRoman999M(n);
    const int64_t m = n / 1000000;
    const int64_t r = n % 1000000;
    QString phrase;
    if (m == 1)
        phrase = QStringLiteral("un milion");
    else if (m == 2)
        phrase = QStringLiteral("două milioane");
    else if (m == 12)
        phrase = QStringLiteral("douăsprezece milioane");
    else
        phrase = scaled(m, kMillionCount, "milioane");
    return r != 0 ? join(phrase, NAtoCRoman999M(r)) : phrase;
}

QString NArabToRomanString(int64_t n)
{
    if (n >= 1000000000000LL)
        return QString();
    if (n < 0) {
        // Not expected from any caller: the groups of three digits, highest first.
        uint64_t a = uint64_t(0) - uint64_t(n);
        QList<int64_t> groups;
        do {
            groups.prepend(int64_t(a % 1000));
            a /= 1000;
        } while (a != 0);
        QString out;
        for (int64_t g : groups)
            out += group(g, kMasculine);
        return out;
    }
    if (n < 1000000000)
        return NAtoCRoman999ML(n);
    const int64_t g = n / 1000000000;
    const int64_t r = n % 1000000000;
    QString phrase;
    if (g == 1)
        phrase = QStringLiteral("un miliard");
    else if (g == 2)
        phrase = QStringLiteral("două miliarde");
    else if (g == 12)
        phrase = QStringLiteral("douăsprezece miliarde");
    else
        phrase = scaled(g, kMillionCount, "miliarde");
    return r != 0 ? join(phrase, NAtoCRoman999ML(r)) : phrase;
}

} // namespace zant
