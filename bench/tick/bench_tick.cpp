// Opening a tick quiz in each kind's player beside the headless read of the same file (the
// reference): 50, 100 and 200 items of four answers under a statement of 20 lines with 20
// pictures. Goal: the window ready within 100 ms more than the read, growing linearly.
#include "quizzes/choice/tick/tickformat.h"
#include "quizzes/choice/tick/tickplayer.h"
#include "quizzes/choice/tick/tickui.h"
#include "tests/quizzes/choice/tick/ticksamples.h"

#include "bench/support/benchsupport.h"

using namespace zant::choice;
using namespace zant::bench;

namespace {

QString quizFile(TickKind kind, int items)
{
    return runFile(QStringLiteral("q%1").arg(items) + tickKind(kind).ext,
                   [kind, items](const QString &path) { saveTick(ticksamples::large(items), kind, path); });
}

std::unique_ptr<TickPlayer> newPlayer(TickKind kind)
{
    switch (kind) {
    case TickKind::OddOneOut: return std::make_unique<TFTestExIntrus>();
    case TickKind::TickOne: return std::make_unique<TFTestBifeazaRC>();
    case TickKind::TickAll: break;
    }
    return std::make_unique<TFTestBifeazaRaspunsuriC>();
}

void BM_HeadlessRead(benchmark::State &state)
{
    const TickKind kind = TickKind(state.range(0));
    const QString path = quizFile(kind, int(state.range(1)));
    for (auto _ : state) {
        TickQuiz q = loadTick(path, kind);
        benchmark::DoNotOptimize(q.items.size());
    }
    state.SetComplexityN(state.range(1));
}
BENCHMARK(BM_HeadlessRead)->ArgsProduct({{0, 1, 2}, {50, 100, 200}})->Unit(benchmark::kMillisecond);

void BM_PlayerOpen(benchmark::State &state)
{
    const TickKind kind = TickKind(state.range(0));
    timePlayerOpen(
        state, quizFile(kind, int(state.range(1))), [kind] { return newPlayer(kind); },
        [kind](TickPlayer &) { return tickPlayerState(kind).gb.size(); });
    state.SetComplexityN(state.range(1));
}
BENCHMARK(BM_PlayerOpen)->ArgsProduct({{0, 1, 2}, {50, 100, 200}})->Unit(benchmark::kMillisecond);

} // namespace

ZANT_BENCH_MAIN()
