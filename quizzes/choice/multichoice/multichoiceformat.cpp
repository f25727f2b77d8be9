/*
 * Converts an ArcxQuiz to one rich document and back. encodeArcx checks the limits, then appends
 * fragments and marker lines in a fixed order; decodeArcx walks the markers in that same order
 * through a Reader, which holds the document's lines, and cuts out the fragments between them. The
 * byte and file functions only wrap these two. Both directions share the prefix functions, but the
 * marker lengths and digit offsets in decodeArcx are literals, so a change to a marker must be
 * made on both sides.
 */
#include "quizzes/choice/multichoice/multichoiceformat.h"

#include "shared/core/errors.h"
#include "shared/richdoc/richfragmentsdoc.h"

#include <QFile>

namespace zant::choice {

namespace {

void appendFragment(RichQuizDocument &doc, const Fragment &fragment)
{
    if (fragment.isEmpty())
        return;
    doc.LoadFromBytes(fragment); // appends the whole fragment, as MergeRED with no trailer
}

void appendMarker(RichQuizDocument &doc, const QString &marker)
{
    // The break comes first so that the marker starts a line of its own even after a fragment.
    // None is added after it: a caller that writes content next must add that break itself.
    doc.AddLineBreak();
    doc.AddText(marker);
}

const QString kNotArcx = QStringLiteral("Fișierul nu este un test cu alegere multiplă (%1).");

// Being noreturn, it lets decodeArcx use a line index right after the check for a negative one.
[[noreturn]] void missing(const QString &marker)
{
    throw FormatError(kNotArcx.arg(QStringLiteral("lipsește marcajul %1").arg(marker)));
}

bool twoDigits(QStringView s, int &value)
{
    // isDigit also accepts the digits of other scripts, which lie above '9' in Unicode, so the
    // extra comparisons keep ASCII digits only. On failure value is left as it was.
    if (s.size() != 2 || !s.at(0).isDigit() || !s.at(1).isDigit() || s.at(0).unicode() > '9'
        || s.at(1).unicode() > '9')
        return false;
    value = (s.at(0).unicode() - '0') * 10 + (s.at(1).unicode() - '0');
    return true;
}

class Reader {
public:
    explicit Reader(const RichQuizDocument &doc) : m_doc(doc), m_lines(linesOf(doc)) {}

    // The first line after `after` for which match holds; -1 when none.
    template <typename Match>
    int find(int after, Match match) const
    {
        for (int l = after + 1; l < int(m_lines.size()); ++l)
            if (match(m_lines[size_t(l)].text))
                return l;
        return -1;
    }
    int findExact(int after, const QString &text) const
    {
        return find(after, [&](const QString &t) { return t == text; });
    }
    int findPrefixed(int after, const QString &prefix, int length) const
    {
        // The exact length keeps out a longer line of text that merely begins like a marker.
        return find(after, [&](const QString &t) { return t.size() == length && t.startsWith(prefix); });
    }
    const QString &text(int line) const { return m_lines[size_t(line)].text; }
    // The elements between the line break that ends line `from` and the one that starts
    // line `to` (to > from).
    Fragment between(int from, int to) const
    {
        // With a marker at element 0, a break at 1, text at 2, a break at 3 and the next marker at
        // 4, the range runs from 2 up to, but not including, 3.
        const int first = m_lines[size_t(from)].end + 1;
        const int end = m_lines[size_t(to)].first - 1;
        return fragmentOf(m_doc, first, end);
    }
    Fragment before(int line) const { return fragmentOf(m_doc, 0, m_lines[size_t(line)].first - 1); }

private:
    // Held by reference, so the document must outlive the Reader and stay unchanged while the line
    // positions are in use.
    const RichQuizDocument &m_doc;
    std::vector<DocLine> m_lines;
};

// Items count from 0: itemPrefix(3) is "I$03@", and the two digits of the answer count bring the
// marker to 7 characters.
QString itemPrefix(int i) { return QStringLiteral("I$") + IntToStrM(i) + QLatin1Char('@'); }
QString answerPrefix(int i, int j)
{
    // answerPrefix(3, 1) is "R$03_1_", 7 characters, so the correct flag stands at index 7 of an 8
    // character marker.
    return QStringLiteral("R$") + IntToStrM(i) + QLatin1Char('_') + QString::number(j) + QLatin1Char('_');
}
const QString kEnd = QStringLiteral("&&&");

} // namespace

void encodeArcx(const ArcxQuiz &quiz, RichQuizDocument &doc)
{
    doc.Clear();
    const int n = int(quiz.items.size());
    if (n > kArcxMaxItems)
        throw UserError(QStringLiteral("Un test poate avea cel mult %1 de itemi.").arg(kArcxMaxItems));
    for (int i = 0; i < n; ++i)
        if (quiz.items[size_t(i)].answers.size() > size_t(kArcxMaxAnswers))
            throw UserError(QStringLiteral("Itemul %1 are mai mult de %2 răspunsuri.").arg(i + 1).arg(kArcxMaxAnswers));
    appendFragment(doc, quiz.statement);
    appendMarker(doc, QStringLiteral("Q$") + IntToStrM(n));
    for (int i = 0; i < n; ++i) {
        const ArcxItem &item = quiz.items[size_t(i)];
        appendMarker(doc, itemPrefix(i) + IntToStrM(int(item.answers.size())));
        doc.AddLineBreak();
        appendFragment(doc, item.statement);
        for (int j = 0; j < int(item.answers.size()); ++j) {
            const ArcxAnswer &a = item.answers[size_t(j)];
            appendMarker(doc, answerPrefix(i, j) + (a.correct ? QLatin1Char('1') : QLatin1Char('0')));
            // Closes the marker's line; without it the content would join the marker and the
            // whole-line match in decodeArcx would fail.
            doc.AddLineBreak();
            appendFragment(doc, a.content);
        }
    }
    appendMarker(doc, kEnd);
}

QByteArray writeArcx(const ArcxQuiz &quiz)
{
    return encodedBytes([&](RichQuizDocument &doc) { encodeArcx(quiz, doc); });
}

void saveArcx(const ArcxQuiz &quiz, const QString &fileName)
{
    saveEncoded([&](RichQuizDocument &doc) { encodeArcx(quiz, doc); }, fileName);
}

ArcxQuiz decodeArcx(const RichQuizDocument &doc)
{
    const Reader r(doc);
    ArcxQuiz quiz;
    int n = 0;
    const int lq = r.find(-1, [&](const QString &t) {
        return t.size() == 4 && t.startsWith(QLatin1String("Q$")) && twoDigits(QStringView(t).mid(2), n);
    });
    if (lq < 0)
        missing(QStringLiteral("Q$"));
    quiz.statement = r.before(lq);
    // The marker after item i: the next item's, or the end marker after the last item.
    auto nextItemOrEnd = [&](int i, int after) {
        return i + 1 < n ? r.findPrefixed(after, itemPrefix(i + 1), 7) : r.findExact(after, kEnd);
    };
    int li = n > 0 ? r.findPrefixed(lq, itemPrefix(0), 7) : r.findExact(lq, kEnd);
    for (int i = 0; i < n; ++i) {
        if (li < 0)
            missing(itemPrefix(i));
        int count = 0;
        if (!twoDigits(QStringView(r.text(li)).mid(5), count) || count > kArcxMaxAnswers)
            throw FormatError(QStringLiteral("Fișierul nu este un test cu alegere multiplă "
                                             "(numărul de răspunsuri din marcajul %1 nu este între 00 și 09).")
                                  .arg(r.text(li)));
        ArcxItem item;
        // lr is the marker that closes the item's statement: its first answer or, without answers,
        // whatever follows the item.
        int lr = count > 0 ? r.findPrefixed(li, answerPrefix(i, 0), 8) : nextItemOrEnd(i, li);
        if (lr < 0)
            missing(count > 0 ? answerPrefix(i, 0) : (i + 1 < n ? itemPrefix(i + 1) : kEnd));
        item.statement = r.between(li, lr);
        for (int j = 0; j < count; ++j) {
            const int next = j + 1 < count ? r.findPrefixed(lr, answerPrefix(i, j + 1), 8) : nextItemOrEnd(i, lr);
            if (next < 0)
                missing(j + 1 < count ? answerPrefix(i, j + 1) : (i + 1 < n ? itemPrefix(i + 1) : kEnd));
            ArcxAnswer a;
            // Only '1' means correct; any other character in that place reads as wrong.
            a.correct = r.text(lr).at(7) == QLatin1Char('1');
            a.content = r.between(lr, next);
            item.answers.push_back(std::move(a));
            lr = next;
        }
        quiz.items.push_back(std::move(item));
        // After the last answer lr already stands on the marker that follows the item, so the next
        // pass starts there without a new search.
        li = lr;
    }
    // Only a quiz with no items can get here with a negative li, as the loop throws on every
    // missing marker.
    if (li < 0)
        missing(kEnd);
    return quiz;
}

QString arcxDamagedMessage()
{
    return kNotArcx.arg(QStringLiteral("este deteriorat sau incomplet"));
}

ArcxQuiz readArcx(const QByteArray &bytes)
{
    return decodeBytes(bytes, arcxDamagedMessage(), decodeArcx);
}

ArcxQuiz loadArcx(const QString &fileName)
{
    return decodeFile(fileName, arcxDamagedMessage(), decodeArcx);
}

} // namespace zant::choice
