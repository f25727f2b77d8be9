// Opening a true-or-false quiz in the player beside the headless read (the count, the
// statement and every item and flag): 25, 50 and 99 items (the count's two digits), a
// picture in every fifth item (20 in the largest).
#include "quizzes/text/truefalse/truefalseformat.h"
#include "quizzes/text/truefalse/truefalseplayer.h"

#include "bench/support/benchsupport.h"

using namespace zant;
using namespace zant::truefalse;
using namespace zant::bench;

namespace {
// Each turn adds one item and pushes one flag, so the two lists handed to buildAsfx match by
// index. Even indexes are true, which makes 13 of 25 items true.
void writeQuiz(int items, const QString &path)
{
    RichQuizDocument st, work;
    st.AddText(QStringLiteral("Stabiliți dacă afirmațiile sunt adevărate"));
    Documents docs;
    std::vector<bool> flags;
    for (int i = 0; i < items; ++i) {
        RichQuizDocument &item = docs.add();
        item.AddText(QStringLiteral("Afirmația numărul %1 despre natură.").arg(i));
        // Indexes 0, 5, 10 and so on get a picture: 5 for 25 items, 10 for 50 and 20 for 99.
        if (i % 5 == 0)
            item.AddPicture(picture());
        flags.push_back(i % 2 == 0);
    }
    buildAsfx(work, st, docs.pointers(), flags);
    work.SaveToFile(path);
}

QString quizFile(int items)
{
    return runFile(QStringLiteral("q%1.asfx").arg(items), [items](const QString &path) { writeQuiz(items, path); });
}

void BM_HeadlessRead(benchmark::State &state)
{
    // The file is made before the loop, so writing it is not timed.
    const QString path = quizFile(int(state.range(0)));
    for (auto _ : state) {
        RichQuizDocument work, target, scratch;
        // The load is inside the loop and counts towards the time; it must come first, since the
        // count, the statement and the items are all read from work.
        work.LoadFromFile(path);
        const int n = readCount(work);
        readStatement(work, target, Reader::Player);
        // Flags are read through a separate scratch document, apart from the target, and their sum
        // keeps the reads from being optimized away.
        int trues = 0;
        for (int i = 0; i < n; ++i) {
            readItem(work, i, target, Reader::Player);
            trues += readFlag(work, i, scratch) ? 1 : 0;
        }
        benchmark::DoNotOptimize(trues);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HeadlessRead)->Arg(25)->Arg(50)->Arg(99)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_PlayerOpen(benchmark::State &state)
{
    timePlayerOpenClose<TFTestASF>(state, quizFile(int(state.range(0))), [](TFTestASF &w) { return w.itemCount(); });
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlayerOpen)->Arg(25)->Arg(50)->Arg(99)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
} // namespace

ZANT_BENCH_MAIN()
