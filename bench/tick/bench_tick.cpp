// Opening a tick quiz in each kind's player beside the headless read of the same file (the
// reference): 50, 100 and 200 items of four answers under a statement of 20 lines with 20
// pictures. Goal: the window ready within 100 ms more than the read, growing linearly.
#include "quizzes/choice/tick/tickformat.h"
#include "quizzes/choice/tick/tickplayer.h"
#include "quizzes/choice/tick/tickui.h"
#include "tests/quizzes/choice/tick/ticksamples.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace zant::choice;

namespace {

QTemporaryDir &dir()
{
    static QTemporaryDir d;
    return d;
}

QString quizFile(TickKind kind, int items)
{
    const QString path = dir().path() + QStringLiteral("/q%1").arg(items) + tickKind(kind).ext;
    if (!QFile::exists(path))
        saveTick(ticksamples::large(items), kind, path);
    return path;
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
    const QString path = quizFile(kind, int(state.range(1)));
    for (auto _ : state) {
        auto w = newPlayer(kind);
        w->ffile = path;
        w->show();
        w->loadClicked(nullptr);
        QApplication::processEvents();
        benchmark::DoNotOptimize(tickPlayerState(kind).gb.size());
        // Closing the window is not part of opening it.
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(1));
}
BENCHMARK(BM_PlayerOpen)->ArgsProduct({{0, 1, 2}, {50, 100, 200}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
