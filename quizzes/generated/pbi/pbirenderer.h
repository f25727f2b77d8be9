#pragma once
// The formula renderer of the cloned-problem windows: the page of formulas typeset by
// the local MathJax in an off-screen browser, captured and cut at its red rules, each
// piece enlarged by 1.1 and cropped.

#include "pbigenerator.h"

#include <QPointer>

namespace zant::formula {
class FormulaBrowser;
}

namespace zant::pbi {

class BrowserFormulaRenderer : public FormulaRenderer {
public:
    BrowserFormulaRenderer();
    ~BrowserFormulaRenderer() override;
    QList<QImage> render(const QStringList &latex, int sizeIndex, int waitUnits) override;

private:
    QPointer<formula::FormulaBrowser> m_browser; // 1000 x 2000, off screen
};

} // namespace zant::pbi
