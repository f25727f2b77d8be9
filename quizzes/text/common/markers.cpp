/*
 * Finds markers in a document's plain text and copies ranges between them; a missing marker gives
 * -1, which copyRange turns into an empty target.
 */
#include "markers.h"

namespace zant::textquiz {

int Find(const RichQuizDocument &doc, const QString &marker)
{
    return int(doc.GetAsText().indexOf(marker));
}

bool copyRange(RichQuizDocument &source, RichQuizDocument &target, int p1, int p2, const LoadRedOptions &options)
{
    int length = 0;
    // For p1 = 4 and p2 = 7 the lengths are 4, 4 and 3; for p1 = p2 only AlwaysInclusive copies
    // anything.
    switch (options.length) {
    case LoadRedLength::InclusiveAfter: length = p2 > p1 ? p2 - p1 + 1 : 0; break;
    case LoadRedLength::AlwaysInclusive: length = p2 - p1 + 1; break;
    case LoadRedLength::ExcludeLast: length = p2 > p1 ? p2 - p1 : 0; break;
    }
    if (p1 < 0 || length < 1 || p1 >= source.TextLength()) {
        target.Clear();
        return false;
    }
    LoadRED(source, target, p1, p2, options);
    return true;
}

} // namespace zant::textquiz
