// Opening a 10,000-element document in the rich editor and saving it back, beside the
// headless load of the same bytes (the reference: the widget should cost at most 5x it).
#include "shared/richdoc/richquizdocument.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richtextmapping.h"

#include <QApplication>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

#include "bench/support/benchsupport.h"

#include <memory>

using namespace zant;

namespace {

// Text runs in alternating formats (so saving merges nothing), a line break every eighth
// element, a tab now and then and a small picture every hundredth element.
const QByteArray &documentBytes()
{
    static const QByteArray bytes = [] {
        RichQuizDocument d;
        QImage img(24, 16, QImage::Format_ARGB32);
        img.fill(0xFF2266AA);
        for (int i = 0; d.count() < 10000; ++i) {
            if (i % 100 == 99) {
                d.AddPicture(img);
            } else if (i % 8 == 7) {
                d.AddLineBreak();
            } else if (i % 50 == 13) {
                d.appendElement(std::make_unique<TTabElement>());
            } else {
                auto run = std::make_unique<TTextElement>(QStringLiteral("Q$%1 răspuns corect ").arg(i));
                run->SetFontStyle(i % 2 ? fsBold : 0);
                run->SetTextColorC(i % 3 ? 0xFF000000u : 0xFF0000CCu);
                d.appendElement(std::move(run));
            }
        }
        return d.SaveToBytes();
    }();
    return bytes;
}

void BM_HeadlessLoad(benchmark::State &state)
{
    const QByteArray &bytes = documentBytes();
    for (auto _ : state) {
        RichQuizDocument d;
        d.LoadFromBytes(bytes);
        benchmark::DoNotOptimize(d.count());
    }
    state.SetLabel("reference");
}
BENCHMARK(BM_HeadlessLoad)->Unit(benchmark::kMillisecond);

void BM_HeadlessSave(benchmark::State &state)
{
    RichQuizDocument d;
    d.LoadFromBytes(documentBytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(d.SaveToBytes().size());
}
BENCHMARK(BM_HeadlessSave)->Unit(benchmark::kMillisecond);

void BM_BuildView(benchmark::State &state)
{
    RichQuizDocument d;
    d.LoadFromBytes(documentBytes());
    for (auto _ : state) {
        QTextDocument qd;
        toTextDocument(d, qd);
        state.PauseTiming();
        qd.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildView)->Unit(benchmark::kMillisecond);

// A new editor opens the document, builds what it shows and saves it back (dropping the
// editor afterwards is not counted).
void BM_WidgetOpenSave(benchmark::State &state)
{
    const QByteArray &bytes = documentBytes();
    for (auto _ : state) {
        auto ed = std::make_unique<RichEditor>();
        ed->resize(800, 600);
        ed->LoadFromBytes(bytes);
        ed->syncView();
        const QByteArray out = ed->SaveToBytes();
        if (out != bytes)
            state.SkipWithError("saved bytes differ");
        state.PauseTiming();
        ed.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WidgetOpenSave)->Unit(benchmark::kMillisecond);

// As above, with the whole content laid out (as showing and scrolling through it would).
void BM_WidgetOpenLayoutSave(benchmark::State &state)
{
    const QByteArray &bytes = documentBytes();
    for (auto _ : state) {
        auto ed = std::make_unique<RichEditor>();
        ed->resize(800, 600);
        ed->LoadFromBytes(bytes);
        benchmark::DoNotOptimize(ed->ContentHeight());
        benchmark::DoNotOptimize(ed->SaveToBytes().size());
        state.PauseTiming();
        ed.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WidgetOpenLayoutSave)->Unit(benchmark::kMillisecond);

// Open, type one character, save: the save reads the edited view back into the model.
void BM_WidgetEditSave(benchmark::State &state)
{
    const QByteArray &bytes = documentBytes();
    for (auto _ : state) {
        auto ed = std::make_unique<RichEditor>();
        ed->LoadFromBytes(bytes);
        ed->syncView();
        ed->insertTextAtCaret(QStringLiteral("x"));
        benchmark::DoNotOptimize(ed->SaveToBytes().size());
        state.PauseTiming();
        ed.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WidgetEditSave)->Unit(benchmark::kMillisecond);

} // namespace

ZANT_BENCH_MAIN()
