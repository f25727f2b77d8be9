// The static crossword player opening a large quiz (square grids up to the 99 x 99 the
// header can hold, every third cell a letter, 40 clues with pictures in 20) beside the
// headless read of the same file.
#include "quizzes/tables/staticcrossword/staticcrosswordformat.h"
#include "quizzes/tables/staticcrossword/staticcrosswordplayer.h"

#include "shared/crosscell/cellgrid.h"

#include "bench/support/benchsupport.h"

using namespace zant::staticcrossword;
using namespace zant::bench;

namespace {

QByteArray file(int side)
{
    std::vector<CellDescriptor> cells(size_t(side) * size_t(side));
    for (size_t i = 0; i < cells.size(); ++i)
        if (i % 3 == 0)
            cells[i] = {QString(QChar(u'A' + int(i % 26))), i % 7 == 0 ? QStringLiteral("1") : QStringLiteral(" "),
                        QStringLiteral(" "), 0xFFFFFFE0};
    zant::RichQuizDocument statement, out;
    statement.AddText(QStringLiteral("Rebus static de test."));
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::darkBlue);
    Documents v, h;
    for (int i = 0; i < 40; ++i) {
        zant::RichQuizDocument &clue = (i < 20 ? v : h).add();
        clue.AddText(QStringLiteral("%1. Definiția cuvântului").arg(i + 1));
        if (i % 2 == 0) {
            clue.AddPicture(picture);
            clue.AddText(QStringLiteral("."));
        }
    }
    buildStaticCrossword(out, statement, side, side, cells, v.pointers(), h.pointers());
    return out.SaveToBytes();
}

} // namespace

static void BM_ReadCrws(benchmark::State &state)
{
    const QByteArray bytes = file(int(state.range(0)));
    for (auto _ : state) {
        zant::RichQuizDocument doc;
        doc.LoadFromBytes(bytes);
        StaticCrossword d = readStaticCrossword(doc, StatementRange::Player);
        benchmark::DoNotOptimize(d.cells.size());
    }
    state.SetComplexityN(state.range(0) * state.range(0));
}
BENCHMARK(BM_ReadCrws)->Arg(20)->Arg(40)->Arg(70)->Arg(99)->Unit(benchmark::kMillisecond)->Complexity();

static void BM_PlayerLoad(benchmark::State &state)
{
    const QString path = writeRunFile(QStringLiteral("b.crws"), file(int(state.range(0))));
    for (auto _ : state) {
        TFRebusC w;
        w.ffile = path;
        w.loadClicked(nullptr);
        QCoreApplication::sendPostedEvents(); // the window is ready once its own events ran
        benchmark::DoNotOptimize(w.grid().columns());
    }
    state.SetComplexityN(state.range(0) * state.range(0));
}
BENCHMARK(BM_PlayerLoad)->Arg(20)->Arg(40)->Arg(70)->Arg(99)->Unit(benchmark::kMillisecond)->Complexity();

ZANT_BENCH_MAIN()
