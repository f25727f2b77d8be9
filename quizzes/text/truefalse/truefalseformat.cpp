/*
 * Turns a true-or-false quiz into one rich document and back. Writing puts text markers around
 * each item; reading finds those markers by text search and copies the ranges between them by
 * fixed offsets, so the marker lengths and the offsets must change together. readCount comes
 * first: it yields the bound for the item index and throws on a truncated document.
 */
#include "truefalseformat.h"

#include "quizzes/text/common/markers.h"
#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/richdoc/richfragmentsdoc.h"

namespace zant::truefalse {

using textquiz::copyRange;
using textquiz::Find;

static FormatError notTrueFalse(const QString &why)
{
    return FormatError(QStringLiteral("The file is not a true-or-false quiz: %1.").arg(why));
}

QString damagedFileMessage()
{
    return notTrueFalse(QStringLiteral("it is damaged or cut short")).message();
}

static QString flagDigit(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

void buildAsfx(RichQuizDocument &work, RichQuizDocument &statement, const std::vector<RichQuizDocument *> &items,
               const std::vector<bool> &flags)
{
    work.Clear();
    MergeRED(statement, work, MergeTrailer::Nothing);
    work.AddLineBreak();
    work.AddText(QStringLiteral("Q$") + IntToStrM(int(items.size())));
    for (size_t i = 0; i < items.size(); ++i) {
        // Item 2, if true, gets the tail "02_1". A flags vector shorter than items counts the rest
        // as false.
        const QString tail = IntToStrM(int(i)) + QLatin1Char('_') + flagDigit(i < flags.size() && flags[i]);
        work.AddLineBreak();
        work.AddText(QStringLiteral("R$") + tail);
        MergeRED(*items[i], work, MergeTrailer::Nothing);
        work.AddLineBreak();
        work.AddText(QStringLiteral("E$") + tail);
        work.AddLineBreak();
    }
}

int readCount(const RichQuizDocument &work)
{
    const int q = Find(work, QStringLiteral("Q$"));
    if (q < 0)
        throw notTrueFalse(QStringLiteral("its count marker \"Q$\" is missing"));
    // For "Q$03" this reads 3, and the next check looks for "E$02". A count of 0 has no end marker
    // to look for.
    const int n = StrToInt(QStringView(work.GetAsText()).mid(q + 2, 2));
    // The items are written in order: a file cut short lacks the last one's end marker.
    if (n > 0 && Find(work, QStringLiteral("E$") + IntToStrM(n - 1)) < 0)
        throw FormatError(damagedFileMessage());
    return n;
}

void readStatement(RichQuizDocument &work, RichQuizDocument &target, Reader reader)
{
    const int q = Find(work, QStringLiteral("Q$"));
    if (reader == Reader::Player) {
        copyRange(work, target, 0, q - 3, LoadRedOptions::alwaysInclusive());
    } else if (copyRange(work, target, 0, q - 2, LoadRedOptions::alwaysInclusive())) {
        AAA(target);
    }
}

void readItem(RichQuizDocument &work, int i, RichQuizDocument &target, Reader reader)
{
    // The search text stops before the flag, so "R$02" matches either truth value. The whole
    // marker "R$02_1" is 6 characters, hence r + 6 below.
    const int r = Find(work, QStringLiteral("R$") + IntToStrM(i));
    const int e = Find(work, QStringLiteral("E$") + IntToStrM(i));
    if (r < 0 || e < 0) {
        target.Clear();
        return;
    }
    if (copyRange(work, target, r + 6, e - 2, LoadRedOptions::alwaysInclusive()) && reader == Reader::Creator)
        AAA(target);
}

bool readFlag(RichQuizDocument &work, int i, RichQuizDocument &scratch)
{
    const int e = Find(work, QStringLiteral("E$") + IntToStrM(i));
    if (e < 0) {
        scratch.Clear();
        // In "E$02_1" the flag stands 5 characters after the E, hence e + 5 below.
        return false;
    }
    // Equal bounds copy exactly one position with this variant.
    copyRange(work, scratch, e + 5, e + 5, LoadRedOptions::alwaysInclusive());
    return scratch.GetAsText() == QLatin1String("1");
}

} // namespace zant::truefalse
