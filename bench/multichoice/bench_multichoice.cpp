// Opening a multiple-choice quiz in the player beside the headless read of the same file
// (the reference): 25, 50 and 99 items (the most the format holds) of four answers, a
// picture in every fifth item (20 in the largest).
// Goal: the window ready within 100 ms more than the read, growing linearly with the items.
#include "quizzes/choice/multichoice/multichoiceformat.h"
#include "quizzes/choice/multichoice/multichoiceplayer.h"
#include "tests/quizzes/choice/multichoice/multichoicesamples.h"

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

QString quizFile(int items)
{
    const QString path = dir().path() + QStringLiteral("/q%1.arcx").arg(items);
    if (!QFile::exists(path))
        saveArcx(samples::large(items), path);
    return path;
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
    const QString path = quizFile(int(state.range(0)));
    for (auto _ : state) {
        auto w = std::make_unique<TFTestARsC>();
        w->ffile = path;
        w->show();
        w->loadClicked(nullptr);
        QApplication::processEvents();
        benchmark::DoNotOptimize(arcxPlayerState().nqst);
        // Closing the window is not part of opening it.
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlayerOpen)->Arg(25)->Arg(50)->Arg(99)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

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
