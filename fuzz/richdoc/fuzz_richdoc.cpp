// Feeds arbitrary bytes to the rich quiz document reader, then exercises what a quiz reader
// does with the result: plain text, positions, a selection copy, and a load, save,
// load round trip that must keep the text and, once reloaded, the bytes.
#include "shared/core/errors.h"
#include "shared/richdoc/richquizdocument.h"
#include "fuzz/support/fuzzinput.h"

#include <QBuffer>
#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = zant::fuzz::inputBytes(data, size);
    zant::RichQuizDocument doc;
    try {
        doc.LoadFromBytes(bytes);
    } catch (const zant::FormatError &) {
        return 0;
    }
    const QString text = doc.GetAsText();
    const int total = doc.TextLength();
    for (int p = 0; p <= total + 1 && p < 64; p += 3) {
        doc.SetSelStart(p);
        doc.SetSelLength((p * 7) % 11);
        (void)doc.SelectedText();
    }
    doc.SetSelStart(total / 3);
    doc.SetSelLength(total / 3);
    const QByteArray fragment = doc.SaveSelectionToBytes();
    zant::RichQuizDocument copy;
    copy.LoadFromBytes(fragment);
    const QByteArray saved = doc.SaveToBytes();
    zant::RichQuizDocument again;
    again.LoadFromBytes(saved);
    // Load, save, load: what was saved reads back to the same text and the same elements,
    // and a reloaded document saves to the same bytes each time. Bytes are compared from
    // the first reload on: loading clears the selection by rule (the first save still has
    // it), and the first save writes a font size 0 as 8 and an empty font name not at all.
    if (again.GetAsText() != doc.GetAsText() || again.TextLength() != doc.TextLength()
        || again.count() != doc.count())
        __builtin_trap();
    for (int i = 0; i < doc.count(); ++i) {
        if (again.element(i).CN() != doc.element(i).CN() || again.element(i).FontStyle() != doc.element(i).FontStyle())
            __builtin_trap();
    }
    {
        const QByteArray resaved = again.SaveToBytes();
        zant::RichQuizDocument third;
        third.LoadFromBytes(resaved);
        if (third.GetAsText() != doc.GetAsText() || third.SaveToBytes() != resaved)
            __builtin_trap();
    }
    again.LoadFromBytes(saved);
    again.SetSelStart(again.TextLength() / 2);
    QByteArray insert = fragment;
    QBuffer in(&insert);
    in.open(QIODevice::ReadOnly);
    again.InsertFromStream(in, 1.25);
    again.SetSelLength(3);
    in.seek(0);
    again.InsertSelectionFromStream(in);
    if (doc.ReplaceAll(QStringLiteral("  "), QStringLiteral(" ")) < 0)
        __builtin_trap();
    doc.SetSelStart(0);
    doc.SetSelLength(total / 2);
    doc.DeleteSelection();
    return 0;
}
