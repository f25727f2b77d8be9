#include "spreadresources.h"

#include "resourcelists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>

namespace zant::shell {

ResourceIcon::ResourceIcon(QWidget *parent) : QLabel(parent)
{
    setFixedSize(SpreadResources::dimic, SpreadResources::dimic);
    setScaledContents(true);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
}

void ResourceIcon::mouseDoubleClickEvent(QMouseEvent *) { Q_EMIT doubleClicked(this); }
void ResourceIcon::mousePressEvent(QMouseEvent *e) { Q_EMIT pressed(this, e->position().toPoint()); }
void ResourceIcon::mouseMoveEvent(QMouseEvent *e)
{
    Q_EMIT hovered(this);
    Q_EMIT moved(this, e->position().toPoint(), e->buttons());
}
void ResourceIcon::mouseReleaseEvent(QMouseEvent *e) { Q_EMIT released(this, e->position().toPoint()); }

SpreadResources::SpreadResources(QWidget *pageView, QWidget *left, QWidget *right, QLabel *leftLabel,
                                 QLabel *rightLabel, QCheckBox *labelsSwitch, QObject *parent)
    : QObject(parent), m_view(pageView), m_leftStrip(left), m_rightStrip(right), m_leftLabel(leftLabel),
      m_rightLabel(rightLabel), m_labels(labelsSwitch)
{
    // The layer: the nearest widget that holds both a margin strip and the page view.
    for (QWidget *w = m_leftStrip ? m_leftStrip->parentWidget() : nullptr; w && m_view; w = w->parentWidget())
        if (w->isAncestorOf(m_view)) {
            m_layer = w;
            break;
        }
    // The page view and what holds it up to the layer: their moves move the page.
    for (QWidget *w = m_view; w && w != m_layer; w = w->parentWidget())
        w->installEventFilter(this);
    // The hover labels are wider than the strips: they lie over the viewing area,
    // beside their strip, so a long name is not cut. They never take a click: the
    // icon under them answers.
    for (QLabel *l : {leftLabel, rightLabel})
        if (l && l->parentWidget() && l->parentWidget()->parentWidget()) {
            QWidget *strip = l->parentWidget();
            l->setParent(strip->parentWidget());
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            l->setStyleSheet(QStringLiteral("background: #ffffe1; border: 1px solid #a0a0a0; padding: 1px 3px;"));
            l->hide();
        }
}

namespace {
// The name shown for a margin icon: its file part less the first occurrence of its extension.
QString hoverName(const QString &hint)
{
    const QString ext = resourceExtension(hint);
    QString name = hint;
    if (!ext.isEmpty())
        name.remove(name.indexOf(QLatin1Char('.') + ext), ext.size() + 1);
    return name;
}
} // namespace

bool SpreadResources::labelsShown() const { return m_labels && m_labels->isChecked(); }

void SpreadResources::SetBtmp(const QString &ext, QLabel *icon) const
{
    const int n = iconForExtension(ext);
    if (n < 0 || !m_pictures)
        return;
    icon->setPixmap(QPixmap::fromImage(m_pictures(n)));
}

void SpreadResources::clear(std::vector<QPointer<ResourceIcon>> &icons)
{
    for (auto &i : icons)
        delete i.data();
    icons.clear();
}

void SpreadResources::buildMargins(const QStringList &marginList, int pgs)
{
    spreadMarginLines(marginList, pgs, ListBoxS, ListBoxD);
    const struct {
        QStringList *lines;
        std::vector<QPointer<ResourceIcon>> *icons;
        QWidget *strip;
        QLabel *label;
        bool left;
    } sides[] = {{&ListBoxS, &m_left, m_leftStrip, m_leftLabel, true},
                 {&ListBoxD, &m_right, m_rightStrip, m_rightLabel, false}};
    for (const auto &side : sides) {
        clear(*side.icons);
        if (!side.strip)
            continue;
        for (int i = 0; i < side.lines->size(); ++i) {
            auto *icon = new ResourceIcon(side.strip);
            icon->line = side.lines->at(i);
            icon->hint = marginFile(icon->line);
            icon->leftMargin = side.left;
            icon->setObjectName(QStringLiteral("%1%2").arg(side.left ? QStringLiteral("cprst") : QStringLiteral("cprdr")).arg(i));
            icon->move(9, 32 * i);
            SetBtmp(resourceExtension(icon->hint), icon);
            icon->raise();
            icon->show();
            connect(icon, &ResourceIcon::hovered, this, [this](ResourceIcon *ic) {
                ic->leftMargin ? MMouse1(ic) : MMouse2(ic);
            });
            connect(icon, &ResourceIcon::doubleClicked, this,
                    [this](ResourceIcon *ic) { Q_EMIT marginIconDoubleClicked(ic, ic->leftMargin); });
            side.icons->push_back(icon);
        }
        if (side.label) {
            side.label->clear();
            side.label->setVisible(false); // shown by the hover when "Labels S/H" is checked
        }
    }
}

void SpreadResources::ActResPZT(QStringList &pageList, int pgs, QComboBox *nameBox)
{
    dropIncompleteLines(pageList);
    ListBox4 = spreadPageLines(pageList, pgs);
    clear(m_page);
    if (nameBox)
        nameBox->clear();
    for (const QString &l : ListBox4) {
        const auto parsed = parsePageLine(l);
        if (!parsed)
            continue; // a damaged line stays in the list but shows nothing
        auto *icon = new ResourceIcon(m_view);
        icon->onPage = true;
        icon->line = l;
        icon->hint = parsed->file;
        icon->fx = parsed->x;
        icon->fy = parsed->y;
        icon->setObjectName(parsed->name);
        icon->setToolTip(icon->hint);
        const QString ext = icon->hint.contains(QLatin1String("exep")) ? QStringLiteral("exep")
                                                                        : resourceExtension(icon->hint);
        SetBtmp(ext, icon);
        if (nameBox)
            nameBox->addItem(parsed->name.mid(4));
        connect(icon, &ResourceIcon::doubleClicked, this, &SpreadResources::pageIconDoubleClicked);
        connect(icon, &ResourceIcon::pressed, this, &SpreadResources::pageIconPressed);
        connect(icon, &ResourceIcon::moved, this, [this](ResourceIcon *ic, QPoint p, Qt::MouseButtons b) {
            ic->setToolTip(labelsShown() ? ic->hint : QString());
            Q_EMIT pageIconMoved(ic, p, b);
        });
        connect(icon, &ResourceIcon::released, this, &SpreadResources::pageIconReleased);
        icon->show();
        m_page.push_back(icon);
    }
    placePageIcons();
    if (m_leftLabel)
        m_leftLabel->clear();
    if (m_rightLabel)
        m_rightLabel->clear();
}

void SpreadResources::placePageIcons()
{
    if (!m_view)
        return;
    const QSize s = m_view->size();
    for (auto &icon : m_page)
        if (icon)
            icon->move(qRound(icon->fx * s.width()), qRound(icon->fy * s.height()));
}

void SpreadResources::MMouse1(ResourceIcon *icon)
{
    if (!m_leftLabel || !m_leftStrip)
        return;
    m_leftLabel->setText(hoverName(icon->hint));
    m_leftLabel->adjustSize();
    // It starts at the right edge of the left margin strip, beside the icon it names.
    const QPoint top = m_leftStrip->mapTo(m_leftLabel->parentWidget(), icon->pos());
    m_leftLabel->move(m_leftStrip->mapTo(m_leftLabel->parentWidget(), QPoint(m_leftStrip->width(), 0)).x(),
                      top.y() + 8);
    m_leftLabel->setVisible(labelsShown());
    m_leftLabel->raise();
}

void SpreadResources::MMouse2(ResourceIcon *icon)
{
    if (!m_rightLabel || !m_rightStrip)
        return;
    m_rightLabel->setText(hoverName(icon->hint));
    m_rightLabel->adjustSize();
    // It ends at the left edge of the right margin strip.
    const QPoint strip = m_rightStrip->mapTo(m_rightLabel->parentWidget(), QPoint(0, 0));
    const QPoint top = m_rightStrip->mapTo(m_rightLabel->parentWidget(), icon->pos());
    m_rightLabel->move(strip.x() - m_rightLabel->width(), top.y() + 8);
    m_rightLabel->setVisible(labelsShown());
    m_rightLabel->raise();
}

QPoint SpreadResources::pagePos(const QWidget *icon) const
{
    if (!m_view || !icon)
        return {};
    if (icon->parentWidget() == m_view)
        return icon->pos();
    return m_view->mapFromGlobal(icon->mapToGlobal(QPoint(0, 0)));
}

QPoint SpreadResources::picturePlace(const QWidget *icon) const
{
    return pagePos(icon) + QPoint((icon->width() - dimic) / 2, (icon->height() - dimic) / 2);
}

void SpreadResources::floatBesidePage(ResourceIcon *icon, QPoint pagePos)
{
    if (!m_layer || !m_view) {
        icon->setParent(m_view);
        icon->move(pagePos);
        return;
    }
    if (m_floating && m_floating != icon)
        m_floating->removeEventFilter(this);
    if (icon->parentWidget() != m_layer)
        icon->setParent(m_layer);
    m_floating = icon;
    m_floatingAt = pagePos;
    icon->installEventFilter(this);
    raiseIcon(icon);
    placeFloating();
}

void SpreadResources::placeFloating()
{
    if (!m_floating || !m_layer || !m_view)
        return;
    m_placingFloating = true;
    m_floating->move(m_layer->mapFromGlobal(m_view->mapToGlobal(m_floatingAt)));
    m_placingFloating = false;
}

void SpreadResources::raiseIcon(ResourceIcon *icon)
{
    if (!icon)
        return;
    if (icon != m_floating || !m_layer) {
        icon->raise();
        return;
    }
    // Just above the child of the layer that holds the page view: over the page and
    // the strip before it, under everything laid over them later.
    const QObjectList &siblings = m_layer->children();
    bool pastPage = false;
    for (QObject *o : siblings) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w == icon)
            continue;
        if (pastPage && !w->isWindow()) {
            icon->stackUnder(w);
            return;
        }
        pastPage = w->isAncestorOf(m_view);
    }
    icon->raise();
}

bool SpreadResources::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (watched == m_floating && m_floating) {
        // A drag moved it: that is its new place on the page.
        if (t == QEvent::Move && !m_placingFloating)
            m_floatingAt = pagePos(m_floating);
        return QObject::eventFilter(watched, event);
    }
    if (watched == m_view && t == QEvent::Resize)
        placePageIcons(); // icons keep their place on the page at every zoom
    if (t == QEvent::Move || t == QEvent::Resize)
        placeFloating();
    return QObject::eventFilter(watched, event);
}

} // namespace zant::shell
