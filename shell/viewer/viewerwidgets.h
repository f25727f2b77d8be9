#pragma once
// Small controls of the viewer frame: the margin strip picture that reports
// clicks and hovering, and the splitter bar that sizes the bookmarks tree.

#include <QFrame>
#include <QLabel>
#include <QPointer>

namespace zant::viewer {

// A margin strip picture (`ImagePPage`, `ImageNPage`); the margin icons are its children.
// A click turns the page only away from the icons: the strip's width beside an icon
// and the gap below it belong to the icon, and a double click there opens it.
class TMarginImage : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // How far beside and below an icon a click still belongs to it.
    static constexpr int kIconSlackX = 9, kIconSlackY = 2;
    // The icon whose area holds pos (the icon grown by the slack), or none.
    QWidget *iconNear(QPoint pos) const;
Q_SIGNALS:
    void clicked();
    void hovered();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
};

// The bar between the bookmarks tree and the page: dragging it sizes the tree.
class TSplitBar : public QFrame {
    Q_OBJECT
public:
    TSplitBar(QWidget *sized, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    QPointer<QWidget> m_sized;
    int m_startX = 0;
    int m_startWidth = 0;
};

} // namespace zant::viewer
