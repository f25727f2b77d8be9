// Opening a multiple-choice quiz in the player beside the headless read of the same file
// (the reference): 25, 50 and 99 items (the most the format holds) of four answers, a
// picture in every fifth item (20 in the largest).
// Goal: the window ready within 100 ms more than the read, growing linearly with the items.
//
// The creator on a big quiz (99 items, the most the format holds, each with a picture of
// about 3 MB; about 300 MB in all), beside opening it (the reference): closing it
// untouched, closing it after one typed letter (the question answered "Discard"), one
// resize by the window system before any input, the first letter typed (on the window as
// opened, and after that resize) and the program's end asked with it open untouched.
// Goal: each a small part of the open; untouched, next to nothing.
#include "quizzes/choice/multichoice/multichoicecreator.h"
#include "quizzes/choice/multichoice/multichoiceformat.h"
#include "quizzes/choice/multichoice/multichoiceplayer.h"
#include "shared/kit/programend.h"
#include "shared/kit/unsavedwork.h"
#include "shared/richedit/richeditor.h"
#include "tests/quizzes/choice/multichoice/multichoicesamples.h"

#include "bench/support/benchsupport.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QKeyEvent>
#include <QRandomGenerator>

#include <functional>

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

// The big quiz, written by the format's own writer: 99 items of four answers, each
// statement holding a picture of noise (which PNG cannot shrink) of about 3 MB.
QString bigQuizFile()
{
    return runFile(QStringLiteral("big.arcx"), [](const QString &path) {
        QImage noise(1024, 1024, QImage::Format_RGB32);
        QRandomGenerator random(84);
        for (int y = 0; y < noise.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x)
                line[x] = 0xff000000u | (random.generate() & 0xffffffu);
        }
        zant::RichQuizDocument d;
        d.AddText(QStringLiteral("Privește figura "));
        d.AddPicture(noise);
        d.AddText(QStringLiteral(" și alege."));
        const Fragment withPicture = d.SaveToBytes();
        ArcxQuiz q = samples::large(kArcxMaxItems);
        for (ArcxItem &item : q.items)
            item.statement = withPicture;
        saveArcx(q, path);
    });
}

// Opens the creator on `path` as the program does: the file named in its path box and
// loaded, the window shown, its guard attached, the events it queued run.
QPointer<TFTestARscCreator> openCreator(const QString &path)
{
    auto *w = new TFTestARscCreator;
    w->Edit1->setText(path);
    w->pathBoxDoubleClicked(w->Edit1);
    w->show();
    zant::kit::guardUnsavedWork(w, QStringLiteral("TFTestARscCreator"));
    QApplication::processEvents();
    return w;
}

// Opens the creator on the big quiz round after round; before(window) runs untimed,
// then timed(window) is timed. The window is let go of after each round.
void timeOnBigCreator(benchmark::State &state, const std::function<void(TFTestARscCreator &)> &before,
                      const std::function<void(TFTestARscCreator &)> &timed)
{
    const QString path = bigQuizFile();
    for (auto _ : state) {
        state.PauseTiming();
        QPointer<TFTestARscCreator> w = openCreator(path);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        if (before)
            before(*w);
        state.ResumeTiming();
        timed(*w);
        state.PauseTiming();
        zant::kit::letGoOfWork(w);
        w->close();
        delete w.data();
        state.ResumeTiming();
    }
}

// One letter typed into the first item's statement, as the keyboard sends it.
void typeLetter(TFTestARscCreator &w)
{
    zant::RichEditor *editor = w.items().front().rede;
    editor->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(editor, &release);
}

// The window system sizes the window (a maximize) before the user has done anything;
// the events that follow run.
void resizeLarger(TFTestARscCreator &w)
{
    w.resize(w.size() + QSize(200, 150));
    QApplication::processEvents();
}

// Answers the unsaved-work question "Discard" as soon as it shows.
class DiscardAnswer : public QObject {
public:
    DiscardAnswer() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("SaveChangesQuestion"))
            if (auto *box = qobject_cast<QMessageBox *>(o))
                QMetaObject::invokeMethod(
                    box, [box] { box->button(QMessageBox::Discard)->click(); }, Qt::QueuedConnection);
        return false;
    }
};

void BM_BigCreatorOpen(benchmark::State &state)
{
    const QString path = bigQuizFile();
    for (auto _ : state) {
        QPointer<TFTestARscCreator> w = openCreator(path);
        benchmark::DoNotOptimize(w->items().size());
        state.PauseTiming();
        w->close();
        delete w.data();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BigCreatorOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BigCreatorCloseUntouched(benchmark::State &state)
{
    timeOnBigCreator(state, {}, [&](TFTestARscCreator &w) {
        if (!w.close())
            state.SkipWithError("the untouched creator asked before closing");
    });
}
BENCHMARK(BM_BigCreatorCloseUntouched)->Unit(benchmark::kMillisecond)->Iterations(3);

// The close after one typed letter (not timed); its question is answered "Discard".
void BM_BigCreatorCloseAfterOneLetter(benchmark::State &state)
{
    DiscardAnswer discard;
    timeOnBigCreator(state, typeLetter, [&](TFTestARscCreator &w) {
        if (!w.close())
            state.SkipWithError("the creator stayed open");
    });
}
BENCHMARK(BM_BigCreatorCloseAfterOneLetter)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BigCreatorResizeBeforeInput(benchmark::State &state)
{
    timeOnBigCreator(state, {}, resizeLarger);
}
BENCHMARK(BM_BigCreatorResizeBeforeInput)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first letter typed: on the window as opened, and after the window system sized it.
void BM_BigCreatorOneLetter(benchmark::State &state)
{
    timeOnBigCreator(state, {}, typeLetter);
}
BENCHMARK(BM_BigCreatorOneLetter)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BigCreatorOneLetterAfterResize(benchmark::State &state)
{
    timeOnBigCreator(state, resizeLarger, typeLetter);
}
BENCHMARK(BM_BigCreatorOneLetterAfterResize)->Unit(benchmark::kMillisecond)->Iterations(3);

// The program's end asked with the creator open untouched: nothing to ask.
void BM_BigCreatorProgramEndUntouched(benchmark::State &state)
{
    timeOnBigCreator(state, {}, [&](TFTestARscCreator &w) {
        if (!zant::kit::mayEndProgram() || !w.close())
            state.SkipWithError("the program's end asked about an untouched creator");
    });
}
BENCHMARK(BM_BigCreatorProgramEndUntouched)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

ZANT_BENCH_MAIN()
