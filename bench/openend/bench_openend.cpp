// Opening a large open-ended task (paragraphs with 1 picture in 10; 50, 200 and 800
// paragraphs) in the player beside the headless read of the same package: unpacking
// into the work folder and importing the task text's RTF into a document.
#include "quizzes/text/openend/openendformat.h"
#include "quizzes/text/openend/openendplayer.h"
#include "shared/media/fakes.h"
#include "shared/richdoc/richquizdocument.h"
#include "shared/richedit/richeditor.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace zant;
using namespace zant::openend;

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString package(int paragraphs)
{
    static std::map<int, QString> made;
    if (auto it = made.find(paragraphs); it != made.end())
        return it->second;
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
    const QString path = QDir(folder().path()).filePath(QStringLiteral("t%1.oeqz").arg(paragraphs));
    writeTaskPackage(doc, QString(), path);
    made[paragraphs] = path;
    return path;
}

void BM_HeadlessRead(benchmark::State &state)
{
    const QString path = package(int(state.range(0)));
    for (auto _ : state) {
        QStringList listing;
        RichQuizDocument doc;
        appendTextMember(unpackPackage(path, listing), doc);
        benchmark::DoNotOptimize(doc.count());
    }
}
BENCHMARK(BM_HeadlessRead)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

void BM_PlayerOpen(benchmark::State &state)
{
    const QString path = package(int(state.range(0)));
    for (auto _ : state) {
        auto w = std::make_unique<TFOpenEndQuiz>();
        w->ffile = path;
        w->show();
        w->loadClicked(nullptr);
        QApplication::processEvents();
        benchmark::DoNotOptimize(w->red1->TextLength());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayerOpen)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QDir::setCurrent(folder().path());
    // No sound device is needed: the task has no audio, and the playback is the fake one.
    media::setPlaybackMaker([] { return std::unique_ptr<media::Playback>(new media::FakePlayback); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
