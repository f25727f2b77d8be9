/*
 * Produces one instance of a cloned problem by evaluating its expressions round after round until
 * the type conditions hold, then puts the values into the statement and the formulas. drawValues
 * comes first and fills the PbiDraw, whose texts in k feed both builders. buildStatement clears
 * the display, so formula pictures and result blanks have to be inserted after it. The draw also
 * leaves each result's value as text, the form in which answerIsRight compares.
 */
#include "pbigenerator.h"

#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/eval/evalexp.h"
#include "shared/richdoc/richfragmentsdoc.h"

#include <QBuffer>

namespace zant::pbi {

// "K07" gives 7. An empty ID, left by a damaged entry, gives -1, and the callers skip that row.
int idNumber(const QString &id)
{
    if (id.isEmpty())
        return -1;
    return StrToInt(id.mid(1, 2));
}

// The order matters: "2+--3" becomes "2--3" and then "2+3", while replacing "--" first would leave
// "2++3".
QString signFixes(QString text)
{
    text.replace(QLatin1String("+-"), QLatin1String("-"));
    text.replace(QLatin1String("-+"), QLatin1String("-"));
    text.replace(QLatin1String("--"), QLatin1String("+"));
    return text;
}

// Acts on the whole document, so signs typed in the statement are merged as well as those around
// inserted values.
void signFixes(RichQuizDocument &doc)
{
    doc.ReplaceAll(QStringLiteral("+-"), QStringLiteral("-"));
    doc.ReplaceAll(QStringLiteral("-+"), QStringLiteral("-"));
    doc.ReplaceAll(QStringLiteral("--"), QStringLiteral("+"));
}

namespace {

// Integral as the conditions test it: x - round(x) = 0. Round fails for values that
// are not finite or too large, which stops the draw.
bool integral(double x)
{
    return x - double(Round(x)) == 0;
}

bool isNotFinite(const QString &valueText)
{
    return valueText.contains(QLatin1String("INF")) || valueText.contains(QLatin1String("NAN"));
}

// One round of steps 1b-1d; returns whether the draw is accepted.
bool oneRound(PbiProblem &problem, PbiDraw &state)
{
    // Once false it stays false for the round: later conditions are no longer tested, but the
    // remaining values are still computed.
    bool accepted = true;
    // b. Constants in row order, each using the values of the rows above it.
    for (int r = 0; r < problem.constants.size(); ++r) {
        const PbiConstant &c = problem.constants[r];
        const int n = idNumber(c.id);
        if (n < 0)
            continue; // a damaged entry: no ID, no value
        QString expr = c.expr;
        // Only rows above are substituted, so K02 may name K00 and K01. The test on m skips empty
        // IDs, which replace would match between all characters, and keeps the index within k.
        for (int q = 0; q < r; ++q) {
            const QString &id = problem.constants[q].id;
            const int m = idNumber(id);
            if (m >= 0 && m < 100)
                expr.replace(id, state.k[m]);
        }
        const double value = EvalSt(expr);
        QString text = FloatToStr(value);
        double x = value;
        if (isNotFinite(text)) {
            // The evaluator gave no finite value (an unknown name): as the preview does,
            // the statement shows the substituted expression.
            text = expr;
        } else {
            // The condition is tested on the value as its text shows it, not on the evaluator's
            // full precision; results are tested on the unrounded number instead.
            x = StrToFloat(text);
        }
        if (n < 100)
            state.k[n] = text;
        if (c.type == QLatin1String("I") && accepted)
            accepted = integral(x);
    }
    // c. Results.
    if (state.rz.size() < problem.results.size())
        state.rz.resize(problem.results.size());
    for (int r = 1; r <= problem.results.size(); ++r) {
        PbiResult &res = problem.results[r - 1];
        // Skipping leaves both the value text and the rz slot as they were.
        if (res.expr.isEmpty())
            continue;
        QString expr = res.expr;
        for (int j = 0; j <= 99; ++j)
            expr.replace(QStringLiteral("K") + IntToStrM(j), state.k[j]);
        // Matters when an inserted text itself holds a K name that the first pass had already gone
        // by, such as K02 inside the text of K05.
        for (int j = 0; j <= r && j <= 99; ++j)
            expr.replace(QStringLiteral("K") + IntToStrM(j), state.k[j]);
        const double y = EvalSt(expr);
        state.rz[r - 1] = y;
        res.value = FloatToStr(y);
    }
    // d. Result conditions on the unrounded values.
    for (int r = 0; r < problem.results.size(); ++r) {
        const double y = state.rz[r];
        const QString &type = problem.results[r].type;
        // 4 passes both types, 2.5 neither; 0 and -4 pass "Z" but not "N".
        if (type == QLatin1String("N") && accepted)
            accepted = integral(y) && y > 0;
        else if (type == QLatin1String("Z") && accepted)
            accepted = integral(y);
    }
    return accepted;
}

} // namespace

// Results and state are handed over together, and only after an accepted round, so an exception
// from the evaluation also leaves the caller's data alone. Constants need no copying back because
// a round only reads them.
void drawValues(PbiProblem &problem, PbiDraw &state, int maxRounds)
{
    PbiDraw work = state;
    work.rounds = 0;
    // Work on copies: a draw that fails leaves the window's instance as it was.
    PbiProblem trial;
    trial.constants = problem.constants;
    trial.results = problem.results;
    for (int round = 1; round <= maxRounds; ++round) {
        work.rounds = round;
        if (oneRound(trial, work)) {
            problem.results = trial.results;
            state = work;
            return;
        }
    }
    throw UserError(QStringLiteral("Condițiile problemei nu au fost îndeplinite după %1 de extrageri; "
                                   "problema rămâne cea de dinainte.")
                        .arg(maxRounds));
}

void buildStatement(RichQuizDocument &display, const PbiProblem &problem, const PbiDraw &state)
{
    display.Clear();
    MergeRED(*problem.statement, display);
    for (const PbiConstant &c : problem.constants) {
        const int n = idNumber(c.id);
        if (n < 0 || n >= 100)
            continue;
        // Signs are merged after each constant: "2+K00" with -3 becomes "2+-3" and then "2-3".
        display.ReplaceAll(c.id, state.k[n]);
        signFixes(display);
    }
}

// Returns one text per formula in row order, empty ones included, because insertFormulaPictures
// pairs pictures and formulas by index.
QStringList formulaTexts(const PbiProblem &problem, const PbiDraw &state, InstanceMode mode)
{
    QStringList out;
    for (const PbiFormula &f : problem.formulas) {
        QString latex = f.latex;
        latex.replace(QLatin1String("$$"), QLatin1String(" "));
        for (const PbiConstant &c : problem.constants) {
            const int n = idNumber(c.id);
            if (n < 0 || n >= 100)
                continue;
            latex.replace(c.id, state.k[n]);
            latex = signFixes(latex);
            // Preview also merges signs separated by a blank: "a + -5" becomes "a -5".
            if (mode == InstanceMode::Preview) {
                latex.replace(QLatin1String("+ -"), QLatin1String("-"));
                latex.replace(QLatin1String("- +"), QLatin1String("-"));
                latex.replace(QLatin1String("- -"), QLatin1String("+"));
            }
        }
        out << latex;
    }
    return out;
}

void insertFormulaPictures(RichQuizDocument &display, const PbiProblem &problem, const QList<QImage> &pictures)
{
    for (int f = 0; f < problem.formulas.size() && f < pictures.size(); ++f) {
        const QString &id = problem.formulas[f].id;
        // An empty ID would be found at position 0 forever and the loop below would not end. A
        // null picture leaves the placeholder in the text.
        if (id.isEmpty() || pictures[f].isNull())
            continue;
        RichQuizDocument picture;
        picture.AddPicture(pictures[f]);
        const QByteArray bytes = picture.SaveToBytes();
        for (;;) {
            // Each pass removes one occurrence, which ends the loop. The text index serves as
            // selection position, so both must count pictures alike.
            const qsizetype at = display.GetAsText().indexOf(id);
            if (at < 0)
                break;
            display.SetSelStart(int(at));
            display.SetSelLength(int(id.size()));
            display.ReplaceSelection(QStringLiteral(" "));
            // The picture goes behind the blank that replaced the placeholder.
            display.SetSelStart(int(at) + 1);
            QBuffer in;
            in.setData(bytes);
            in.open(QIODevice::ReadOnly);
            display.InsertFromStream(in);
        }
    }
    display.ClearSelection();
}

void insertResultBlanks(RichQuizDocument &display, const PbiProblem &problem, InstanceMode mode)
{
    const QString blank = mode == InstanceMode::Preview ? QStringLiteral("=____________") : QStringLiteral("=___________");
    // The row number picks the placeholder and the ID is just the label: row 0 with ID "x" turns
    // R00 into "x=" and the blank.
    for (int r = 0; r < problem.results.size(); ++r)
        display.ReplaceAll(QStringLiteral("R") + IntToStrM(r), problem.results[r].id + blank);
}

bool answerIsRight(const QString &answer, const QString &expected)
{
    // The answer is evaluated first, so "1+2" matches an expected "3". Since texts are compared,
    // expected must have been formatted by FloatToStr, as the draw does.
    return FloatToStr(EvalSt(answer)) == expected;
}

} // namespace zant::pbi
