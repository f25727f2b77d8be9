// Feeds arbitrary bytes to the ".sccx" reader: headers and items are cut by both windows'
// ranges without reading outside the document; what has a count is encoded again and
// keeps it.
#include "quizzes/text/columnsort/columnsortformat.h"

#include "fuzz/support/fuzzdocument.h"

using namespace zant;
using namespace zant::columnsort;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return zant::fuzz::withCountedDocument(data, size, columnsort::readCount, [](RichQuizDocument &work, int n) {
        if (n < 0 || n > 9)
            __builtin_trap(); // one digit
        RichQuizDocument statement;
        readStatement(work, statement, Reader::Creator);
        std::vector<std::unique_ptr<RichQuizDocument>> docs;
        std::vector<ColumnRef> columns;
        for (int c = 0; c < n; ++c) {
            RichQuizDocument player;
            readHeader(work, c, player, Reader::Player);
            docs.push_back(std::make_unique<RichQuizDocument>());
            readHeader(work, c, *docs.back(), Reader::Creator);
            ColumnRef ref{docs.back().get(), {}};
            for (int k = 0; k < kItemSlots; ++k) {
                readItem(work, c, k, player, Reader::Player);
                isShownItem(player);
                docs.push_back(std::make_unique<RichQuizDocument>());
                readItem(work, c, k, *docs.back(), Reader::Creator);
                ref.items.push_back(docs.back().get());
            }
            columns.push_back(ref);
        }
        RichQuizDocument again;
        buildSccx(again, statement, n, columns);
        if (!again.GetAsText().endsWith(QStringLiteral("&&&")))
            __builtin_trap();
    });
}
