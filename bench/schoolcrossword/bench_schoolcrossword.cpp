// The school crossword player opening a large quiz (up to the 100 rows the markers can
// number, answers of 6 to 14 letters, 20 descriptions with a picture) beside the
// headless read of the same file.
#include "quizzes/tables/schoolcrossword/schoolcrosswordformat.h"
#include "quizzes/tables/schoolcrossword/schoolcrosswordplayer.h"

#include "shared/core/random.h"
#include "shared/crosscell/cellgrid.h"

#include "bench/support/benchsupport.h"

using namespace zant::schoolcrossword;
using namespace zant::bench;

namespace {

QByteArray file(int rows)
{
    zant::SetRandSeed(2026);
    const QString letters = QStringLiteral("AEIOURSTLNCMĂÎȘ");
    QString key;
    QStringList answers;
    for (int i = 0; i < rows; ++i) {
        const QChar k = letters[zant::Random(int(letters.size()))];
        key += k;
        QString a;
        const int len = 6 + zant::Random(9);
        for (int j = 0; j < len; ++j)
            a += letters[zant::Random(int(letters.size()))];
        a[zant::Random(len)] = k;
        answers << a;
    }
    zant::RichQuizDocument statement, out;
    statement.AddText(QStringLiteral("Rebus școlar de test."));
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    Documents descs;
    for (int i = 0; i < rows; ++i) {
        zant::RichQuizDocument &desc = descs.add();
        desc.AddText(QStringLiteral("Descrierea cuvântului ") + answers[i].toLower());
        if (i % 5 == 0) {
            desc.AddLineBreak();
            desc.AddPicture(picture);
            desc.AddText(QStringLiteral("."));
        }
    }
    buildSchoolCrossword(out, statement, key, answers, descs.pointers());
    return out.SaveToBytes();
}

} // namespace

static void BM_ReadRbsc(benchmark::State &state)
{
    const QByteArray bytes = file(int(state.range(0)));
    for (auto _ : state) {
        zant::RichQuizDocument doc;
        doc.LoadFromBytes(bytes);
        SchoolCrossword d = readSchoolCrossword(doc);
        benchmark::DoNotOptimize(d.answers.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadRbsc)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

static void BM_PlayerLoad(benchmark::State &state)
{
    const QString path = writeRunFile(QStringLiteral("b.rbsc"), file(int(state.range(0))));
    int cells = 0;
    for (auto _ : state) {
        TFReduvUreduz w;
        w.ffile = path;
        w.loadClicked(nullptr);
        QCoreApplication::sendPostedEvents(); // the window is ready once its own events ran
        cells = w.grid().columns() * w.grid().rows();
        benchmark::DoNotOptimize(cells);
    }
    state.counters["cells"] = cells;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlayerLoad)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

ZANT_BENCH_MAIN()
