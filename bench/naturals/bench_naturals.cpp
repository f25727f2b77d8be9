// The lesson's costliest step: listing every number of a digit pattern with a given
// digit sum, beside a plain loop over the same candidates (reference).
#include "labs/naturals/naturalscore.h"

#include "bench/support/benchsupport.h"

static void BM_PatternNumbers(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zant::naturals::patternNumbers(QStringLiteral("abcd"), 18));
}
BENCHMARK(BM_PatternNumbers);

static void BM_PlainDigitSumLoop(benchmark::State &state)
{
    for (auto _ : state) {
        QStringList out;
        for (int n = 1000; n <= 9999; ++n) {
            const int s = n / 1000 + n / 100 % 10 + n / 10 % 10 + n % 10;
            if (s == 18)
                out << QString::number(n);
        }
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_PlainDigitSumLoop);

static void BM_TileDraws(benchmark::State &state)
{
    // Thirty tiles of the largest size, sorted: the ordering exercise's start.
    for (auto _ : state) {
        std::vector<int64_t> v;
        for (int i = 0; i < 30; ++i)
            v.push_back(zant::naturals::drawTileNumber(QStringLiteral("trilioane")));
        zant::naturals::QuickSort(v, 0, int(v.size()) - 1);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_TileDraws);

ZANT_BENCH_MAIN(zant::bench::App::None)
