// Opening a true-or-false quiz in the player beside the headless read (the count, the
// statement and every item and flag): 25, 50 and 99 items (the count's two digits), a
// picture in every fifth item (20 in the largest).
#include "benchmain.h"
#include "quizzes/text/truefalse/truefalseformat.h"
#include "quizzes/text/truefalse/truefalseplayer.h"

#include <memory>
#include <vector>

using namespace zant;
using namespace zant::truefalse;

namespace {
QString quizFile(int items)
{
    const QString path = benchDir().path() + QStringLiteral("/q%1.asfx").arg(items);
    if (!QFile::exists(path)) {
        RichQuizDocument st, work;
        st.AddText(QStringLiteral("Stabiliți dacă afirmațiile sunt adevărate"));
        std::vector<std::unique_ptr<RichQuizDocument>> docs;
        std::vector<RichQuizDocument *> ptrs;
        std::vector<bool> flags;
        for (int i = 0; i < items; ++i) {
            docs.push_back(std::make_unique<RichQuizDocument>());
            docs.back()->AddText(QStringLiteral("Afirmația numărul %1 despre natură.").arg(i));
            if (i % 5 == 0)
                docs.back()->AddPicture(benchPicture());
            ptrs.push_back(docs.back().get());
            flags.push_back(i % 2 == 0);
        }
        buildAsfx(work, st, ptrs, flags);
        work.SaveToFile(path);
    }
    return path;
}

void BM_HeadlessRead(benchmark::State &state)
{
    const QString path = quizFile(int(state.range(0)));
    for (auto _ : state) {
        RichQuizDocument work, target, scratch;
        work.LoadFromFile(path);
        const int n = readCount(work);
        readStatement(work, target, Reader::Player);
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
    const QString path = quizFile(int(state.range(0)));
    for (auto _ : state) {
        TFTestASF w;
        w.ffile = path;
        w.show();
        w.loadClicked(nullptr);
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.itemCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlayerOpen)->Arg(25)->Arg(50)->Arg(99)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
} // namespace

ZANT_TEXT_BENCH_MAIN
