#include "evalops.h"

#include "evalexp.h"
#include "shared/core/random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zant::evalops {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHalfPi = 1.5707963267948966;

// One draw of an integer in [0, bound) from the program-wide generator; a bound of 0
// gives 0. The generator steps once either way. Bounds past 32 bits extend the
// generator's rule (seed * bound) >> 32 to a 64-bit bound.
uint64_t drawBelow(uint64_t bound)
{
    if (bound <= uint64_t(INT32_MAX))
        return uint64_t(zant::Random(int32_t(bound)));
    const uint64_t seed = uint64_t(zant::Random() * 4294967296.0);
    return uint64_t((static_cast<unsigned __int128>(seed) * bound) >> 32);
}

uint32_t magnitude32(int32_t v)
{
    return v < 0 ? uint32_t(0) - uint32_t(v) : uint32_t(v);
}

double arcsin(double a)
{
    // Through the arctangent: -1 reaches -pi/2 by an infinite quotient, |a| > 1 gives NaN.
    if (a == 1)
        return kHalfPi;
    return std::atan(a / std::sqrt(1 - a * a));
}

double random(double a)
{
    const int64_t bound = round64(a);
    return double(drawBelow(bound > 0 ? uint64_t(bound) : 0));
}

double randR(double a, double b)
{
    const int64_t x = round64(a);
    const int64_t y = round64(b);
    const int64_t lo = std::min(x, y);
    const uint64_t span = uint64_t(std::max(x, y)) - uint64_t(lo);
    // A range whose only value is 0 would draw for ever: one draw, and 0.
    if (lo == 0 && span <= 1) {
        drawBelow(span);
        return 0;
    }
    for (int attempt = 0; attempt < kEvalMaxAttempts; ++attempt) {
        const int64_t r = int64_t(uint64_t(lo) + drawBelow(span));
        if (r != 0)
            return double(r);
    }
    throw ExpressionLimitError(QStringLiteral("randR: no number other than 0 was drawn"));
}

double rst(double a)
{
    uint32_t n = magnitude32(wrap32(trunc64(a)));
    uint64_t reversed = 0;
    std::string digits;
    while (n != 0) {
        reversed = reversed * 10 + n % 10;
        digits.push_back(char('0' + n % 10));
        n /= 10;
    }
    // The reversed digits are read back as a 32-bit integer.
    if (reversed > uint64_t(INT32_MAX))
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value")
                               .arg(QString::fromLatin1(digits)));
    return double(reversed);
}

double cmmdc(double a, double b)
{
    const int32_t x = wrap32(trunc64(a));
    const int32_t y = wrap32(trunc64(b));
    // Repeated subtraction ends at once on equal operands and equals Euclid's result on
    // positive ones; an operand at or below 0 would never end, so Euclid on magnitudes.
    if (x == y)
        return x;
    return double(gcd64(magnitude32(x), magnitude32(y)));
}

double cmmmc(double a, double b)
{
    const int32_t x = wrap32(trunc64(a));
    const int32_t y = wrap32(trunc64(b));
    if (y == 0)
        throw IntDivByZeroError();
    int32_t p = x, q = y, r;
    do {
        r = q == -1 ? 0 : p % q;
        p = q;
        q = r;
    } while (r != 0);
    const int32_t product = int32_t(uint32_t(x) * uint32_t(y));
    return double(round64(double(product) / double(p)));
}

double snapb(double a, double b)
{
    const int64_t x = wrap32(trunc64(a));
    const int64_t y = wrap32(trunc64(b));
    if (x > y)
        return 0;
    const __int128 sum = static_cast<__int128>(x + y) * (y - x + 1) / 2;
    return double(sum);
}

double snabp(double a, double b, double c)
{
    const int64_t x = wrap32(trunc64(a));
    const int64_t y = wrap32(trunc64(b));
    const int64_t step = wrap32(trunc64(c));
    // The first term always counts; a step at or below 0 would never pass the end, so
    // the sum stops at that first term.
    if (x > y || step <= 0)
        return double(x);
    const __int128 k = (y - x) / step + 1;
    const __int128 sum = k * x + static_cast<__int128>(step) * k * (k - 1) / 2;
    return double(sum);
}

double fac(double a)
{
    if (a == 0)
        return 1;
    const int32_t n = wrap32(trunc64(std::fabs(a)));
    if (n > 170)
        return kInf;
    double r = 1;
    for (int32_t i = 2; i <= n; ++i)
        r *= i;
    return r;
}

int64_t intOperand(double x)
{
    return trunc64(x);
}

} // namespace

int64_t trunc64(double x)
{
    if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0))
        return std::numeric_limits<int64_t>::min();
    return int64_t(x);
}

int64_t round64(double x)
{
    if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0))
        return std::numeric_limits<int64_t>::min();
    const double f = std::floor(x);
    const double diff = x - f;
    double r = f;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0))
        r = f + 1;
    if (r >= 9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return int64_t(r);
}

uint64_t gcd64(uint64_t a, uint64_t b)
{
    while (b != 0) {
        const uint64_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

double apply(Op op, double a, double b, double c)
{
    switch (op) {
    case Op::Id: return a;
    case Op::Add: return a + b;
    case Op::Sub: return a - b;
    case Op::Mul: return a * b;
    case Op::Div: return a / b;
    case Op::Mod:
    case Op::IntDiv: {
        const int64_t x = intOperand(a);
        const int64_t y = intOperand(b);
        if (y == 0)
            throw IntDivByZeroError();
        if (y == -1) // the one quotient that overflows wraps; its remainder is 0
            return op == Op::Mod ? 0.0 : double(int64_t(uint64_t(0) - uint64_t(x)));
        return double(op == Op::Mod ? x % y : x / y);
    }
    case Op::Pow:
    case Op::Power: return std::pow(a, b);
    case Op::Sin: return std::sin(a);
    case Op::Cos: return std::cos(a);
    case Op::Tan: return std::sin(a) / std::cos(a);
    case Op::Cot: return std::cos(a) / std::sin(a);
    case Op::Sqrt: return std::sqrt(a);
    case Op::Sqr: return a * a;
    case Op::ArcSin: return arcsin(a);
    case Op::ArcCos: return kHalfPi - arcsin(a);
    case Op::ArcTan: return std::atan(a);
    case Op::ArcCot: return kHalfPi - std::atan(a);
    case Op::Random: return random(a);
    case Op::Sgn: return a == 0 ? 0.0 : a / std::fabs(a);
    case Op::Exp: return std::exp(a);
    case Op::Rst: return rst(a);
    case Op::Abs: return std::fabs(a);
    case Op::Trunc: return double(trunc64(a));
    case Op::Ln: return std::log(a);
    case Op::If:
        if (std::isnan(a) || std::isnan(b))
            return kNaN;
        return a < b ? -1.0 : (a == b ? 0.0 : 1.0);
    case Op::Min: return a < b ? a : b;
    case Op::Max: return a > b ? a : b;
    case Op::RoundN: {
        const double scale = std::pow(10.0, b);
        return double(round64(a * scale)) / scale;
    }
    case Op::RandR: return randR(a, b);
    case Op::Cmmdc: return cmmdc(a, b);
    case Op::Cmmmc: return cmmmc(a, b);
    case Op::Snapb: return snapb(a, b);
    case Op::Snabp: return snabp(a, b, c);
    case Op::RandG: return zant::RandG(a, b);
    case Op::Atan2: return std::atan2(a, b);
    case Op::Round: return double(round64(a));
    case Op::Int: return std::trunc(a);
    case Op::Fac: return fac(a);
    }
    return kInf;
}

std::optional<int> romanValue(std::u16string_view text)
{
    if (text.empty())
        return std::nullopt;
    int64_t total = 0;
    int right = 0;
    for (size_t i = text.size(); i-- > 0;) {
        int v;
        switch (text[i]) {
        case u'I': v = 1; break;
        case u'V': v = 5; break;
        case u'X': v = 10; break;
        case u'L': v = 50; break;
        case u'C': v = 100; break;
        case u'D': v = 500; break;
        case u'M': v = 1000; break;
        default: return std::nullopt;
        }
        total += v < right ? -v : v;
        right = v;
    }
    if (total <= 0 || total >= 4000 || romanText(int(total)) != text)
        return std::nullopt;
    return int(total);
}

std::u16string romanText(int value)
{
    static constexpr int vals[13] = {1, 4, 5, 9, 10, 40, 50, 90, 100, 400, 500, 900, 1000};
    static constexpr const char16_t *roms[13] = {u"I", u"IV", u"V", u"IX", u"X", u"XL", u"L",
                                                 u"XC", u"C", u"CD", u"D", u"CM", u"M"};
    std::u16string out;
    for (int i = 12; i >= 0; --i) {
        while (value >= vals[i]) {
            out += roms[i];
            value -= vals[i];
        }
    }
    return out;
}

} // namespace zant::evalops
