// Feeds arbitrary input to the ".crws" reader (both readers' statement ranges): the first
// byte chooses whether the rest is a rich document stream or the plain text of one;
// what reads is written again and must read back with the same grid.
#include "quizzes/tables/staticcrossword/staticcrosswordformat.h"

#include "fuzz/support/fuzzdocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace zant::staticcrossword;
    return zant::fuzz::withDocumentInput(data, size, [](uint8_t mode, zant::RichQuizDocument &doc) {
        const StatementRange range = (mode & 2) ? StatementRange::Player : StatementRange::Creator;
        StaticCrossword d = readStaticCrossword(doc, range);
        if (d.columns < 1 || d.rows < 1 || d.columns > kMaxSide || d.rows > kMaxSide ||
            d.cells.size() != size_t(d.columns) * size_t(d.rows))
            __builtin_trap();
        zant::RichQuizDocument out;
        buildStaticCrossword(out, *d.statement, d.columns, d.rows, d.cells, zant::fuzz::pointers(d.vertical),
                             zant::fuzz::pointers(d.horizontal));
        const QString statement = d.statement->GetAsText();
        if (!statement.contains(QLatin1Char('$'))) {
            StaticCrossword again = readStaticCrossword(out, range);
            if (again.columns != d.columns || again.rows != d.rows || again.cells != d.cells)
                __builtin_trap();
        }
    });
}
