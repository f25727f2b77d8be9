/*
 * Turns a static crossword into marked-up text inside a rich document and back again. The reader
 * takes the document's plain text once, finds the markers by position, and cuts out the sizes,
 * cell lines and clue counts by fixed offsets, while formatted parts are copied from the document
 * over the same positions. Those offsets match the writer's line breaks and marker lengths
 * character for character, so a change to what is written needs the same change in the reading
 * arithmetic. Damaged input ends in an exception, not a partial result.
 */
#include "staticcrosswordformat.h"

#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/richdoc/richfragmentsdoc.h"

namespace zant::staticcrossword {

namespace {

const QString kNotStaticCrossword = QStringLiteral("Fișierul nu conține un rebus static.");

// 1-based position of the first occurrence in the document's text (as Find counts),
// 0 when absent. The text is taken once for every marker of a read.
int find1(const QString &text, const QString &marker)
{
    // indexOf gives -1 for an absent marker, so adding 1 yields 0.
    return int(text.indexOf(marker)) + 1;
}

QString selected(const QString &text, int start, int length)
{
    // The length test matters because QString::mid takes a negative length as "up to the end";
    // markers standing too close together give an empty string here instead.
    if (start < 0 || length <= 0 || start >= text.size())
        return QString();
    return text.mid(start, length);
}

// "a:b" (a trailing ";" dropped) as two whole numbers.
std::pair<int, int> numberPair(QString text)
{
    // The size header ends in ";" and the clue counts do not; both come through here.
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return {StrToInt(text.left(colon)), StrToInt(text.mid(colon + 1))};
}

// Appends exactly count documents, leaving one empty when either of its markers is absent, so
// indices stay aligned with the clue numbers. With s and e 1-based, the text starts at s + 5, past
// a four-character marker such as "$V00" and its two-position line break. The end, e - 5, leaves
// out that line's last character, the blank after the clue, as well as the break.
void readClues(RichQuizDocument &doc, const QString &text, const QString &open, const QString &close, int count,
               std::vector<DocPtr> &out)
{
    for (int i = 0; i < count; ++i) {
        const QString ii = IntToStrM(i);
        const int s = find1(text, open + ii);
        const int e = find1(text, close + ii);
        auto clue = std::make_unique<RichQuizDocument>();
        if (s > 0 && e > 0)
            copyRange(doc, *clue, s + 5, e - 5, LoadRedOptions::alwaysInclusive());
        out.push_back(std::move(clue));
    }
}

// Mirrors how dcrp cuts a line: at the first "^", then at the first two ":". A ":" in the
// horizontal label is harmless, since that label takes all the rest.
bool storable(const CellDescriptor &c)
{
    const QString all = c.letter + c.vertical + c.horizontal;
    return !all.contains(QLatin1Char('^')) && !all.contains(QLatin1Char('\r')) && !all.contains(QLatin1Char('\n')) &&
           !c.letter.contains(QLatin1Char(':')) && !c.vertical.contains(QLatin1Char(':'));
}

} // namespace

// "A:1:2^4293982463" gives letter "A", labels "1" and "2" and the new cell colour; "A:1:2:3^0"
// gives the horizontal label "2:3".
CellDescriptor dcrp(const QString &line)
{
    const qsizetype caret = line.indexOf(QLatin1Char('^'));
    if (caret < 0)
        throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(line));
    CellDescriptor c;
    // Read as a floating point number because an opaque colour such as 4293982463 exceeds a signed
    // 32-bit integer. The negated range test also rejects NaN, and it must precede the cast to
    // quint32.
    const double colour = StrToFloat(line.mid(caret + 1));
    if (!(colour >= 0 && colour <= 4294967295.0))
        throw ConvertError(QStringLiteral("'%1' is not a valid colour").arg(line.mid(caret + 1)));
    c.colour = quint32(Round(colour));
    const QString s = line.left(caret);
    if (s == QStringLiteral("::"))
        return c; // letter and labels " "
    const qsizetype first = s.indexOf(QLatin1Char(':'));
    // Without a ":" the whole text is the letter, and the labels become empty instead of keeping
    // the default blank.
    if (first < 0) {
        c.letter = s;
        c.vertical = c.horizontal = QString();
        return c;
    }
    c.letter = s.left(first);
    const qsizetype second = s.indexOf(QLatin1Char(':'), first + 1);
    if (second < 0) {
        c.vertical = s.mid(first + 1);
        c.horizontal = QString();
        return c;
    }
    c.vertical = s.mid(first + 1, second - first - 1);
    c.horizontal = s.mid(second + 1);
    return c;
}

// A cell whose three texts are all empty gives "::" before the "^", which dcrp reads back as three
// blanks.
QString descriptorLine(const CellDescriptor &cell)
{
    return cell.letter + QLatin1Char(':') + cell.vertical + QLatin1Char(':') + cell.horizontal + QLatin1Char('^') +
           QString::number(cell.colour);
}

QString damagedFileMessage()
{
    return kNotStaticCrossword;
}

StaticCrossword readStaticCrossword(RichQuizDocument &doc, StatementRange range)
{
    StaticCrossword data;
    const QString text = doc.GetAsText();
    const int m = find1(text, QStringLiteral("$M@"));
    const int k = find1(text, QStringLiteral("$M&"));
    const int p = find1(text, QStringLiteral("$C@"));
    const int q = find1(text, QStringLiteral("$C&"));
    // The header: the last "@" before the line of "$M@".
    const int a = m > 3 ? int(text.lastIndexOf(QLatin1Char('@'), m - 4)) : -1;
    // An absent marker has position 0, below the one before it, so the order tests catch absence
    // too.
    if (m == 0 || k < m || p < k || q < p || a < 0)
        throw FormatError(kNotStaticCrossword);
    // For "Hi " followed by a break and "@05:04;", a is 5: the Player range ends at 1, on the "i",
    // and the Creator range at 2, on the blank.
    copyRange(doc, *data.statement, 0, range == StatementRange::Player ? a - 4 : a - 3,
              LoadRedOptions::alwaysInclusive());

    // In the same example m is 15, so six characters from position 6 are taken: "05:04;".
    std::tie(data.columns, data.rows) = numberPair(text.mid(a + 1, m - 4 - a));
    if (data.columns < 1 || data.rows < 1 || data.columns > kMaxSide || data.rows > kMaxSide)
        throw FormatError(QStringLiteral("Rebusul are %1 × %2 celule; se pot citi cel mult %3 × %3.")
                              .arg(data.columns)
                              .arg(data.rows)
                              .arg(kMaxSide));
    // The block starts after the break that follows "$M@" and runs up to "$M&", so it still
    // carries the last cell's line break. Unless that is chopped, the split would yield an extra
    // empty line.
    QString block = selected(text, m + 4, k - m - 5);
    if (block.endsWith(QStringLiteral("\r\n")))
        block.chop(2);
    // Splitting an empty string would give one empty line, hence the explicit empty list. Lines
    // beyond columns x rows are ignored.
    const QStringList lines = block.isEmpty() ? QStringList() : block.split(QStringLiteral("\r\n"));
    const int n = data.columns * data.rows;
    if (lines.size() < n)
        throw FormatError(QStringLiteral("Fișierul descrie mai puține celule decât are grila (%1 × %2).")
                              .arg(data.columns)
                              .arg(data.rows));
    data.cells.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        data.cells.push_back(dcrp(lines[i]));

    // The length stops before the line break in front of "$C&", leaving "@NV:NH".
    QString counts = selected(text, p + 4, q - p - 7);
    if (counts.startsWith(QLatin1Char('@')))
        counts.remove(0, 1);
    const auto [nv, nh] = numberPair(counts);
    if (nv < 0 || nh < 0 || nv > kMaxClues || nh > kMaxClues)
        throw FormatError(QStringLiteral("Rebusul are %1 și %2 definiții; o listă are cel mult %3.")
                              .arg(nv)
                              .arg(nh)
                              .arg(kMaxClues));
    // The clues are written in order: a file cut short lacks the last one's closing marker.
    if (nv + nh > 0) {
        // Horizontal clues come last, so the vertical list's end is checked only when there are
        // none.
        const QString last =
            nh > 0 ? QStringLiteral("$H&") + IntToStrM(nh - 1) : QStringLiteral("$V&") + IntToStrM(nv - 1);
        if (find1(text, last) == 0)
            throw FormatError(kNotStaticCrossword);
    }
    readClues(doc, text, QStringLiteral("$V"), QStringLiteral("$V&"), nv, data.vertical);
    readClues(doc, text, QStringLiteral("$H"), QStringLiteral("$H&"), nh, data.horizontal);
    doc.ClearSelection();
    return data;
}

StaticCrossword readStaticCrosswordFile(const QString &path, StatementRange range)
{
    RichQuizDocument doc;
    loadQuizFile(doc, path, kNotStaticCrossword);
    return readStaticCrossword(doc, range);
}

void buildStaticCrossword(RichQuizDocument &out, RichQuizDocument &statement, int columns, int rows,
                          const std::vector<CellDescriptor> &cells, const std::vector<RichQuizDocument *> &vertical,
                          const std::vector<RichQuizDocument *> &horizontal, bool refuse)
{
    // All checks run before out is cleared and before DDD trims anything, so a refused work leaves
    // the documents given as they were.
    if (refuse) {
        if (columns < 1 || rows < 1 || columns > kMaxSide || rows > kMaxSide)
            throw UserError(QStringLiteral("Grila poate avea între 1 și %1 coloane și rânduri.").arg(kMaxSide));
        if (cells.size() != size_t(columns) * size_t(rows))
            throw UserError(
                QStringLiteral("Grila nu are %1 × %2 celule. Apăsați „CreareGrila”.").arg(columns).arg(rows));
        if (vertical.size() > size_t(kMaxClues) || horizontal.size() > size_t(kMaxClues))
            throw UserError(QStringLiteral("O listă de definiții poate avea cel mult %1 de definiții.").arg(kMaxClues));
        // Cells run column by column: with 4 rows, index 6 is reported as column 2, row 3.
        for (size_t i = 0; i < cells.size(); ++i)
            if (!storable(cells[i]))
                throw UserError(QStringLiteral("Celula %1, %2 nu poate fi salvată: litera și indicele vertical nu pot "
                                               "conține „:”, iar nicio celulă nu poate conține „^”.")
                                    .arg(i / size_t(rows) + 1)
                                    .arg(i % size_t(rows) + 1));
    }
    out.Clear();
    auto line = [&out](const QString &t) {
        if (!t.isEmpty())
            out.AddText(t);
        out.AddLineBreak();
    };
    auto rich = [&out](RichQuizDocument *doc) {
        if (doc) {
            DDD(*doc);
            MergeRED(*doc, out);
        } else {
            // A null clue still gets a blank, the character readClues leaves off, so it reads back
            // as an empty range.
            out.AddText(QStringLiteral(" "));
        }
        out.AddLineBreak();
    };
    rich(&statement);
    line(QLatin1Char('@') + IntToStrM(columns) + QLatin1Char(':') + IntToStrM(rows) + QLatin1Char(';'));
    line(QStringLiteral("$M@"));
    for (const CellDescriptor &c : cells)
        line(descriptorLine(c));
    line(QStringLiteral("$M&"));
    line(QStringLiteral("$C@"));
    // The counts need no fixed width, as numberPair splits them at the ":"; the markers below do,
    // because readClues skips a fixed length.
    line(QLatin1Char('@') + QString::number(vertical.size()) + QLatin1Char(':') + QString::number(horizontal.size()));
    line(QStringLiteral("$C&"));
    for (size_t v = 0; v < vertical.size(); ++v) {
        line(QStringLiteral("$V") + IntToStrM(int(v)));
        rich(vertical[v]);
        line(QStringLiteral("$V&") + IntToStrM(int(v)));
    }
    for (size_t h = 0; h < horizontal.size(); ++h) {
        line(QStringLiteral("$H") + IntToStrM(int(h)));
        rich(horizontal[h]);
        line(QStringLiteral("$H&") + IntToStrM(int(h)));
    }
}

} // namespace zant::staticcrossword
