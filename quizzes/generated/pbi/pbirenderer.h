#pragma once
// The formula renderer of the cloned-problem windows: the page of formulas typeset by
// the local MathJax in an off-screen browser, captured and cut at its red rules, each
// piece enlarged (by 1.1 in the player) and cropped.

#include "pbigenerator.h"

#include <QPointer>

namespace zant::formula {
class FormulaBrowser;
}

namespace zant::pbi {

class BrowserFormulaRenderer : public FormulaRenderer {
public:
    // enlargement: the cut pictures' scale (the player 1.1, the creator's preview 1).
    explicit BrowserFormulaRenderer(double enlargement = 1.1);
    ~BrowserFormulaRenderer() override;
    QList<QImage> render(const QStringList &latex, int sizeIndex, int waitUnits) override;

private:
    QPointer<formula::FormulaBrowser> m_browser; // 1000 x 2000, off screen
    double m_enlargement;
};

} // namespace zant::pbi
