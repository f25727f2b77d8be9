// Recognising an A4 page of text at 300 dpi: the text recognition window's engine
// beside the tesseract command on the same picture and languages, in one run.
// The work is the same library; the goal is within 1.1x of the command.

#include "shell/tools/ocr/ocrengine.h"

#include "bench/support/benchsupport.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString g_pagePath;
QByteArray g_pageBytes;

// An A4 page (2480 x 3508 at 300 dpi) of 12-point text, English and Romanian.
QImage a4Page()
{
    QImage page(2480, 3508, QImage::Format_RGB32);
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    page.fill(Qt::white);
    QPainter p(&page);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(50);
    p.setFont(font);
    p.setPen(Qt::black);
    const QStringList lines = {
        QStringLiteral("The quick brown fox jumps over the lazy dog while the class reads aloud."),
        QStringLiteral("Elevii citesc textul cu atenție și răspund la întrebările învățătoarei."),
        QStringLiteral("Numbers such as 1024, 3.14 and 2026 appear in the exercises of the lesson."),
        QStringLiteral("Școala are o bibliotecă mare, cu cărți de matematică, fizică și istorie."),
    };
    int y = 250;
    for (int i = 0; y < 3508 - 250; ++i, y += 80)
        p.drawText(200, y, lines[i % lines.size()]);
    return page;
}

void BM_EngineRecognize(benchmark::State &state)
{
    std::size_t chars = 0;
    for (auto _ : state) {
        const auto r = zant::shell::recognizePicture(g_pageBytes, QString::fromLatin1(zant::shell::kOcrLanguages));
        chars = std::size_t(r.text.size());
        benchmark::DoNotOptimize(chars);
    }
    state.counters["chars"] = double(chars);
}

void BM_TesseractCommand(benchmark::State &state)
{
    std::size_t chars = 0;
    for (auto _ : state) {
        QProcess proc;
        proc.start(QStringLiteral("tesseract"), {g_pagePath, QStringLiteral("stdout"), QStringLiteral("-l"),
                                                 QString::fromLatin1(zant::shell::kOcrLanguages)});
        proc.waitForFinished(-1);
        chars = std::size_t(QString::fromUtf8(proc.readAllStandardOutput()).size());
        benchmark::DoNotOptimize(chars);
    }
    state.counters["chars"] = double(chars);
}

BENCHMARK(BM_EngineRecognize)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TesseractCommand)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

ZANT_BENCH_MAIN(zant::bench::App::Gui, [] {
    const QImage page = a4Page();
    g_pagePath = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/zant-bench-a4.png");
    page.save(g_pagePath, "PNG");
    QFile f(g_pagePath);
    f.open(QIODevice::ReadOnly);
    g_pageBytes = f.readAll();
})
