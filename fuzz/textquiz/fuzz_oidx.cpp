// Feeds arbitrary bytes to the ".oidx" reader: every part is cut without reading outside
// the document; what has a count is written again and keeps it.
#include "quizzes/text/ideaorder/ideaorderformat.h"

#include "fuzz/support/fuzzdocument.h"

using namespace zant;
using namespace zant::ideaorder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return zant::fuzz::withCountedDocument(data, size, ideaorder::readCount, [](RichQuizDocument &work, int n) {
        if (n < 0 || n > 9)
            __builtin_trap(); // one digit
        RichQuizDocument statement;
        readPart(work, 0, statement);
        std::vector<std::unique_ptr<RichQuizDocument>> ideas;
        for (int k = 1; k <= n; ++k) {
            ideas.push_back(std::make_unique<RichQuizDocument>());
            readPart(work, k, *ideas.back());
        }
        RichQuizDocument again;
        buildOidx(again, statement, zant::fuzz::pointers(ideas));
        if (readCount(again) != n)
            __builtin_trap();
    });
}
