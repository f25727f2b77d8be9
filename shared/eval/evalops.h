#pragma once
// Internal to the evaluator: the operations a tree node applies to its operand values,
// the integer routines behind them and the Roman numerals.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zant::evalops {

enum class Op : uint8_t {
    Id, Add, Sub, Mul, Div, Mod, IntDiv, Pow,
    Sin, Cos, Tan, Cot, Sqrt, Sqr, ArcSin, ArcCos, ArcTan, ArcCot,
    Random, Sgn, Exp, Rst, Abs, Trunc, Ln,
    If, Min, Max, RoundN, RandR, Cmmdc, Cmmmc, Snapb, Snabp, RandG, Power, Atan2,
    Round, Int, Fac,
};

// Applies op to its operand values (the ones it does not take are ignored). Throws
// IntDivByZeroError, ConvertError (rst) and ExpressionLimitError (randR), see evalexp.h.
double apply(Op op, double a, double b, double c);

// Truncation and rounding (ties to even) to 64 bits as the processor does them: an
// infinity, NaN or a value out of range gives the smallest 64-bit integer.
int64_t trunc64(double x);
int64_t round64(double x);
// The low 32 bits as a signed integer.
inline int32_t wrap32(int64_t v) { return int32_t(uint32_t(uint64_t(v))); }

// Greatest common divisor of the magnitudes; gcd(x, 0) is x.
uint64_t gcd64(uint64_t a, uint64_t b);

// The value of a canonical Roman numeral below 4000 in upper-case letters, else nullopt.
std::optional<int> romanValue(std::u16string_view text);
// The canonical Roman numeral of 1..3999.
std::u16string romanText(int value);

} // namespace zant::evalops
