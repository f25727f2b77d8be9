#pragma once
// What the benchmark programs share: their main function (Google Benchmark inside an
// off-screen Qt application), a folder for the files a run makes, owned rich documents
// for building quizzes, and the steps of opening a player window on a quiz file.
#include "shared/richdoc/richquizdocument.h"

#include <QApplication>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace zant::bench {

// The application a benchmark program runs in.
enum class App {
    Widgets, // windows (QApplication)
    Gui,     // pictures and fonts without windows (QGuiApplication)
    None,    // no Qt application
};

// The main function of a benchmark program: the Qt platform is "offscreen" and web views
// run without sandbox and GPU unless the environment says otherwise; the application is
// made, then setUp() runs, then the benchmarks named on the command line. Returns the
// program's exit code (1 for arguments Google Benchmark does not know).
int runBenchmarks(int argc, char **argv, App app = App::Widgets, const std::function<void()> &setUp = {});

// The folder of the run's files, removed when the program ends.
QTemporaryDir &runFolder();

// The path of the file `name` in the run's folder; write(path) makes it the first time
// it is asked for, so that a size's file is made once however often it is timed.
QString runFile(const QString &name, const std::function<void(const QString &path)> &write);

// Writes `bytes` to the file `name` in the run's folder and returns its path.
QString writeRunFile(const QString &name, const QByteArray &bytes);

// A small picture for the quizzes that carry some.
QImage picture();

// Rich documents that live as long as the list, handed to the quiz builders as
// pointers.
class Documents
{
public:
    RichQuizDocument &add()
    {
        owned_.push_back(std::make_unique<RichQuizDocument>());
        pointers_.push_back(owned_.back().get());
        return *owned_.back();
    }
    const std::vector<RichQuizDocument *> &pointers() const { return pointers_; }

private:
    std::vector<std::unique_ptr<RichQuizDocument>> owned_;
    std::vector<RichQuizDocument *> pointers_;
};

// Opens a player window on a quiz file as the user does: the file chosen, the window
// shown and loaded, and the events it queued run.
template <class Player>
void openPlayer(Player &w, const QString &path)
{
    w.ffile = path;
    w.show();
    w.loadClicked(nullptr);
    QApplication::processEvents();
}

// Times opening a new player window on `path`, round after round: make() gives the
// window, shown(window) reads what it shows (kept from the optimiser). Closing the
// window (after beforeClose(), when given) is not part of opening it.
template <class Make, class Shown>
void timePlayerOpen(benchmark::State &state, const QString &path, Make make, Shown shown,
                    const std::function<void()> &beforeClose = {})
{
    for (auto _ : state) {
        auto w = make();
        openPlayer(*w, path);
        benchmark::DoNotOptimize(shown(*w));
        state.PauseTiming();
        if (beforeClose)
            beforeClose();
        w.reset();
        state.ResumeTiming();
    }
}

// Times opening a player window on `path` and closing it again, round after round;
// shown(window) reads what it shows (kept from the optimiser).
template <class Player, class Shown>
void timePlayerOpenClose(benchmark::State &state, const QString &path, Shown shown)
{
    for (auto _ : state) {
        Player w;
        openPlayer(w, path);
        benchmark::DoNotOptimize(shown(w));
    }
}

} // namespace zant::bench

// The main function of a benchmark program: ZANT_BENCH_MAIN() for one with windows,
// or with the arguments of runBenchmarks after argc and argv.
#define ZANT_BENCH_MAIN(...)                                                                                           \
    int main(int argc, char **argv) { return zant::bench::runBenchmarks(argc, argv __VA_OPT__(, ) __VA_ARGS__); }
