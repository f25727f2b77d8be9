/*
 * Supplies the building blocks of the text quiz windows: item tabs, named buttons and clickable
 * pictures, the start of an outside editor, and saving. ItemTabs creates all its slots at once and
 * afterwards only shows or hides them, so text typed in a hidden tab survives a change of the
 * count. Clicks on pictures go through an event filter owned by the picture, and work that can
 * fail runs inside guarded.
 */
#include "creatorkit.h"

#include "shared/core/launcher.h"
#include "shared/core/paths.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/savedform.h"
#include "shared/kit/statementview.h"
#include "shared/richdoc/richcontent.h"
#include "shared/richedit/redkd.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zant::textquiz {

ItemTabs::ItemTabs(QTabWidget *tabs, int count, const QString &captionPrefix, kit::FormatToolBar *toolbar,
                   const QString &checkCaption)
    : m_tabs(tabs)
{
    for (int k = 0; k < count; ++k) {
        Slot s;
        s.tab = new QWidget;
        s.tab->setObjectName(QStringLiteral("tab%1").arg(k));
        auto *layout = new QVBoxLayout(s.tab);
        layout->setContentsMargins(4, 4, 4, 4);
        if (!checkCaption.isEmpty()) {
            s.check = new QCheckBox(checkCaption, s.tab);
            s.check->setObjectName(QStringLiteral("ckb%1").arg(k));
            layout->addWidget(s.check);
        }
        s.editor = new RichEditor(s.tab);
        s.editor->setObjectName(QStringLiteral("rit%1").arg(k));
        layout->addWidget(s.editor, 1);
        attachRedKD(s.editor);
        attachPasteHandler(s.editor);
        if (toolbar)
            toolbar->bindOnDoubleClick(s.editor);
        tabs->addTab(s.tab, captionPrefix + QString::number(k + 1));
        // Here k itself is the tab's index, so the tab widget must have been empty before; later
        // calls look the index up by the tab.
        tabs->setTabVisible(k, false);
        m_slots.push_back(s);
    }
}

// With 10 slots, n = 3 shows tabs 0 to 2; an n above the slot count shows them all, and n = 0
// hides them all.
void ItemTabs::showFirst(int n)
{
    for (int k = 0; k < size(); ++k)
        m_tabs->setTabVisible(m_tabs->indexOf(m_slots[size_t(k)].tab), k < n);
    // Runs at most once: it selects the first tab when at least one is shown, and leaves the
    // selection alone otherwise.
    for (int k = 0; k < size() && k < n; ++k) {
        m_tabs->setCurrentIndex(m_tabs->indexOf(m_slots[0].tab));
        break;
    }
}

// k must be a valid slot number; it is not checked here.
bool ItemTabs::isShown(int k) const
{
    return m_tabs->isTabVisible(m_tabs->indexOf(m_slots[size_t(k)].tab));
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text)
{
    return zant::named<QPushButton>(name, text, parent);
}

QLabel *makePicture(QWidget *parent, const char *name, const QString &text, const QString &tip, int side)
{
    auto *l = zant::named<QLabel>(name, text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setCursor(Qt::PointingHandCursor);
    if (!tip.isEmpty())
        l->setToolTip(tip);
    // With side 0 the label's size is left to whoever lays it out.
    if (side > 0)
        l->setFixedSize(side, side);
    return l;
}

void setUpStatementView(RichEditor *statement)
{
    kit::setUpStatementEditor(statement);
}

void startVadoRovazu(QWidget *parent)
{
    guarded(parent, [&] {
        // The path's case is resolved first, because file names may be case-sensitive on the
        // platform.
        const QString editor = resolveCase(appPath(QStringLiteral("\\DUVuzi\\DUVuzi\\RsZT_E\\ExeS\\Editor.exe")));
        if (!QFileInfo(editor).isFile())
            showMessage(parent, QStringLiteral("VadoRovazu application not found"));
        else
            launcher().startProgram(editor, {});
    });
}

namespace {
class ClickFilter : public QObject {
public:
    ClickFilter(QObject *parent, std::function<void()> handler) : QObject(parent), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Acts on the release of the left button, then lets the event travel on to the widget. The
        // handler must therefore not delete the widget directly, which would take this filter, its
        // child, along.
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_handler();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};
} // namespace

void onClick(QWidget *w, std::function<void()> handler)
{
    // The widget is the filter's parent, so the filter and its handler live exactly as long as the
    // widget.
    w->installEventFilter(new ClickFilter(w, std::move(handler)));
}

std::unique_ptr<RichQuizDocument> workCopy(const RichQuizDocument &doc)
{
    return kit::copyOfDocument(doc);
}

void saveBack(QWidget *window, RichQuizDocument &doc, const QString &path, const QString &message)
{
    guarded(window, [&] {
        // Must come first: an exception from the write skips both the message and the closing.
        doc.SaveToFile(path);
        showMessage(window, message);
        window->close();
    });
}

} // namespace zant::textquiz
