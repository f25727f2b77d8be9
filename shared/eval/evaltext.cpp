// The evaluator's text rewrites: the ones applied to the whole expression, and the ones
// each node applies to its own text (periodic and mixed numbers, superscripts).
#include "evaltext.h"

#include "evalops.h"
#include "numrules.h"
#include "shared/core/numtext.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace zant::evaltext {


namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr size_t npos = Str::npos;

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

} // namespace

// Replaces every occurrence of from, left to right without overlaps.
void replaceAll(Str &s, View from, View to)
{
    size_t p = s.find(from);
    if (p == npos)
        return;
    Str out;
    out.reserve(s.size() + 8);
    size_t done = 0;
    while (p != npos) {
        out.append(s, done, p - done);
        out.append(to);
        done = p + from.size();
        p = s.find(from, done);
    }
    out.append(s, done, npos);
    s.swap(out);
}

void appendNumber(Str &out, int64_t v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// "n!" becomes "fac(n)", n being the run of digits right before the "!" (maybe empty).
void rewriteFactorials(Str &s)
{
    size_t bang = s.find(u'!');
    if (bang == npos)
        return;
    Str out;
    size_t done = 0;
    while (bang != npos) {
        size_t run = bang;
        while (run > done && isDigit(s[run - 1]))
            --run;
        out.append(s, done, run - done);
        out += u"fac(";
        out.append(s, run, bang - run);
        out += u')';
        done = bang + 1;
        bang = s.find(u'!', done);
    }
    out.append(s, done, npos);
    s.swap(out);
}

// Bars pair from the left into "(abs(...))"; a bar left over swallows the character
// after it.
void rewriteAbsolutes(Str &s)
{
    size_t bar = s.find(u'|');
    if (bar == npos)
        return;
    Str out;
    size_t done = 0;
    while (bar != npos) {
        out.append(s, done, bar - done);
        const size_t other = s.find(u'|', bar + 1);
        if (other == npos) {
            out += u"(abs())";
            done = std::min(bar + 2, s.size());
            break;
        }
        out += u"(abs(";
        out.append(s, bar + 1, other - bar - 1);
        out += u"))";
        done = other + 1;
        bar = s.find(u'|', done);
    }
    out.append(s, done, npos);
    s.swap(out);
}

namespace {

struct Rule {
    View from;
    View to;
};

// In this order: brackets, signs after brackets and operators, doubled signs, the other
// spellings of division and multiplication, and "x" (with "exp" and "max" kept whole).
constexpr Rule kRules[] = {
    {u"[", u"("}, {u"]", u")"}, {u"{", u"("}, {u"}", u")"},
    {u"(-", u"(0-"}, {u"(+", u"(0+"}, {u"-(", u"+0-("},
    {u"*-", u"*(0-1)*"}, {u"/-", u"/(0-1)/"},
    {u"+-", u"-"}, {u"-+", u"-"}, {u"--", u"+"}, {u":", u"/"},
    {u"\u00B7", u"*"}, {u"\u00D7", u"*"},
    {u"exp", u"epp"}, {u"max", u"mac"}, {u"x", u"*"}, {u"epp", u"exp"}, {u"mac", u"max"},
};

} // namespace

void applyRules(Str &s)
{
    for (const Rule &rule : kRules)
        replaceAll(s, rule.from, rule.to);
}

// The strict number grammar: blanks, a sign, digits with an optional "." (at least one
// digit, or a lone "."), an optional exponent with at least one digit; nothing after.
bool plainNumber(View t, double &value)
{
    size_t i = 0;
    const size_t n = t.size();
    while (i < n && t[i] == u' ')
        ++i;
    const size_t start = i;
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    const size_t mantissa = i;
    int digits = 0;
    bool dot = false;
    while (i < n && isDigit(t[i])) { ++i; ++digits; }
    if (i < n && t[i] == u'.') {
        dot = true;
        ++i;
        while (i < n && isDigit(t[i])) { ++i; ++digits; }
    }
    if (digits == 0 && !dot)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        int expDigits = 0;
        while (i < n && isDigit(t[i])) { ++i; ++expDigits; }
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;

    // from_chars wants no "+" and at least one mantissa digit.
    std::string text;
    text.reserve(n - start + 2);
    if (t[start] == u'-')
        text.push_back('-');
    if (digits == 0 || t[mantissa] == u'.')
        text.push_back('0');
    for (size_t k = mantissa; k < n; ++k)
        text.push_back(char(t[k]));
    const char *first = text.data();
    const char *last = first + text.size();
    const auto r = std::from_chars(first, last, value);
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow gives an infinity, underflow a zero, both with their sign.
        const bool negative = text[0] == '-';
        const size_t e = text.find_first_of("eE");
        const bool tiny = e != std::string::npos && text[e + 1] == '-';
        value = tiny ? (negative ? -0.0 : 0.0) : (negative ? -kInf : kInf);
        return true;
    }
    return r.ec == std::errc() && r.ptr == last;
}

namespace {

int32_t strictInt(View t)
{
    const QStringView q(t.data(), qsizetype(t.size()));
    return StrToInt(q); // throws ConvertError
}

uint64_t pow10(size_t k)
{
    uint64_t r = 1;
    for (size_t i = 0; i < k && r != 0; ++i)
        r *= 10; // wraps like the 64-bit arithmetic it stands for; 0 from 10^64 on
    return r;
}

// A.D(C) as a reduced fraction "numerator/denominator".
Str periodicFraction(View pattern, size_t open)
{
    const size_t dot = pattern.find(u'.');
    const View a = pattern.substr(0, dot);
    const View d = dot + 1 < open ? pattern.substr(dot + 1, open - dot - 1) : View();
    const View c = pattern.substr(open + 1, pattern.size() - open - 2);
    const uint64_t av = uint64_t(int64_t(strictInt(a)));
    const uint64_t dv = d.empty() ? 0 : uint64_t(int64_t(strictInt(d)));
    const uint64_t cv = uint64_t(int64_t(strictInt(c)));
    const size_t m = d.size();
    const size_t n = c.size();
    // 64-bit arithmetic that wraps, done unsigned so that it is defined.
    const uint64_t num = av * pow10(m + n) + dv * pow10(n) + cv - av * pow10(m) - dv;
    const uint64_t den = pow10(m + n) - pow10(m);
    const bool numNeg = int64_t(num) < 0;
    const bool denNeg = int64_t(den) < 0;
    uint64_t numMag = numNeg ? uint64_t(0) - num : num;
    uint64_t denMag = denNeg ? uint64_t(0) - den : den;
    // Euclid gives the subtraction's divisor wherever the subtraction ends; 0/x is 0/1.
    const uint64_t g = evalops::gcd64(numMag, denMag);
    if (g > 1) {
        numMag /= g;
        denMag /= g;
    }
    Str out;
    appendNumber(out, int64_t(numNeg ? uint64_t(0) - numMag : numMag));
    out += u'/';
    appendNumber(out, int64_t(denNeg ? uint64_t(0) - denMag : denMag));
    return out;
}

// A.(P/Q) as "(A*Q+P)/Q", not reduced.
Str mixedFraction(View pattern, size_t open)
{
    const size_t slash = pattern.find(u'/', open);
    if (slash == npos)
        return periodicFraction(pattern, open);
    const size_t dot = pattern.find(u'.');
    const int64_t a = strictInt(pattern.substr(0, dot));
    const int64_t p = strictInt(pattern.substr(open + 1, slash - open - 1));
    const int64_t q = strictInt(pattern.substr(slash + 1, pattern.size() - slash - 2));
    Str out;
    appendNumber(out, a * q + p);
    out += u'/';
    appendNumber(out, q);
    return out;
}

} // namespace

// One step of the periodic (or mixed) number conversion on the first ")" of s; false
// when that bracket is not such a number. Each step removes a ")", so repeating ends.
bool convertFirstBracket(Str &s, bool mixed)
{
    const size_t close = s.find(u')');
    if (close == npos || close == 0)
        return false;
    const size_t open = s.rfind(u'(', close);
    if (open == npos)
        return false;
    for (size_t k = open + 2; k + 1 < close; ++k) {
        const char16_t ch = s[k];
        if (!isDigit(ch) && ch != u'(' && ch != u')' && !(mixed && ch == u'/'))
            return false;
    }
    size_t start = open;
    bool dot = false;
    while (start > 0 && (isDigit(s[start - 1]) || s[start - 1] == u'.')) {
        --start;
        dot = dot || s[start] == u'.';
    }
    // Such a number carries its "." before the bracket. A "." only inside it, as in
    // "(.5)" or "sqrt(2.)", belongs to a plain number in brackets: left to the split.
    if (!dot)
        return false;
    const View pattern = View(s).substr(start, close - start + 1);
    const Str fraction = mixed ? mixedFraction(pattern, open - start)
                               : periodicFraction(pattern, open - start);
    s.replace(start, close - start + 1, fraction);
    return true;
}

char16_t fromSuperscript(char16_t c)
{
    const int d = superscriptDigitValue(c);
    if (d >= 0)
        return char16_t(u'0' + d);
    switch (c) {
    case kSuperscriptMinus: return u'-';
    case kSuperscriptPlus: return u'+';
    case kSuperscriptDot: return u'*';
    case kSuperscriptOpen: return u'(';
    case kSuperscriptClose: return u')';
    default: return c;
    }
}

namespace {

bool hasSuperscriptDigit(const Str &s)
{
    for (char16_t c : s)
        if (c >= 0xB2 && superscriptDigitValue(c) >= 0)
            return true;
    return false;
}

Str superscriptOf(int n)
{
    Str out;
    const QString t = ex(n);
    out.assign(reinterpret_cast<const char16_t *>(t.utf16()), size_t(t.size()));
    return out;
}

Str powerOf(int n)
{
    Str out = u"^(";
    appendNumber(out, n);
    out += u')';
    return out;
}

} // namespace

// Replaces the superscript integers of s as if every n from -1000 to -1 and then from
// 1000 down to 0 were replaced in turn. Only the values that occur in s are tried:
// a replacement writes plain characters, so it never makes a new occurrence.
void rewriteSuperscriptIntegers(Str &s)
{
    if (!hasSuperscriptDigit(s))
        return;
    std::vector<int> negative, positive;
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        if (superscriptDigitValue(s[i]) < 0)
            continue;
        int v = 0;
        for (size_t k = i; k < n && k < i + 4; ++k) {
            const int d = superscriptDigitValue(s[k]);
            if (d < 0)
                break;
            v = v * 10 + d;
            if (v <= 1000 && (k == i || superscriptDigitValue(s[i]) != 0)) {
                positive.push_back(v);
                if (i > 0 && s[i - 1] == kSuperscriptMinus && v > 0)
                    negative.push_back(v);
            }
        }
    }
    auto descending = [](std::vector<int> &v) {
        std::sort(v.begin(), v.end(), std::greater<int>());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    descending(negative);
    descending(positive);
    for (int v : negative)
        replaceAll(s, Str(1, kSuperscriptMinus) + superscriptOf(v), powerOf(-v));
    for (int v : positive)
        replaceAll(s, superscriptOf(v), powerOf(v));
}

} // namespace zant::evaltext
