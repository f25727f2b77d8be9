// Opening a column-sorting quiz in the player beside the headless read: 3, 6 and 9
// columns (the format's maximum) of 10 items, 90 items in the largest, a picture in
// every fourth item (20 in the largest).
#include "benchmain.h"
#include "quizzes/text/columnsort/columnsortformat.h"
#include "quizzes/text/columnsort/columnsortplayer.h"

#include <memory>
#include <vector>

using namespace zant;
using namespace zant::columnsort;

namespace {
QString quizFile(int columns)
{
    const QString path = benchDir().path() + QStringLiteral("/q%1.sccx").arg(columns);
    if (!QFile::exists(path)) {
        RichQuizDocument st, work;
        st.AddText(QStringLiteral("Sortați cuvintele în coloane"));
        std::vector<std::unique_ptr<RichQuizDocument>> docs;
        std::vector<ColumnRef> cols;
        int n = 0;
        for (int c = 0; c < columns; ++c) {
            docs.push_back(std::make_unique<RichQuizDocument>());
            docs.back()->AddText(QStringLiteral("Coloana %1").arg(c));
            ColumnRef ref{docs.back().get(), {}};
            for (int k = 0; k < kItemSlots; ++k, ++n) {
                docs.push_back(std::make_unique<RichQuizDocument>());
                docs.back()->AddText(QStringLiteral("item %1 ").arg(k));
                if (n % 4 == 0 && n / 4 < 20)
                    docs.back()->AddPicture(benchPicture());
                docs.back()->AddText(QStringLiteral("al coloanei %1").arg(c));
                ref.items.push_back(docs.back().get());
            }
            cols.push_back(ref);
        }
        buildSccx(work, st, columns, cols);
        work.SaveToFile(path);
    }
    return path;
}

void BM_HeadlessRead(benchmark::State &state)
{
    const QString path = quizFile(int(state.range(0)));
    for (auto _ : state) {
        RichQuizDocument work, target;
        work.LoadFromFile(path);
        const int n = readCount(work);
        readStatement(work, target, Reader::Player);
        for (int c = 0; c < n; ++c) {
            readHeader(work, c, target, Reader::Player);
            for (int k = 0; k < kItemSlots; ++k)
                readItem(work, c, k, target, Reader::Player);
        }
        benchmark::DoNotOptimize(target.count());
    }
    state.SetComplexityN(state.range(0) * kItemSlots);
}
BENCHMARK(BM_HeadlessRead)->Arg(3)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_PlayerOpen(benchmark::State &state)
{
    const QString path = quizFile(int(state.range(0)));
    for (auto _ : state) {
        TFTestSCC w;
        w.ffile = path;
        w.show();
        w.loadClicked(nullptr);
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.nqs2());
    }
    state.SetComplexityN(state.range(0) * kItemSlots);
}
BENCHMARK(BM_PlayerOpen)->Arg(3)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
} // namespace

ZANT_TEXT_BENCH_MAIN
