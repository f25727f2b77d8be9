// The textbook viewer on a generated 300-spread textbook in a 1920x1080 page box:
// rendering a spread beside pdftoppm rendering the same page at the same size, a
// "next" that finds its spread rendered ahead, and a search for a word on the last
// page beside pdftotext piped into grep. Goals: rendering within 1.3x of pdftoppm,
// the cached "next" under 16 ms, the search within 2x of the pipeline.
#include "shell/viewer/pdfview.h"
#include "shell/viewer/rendercache.h"
#include "shell/viewer/textbookviewer.h"
#include "shell/viewer/viewercore.h"
#include "shell/viewer/viewerwindow.h"
#include "shared/ui/messages.h"
#include "tests/shell/viewer/pdffixtures.h"

#include <poppler-qt6.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <benchmark/benchmark.h>

using namespace zant::viewer;

namespace {
constexpr int kSpreads = 300;
const QSize kBox(1920, 1080);

QStringList spreadLines(int k)
{
    QStringList l;
    for (int i = 0; i < 16; ++i)
        l << QStringLiteral("Spread %1 line %2: the quick brown fox jumps over the lazy dog").arg(k).arg(i);
    if (k == kSpreads)
        l << QStringLiteral("A xylophone closes the book");
    return l;
}

struct Book {
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
    Book()
    {
        bytes = testing::textbookPdf(kSpreads, spreadLines);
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

// One page of the textbook rendered by the viewer's worker at the fit size.
void BM_RenderSpread(benchmark::State &state)
{
    RenderCache cache;
    cache.setSource(book().bytes);
    const QSize size = spreadSize();
    int page = 0;
    for (auto _ : state) {
        page = page % kSpreads + 1;
        cache.request({{page, size}});
        cache.waitIdle();
        if (cache.cached(page, size).isNull())
            state.SkipWithError("no picture");
    }
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
}
BENCHMARK(BM_RenderSpread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

// The reference: pdftoppm rendering the same page at the same size.
void BM_Reference_pdftoppm(benchmark::State &state)
{
    const QSize size = spreadSize();
    const QString out = book().dir.filePath(QStringLiteral("ppm"));
    int page = 0;
    for (auto _ : state) {
        page = page % kSpreads + 1;
        QProcess p;
        p.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                 QStringLiteral("-scale-to-x"), QString::number(size.width()), QStringLiteral("-scale-to-y"),
                 QString::number(size.height()), QStringLiteral("-singlefile"), book().path, out});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            state.SkipWithError("pdftoppm failed");
    }
}
BENCHMARK(BM_Reference_pdftoppm)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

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

// The search button from spread 1 for a word that only the last spread holds.
void BM_SearchLastPage(benchmark::State &state)
{
    Shown s;
    zant::setMessageSink([](QWidget *, const QString &) {});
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
BENCHMARK(BM_SearchLastPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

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

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    book();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
