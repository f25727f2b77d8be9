// The static crossword player opening a large quiz (square grids up to the 99 x 99 the
// header can hold, every third cell a letter, 40 clues with pictures in 20) beside the
// headless read of the same file.
#include "quizzes/tables/staticcrossword/staticcrosswordformat.h"
#include "quizzes/tables/staticcrossword/staticcrosswordplayer.h"

#include "shared/crosscell/cellgrid.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zant::staticcrossword;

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
    std::vector<std::unique_ptr<zant::RichQuizDocument>> owned;
    std::vector<zant::RichQuizDocument *> v, h;
    for (int i = 0; i < 40; ++i) {
        owned.push_back(std::make_unique<zant::RichQuizDocument>());
        owned.back()->AddText(QStringLiteral("%1. Definiția cuvântului").arg(i + 1));
        if (i % 2 == 0) {
            owned.back()->AddPicture(picture);
            owned.back()->AddText(QStringLiteral("."));
        }
        (i < 20 ? v : h).push_back(owned.back().get());
    }
    buildStaticCrossword(out, statement, side, side, cells, v, h);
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
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.crws"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(file(int(state.range(0))));
    f.close();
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

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
