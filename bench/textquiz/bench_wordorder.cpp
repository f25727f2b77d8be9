// Opening a word-order quiz in the player (load, then "Reset " lays out the tiles)
// beside the headless read; 10, 20 and 30 sentences (the player's maximum) of 30 words.
#include "quizzes/text/wordorder/wordorderformat.h"
#include "quizzes/text/wordorder/wordorderplayer.h"
#include "shared/core/textfile.h"

#include "bench/support/benchsupport.h"

using namespace zant::wordorder;
using namespace zant::bench;

namespace {
// The first line is the statement and each later line is one sentence, so 30 sentences make 31
// lines.
void writeQuiz(int sentences, const QString &path)
{
    QStringList lines{QStringLiteral("Ordonați cuvintele")};
    for (int s = 0; s < sentences; ++s) {
        QStringList words;
        // The sentence and word numbers make every word distinct, such as cuvânt2_7, and no word
        // contains the space that joins them.
        for (int w = 0; w < 30; ++w)
            words << QStringLiteral("cuvânt%1_%2").arg(s).arg(w);
        lines << words.join(QLatin1Char(' '));
    }
    zant::saveWhole(path, writeOcpx(lines));
}

QString quizFile(int sentences)
{
    return runFile(QStringLiteral("q%1.ocpx").arg(sentences),
                   [sentences](const QString &path) { writeQuiz(sentences, path); });
}

void BM_HeadlessRead(benchmark::State &state)
{
    const QString path = quizFile(int(state.range(0)));
    for (auto _ : state) {
        // Reading the file from disk, decoding it and splitting it into a quiz are all timed
        // together.
        WordOrderQuiz q = readQuiz(readOcpx(zant::readWhole(path)));
        benchmark::DoNotOptimize(q.sentences.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HeadlessRead)->Arg(10)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_PlayerOpen(benchmark::State &state)
{
    const QString path = quizFile(int(state.range(0)));
    for (auto _ : state) {
        // A new window for each pass means that its construction and destruction are timed too.
        TFOrdCuvProp w;
        // The path has to be set before loadClicked, as nothing else here tells the window which
        // file to open.
        w.ffile = path;
        w.show();
        w.loadClicked(nullptr);
        w.Button10Click();
        // Handles the events still queued after the layout, so their cost falls inside the
        // measured pass.
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.ntc());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlayerOpen)->Arg(10)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
} // namespace

ZANT_BENCH_MAIN()
