#pragma once
// Number text in the program's one "general format", always with "." as the
// decimal separator whatever the system locale says.
//
// FloatToStr: at most 15 significant digits, no trailing zeros; fixed notation for
// 1E-5 <= |x| < 1E15, otherwise scientific with no "+" and no leading zeros in the
// exponent ("1E-6", "1.5E20"); "INF", "-INF", "NAN".

#include <QString>
#include <cstdint>
#include <optional>

namespace zant {

QString FloatToStr(double x);
// Same text as FloatToStr, as a std::string (no allocation of a QString).
std::string FloatToStdString(double x);

// The strict parser: optional blanks around, an optional sign, digits with at most
// one "." (at least one digit in all), an optional exponent "E"/"e" with an optional
// sign and at least one digit; or INF/NAN in any case. Nothing else is accepted.
std::optional<double> TryStrToFloat(QStringView text);
std::optional<double> TryStrToFloat(std::string_view text);
// Throws ConvertError "'<text>' is not a valid floating point value".
double StrToFloat(QStringView text);

// Integers: optional blanks, sign, decimal digits, or "$"/"0x" hexadecimal; 32-bit range.
std::optional<int32_t> TryStrToInt(QStringView text);
// Throws ConvertError "'<text>' is not a valid integer value".
int32_t StrToInt(QStringView text);

// Rounds to the nearest integer, ties to the even one. Throws ConvertError for NaN,
// infinities and values outside the 64-bit range.
int64_t Round(double x);
// Truncates toward zero. Same failures as Round.
int64_t Trunc(double x);

} // namespace zant
