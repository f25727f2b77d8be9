// Feeds arbitrary bytes to the ".oidx" reader: every part is cut without reading outside
// the document; what has a count is written again and keeps it.
#include "quizzes/text/ideaorder/ideaorderformat.h"
#include "shared/core/errors.h"

#include <QByteArray>
#include <memory>
#include <vector>

using namespace zant;
using namespace zant::ideaorder;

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
    if (n < 0 || n > 9)
        __builtin_trap(); // one digit
    RichQuizDocument statement;
    readPart(work, 0, statement);
    std::vector<std::unique_ptr<RichQuizDocument>> ideas;
    std::vector<RichQuizDocument *> ptrs;
    for (int k = 1; k <= n; ++k) {
        ideas.push_back(std::make_unique<RichQuizDocument>());
        readPart(work, k, *ideas.back());
        ptrs.push_back(ideas.back().get());
    }
    RichQuizDocument again;
    buildOidx(again, statement, ptrs);
    if (readCount(again) != n)
        __builtin_trap();
    return 0;
}
