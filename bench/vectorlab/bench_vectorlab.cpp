// The vector lab's costliest step, a worksheet of 30 variants (problem pictures
// with grid, letters and arrows, and the answers of both levels); one problem;
// and, as the reference, the 400 x 400 grid picture alone.
#include "labs/vectorlab/vectorgeometry.h"
#include "shared/core/random.h"

#include "bench/support/benchsupport.h"

using namespace zant::vectorlab;

static void BM_Sheet(benchmark::State &state)
{
    const int variants = int(state.range(0));
    for (auto _ : state) {
        zant::SetRandSeed(3);
        QStringList lines;
        for (int i = 1; i <= variants; ++i) {
            const VectorProblem p = drawProblem();
            lines << liceuAnswers(i, p) << gimnaziuAnswers(i, p);
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetComplexityN(variants);
}
BENCHMARK(BM_Sheet)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond)->Complexity();

static void BM_Reference_Grid400(benchmark::State &state)
{
    zant::polygonlab::GridAxes axes;
    for (auto _ : state)
        benchmark::DoNotOptimize(zant::polygonlab::DrawHmmMAxes(QSizeF(400, 400), &axes));
}
BENCHMARK(BM_Reference_Grid400)->Unit(benchmark::kMillisecond);

ZANT_BENCH_MAIN(zant::bench::App::Gui) // the letters need fonts
