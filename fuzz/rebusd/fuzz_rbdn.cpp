// Feeds arbitrary input to the ".rbdn" reader: the first byte chooses whether the rest is
// a rich document stream or the plain text of one (so the marker arithmetic is reached
// often), then the words are laid out and the grid and legend built, as the player does.
#include "quizzes/generated/rebusd/crosswordgrid.h"
#include "quizzes/generated/rebusd/rebusdformat.h"

#include "shared/core/errors.h"
#include "shared/core/random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace zant::rebusd;
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    zant::RichQuizDocument doc;
    try {
        if (data[0] & 1)
            doc.LoadFromBytes(bytes);
        else
            doc.AddMultiLineText(QString::fromUtf8(bytes));
        const StatementRange range = (data[0] & 2) ? StatementRange::Player : StatementRange::Creator;
        RebusDData d = readRebusD(doc, range);
        if (d.words.size() != qsizetype(d.descriptions.size()))
            __builtin_trap();
        zant::SetRandSeed(data[0]);
        LayoutParams params;
        params.maxWords = 50;
        CrosswordLayout engine(params);
        QStringList words;
        for (const QString &w : d.words)
            words << listWord(w);
        const LayoutResult r = engine.run(words);
        const CrosswordGrid g = buildGrid(r.lines, d.words);
        if (!g.cells.empty() && g.cells.size() != size_t(g.ncn) * size_t(g.nln))
            __builtin_trap();
        std::vector<zant::RichQuizDocument *> descs;
        for (const auto &p : d.descriptions)
            descs.push_back(p.get());
        zant::RichQuizDocument legend;
        buildLegend(legend, *d.statement, g.memo5, descs);
        zant::RichQuizDocument out;
        buildRebusD(out, *d.statement, d.words, descs);
    } catch (const zant::AppError &) {
    }
    return 0;
}
