// Opening a labelled-text quiz in the player beside the headless read (header, box lines
// and the statement cut): 50, 100 and 200 boxes on a statement of as many lines with 20
// pictures.
#include "quizzes/text/labelled/labelledformat.h"
#include "quizzes/text/labelled/labelledplayer.h"

#include "bench/support/benchsupport.h"

using namespace zant;
using namespace zant::labelled;
using namespace zant::bench;

namespace {
// Builds a statement and a matching list of box lines, one of each per turn, then lets buildLbtt
// combine them into the document that is saved. The count must be at least 20, because the picture
// step boxes / 20 is used as a divisor.
void writeQuiz(int boxes, const QString &path)
{
    RichQuizDocument statement, work;
    std::vector<LabelBoxLine> lines;
    for (int i = 0; i < boxes; ++i) {
        statement.AddText(QStringLiteral("Rândul %1 al enunțului are o lacună aici: ........").arg(i));
        // The step is whole-number division: 100 boxes give 5 and 200 give 10, so 20 pictures
        // each; 50 give 2, so 25 pictures.
        if (i % (boxes / 20) == 0)
            statement.AddPicture(picture());
        statement.AddLineBreak();
        lines.push_back({double(300 + i % 3), double(20 * i), 90, 19,
                         QStringLiteral("cuvânt%1;varianta;alta;").arg(i)});
    }
    buildLbtt(work, statement, 600, 400, lines);
    work.SaveToFile(path);
}

QString quizFile(int boxes)
{
    // The count is part of the name, so each size has a file of its own.
    return runFile(QStringLiteral("q%1.lbtt").arg(boxes), [boxes](const QString &path) { writeQuiz(boxes, path); });
}

void BM_HeadlessRead(benchmark::State &state)
{
    const QString path = quizFile(int(state.range(0)));
    for (auto _ : state) {
        // A fresh document for each pass keeps one read from adding to the last.
        RichQuizDocument statement;
        const LbttQuiz q = readLbttFile(path, statement);
        // The sum uses every box's choices, so the compiler cannot drop the parsing.
        int items = 0;
        for (const LabelBoxLine &b : q.boxes)
            items += int(playerChoices(b.choices).size());
        benchmark::DoNotOptimize(items);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HeadlessRead)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_PlayerOpen(benchmark::State &state)
{
    timePlayerOpenClose<TFTestLabeledText>(state, quizFile(int(state.range(0))),
                                      [](TFTestLabeledText &w) { return w.n(); });
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlayerOpen)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
} // namespace

ZANT_BENCH_MAIN()
