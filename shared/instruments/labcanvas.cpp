/*
 * Provides the base of the lab controls, the picture and text controls built on it, and the view
 * that shows them. A LabItem keeps size, scale, angle and rotation centre apart and rebuilds its
 * one transform from them whenever any of these changes. Mouse events are turned into signals in
 * the item's own coordinates, and changes of look go through repaint. LabCanvas keeps its scene
 * rectangle equal to the viewport, so scene units are widget pixels.
 */
#include "labcanvas.h"

#include "instrumentgeometry.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

namespace zant::instruments {

LabItem::LabItem(QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
    setAcceptHoverEvents(true);
}

void LabItem::setSize(const QSizeF &size)
{
    if (size == m_size)
        return;
    // Qt must hear of the change while boundingRect still returns the old size; otherwise the
    // scene's index goes stale and traces of the old area can remain.
    prepareGeometryChange();
    m_size = size;
    // The rotation centre is relative to the size, so a new size moves the point the control turns
    // about.
    updateTransform();
    repaint();
}

void LabItem::setRotationAngle(double degrees)
{
    m_angle = degrees;
    updateTransform();
}

void LabItem::setRotationCenter(const QPointF &relative)
{
    m_rotationCenter = relative;
    updateTransform();
}

void LabItem::setScaleXY(const QPointF &scale)
{
    m_scale = scale;
    updateTransform();
}

// Puts the stored values into the item's transform. The setters of angle, centre and scale end
// here and send no appearanceChanged.
void LabItem::updateTransform()
{
    setTransform(controlTransform(m_size, m_scale, m_angle, m_rotationCenter));
}

void LabItem::setParentKeepingPlace(QGraphicsItem *newParent)
{
    // Taken before the parent changes, because setParentItem alters the scene transform.
    const QTransform onScreen = sceneTransform();
    const QTransform parentToScene = newParent ? newParent->sceneTransform() : QTransform();
    setParentItem(newParent);
    // The local transform that keeps the item where it is, split into the
    // control's scale, turn and position (a rotation and a scale, no shear).
    const QTransform local = onScreen * parentToScene.inverted();
    // The rows of the matrix are the images of the unit vectors, so their lengths are the two
    // scales.
    const double sx = std::hypot(local.m11(), local.m12());
    double sy = std::hypot(local.m21(), local.m22());
    // A negative determinant means a mirrored item, and the mirroring is assigned to y. A scale of
    // (-1, 1) thus comes back as (1, -1) with a turn of 180 degrees, which looks the same.
    if (local.determinant() < 0)
        sy = -sy;
    const double angle = std::atan2(local.m12(), local.m11()) * 180.0 / M_PI;
    m_scale = QPointF(sx, sy);
    // Rounding noise is cut to zero, so that controlTransform takes its branch without a turn.
    m_angle = std::abs(angle) < 1e-9 ? 0.0 : angle;
    const QTransform shape = controlTransform(m_size, m_scale, m_angle, m_rotationCenter);
    setTransform(shape);
    // A turn about a centre other than the corner has a shift of its own, which must not be
    // counted twice: if local.dx() is 120 and shape.dx() is 20, the position is 100.
    setPos(local.dx() - shape.dx(), local.dy() - shape.dy());
}

// Raises the item just above its highest sibling: from 0, beside siblings at 0 and 3, it goes to
// 4. An item that is already above the others, or has no siblings, keeps its value.
void LabItem::bringToFront()
{
    qreal top = zValue();
    const QList<QGraphicsItem *> siblings = parentItem() ? parentItem()->childItems()
                                            : (scene() ? scene()->items() : QList<QGraphicsItem *>());
    for (QGraphicsItem *item : siblings)
        if (item != this && item->parentItem() == parentItem())
            top = qMax(top, item->zValue() + 1);
    setZValue(top);
}

// The mirror of bringToFront: from 0, beside siblings at 0 and -2, the item goes to -3.
void LabItem::sendToBack()
{
    qreal bottom = zValue();
    const QList<QGraphicsItem *> siblings = parentItem() ? parentItem()->childItems()
                                            : (scene() ? scene()->items() : QList<QGraphicsItem *>());
    for (QGraphicsItem *item : siblings)
        if (item != this && item->parentItem() == parentItem())
            bottom = qMin(bottom, item->zValue() - 1);
    setZValue(bottom);
}

void LabItem::setHitTest(bool on)
{
    // With no accepted buttons the scene offers a press to the item below.
    setAcceptedMouseButtons(on ? Qt::AllButtons : Qt::NoButton);
    setAcceptHoverEvents(on);
}

QRectF LabItem::boundingRect() const
{
    // In local units before scaling and turning; the item's transform adds both.
    return QRectF(QPointF(0, 0), m_size);
}

void LabItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}

void LabItem::repaint()
{
    // update only schedules the painting, so listeners get the signal before the new look is
    // drawn.
    update();
    Q_EMIT appearanceChanged();
}

void LabItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Accepting the press makes this item the mouse grabber, so the moves and the release that
    // follow come here even when the pointer leaves it.
    event->accept();
    m_lastScenePos = event->scenePos();
    Q_EMIT mousePressed(event->button(), event->modifiers(), event->pos());
}

void LabItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    m_lastScenePos = event->scenePos();
    Q_EMIT mouseMoved(event->buttons(), event->modifiers(), event->pos());
}

void LabItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_lastScenePos = event->scenePos();
    Q_EMIT mouseReleased(event->button(), event->modifiers(), event->pos());
}

void LabItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    m_lastScenePos = event->scenePos();
    // Moves without a pressed button arrive as hover events; they share the signal with drags, and
    // NoButton tells them apart.
    Q_EMIT mouseMoved(Qt::NoButton, event->modifiers(), event->pos());
}

LabPicture::LabPicture(QGraphicsItem *parent)
    : LabItem(parent)
{
}

void LabPicture::setPicture(const QImage &picture)
{
    m_picture = picture;
    repaint();
}

void LabPicture::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_picture.isNull() || size().isEmpty())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched to the control's size, whatever its own proportions.
    painter->drawImage(boundingRect(), m_picture);
}

QFont defaultLabFont()
{
    QFont font;
    // A size in pixels keeps the text equally large at any screen resolution setting.
    font.setPixelSize(12);
    return font;
}

LabText::LabText(const QString &text, QGraphicsItem *parent)
    : LabItem(parent)
    , m_text(text)
    , m_font(defaultLabFont())
{
    fitToText();
}

void LabText::setText(const QString &text)
{
    m_text = text;
    fitToText();
    // Needed even after fitToText: when the new text has the same size as the old, setSize returns
    // early and nothing would be redrawn.
    repaint();
}

void LabText::setFont(const QFont &font)
{
    m_font = font;
    fitToText();
    repaint();
}

void LabText::setColour(const QColor &colour)
{
    m_colour = colour;
    repaint();
}

void LabText::fitToText()
{
    const QFontMetricsF metrics(m_font);
    // The extra 4 and 2 leave a narrow margin: a text 20 wide and 15 high gives a 24 x 17 control.
    setSize(QSizeF(metrics.horizontalAdvance(m_text) + 4, metrics.height() + 2));
}

void LabText::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(m_font);
    painter->setPen(m_colour);
    painter->drawText(boundingRect(), Qt::AlignCenter, m_text);
}

LabCanvas::LabCanvas(QWidget *parent)
    : QGraphicsView(parent)
    , m_scene(new QGraphicsScene(this))
{
    setScene(m_scene);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // A scene rectangle the size of the viewport, with top-left alignment, puts scene point (0, 0)
    // in the view's corner.
    setSceneRect(QRectF(QPointF(0, 0), QSizeF(viewport()->size())));
}

void LabCanvas::setClientItem(LabItem *item)
{
    // Null is allowed and ends the automatic sizing. The item is not added to the scene here.
    m_client = item;
    if (item) {
        item->setPosition(QPointF(0, 0));
        item->setSize(viewport()->size());
    }
}

void LabCanvas::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    setSceneRect(QRectF(QPointF(0, 0), QSizeF(viewport()->size())));
    // The client follows the viewport and is resized, not scaled, so a paper gains lines instead
    // of wider gaps.
    if (m_client)
        m_client->setSize(viewport()->size());
}

QImage LabCanvas::renderArea(const QRectF &area, const QColor &background) const
{
    return renderScene(*m_scene, area, background);
}

QImage renderScene(QGraphicsScene &scene, const QRectF &area, const QColor &background)
{
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Source and target have the same size, so one scene unit becomes one pixel, whatever the view
    // shows at the moment.
    scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area, Qt::IgnoreAspectRatio);
    painter.end();
    return image;
}

} // namespace zant::instruments
