// Feeds arbitrary input to the ".rbdn" reader: the first byte chooses whether the rest is
// a rich document stream or the plain text of one (so the marker arithmetic is reached
// often), then the words are laid out and the grid and legend built, as the player does.
#include "quizzes/generated/rebusd/crosswordgrid.h"
#include "quizzes/generated/rebusd/rebusdformat.h"

#include "fuzz/support/fuzzdocument.h"
#include "shared/core/random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace zant::rebusd;
    return zant::fuzz::withDocumentInput(data, size, [](uint8_t mode, zant::RichQuizDocument &doc) {
        const StatementRange range = (mode & 2) ? StatementRange::Player : StatementRange::Creator;
        RebusDData d = readRebusD(doc, range);
        if (d.words.size() != qsizetype(d.descriptions.size()))
            __builtin_trap();
        zant::SetRandSeed(mode);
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
        const std::vector<zant::RichQuizDocument *> descs = zant::fuzz::pointers(d.descriptions);
        zant::RichQuizDocument legend;
        buildLegend(legend, *d.statement, g.memo5, descs);
        zant::RichQuizDocument out;
        buildRebusD(out, *d.statement, d.words, descs);
    });
}
