// Drawing one cloned-problem instance: the values alone, the values with the statement
// (fake pictures), and a whole instance typeset through the off-screen formula browser,
// beside the reference of the browser typesetting the same page alone.
#include "quizzes/generated/pbi/pbigenerator.h"
#include "quizzes/generated/pbi/pbirenderer.h"

#include "shared/core/random.h"
#include "shared/formula/formulabrowser.h"
#include "shared/formula/formulapages.h"

#include <QApplication>

#include "bench/support/benchsupport.h"

using namespace zant::pbi;

namespace {
// For K00 = 7 and K01 = 3, R00 is 2*(7+3) = 20 and R01, which just repeats K02, is 21. The
// statement names only F00, so F01 onwards have no mark in the text.
PbiProblem sample(int formulas)
{
    PbiProblem p;
    p.statement->AddText(QStringLiteral("Un dreptunghi are laturile K00 și K01. F00 Aflați perimetrul R00 și aria R01."));
    p.constants = {{"K00", "randR(5,20)", "I"}, {"K01", "randR(1,5)", "I"}, {"K02", "K00*K01", "I"}};
    p.results = {{"R00", "2*(K00+K01)", "0", "N"}, {"R01", "K02", "0", "N"}};
    // The names keep two digits only while i is below 10: 3 gives F03, but 10 would give F010.
    for (int i = 0; i < formulas; ++i)
        p.formulas << PbiFormula{QStringLiteral("F0") + QString::number(i), QStringLiteral("\\frac{K00}{K01}+x^%1").arg(i)};
    return p;
}
} // namespace

static void BM_DrawValues(benchmark::State &state)
{
    PbiProblem p = sample(0);
    // Seeded once, outside the timed loop, so the rounds do not restart the sequence.
    zant::SetRandSeed(1);
    for (auto _ : state) {
        PbiDraw d;
        drawValues(p, d);
        benchmark::DoNotOptimize(d.k[0]);
    }
}
BENCHMARK(BM_DrawValues)->Unit(benchmark::kMicrosecond);

static void BM_DrawAndBuildStatement(benchmark::State &state)
{
    PbiProblem p = sample(2);
    // One picture for each of the two formulas of sample(2), made before the loop so that no
    // typesetting is timed.
    const QList<QImage> pictures{QImage(40, 20, QImage::Format_ARGB32), QImage(40, 20, QImage::Format_ARGB32)};
    for (auto _ : state) {
        PbiDraw d;
        drawValues(p, d);
        // A new document each round; the steps below write into it, so a shared one would carry
        // over earlier content.
        zant::RichQuizDocument display;
        buildStatement(display, p, d);
        insertFormulaPictures(display, p, pictures);
        insertResultBlanks(display, p);
        benchmark::DoNotOptimize(display.count());
    }
}
BENCHMARK(BM_DrawAndBuildStatement)->Unit(benchmark::kMicrosecond);

static void BM_TypesetInstance(benchmark::State &state)
{
    PbiProblem p = sample(int(state.range(0)));
    // Shared by all rounds, so its construction is not timed.
    BrowserFormulaRenderer renderer;
    for (auto _ : state) {
        PbiDraw d;
        drawValues(p, d);
        zant::RichQuizDocument display;
        buildStatement(display, p, d);
        // The formula texts depend on the values in d, so they are built and typeset anew after
        // each draw.
        insertFormulaPictures(display, p, renderer.render(formulaTexts(p, d), 5, 1));
        insertResultBlanks(display, p);
        benchmark::DoNotOptimize(display.count());
    }
}
BENCHMARK(BM_TypesetInstance)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(5);

// Reference: the browser alone typesetting the page of the same formulas.
static void BM_BrowserPageReference(benchmark::State &state)
{
    zant::formula::FormulaBrowser browser;
    browser.resize(1000, 2000);
    QStringList latex;
    // Fixed numbers replace K00 and K01, so every round typesets the same page; for 4 formulas the
    // exponents run from 0 to 3.
    for (int i = 0; i < state.range(0); ++i)
        latex << QStringLiteral("\\frac{7}{3}+x^%1").arg(i);
    for (auto _ : state) {
        // The timed round includes the wait for the typeset picture, limited to 30000 ms.
        zant::formula::GetLaTexBtmap(&browser, latex, zant::formula::sizeCommand(5), zant::formula::Closing::Once);
        benchmark::DoNotOptimize(browser.waitTypeset(QDeadlineTimer(30000)).width());
    }
}
BENCHMARK(BM_BrowserPageReference)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(5);

ZANT_BENCH_MAIN()
