// The general-format number formatter beside std::to_chars (shortest round trip)
// on the same values, as the reference.
#include "shared/core/numtext.h"

#include "bench/support/benchsupport.h"
#include <charconv>
#include <random>
#include <vector>

// Times the number formatter and parser, each next to its standard library counterpart. values()
// makes 4096 doubles and texts() formats them, so both formatters get the same numbers and both
// parsers the same strings. The inputs are made before the timed loop, and each iteration handles
// one entry.
static std::vector<double> values()
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mant(-1000, 1000);
    std::uniform_int_distribution<int> exp(-12, 18);
    std::vector<double> v(4096);
    // The exponent spreads the magnitudes widely: a draw of 250 becomes 2.5e-10 with exponent -12
    // and 2.5e20 with 18.
    for (double &x : v)
        x = mant(rng) * std::pow(10.0, exp(rng));
    return v;
}

// The values as the formatter writes them, the input of both parsers.
static std::vector<std::string> texts()
{
    std::vector<std::string> t;
    for (double x : values())
        t.push_back(zant::FloatToStdString(x));
    return t;
}

static void BM_FloatToStdString(benchmark::State &state)
{
    const auto v = values();
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index because 4096 is a power of two: 4096 & 4095 is 0. Changing the
        // vector's size means changing the mask in all four loops.
        auto s = zant::FloatToStdString(v[i++ & 4095]);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FloatToStdString);

static void BM_Reference_to_chars(benchmark::State &state)
{
    const auto v = values();
    size_t i = 0;
    char buf[64];
    for (auto _ : state) {
        // Precision 15 limits the output to 15 significant digits, so buf has ample room.
        auto r = std::to_chars(buf, buf + sizeof buf, v[i++ & 4095], std::chars_format::general, 15);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(BM_Reference_to_chars);

static void BM_TryStrToFloat(benchmark::State &state)
{
    const auto t = texts();
    size_t i = 0;
    for (auto _ : state) {
        auto r = zant::TryStrToFloat(std::string_view(t[i++ & 4095]));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_TryStrToFloat);

static void BM_Reference_from_chars(benchmark::State &state)
{
    const auto t = texts();
    size_t i = 0;
    for (auto _ : state) {
        const auto &s = t[i++ & 4095];
        double d;
        auto r = std::from_chars(s.data(), s.data() + s.size(), d);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_Reference_from_chars);

ZANT_BENCH_MAIN(zant::bench::App::None)
