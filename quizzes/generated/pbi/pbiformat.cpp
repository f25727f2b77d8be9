/*
 * Turns a cloned problem into a rich document with numbered text markers and back. The writer puts
 * the statement first, then one line per constant, result, formula and position; the reader
 * searches the plain text for the markers, cuts out each entry and hands it to a small parser that
 * works by character offsets. The written lines, the cut lengths and the parser offsets therefore
 * depend on each other: one blank more or less in a line shifts the fields that are read. No state
 * is kept between calls, and failures leave as exceptions.
 */
#include "pbiformat.h"

#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/richdoc/richfragmentsdoc.h"

#include <algorithm>

namespace zant::pbi {

// Expects an entry cut six characters after the start of its marker, so the letter of the ID is
// already gone: "K$00 K00 EPAS$2+3 Z$I K&00" arrives as "00 EPAS$2+3 Z$I K&00" and gives id "00"
// and type "I". Formula entries are parsed here too.
void DCCst(const QString &entry, QString &id, QString &expr, QString &type)
{
    id = entry.left(2);
    const QString s = entry.mid(2);
    const int z = int(s.indexOf(QLatin1String("Z$"))) + 1; // 1-based, 0 when absent
    // Characters 7 .. z-1: the blank and "EPAS$" are skipped, the blank before "Z$" stays.
    expr = z - 1 >= 7 ? s.mid(6, z - 7) : QString();
    const QString rest = z > 0 ? s.mid(z + 1) : QString();
    // One character is all that is kept; a longer type comes back through the G$ field in
    // readPbif.
    type = rest.left(1);
}

// The cut is two characters here, so the row number leads: in "00 R00 EPAS$" the 1-based e is 8
// and mid(3, 3) yields "R00". Labels of other lengths also work, because their end is measured
// from "EPAS$".
void DCRsp(const QString &entry, QString &id, QString &expr, QString &type)
{
    const int e = int(entry.indexOf(QLatin1String("EPAS$"))) + 1;
    const int z = int(entry.indexOf(QLatin1String("Z$"))) + 1;
    id = e > 5 ? entry.mid(3, e - 5) : QString();
    expr = e > 0 && z > e + 5 ? entry.mid(e + 4, z - e - 5) : QString();
    // The value written after "Z$" is not read back; a loaded result starts at "0".
    type = QStringLiteral("0");
}

void DCCE(const QString &entry, double &x, double &y)
{
    // Without a colon nothing is converted, and y = 0 marks the place as not stored.
    if (!entry.contains(QLatin1Char(':'))) {
        x = 50;
        y = 0;
        return;
    }
    // Drops the row number: from "00 12:40 M&00" the x text ends at the colon and the y text at
    // "M&".
    const QString s = entry.mid(2);
    const qsizetype colon = s.indexOf(QLatin1Char(':'));
    const qsizetype end = s.indexOf(QLatin1String("M&"), colon + 1);
    x = StrToFloat(s.left(colon));
    y = StrToFloat(end < 0 ? s.mid(colon + 1) : s.mid(colon + 1, end - colon - 1));
}

namespace {

// The offset 2 fits two-character markers only. A missing marker hands StrToInt an empty text
// rather than counting as 0, and the clamp turns a count such as -1 into 0.
int countAfter(const QString &text, const QString &marker)
{
    const qsizetype at = text.indexOf(marker);
    const QString digits = at < 0 ? QString() : text.mid(at + 2, 2);
    return std::clamp(StrToInt(digits), 0, kMaxEntries);
}

// The text of entry ii: from `skip` characters after its opening marker up to and
// including its closing marker; empty when either marker is missing or out of order.
QString entryText(const QString &text, const QString &open, const QString &close, int skip)
{
    const qsizetype a = text.indexOf(open);
    const qsizetype b = text.indexOf(close);
    // Also covers a closing marker that stands before the opening one, which would otherwise give
    // a negative length.
    if (a < 0 || b < 0 || b + close.size() <= a + skip)
        return QString();
    return text.mid(a + skip, b + close.size() - (a + skip));
}

// The trimmed text between the blank after `open` and `close`; null when either is missing.
QString typeField(const QString &text, const QString &open, const QString &close)
{
    const qsizetype a = text.indexOf(open);
    const qsizetype b = text.indexOf(close);
    // The extra 1 is the blank after the opening marker. A null return lets the caller keep the
    // type it already has.
    if (a < 0 || b < 0 || b < a + open.size() + 1)
        return QString();
    return text.mid(a + open.size() + 1, b - (a + open.size() + 1)).trimmed();
}

} // namespace

QString damagedFileMessage()
{
    return QStringLiteral("Fișierul nu conține o problemă clonată.");
}

PbiProblem readPbif(RichQuizDocument &doc, TypeFields types)
{
    PbiProblem p;
    const QString text = doc.GetAsText();
    // The formula count comes after the other two: a file cut short before it lacks "F$".
    if (!text.contains(QLatin1String("F$")))
        throw FormatError(damagedFileMessage());
    // A blank and a line break separate the statement from "Q$". After a statement of 5 characters
    // "Q$" stands at 7, and the inclusive range 0 to q - 3 = 4 leaves those two out.
    const qsizetype q = text.indexOf(QLatin1String("Q$"));
    // Pictures standing first or last in the statement are kept, also when the
    // statement is only pictures.
    if (q >= 2)
        copyRange(doc, *p.statement, 0, int(q - 3), LoadRedOptions::alwaysInclusive());
    doc.ClearSelection();

    const int ncst = countAfter(text, QStringLiteral("Q$"));
    const bool hasG = types == TypeFields::GandY && text.contains(QLatin1String("G$"));
    for (int i = 0; i < ncst; ++i) {
        const QString ii = IntToStrM(i);
        PbiConstant c;
        const QString entry = entryText(text, QStringLiteral("K$") + ii, QStringLiteral("K&") + ii, 6);
        if (!entry.isEmpty()) {
            QString id;
            DCCst(entry, id, c.expr, c.type);
            c.id = QStringLiteral("K") + id;
            if (hasG) {
                const QString t = typeField(text, QStringLiteral("G$") + ii, QStringLiteral("G&") + ii);
                if (!t.isNull())
                    c.type = t;
            }
        }
        // Appended even when the entry was unreadable, so that list index and row number stay
        // equal.
        p.constants << c;
    }

    const int nrsp = countAfter(text, QStringLiteral("W$"));
    const bool hasY = text.contains(QLatin1String("Y$"));
    for (int i = 0; i < nrsp; ++i) {
        const QString ii = IntToStrM(i);
        PbiResult r;
        const QString entry = entryText(text, QStringLiteral("V$") + ii, QStringLiteral("V&") + ii, 2);
        if (!entry.isEmpty()) {
            QString value;
            DCRsp(entry, r.id, r.expr, value);
            r.value = value;
        }
        if (hasY) {
            const QString t = typeField(text, QStringLiteral("Y$") + ii, QStringLiteral("Y&") + ii);
            if (!t.isNull())
                r.type = t;
        }
        p.results << r;
    }

    const int nexp = countAfter(text, QStringLiteral("F$"));
    // The entries are written in order, the positions last: a file cut short lacks the
    // closing marker of the last one.
    const QString last = nrsp > 0 ? QStringLiteral("M&") + IntToStrM(nrsp - 1)
                         : nexp > 0 ? QStringLiteral("E&") + IntToStrM(nexp - 1)
                                    : QString();
    // With 3 results the text must hold "M&02"; with no results and 2 formulas, "E&01".
    if (!last.isEmpty() && !text.contains(last))
        throw FormatError(damagedFileMessage());
    for (int i = 0; i < nexp; ++i) {
        const QString ii = IntToStrM(i);
        PbiFormula f;
        const QString entry = entryText(text, QStringLiteral("E$") + ii, QStringLiteral("E&") + ii, 6);
        if (!entry.isEmpty()) {
            QString id, type;
            DCCst(entry, id, f.latex, type);
            f.id = QStringLiteral("F") + id;
        }
        p.formulas << f;
    }

    for (int i = 0; i < nrsp; ++i) {
        const QString ii = IntToStrM(i);
        const QString entry = entryText(text, QStringLiteral("M$") + ii, QStringLiteral("M&") + ii, 2);
        // Each result gets a position, so both lists have the same length; an unreadable entry
        // takes the default DCCE uses.
        double x = 50, y = 0;
        if (!entry.isEmpty())
            DCCE(entry, x, y);
        p.positions << QPointF(x, y);
    }
    return p;
}

PbiProblem readPbifFile(const QString &path, TypeFields types)
{
    RichQuizDocument doc;
    loadQuizFile(doc, path, damagedFileMessage());
    return readPbif(doc, types);
}

// The sizes are tested before out is touched, so a refused problem leaves it unchanged. out must
// not be the problem's own statement, since Clear would empty it before MergeRED reads it.
void buildPbif(RichQuizDocument &out, const PbiProblem &p)
{
    if (p.constants.size() > kMaxEntries || p.results.size() > kMaxEntries || p.formulas.size() > kMaxEntries)
        throw UserError(QStringLiteral("Un tabel al problemei poate avea cel mult %1 de rânduri.").arg(kMaxEntries));
    out.Clear();
    MergeRED(*p.statement, out);
    auto line = [&out](const QString &t) {
        out.AddLineBreak();
        out.AddText(t);
    };
    const QString blank = QStringLiteral(" ");
    line(QStringLiteral("Q$") + IntToStrM(int(p.constants.size())));
    for (int i = 0; i < p.constants.size(); ++i) {
        const PbiConstant &c = p.constants[i];
        const QString ii = IntToStrM(i);
        // The type is written twice: after "Z$" for the one-character reading, and between the G
        // markers, which keep it whole.
        line(QStringLiteral("K$") + ii + blank + c.id + QStringLiteral(" EPAS$") + c.expr + QStringLiteral(" Z$")
             + c.type + QStringLiteral(" K&") + ii + QStringLiteral(" G$") + ii + blank + c.type
             + QStringLiteral(" G&") + ii);
    }
    line(QStringLiteral("W$") + IntToStrM(int(p.results.size())));
    for (int i = 0; i < p.results.size(); ++i) {
        const PbiResult &r = p.results[i];
        const QString ii = IntToStrM(i);
        line(QStringLiteral("V$") + ii + blank + r.id + QStringLiteral(" EPAS$") + r.expr + QStringLiteral(" Z$")
             + r.value + QStringLiteral(" V&") + ii + QStringLiteral(" Y$") + ii + blank + r.type
             + QStringLiteral(" Y&") + ii);
    }
    line(QStringLiteral("F$") + IntToStrM(int(p.formulas.size())));
    for (int i = 0; i < p.formulas.size(); ++i) {
        const PbiFormula &f = p.formulas[i];
        const QString ii = IntToStrM(i);
        // "Z$" is written although formulas have no type, because DCCst finds the end of the LaTeX
        // by it.
        line(QStringLiteral("E$") + ii + blank + f.id + QStringLiteral(" EPAS$") + f.latex + QStringLiteral(" Z$ E&")
             + ii);
    }
    for (int i = 0; i < p.results.size(); ++i) {
        // A result without a position still gets its line, since the reader takes the last "M&"
        // marker as the sign of a complete file.
        const QPointF pos = i < p.positions.size() ? p.positions[i] : QPointF(0, 0);
        const QString ii = IntToStrM(i);
        line(QStringLiteral("M$") + ii + blank + FloatToStr(pos.x()) + QStringLiteral(":") + FloatToStr(pos.y())
             + QStringLiteral(" M&") + ii);
    }
}

} // namespace zant::pbi
