#pragma once
// The instance generator of cloned problems: draws every constant through the
// evaluator's random functions, computes the expected results, draws again until the
// type conditions hold (bounded), and builds the statement of the instance: drawn
// values in place of K00.., formula pictures in place of F00.., labelled blanks in
// place of R00... The formula pictures come from a FormulaRenderer, so the generator
// runs headless with a fake one in tests.

#include "pbiformat.h"

#include <QImage>
#include <QList>
#include <QStringList>

namespace zant::pbi {

// Typesets a list of LaTeX formulas into one picture each.
class FormulaRenderer {
public:
    virtual ~FormulaRenderer() = default;
    // sizeIndex 1..9 picks the size command; waitUnits is the wait before the capture
    // in units of 0.432 s. Returns one picture per formula (fewer when the page cut
    // gave fewer). Throws IoError when the page could not be typeset.
    virtual QList<QImage> render(const QStringList &latex, int sizeIndex, int waitUnits) = 0;
};

// The drawn state of one instance, kept by the window between draws.
struct PbiDraw {
    QStringList k = QStringList(100); // value text of each constant by ID number
    QList<double> rz;                 // unrounded value of each result row
    int rounds = 0;                   // rounds the last draw needed
};

// Most rounds one draw makes before it gives up.
inline constexpr int kMaxRounds = 10000;

// The ID number of "K07" / "F12": the integer of its second and third characters, -1
// for an empty ID. Throws ConvertError when those characters are not a number.
int idNumber(const QString &id);

// The three sign fixes, in order: "+-" to "-", "-+" to "-", "--" to "+".
QString signFixes(QString text);
void signFixes(RichQuizDocument &doc);

// Steps 1a-1d: draws until every constraint holds, at most maxRounds rounds. Writes the
// expected value texts into problem.results[].value and the values into state. On
// failure nothing is changed. Throws the evaluator's errors, ConvertError for a value
// that cannot be rounded (not finite, or 2^63 or more), UserError after maxRounds.
void drawValues(PbiProblem &problem, PbiDraw &state, int maxRounds = kMaxRounds);

// Step 2: display := statement + " " with every constant ID replaced by its value
// text, the sign fixes after each constant (none without constants).
void buildStatement(RichQuizDocument &display, const PbiProblem &problem, const PbiDraw &state);
// Where an instance is shown: the player, or the creator's preview, whose formula texts
// get three more sign fixes ("+ -" to "-", "- +" to "-", "- -" to "+") and whose blanks
// have 12 underscores.
enum class InstanceMode { Player, Preview };

// Step 3.2: the formula texts with "$$" blanked, constants substituted and sign-fixed.
QStringList formulaTexts(const PbiProblem &problem, const PbiDraw &state, InstanceMode mode = InstanceMode::Player);
// Step 3.6: each occurrence of a formula ID becomes " " and the formula's picture.
// Rows with an empty ID or no picture are left alone.
void insertFormulaPictures(RichQuizDocument &display, const PbiProblem &problem, const QList<QImage> &pictures);
// Step 6: "R" + two-digit index of each result row becomes its ID + "=___________" (the
// preview: "=____________").
void insertResultBlanks(RichQuizDocument &display, const PbiProblem &problem,
                        InstanceMode mode = InstanceMode::Player);

// The answer check: the value text of the typed answer equals the expected text.
// Throws the evaluator's errors for a text it cannot read.
bool answerIsRight(const QString &answer, const QString &expected);

} // namespace zant::pbi
