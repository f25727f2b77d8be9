/*
 * Supplies a ready main function, a shared temporary folder and a small picture. The macro runs
 * the benchmarks while the application object is alive, so they can create widgets.
 */
#pragma once
// The main function of the text quiz benchmarks: an off-screen application around
// Google Benchmark, and a picture for the quizzes that carry some.
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// The platform variable is set before QApplication is constructed, because Qt reads it there; set
// later, it would have no effect.
#define ZANT_TEXT_BENCH_MAIN                                                                                          \
    int main(int argc, char **argv)                                                                                   \
    {                                                                                                                 \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                      \
        QApplication app(argc, argv);                                                                                 \
        benchmark::Initialize(&argc, argv);                                                                           \
        benchmark::RunSpecifiedBenchmarks();                                                                          \
        benchmark::Shutdown();                                                                                        \
        return 0;                                                                                                     \
    }

// The folder is created on the first call, shared by later calls and removed when the program
// exits.
inline QTemporaryDir &benchDir()
{
    static QTemporaryDir d;
    return d;
}

inline QImage benchPicture()
{
    // A new QImage holds uninitialized pixels, so the fill is needed for the same picture every
    // time.
    QImage img(48, 32, QImage::Format_RGB32);
    img.fill(QColor(30, 120, 200));
    return img;
}
