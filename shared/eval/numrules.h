#pragma once
// Superscript number rules shared by the expression evaluator and the table quiz:
// an integer written in superscript digits, and POWER(b,e) calls rewritten as the
// base followed by a superscript exponent.

#include <QString>
#include <cstdint>

namespace zant {

// "⁻" for a negative n, then the superscript digits of |n| without leading zeros
// (-12 gives "⁻¹²", 0 gives "⁰"). Never fails.
QString ex(int64_t n);

// Rewrites every POWER(b,e) of s as b followed by ex(e); the text is returned as it
// stands once a call has no closing ")". Nested calls are not parsed: the first ")"
// closes the call. Throws ConvertError when an exponent is not a 32-bit integer.
QString Evpow(const QString &s);

// The digit 0..9 that a superscript digit character stands for, or -1.
int superscriptDigitValue(char16_t c);
// The superscript character of a digit 0..9.
char16_t superscriptDigit(int digit);

inline constexpr char16_t kSuperscriptMinus = 0x207B;
inline constexpr char16_t kSuperscriptPlus = 0x207A;
inline constexpr char16_t kSuperscriptDot = 0x18DF;
inline constexpr char16_t kSuperscriptOpen = 0x207D;
inline constexpr char16_t kSuperscriptClose = 0x207E;

} // namespace zant
