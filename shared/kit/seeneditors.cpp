#include "seeneditors.h"

#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace zant::kit {

SeenEditors::SeenEditors(QScrollArea *area, QWidget *panel, Hooks hooks)
    : QObject(panel), m_area(area), m_panel(panel), m_hooks(std::move(hooks))
{
    // A hidden editor of the same make, so that its measures are those of the editors made.
    m_measure = m_hooks.make(panel);
    m_measure->setObjectName(QStringLiteral("seenEditorsMeasure"));
    m_measure->hide();
    m_measure->setAttribute(Qt::WA_DontShowOnScreen);
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &SeenEditors::update);
    connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, &SeenEditors::update);
    area->viewport()->installEventFilter(this);
    panel->installEventFilter(this);
}

SeenEditors::~SeenEditors() = default;

int SeenEditors::measure(const QByteArray &content, int width)
{
    m_measure->Clear();
    if (!content.isEmpty())
        m_measure->LoadFromBytes(content);
    return fitToContent(m_measure, width);
}

void SeenEditors::add(const QString &name, const QByteArray &content, const QRect &design,
                      std::function<void(RichEditor *)> made)
{
    m_places.push_back({name, content, design, std::move(made)});
}

void SeenEditors::clear()
{
    m_places.clear();
}

QRect SeenEditors::seenRect() const
{
    // The view in the panel's coordinates; before the window is laid out on screen, the
    // window's own size from the view's top left stands for it.
    const QWidget *view = m_area->viewport();
    const QPoint topLeft = m_panel->mapFrom(view, QPoint(0, 0));
    const QWidget *window = m_area->window();
    const QSize size = view->isVisible() ? view->size() : view->size().expandedTo(window->size());
    return QRect(topLeft, size);
}

void SeenEditors::update()
{
    if (m_updating || m_places.empty() || !m_area || !m_panel)
        return;
    if (m_hooks.current && !m_hooks.current()) {
        m_places.clear();
        return;
    }
    m_updating = true;
    const double f = m_hooks.scale ? m_hooks.scale() : 1.0;
    const QRect seen = seenRect();
    auto scaled = [f](const QRect &r) {
        return QRect(qRound(r.x() * f), qRound(r.y() * f), qRound(r.width() * f), qRound(r.height() * f));
    };
    std::vector<Place> waiting;
    std::vector<Place> due;
    for (Place &p : m_places)
        (scaled(p.design).intersects(seen) ? due : waiting).push_back(std::move(p));
    m_places = std::move(waiting);
    for (Place &p : due) {
        RichEditor *e = m_hooks.make(m_panel);
        e->setObjectName(p.name);
        if (!p.content.isEmpty())
            e->LoadFromBytes(p.content);
        // As the zoom host shows a control of its panel at the factor (the font comes
        // from the panel, which the zoom already scaled).
        e->setGeometry(scaled(p.design));
        e->setDisplayScale(f);
        e->show();
        p.made(e);
    }
    m_updating = false;
}

bool SeenEditors::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
        update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zant::kit
