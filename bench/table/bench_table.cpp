// Opening a table quiz in the player (window built, cells laid, values computed and
// shown) beside the headless read of the same file, for 25, 50 and 100 cells (the
// maximum) with a statement holding 20 pictures.
#include "quizzes/tables/table/tableformat.h"
#include "quizzes/tables/table/tableplayer.h"

#include "bench/support/benchsupport.h"

using namespace zant;
using namespace zant::tables;
using namespace zant::bench;

namespace {

// The quiz with n cells: formulas with random constants and references to earlier
// cells, every third cell an answer.
void writeQuiz(int n, const QString &path)
{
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
    work.SaveToFile(path);
}

QString quizFile(int n)
{
    return runFile(QStringLiteral("q%1.ctbl").arg(n), [n](const QString &path) { writeQuiz(n, path); });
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
    timePlayerOpen(
        state, quizFile(int(state.range(0))), [] { return std::make_unique<TFTabelTest>(); },
        [](TFTabelTest &w) { return w.cells().size(); });
}
BENCHMARK(BM_PlayerOpen)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

ZANT_BENCH_MAIN()
