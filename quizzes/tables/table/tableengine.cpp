/*
 * Turns the formula lines of a table quiz into cell texts and marks the answers typed for them.
 * evaluate fills k by cell number, display turns k into the expected texts in rct by cell
 * position, and mark and reveal then compare or hand out rct, so evaluation and display must come
 * first. substituteStatement works from the same kind of value table to put numbers into a
 * statement.
 */
#include "quizzes/tables/table/tableengine.h"

#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/eval/evalexp.h"
#include "shared/eval/numrules.h"
#include "shared/richdoc/richquizdocument.h"
#include "shared/richdoc/richfragmentsdoc.h"

#include <cmath>
#include <limits>

namespace zant::tables {

CellKind cellKind(const QString &storedText)
{
    if (storedText == QLatin1String("xxx"))
        return CellKind::Answer;
    if (storedText == QLatin1String("zzz"))
        return CellKind::Hidden;
    return CellKind::Fixed;
}

FormulaLine parseFormulaLine(const QString &line)
{
    FormulaLine f;
    // The first "=" splits, later ones stay in the expression. "K05=2+K04" gives name "K05",
    // expression "2+K04" and number 5.
    const int eq = int(line.indexOf(QLatin1Char('=')));
    f.name = eq < 0 ? line : line.left(eq);
    f.expression = eq < 0 ? QString() : line.mid(eq + 1);
    f.number = StrToInt(f.name.mid(1, 2));
    // number becomes an index into k, so a value such as -5 from "K-5=1" has to be stopped here.
    if (f.number < 0 || f.number >= kMaxCells)
        throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(f.name.mid(1, 2)));
    return f;
}

double tableValue(const QString &expression)
{
    try {
        return EvalSt(expression);
    } catch (const AppError &) {
        // An empty expression or one the evaluator refuses: the cell shows its text.
        return std::numeric_limits<double>::infinity();
    }
}

QString symbolForm(const QString &expected)
{
    if (expected == QLatin1String("-1"))
        return QStringLiteral("<");
    if (expected == QLatin1String("1"))
        return QStringLiteral(">");
    if (expected == QLatin1String("0"))
        return QStringLiteral("=");
    return expected;
}

bool answerIsRight(const QString &typed, const QString &expected, const QString &symbol)
{
    if (!typed.isEmpty()) {
        const double a = tableValue(typed);
        const double b = tableValue(expected);
        // A typed "1/3" for an expected "0.3333" differs by about 0.00003 and counts as right.
        // When neither text evaluates, infinity minus infinity is NaN, the comparison is false and
        // the text comparison below decides.
        if (std::fabs(a - b) < 0.0001)
            return true;
    }
    return typed == symbol;
}

void TableEngine::evaluate(const QStringList &lines, TableVariant variant)
{
    if (lines.size() > kMaxCells)
        throw FormatError(QStringLiteral("Un tabel are cel mult %1 celule.").arg(kMaxCells));
    for (int i = 0; i < lines.size(); ++i) {
        const FormulaLine f = parseFormulaLine(lines[i]);
        QString expr = f.expression;
        const int last = variant == TableVariant::Player ? i : i - 1;
        // The replacement is plain text by line position, while the result goes to the slot of the
        // line's own number; the two agree when line i is named for cell i. With k[0] = "3",
        // "2*K00" becomes "2*3".
        for (int j = 0; j <= last; ++j)
            expr.replace(QLatin1Char('K') + IntToStrM(j), k[size_t(j)]);
        QString value = FloatToStr(tableValue(expr));
        if (variant == TableVariant::Player && expr.startsWith(QLatin1Char('F')))
            expr.remove(0, 1);
        // No finite value: the cell keeps the substituted expression as its text.
        if (value.contains(QLatin1String("INF")) || value.contains(QLatin1String("NAN")))
            value = expr;
        k[size_t(f.number)] = value;
    }
}

QString TableEngine::displayValue(int i) const
{
    QString v = k[size_t(i)];
    if (v.startsWith(QLatin1Char('F')))
        v.remove(0, 1);
    try {
        return Evpow(v);
    } catch (const AppError &) {
        return v; // an exponent beyond the integers: shown as written
    }
}

QStringList TableEngine::display(int count)
{
    QStringList values;
    for (int i = 0; i < count && i < kMaxCells; ++i) {
        values << displayValue(i);
        rct[size_t(i)] = values.back();
    }
    return values;
}

QStringList TableEngine::reset(const QStringList &lines)
{
    nerr = 0;
    evaluate(lines, TableVariant::Player);
    return display(int(lines.size()));
}

std::vector<std::optional<bool>> TableEngine::mark(const QStringList &texts, const std::vector<CellKind> &kinds)
{
    std::vector<std::optional<bool>> result(kinds.size());
    bool wrong = false;
    for (size_t i = 0; i < kinds.size() && i < size_t(kMaxCells); ++i) {
        rctb[i] = symbolForm(rct[i]);
        if (kinds[i] != CellKind::Answer)
            continue;
        const bool right = answerIsRight(texts.value(int(i)), rct[i], rctb[i]);
        result[i] = right;
        wrong = wrong || !right;
    }
    // One check adds one at most, however many cells are wrong.
    if (wrong)
        ++nerr;
    return result;
}

QStringList TableEngine::reveal(const QStringList &texts, const std::vector<CellKind> &kinds)
{
    QStringList out = texts;
    for (size_t i = 0; i < kinds.size() && i < size_t(kMaxCells); ++i) {
        rctb[i] = symbolForm(rct[i]);
        if (kinds[i] == CellKind::Answer && int(i) < out.size())
            out[int(i)] = rct[i];
    }
    return out;
}

void substituteStatement(RichQuizDocument &doc, const std::array<QString, kMaxCells> &k, int count)
{
    for (int p = 0; p < count && p < kMaxCells; ++p) {
        // The leading 0 gives a negative value something to be subtracted from: "-3" gives
        // "(0+-3)", which the next line turns into "(0-3)". The sign replacements run over the
        // whole document, not just the inserted text.
        doc.ReplaceAll(QLatin1Char('K') + IntToStrM(p), QStringLiteral("(0+") + k[size_t(p)] + QLatin1Char(')'));
        doc.ReplaceAll(QStringLiteral("+-"), QStringLiteral("-"));
        doc.ReplaceAll(QStringLiteral("-+"), QStringLiteral("-"));
        doc.ReplaceAll(QStringLiteral("--"), QStringLiteral("+"));
    }
}

} // namespace zant::tables
