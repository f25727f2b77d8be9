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
    if (!m_browser) {
        m_browser = std::make_unique<formula::FormulaBrowser>();
        m_browser->setObjectName(QStringLiteral("WB"));
        m_browser->resize(m_size);
    }
    return formula::LatexToPictureM(m_browser.get(), QDeadlineTimer(20000), sizeIndex, latex,
                                    formula::Delimiters::Inline);
}

} // namespace zant::algebra
