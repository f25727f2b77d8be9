// The general-format number formatter beside std::to_chars (shortest round trip)
// on the same values, as the reference.
#include "shared/core/numtext.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <random>
#include <vector>

static std::vector<double> values()
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mant(-1000, 1000);
    std::uniform_int_distribution<int> exp(-12, 18);
    std::vector<double> v(4096);
    for (double &x : v)
        x = mant(rng) * std::pow(10.0, exp(rng));
    return v;
}

static void BM_FloatToStdString(benchmark::State &state)
{
    const auto v = values();
    size_t i = 0;
    for (auto _ : state) {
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
        auto r = std::to_chars(buf, buf + sizeof buf, v[i++ & 4095], std::chars_format::general, 15);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(BM_Reference_to_chars);

static void BM_TryStrToFloat(benchmark::State &state)
{
    const auto v = values();
    std::vector<std::string> texts;
    for (double x : v)
        texts.push_back(zant::FloatToStdString(x));
    size_t i = 0;
    for (auto _ : state) {
        auto r = zant::TryStrToFloat(std::string_view(texts[i++ & 4095]));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_TryStrToFloat);

static void BM_Reference_from_chars(benchmark::State &state)
{
    const auto v = values();
    std::vector<std::string> texts;
    for (double x : v)
        texts.push_back(zant::FloatToStdString(x));
    size_t i = 0;
    for (auto _ : state) {
        const auto &t = texts[i++ & 4095];
        double d;
        auto r = std::from_chars(t.data(), t.data() + t.size(), d);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_Reference_from_chars);

BENCHMARK_MAIN();
