// Opening a gallery of 20, 50 and 100 pictures (320 x 200 PNG) in the player beside
// the headless unpacking of the same package.
#include "quizzes/tables/gallery/galleryformat.h"
#include "quizzes/tables/gallery/galleryplayer.h"
#include "shared/archive/workfolder.h"

#include "bench/support/benchsupport.h"

#include <QDir>
#include <QPainter>

using namespace zant::tables;
using namespace zant::bench;

namespace {

// Builds packages of generated pictures and times reading them back, without a window and through
// the player. package() names the file after n and hands runFile the writer, which draws the
// pictures, saves them and packs them by path.
void writePackage(int n, const QString &path)
{
    QStringList pics;
    for (int i = 0; i < n; ++i) {
        QImage img(320, 200, QImage::Format_ARGB32);
        // 37 and 360 share no factor, so the hues differ for up to 360 pictures: i = 9 gives 333,
        // i = 10 gives 370 - 360 = 10.
        img.fill(QColor::fromHsv(i * 37 % 360, 160, 220));
        QPainter p(&img);
        p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Imaginea %1").arg(i + 1));
        p.end();
        // n is part of the name, so the sets of different sizes do not overwrite each other in the
        // run folder.
        pics << QDir(runFolder().path()).filePath(QStringLiteral("p%1_%2.png").arg(n).arg(i));
        img.save(pics.back());
    }
    writeGallery(pics, path);
}

QString package(int n)
{
    return runFile(QStringLiteral("g%1.gim").arg(n), [n](const QString &path) { writePackage(n, path); });
}

void BM_HeadlessUnpack(benchmark::State &state)
{
    const QString path = package(int(state.range(0)));
    // One work folder serves all rounds, while names starts empty in each.
    zant::PackageFolder work;
    for (auto _ : state) {
        QStringList names;
        readGallery(path, work, names);
        benchmark::DoNotOptimize(names.size());
    }
}
BENCHMARK(BM_HeadlessUnpack)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_PlayerOpen(benchmark::State &state)
{
    timePlayerOpen(
        state, package(int(state.range(0))), [] { return std::make_unique<TFGLImage>(); },
        [](TFGLImage &w) { return w.BC.size(); });
}
BENCHMARK(BM_PlayerOpen)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

ZANT_BENCH_MAIN(App::Widgets, [] { QDir::setCurrent(runFolder().path()); })
