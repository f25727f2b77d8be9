#pragma once
// The table engine: cell kinds, the evaluation of the formula lines with the
// expression evaluator, the values the cells show and the marking of the answers.
// Headless; the player and the creator's preview drive it.

#include "quizzes/tables/table/tableformat.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace zant {
class RichQuizDocument;
}

namespace zant::tables {

enum class CellKind { Answer, Hidden, Fixed };
// "xxx" answer, "zzz" hidden, anything else fixed.
CellKind cellKind(const QString &storedText);

// Where the evaluation runs: the player substitutes references up to the line itself
// (its own number takes the value it had before) and drops a leading "F"; the
// creator's preview substitutes only the lines before and keeps the "F".
enum class TableVariant { Player, Creator };

struct FormulaLine {
    QString name;       // text before the first "=" (the whole line without one)
    QString expression; // text after the first "="
    int number = 0;     // the name's second and third characters as an integer
};
// Splits a formula line. Throws ConvertError when the cell number is not a decimal
// integer in 0 ... 99.
FormulaLine parseFormulaLine(const QString &line);

// The evaluator as the table uses it: an empty expression, and one the evaluator
// refuses, count as +INF.
double tableValue(const QString &expression);

// The symbol form of an expected text: "-1" -> "<", "1" -> ">", "0" -> "=".
QString symbolForm(const QString &expected);
// Whether a typed answer is right for the expected text and its symbol form.
bool answerIsRight(const QString &typed, const QString &expected, const QString &symbol);

// The value table and the marking state of one window.
class TableEngine {
public:
    std::array<QString, kMaxCells> k;    // value text per cell number
    std::array<QString, kMaxCells> rct;  // expected text per cell position
    std::array<QString, kMaxCells> rctb; // symbol form per cell position
    int nerr = 0;                         // checks that found a wrong answer

    // Evaluates the lines in order. Throws ConvertError at a line whose cell number is
    // not a number (the values of the lines before it are kept) and FormatError for
    // more than kMaxCells lines.
    void evaluate(const QStringList &lines, TableVariant variant);
    // The value cell position i shows: k[i] without one leading "F", POWER(b,e) as b
    // with a superscript exponent.
    QString displayValue(int i) const;
    // Player display for `count` cells: sets rct[i] to the value of position i and
    // returns it per position.
    QStringList display(int count);

    // Reset: counter to 0, evaluation, display. Returns the values per position.
    QStringList reset(const QStringList &lines);

    // Marks the answers (texts per cell position, kinds per position): per answer cell
    // right or wrong, nothing for the other cells. A check with a wrong answer raises
    // the counter.
    std::vector<std::optional<bool>> mark(const QStringList &texts, const std::vector<CellKind> &kinds);
    // True once the counter passed 5 (the sixth failed check).
    bool offersAnswers() const { return nerr > 5; }
    // The texts of the answer reveal: rct[i] for answer cells, the typed text otherwise.
    QStringList reveal(const QStringList &texts, const std::vector<CellKind> &kinds);
};

// The creator's preview statement: every "K"pp becomes "(0+" k[p] ")", p = 0 ...
// count-1, with "+-" -> "-", "-+" -> "-", "--" -> "+" after each replacement.
void substituteStatement(RichQuizDocument &doc, const std::array<QString, kMaxCells> &k, int count);

} // namespace zant::tables
