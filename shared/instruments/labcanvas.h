#pragma once
// The lab canvas: one QGraphicsScene shown by a view, holding the controls that
// the labs move, turn, scale, fade and re-parent (drawing instruments, pictures,
// labels). A LabItem behaves as such a control: its position is its top-left
// corner in its parent's coordinates, it is scaled about that corner and turned
// about a rotation centre given relative to its size.

#include <QFont>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QImage>
#include <QPointer>

namespace zant::instruments {

// A control on the lab canvas; any item can be the parent of others.
class LabItem : public QGraphicsObject {
    Q_OBJECT
public:
    explicit LabItem(QGraphicsItem *parent = nullptr);

    QSizeF size() const { return m_size; }
    void setSize(const QSizeF &size);
    qreal width() const { return m_size.width(); }
    qreal height() const { return m_size.height(); }

    // Position: the top-left corner in the parent's coordinates (QGraphicsItem::pos).
    QPointF position() const { return pos(); }
    void setPosition(const QPointF &position) { setPos(position); }

    double rotationAngle() const { return m_angle; }
    void setRotationAngle(double degrees);
    // Relative to the size: (0.5, 0.5) is the middle, (0.5, 1) the middle of the bottom edge.
    QPointF rotationCenter() const { return m_rotationCenter; }
    void setRotationCenter(const QPointF &relative);
    QPointF scaleXY() const { return m_scale; }
    void setScaleXY(const QPointF &scale);
    void setScaleXY(qreal both) { setScaleXY(QPointF(both, both)); }

    // Moves the item under another parent (nullptr: the scene) and keeps where it
    // is on screen: position, turn and size are recomputed in the new parent.
    void setParentKeepingPlace(QGraphicsItem *newParent);
    void bringToFront();
    void sendToBack();

    // Whether the item takes mouse events (a control's hit test).
    void setHitTest(bool on);

    // The pointer's scene position at the item's last pointer event. During a
    // drag the local positions of the signals are mapped with the transform the
    // item had at the press, so a handler that moves the item reads this instead.
    QPointF lastScenePos() const { return m_lastScenePos; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

Q_SIGNALS:
    // Pointer events in the item's own (unscaled) coordinates.
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF local);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF local);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF local);
    // A property that the painting depends on changed and a repaint was asked.
    void appearanceChanged();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void repaint();

private:
    void updateTransform();

    QSizeF m_size;
    double m_angle = 0;
    QPointF m_rotationCenter{0.5, 0.5};
    QPointF m_scale{1, 1};
    QPointF m_lastScenePos;
};

// A picture control: shows its bitmap stretched over its size.
class LabPicture : public LabItem {
    Q_OBJECT
public:
    explicit LabPicture(QGraphicsItem *parent = nullptr);
    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QImage m_picture;
};

// A text control sized to its text, the text centred in it.
class LabText : public LabItem {
    Q_OBJECT
public:
    explicit LabText(const QString &text = QString(), QGraphicsItem *parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void fitToText();
    QString m_text;
    QFont m_font;
    QColor m_colour = Qt::black;
};

// The font the instruments write with when nothing else is set: 12 pixels.
QFont defaultLabFont();

// The view of a lab's scene. Scene coordinates are the view's pixels (top-left
// at 0, 0, no scroll bars); a client item is kept at the view's size, as a
// control aligned to fill its tab.
class LabCanvas : public QGraphicsView {
    Q_OBJECT
public:
    explicit LabCanvas(QWidget *parent = nullptr);
    QGraphicsScene *labScene() const { return m_scene; }
    void setClientItem(LabItem *item);
    LabItem *clientItem() const { return m_client; }
    // The scene rectangle `area` drawn into a new image of its size on `background`.
    QImage renderArea(const QRectF &area, const QColor &background = Qt::white) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QGraphicsScene *m_scene;
    QPointer<LabItem> m_client;
};

// Draws the scene rectangle `area` of `scene` into a new image of its size.
QImage renderScene(QGraphicsScene &scene, const QRectF &area, const QColor &background = Qt::white);

} // namespace zant::instruments
