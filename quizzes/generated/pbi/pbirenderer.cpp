#include "pbirenderer.h"

#include "shared/formula/formulabrowser.h"
#include "shared/formula/formulaimage.h"
#include "shared/formula/formulapages.h"

namespace zant::pbi {

BrowserFormulaRenderer::BrowserFormulaRenderer(double enlargement) : m_enlargement(enlargement) {}

BrowserFormulaRenderer::~BrowserFormulaRenderer()
{
    delete m_browser.data();
}

QList<QImage> BrowserFormulaRenderer::render(const QStringList &latex, int sizeIndex, int waitUnits)
{
    if (latex.isEmpty())
        return {};
    if (!m_browser) {
        m_browser = new formula::FormulaBrowser;
        m_browser->resize(1000, 2000);
    }
    formula::GetLaTexBtmap(m_browser, latex, formula::sizeCommand(sizeIndex), formula::Closing::Once);
    // The page is captured as soon as MathJax has typeset and painted it; the wait the
    // window asks for (units of 0.432 s) plus a margin bounds how long that may take.
    const QImage capture = m_browser->waitTypeset(QDeadlineTimer(qint64(waitUnits) * 432 + 30000));
    QList<QImage> pictures;
    formula::ExtractPictureMM(capture, pictures, int(latex.size()), m_enlargement);
    if (pictures.size() > latex.size())
        pictures.resize(latex.size());
    return pictures;
}

} // namespace zant::pbi
