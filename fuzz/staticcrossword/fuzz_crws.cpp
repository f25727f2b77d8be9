// Feeds arbitrary input to the ".crws" reader (both readers' statement ranges): the first
// byte chooses whether the rest is a rich document stream or the plain text of one;
// what reads is written again and must read back with the same grid.
#include "quizzes/tables/staticcrossword/staticcrosswordformat.h"

#include "shared/core/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace zant::staticcrossword;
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
        StaticCrossword d = readStaticCrossword(doc, range);
        if (d.columns < 1 || d.rows < 1 || d.columns > kMaxSide || d.rows > kMaxSide ||
            d.cells.size() != size_t(d.columns) * size_t(d.rows))
            __builtin_trap();
        std::vector<zant::RichQuizDocument *> v, h;
        for (const auto &p : d.vertical)
            v.push_back(p.get());
        for (const auto &p : d.horizontal)
            h.push_back(p.get());
        zant::RichQuizDocument out;
        buildStaticCrossword(out, *d.statement, d.columns, d.rows, d.cells, v, h);
        const QString statement = d.statement->GetAsText();
        if (!statement.contains(QLatin1Char('$'))) {
            StaticCrossword again = readStaticCrossword(out, range);
            if (again.columns != d.columns || again.rows != d.rows || again.cells != d.cells)
                __builtin_trap();
        }
    } catch (const zant::AppError &) {
    }
    return 0;
}
