// Opening an idea-order quiz in the player beside the headless read: 3, 6 and 9 ideas
// (the format's maximum, one digit), each of several lines with a picture.
#include "quizzes/text/ideaorder/ideaorderformat.h"
#include "quizzes/text/ideaorder/ideaorderplayer.h"

#include "bench/support/benchsupport.h"

using namespace zant;
using namespace zant::ideaorder;
using namespace zant::bench;

namespace {
void writeQuiz(int ideas, const QString &path)
{
    RichQuizDocument st, work;
    st.AddText(QStringLiteral("Ordonați ideile textului"));
    Documents docs;
    for (int k = 0; k < ideas; ++k) {
        RichQuizDocument &idea = docs.add();
        for (int line = 0; line < 4; ++line) {
            idea.AddText(QStringLiteral("Ideea %1, rândul %2 al textului.").arg(k + 1).arg(line));
            idea.AddLineBreak();
        }
        idea.AddPicture(picture());
        idea.AddText(QStringLiteral("sfârșit"));
    }
    buildOidx(work, st, docs.pointers());
    work.SaveToFile(path);
}

QString quizFile(int ideas)
{
    return runFile(QStringLiteral("q%1.oidx").arg(ideas), [ideas](const QString &path) { writeQuiz(ideas, path); });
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
    timePlayerOpenClose<TFTestOID_FMX>(state, quizFile(int(state.range(0))),
                                      [](TFTestOID_FMX &w) { return w.ideaCount(); });
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlayerOpen)->Arg(3)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
} // namespace

ZANT_BENCH_MAIN()
