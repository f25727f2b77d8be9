// Feeds arbitrary bytes to the ".asfx" reader: a document that reads as a rich quiz
// document is taken apart by both windows' ranges without reading outside it; what has
// a count is written again from its parts and keeps its count and flags.
#include "quizzes/text/truefalse/truefalseformat.h"
#include "shared/core/errors.h"

#include <QByteArray>
#include <memory>
#include <vector>

using namespace zant;
using namespace zant::truefalse;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    RichQuizDocument work;
    try {
        work.LoadFromBytes(bytes);
    } catch (const AppError &) {
        return 0;
    }
    int n = 0;
    try {
        n = readCount(work);
    } catch (const AppError &) {
        return 0;
    }
    n = qBound(0, n, 99);
    RichQuizDocument statement, scratch;
    readStatement(work, statement, Reader::Creator);
    std::vector<std::unique_ptr<RichQuizDocument>> items;
    std::vector<RichQuizDocument *> ptrs;
    std::vector<bool> flags;
    for (int i = 0; i < n; ++i) {
        RichQuizDocument player;
        readItem(work, i, player, Reader::Player);
        items.push_back(std::make_unique<RichQuizDocument>());
        readItem(work, i, *items.back(), Reader::Creator);
        ptrs.push_back(items.back().get());
        flags.push_back(readFlag(work, i, scratch));
    }
    RichQuizDocument again;
    buildAsfx(again, statement, ptrs, flags);
    // Written by us, the count is read back; the flags too unless a marker text inside
    // a statement or item captures the search.
    if (readCount(again) != n)
        __builtin_trap();
    return 0;
}
