/*
 * Turns label boxes and a rich statement into one document and back again. Writing puts down the
 * plain lines first and merges the statement in between the two markers. Reading finds both
 * markers as positions in the document's plain text, parses the lines before the first one, and
 * cuts the elements between them out of the rich document, so formats survive. The helpers for ";"
 * lists stand apart because the player and the creator read the same label line differently.
 */
#include "labelledformat.h"

#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/richdoc/richfragmentsdoc.h"

#include <cmath>

namespace zant::labelled {

namespace {

const QString kHeadMarker = QStringLiteral("$$$$");
const QString kEndMarker = QStringLiteral("&&&&");
const QString kLineBreak = QStringLiteral("\r\n");

FormatError damaged(const QString &what)
{
    return FormatError(QStringLiteral("The file is not a labelled-text quiz: %1.").arg(what));
}

int intField(const QString &text, const QString &what)
{
    const std::optional<int32_t> v = TryStrToInt(text);
    if (!v)
        throw damaged(QStringLiteral("%1 \"%2\" is not a whole number").arg(what, text));
    return *v;
}

// The limit is on the absolute value, so negative numbers pass. The isfinite test is needed as
// well because NaN compares false with any limit.
double numberField(const QString &text, const QString &what)
{
    const std::optional<double> v = TryStrToFloat(text);
    if (!v || !std::isfinite(*v) || std::fabs(*v) > kMaxExtent)
        throw damaged(QStringLiteral("%1 \"%2\" is not a position or size").arg(what, text));
    return *v;
}

QString whole(double v)
{
    return QString::number(Round(v));
}

// The element copies of work's plain-text range [begin, end) into out (cleared first).
// Elements without text (pictures, tab carriers) lying at a range end are copied too, so
// a statement that starts or ends with a picture keeps it.
void copyElements(const RichQuizDocument &work, int begin, int end, RichQuizDocument &out)
{
    // out is emptied before the first element is read, so it must not be the same document as
    // work.
    out.Clear();
    // pos adds up TextCount over the elements; it has to agree with positions in GetAsText, from
    // which begin and end are taken.
    int pos = 0;
    for (int i = 0; i < work.count(); ++i) {
        const TREElement &e = work.element(i);
        const int a = pos;
        const int b = pos + e.TextCount();
        pos = b;
        if (a == b) {
            // Both ends count here, unlike for text: an element without text at position end has
            // no width that could tell it apart from the range.
            if (a >= begin && a <= end)
                out.appendElement(e.clone());
            continue;
        }
        // For a run covering 10 to 15 and the range 12 to 14, lo is 12 and hi is 14, so mid(2, 2)
        // keeps its third and fourth characters.
        const int lo = std::max(a, begin);
        const int hi = std::min(b, end);
        if (lo >= hi)
            continue;
        if (e.isTextRun()) {
            // Cloning first and then replacing the text lets the cut piece keep the run's
            // formatting.
            std::unique_ptr<TREElement> piece = e.clone();
            piece->SetText(e.Text().mid(lo - a, hi - lo));
            out.appendElement(std::move(piece));
        } else if (lo == a && hi == b) {
            // Other elements with text are not cut: one that straddles an end of the range is left
            // out.
            out.appendElement(e.clone());
        }
    }
}

} // namespace

QString completeLabelLine(const QString &line)
{
    return line.endsWith(QLatin1Char(';')) ? line : line + QLatin1Char(';');
}

QString rightAnswer(const QString &choices)
{
    const qsizetype c = choices.indexOf(QLatin1Char(';'));
    return c < 0 ? QString() : choices.left(c);
}

QStringList playerChoices(const QString &choices)
{
    // "cat;dog;x" splits into cat, dog and x, and loses x. "cat" alone loses its only part and
    // then gets the empty item.
    QStringList items = choices.split(QLatin1Char(';'));
    items.removeLast(); // the text after the last ";"
    if (items.isEmpty())
        items << QString();
    return items;
}

QStringList loadedChoices(const QString &choices)
{
    return choices.split(QLatin1Char(';'));
}

QStringList builtChoices(const QString &line)
{
    const QStringList parts = line.split(QLatin1Char(';'));
    QStringList items;
    // The loop stops before the last part, so only inner empty items are dropped: "cat;;dog;"
    // gives cat, dog and an empty last item.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        if (!parts[i].isEmpty())
            items << parts[i];
    items << parts.last();
    return items;
}

QString builtBoxText(const QString &line)
{
    const qsizetype c = line.indexOf(QLatin1Char(';'));
    return c < 0 ? line : line.left(c);
}

double builtBoxWidth(const QStringList &choices)
{
    qsizetype longest = 0;
    for (const QString &c : choices)
        longest = std::max(longest, c.size());
    // A longest choice of 10 characters gives 10 × 14 × 0.65 + 15 = 106.
    return double(longest) * 14 * 0.65 + 15;
}

QString headerLine(int n, int width, int height)
{
    return QStringLiteral("@%1:%2:%3").arg(n).arg(width).arg(height);
}

QString boxLine(const LabelBoxLine &box)
{
    const QChar c(QLatin1Char(':'));
    return whole(box.X) + c + whole(box.Y) + c + whole(box.BW) + c + whole(box.BH) + c + box.choices;
}

void buildLbtt(RichQuizDocument &work, RichQuizDocument &statement, int width, int height,
               const std::vector<LabelBoxLine> &boxes)
{
    QStringList lines;
    // N is taken from the vector, so it agrees with the lines added below. A label line must hold
    // no line break, since readLbtt splits the box lines there.
    lines << headerLine(int(boxes.size()), width, height);
    for (const LabelBoxLine &b : boxes)
        lines << boxLine(b);
    work.Clear();
    work.AddMultiLineText(lines.join(kLineBreak));
    work.AddLineBreak();
    work.AddText(kHeadMarker);
    work.AddLineBreak();
    // The blank asked for here is the one statementRange takes off again before the end marker.
    MergeRED(statement, work, MergeTrailer::Blank);
    work.AddLineBreak();
    work.AddText(kEndMarker);
}

// Example: in "@0:5:5", break, "$$$$", break, "Hi ", break, "&&&&" the head marker is at 8, so
// begin is 12 and then 14 past the break. The end marker is at 19; dropping the break gives 17 and
// dropping the blank gives 16, which leaves "Hi".
StatementRange statementRange(const RichQuizDocument &work)
{
    const QString T = work.GetAsText();
    const int k = int(T.indexOf(kHeadMarker));
    if (k < 0)
        return {};
    int begin = k + int(kHeadMarker.size());
    if (QStringView(T).mid(begin, 2) == kLineBreak)
        begin += 2;
    const int m = int(T.lastIndexOf(kEndMarker));
    if (m < begin) // cut short: the statement runs to the end
        return {begin, int(T.size())};
    int end = m;
    // The break goes before the blank, the reverse of the writing order. Comparing with begin
    // keeps an empty statement from losing the break that follows the head marker, which would put
    // end before begin.
    if (end - 2 >= begin && QStringView(T).mid(end - 2, 2) == kLineBreak)
        end -= 2;
    // Just one blank is removed, so blanks the statement itself ends with stay.
    if (end - 1 >= begin && T.at(end - 1) == QLatin1Char(' '))
        end -= 1;
    return {begin, end};
}

QString damagedFileMessage()
{
    // Built through damaged() so that a failed load and a missing end marker are reported in the
    // same words.
    return damaged(QStringLiteral("it is damaged or cut short")).message();
}

LbttQuiz readLbtt(RichQuizDocument &work, RichQuizDocument &statement)
{
    const QString T = work.GetAsText();
    const int k = int(T.indexOf(kHeadMarker));
    if (k < 0)
        throw damaged(QStringLiteral("its marker \"$$$$\" is missing"));
    QString head = T.left(k);
    if (head.endsWith(kLineBreak))
        head.chop(2);
    const QStringList lines = head.split(kLineBreak);

    // Header: N from the second character up to the first ":", then W and H.
    const QString &first = lines.first();
    const QStringList fields = first.mid(1).split(QLatin1Char(':'));
    if (first.isEmpty() || fields.size() != 3)
        throw damaged(QStringLiteral("its first line \"%1\" is not \"@N:W:H\"").arg(first));
    const int n = intField(fields[0], QStringLiteral("the number of boxes"));
    LbttQuiz quiz;
    quiz.W = intField(fields[1], QStringLiteral("the width"));
    quiz.H = intField(fields[2], QStringLiteral("the height"));
    if (n < 0 || quiz.W < 0 || quiz.H < 0 || quiz.W > kMaxExtent || quiz.H > kMaxExtent)
        throw damaged(QStringLiteral("its first line \"%1\" is out of range").arg(first));
    // Tested before the reserve and the loop: lines[i] then exists for i up to n, and a huge N
    // cannot ask for memory. Lines beyond N are ignored.
    if (lines.size() - 1 < n)
        throw damaged(QStringLiteral("it holds %1 box lines instead of %2").arg(lines.size() - 1).arg(n));

    quiz.boxes.reserve(size_t(n));
    for (int i = 1; i <= n; ++i) {
        const QString &line = lines[i];
        LabelBoxLine box;
        qsizetype at = 0;
        double *numbers[] = {&box.X, &box.Y, &box.BW, &box.BH};
        // "10:20:80:19:cat;dog;" gives 10, 20, 80 and 19 and leaves at on 12, so choices is
        // "cat;dog;". Only the first four colons separate fields; later ones belong to the
        // choices.
        for (double *v : numbers) {
            const qsizetype c = line.indexOf(QLatin1Char(':'), at);
            if (c < 0)
                throw damaged(QStringLiteral("box line %1 \"%2\" has fewer than four \":\"").arg(i).arg(line));
            *v = numberField(line.mid(at, c - at), QStringLiteral("box line %1: the field").arg(i));
            at = c + 1;
        }
        box.choices = line.mid(at);
        quiz.boxes.push_back(box);
    }

    // The statement ends with "&&&&": a file cut short lacks it.
    if (T.lastIndexOf(kEndMarker) < k + int(kHeadMarker.size()))
        throw FormatError(damagedFileMessage());
    const StatementRange r = statementRange(work);
    // The statement is touched last, after every check that can throw a FormatError here.
    copyElements(work, r.begin, r.end, statement);
    return quiz;
}

LbttQuiz readLbttFile(const QString &path, RichQuizDocument &statement)
{
    RichQuizDocument work;
    loadQuizFile(work, path, damagedFileMessage());
    return readLbtt(work, statement);
}

} // namespace zant::labelled
