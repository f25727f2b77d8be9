#include "windowkit.h"

#include "kitcore.h"
#include "shared/core/appcontext.h"
#include "shared/core/folders.h"
#include "shared/core/launcher.h"
#include "shared/core/paths.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/messages.h"
#include "shared/ui/screen.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>

namespace zant::kit {

void makeChildWindow(QWidget *w, QWidget *owner)
{
    const Qt::WindowFlags keep = w->windowFlags() & Qt::WindowStaysOnTopHint;
    w->setParent(owner, Qt::Window | keep);
    w->setAttribute(Qt::WA_DeleteOnClose);
}

void placeScreenCentred(QWidget *w)
{
    w->move(screenCentredPos(screenSize(), w->size()));
}

void placeOwnerCentred(QWidget *w)
{
    QWidget *owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (!owner) {
        placeScreenCentred(w);
        return;
    }
    const QRect g = owner->geometry();
    w->move(g.x() + (g.width() - w->width()) / 2, g.y() + (g.height() - w->height()) / 2);
}

void widenWithinScreen(QWidget *w, int width)
{
    if (width <= w->width())
        return;
    // The work area and frame the windows are fitted by, also before the window
    // manager has framed w.
    const QRect work = availableArea();
    const QMargins frame = w->isWindow() ? windowFrameAllowance(w) : QMargins();
    const int wanted = qMin(width, work.width() - frame.left() - frame.right());
    if (wanted <= w->width())
        return;
    w->resize(wanted, w->height());
    if (w->isWindow())
        keepInArea(w, frame);
}

void setStayOnTop(QWidget *w, bool on)
{
    const bool visible = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        w->show();
}

void openGuide(QWidget *parent, const QString &guideFile)
{
    const QString path = folderFile(Folder::Helps, guideFile);
    if (QFileInfo::exists(path)) {
        if (!launcher().openDocument(path))
            showMessage(parent, noOpenerMessage(path));
    } else
        showMessage(parent, guideMissingMessage(guideFile, QDir::toNativeSeparators(folderPath(Folder::Helps))));
}

bool openHelpFile(QWidget *parent, const QString &fileName)
{
    const QString path = resolveCase(appPath(QStringLiteral("\\ZiDurerivi\\HelpFiles\\") + fileName));
    if (!QFileInfo::exists(path))
        return false;
    if (!launcher().openDocument(path))
        showMessage(parent, noOpenerMessage(path));
    return true;
}

void openCharacterMap(QWidget *parent)
{
    if (appContext().showSymbolPicker)
        appContext().showSymbolPicker(parent);
}

void openFormulaEditor(QWidget *parent, const QString &programPath)
{
    if (!programPath.isEmpty() && QFileInfo(programPath).isFile()) {
        launcher().startProgram(programPath, {});
        return;
    }
    if (appContext().showFormulaEditor)
        appContext().showFormulaEditor(parent);
}

QString formulaEditorProgram()
{
    return appContext().formulaEditorProgram ? appContext().formulaEditorProgram() : QString();
}

namespace {
class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject *parent, std::function<void()> h) : QObject(parent), m_handler(std::move(h)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick && m_handler)
            m_handler();
        return false;
    }

private:
    std::function<void()> m_handler;
};
} // namespace

void onDoubleClick(QWidget *w, std::function<void()> handler)
{
    w->installEventFilter(new DoubleClickFilter(w, std::move(handler)));
}

ZoomHost::ZoomHost(QWidget *panel) : m_panel(panel) { capture(); }

void ZoomHost::capture()
{
    if (!m_panel)
        return;
    const double f = m_factor;
    m_design.clear();
    m_panelSize = QSize(qRound(m_panel->width() / f), qRound(m_panel->height() / f));
    const auto children = m_panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *c : children) {
        const QRect g = c->geometry();
        const QFont font = c->font();
        m_design.push_back({c, QRect(qRound(g.x() / f), qRound(g.y() / f), qRound(g.width() / f),
                                  qRound(g.height() / f)),
                            font.pointSizeF() > 0 ? font.pointSizeF() / f : -1,
                            font.pixelSize() > 0 ? qRound(font.pixelSize() / f) : -1});
    }
}

void ZoomHost::setFactor(double factor)
{
    m_factor = clampZoom(factor);
    if (!m_panel)
        return;
    for (const Design &d : m_design) {
        QWidget *c = d.widget;
        if (!c || c->parentWidget() != m_panel)
            continue;
        c->setGeometry(qRound(d.geometry.x() * m_factor), qRound(d.geometry.y() * m_factor),
                       qRound(d.geometry.width() * m_factor), qRound(d.geometry.height() * m_factor));
        QFont f = c->font();
        if (d.pixelSize > 0)
            f.setPixelSize(qMax(1, qRound(d.pixelSize * m_factor)));
        else if (d.pointSize > 0)
            f.setPointSizeF(qMax(1.0, d.pointSize * m_factor));
        c->setFont(f);
        // A rich editor's runs carry their own sizes: its content is scaled as a whole.
        if (auto *editor = qobject_cast<RichEditor *>(c))
            editor->setDisplayScale(m_factor);
    }
    if (m_panelSize.isValid())
        m_panel->resize(qRound(m_panelSize.width() * m_factor), qRound(m_panelSize.height() * m_factor));
}

} // namespace zant::kit
