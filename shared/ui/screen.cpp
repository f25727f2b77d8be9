#include "screen.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QWindow>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QTabWidget>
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
constexpr const char *kFittedProperty = "zantFitted";

// Resizes w as the screen's fit, then tells w so once its layouts have followed.
void fitResize(QWidget *w, const QSize &size)
{
    if (size == w->size())
        return;
    w->resize(size);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QEvent fitted(windowFittedEvent());
    QCoreApplication::sendEvent(w, &fitted);
}
constexpr const char *kKeepWholeProperty = "zantKeepWhole";
constexpr const char *kPageScrollName = "FitPageScroll";
constexpr const char *kPlacingProperty = "zantPlacing";
constexpr const char *kPlacedProperty = "zantPlacedAt"; // where the rule placed a window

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

void placeUnplaced(QWidget *w, const QMargins &frame);

// Fits and places a window again once it is shown and the window manager's frame is
// known, when that frame is not the one it was fitted with. The window manager may
// frame, place and size a new window in several steps, and report a passing frame on
// the way, so the watch fits the window again at every step (and looks every tenth of
// a second meanwhile) until the window has kept still for a moment; then it leaves.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget *window) : QObject(window), m_window(window)
    {
        setObjectName(QLatin1String(kFrameWatchName));
        window->installEventFilter(this);
        m_poll.setInterval(100);
        connect(&m_poll, &QTimer::timeout, this, [this] { check(); });
        // Without a window manager no frame ever comes: the watch then only answers events.
        m_unframed.setSingleShot(true);
        m_unframed.setInterval(kUnframedMs);
        connect(&m_unframed, &QTimer::timeout, &m_poll, &QTimer::stop);
        m_still.setSingleShot(true);
        m_still.setInterval(kStillMs);
        connect(&m_still, &QTimer::timeout, this, [this] {
            m_window->removeEventFilter(this);
            deleteLater();
        });
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            if (!m_framed) {
                m_poll.start();
                m_unframed.start();
            }
            Q_FALLTHROUGH();
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            if (m_framed)
                m_still.start(); // not still yet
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
    static constexpr int kUnframedMs = 10000;
    static constexpr int kStillMs = 1000;

    void check()
    {
        m_pending = false;
        if (!m_window->isVisible())
            return;
        const QMargins frame = frameOverride().isNull()
                                   ? marginsBetween(m_window->frameGeometry(), m_window->geometry())
                                   : frameOverride();
        // Not framed yet; while the window manager takes the window in, the frame
        // reported for a moment may even be smaller than the window.
        if (frame.isNull() || frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
            return;
        // A window the rule placed is placed again by the frame and size it got, as
        // long as it stands where the rule put it (nobody moved it since).
        const QVariant placed = m_window->property(kPlacedProperty);
        if (placed.isValid() && placed.toPoint() == m_window->geometry().topLeft()
            && (frame != m_placedFrame || m_window->size() != m_placedSize)) {
            m_placedFrame = frame;
            m_placedSize = m_window->size();
            placeUnplaced(m_window, frame);
        }
        if (!m_framed) {
            m_framed = true;
            m_unframed.stop();
            m_still.start();
        }
        fitToScreen(m_window, frame);
    }

    QWidget *m_window;
    QTimer m_poll, m_unframed, m_still;
    QMargins m_placedFrame;
    QSize m_placedSize;
    bool m_pending = false;
    bool m_framed = false;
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

// Moves the controls of host (its layout with them, or those placed by hand) into a
// content widget scrolled by a new scroll area named `name` that fills host. The
// content is as large as the viewport, never below the layout's minimum (bounded by
// design) or, without a layout, below design. Windows of host's own keep their owner.
QScrollArea *scrollContents(QWidget *host, const QSize &design, const QString &name)
{
    auto *content = new QWidget;
    content->setObjectName(QLatin1String(kContentName));
    // The controls placed by hand stay where they are; those of a layout follow it.
    QList<QWidget *> shown;
    for (QWidget *child : host->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !child->isHidden())
            shown << child;
    }
    QSize minimum = design;
    if (QLayout *layout = host->layout()) {
        minimum = layout->minimumSize().boundedTo(design);
        content->setLayout(layout); // takes the layout from host with the controls it manages
    }
    for (QWidget *child : host->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            child->setParent(content);
    }
    for (QWidget *child : shown)
        child->show();
    content->setMinimumSize(minimum);

    auto *scroll = new QScrollArea(host);
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout(host);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    if (!content->layout())
        new ContentResizeRelay(host, content);
    if (host->isVisible()) {
        content->show();
        scroll->show();
    }
    // The host's own minimum is the scroll area's from now on, not that of the layout
    // it gave away.
    outer->activate();
    return scroll;
}

// Whether the rule for every window fits w: a window of its own that the program
// sizes, shown on the screen.
bool fitsByRule(const QWidget *w)
{
    if (!w->isWindow() || w->graphicsProxyWidget() || w->testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        break;
    default:
        return false; // popups, tool tips, splash screens, the desktop, foreign windows
    }
    return !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// The window that raised the dialog w: its parent's window, else the active window;
// null when neither is shown.
const QWidget *raisingWindow(const QWidget *w)
{
    const QWidget *owner = w->parentWidget() ? w->parentWidget()->window() : QApplication::activeWindow();
    return owner && owner != w && owner->isVisible() ? owner : nullptr;
}

// The rectangle a shown window takes with its frame.
QRect framedGeometry(const QWidget *w)
{
    if (!frameOverride().isNull())
        return w->geometry().marginsAdded(frameOverride());
    if (w->frameGeometry() != w->geometry())
        return w->frameGeometry();
    return w->geometry().marginsAdded(windowFrameAllowance(w));
}

// Keeps a message box at least as wide as its title needs: the box sizes itself by
// its text and buttons, and a short text would let the title bar cut a longer title.
void keepTitleWhole(QMessageBox *box)
{
    // A box too large for the area scrolls its content, and is as wide as the area.
    if (fittedContent(box))
        return;
    auto *buttons = box->findChild<QDialogButtonBox *>(QStringLiteral("qt_msgbox_buttonbox"));
    if (!buttons || !box->layout())
        return;
    const QMargins around = box->layout()->contentsMargins() + box->contentsMargins();
    const int need = qMin(titleWidth(box), availableArea().width());
    buttons->setMinimumWidth(qMax(0, need - around.left() - around.right()));
}

// Whether w is a dialog or a message box, which opens over the window that raised it.
bool isDialog(const QWidget *w)
{
    return w->windowType() == Qt::Dialog || w->windowType() == Qt::Sheet;
}

// Places w, framed by `frame`, centred over the rectangle `over`, then inside the area.
void centreOver(QWidget *w, const QRect &over, const QMargins &frame)
{
    const QSize outer = w->size().grownBy(frame);
    const QPoint framePos(over.x() + (over.width() - outer.width()) / 2,
                          over.y() + (over.height() - outer.height()) / 2);
    w->setGeometry(QRect(framePos + QPoint(frame.left(), frame.top()), w->size()));
    keepInArea(w, frame);
}

// Places a window the program did not place itself the first time it is shown: a
// dialog over the window that raised it, any other window in the middle of the area.
void placeUnplaced(QWidget *w, const QMargins &frame)
{
    QRect over = availableArea();
    if (isDialog(w)) {
        if (const QWidget *owner = raisingWindow(w))
            over = framedGeometry(owner);
    }
    centreOver(w, over, frame);
    w->setProperty(kPlacedProperty, w->geometry().topLeft());
}

// Fits every window the first time it is shown: the show event reaches a window
// before the window system shows it, so it appears at its fitted size and place.
// A window that the program did not place is placed by the rule too; a dialog that
// settles its size in its own show handler (a message box) is placed again at once.
class EveryWindowFitter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (!watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (e->type() == QEvent::Show) {
            if (fitsByRule(w) && !w->property(kFittedProperty).toBool()) {
                const bool unplaced = !w->testAttribute(Qt::WA_Moved);
                fitToScreen(w);
                if (unplaced) {
                    placeUnplaced(w, windowFrameAllowance(w));
                    // Until the window system has it: the show handlers after this one
                    // may still resize it.
                    w->setProperty(kPlacingProperty, true);
                    QPointer<QWidget> guard(w);
                    QMetaObject::invokeMethod(
                        this, [guard] {
                            if (guard)
                                guard->setProperty(kPlacingProperty, QVariant());
                        },
                        Qt::QueuedConnection);
                }
            }
            if (auto *box = qobject_cast<QMessageBox *>(w))
                keepTitleWhole(box);
        } else if (e->type() == QEvent::Resize && !m_placing && w->property(kPlacingProperty).toBool()) {
            m_placing = true;
            placeUnplaced(w, windowFrameAllowance(w));
            m_placing = false;
        }
        return false;
    }

private:
    bool m_placing = false;
};

} // namespace

void fitEveryWindow()
{
    static QPointer<EveryWindowFitter> fitter;
    if (fitter || !qApp)
        return;
    fitter = new EveryWindowFitter(qApp);
    qApp->installEventFilter(fitter);
}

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
    // A title bar and thin borders: most window managers draw a pixel or none.
    return QMargins(1, 32, 1, 1);
}

void setWindowFrame(const QMargins &frame)
{
    frameOverride() = frame;
}

int titleWidth(const QWidget *w)
{
    // The window manager writes the title in a bold font, beside the window's icon and
    // its buttons (minimize, maximize, close): with their spacing and the label's
    // margins, about six times as wide as the bar is high.
    QFont font = w->font();
    font.setBold(true);
    const int bar = windowFrameAllowance(w).top();
    return QFontMetrics(font).horizontalAdvance(w->windowTitle()) + 6 * bar;
}

void keepInArea(QWidget *w, const QMargins &frame)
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

QScrollArea *fitToScreen(QWidget *w, const QMargins &frame)
{
    const QRect area = availableArea();
    const QSize room = area.size().shrunkBy(frame);
    auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("FitScroll"), Qt::FindDirectChildrenOnly);
    if (scroll) {
        // Fitted before with another frame than the one the window got: as large as
        // the area allows now, up to the design size.
        fitResize(w, fittedSize(scroll, scroll->property(kDesignProperty).toSize(), room));
        keepInArea(w, frame);
        return scroll;
    }
    const QSize design = w->size();
    if (design.width() <= room.width() && design.height() <= room.height()) {
        keepInArea(w, frame);
        return nullptr;
    }

    // A part that must show whole without scrolling the window: the other pages of
    // its tab widget scroll on their own, so that they no longer make the window as
    // large as they are.
    for (QWidget *part : w->findChildren<QWidget *>()) {
        if (!part->property(kKeepWholeProperty).toBool())
            continue;
        auto *tabs = part->parentWidget() ? qobject_cast<QTabWidget *>(part->parentWidget()->parentWidget()) : nullptr;
        if (!tabs || tabs->indexOf(part) < 0)
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget *page = tabs->widget(i);
            if (page == part || page->findChild<QScrollArea *>(QLatin1String(kPageScrollName),
                                                                Qt::FindDirectChildrenOnly))
                continue;
            scrollContents(page, page->layout() ? page->layout()->minimumSize() : page->size(),
                           QLatin1String(kPageScrollName));
            page->updateGeometry();
        }
        tabs->updateGeometry();
    }
    if (QLayout *layout = w->layout())
        layout->invalidate();

    scroll = scrollContents(w, design, QStringLiteral("FitScroll"));
    scroll->setProperty(kDesignProperty, design);
    const QSize fitted = fittedSize(scroll, design, room);
    // A window of a fixed size keeps it in its content, and may be smaller itself.
    if (w->minimumWidth() > fitted.width() || w->minimumHeight() > fitted.height())
        w->setMinimumSize(w->minimumSize().boundedTo(fitted));
    fitResize(w, fitted);
    keepInArea(w, frame);
    return scroll;
}

QEvent::Type windowFittedEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void keepWholeWhenFitted(QWidget *part)
{
    part->setProperty(kKeepWholeProperty, true);
}

QScrollArea *fitToScreen(QWidget *w)
{
    w->setProperty(kFittedProperty, true);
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
