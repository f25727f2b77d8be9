#include "random.h"

#include <chrono>
#include <cmath>

namespace zant {
namespace {
uint32_t g_seed = 0;

uint32_t step()
{
    g_seed = g_seed * 134775813u + 1u;
    return g_seed;
}
} // namespace

uint32_t RandSeed() { return g_seed; }
void SetRandSeed(uint32_t seed) { g_seed = seed; }

void Randomize()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count()
        ^ std::chrono::system_clock::now().time_since_epoch().count();
    g_seed = static_cast<uint32_t>(ms);
}

int32_t Random(int32_t n)
{
    const uint32_t s = step();
    if (n <= 0)
        return 0;
    return static_cast<int32_t>((uint64_t(s) * uint64_t(uint32_t(n))) >> 32);
}

double Random()
{
    return double(step()) * (1.0 / 4294967296.0);
}

int32_t RandomRange(int32_t a, int32_t b)
{
    if (a > b)
        return Random(a - b) + b;
    return Random(b - a) + a;
}

double RandG(double mean, double stdDev)
{
    double u, s;
    do {
        u = 2.0 * Random() - 1.0;
        const double w = 2.0 * Random() - 1.0;
        s = u * u + w * w;
    } while (s >= 1.0 || s == 0.0); // s == 0 would give ln(0)/0
    return stdDev * u * std::sqrt(-2.0 * std::log(s) / s) + mean;
}

} // namespace zant
