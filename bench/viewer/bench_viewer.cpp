// The textbook viewer on a generated 300-spread textbook dense with text (two
// columns of 60 lines) in a 1920x1080 page box:
// - rendering 20 spreads by the viewer's worker, beside poppler rendering the same
//   pages at the same size in this process (the physical limit) and beside one
//   pdftoppm process rendering the same 20 pages;
// - a "next" that finds its spread rendered ahead;
// - a search for a word on the last page, before and once the background text
//   index is ready, beside pdftotext piped into grep.
// Goals: rendering close to poppler in process, the cached "next" under 16 ms, the
// indexed search within a quarter of the pipeline, the search before the index is
// ready no slower than reading the pages one by one.
#include "shell/viewer/pdfview.h"
#include "shell/viewer/rendercache.h"
#include "shell/viewer/textindex.h"
#include "shell/viewer/textbookviewer.h"
#include "shell/viewer/viewercore.h"
#include "shell/viewer/viewerwindow.h"
#include "shared/ui/messages.h"
#include "tests/shell/viewer/pdffixtures.h"

#include <poppler-qt6.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QLineEdit>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include "bench/support/benchsupport.h"

using namespace zant::viewer;

namespace {
constexpr int kSpreads = 300;
const QSize kBox(1920, 1080);

constexpr int kRendered = 20; // pages per rendering run

// Two columns of 60 short lines each, as a dense textbook page holds.
QByteArray denseTextbook(int pages)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter w(&buf);
    w.setResolution(72);
    w.setPageSize(QPageSize(testing::spreadPoints(), QPageSize::Point));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(9);
    p.setFont(f);
    for (int k = 1; k <= pages; ++k) {
        if (k > 1)
            w.newPage();
        for (int col = 0; col < 2; ++col)
            for (int i = 0; i < 60; ++i)
                p.drawText(QPointF(60 + col * 560, 60 + 12 * i),
                           QStringLiteral("Pagina %1, rândul %2: elevii citesc, socotesc și desenează o hartă").arg(k).arg(i));
        if (k == pages)
            p.drawText(QPointF(60, 800), QStringLiteral("A xylophone closes the book"));
    }
    p.end();
    return bytes;
}

struct Book {
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
    Book()
    {
        bytes = denseTextbook(kSpreads);
        path = dir.filePath(QStringLiteral("book.pdf"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
};

Book &book()
{
    static Book b;
    return b;
}

QSize spreadSize()
{
    return fitSize(testing::spreadPoints(), QSizeF(kBox)).toSize();
}

// 20 pages of the textbook rendered by the viewer's worker at the fit size.
void BM_RenderSpread(benchmark::State &state)
{
    RenderCache cache;
    cache.setSource(book().bytes);
    const QSize size = spreadSize();
    int base = 0;
    for (auto _ : state) {
        // Pages not rendered before, so that nothing comes from the cache.
        for (int page = base + 1; page <= base + kRendered; ++page) {
            cache.request({{page, size}});
            cache.waitIdle();
            if (cache.cached(page, size).isNull())
                state.SkipWithError("no picture");
        }
        base += kRendered;
    }
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
    state.counters["ms_per_page"] = benchmark::Counter(double(state.iterations()) * kRendered,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderSpread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The physical limit: poppler rendering the same pages at the same size in this
// process, with the viewer's render hints.
void BM_Reference_poppler_in_process(benchmark::State &state)
{
    const std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(book().bytes);
    doc->setRenderHint(Poppler::Document::Antialiasing);
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    doc->setRenderHint(Poppler::Document::TextHinting);
    doc->setRenderHint(Poppler::Document::TextSlightHinting);
    const QSize size = spreadSize();
    int base = 0;
    for (auto _ : state) {
        for (int page = base + 1; page <= base + kRendered; ++page) {
            std::unique_ptr<Poppler::Page> pg(doc->page(page - 1));
            const double dpi = 72.0 * size.width() / pg->pageSizeF().width();
            const QImage img = pg->renderToImage(dpi, dpi);
            if (img.isNull())
                state.SkipWithError("no picture");
            benchmark::DoNotOptimize(img.constBits());
        }
        base += kRendered;
    }
    state.counters["ms_per_page"] = benchmark::Counter(double(state.iterations()) * kRendered,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Reference_poppler_in_process)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// pdftoppm rendering the same 20 pages at the same size in one process.
void BM_Reference_pdftoppm_one_process(benchmark::State &state)
{
    const QSize size = spreadSize();
    const QString out = book().dir.filePath(QStringLiteral("ppm"));
    int base = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-f"), QString::number(base + 1), QStringLiteral("-l"), QString::number(base + kRendered),
                 QStringLiteral("-scale-to-x"), QString::number(size.width()), QStringLiteral("-scale-to-y"),
                 QString::number(size.height()), book().path, out});
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            state.SkipWithError("pdftoppm failed");
        base += kRendered;
    }
    state.counters["ms_per_page"] = benchmark::Counter(double(state.iterations()) * kRendered,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Reference_pdftoppm_one_process)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

struct Shown {
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(book().bytes);
    TViewerWindow w;
    TextbookViewer *v = w.viewer();
    Shown()
    {
        // A window whose page box is 1920x1080.
        w.resize(kBox + QSize(120, 40));
        w.show();
        QApplication::processEvents();
        auto *box = w.findChild<QScrollArea *>(QStringLiteral("ScrollBox"));
        w.resize(w.size() + kBox - box->size());
        QApplication::processEvents();
        v->setDocument(doc.get(), book().bytes);
    }
    template <typename T>
    T *c(const char *name) { return w.findChild<T *>(QLatin1String(name)); }
};

// "Next" to a spread the worker rendered ahead: the handler and one paint.
void BM_CachedNext(benchmark::State &state)
{
    Shown s;
    auto *next = s.c<QToolButton>("SBNextPage");
    auto *first = s.c<QToolButton>("SBFirstPage");
    int misses = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (s.v->PgSel() >= kSpreads - 1)
            first->click();
        s.v->cache()->waitIdle();
        QApplication::processEvents();
        state.ResumeTiming();
        next->click();
        s.v->view()->repaint();
        if (!s.v->view()->pictureReady())
            ++misses;
    }
    state.counters["misses"] = misses;
}
BENCHMARK(BM_CachedNext)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

// The search button from spread 1 for a word that only the last spread holds:
// with the background index ready (range 1), and with the index held back, as
// right after opening (range 0).
void BM_SearchLastPage(benchmark::State &state)
{
    const bool indexed = state.range(0) != 0;
    Shown s;
    zant::setMessageSink([](QWidget *, const QString &) {});
    if (indexed)
        s.v->textIndex()->waitReady();
    else
        s.v->textIndex()->clear();
    auto *edit = s.c<QLineEdit>("EditSearch");
    auto *go = s.c<QToolButton>("SButton9");
    auto *first = s.c<QToolButton>("SBFirstPage");
    edit->setText(QStringLiteral("xylophone"));
    go->setEnabled(true);
    for (auto _ : state) {
        state.PauseTiming();
        first->click();
        state.ResumeTiming();
        go->click();
        if (s.v->PgSel() != kSpreads)
            state.SkipWithError("not found");
    }
}
BENCHMARK(BM_SearchLastPage)->ArgName("indexed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The reference: pdftotext over the whole textbook piped into grep.
void BM_Reference_pdftotext_grep(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess text, grep;
        text.setStandardOutputProcess(&grep);
        text.start(QStringLiteral("pdftotext"), {book().path, QStringLiteral("-")});
        grep.start(QStringLiteral("grep"), {QStringLiteral("-i"), QStringLiteral("xylophone")});
        text.waitForFinished(60000);
        grep.waitForFinished(60000);
        if (!grep.readAll().contains("xylophone"))
            state.SkipWithError("not found");
    }
}
BENCHMARK(BM_Reference_pdftotext_grep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
} // namespace

ZANT_BENCH_MAIN(zant::bench::App::Widgets, [] { book(); })
