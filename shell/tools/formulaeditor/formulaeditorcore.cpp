#include "formulaeditorcore.h"

#include "shared/formula/formulaimage.h"

namespace zant::shell {

QImage cropCapture(const QImage &capture)
{
    return zant::formula::TrimBmp(capture, {kCaptureIgnoredRight, kCaptureLeftShift});
}

QList<MathKeyboard> mathKeyboards()
{
    auto keys = [](std::initializer_list<const char *> pairs) {
        QList<MathKey> list;
        for (auto it = pairs.begin(); it != pairs.end(); it += 2)
            list.append({QString::fromUtf8(*it), QString::fromUtf8(*(it + 1))});
        return list;
    };
    return {
        {QStringLiteral("numeric"),
         keys({"7", "7", "8", "8", "9", "9", "+", "+", "4", "4", "5", "5", "6", "6", "−", "-", "1", "1", "2", "2",
               "3", "3", "×", "\\times ", "0", "0", ".", ".", "=", "=", "÷", "\\div ", "(", "(", ")", ")", "x²",
               "^{2}", "√", "\\sqrt{}"})},
        {QStringLiteral("roman"),
         keys({"a", "a", "b", "b", "c", "c", "x", "x", "y", "y", "z", "z", "n", "n", "m", "m", "A", "A", "B", "B",
               "C", "C", "X", "X"})},
        {QStringLiteral("greek"),
         keys({"α", "\\alpha ", "β", "\\beta ", "γ", "\\gamma ", "δ", "\\delta ", "ε", "\\varepsilon ", "θ",
               "\\theta ", "λ", "\\lambda ", "μ", "\\mu ", "π", "\\pi ", "ρ", "\\rho ", "σ", "\\sigma ", "φ",
               "\\varphi ", "ω", "\\omega ", "Δ", "\\Delta ", "Σ", "\\Sigma ", "Ω", "\\Omega "})},
        {QStringLiteral("functions"),
         keys({"sin", "\\sin ", "cos", "\\cos ", "tg", "\\operatorname{tg} ", "ctg", "\\operatorname{ctg} ", "log",
               "\\log ", "ln", "\\ln ", "lim", "\\lim_{x \\to 0} ", "∑", "\\sum_{i=1}^{n} ", "∫", "\\int_{a}^{b} ",
               "a/b", "\\frac{a}{b}", "|x|", "\\left| x \\right|"})},
        {QStringLiteral("symbols"),
         keys({"≤", "\\le ", "≥", "\\ge ", "≠", "\\ne ", "≈", "\\approx ", "±", "\\pm ", "∞", "\\infty ", "∈",
               "\\in ", "∉", "\\notin ", "⊂", "\\subset ", "∪", "\\cup ", "∩", "\\cap ", "∅", "\\emptyset ", "ℕ",
               "\\mathbb{N}", "ℤ", "\\mathbb{Z}", "ℚ", "\\mathbb{Q}", "ℝ", "\\mathbb{R}", "→", "\\to ", "⇒",
               "\\Rightarrow ", "°", "^{\\circ}", "∠", "\\angle "})},
        {QStringLiteral("LaTeX"),
         keys({"x^n", "^{}", "x_n", "_{}", "\\frac", "\\frac{}{}", "\\sqrt", "\\sqrt{}", "\\sqrt[n]", "\\sqrt[n]{}",
               "\\overline", "\\overline{}", "\\vec", "\\vec{}", "( )", "\\left( \\right)", "[ ]",
               "\\left[ \\right]", "{ }", "\\left\\{ \\right.", "matrix", "\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}",
               "cases", "\\begin{cases} x & x \\ge 0 \\\\ -x & x < 0 \\end{cases}"})},
    };
}

QString quickReferenceHtml()
{
    const char *rows[][2] = {
        {"x^{2}", "power"},
        {"x_{1}", "index"},
        {"\\frac{a}{b}", "fraction"},
        {"\\sqrt{x}, \\sqrt[3]{x}", "square root, cube root"},
        {"\\cdot, \\times, \\div", "multiplication, division"},
        {"\\le, \\ge, \\ne, \\approx", "comparisons"},
        {"\\pm, \\infty", "plus-minus, infinity"},
        {"\\alpha, \\beta, \\pi, \\Delta", "Greek letters"},
        {"\\sin x, \\cos x, \\log_{a} x", "functions"},
        {"\\sum_{i=1}^{n} a_{i}", "sum"},
        {"\\int_{a}^{b} f(x)\\,dx", "integral"},
        {"\\lim_{x \\to 0}", "limit"},
        {"\\left( \\frac{a}{b} \\right)", "brackets that grow"},
        {"\\vec{v}, \\overline{AB}", "vector, segment"},
        {"\\in, \\subset, \\cup, \\cap", "sets"},
        {"\\mathbb{N}, \\mathbb{R}", "number sets"},
        {"\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}", "matrix"},
        {"\\begin{cases} ... \\end{cases}", "cases"},
        {"\\text{word}", "text inside a formula"},
    };
    QString html = QStringLiteral("<h3>LaTeX quick reference</h3>"
                                  "<p>Type a formula in LaTeX; the picture follows as you type.</p><table>");
    for (const auto &r : rows)
        html += QStringLiteral("<tr><td><tt>%1</tt></td><td>%2</td></tr>")
                    .arg(QString::fromUtf8(r[0]).toHtmlEscaped(), QString::fromUtf8(r[1]));
    html += QStringLiteral("</table>");
    return html;
}

} // namespace zant::shell
