#include "numrules.h"

#include "shared/core/numtext.h"

namespace zant {

namespace {
constexpr char16_t kDigits[10] = {0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074,
                                  0x2075, 0x2076, 0x2077, 0x2078, 0x2079};
} // namespace

int superscriptDigitValue(char16_t c)
{
    switch (c) {
    case 0x2070: return 0;
    case 0x00B9: return 1;
    case 0x00B2: return 2;
    case 0x00B3: return 3;
    default:
        if (c >= 0x2074 && c <= 0x2079)
            return c - 0x2070;
        return -1;
    }
}

char16_t superscriptDigit(int digit)
{
    return kDigits[digit];
}

QString ex(int64_t n)
{
    // The magnitude as unsigned, so the smallest 64-bit value keeps its digits.
    uint64_t m = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
    char16_t buf[24];
    int len = 0;
    do {
        buf[len++] = kDigits[m % 10];
        m /= 10;
    } while (m != 0);
    QString out;
    out.reserve(len + 1);
    if (n < 0)
        out.append(QChar(kSuperscriptMinus));
    while (len > 0)
        out.append(QChar(buf[--len]));
    return out;
}

QString Evpow(const QString &text)
{
    static const QString power = QStringLiteral("POWER");
    QString s = text;
    // Each round consumes one ")" (the call's own), so the loop ends.
    for (qsizetype p = s.indexOf(power); p >= 0; p = s.indexOf(power)) {
        const qsizetype argStart = p + 6;
        const qsizetype close = s.indexOf(QLatin1Char(')'), argStart + 1);
        if (argStart >= s.size() || close < 0)
            return s;
        const QStringView args = QStringView(s).mid(argStart, close - argStart);
        const qsizetype comma = args.indexOf(QLatin1Char(','));
        const QStringView base = comma < 0 ? QStringView() : args.left(comma);
        const QStringView exponent = comma < 0 ? args : args.mid(comma + 1);
        const QString replacement = base.toString() + ex(StrToInt(exponent));
        s.replace(p, close - p + 1, replacement);
    }
    return s;
}

} // namespace zant
