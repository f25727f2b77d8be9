/*
 * Builds, as strings, the HTML pages in which MathJax typesets formulas. The page builders all
 * start from the same head lines, which carry the MathJax configuration and script, and then add
 * their own body. Formula text goes through escapeHtml on its way into a page, while the script
 * address goes through escapeAttribute. Nothing is kept between calls, so the result depends on
 * the arguments alone.
 */
#include "formulapages.h"

namespace zant::formula {

namespace {

const QChar kLineEnd = QLatin1Char('\r');

// Configuration read by MathJax at start-up: no progress messages in the
// picture, no pauses between typesetting stages (one formula at a time needs
// none), and a completion signal the browser waits for instead of a fixed delay.
const char *const kConfigScript =
    "<script type=\"text/x-mathjax-config\">"
    "MathJax.Hub.Config({messageStyle:\"none\",showMathMenu:false,"
    "\"HTML-CSS\":{availableFonts:[\"TeX\"],imageFont:null}});"
    "MathJax.Hub.processSectionDelay=0;MathJax.Hub.processUpdateDelay=0;"
    "MathJax.Hub.Register.StartupHook(\"End\",function(){"
    "if(window.zantTypesetDone){zantTypesetDone();}else{window.zantStartupDone=true;}});"
    "</script>";

// For text inside a double-quoted attribute, where a bare quote would end the value. Quotes are
// replaced after escapeHtml has run; the other way round, the ampersand of the quote's entity
// would be escaped a second time.
QString escapeAttribute(const QString &text)
{
    QString out = escapeHtml(text);
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}

// The configuration block has to stand before the script element, because MathJax reads such
// blocks while it starts. The last line opens the body, so callers append body content directly.
QStringList headLines(const QString &scriptAddress)
{
    return {QStringLiteral("<!DOCTYPE html>"),
            QStringLiteral("<html>"),
            QStringLiteral("<head>"),
            QLatin1String(kConfigScript) + QStringLiteral("<script type=\"text/javascript\" src=\"")
                + escapeAttribute(mathJaxScriptUrl(scriptAddress)) + QStringLiteral("\"></script>"),
            QStringLiteral("<title>Formule</title>"),
            QStringLiteral("</head>"),
            QStringLiteral("<body>")};
}

} // namespace

QString sizeCommand(int index)
{
    static const char *const table[] = {"\\tiny ", "\\Tiny ", "\\small ", "\\normalsize ", "\\large ",
                                        "\\Large ", "\\LARGE ", "\\huge ", "\\Huge "};
    // The index is clamped first and then shifted to the zero-based table: 0 gives entry 0, 4
    // gives entry 3 ("\normalsize "), 12 gives entry 8.
    return QLatin1String(table[qBound(1, index, 9) - 1]);
}

QString escapeHtml(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Each input character is looked at once and the output is not rescanned, so the ampersands of
    // the entities written here stay as they are. Text that is already escaped gets escaped again,
    // so call this once per text.
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

QString mathJaxScriptUrl(const QString &scriptAddress)
{
    // Plain concatenation: the address must not bring a query of its own.
    return scriptAddress + QStringLiteral("?config=TeX-AMS-MML_HTMLorMML");
}

QString formulasPage(const QStringList &formulas, const QString &size, const QString &scriptAddress,
                     Closing closing)
{
    // join puts the separator only between the lines, so the one after the last line is added by
    // hand.
    QString page = headLines(scriptAddress).join(kLineEnd) + kLineEnd;
    page += QStringLiteral("<head>    <meta charset=\"utf-8\"> <style> hr { height: 2px;background-color: "
                           "red;border: none;} </style> </head> ");
    // The size command is the same for each formula, so it is escaped once before the loop.
    const QString escapedSize = escapeHtml(size);
    for (const QString &formula : formulas)
        page += QStringLiteral("\\(") + escapedSize + escapeHtml(formula) + QStringLiteral("\\)<br><hr>");
    page += QStringLiteral("\r</head>\r<body>");
    if (closing == Closing::Twice)
        page += QStringLiteral("\r\r</head>\r<body>");
    return page;
}

QString singleFormulaPage(const QString &latex, int sizeIndex, const QString &scriptAddress,
                          Delimiters delimiters)
{
    QString text = latex;
    // Delimiters inside the text would end the formula early, so they are blanked before the
    // page's own pair is added: "$$x$$" becomes " x ". A single "$" stays.
    text.replace(QLatin1String("$$"), QLatin1String(" "));
    text.replace(QLatin1String("\\("), QLatin1String(" "));
    text.replace(QLatin1String("\\)"), QLatin1String(" "));
    const bool display = delimiters == Delimiters::Display;
    QString page = headLines(scriptAddress).join(kLineEnd) + kLineEnd;
    // With Display, index 4 and the text "x+1" this writes "$$\normalsize x+1", then a line end
    // and the closing "$$".
    page += (display ? QStringLiteral("$$") : QStringLiteral("\\(")) + sizeCommand(sizeIndex) + escapeHtml(text);
    page += kLineEnd + (display ? QStringLiteral("$$") : QStringLiteral("\\)"));
    page += QStringLiteral("\r</head>\r<body>");
    return page;
}

QString typesetPage(const QString &scriptAddress)
{
    QString page = headLines(scriptAddress).join(kLineEnd) + kLineEnd;
    // The start-up hook in the head calls zantTypesetDone if it is already defined and otherwise
    // sets zantStartupDone, so code that arrives later can still tell that MathJax is ready.
    page += QStringLiteral("<div id=\"zantformula\"></div>\r</body>\r</html>");
    return page;
}

} // namespace zant::formula
