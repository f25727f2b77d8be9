// Opening an association quiz in the player (load and the opener's shuffle) beside the
// headless read of the same file (the reference): 25, 50 and 100 pairs (200 items at 100),
// every fifth left item with a picture (20 pictures at 100 pairs). Goal: the window ready
// within 100 ms more than the read, growing linearly.
#include "quizzes/choice/assoc/assocformat.h"
#include "quizzes/choice/assoc/assocplayer.h"
#include "tests/quizzes/choice/assoc/assocsamples.h"

#include "bench/support/benchsupport.h"

using namespace zant::choice;
using namespace zant::bench;

namespace {

QString quizFile(int pairs)
{
    return runFile(QStringLiteral("q%1.ascv").arg(pairs),
                   [pairs](const QString &path) { saveAscv(assocsamples::large(pairs), path); });
}

void BM_HeadlessRead(benchmark::State &state)
{
    const QString path = quizFile(int(state.range(0)));
    for (auto _ : state) {
        AscvQuiz q = loadAscv(path);
        benchmark::DoNotOptimize(q.left.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HeadlessRead)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_PlayerOpen(benchmark::State &state)
{
    timePlayerOpen(
        state, quizFile(int(state.range(0))), [] { return std::make_unique<TFTestAsociereCv>(); },
        [](TFTestAsociereCv &) { return TFTestAsociereCv::board().nit; }, [] { TFTestAsociereCv::board().clear(); });
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlayerOpen)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

ZANT_BENCH_MAIN()
