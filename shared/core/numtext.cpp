/*
 * Converts numbers to text and back without the system locale, using to_chars and from_chars for
 * the digits. Formatting takes 15 digits and an exponent from to_chars and lays them out anew.
 * Parsing checks the text against its own grammar before from_chars computes a value; QString
 * input is first narrowed to ASCII. The Try functions report bad text as nullopt, and StrToFloat
 * and StrToInt wrap them to throw instead. Round and Trunc share one range check.
 */
#include "numtext.h"

#include "errors.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace zant {

std::string FloatToStdString(double x)
{
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";
    // Negative zero also equals 0, so it is written "0" without a sign.
    if (x == 0)
        return "0";

    // 15 significant digits, rounded to nearest: d.dddddddddddddde±x
    char buf[64];
    // Precision 14 counts the digits after the point, which with the one before it makes 15.
    // 1234.5 comes out as 1.23450000000000e+03, leaving digits "12345" and exp10 3 once the zeros
    // are stripped.
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    *res.ptr = '\0';
    const bool negative = buf[0] == '-';
    const char *p = buf + (negative ? 1 : 0);
    char digits[16];
    int nd = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits[nd++] = *p;
    const int exp10 = std::atoi(p + 1);
    while (nd > 1 && digits[nd - 1] == '0')
        --nd;

    std::string out;
    out.reserve(32);
    if (negative)
        out.push_back('-');
    // exp10 is read after rounding, so 999999999999999.9 has already become 1.00000000000000e+15
    // and is written "1E15", not in fixed notation.
    if (exp10 >= -5 && exp10 < 15) {
        if (exp10 < 0) {
            out += "0.";
            // For 0.00012, exp10 is -4: three zeros follow "0." and then the digits "12".
            out.append(size_t(-exp10 - 1), '0');
            out.append(digits, size_t(nd));
        } else {
            const int intDigits = exp10 + 1;
            // Places beyond the kept digits are filled with zeros: 1200 has digits "12" and exp10
            // 3, so two zeros restore its size.
            for (int i = 0; i < intDigits; ++i)
                out.push_back(i < nd ? digits[i] : '0');
            if (nd > intDigits) {
                out.push_back('.');
                out.append(digits + intDigits, size_t(nd - intDigits));
            }
        }
    } else {
        out.push_back(digits[0]);
        if (nd > 1) {
            out.push_back('.');
            out.append(digits + 1, size_t(nd - 1));
        }
        out.push_back('E');
        out += std::to_string(exp10);
    }
    return out;
}

QString FloatToStr(double x)
{
    return QString::fromLatin1(FloatToStdString(x));
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool equalsNoCase(std::string_view a, std::string_view b)
{
    // Only a is raised to upper case, so b must be given in upper case already.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != b[i])
            return false;
    }
    return true;
}

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Latin-1 view of a QString, or nullopt when a character cannot belong to a number.
std::optional<std::string> asciiOf(QStringView text)
{
    // Text longer than 4096 characters is refused before anything is copied.
    if (text.size() > 4096)
        return std::nullopt;
    std::string s;
    s.reserve(size_t(text.size()));
    for (QChar c : text) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        s.push_back(char(c.unicode()));
    }
    return s;
}

} // namespace

std::optional<double> TryStrToFloat(std::string_view text)
{
    std::string_view s = trimBlanks(text);
    if (s.empty())
        return std::nullopt;
    bool negative = false;
    std::string_view body = s;
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (equalsNoCase(body, "INF"))
        return negative ? -HUGE_VAL : HUGE_VAL;
    if (equalsNoCase(body, "NAN"))
        return std::nan("");

    // The scan settles what is accepted, since from_chars alone would stop quietly at the first
    // character it cannot use. "1." and ".5" pass with one digit each; "." has none and fails, and
    // so does "1E" for want of exponent digits.
    size_t i = 0;
    int digits = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') { ++i; ++digits; }
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') { ++i; ++digits; }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-'))
            ++i;
        int expDigits = 0;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') { ++i; ++expDigits; }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != body.size())
        return std::nullopt;

    // from_chars does not take a leading "+" nor a lone leading ".": normalise.
    std::string normal;
    normal.reserve(body.size() + 2);
    if (negative)
        normal.push_back('-');
    if (body.front() == '.')
        normal.push_back('0');
    normal.append(body);
    double value = 0;
    const auto r = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow gives an infinity, underflow a zero of the right sign.
        const auto ePos = normal.find_first_of("eE");
        const bool tiny = ePos != std::string::npos && normal[ePos + 1] == '-';
        return tiny ? (negative ? -0.0 : 0.0) : (negative ? -HUGE_VAL : HUGE_VAL);
    }
    if (r.ec != std::errc() || r.ptr != normal.data() + normal.size())
        return std::nullopt;
    return value;
}

std::optional<double> TryStrToFloat(QStringView text)
{
    const auto s = asciiOf(text);
    if (!s)
        return std::nullopt;
    return TryStrToFloat(std::string_view(*s));
}

double StrToFloat(QStringView text)
{
    if (auto v = TryStrToFloat(text))
        return *v;
    throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

std::optional<int32_t> TryStrToInt(QStringView text)
{
    const auto ascii = asciiOf(text);
    if (!ascii)
        return std::nullopt;
    std::string_view s = trimBlanks(*ascii);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // The prefix comes after the sign, so "-$10" is -16. A lone "0x" is too short to count as a
    // prefix and fails later as a decimal, because parsing stops at the "x".
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // from_chars takes a sign of its own; one sign is all the text may carry.
    if (s.empty() || s.front() == '-' || s.front() == '+')
        return std::nullopt;
    // 64 bits are needed because the sign is applied afterwards: "-2147483648" is first read as
    // 2147483648, which does not fit in 32 bits.
    int64_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        return std::nullopt;
    if (negative)
        v = -v;
    // Only unsigned hexadecimal text wraps: "$80000000" becomes -2147483648, while "-$FFFFFFFF"
    // stays at -4294967295 and is refused by the range test.
    if (base == 16 && !negative && v > INT32_MAX && v <= int64_t(UINT32_MAX))
        v = int32_t(uint32_t(v)); // "$FFFFFFFF" is -1
    if (v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return int32_t(v);
}

int32_t StrToInt(QStringView text)
{
    if (auto v = TryStrToInt(text))
        return *v;
    throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

namespace {
void checkIntegral(double x)
{
    // The bounds are 2^63 and -2^63. The lower one fits in int64_t and is allowed; the upper one
    // is one too many, so it is refused. This must run before the casts, as converting a double
    // outside the range is undefined behaviour.
    if (!std::isfinite(x) || x >= 9223372036854775808.0 || x < -9223372036854775808.0)
        throw ConvertError(QStringLiteral("Invalid floating point operation"));
}
} // namespace

int64_t Round(double x)
{
    checkIntegral(x);
    // floor goes downwards for negative numbers too, so diff is never negative. 2.5 gives f = 2,
    // which is even, and stays 2; -2.5 gives f = -3, which is odd, and becomes -2.
    const double f = std::floor(x);
    const double diff = x - f;
    double r = f;
    if (diff > 0.5)
        r = f + 1;
    else if (diff == 0.5)
        r = std::fmod(f, 2.0) == 0 ? f : f + 1;
    checkIntegral(r);
    return int64_t(r);
}

int64_t Trunc(double x)
{
    checkIntegral(x);
    return int64_t(std::trunc(x));
}

} // namespace zant
