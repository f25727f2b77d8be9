/*
 * Turns a template into a crossword row: four random numbers replace its letters as text, and the
 * resulting exercise serves as the clue and, once evaluated, as the word.
 */
#include "mathcrossword.h"

#include "shared/core/numtext.h"
#include "shared/core/random.h"
#include "shared/eval/evalexp.h"

#include <exception>
#include <limits>

namespace zant::rebusd {

QStringList mathTemplates()
{
    return {QStringLiteral("(a+b)*(a-b)"), QStringLiteral("(a+b)*c+d"), QStringLiteral("(a+b)*(c+d)"), QString()};
}

QString fillTemplate(const QString &tmpl, int a, int b, int c, int d)
{
    QString out = tmpl;
    // Inserted numbers hold no letters, so a later replacement cannot touch an earlier one:
    // "(a+b)*c+d" with 2, 3, 4 and 5 becomes "(2+3)*4+5", whose word is 25.
    out.replace(QLatin1Char('a'), QString::number(a));
    out.replace(QLatin1Char('b'), QString::number(b));
    out.replace(QLatin1Char('c'), QString::number(c));
    out.replace(QLatin1Char('d'), QString::number(d));
    return out;
}

QString exerciseValue(const QString &exercise)
{
    double value;
    try {
        value = EvalSt(exercise);
    } catch (const std::exception &) {
        value = std::numeric_limits<double>::infinity();
    }
    return FloatToStr(value);
}

MathRow drawMathRow(const QString &tmpl, int bound1, int bound2)
{
    const int a = RandomRange(bound1, bound2);
    const int b = RandomRange(bound1, bound2);
    const int c = RandomRange(bound1, bound2);
    const int d = RandomRange(bound1, bound2);
    const QString exercise = fillTemplate(tmpl, a, b, c, d);
    return {exerciseValue(exercise), exercise};
}

} // namespace zant::rebusd
