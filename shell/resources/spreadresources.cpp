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
    if (m_view)
        m_view->installEventFilter(this);
    // The hover labels are wider than the strips: they lie over the viewing area,
    // beside their strip, so a long name is not cut.
    for (QLabel *l : {leftLabel, rightLabel})
        if (l && l->parentWidget() && l->parentWidget()->parentWidget()) {
            QWidget *strip = l->parentWidget();
            l->setParent(strip->parentWidget());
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
    const QPoint top = m_leftStrip->mapTo(m_leftLabel->parentWidget(), icon->pos());
    m_leftLabel->move(m_leftStrip->mapTo(m_leftLabel->parentWidget(), QPoint(0, 0)).x(), top.y() + 8);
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

bool SpreadResources::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Resize)
        placePageIcons(); // icons keep their place on the page at every zoom
    return QObject::eventFilter(watched, event);
}

} // namespace zant::shell
