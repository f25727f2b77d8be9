#include "mathinputcore.h"

#include "shared/core/datafiles.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zant::mathinput {

QString mathLiveFolder()
{
    return dataFile(QStringLiteral("mathlive"));
}

QString editorPagePath()
{
    return mathLiveFolder() + QStringLiteral("/zant-mathfield.html");
}

namespace {
// A JavaScript string literal that cannot end the script element it stands in.
QString scriptString(const QString &text)
{
    QString json = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    json.replace(QLatin1Char('<'), QLatin1String("\\u003c"));
    return json + QStringLiteral("[0]");
}

QString number(double value)
{
    return QString::number(value, 'g', 10);
}
} // namespace

QString capturePage(const QString &latex, const QString &mathLiveAddress, double scale)
{
    const QString folder = mathLiveAddress.endsWith(QLatin1Char('/')) ? mathLiveAddress.chopped(1) : mathLiveAddress;
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
               "<link rel=\"stylesheet\" href=\"%1/mathlive-fonts.css\">"
               "<link rel=\"stylesheet\" href=\"%1/mathlive-static.css\">"
               "<script src=\"%1/mathlive.min.js\"></script>"
               "<style>html,body{margin:0;padding:0;background:#fff;color:#000;overflow:hidden}"
               "#zantformula{display:inline-block;padding:%4px 0 %4px %5px;font-size:%2px}</style>"
               "</head><body><div id=\"zantformula\"></div><script>"
               "(function(){var f=document.getElementById('zantformula');"
               "f.innerHTML=MathLive.convertLatexToMarkup(%3,{defaultMode:'math'});"
               "void f.offsetWidth;"
               "document.fonts.ready.then(function(){requestAnimationFrame(function(){"
               "requestAnimationFrame(function(){zantTypesetDone();});});});})();"
               "</script></body></html>")
        // One pass, so that a "%n" in the formula stays as it is.
        .arg(folder, number(kFormulaFontPx * scale), scriptString(latex), number(10 * scale), number(20 * scale));
}

QString quickReferenceHtml(const QString &tutorialAddress)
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
                                  "<p>Write the formula as it looks, with the keyboard or the virtual keyboards; "
                                  "typing \\ starts a LaTeX command.</p><table>");
    for (const auto &r : rows)
        html += QStringLiteral("<tr><td><tt>%1</tt></td><td>%2</td></tr>")
                    .arg(QString::fromUtf8(r[0]).toHtmlEscaped(), QString::fromUtf8(r[1]));
    html += QStringLiteral("</table>");
    if (!tutorialAddress.isEmpty())
        html += QStringLiteral("<p><a href=\"%1\">MathJax basic tutorial and quick reference</a></p>")
                    .arg(tutorialAddress.toHtmlEscaped());
    return html;
}

} // namespace zant::mathinput
