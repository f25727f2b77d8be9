// The school crossword player opening a large quiz (up to the 100 rows the markers can
// number, answers of 6 to 14 letters, 20 descriptions with a picture) beside the
// headless read of the same file.
#include "quizzes/tables/schoolcrossword/schoolcrosswordformat.h"
#include "quizzes/tables/schoolcrossword/schoolcrosswordplayer.h"

#include "shared/core/random.h"
#include "shared/crosscell/cellgrid.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zant::schoolcrossword;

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
    std::vector<std::unique_ptr<zant::RichQuizDocument>> owned;
    std::vector<zant::RichQuizDocument *> descs;
    for (int i = 0; i < rows; ++i) {
        owned.push_back(std::make_unique<zant::RichQuizDocument>());
        owned.back()->AddText(QStringLiteral("Descrierea cuvântului ") + answers[i].toLower());
        if (i % 5 == 0) {
            owned.back()->AddLineBreak();
            owned.back()->AddPicture(picture);
            owned.back()->AddText(QStringLiteral("."));
        }
        descs.push_back(owned.back().get());
    }
    buildSchoolCrossword(out, statement, key, answers, descs);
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
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.rbsc"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(file(int(state.range(0))));
    f.close();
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

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
