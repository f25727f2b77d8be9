/*
 * Turns a typed name into a seed for the shared random generator, and rounds numbers so that
 * halves go to the even neighbour.
 */
#include "labseed.h"

#include "shared/core/random.h"

#include <cmath>

namespace zant::labs::physics {

QString defaultName()
{
    return QStringLiteral("Nume Prenume");
}

uint32_t nameCodeSum(const QString &name)
{
    // Unsigned overflow wraps, and letter order does not count: "ab" and "ba" both give 97 + 98 =
    // 195.
    uint32_t sum = 0;
    for (QChar c : name)
        sum += c.unicode();
    return sum;
}

bool seedFromName(const QString &name, bool evenDefault)
{
    if (!evenDefault && name == defaultName())
        return false;
    zant::SetRandSeed(nameCodeSum(name));
    return true;
}

double roundEven(double x)
{
    if (!std::isfinite(x))
        return x;
    return std::nearbyint(x); // the default rounding mode: ties to even
}

double roundTo(double x, int decimals)
{
    // For 0.125 and 2 decimals, 12.5 rounds to the even 12, giving 0.12.
    const double f = std::pow(10.0, decimals);
    return roundEven(x * f) / f;
}

} // namespace zant::labs::physics
