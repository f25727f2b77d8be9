// Typesetting formula after formula in one page (MathJax loaded once), beside
// the page-per-formula routine and a bare capture of the browser as references.
#include "shared/formula/formulabrowser.h"

#include <QApplication>
#include "bench/support/benchsupport.h"

using namespace zant::formula;

namespace {

// Times three uses of one shared browser view, with formulas() supplying the texts and browser()
// the view, already warmed up, before each timed loop starts. Each typesetting call gets a new
// deadline, because a QDeadlineTimer counts from its construction.
QStringList formulas()
{
    QStringList list;
    // k itself stands in the numerator, so the 50 texts all differ: k = 9 gives x^{4}+9 over y_{4}
    // minus the square root of 12.
    for (int k = 0; k < 50; ++k)
        list << QStringLiteral("\\frac{x^{%1}+%2}{y_{%3}-\\sqrt{%4}}").arg(k % 7 + 2).arg(k).arg(k % 5).arg(k + 3);
    return list;
}

FormulaBrowser &browser()
{
    // Made on first use, since a widget needs the QApplication, and never deleted, so its
    // destructor cannot run after the application is gone.
    static FormulaBrowser *b = [] {
        auto *view = new FormulaBrowser;
        view->resize(600, 200);
        view->typeset(QStringLiteral("x"), 5, QDeadlineTimer(60000)); // the first one loads MathJax
        return view;
    }();
    return *b;
}

void BM_TypesetInOnePage(benchmark::State &state)
{
    const QStringList list = formulas();
    FormulaBrowser &b = browser();
    int k = 0;
    for (auto _ : state) {
        QImage pic = b.typeset(list[k++ % list.size()], 5, QDeadlineTimer(20000));
        benchmark::DoNotOptimize(pic);
    }
    state.SetLabel("per formula");
}
// 50 iterations typeset each formula of the list exactly once.
BENCHMARK(BM_TypesetInOnePage)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_Reference_PagePerFormula(benchmark::State &state)
{
    const QStringList list = formulas();
    FormulaBrowser &b = browser();
    int k = 0;
    for (auto _ : state) {
        QImage pic = LatexToPictureM(&b, QDeadlineTimer(20000), 5, list[k++ % list.size()]);
        benchmark::DoNotOptimize(pic);
    }
}
BENCHMARK(BM_Reference_PagePerFormula)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Reference_Capture(benchmark::State &state)
{
    FormulaBrowser &b = browser();
    for (auto _ : state) {
        QImage shot = b.grab().toImage();
        benchmark::DoNotOptimize(shot);
    }
}
BENCHMARK(BM_Reference_Capture)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace

ZANT_BENCH_MAIN()
