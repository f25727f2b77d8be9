#include "flowlayout.h"

#include <QSpacerItem>
#include <QWidget>

namespace zant {

namespace {
bool isStretch(QLayoutItem *item)
{
    return item->spacerItem() && (item->expandingDirections() & Qt::Horizontal);
}
} // namespace

FlowLayout::FlowLayout(QWidget *parent) : QLayout(parent) {}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

void FlowLayout::insertWidget(int index, QWidget *w)
{
    addChildWidget(w);
    auto *item = new QWidgetItem(w);
    if (index < 0 || index > m_items.size())
        m_items.append(item);
    else
        m_items.insert(index, item);
    invalidate();
}

void FlowLayout::addStretch()
{
    addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

QSize FlowLayout::sizeHint() const
{
    // One row holding everything.
    const QMargins m = contentsMargins();
    int width = 0;
    int height = m_rowHeight;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        width += item->sizeHint().width() + spacing();
        height = qMax(height, item->sizeHint().height());
    }
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize FlowLayout::minimumSize() const
{
    // As wide as the widest control, as tall as a single row.
    const QMargins m = contentsMargins();
    QSize size(0, m_rowHeight);
    for (QLayoutItem *item : m_items)
        if (!item->isEmpty())
            size = size.expandedTo(item->sizeHint());
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = qMax(0, spacing());
    // Split the visible items into rows.
    QList<QList<QLayoutItem *>> rows(1);
    int x = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty() && !isStretch(item))
            continue;
        const int w = isStretch(item) ? 0 : item->sizeHint().width();
        if (x > 0 && x + w > area.width() && !rows.last().isEmpty()) {
            rows.append(QList<QLayoutItem *>());
            x = 0;
        }
        rows.last().append(item);
        x += w + gap;
    }
    int y = area.top();
    for (const QList<QLayoutItem *> &row : rows) {
        int used = 0;
        int height = m_rowHeight;
        int stretches = 0;
        for (QLayoutItem *item : row) {
            if (isStretch(item)) {
                ++stretches;
                continue;
            }
            used += item->sizeHint().width();
            height = qMax(height, m_rowHeight > 0 ? qMin(item->sizeHint().height(), m_rowHeight)
                                                  : item->sizeHint().height());
        }
        used += gap * qMax(0, int(row.size()) - 1);
        const int spare = qMax(0, area.width() - used);
        if (apply) {
            int left = area.left();
            for (QLayoutItem *item : row) {
                if (isStretch(item)) {
                    const int w = spare / stretches;
                    item->setGeometry(QRect(left, y, w, height));
                    left += w + gap;
                    continue;
                }
                const QSize hint = item->sizeHint();
                const int h = qMin(height, qMax(hint.height(), item->minimumSize().height()));
                item->setGeometry(QRect(left, y + (height - h) / 2, hint.width(), h));
                left += hint.width() + gap;
            }
        }
        y += height + gap;
    }
    return y - gap - area.top() + contentsMargins().top() + contentsMargins().bottom();
}

} // namespace zant
