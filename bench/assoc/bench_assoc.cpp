// Opening an association quiz in the player (load and the opener's shuffle) beside the
// headless read of the same file (the reference): 25, 50 and 100 pairs (200 items at 100),
// every fifth left item with a picture (20 pictures at 100 pairs). Goal: the window ready
// within 100 ms more than the read, growing linearly.
#include "quizzes/choice/assoc/assocformat.h"
#include "quizzes/choice/assoc/assocplayer.h"
#include "tests/quizzes/choice/assoc/assocsamples.h"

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

QString quizFile(int pairs)
{
    const QString path = dir().path() + QStringLiteral("/q%1.ascv").arg(pairs);
    if (!QFile::exists(path))
        saveAscv(assocsamples::large(pairs), path);
    return path;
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
    const QString path = quizFile(int(state.range(0)));
    for (auto _ : state) {
        auto w = std::make_unique<TFTestAsociereCv>();
        w->ffile = path;
        w->show();
        w->loadClicked(nullptr);
        QApplication::processEvents();
        benchmark::DoNotOptimize(TFTestAsociereCv::board().nit);
        // Closing the window is not part of opening it.
        state.PauseTiming();
        TFTestAsociereCv::board().clear();
        w.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlayerOpen)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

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
