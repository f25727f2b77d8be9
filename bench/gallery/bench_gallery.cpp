// Opening a gallery of 20, 50 and 100 pictures (320 x 200 PNG) in the player beside
// the headless unpacking of the same package.
#include "quizzes/tables/gallery/galleryformat.h"
#include "quizzes/tables/gallery/galleryplayer.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace zant::tables;

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString package(int n)
{
    static std::map<int, QString> made;
    if (auto it = made.find(n); it != made.end())
        return it->second;
    QStringList pics;
    for (int i = 0; i < n; ++i) {
        QImage img(320, 200, QImage::Format_ARGB32);
        img.fill(QColor::fromHsv(i * 37 % 360, 160, 220));
        QPainter p(&img);
        p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Imaginea %1").arg(i + 1));
        p.end();
        pics << QDir(folder().path()).filePath(QStringLiteral("p%1_%2.png").arg(n).arg(i));
        img.save(pics.back());
    }
    const QString path = QDir(folder().path()).filePath(QStringLiteral("g%1.gim").arg(n));
    writeGallery(pics, path);
    made[n] = path;
    return path;
}

void BM_HeadlessUnpack(benchmark::State &state)
{
    const QString path = package(int(state.range(0)));
    for (auto _ : state) {
        QStringList names;
        readGallery(path, names);
        benchmark::DoNotOptimize(names.size());
    }
}
BENCHMARK(BM_HeadlessUnpack)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_PlayerOpen(benchmark::State &state)
{
    const QString path = package(int(state.range(0)));
    for (auto _ : state) {
        auto w = std::make_unique<TFGLImage>();
        w->ffile = path;
        w->show();
        w->loadClicked(nullptr);
        QApplication::processEvents();
        benchmark::DoNotOptimize(w->BC.size());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayerOpen)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QDir::setCurrent(folder().path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
