/*
 * Converts an association quiz to and from one rich document, and does the arithmetic of its
 * board. Encoding merges the statement, a header line and two marked columns in a fixed order;
 * decoding finds the header, checks its fields and count, then reads the left and the right column
 * with one line position that moves forward. The byte and file functions wrap these two, and
 * format errors share one message frame. The geometry functions work from BoardSizes and circle
 * corners and keep no state.
 */
#include "quizzes/choice/assoc/assocformat.h"

#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/core/random.h"
#include "shared/richdoc/richfragmentsdoc.h"

#include <QtMath>

namespace zant::choice {

namespace {

QString notAscv(const QString &why)
{
    return QStringLiteral("Fișierul nu este un test de asociere (%1).").arg(why);
}

[[noreturn]] void bad(const QString &why)
{
    throw FormatError(notAscv(why));
}

// An empty piece is merged too, so the writer's blank is there for each statement and item and the
// reader can drop one blank without a special case.
void mergePiece(const Fragment &piece, RichQuizDocument &doc)
{
    RichQuizDocument part;
    if (!piece.isEmpty())
        part.LoadFromBytes(piece);
    MergeRED(part, doc, MergeTrailer::Blank);
}

void writeColumn(const std::vector<Fragment> &items, const QString &open, const QString &close,
                 RichQuizDocument &doc)
{
    for (size_t i = 0; i < items.size(); ++i) {
        doc.AddText(open + QString::number(i));
        doc.AddLineBreak();
        mergePiece(items[i], doc);
        doc.AddLineBreak();
        doc.AddText(close + QString::number(i));
        doc.AddLineBreak();
    }
}

// The content between the marker lines open+i and close+i at or after line `from`.
std::vector<Fragment> readColumn(const RichQuizDocument &doc, const std::vector<DocLine> &lines, size_t &from,
                                 int n, const QString &open, const QString &close)
{
    std::vector<Fragment> items;
    items.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const QString o = open + QString::number(i);
        const QString c = close + QString::number(i);
        // The search starts at from and goes forward only, so items must stand in ascending order
        // and the left column before the right.
        size_t a = from;
        while (a < lines.size() && lines[a].text != o)
            ++a;
        if (a >= lines.size())
            bad(QStringLiteral("lipsește marcajul „%1”").arg(o));
        size_t b = a + 1;
        while (b < lines.size() && lines[b].text != c)
            ++b;
        if (b >= lines.size())
            bad(QStringLiteral("lipsește marcajul „%1”").arg(c));
        // From after the opening line's break to before the break that ends the content.
        items.push_back(fragmentWithoutBlank(doc, lines[a].end + 1, lines[b].first - 1));
        // Continues after the closing marker, so text already taken as an item's content is not
        // searched again for a marker; from is shared with the next column.
        from = b + 1;
    }
    return items;
}

} // namespace

QString ascvHeaderLine(const AscvHeader &h)
{
    const QChar semi = QLatin1Char(';');
    return QStringLiteral("Q$") + QString::number(h.n) + semi + FloatToStr(h.wl) + semi + FloatToStr(h.wr) + semi
        + FloatToStr(h.h) + semi + FloatToStr(h.d) + QStringLiteral("&Q");
}

void encodeAscv(const AscvQuiz &quiz, RichQuizDocument &doc)
{
    // Checked before Clear, so a mismatch leaves doc as it was.
    if (quiz.left.size() != quiz.right.size())
        throw UserError(QStringLiteral("Coloanele au un număr diferit de itemi."));
    doc.Clear();
    mergePiece(quiz.statement, doc);
    doc.AddLineBreak();
    // A copy with the true count: a stale quiz.header.n does not reach the file.
    AscvHeader h = quiz.header;
    h.n = int(quiz.left.size());
    doc.AddText(ascvHeaderLine(h));
    doc.AddLineBreak();
    writeColumn(quiz.left, QStringLiteral("IS$"), QStringLiteral("IS&"), doc);
    writeColumn(quiz.right, QStringLiteral("ID$"), QStringLiteral("ID&"), doc);
}

QByteArray writeAscv(const AscvQuiz &quiz)
{
    return encodedBytes([&](RichQuizDocument &doc) { encodeAscv(quiz, doc); });
}

void saveAscv(const AscvQuiz &quiz, const QString &fileName)
{
    saveEncoded([&](RichQuizDocument &doc) { encodeAscv(quiz, doc); }, fileName);
}

AscvQuiz decodeAscv(const RichQuizDocument &doc)
{
    const std::vector<DocLine> lines = linesOf(doc);
    size_t head = 0;
    while (head < lines.size()
           && !(lines[head].text.startsWith(QLatin1String("Q$")) && lines[head].text.endsWith(QLatin1String("&Q"))
                && lines[head].text.size() >= 4))
        ++head;
    if (head >= lines.size())
        bad(QStringLiteral("lipsește antetul „Q$...&Q”"));

    AscvQuiz quiz;
    // A header on the first line means there is no statement; otherwise the end leaves out the
    // line break before the header.
    quiz.statement = head == 0 ? Fragment() : fragmentWithoutBlank(doc, 0, lines[head].first - 1);
    // Cuts the two marks off the ends: "Q$3;200;200;50;200&Q" has 20 characters, and the 16 from
    // index 2 on are the fields.
    const QString body = lines[head].text.mid(2, lines[head].text.size() - 4);
    const QStringList fields = body.split(QLatin1Char(';'));
    if (fields.size() != 5)
        bad(QStringLiteral("antetul are %1 câmpuri în loc de cinci").arg(fields.size()));
    static const char *const names[] = {"numărul de itemi", "lățimea din stânga", "lățimea din dreapta",
                                        "înălțimea", "distanța"};
    int values[5];
    for (int i = 0; i < 5; ++i) {
        const std::optional<int32_t> v = TryStrToInt(fields[i]);
        if (!v)
            bad(QStringLiteral("%1 „%2” nu este un număr întreg").arg(QString::fromUtf8(names[i]), fields[i]));
        values[i] = *v;
    }
    if (values[0] < 0)
        bad(QStringLiteral("antetul anunță %1 itemi").arg(values[0]));
    // Every item needs its four marker lines: a count the document cannot hold is refused
    // before anything is read.
    if (qint64(values[0]) * 4 > qint64(lines.size()))
        bad(QStringLiteral("antetul anunță %1 itemi, dar fișierul nu îi are").arg(values[0]));
    quiz.header = AscvHeader{values[0], double(values[1]), double(values[2]), double(values[3]), double(values[4])};
    size_t from = head + 1;
    quiz.left = readColumn(doc, lines, from, values[0], QStringLiteral("IS$"), QStringLiteral("IS&"));
    quiz.right = readColumn(doc, lines, from, values[0], QStringLiteral("ID$"), QStringLiteral("ID&"));
    return quiz;
}

QString ascvDamagedMessage()
{
    return notAscv(QStringLiteral("este deteriorat sau incomplet"));
}

AscvQuiz readAscv(const QByteArray &bytes)
{
    return decodeBytes(bytes, ascvDamagedMessage(), decodeAscv);
}

AscvQuiz loadAscv(const QString &fileName)
{
    return decodeFile(fileName, ascvDamagedMessage(), decodeAscv);
}

// ---- the board ---------------------------------------------------------------------------

QRectF leftItemRect(const BoardSizes &s, int i)
{
    return QRectF(10, i * s.h + 5, s.wl, s.h);
}

QRectF rightItemRect(const BoardSizes &s, int row)
{
    return QRectF(10 + s.wl + s.d, row * s.h + 5, s.wr, s.h);
}

QPointF leftCirclePos(const BoardSizes &s, int i)
{
    const QRectF r = leftItemRect(s, i);
    // With the default sizes and i = 2 the rectangle is (10, 105, 200, 50), which puts the circle
    // at (205, 125).
    return QPointF(r.x() + r.width() - kCircleSize / 2, r.y() + r.height() / 2 - kCircleSize / 2);
}

std::vector<int> RndArrayOfInteger(int first, int last)
{
    std::vector<int> x;
    if (last < first)
        return x;
    // Sized to last + 1 since values are stored at their own index; an empty range, such as first
    // 0 and last -1, has returned above.
    x.resize(size_t(last) + 1);
    for (int i = first; i <= last; ++i)
        x[size_t(i)] = i;
    // With first 0 and last 2, draws of 0, 1 and 0 give [2, 1, 0]: only the first swap changes
    // anything, as the others hit their own index.
    for (int i = last; i >= first; --i) {
        const int k = Random(last - first);
        std::swap(x[size_t(i)], x[size_t(k)]);
    }
    return x;
}

LineGeometry lineBetween(QPointF c1, QPointF c2)
{
    // Positions are corners, so half a circle is added to get the centres: (205, 25) and (405, 30)
    // give steps of 200 and 5, an angle of about 1.4 degrees and a length of about 200.1.
    const double x1 = c1.x() + kCircleSize / 2, y1 = c1.y() + kCircleSize / 2;
    const double x2 = c2.x() + kCircleSize / 2, y2 = c2.y() + kCircleSize / 2;
    return {qRadiansToDegrees(std::atan2(y2 - y1, x2 - x1)), std::hypot(x2 - x1, y2 - y1)};
}

bool snapsOnto(QPointF circle, const QRectF &item)
{
    return circle.x() > item.x() && circle.y() > item.y() && circle.y() < item.y() + item.height();
}

QPointF snappedPos(const QRectF &item, SnapStyle style)
{
    const double x = style == SnapStyle::Player ? item.x() - kCircleSize / 2 : item.x();
    return QPointF(x, item.y() + item.height() / 2);
}

bool lineMatches(const QString &tag)
{
    const qsizetype colon = tag.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    // For "Rs2:Rd2" both sides leave "2". The indices are compared as text, so they need the same
    // spelling.
    return tag.left(colon).mid(2) == tag.mid(colon + 1).mid(2);
}

} // namespace zant::choice
