// The costliest steps of the physics lab works: drawing a spring's coil (one short
// line per 0.1 pixel, so linear in the spring's length) and one animation frame of
// the average speed and inclined plane works (the model step plus painting the
// lab canvas). Reference: painting the same canvas without a step.
#include "labs/physics/dynamometer.h"
#include "labs/physics/averagespeedplayer.h"
#include "labs/physics/inclinedplaneplayer.h"
#include "labs/physics/labclock.h"
#include "labs/physics/springdrawing.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QPushButton>
#include <QSpinBox>
#include "bench/support/benchsupport.h"

using namespace zant::labs::physics;

static void BM_DrawArcSinV(benchmark::State &state)
{
    const double height = double(state.range(0));
    for (auto _ : state) {
        QImage img;
        DrawArcSinV(img, QSizeF(137, height), 5, 7.5, SpringPointer::B);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrawArcSinV)->Arg(150)->Arg(300)->Arg(600)->Arg(1200)->Complexity(benchmark::oN);

static void BM_DrawArcSinH(benchmark::State &state)
{
    for (auto _ : state) {
        QImage img;
        DrawArcSinH(img, QSizeF(double(state.range(0)), 55), 10, 5);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_DrawArcSinH)->Arg(150)->Arg(300)->Arg(450);

namespace {
QImage canvasImage(QWidget &w)
{
    return QImage(w.size(), QImage::Format_ARGB32_Premultiplied);
}
} // namespace

static void BM_Lab01PaintOnly(benchmark::State &state)
{
    TFLab_01_07 w;
    w.findChild<QSpinBox *>(QStringLiteral("SpinBox1"))->setValue(500);
    QImage img = canvasImage(w);
    for (auto _ : state) {
        QPainter p(&img);
        w.render(&p);
    }
}
BENCHMARK(BM_Lab01PaintOnly)->Unit(benchmark::kMillisecond);

static void BM_Lab01Frame(benchmark::State &state)
{
    TFLab_01_07 w;
    auto clock = std::make_shared<ManualLabClock>();
    w.setClock(clock);
    w.findChild<QSpinBox *>(QStringLiteral("SpinBox1"))->setValue(500);
    w.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QImage img = canvasImage(w);
    for (auto _ : state) {
        clock->advance(0.0001); // stays on its way down the trough
        w.Timer1Timer();
        w.Timer2Timer();
        QPainter p(&img);
        w.render(&p);
    }
}
BENCHMARK(BM_Lab01Frame)->Unit(benchmark::kMillisecond);

static void BM_Lab05Frame(benchmark::State &state)
{
    // One motion tick of the body climbing the plane, and the painting.
    TFLab_05_07 w;
    auto clock = std::make_shared<ManualLabClock>();
    w.setClock(clock);
    w.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    w.findChild<QPushButton *>(QStringLiteral("Button3"))->click();
    QImage img = canvasImage(w);
    for (auto _ : state) {
        w.dnmh->setPosition(QPointF(300, w.dnmh->position().y())); // keeps it on its way
        clock->advance(0.001);
        w.Timer1Timer();
        QPainter p(&img);
        w.render(&p);
    }
}
BENCHMARK(BM_Lab05Frame)->Unit(benchmark::kMillisecond);

static void BM_Lab05PullStep(benchmark::State &state)
{
    // One change of the bucket's load: a new stretch draws the coil anew.
    TFLab_05_07 w;
    auto clock = std::make_shared<ManualLabClock>();
    w.setClock(clock);
    w.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    w.findChild<QPushButton *>(QStringLiteral("Button3"))->click();
    int v = 0;
    for (auto _ : state) {
        v = v == 20 ? 21 : 20; // within 30 Pn (Pn 1.7 N at the 10 degrees of the tilt)
        w.SpinBox1->setValue(v);
        w.Timer1->stop();
    }
}
BENCHMARK(BM_Lab05PullStep)->Unit(benchmark::kMillisecond);

ZANT_BENCH_MAIN()
