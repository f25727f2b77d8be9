// The polygon lab's costliest steps: the numeric polar moment (CalcN_MIP) on the
// lab's random polygons, a whole workbench plate, worksheets of 30 variants with
// their figures and their PDF; one refinement pass by refinement k (cost grows with k
// squared over the polygon's box); and, as the reference, the pass tested cell by
// cell with PointInPoly over the whole 0..500 square.
#include "labs/polygonlab/polygongeometry.h"
#include "labs/polygonlab/polygonsheets.h"
#include "shared/richdoc/richquizdocument.h"

#include "shared/instruments/labcanvas.h"

#include <QApplication>
#include <QBuffer>
#include <QGraphicsScene>
#include "shared/core/random.h"

#include "bench/support/benchsupport.h"
#include <cmath>

using namespace zant::polygonlab;

// A polygon as the lab's workbench draws one, from a fixed seed.
static TPolygon labPolygon(int n, uint32_t seed)
{
    zant::SetRandSeed(seed);
    return workbenchPolygon(n);
}

static void BM_CalcN_MIP(benchmark::State &state)
{
    const TPolygon p = labPolygon(int(state.range(0)), 17);
    NumericMoment r;
    for (auto _ : state) {
        r = CalcN_MIP_detail(p, 1e-4);
        benchmark::DoNotOptimize(r);
    }
    state.counters["k"] = r.k;
    state.counters["converged"] = r.converged;
}
BENCHMARK(BM_CalcN_MIP)->Arg(3)->Arg(4)->Arg(6)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);

static void BM_MomentPass(benchmark::State &state)
{
    const TPolygon p = labPolygon(6, 17);
    const TrapezoidResult c = CalcCGP_mtr(p);
    for (auto _ : state)
        benchmark::DoNotOptimize(momentPass(p, int(state.range(0)), c.xc, c.yc));
}
BENCHMARK(BM_MomentPass)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// The reference: the same pass at k = 1 as written, every cell of 0..500 tested
// with PointInPoly.
static void BM_Reference_PointInPolyPass(benchmark::State &state)
{
    const TPolygon p = labPolygon(6, 17);
    const TrapezoidResult c = CalcCGP_mtr(p);
    for (auto _ : state) {
        double mip = 0;
        for (int i = 0; i <= 500; ++i)
            for (int j = 0; j <= 500; ++j) {
                const double x = i - 0.5, y = j - 0.5;
                if (PointInPoly({float(x), float(y)}, p))
                    mip += (x - c.xc) * (x - c.xc) + (y - c.yc) * (y - c.yc) + 1.0 / 6;
            }
        benchmark::DoNotOptimize(mip);
    }
}
BENCHMARK(BM_Reference_PointInPolyPass)->Unit(benchmark::kMillisecond);

// "Poligon": the polygon, its memo (with the numeric moment) and its picture.
static void BM_WorkbenchPlate(benchmark::State &state)
{
    uint32_t seed = 1;
    for (auto _ : state) {
        const TPolygon p = labPolygon(int(state.range(0)), seed++);
        const Measurements m = measure(p, false);
        benchmark::DoNotOptimize(platePicture(QSize(400, 400), p, false, QPointF(m.m.xc, m.m.yc)));
    }
}
BENCHMARK(BM_WorkbenchPlate)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// Times building a sheet of state.range(0) variants of polygons of `sides` sides:
// figures drawn, pictures stored, answers.
template <class Options, class Build>
static void timeSheet(benchmark::State &state, int sides, Build build)
{
    Options o;
    o.variants = int(state.range(0));
    o.sides = sides;
    for (auto _ : state) {
        zant::RichQuizDocument sheet, variant, answers;
        benchmark::DoNotOptimize(build({sheet, variant, answers}, o));
    }
}

static void BM_IrregularSheet(benchmark::State &state)
{
    timeSheet<IrregularSheetOptions>(
        state, 6, [](SheetDocs docs, const IrregularSheetOptions &o) { return buildIrregularSheet(docs, o); });
}
BENCHMARK(BM_IrregularSheet)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

static void BM_RectilinearSheet(benchmark::State &state)
{
    timeSheet<RectilinearSheetOptions>(
        state, 14, [](SheetDocs docs, const RectilinearSheetOptions &o) { return buildRectilinearSheet(docs, o); });
}
BENCHMARK(BM_RectilinearSheet)->Arg(30)->Unit(benchmark::kMillisecond);

// The sheet of 30 variants written as PDF.
static void BM_IrregularSheetPdf(benchmark::State &state)
{
    IrregularSheetOptions o;
    o.variants = 30;
    zant::RichQuizDocument sheet, variant, answers;
    buildIrregularSheet({sheet, variant, answers}, o);
    const zant::RichPdfSettings settings = sheetPdfSettings(sheetHeader(1, QStringLiteral("3")));
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(zant::writeRichPdf(out, sheet, settings));
    }
}
BENCHMARK(BM_IrregularSheetPdf)->Unit(benchmark::kMillisecond);

// One frame of the hanging plate's swing: a step of the damped turn, then the
// board (1044 x 550) with the turned 400 x 400 plate drawn whole.
static void BM_SwingFrame(benchmark::State &state)
{
    const TPolygon p = labPolygon(6, 17);
    const MomentResult m = CalcPPlgMDTmm(p);
    QGraphicsScene scene;
    auto *plate = new zant::instruments::LabPicture;
    scene.addItem(plate);
    plate->setSize(QSizeF(400, 400));
    plate->setOpacity(0.5);
    plate->setPicture(platePicture(QSize(400, 400), p, false, QPointF(m.xc, m.yc)));
    plate->setPosition(QPointF(400, -12));
    const HangingRest rest = restOf(QPointF(204.5, 64.5), QPointF(m.xc, m.yc));
    plate->setRotationCenter(QPointF(204.5 / 400, 64.5 / 400));
    Swing swing{rest.alfa, rest.doc, std::abs(m.s) / 9, 0};
    for (auto _ : state) {
        bool done = false;
        plate->setRotationAngle(swing.tick(done));
        if (done)
            swing.t = 0;
        benchmark::DoNotOptimize(zant::instruments::renderScene(scene, QRectF(0, 0, 1044, 550), QColor(0xCC, 0xE0, 0xF5)));
    }
}
BENCHMARK(BM_SwingFrame)->Unit(benchmark::kMillisecond);

// The reference: the 500 x 500 grid picture alone, which every figure starts from.
static void BM_Reference_Grid(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawHmmM(QSizeF(500, 500)));
}
BENCHMARK(BM_Reference_Grid)->Unit(benchmark::kMillisecond);

ZANT_BENCH_MAIN()
