/*
 * Turns a TickQuiz into a rich quiz document and back. encodeTick is the single writer behind
 * writeTick and saveTick, and decodeTick the single reader behind readTick and loadTick, so bytes
 * and files follow one grammar. Both directions ask the kind table whether colons in texts are
 * swapped for quotes, and a change to one side must be matched in the other. The reader checks the
 * structure before it builds items and reports trouble by throwing through bad, so a caller gets a
 * complete quiz or none.
 */
#include "quizzes/choice/tick/tickformat.h"

#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/richdoc/richfragmentsdoc.h"

namespace zant::choice {

namespace {

// The colon closes header fields, captions and answers. In kinds with colonAsQuote, kQuote takes
// its place inside texts so that the reader does not cut there.
const QChar kColon = QLatin1Char(':');
const QChar kQuote = QLatin1Char('"');

QString notTick(const QString &why)
{
    return QStringLiteral("Fișierul nu este un test cu itemi de bifat (%1).").arg(why);
}

// Being noreturn, it lets the code after a failed check rely on the condition without an else, as
// field does when it dereferences v.
[[noreturn]] void bad(const QString &why)
{
    throw FormatError(notTick(why));
}

// Checks only that the text is a whole number; name serves the message alone. Ranges are the
// caller's matter: a negative value passes here, and decodeTick then tests the two counts.
int field(const QString &text, const QString &name)
{
    const std::optional<int32_t> v = TryStrToInt(text);
    if (!v)
        bad(QStringLiteral("%1 „%2” nu este un număr întreg").arg(name, text));
    return *v;
}

} // namespace

const std::vector<TickKindInfo> &tickKinds()
{
    // The rows must stay in enum order, since tickKind uses the kind as an index. The table is
    // built on the first call and lives until the program ends, so references to its rows stay
    // valid.
    static const std::vector<TickKindInfo> kinds{
        {TickKind::OddOneOut, QStringLiteral(".itrs"), QStringLiteral("itrs"),
         QStringLiteral("ExIntrusFiles (*.itrs)|*.ITRS"), QStringLiteral("ExIntrusFiles (*.itrs)|*.ITRS"), true,
         false},
        {TickKind::TickOne, QStringLiteral(".b1rc"), QStringLiteral(".b1rc"),
         QStringLiteral("ExIntrusFiles (*.b1rc)|*.B1RC"), QStringLiteral("Bifeaza1RsC_Files (*.b1rc)|*.B1RC"), true,
         false},
        {TickKind::TickAll, QStringLiteral(".brsc"), QStringLiteral("brsc"),
         QStringLiteral("ExIntrusFiles (*.brsc)|*.BRSC"), QStringLiteral("ExIntrusFiles (*.brsc)|*.BRSC"), false,
         true},
    };
    return kinds;
}

const TickKindInfo &tickKind(TickKind kind)
{
    return tickKinds()[size_t(kind)];
}

// Two items, a 670 by 700 statement, a 400 by 150 box at 10, 20, spacing 120 and three answers
// give "@2:670:700:10:20:400:150:120:3". No colon follows the last field, because the reader takes
// the rest of the line for it.
QString tickHeaderLine(const TickHeader &h)
{
    QStringList f;
    for (int v : {h.n, h.statementWidth, h.statementHeight, h.boxX, h.boxY, h.boxWidth, h.boxHeight, h.spacing,
                  h.answers})
        f << QString::number(v);
    return QLatin1Char('@') + f.join(kColon);
}

// A caption "A" with a correct "x" and a wrong "y" gives "A:2$1#x:0#y:". The last answer needs its
// colon too, because decodeTick finds an answer by the colon that ends it.
QString tickItemLine(const TickItem &item, TickKind kind)
{
    const bool quote = tickKind(kind).colonAsQuote;
    // Takes its text by value because replace works in place; the quiz being saved keeps its
    // colons.
    auto out = [quote](QString s) { return quote ? s.replace(kColon, kQuote) : s; };
    QString line = out(item.caption) + kColon + QString::number(item.answers.size()) + QLatin1Char('$');
    for (const TickAnswer &a : item.answers)
        line += (a.correct ? QLatin1Char('1') : QLatin1Char('0')) + QStringLiteral("#") + out(a.text) + kColon;
    return line;
}

void encodeTick(const TickQuiz &quiz, TickKind kind, RichQuizDocument &doc)
{
    doc.Clear();
    RichQuizDocument statement;
    if (!quiz.statement.isEmpty())
        statement.LoadFromBytes(quiz.statement);
    // The merge runs even for an empty statement, so the blank is written in every file and
    // decodeTick can count on removing it.
    MergeRED(statement, doc, MergeTrailer::Blank);
    doc.AddLineBreak();
    doc.AddText(QStringLiteral("#"));
    doc.AddLineBreak();
    // Works on a copy so that the count can follow the items: a header saying 5 with three items
    // is written as 3, where the reader would refuse 5. The answers field is written as given and
    // must cover the longest item, since with 2 an item of three answers reads back with two.
    TickHeader h = quiz.header;
    h.n = int(quiz.items.size());
    QStringList lines{tickHeaderLine(h)};
    for (const TickItem &item : quiz.items)
        lines << tickItemLine(item, kind);
    doc.AddMultiLineText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QByteArray writeTick(const TickQuiz &quiz, TickKind kind)
{
    return encodedBytes([&](RichQuizDocument &doc) { encodeTick(quiz, kind, doc); });
}

void saveTick(const TickQuiz &quiz, TickKind kind, const QString &fileName)
{
    saveEncoded([&](RichQuizDocument &doc) { encodeTick(quiz, kind, doc); }, fileName);
}

TickQuiz decodeTick(const RichQuizDocument &doc, TickKind kind)
{
    const std::vector<DocLine> lines = linesOf(doc);
    // The first line that is exactly "#" ends the statement; a line such as "# 1" does not.
    size_t hash = 0;
    while (hash < lines.size() && lines[hash].text != QLatin1String("#"))
        ++hash;
    if (hash >= lines.size())
        bad(QStringLiteral("lipsește linia „#”"));
    if (hash + 1 >= lines.size() || !lines[hash + 1].text.startsWith(QLatin1Char('@')))
        bad(QStringLiteral("lipsește antetul „@”"));

    TickQuiz quiz;
    // Without dropping the writer's blank, each round of loading and saving would lengthen the
    // statement by one.
    quiz.statement = fragmentWithoutBlank(doc, 0, lines[hash].first - 1);
    // Header: fields 1 to 8 each before the next ":", field 9 what remains.
    QString rest = lines[hash + 1].text.mid(1);
    static const char *const names[] = {"numărul de itemi", "lățimea enunțului", "înălțimea enunțului",
                                        "X", "Y", "lățimea casetei", "înălțimea casetei",
                                        "spațierea răspunsurilor", "numărul de răspunsuri"};
    int values[9];
    for (int i = 0; i < 9; ++i) {
        QString text;
        if (i < 8) {
            const qsizetype c = rest.indexOf(kColon);
            if (c < 0)
                bad(QStringLiteral("antetul are mai puțin de nouă câmpuri"));
            text = rest.left(c);
            rest = rest.mid(c + 1);
        } else {
            // A tenth field is not ignored: the rest would then be something like "3:7", which
            // field refuses.
            text = rest;
        }
        values[i] = field(text, QString::fromUtf8(names[i]));
    }
    TickHeader &h = quiz.header;
    // Filled by position, so values, names and the members of TickHeader must keep the same order.
    h = TickHeader{values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7], values[8]};
    if (h.n < 1)
        bad(QStringLiteral("antetul anunță %1 itemi").arg(h.n));
    if (h.answers < 1)
        bad(QStringLiteral("antetul anunță %1 răspunsuri pe item").arg(h.answers));
    // The header check above guarantees at least hash + 2 lines, so this unsigned subtraction
    // cannot wrap. Item lines are counted up to the first empty one; lines beyond the announced
    // number are ignored.
    const size_t available = lines.size() - hash - 2;
    size_t itemLines = 0;
    while (itemLines < available && !lines[hash + 2 + itemLines].text.isEmpty())
        ++itemLines;
    if (size_t(h.n) > itemLines)
        bad(QStringLiteral("antetul anunță %1 itemi, dar fișierul are %2").arg(h.n).arg(itemLines));

    const bool quote = tickKind(kind).colonAsQuote;
    auto in = [quote](QString s) { return quote ? s.replace(kQuote, kColon) : s; };
    for (int k = 0; k < h.n; ++k) {
        QString line = lines[hash + 2 + size_t(k)].text;
        const qsizetype colon = line.indexOf(kColon);
        // The search starts after the colon, so a "$" in the caption does no harm: "5$:2$1#x:0#y:"
        // still has the caption "5$".
        const qsizetype dollar = colon < 0 ? -1 : line.indexOf(QLatin1Char('$'), colon + 1);
        if (colon < 0 || dollar < 0)
            bad(QStringLiteral("itemul %1 nu are forma „enunț:număr$răspunsuri”").arg(k + 1));
        TickItem item;
        item.caption = in(line.left(colon));
        const int c = field(line.mid(colon + 1, dollar - colon - 1), QStringLiteral("numărul de răspunsuri al itemului %1").arg(k + 1));
        line = line.mid(dollar + 1);
        // With 4 on the line and 3 in the header, three answers are read. A zero or negative count
        // gives an item without answers.
        const int count = qMin(c, h.answers);
        for (int j = 0; j < count; ++j) {
            const qsizetype end = line.indexOf(kColon);
            if (end < 0)
                break; // the line carries no more answers
            const QString piece = line.left(end);
            line = line.mid(end + 1);
            // "1#Paris" becomes "Paris", marked correct; a first character other than "1" means
            // wrong. Quotes are turned back into colons only now, after the cut, or the restored
            // colons would split the answer.
            item.answers.push_back({in(piece.mid(2)), piece.startsWith(QLatin1Char('1'))});
        }
        quiz.items.push_back(std::move(item));
    }
    return quiz;
}

QString tickDamagedMessage()
{
    return notTick(QStringLiteral("este deteriorat sau incomplet"));
}

TickQuiz readTick(const QByteArray &bytes, TickKind kind)
{
    return decodeBytes(bytes, tickDamagedMessage(),
                       [kind](const RichQuizDocument &doc) { return decodeTick(doc, kind); });
}

TickQuiz loadTick(const QString &fileName, TickKind kind)
{
    return decodeFile(fileName, tickDamagedMessage(),
                      [kind](const RichQuizDocument &doc) { return decodeTick(doc, kind); });
}

} // namespace zant::choice
