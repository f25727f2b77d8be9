// The dynamic crossword's costliest steps: the layout search on the largest board the
// player uses (100 x 100, up to 99 words of 2 to 8 letters), the headless read of a
// 99-word file, the player window loading that file and laying it out ("Resetare"), and
// the creator's sheet of variants from "StartGenerare" to the written PDF (30 variants,
// beside one variant as the reference).
#include "quizzes/generated/rebusd/crosswordlayout.h"
#include "quizzes/generated/rebusd/rebusdformat.h"
#include "quizzes/generated/rebusd/rebusdcreator.h"
#include "quizzes/generated/rebusd/rebusdplayer.h"

#include "shared/core/launcher.h"
#include "shared/core/random.h"

#include "bench/support/benchsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSpinBox>

using namespace zant::rebusd;
using namespace zant::bench;

namespace {
// n words of 2 to 8 letters over a small alphabet, so that crossings are frequent.
QStringList words(int n)
{
    zant::SetRandSeed(2026);
    QStringList out;
    const QString letters = QStringLiteral("AEIOURSTLNCMĂÎȘ");
    for (int i = 0; i < n; ++i) {
        const int len = 2 + zant::Random(7);
        QString w;
        for (int k = 0; k < len; ++k)
            w += letters[zant::Random(int(letters.size()))];
        out << w;
    }
    return out;
}

QByteArray file(int n)
{
    const QStringList w = words(n);
    zant::RichQuizDocument st, out;
    st.AddText(QStringLiteral("Rebus de test."));
    Documents descs;
    for (const QString &x : w)
        descs.add().AddText(QStringLiteral("Descriere cuvânt ") + x);
    buildRebusD(out, st, w, descs.pointers());
    return out.SaveToBytes();
}
} // namespace

static void BM_Layout(benchmark::State &state)
{
    const QStringList list = words(int(state.range(0)));
    int placed = 0;
    for (auto _ : state) {
        zant::SetRandSeed(7);
        CrosswordLayout engine({100, 100, 2, 8, 99, {}});
        placed = engine.run(list).wordcount;
        benchmark::DoNotOptimize(placed);
    }
    state.counters["placed"] = placed;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Layout)->Arg(12)->Arg(25)->Arg(50)->Arg(99)->Unit(benchmark::kMicrosecond)->Complexity();

static void BM_ReadRbdn99(benchmark::State &state)
{
    const QByteArray bytes = file(99);
    for (auto _ : state) {
        zant::RichQuizDocument doc;
        doc.LoadFromBytes(bytes);
        RebusDData d = readRebusD(doc, StatementRange::Player);
        benchmark::DoNotOptimize(d.words.size());
    }
}
BENCHMARK(BM_ReadRbdn99)->Unit(benchmark::kMillisecond);

static void BM_PlayerLoadAndReset99(benchmark::State &state)
{
    const QString path = writeRunFile(QStringLiteral("b.rbdn"), file(99));
    for (auto _ : state) {
        TFRebusD w;
        w.ffile = path;
        w.loadClicked(nullptr);
        w.Button1Click();
        benchmark::DoNotOptimize(w.cells().size());
    }
}
BENCHMARK(BM_PlayerLoadAndReset99)->Unit(benchmark::kMillisecond);

static void BM_CreatorSheetToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    zant::setLauncher(std::make_unique<zant::RecordingLauncher>());
    TFRebusD_Creator w;
    w.Memo1->setPlainText(QStringLiteral("CARTE\nELEV\nCLASA\nTABLA\nCRETA\nBANCA\nCAIET"));
    w.Button2Click();
    w.SpinBox2->setValue(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        w.Button14Click();
        w.Button5Click();
        bytes = QFileInfo(dir.filePath(QStringLiteral("a.pdf"))).size();
    }
    state.counters["pdf_bytes"] = double(bytes);
    QDir::setCurrent(before);
}
BENCHMARK(BM_CreatorSheetToPdf)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond);

ZANT_BENCH_MAIN()
