// What a page's requests cost the window thread of the program:
// - the longest stall of the window thread while a page requests 8 addresses of
//   2 MB (the longest the engine takes) at once, beside 8 requests for a short
//   name that is not there;
// - the window thread's work for one request of a 20k, 80k and 320k-character
//   address in a served folder (as the engine hands it over), whose time must grow
//   no faster than the length.
// Goals: the long addresses stall the windows no longer than the short names, a
// frame (16 ms) at most; the growth row is linear (O(N)).
#include "shared/web/localweb.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include "bench/support/benchsupport.h"

namespace {

// The folder of the page, with one file in it.
QString pageFolder()
{
    const QString folder = zant::bench::runFolder().filePath(QStringLiteral("Pagini"));
    QDir().mkpath(folder);
    zant::bench::writeRunFile(QStringLiteral("Pagini/lectie.txt"), "lecție");
    return folder;
}

// A view whose page requests, at fire(n, length, k), n addresses in its folder of
// `length` characters each (a short missing name for 0), and shows "done <k>" in its
// title once all have answered (refused, when the engine refused to send them).
zant::web::LocalWebView &requestingView()
{
    static zant::web::LocalWebView *view = [] {
        auto *v = new zant::web::LocalWebView;
        v->resize(400, 300);
        v->show();
        v->showHtml(QStringLiteral(
                        "<html><body><script>"
                        "function fire(n, length, k) {"
                        "  var left = n; document.title = 'busy';"
                        "  var base = location.href.replace(/[^/]*$/, '');"
                        "  var address = length ? base + 'a/'.repeat((length - base.length) / 2) : base + 'lipsa.txt';"
                        "  for (var i = 0; i < n; ++i) {"
                        "    var x = new XMLHttpRequest();"
                        "    x.onloadend = function () { if (--left === 0) document.title = 'done ' + k; };"
                        "    try { x.open('GET', address + '?' + i); x.send(); }"
                        "    catch (e) { document.title = 'refused ' + e; return; } } }"
                        "document.title = 'ready';"
                        "</script></body></html>"),
                    pageFolder());
        QElapsedTimer wait;
        wait.start();
        while (v->title() != QLatin1String("ready") && wait.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return v;
    }();
    return *view;
}

// The longest time the window thread spends in one go (events handled between two
// looks at the clock) while the page's requests run; the time of a round is that
// stall.
void BM_WindowStallWhileRequesting(benchmark::State &state)
{
    const int length = static_cast<int>(state.range(0));
    zant::web::LocalWebView &view = requestingView();
    static int round = 0;
    double longest = 0;
    for (auto _ : state) {
        view.page()->runJavaScript(QStringLiteral("fire(8, %1, %2)").arg(length).arg(++round));
        const QString done = QStringLiteral("done %1").arg(round);
        double stall = 0;
        QElapsedTimer all;
        all.start();
        while (view.title() != done && !view.title().startsWith(QLatin1String("refused")) && all.elapsed() < 60000) {
            QElapsedTimer one;
            one.start();
            QApplication::processEvents(QEventLoop::AllEvents, 1);
            stall = std::max(stall, one.nsecsElapsed() / 1e9);
        }
        if (view.title() != done) {
            state.SkipWithError(qPrintable(QStringLiteral("the page's requests did not end: ") + view.title().left(200)));
            break;
        }
        state.SetIterationTime(stall);
        longest = std::max(longest, stall);
    }
    state.counters["longest_ms"] = longest * 1000;
    state.SetLabel(length ? "8 addresses of 2 MB" : "8 short names");
}
BENCHMARK(BM_WindowStallWhileRequesting)
    ->Arg(0)
    ->Arg(2 * 1024 * 1024 - 64)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The window thread's work for one request: the served path of the address and the
// file it names, opened from the served folders (refused here).
void BM_RequestOfLength(benchmark::State &state)
{
    const qsizetype length = state.range(0);
    static zant::web::LocalWebProfile profile;
    static const QString folder = pageFolder();
    profile.setPageFolder(folder);
    const QString prefix = zant::web::servedUrl(folder + QLatin1Char('/')).toString();
    const QUrl url(prefix + QStringLiteral("a/").repeated((length - prefix.size()) / 2));
    for (auto _ : state) {
        const QString path = zant::web::servedPath(url);
        std::unique_ptr<QIODevice> file = path.isEmpty() ? nullptr : profile.openServed(path);
        benchmark::DoNotOptimize(file);
    }
    state.SetComplexityN(length);
}
BENCHMARK(BM_RequestOfLength)
    ->Arg(20000)
    ->Arg(80000)
    ->Arg(320000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

} // namespace

ZANT_BENCH_MAIN()
