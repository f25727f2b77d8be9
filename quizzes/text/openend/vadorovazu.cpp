#include "quizzes/text/openend/vadorovazu.h"

#include "shared/mathinput/formulatab.h"

#include <QPushButton>
#include <QTextBrowser>

namespace zant::openend {

void addVadoRovazu(QTabWidget *tabs, QWidget *owner, bool withMathJax)
{
    const mathinput::FormulaTab tab = mathinput::addFormulaTab(tabs, owner, {"TabItem2", "med", "MathJaxButton", "TMSWB"});
    if (withMathJax) {
        QTextBrowser *pane = tab.pane;
        QObject::connect(tab.mathJax, &QPushButton::clicked, owner, [pane] { mathinput::showQuickReference(pane); });
    }
}

} // namespace zant::openend
