#include "screen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace zant {

namespace {

QRect &areaOverride()
{
    static QRect area;
    return area;
}

constexpr const char *kContentName = "FitContent";

// The scrolled content of a fitted window, or null.
QWidget *fittedContent(const QWidget *w)
{
    auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("FitScroll"), Qt::FindDirectChildrenOnly);
    return scroll ? scroll->widget() : nullptr;
}

// Lets a window that places its controls in resizeEvent follow its content's size:
// the content is as large as the viewport or as the design size, whichever is larger.
class ContentResizeRelay : public QObject {
public:
    ContentResizeRelay(QWidget *window, QWidget *content) : QObject(content), m_window(window)
    {
        content->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize && m_window) {
            QResizeEvent relay(m_window->size(), m_window->size());
            QCoreApplication::sendEvent(m_window, &relay);
        }
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

QRect availableArea()
{
    if (areaOverride().isValid())
        return areaOverride();
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
}

QSize screenSize()
{
    return availableArea().size();
}

void setAvailableArea(const QRect &area)
{
    areaOverride() = area;
}

QMargins windowFrameAllowance(const QWidget *w)
{
    const QWidget *owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (owner && owner->isVisible()) {
        const QRect frame = owner->frameGeometry();
        const QRect client = owner->geometry();
        const QMargins m(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                         frame.bottom() - client.bottom());
        if (m.top() > 0)
            return m;
    }
    // A title bar; the side borders of most window managers are a pixel or none.
    return QMargins(0, 32, 0, 0);
}

QScrollArea *fitToScreen(QWidget *w)
{
    const QRect area = availableArea();
    const QMargins frame = windowFrameAllowance(w);
    const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    const QSize design = w->size();
    if (design.width() <= room.width() && design.height() <= room.height())
        return nullptr;

    auto *content = new QWidget;
    content->setObjectName(QLatin1String(kContentName));
    // The controls the window placed by hand stay where they are; those of a layout
    // follow it. Windows of their own (dialogs, menus) keep their owner.
    QList<QWidget *> shown;
    for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        if (!child->isHidden())
            shown << child;
    }
    QSize minimum = design;
    if (QLayout *layout = w->layout()) {
        minimum = layout->minimumSize().boundedTo(design);
        content->setLayout(layout); // takes the layout from w with the controls it manages
    }
    for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            child->setParent(content);
    }
    for (QWidget *child : shown)
        child->show();
    // The scroll area sizes the content: the viewport's size, never below the minimum.
    content->setMinimumSize(minimum);

    auto *scroll = new QScrollArea(w);
    scroll->setObjectName(QStringLiteral("FitScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    if (!content->layout())
        new ContentResizeRelay(w, content);

    // Room for the scroll bar across the cut side, so that the other side needs none.
    QSize size = design.boundedTo(room);
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    if (design.height() > room.height())
        size.setWidth(qMin(room.width(), size.width() + bar));
    if (design.width() > room.width())
        size.setHeight(qMin(room.height(), size.height() + bar));
    w->resize(size);
    // The whole frame inside the area.
    const int frameWidth = w->width() + frame.left() + frame.right();
    const int frameHeight = w->height() + frame.top() + frame.bottom();
    w->move(qBound(area.left(), w->x(), area.left() + area.width() - frameWidth),
            qBound(area.top(), w->y(), area.top() + area.height() - frameHeight));
    return scroll;
}

QSize layoutArea(const QWidget *w)
{
    const QWidget *content = fittedContent(w);
    return content ? content->size() : w->size();
}

} // namespace zant
