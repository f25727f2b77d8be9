// Opening a large open-ended task (paragraphs with 1 picture in 10; 50, 200 and 800
// paragraphs) in the player beside the headless read of the same package: unpacking
// into the work folder and importing the task text's RTF into a document.
#include "quizzes/text/openend/openendformat.h"
#include "quizzes/text/openend/openendplayer.h"
#include "shared/archive/workfolder.h"
#include "shared/media/fakes.h"
#include "shared/richdoc/richquizdocument.h"
#include "shared/richedit/richeditor.h"

#include "bench/support/benchsupport.h"

#include <QDir>
#include <QPainter>

using namespace zant;
using namespace zant::openend;
using namespace zant::bench;

namespace {

void writePackage(int paragraphs, const QString &path)
{
    RichQuizDocument doc;
    for (int i = 0; i < paragraphs; ++i) {
        doc.AddText(QStringLiteral("%1. Descrieți în câteva rânduri ce ați observat la experimentul de azi: "
                                   "temperatura, culoarea și mirosul soluției (ă â î ș ț).")
                        .arg(i + 1));
        doc.AddLineBreak();
        if (i % 10 == 0) {
            QImage img(240, 160, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i * 37 % 360, 160, 220));
            QPainter p(&img);
            p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Figura %1").arg(i / 10 + 1));
            p.end();
            doc.AddPicture(img);
            doc.AddLineBreak();
        }
    }
    writeTaskPackage(doc, QString(), path);
}

QString package(int paragraphs)
{
    return runFile(QStringLiteral("t%1.oeqz").arg(paragraphs),
                   [paragraphs](const QString &path) { writePackage(paragraphs, path); });
}

void BM_HeadlessRead(benchmark::State &state)
{
    const QString path = package(int(state.range(0)));
    PackageFolder work;
    for (auto _ : state) {
        QStringList listing;
        RichQuizDocument doc;
        appendTextMember(unpackPackage(path, work, listing), doc);
        benchmark::DoNotOptimize(doc.count());
    }
}
BENCHMARK(BM_HeadlessRead)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

void BM_PlayerOpen(benchmark::State &state)
{
    timePlayerOpen(
        state, package(int(state.range(0))), [] { return std::make_unique<TFOpenEndQuiz>(); },
        [](TFOpenEndQuiz &w) { return w.red1->TextLength(); });
}
BENCHMARK(BM_PlayerOpen)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

} // namespace

ZANT_BENCH_MAIN(App::Widgets, [] {
    QDir::setCurrent(runFolder().path());
    // No sound device is needed: the task has no audio, and the playback is the fake one.
    media::setPlaybackMaker([] { return std::unique_ptr<media::Playback>(new media::FakePlayback); });
})
