// Opening a table quiz in the player (window built, cells laid, values computed and
// shown) beside the headless read of the same file, for 25, 50 and 100 cells (the
// maximum) with a statement holding 20 pictures.
#include "quizzes/tables/table/tableformat.h"
#include "quizzes/tables/table/tableplayer.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace zant;
using namespace zant::tables;

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The quiz with n cells: formulas with random constants and references to earlier
// cells, every third cell an answer.
QString quizFile(int n)
{
    static std::map<int, QString> files;
    auto it = files.find(n);
    if (it != files.end())
        return it->second;
    RichQuizDocument statement;
    statement.SetFontSize(14);
    QImage img(120, 60, QImage::Format_ARGB32);
    for (int i = 0; i < 20; ++i) {
        img.fill(QColor::fromHsv(i * 17 % 360, 120, 230));
        statement.AddText(QStringLiteral("Tabelul %1: completați valorile lipsă (ă î ș ț).").arg(i + 1));
        statement.AddLineBreak();
        statement.AddPicture(img);
        statement.AddLineBreak();
    }
    std::vector<TableCellLine> cells;
    for (int i = 0; i < n; ++i) {
        const QString name = QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString formula = i == 0 ? name + QStringLiteral("=3+random(10)")
                                       : name + QStringLiteral("=K%1*2-random(5)+%2").arg(i - 1, 2, 10, QLatin1Char('0')).arg(i);
        cells.push_back({double(10 + (i / 10) * 55), double(10 + (i % 10) * 24), 50, 22,
                         i % 3 == 1 ? QStringLiteral("xxx") : name, formula});
    }
    RichQuizDocument work;
    buildTableDocument(statement, 600, 400, n / 5, 5, cells, work);
    const QString path = QDir(folder().path()).filePath(QStringLiteral("q%1.ctbl").arg(n));
    work.SaveToFile(path);
    files[n] = path;
    return path;
}

void BM_HeadlessRead(benchmark::State &state)
{
    const QString path = quizFile(int(state.range(0)));
    for (auto _ : state) {
        RichQuizDocument statement;
        const TableQuizFile quiz = readTableFile(path, statement);
        benchmark::DoNotOptimize(quiz.cells.size());
    }
}
BENCHMARK(BM_HeadlessRead)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_PlayerOpen(benchmark::State &state)
{
    const QString path = quizFile(int(state.range(0)));
    for (auto _ : state) {
        auto w = std::make_unique<TFTabelTest>();
        w->ffile = path;
        w->show();
        w->loadClicked(nullptr);
        QApplication::processEvents();
        benchmark::DoNotOptimize(w->cells().size());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayerOpen)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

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
