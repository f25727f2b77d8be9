// Start-up felt by the user: from starting the teacher edition as a process to its first
// window (the start form) painted, on the demo workspace, beside the same for a minimal
// Qt + poppler program that opens the same textbook and shows its first page (the
// reference). Both run off screen with a probe preloaded that reports the first paint.
// Five runs of each, alternating, after one unmeasured run of each; the medians and
// their ratio are the counters. Goal: ratio <= 1.3.
#include "shell/start/demoworkspace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "bench/support/benchsupport.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kRuns = 5;

// Milliseconds from starting the program to its first paint; negative on failure.
double timeToFirstPaint(const QString &program, const QStringList &args, const QString &workDir,
                        const QString &configDir)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ZANT_PROBE));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configDir);
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox --disable-gpu"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workDir);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    double ms = -1;
    QByteArray out;
    while (p.waitForReadyRead(60000)) {
        out += p.readAllStandardOutput();
        if (out.contains("first-paint\n")) {
            ms = t.nsecsElapsed() / 1e6;
            break;
        }
    }
    p.kill();
    p.waitForFinished(60000);
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_StartUpProcess(benchmark::State &state)
{
    QTemporaryDir workspace;
    QTemporaryDir config;
    zant::shell::makeDemoWorkspace(workspace.path(), 6, QStringLiteral(ZANT_DEMO_SAMPLES));
    const QString textbook = QDir(workspace.path()).filePath(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/zpdfzt.pdf"));
    auto reference = [&] {
        return timeToFirstPaint(QStringLiteral(ZANT_MINIMAL_VIEWER), {textbook}, workspace.path(), config.path());
    };
    auto teacher = [&] { return timeToFirstPaint(QStringLiteral(ZANT_TEACHER), {}, workspace.path(), config.path()); };
    reference(); // the libraries into the file cache
    teacher();
    std::vector<double> refs, teachers;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            const double r = reference();
            const double z = teacher();
            if (r < 0 || z < 0) {
                state.SkipWithError("a program did not paint a window");
                return;
            }
            refs.push_back(r);
            teachers.push_back(z);
        }
        state.SetIterationTime(median(teachers) / 1000.0);
    }
    state.counters["teacher_ms"] = median(teachers);
    state.counters["reference_ms"] = median(refs);
    state.counters["ratio"] = median(teachers) / median(refs);
}
BENCHMARK(BM_StartUpProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace

ZANT_BENCH_MAIN(zant::bench::App::Gui) // the demo textbook is drawn with fonts
