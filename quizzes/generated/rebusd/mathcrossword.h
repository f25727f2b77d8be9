#pragma once
// The arithmetic crossword: word rows whose words are the values of random arithmetic
// exercises and whose clues are the exercises themselves.

#include <QString>
#include <QStringList>

namespace zant::rebusd {

// The template list of the creator's expression box, in its order.
QStringList mathTemplates();

// Puts the numbers into a template: every lower-case "a" becomes the text of a, then every
// "b" that of b, then "c" and "d". Plain replacement: letters inside function names are
// replaced as well (so a template calling "max" no longer evaluates).
QString fillTemplate(const QString &tmpl, int a, int b, int c, int d);

// The word of an exercise: the evaluator's value in the general number format. An
// exercise the evaluator refuses gives "INF", the text of an infinite value.
QString exerciseValue(const QString &exercise);

struct MathRow {
    QString word;
    QString clue; // the exercise as plain text
};

// One row: draws a, b, c, d in this order from the program-wide generator, each from the
// smaller bound up to, but not including, the larger (equal bounds give that value).
MathRow drawMathRow(const QString &tmpl, int bound1, int bound2);

} // namespace zant::rebusd
