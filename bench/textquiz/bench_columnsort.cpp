// Opening a column-sorting quiz in the player beside the headless read: 3, 6 and 9
// columns (the format's maximum) of 10 items, 90 items in the largest, a picture in
// every fourth item (20 in the largest).
#include "quizzes/text/columnsort/columnsortformat.h"
#include "quizzes/text/columnsort/columnsortplayer.h"

#include "bench/support/benchsupport.h"

using namespace zant;
using namespace zant::columnsort;
using namespace zant::bench;

namespace {
void writeQuiz(int columns, const QString &path)
{
    RichQuizDocument st, work;
    st.AddText(QStringLiteral("Sortați cuvintele în coloane"));
    Documents docs;
    std::vector<ColumnRef> cols;
    int n = 0;
    for (int c = 0; c < columns; ++c) {
        RichQuizDocument &header = docs.add();
        header.AddText(QStringLiteral("Coloana %1").arg(c));
        ColumnRef ref{&header, {}};
        for (int k = 0; k < kItemSlots; ++k, ++n) {
            RichQuizDocument &item = docs.add();
            item.AddText(QStringLiteral("item %1 ").arg(k));
            if (n % 4 == 0 && n / 4 < 20)
                item.AddPicture(picture());
            item.AddText(QStringLiteral("al coloanei %1").arg(c));
            ref.items.push_back(&item);
        }
        cols.push_back(ref);
    }
    buildSccx(work, st, columns, cols);
    work.SaveToFile(path);
}

QString quizFile(int columns)
{
    return runFile(QStringLiteral("q%1.sccx").arg(columns),
                   [columns](const QString &path) { writeQuiz(columns, path); });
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
    timePlayerOpenClose<TFTestSCC>(state, quizFile(int(state.range(0))), [](TFTestSCC &w) { return w.nqs2(); });
    state.SetComplexityN(state.range(0) * kItemSlots);
}
BENCHMARK(BM_PlayerOpen)->Arg(3)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
} // namespace

ZANT_BENCH_MAIN()
