#pragma once
// What every physics lab work shares without widgets: the name box's seeding rule,
// the zoom and pan scroll-bar rules, and rounding that lets NaN and infinities
// through (the lab works show them as "NAN" and "INF").

#include <QString>
#include <cstdint>

namespace zant::labs::physics {

// The text a lab work's name box holds when it opens.
QString defaultName();

// The sum of the UTF-16 code units of name, as a 32-bit seed.
uint32_t nameCodeSum(const QString &name);

// Seeds the program's generator from the name. With evenDefault false (the usual
// rule) the default "Nume Prenume" leaves the generator running on and false is
// returned; the first lab work seeds whatever the box holds (evenDefault true).
bool seedFromName(const QString &name, bool evenDefault = false);

// A zoom scroll bar (1 to 100, rest 50) gives value / 50; a pan bar (1 to 800,
// rest 400) gives value - 400.
inline double zoomOf(int value) { return value / 50.0; }
inline double panOf(int value) { return value - 400.0; }

// Rounds half to even; NaN and infinities pass through unchanged.
double roundEven(double x);
// x rounded to `decimals` decimals, halves to even: Round(x * 10^d) / 10^d.
double roundTo(double x, int decimals);

} // namespace zant::labs::physics
