// Reading, plain text, marker positioning and saving of a generated rich quiz document
// (10,000 elements, 20 pictures), beside a plain byte pass over the same stream (a checksum)
// as the reference. Marker calls are also timed on a 100-element document: the cost per
// call should not grow with the document.
#include "shared/core/random.h"
#include "shared/richdoc/richquizdocument.h"

#include <QBuffer>
#include <QImage>

#include "bench/support/benchsupport.h"

using namespace zant;

namespace {

QByteArray noisePng(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(int(Random(256)), int(Random(256)), (x * y) & 0xFF));
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png;
}

// A quiz-like document: marker lines ("Q$NN"), statement runs in alternating formats,
// line breaks, and `pictures` pictures spread through it.
QByteArray generate(int elements, int pictures)
{
    SetRandSeed(42);
    RichQuizDocument d;
    const QByteArray png = pictures > 0 ? noisePng(160, 120) : QByteArray();
    const int pictureEvery = pictures > 0 ? elements / pictures : elements + 1;
    int marker = 0;
    for (int i = 0; d.count() < elements; ++i) {
        if (pictures > 0 && i % pictureEvery == pictureEvery - 1) {
            auto pic = std::make_unique<TPictureElement>();
            pic->SetPictureData(png);
            pic->SetPictureWidth(160);
            pic->SetPictureHeight(120);
            d.appendElement(std::move(pic));
            continue;
        }
        switch (i % 4) {
        case 0: d.AddText(QStringLiteral("Q$%1").arg(marker++, 2, 10, QLatin1Char('0'))); break;
        case 1: d.AddLineBreak(); break;
        case 2: d.AddText(QStringLiteral("Enunțul întrebării %1, cu răspunsuri ").arg(i), 0xFF000000u + quint32(i % 7)); break;
        case 3: d.AddLineBreak(); break;
        }
    }
    return d.SaveToBytes();
}

const QByteArray &bigDoc()
{
    static const QByteArray bytes = generate(10000, 20);
    return bytes;
}

// Times pass(bytes) over the large document's bytes, round after round.
template <class Pass>
void timePass(benchmark::State &state, Pass pass)
{
    const QByteArray &bytes = bigDoc();
    for (auto _ : state)
        benchmark::DoNotOptimize(pass(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void BM_ReferenceChecksum(benchmark::State &state)
{
    timePass(state, [](const QByteArray &bytes) {
        quint64 sum = 0;
        for (const char c : bytes)
            sum = sum * 31 + quint8(c);
        return sum;
    });
}
BENCHMARK(BM_ReferenceChecksum);

// The cheapest pass: a plain byte sum, which the compiler vectorises.
void BM_ReferenceByteSum(benchmark::State &state)
{
    timePass(state, [](const QByteArray &bytes) {
        quint64 sum = 0;
        for (const char c : bytes)
            sum += quint8(c);
        return sum;
    });
}
BENCHMARK(BM_ReferenceByteSum);

void BM_Load(benchmark::State &state)
{
    timePass(state, [](const QByteArray &bytes) {
        RichQuizDocument d;
        d.LoadFromBytes(bytes);
        return d.count();
    });
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_GetAsText(benchmark::State &state)
{
    RichQuizDocument d;
    d.LoadFromBytes(bigDoc());
    for (auto _ : state) {
        d.editElement(0); // drop the cached text so it is built again
        benchmark::DoNotOptimize(d.GetAsText().size());
    }
    state.counters["elements"] = d.count();
}
BENCHMARK(BM_GetAsText)->Unit(benchmark::kMicrosecond);

// Times SetSelStart/SetSelLength (4 characters) at each of the positions, round after round.
void timeSelectionCalls(benchmark::State &state, RichQuizDocument &d, const std::vector<int> &calls)
{
    for (auto _ : state) {
        for (int p : calls) {
            d.SetSelStart(p);
            d.SetSelLength(4);
        }
        benchmark::DoNotOptimize(d.SelectionTo());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(calls.size()));
}

// 1,000 SetSelStart/SetSelLength pairs on the document's markers, in reading order as a
// quiz reader visits them (wrapping around on a small document).
void BM_MarkerCalls(benchmark::State &state)
{
    const int elements = int(state.range(0));
    RichQuizDocument d;
    d.LoadFromBytes(elements == 10000 ? bigDoc() : generate(elements, elements >= 1000 ? 20 : 2));
    const QString text = d.GetAsText();
    std::vector<int> markers;
    for (qsizetype p = text.indexOf(u"Q$"); p >= 0; p = text.indexOf(u"Q$", p + 1))
        markers.push_back(int(p));
    std::vector<int> calls(1000);
    const size_t stride = std::max<size_t>(1, markers.size() / 1000);
    for (size_t i = 0; i < calls.size(); ++i)
        calls[i] = markers[(i * stride) % markers.size()];
    timeSelectionCalls(state, d, calls);
    state.counters["elements"] = d.count();
}
BENCHMARK(BM_MarkerCalls)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same calls at random positions (no locality to exploit).
void BM_RandomCalls(benchmark::State &state)
{
    const int elements = int(state.range(0));
    RichQuizDocument d;
    d.LoadFromBytes(elements == 10000 ? bigDoc() : generate(elements, 2));
    SetRandSeed(7);
    std::vector<int> calls(1000);
    for (int &p : calls)
        p = int(Random(uint32_t(d.TextLength())));
    timeSelectionCalls(state, d, calls);
}
BENCHMARK(BM_RandomCalls)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Save(benchmark::State &state)
{
    RichQuizDocument d;
    d.LoadFromBytes(bigDoc());
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray out = d.SaveToBytes();
        size = out.size();
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// Saving merges runs of equal format into one: N one-word runs of the same format
// become a single run. The reference appends the same N words to one string, the
// least any merge must do; the merge should stay within a small factor of it at
// every N (it grew with N squared when each step copied the whole run).
void BM_TidyEqualRuns(benchmark::State &state)
{
    const int runs = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        RichQuizDocument d;
        for (int i = 0; i < runs; ++i)
            d.appendElement(std::make_unique<TTextElement>(QStringLiteral("cuvânt ")));
        state.ResumeTiming();
        d.Tidy();
        benchmark::DoNotOptimize(d.count());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * runs);
}
BENCHMARK(BM_TidyEqualRuns)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReferenceAppendRuns(benchmark::State &state)
{
    const int runs = int(state.range(0));
    const QString word = QStringLiteral("cuvânt ");
    for (auto _ : state) {
        QString all;
        for (int i = 0; i < runs; ++i)
            all.append(word);
        benchmark::DoNotOptimize(all.constData());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * runs);
}
BENCHMARK(BM_ReferenceAppendRuns)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

ZANT_BENCH_MAIN(zant::bench::App::None)
