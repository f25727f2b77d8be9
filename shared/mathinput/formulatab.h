#pragma once
// The "VadoRovazu" tab of the quiz windows: the formula-input field with the starting
// formula and the six virtual keyboards (shown on request), beside a column of the
// "MathJax" button above a pane for the LaTeX quick reference. The field makes its web
// view only when the tab is first shown, so the tab adds nothing to a window's opening.

#include <QString>

class QBoxLayout;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QWidget;

namespace zant::mathinput {

class MathFieldView;

// The formula the tab starts with.
QString startFormula();

// The window's own names for the tab's controls (objectNames).
struct FormulaTabNames {
    const char *page;
    const char *field;
    const char *mathJax;
    const char *pane;
};

struct FormulaTab {
    QWidget *page;
    MathFieldView *field;
    QPushButton *mathJax;
    QTextBrowser *pane; // a link the user clicks in it opens in the default browser
    QBoxLayout *buttons; // the row of the "MathJax" button, for a window's own buttons
};

// Adds the tab "VadoRovazu" to tabs; owner is the window whose message box reports a
// link that cannot be opened. The "MathJax" button does nothing until the window gives
// it an action (showQuickReference, where the window's button shows the tutorial).
FormulaTab addFormulaTab(QTabWidget *tabs, QWidget *owner, const FormulaTabNames &names);

// Shows the LaTeX quick reference (with its link to the MathJax tutorial) in pane: the
// program's own page in place of the tutorial on the network.
void showQuickReference(QTextBrowser *pane);

} // namespace zant::mathinput
