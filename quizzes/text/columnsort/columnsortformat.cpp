/*
 * Writes a quiz into one rich document whose parts are set off by text markers, and reads the
 * parts back by finding those markers. The readers rely on the exact blanks and line breaks that
 * writeSccx leaves around the markers, so the two sides must change together. readCount is the
 * check to run first, since readStatement assumes that "Q$" is there. The Reader argument selects
 * how a range is copied and whether the writer's closing blank is kept.
 */
#include "columnsortformat.h"

#include "quizzes/text/common/markers.h"
#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/richdoc/richfragmentsdoc.h"

namespace zant::columnsort {

using textquiz::copyRange;
using textquiz::Find;

void trimColumns(const std::vector<ColumnRef> &columns)
{
    for (const ColumnRef &col : columns) {
        trimRC(*col.header);
        for (RichQuizDocument *item : col.items)
            trimRC(*item);
    }
}

void buildSccx(RichQuizDocument &work, RichQuizDocument &statement, int nqs, const std::vector<ColumnRef> &columns)
{
    trimColumns(columns);
    writeSccx(work, statement, nqs, columns);
}

void writeSccx(RichQuizDocument &work, RichQuizDocument &statement, int nqs, const std::vector<ColumnRef> &columns)
{
    work.Clear();
    MergeRED(statement, work, MergeTrailer::Blank);
    work.AddLineBreak();
    work.AddText(QStringLiteral("Q$") + QString::number(nqs));
    int previousWritten = 0;
    for (size_t ci = 0; ci < columns.size(); ++ci) {
        const QString c = QString::number(ci);
        const ColumnRef &col = columns[ci];
        work.AddLineBreak();
        work.AddText(QStringLiteral("I$") + c);
        MergeRED(*col.header, work, MergeTrailer::Blank);
        work.AddLineBreak();
        work.AddText(QStringLiteral("I$") + c + QLatin1Char('&'));
        work.AddLineBreak();
        // Carries the index of the last item written for the column before, or -1 for the first
        // column. Three items in column 0 give CN$0_-1 and then CN$1_2; none would give CN$1_-1.
        const int m = ci == 0 ? -1 : previousWritten - 1;
        work.AddText(QStringLiteral("CN$") + c + QLatin1Char('_') + QString::number(m));
        int k = 0;
        for (RichQuizDocument *item : col.items) {
            // Blank items are passed over and k counts only the written ones, so boxes 0 and 3 of
            // column 0 become CL$0_0 and CL$0_1 and load back into boxes 0 and 1.
            if (TrimControls(item->GetAsText()).isEmpty())
                continue;
            const QString marker = QStringLiteral("CL$") + c + QLatin1Char('_') + QString::number(k);
            work.AddLineBreak();
            work.AddText(marker);
            work.AddLineBreak();
            MergeRED(*item, work, MergeTrailer::Blank);
            work.AddLineBreak();
            work.AddText(marker + QLatin1Char('&'));
            ++k;
        }
        previousWritten = k;
    }
    work.AddLineBreak();
    work.AddText(QStringLiteral("&&&"));
}

static FormatError notColumnSort(const QString &why)
{
    return FormatError(QStringLiteral("The file is not a column-sorting quiz: %1.").arg(why));
}

QString damagedFileMessage()
{
    return notColumnSort(QStringLiteral("it is damaged or cut short")).message();
}

int readCount(const RichQuizDocument &work)
{
    const int p = Find(work, QStringLiteral("Q$"));
    if (p < 0)
        throw notColumnSort(QStringLiteral("its count marker \"Q$\" is missing"));
    // Takes a single character after the marker, so counts stop at 9: "Q$12" would read as 1.
    const int n = StrToInt(QStringView(work.GetAsText()).mid(p + 2, 1));
    // The file ends with "&&&": one cut short lacks it.
    if (Find(work, QStringLiteral("&&&")) < 0)
        throw FormatError(damagedFileMessage());
    return n;
}

// The half-open range [a, b): the player's own LoadRED copies b - a positions; the
// creator's family LoadRED copies first..last inclusively with last = b - 1.
static bool copyHalfOpen(RichQuizDocument &work, RichQuizDocument &target, int a, int b, Reader reader)
{
    if (reader == Reader::Player)
        return copyRange(work, target, a, b, LoadRedOptions::excludeLast());
    return copyRange(work, target, a, b - 1, LoadRedOptions::inclusiveAfter());
}

void readStatement(RichQuizDocument &work, RichQuizDocument &target, Reader reader)
{
    const int p = Find(work, QStringLiteral("Q$"));
    // Backs over the two-position line break before the marker. With "Abc", a blank and the break,
    // "Q$" is at 6 and end is 4; the creator also drops the blank and copies [0, 3).
    int end = p - 2;
    if (reader == Reader::Creator && p >= 3 && work.GetAsText().at(p - 3) == QLatin1Char(' '))
        end = p - 3; // the writer's closing blank
    copyHalfOpen(work, target, 0, end, reader);
}

void readHeader(RichQuizDocument &work, int c, RichQuizDocument &target, Reader reader)
{
    const QString col = QString::number(c);
    const int a = Find(work, QStringLiteral("I$") + col);
    const int b = Find(work, QStringLiteral("I$") + col + QLatin1Char('&'));
    if (a < 0 || b < 0) {
        target.Clear();
        return;
    }
    // Skips the three characters of "I$" and a one-digit column, and stops before the blank and
    // line break that precede the closing marker.
    copyHalfOpen(work, target, a + 3, b - 3, reader);
}

bool readItem(RichQuizDocument &work, int c, int k, RichQuizDocument &target, Reader reader)
{
    const QString marker = QStringLiteral("CL$") + QString::number(c) + QLatin1Char('_') + QString::number(k);
    const int a = Find(work, marker);
    const int b = Find(work, marker + QLatin1Char('&'));
    if (a < 0 || b < 0) {
        target.Clear();
        return false;
    }
    if (reader == Reader::Player)
        return copyHalfOpen(work, target, a + 8, b - 3, reader);
    // Adding 8 passes the six-character marker and its line break, which holds for one-digit c and
    // k. The range still includes the writer's blank, so fewer than two positions means no text:
    // with content at 48, "x" and its blank end at 50 and are read, while a lone blank ends at 49
    // and is not.
    if ((b - 2) - (a + 8) < 2) {
        target.Clear();
        return false;
    }
    return copyHalfOpen(work, target, a + 8, b - 2, reader);
}

bool isShownItem(const RichQuizDocument &item)
{
    const QString text = item.GetAsText();
    return !text.isEmpty() && text != QLatin1String("\r\n");
}

} // namespace zant::columnsort
