// TDiff on two texts that differ in 1% of their characters (2,000, 20,000 and 200,000
// characters), and at a fixed number of edits (200) for the same lengths, beside a
// plain character-by-character comparison of the same texts (the linear reference).
#include "quizzes/tables/diff/tdiff.h"

#include <QString>

#include "bench/support/benchsupport.h"

#include <random>

using namespace zant::tables;

namespace {

// A text of words and its copy with `edits` characters changed, inserted or deleted.
std::pair<QString, QString> texts(int length, int edits)
{
    std::mt19937 gen(unsigned(length * 31 + edits));
    QString a;
    a.reserve(length);
    while (a.size() < length)
        a += (gen() % 6 == 0) ? QChar(u' ') : QChar(u'a' + char16_t(gen() % 26));
    QString b = a;
    for (int e = 0; e < edits; ++e) {
        const int at = int(gen() % unsigned(b.size()));
        switch (e % 3) {
        case 0: b[at] = QChar(u'A' + char16_t(gen() % 26)); break;
        case 1: b.insert(at, QChar(u'Z')); break;
        default: b.remove(at, 1); break;
        }
    }
    return {a, b};
}

void BM_TDiffOnePercent(benchmark::State &state)
{
    const int n = int(state.range(0));
    const auto [a, b] = texts(n, n / 100);
    TDiff d;
    for (auto _ : state) {
        d.Execute(a, b);
        benchmark::DoNotOptimize(d.Count());
    }
    state.counters["modifies+adds+deletes"] = d.DiffStats().modifies + d.DiffStats().adds + d.DiffStats().deletes;
}
BENCHMARK(BM_TDiffOnePercent)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_TDiffFixedEdits(benchmark::State &state)
{
    const int n = int(state.range(0));
    const auto [a, b] = texts(n, 200);
    TDiff d;
    for (auto _ : state) {
        d.Execute(a, b);
        benchmark::DoNotOptimize(d.Count());
    }
}
BENCHMARK(BM_TDiffFixedEdits)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_ReferenceScan(benchmark::State &state)
{
    const int n = int(state.range(0));
    const auto [a, b] = texts(n, n / 100);
    for (auto _ : state) {
        int same = 0;
        const int m = int(std::min(a.size(), b.size()));
        for (int i = 0; i < m; ++i)
            same += a[i] == b[i];
        benchmark::DoNotOptimize(same);
    }
}
BENCHMARK(BM_ReferenceScan)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace

ZANT_BENCH_MAIN(zant::bench::App::None)
