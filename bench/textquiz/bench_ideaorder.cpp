// Opening an idea-order quiz in the player beside the headless read: 3, 6 and 9 ideas
// (the format's maximum, one digit), each of several lines with a picture.
#include "benchmain.h"
#include "quizzes/text/ideaorder/ideaorderformat.h"
#include "quizzes/text/ideaorder/ideaorderplayer.h"

#include <memory>
#include <vector>

using namespace zant;
using namespace zant::ideaorder;

namespace {
QString quizFile(int ideas)
{
    const QString path = benchDir().path() + QStringLiteral("/q%1.oidx").arg(ideas);
    if (!QFile::exists(path)) {
        RichQuizDocument st, work;
        st.AddText(QStringLiteral("Ordonați ideile textului"));
        std::vector<std::unique_ptr<RichQuizDocument>> docs;
        std::vector<RichQuizDocument *> ptrs;
        for (int k = 0; k < ideas; ++k) {
            docs.push_back(std::make_unique<RichQuizDocument>());
            for (int line = 0; line < 4; ++line) {
                docs.back()->AddText(QStringLiteral("Ideea %1, rândul %2 al textului.").arg(k + 1).arg(line));
                docs.back()->AddLineBreak();
            }
            docs.back()->AddPicture(benchPicture());
            docs.back()->AddText(QStringLiteral("sfârșit"));
            ptrs.push_back(docs.back().get());
        }
        buildOidx(work, st, ptrs);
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
        for (int k = 0; k <= n; ++k)
            readPart(work, k, target);
        benchmark::DoNotOptimize(target.count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HeadlessRead)->Arg(3)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_PlayerOpen(benchmark::State &state)
{
    const QString path = quizFile(int(state.range(0)));
    for (auto _ : state) {
        TFTestOID_FMX w;
        w.ffile = path;
        w.show();
        w.loadClicked(nullptr);
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.ideaCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlayerOpen)->Arg(3)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
} // namespace

ZANT_TEXT_BENCH_MAIN
