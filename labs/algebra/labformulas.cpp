#include "labformulas.h"

#include "shared/formula/formulabrowser.h"

#include <QDeadlineTimer>

namespace zant::algebra {

namespace {
LabFormulas::Hook &hook()
{
    static LabFormulas::Hook h;
    return h;
}
} // namespace

LabFormulas::LabFormulas(QSize browserSize)
    : m_size(browserSize)
{
}

LabFormulas::~LabFormulas() = default;

void LabFormulas::setHook(Hook h)
{
    hook() = std::move(h);
}

QImage LabFormulas::picture(const QString &latex, int sizeIndex)
{
    if (hook())
        return hook()(latex, sizeIndex);
    // The first picture also starts the browser and loads MathJax, which takes far
    // longer than a formula on a busy or slow machine.
    qint64 waitMs = 20000;
    if (!m_browser) {
        m_browser = std::make_unique<formula::FormulaBrowser>();
        m_browser->setObjectName(QStringLiteral("WB"));
        m_browser->resize(m_size);
        waitMs = 90000;
    }
    return formula::LatexToPictureM(m_browser.get(), QDeadlineTimer(waitMs), sizeIndex, latex,
                                    formula::Delimiters::Inline);
}

} // namespace zant::algebra
