// Feeds arbitrary bytes to the ".asfx" reader: a document that reads as a rich quiz
// document is taken apart by both windows' ranges without reading outside it; what has
// a count is written again from its parts and keeps its count and flags.
#include "quizzes/text/truefalse/truefalseformat.h"

#include "fuzz/support/fuzzdocument.h"

using namespace zant;
using namespace zant::truefalse;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return zant::fuzz::withCountedDocument(data, size, truefalse::readCount, [](RichQuizDocument &work, int n) {
        n = qBound(0, n, 99);
        RichQuizDocument statement, scratch;
        readStatement(work, statement, Reader::Creator);
        std::vector<std::unique_ptr<RichQuizDocument>> items;
        std::vector<bool> flags;
        for (int i = 0; i < n; ++i) {
            RichQuizDocument player;
            readItem(work, i, player, Reader::Player);
            items.push_back(std::make_unique<RichQuizDocument>());
            readItem(work, i, *items.back(), Reader::Creator);
            flags.push_back(readFlag(work, i, scratch));
        }
        RichQuizDocument again;
        buildAsfx(again, statement, zant::fuzz::pointers(items), flags);
        // Written by us, the count is read back; the flags too unless a marker text inside
        // a statement or item captures the search.
        if (readCount(again) != n)
            __builtin_trap();
    });
}
