// Opening a multiple-choice quiz in the player beside the headless read of the same file
// (the reference): 25, 50 and 99 items (the most the format holds) of four answers, a
// picture in every fifth item (20 in the largest).
// Goal: the window ready within 100 ms more than the read, growing linearly with the items.
#include "quizzes/choice/multichoice/multichoiceformat.h"
#include "quizzes/choice/multichoice/multichoiceplayer.h"
#include "tests/quizzes/choice/multichoice/multichoicesamples.h"

#include "bench/support/benchsupport.h"

using namespace zant::choice;
using namespace zant::bench;

namespace {

QString quizFile(int items)
{
    return runFile(QStringLiteral("q%1.arcx").arg(items),
                   [items](const QString &path) { saveArcx(samples::large(items), path); });
}

void BM_HeadlessRead(benchmark::State &state)
{
    const QString path = quizFile(int(state.range(0)));
    for (auto _ : state) {
        ArcxQuiz q = loadArcx(path);
        benchmark::DoNotOptimize(q.items.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HeadlessRead)->Arg(25)->Arg(50)->Arg(99)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_PlayerOpen(benchmark::State &state)
{
    timePlayerOpen(
        state, quizFile(int(state.range(0))), [] { return std::make_unique<TFTestARsC>(); },
        [](TFTestARsC &) { return arcxPlayerState().nqst; });
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlayerOpen)->Arg(25)->Arg(50)->Arg(99)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

ZANT_BENCH_MAIN()
