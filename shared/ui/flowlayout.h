#pragma once
// A row of controls that wraps into further rows when the width runs out, so that no
// control is ever squeezed or pushed out of sight. Controls keep their size hints;
// a stretch (addStretch) takes what its row leaves over, pushing the controls after
// it to the row's right end. Every row is rowHeight() tall at least.

#include <QLayout>
#include <QList>

namespace zant {

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget *parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    void addWidget(QWidget *w) { QLayout::addWidget(w); }
    void insertWidget(int index, QWidget *w);
    // A stretch between controls: the rest of its row.
    void addStretch();
    void setRowHeight(int height) { m_rowHeight = height; }
    int rowHeight() const { return m_rowHeight; }

    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Lays the items out in rect (when apply) and returns the height used.
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_rowHeight = 0;
};

} // namespace zant
