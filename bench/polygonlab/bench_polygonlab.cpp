// The polygon lab's costliest step, the numeric polar moment (CalcN_MIP), on the
// lab's random polygons; one refinement pass by refinement k (cost grows with k
// squared over the polygon's box); and, as the reference, the pass tested cell by
// cell with PointInPoly over the whole 0..500 square.
#include "labs/polygonlab/polygongeometry.h"
#include "shared/core/random.h"

#include <benchmark/benchmark.h>
#include <cmath>

using namespace zant::polygonlab;

// A polygon as the lab's workbench draws one: n angles sorted descending, radii
// 150..189 about (200, 200), vertices snapped to 15 pixels, drawn again until the
// centre lies inside.
static TPolygon labPolygon(int n, uint32_t seed)
{
    zant::SetRandSeed(seed);
    TPolygon p(static_cast<size_t>(n));
    do {
        std::vector<double> fi(static_cast<size_t>(n)), r(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            fi[size_t(i)] = zant::Random() * 2 * M_PI;
            r[size_t(i)] = zant::RandomRange(150, 190);
        }
        SortAR(fi, n - 1);
        for (int i = 0; i < n; ++i)
            p[size_t(i)] = {float(snap15(200 + r[size_t(i)] * std::cos(fi[size_t(i)]))),
                            float(snap15(200 + r[size_t(i)] * std::sin(fi[size_t(i)])))};
    } while (!PointInPoly({200, 200}, p));
    return p;
}

static void BM_CalcN_MIP(benchmark::State &state)
{
    const TPolygon p = labPolygon(int(state.range(0)), 17);
    NumericMoment r;
    for (auto _ : state) {
        r = CalcN_MIP_detail(p, 1e-4);
        benchmark::DoNotOptimize(r);
    }
    state.counters["k"] = r.k;
    state.counters["converged"] = r.converged;
}
BENCHMARK(BM_CalcN_MIP)->Arg(3)->Arg(4)->Arg(6)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);

static void BM_MomentPass(benchmark::State &state)
{
    const TPolygon p = labPolygon(6, 17);
    const TrapezoidResult c = CalcCGP_mtr(p);
    for (auto _ : state)
        benchmark::DoNotOptimize(momentPass(p, int(state.range(0)), c.xc, c.yc));
}
BENCHMARK(BM_MomentPass)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// The reference: the same pass at k = 1 as written, every cell of 0..500 tested
// with PointInPoly.
static void BM_Reference_PointInPolyPass(benchmark::State &state)
{
    const TPolygon p = labPolygon(6, 17);
    const TrapezoidResult c = CalcCGP_mtr(p);
    for (auto _ : state) {
        double mip = 0;
        for (int i = 0; i <= 500; ++i)
            for (int j = 0; j <= 500; ++j) {
                const double x = i - 0.5, y = j - 0.5;
                if (PointInPoly({float(x), float(y)}, p))
                    mip += (x - c.xc) * (x - c.xc) + (y - c.yc) * (y - c.yc) + 1.0 / 6;
            }
        benchmark::DoNotOptimize(mip);
    }
}
BENCHMARK(BM_Reference_PointInPolyPass)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
