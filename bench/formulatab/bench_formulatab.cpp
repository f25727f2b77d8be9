// Opening the four windows with a "VadoRovazu" tab (the cloned-problem creator, the
// word-association creator, the open-ended task player and creator): made, shown and
// their queued events run, the formula tab not shown. Beside them the reference of the
// formula field alone made, shown and ready on its page, which none of the windows may
// pay before its tab is first shown.
#include "quizzes/choice/assoc/assoccreator.h"
#include "quizzes/generated/pbi/pbicreator.h"
#include "quizzes/text/openend/openendcreator.h"
#include "quizzes/text/openend/openendplayer.h"
#include "shared/mathinput/mathfieldview.h"
#include "shared/media/fakes.h"

#include "bench/support/benchsupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>

using namespace zant::bench;

namespace {

template <class Window>
void timeOpen(benchmark::State &state)
{
    for (auto _ : state) {
        auto w = std::make_unique<Window>();
        w->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w->isVisible());
        state.PauseTiming();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_PbiCreatorOpen(benchmark::State &state) { timeOpen<TFPBICreator>(state); }
BENCHMARK(BM_PbiCreatorOpen)->Unit(benchmark::kMillisecond);

void BM_AssocCreatorOpen(benchmark::State &state) { timeOpen<TFTestAsociereCV_Creator>(state); }
BENCHMARK(BM_AssocCreatorOpen)->Unit(benchmark::kMillisecond);

void BM_OpenEndPlayerOpen(benchmark::State &state) { timeOpen<TFOpenEndQuiz>(state); }
BENCHMARK(BM_OpenEndPlayerOpen)->Unit(benchmark::kMillisecond);

void BM_OpenEndCreatorOpen(benchmark::State &state) { timeOpen<TFOpenEndQuizCreator>(state); }
BENCHMARK(BM_OpenEndCreatorOpen)->Unit(benchmark::kMillisecond);

// The reference: the field in a window, until its page is ready.
void BM_FieldReady(benchmark::State &state)
{
    for (auto _ : state) {
        auto w = std::make_unique<QWidget>();
        w->resize(600, 400);
        auto *field = new zant::mathinput::MathFieldView(w.get());
        field->setGeometry(0, 0, 600, 400);
        w->show();
        const QDeadlineTimer deadline(120000);
        while (!field->isReady() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!field->isReady())
            state.SkipWithError("the field's page was not ready within 120 s");
        state.PauseTiming();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FieldReady)->Unit(benchmark::kMillisecond);

} // namespace

ZANT_BENCH_MAIN(App::Widgets, [] {
    QDir::setCurrent(runFolder().path());
    // No sound device is needed: the windows' playback is the fake one.
    zant::media::setPlaybackMaker([] { return std::unique_ptr<zant::media::Playback>(new zant::media::FakePlayback); });
})
