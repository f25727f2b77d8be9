/*
 * Writes and reads the text form of an idea-order quiz. buildOidx tidies the parts and joins them
 * between markers; a reader calls readCount first, which checks the file, and then readPart for
 * each part it wants.
 */
#include "ideaorderformat.h"

#include "quizzes/text/common/markers.h"
#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/richdoc/richfragmentsdoc.h"

namespace zant::ideaorder {

using textquiz::copyRange;
using textquiz::Find;

void tidyParts(RichQuizDocument &statement, const std::vector<RichQuizDocument *> &ideas)
{
    DDD(statement, DddMode::KeepPictures);
    for (RichQuizDocument *idea : ideas) {
        DDD(*idea, DddMode::KeepPictures);
        // Testing for the blank first lets a second pass, such as buildOidx after the creator's
        // own tidying, leave the idea unchanged.
        if (!idea->GetAsText().endsWith(QLatin1Char(' ')))
            idea->AddText(QStringLiteral(" "));
    }
}

void buildOidx(RichQuizDocument &work, RichQuizDocument &statement, const std::vector<RichQuizDocument *> &ideas)
{
    tidyParts(statement, ideas);
    work.Clear();
    work.AddText(QString::number(ideas.size()));
    work.AddLineBreak();
    work.AddText(QStringLiteral("@E0"));
    work.AddLineBreak();
    MergeRED(statement, work, MergeTrailer::Nothing);
    work.AddLineBreak();
    work.AddText(QStringLiteral("&E0"));
    // Two ideas give the marker order @E0, &E0, @E1, &E1, @E2, &E2, after a first line "2".
    for (size_t i = 0; i < ideas.size(); ++i) {
        const QString k = QString::number(i + 1);
        work.AddLineBreak();
        work.AddText(QStringLiteral("@E") + k);
        work.AddLineBreak();
        MergeRED(*ideas[i], work, MergeTrailer::Nothing);
        work.AddLineBreak();
        work.AddText(QStringLiteral("&E") + k);
    }
}

static FormatError notIdeaOrder(const QString &why)
{
    return FormatError(QStringLiteral("The file is not an idea-order quiz: %1.").arg(why));
}

QString damagedFileMessage()
{
    return notIdeaOrder(QStringLiteral("it is damaged or cut short")).message();
}

int readCount(const RichQuizDocument &work)
{
    const QString text = work.GetAsText();
    if (text.isEmpty())
        throw notIdeaOrder(QStringLiteral("it holds no text"));
    // Only one character is read: "3" means three ideas, and "&E3" must then be present.
    const int n = StrToInt(QStringView(text).left(1));
    // The parts are written in order: a file cut short lacks the last one's end marker.
    if (Find(work, QStringLiteral("&E") + QString::number(n)) < 0)
        throw FormatError(damagedFileMessage());
    return n;
}

void readPart(RichQuizDocument &work, int k, RichQuizDocument &target)
{
    const int a = Find(work, QStringLiteral("@E") + QString::number(k));
    const int b = Find(work, QStringLiteral("&E") + QString::number(k));
    if (a < 0 || b < 0) {
        target.Clear();
        return;
    }
    // The offsets skip a three-character marker and the two positions of its line break, and stop
    // before the break ahead of the end marker. They hold only while k is a single digit.
    copyRange(work, target, a + 5, b - 3, LoadRedOptions::alwaysInclusive());
}

} // namespace zant::ideaorder
