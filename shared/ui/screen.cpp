#include "screen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMetaObject>
#include <QWindow>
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
constexpr const char *kFrameWatchName = "FitFrameWatch";
constexpr const char *kDesignProperty = "zantDesignSize";

QMargins &frameOverride()
{
    static QMargins frame;
    return frame;
}

QMargins marginsBetween(const QRect &frame, const QRect &client)
{
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

// Moves the window w, framed by `frame`, where its frame lies inside the available area;
// a frame larger than the area keeps its top-left corner (the title bar) inside. A shown
// window is placed by its client area; one not shown yet by its position, which is the
// frame's for a window (QWidget::move), unless it already has a native window of its own:
// a window manager may have unframed it since, so it gets its client area's place.
void placeFrame(QWidget *w, const QMargins &frame)
{
    const QRect area = availableArea();
    const bool shown = w->isVisible();
    const QPoint framePos = shown ? w->geometry().topLeft() - QPoint(frame.left(), frame.top()) : w->pos();
    const QSize outer = w->size().grownBy(frame);
    const QPoint to(qMax(area.left(), qMin(framePos.x(), area.left() + area.width() - outer.width())),
                    qMax(area.top(), qMin(framePos.y(), area.top() + area.height() - outer.height())));
    const bool unframed = !shown && w->testAttribute(Qt::WA_WState_Created) && w->testAttribute(Qt::WA_Moved);
    if (to == framePos && !unframed)
        return;
    w->setGeometry(QRect(to + QPoint(frame.left(), frame.top()), w->size()));
}

// The size of a window of the design size whose content scrolls in `scroll`, in room:
// the design size where it fits; else the room, with room for the scroll bar across the
// cut side, so that the other side needs none.
QSize fittedSize(const QScrollArea *scroll, const QSize &design, const QSize &room)
{
    QSize size = design.boundedTo(room);
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    if (design.height() > room.height())
        size.setWidth(qMin(room.width(), size.width() + bar));
    if (design.width() > room.width())
        size.setHeight(qMin(room.height(), size.height() + bar));
    return size;
}

// Fits and places a window again once it is shown and the window manager's frame is
// known, when that frame is not the one it was fitted with; then leaves.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget *window) : QObject(window), m_window(window)
    {
        setObjectName(QLatin1String(kFrameWatchName));
        window->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            // After the event: the native window is shown and framed by then.
            if (!m_pending) {
                m_pending = true;
                QMetaObject::invokeMethod(this, [this] { check(); }, Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void check()
    {
        m_pending = false;
        if (!m_window->isVisible())
            return;
        const QMargins frame = frameOverride().isNull()
                                   ? marginsBetween(m_window->frameGeometry(), m_window->geometry())
                                   : frameOverride();
        if (frame.isNull())
            return; // not framed yet
        m_window->removeEventFilter(this);
        deleteLater();
        fitToScreen(m_window, frame);
    }

    QWidget *m_window;
    bool m_pending = false;
};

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
    if (!s)
        return QRect(0, 0, 1280, 800);
    QRect area = s->availableGeometry();
    // At a fractional scale the area in window pixels is rounded, up as well as down
    // (1366 screen pixels at 1.5 are given as 911): the last pixel may not be on the screen.
    const qreal ratio = s->devicePixelRatio();
    if (!qFuzzyCompare(ratio, qreal(qRound(ratio))))
        area.adjust(0, 0, -1, -1);
    return area;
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
    if (!frameOverride().isNull())
        return frameOverride();
    // The window's own frame, once the window manager framed it.
    if (w->testAttribute(Qt::WA_WState_Created) && w->windowHandle()) {
        const QMargins own = w->windowHandle()->frameMargins();
        if (own.top() > 0)
            return own;
    }
    const QWidget *owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (owner && owner->isVisible()) {
        const QMargins m = marginsBetween(owner->frameGeometry(), owner->geometry());
        if (m.top() > 0)
            return m;
    }
    // A title bar; the side borders of most window managers are a pixel or none.
    return QMargins(0, 32, 0, 0);
}

void setWindowFrame(const QMargins &frame)
{
    frameOverride() = frame;
}

QScrollArea *fitToScreen(QWidget *w, const QMargins &frame)
{
    const QRect area = availableArea();
    const QSize room = area.size().shrunkBy(frame);
    auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("FitScroll"), Qt::FindDirectChildrenOnly);
    if (scroll) {
        // Fitted before with another frame than the one the window got: as large as
        // the area allows now, up to the design size.
        w->resize(fittedSize(scroll, scroll->property(kDesignProperty).toSize(), room));
        placeFrame(w, frame);
        return scroll;
    }
    const QSize design = w->size();
    if (design.width() <= room.width() && design.height() <= room.height()) {
        placeFrame(w, frame);
        return nullptr;
    }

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

    scroll = new QScrollArea(w);
    scroll->setObjectName(QStringLiteral("FitScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    if (!content->layout())
        new ContentResizeRelay(w, content);
    if (w->isVisible()) {
        content->show();
        scroll->show();
    }

    scroll->setProperty(kDesignProperty, design);
    w->resize(fittedSize(scroll, design, room));
    placeFrame(w, frame);
    return scroll;
}

QScrollArea *fitToScreen(QWidget *w)
{
    QScrollArea *scroll = fitToScreen(w, windowFrameAllowance(w));
    if (!w->findChild<QObject *>(QLatin1String(kFrameWatchName), Qt::FindDirectChildrenOnly))
        new FrameWatch(w);
    return scroll;
}

QSize layoutArea(const QWidget *w)
{
    const QWidget *content = fittedContent(w);
    return content ? content->size() : w->size();
}

} // namespace zant
