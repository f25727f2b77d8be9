// The algebra generators' costliest steps: the determinant by cofactors (grows
// with n!) and the exact adjugate (n^2 determinants of order n - 1); a sheet of 30
// variants of order 3 without typesetting; and, as the reference, the product of
// two matrices of the same order.
#include "labs/algebra/matrixroutines.h"
#include "shared/core/random.h"

#include "bench/support/benchsupport.h"

using namespace zant::algebra;

static void BM_det(benchmark::State &state)
{
    zant::SetRandSeed(1);
    const Tmat m = drawMatrix(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(det(m));
}
BENCHMARK(BM_det)->DenseRange(2, 8);

static void BM_CalcMadj(benchmark::State &state)
{
    zant::SetRandSeed(1);
    const Tmat m = drawMatrix(int(state.range(0)));
    Tmat a;
    for (auto _ : state) {
        CalcMadj(m, a);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_CalcMadj)->DenseRange(2, 7);

static void BM_MatrixSheet30(benchmark::State &state)
{
    for (auto _ : state) {
        zant::SetRandSeed(7);
        QStringList latex;
        for (int i = 0; i < 30; ++i) {
            const Tmat m1 = drawMatrix(3), m2 = drawMatrix(3);
            Tmat p, a, c;
            CalcPr2m(m1, m2, p);
            CalcMadj(m1, a);
            CalcPr2m(m1, a, c);
            latex << MatrixToLaTex(QStringLiteral(" M_1="), m1) << MatrixToLaTex(QStringLiteral(" M_2="), m2)
                  << MatrixToLaTex(QStringLiteral("  R_1=M_1+M_2="), sum(m1, m2))
                  << MatrixToLaTex(QStringLiteral("  R_2=M_1*M_2="), p) << QString::number(det(m1))
                  << MatrixToLaTex(QStringLiteral("  R_4=M_1^*="), a)
                  << MatrixToLaTex(QStringLiteral("  R_5=M_1*M_1^*="), c);
        }
        benchmark::DoNotOptimize(latex);
    }
}
BENCHMARK(BM_MatrixSheet30)->Unit(benchmark::kMicrosecond);

static void BM_Reference_CalcPr2m(benchmark::State &state)
{
    zant::SetRandSeed(1);
    const int n = int(state.range(0));
    const Tmat a = drawMatrix(n), b = drawMatrix(n);
    Tmat c;
    for (auto _ : state) {
        CalcPr2m(a, b, c);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_Reference_CalcPr2m)->DenseRange(2, 8);

ZANT_BENCH_MAIN(zant::bench::App::None)
