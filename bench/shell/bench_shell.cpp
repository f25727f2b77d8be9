// Start-up of the teacher edition on a workspace with a 300-spread textbook (until
// the start form is shown and the main window is ready), and unscrambling a 200 MB
// textbook beside copying the same bytes with memcpy.
#include "shell/mainform/tmainform.h"
#include "shell/start/demoworkspace.h"
#include "shell/app/startup.h"
#include "shell/start/tfp.h"
#include "shell/textbook/textbookfile.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include "bench/support/benchsupport.h"
#include <cstring>
#include <vector>

namespace {
constexpr size_t kTextbookBytes = 200u * 1024u * 1024u;

void BM_StartUpTeacher300(benchmark::State &state)
{
    QTemporaryDir dir;
    zant::shell::makeDemoWorkspace(dir.path(), 300);
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    for (auto _ : state) {
        zant::shell::startUp(zant::shell::Edition::Teacher);
        QCoreApplication::processEvents();
        if (!FP || !FP->isVisible() || !MainForm || !MainForm->FPdf())
            state.SkipWithError("start-up did not finish");
        state.PauseTiming();
        zant::shell::shutDown();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    QDir::setCurrent(old);
}
BENCHMARK(BM_StartUpTeacher300)->Unit(benchmark::kMillisecond)->Iterations(10);

std::vector<unsigned char> &source()
{
    static std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> b(kTextbookBytes);
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = static_cast<unsigned char>(i * 2654435761u >> 13);
        return b;
    }();
    return bytes;
}

void BM_Unscramble200MB(benchmark::State &state)
{
    std::vector<unsigned char> &bytes = source();
    for (auto _ : state) {
        zant::shell::unscrambleBuffer(bytes.data(), bytes.size(), 0x5B);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTextbookBytes));
}
BENCHMARK(BM_Unscramble200MB)->Unit(benchmark::kMillisecond);

void BM_Reference_memcpy200MB(benchmark::State &state)
{
    const std::vector<unsigned char> &bytes = source();
    std::vector<unsigned char> target(kTextbookBytes);
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTextbookBytes));
}
BENCHMARK(BM_Reference_memcpy200MB)->Unit(benchmark::kMillisecond);
} // namespace

ZANT_BENCH_MAIN()
