/*
 * Builds the horizontal dynamometer from lab items and connects its two mouse handles to a
 * DnmModel, which holds the lengths. A drag on the hook handle or the housing passes its X to the
 * model, and apply() then copies the model's state to the items and redraws the coil. Dragging the
 * housing also moves the whole control, and releasing it returns the control to where it was
 * pressed.
 */
#include "dnmetruh.h"

#include <QCursor>
#include <cmath>

namespace zant::labs::physics {

using zant::instruments::LabItem;
using zant::instruments::LabPicture;

TDNMetruH::TDNMetruH(QGraphicsItem *parent)
    : LabPicture(parent)
{
    setObjectName(QStringLiteral("dnmh"));
    setSize(QSizeF(DnmModel::La, 55));
    setCursor(Qt::SizeAllCursor);

    image5 = new LabPicture(this);
    image5->setObjectName(QStringLiteral("image5"));
    // Reaches past the resting spring by 313 pixels: 300 for the scale's 100 steps of 3 and the
    // rest for the border.
    image5->setSize(QSizeF(DnmModel::La + 303 + 10, height()));
    image5->setPosition(QPointF(-1, 0));
    DrawHousingScale(housing, image5->size());
    image5->setPicture(housing);
    image5->setHitTest(true);

    image8 = new LabItem(this);
    image8->setObjectName(QStringLiteral("image8"));
    image8->setSize(QSizeF(width(), 313));
    image8->setPosition(QPointF(width(), 0));
    image8->setCursor(Qt::PointingHandCursor);
    image8->setHitTest(true);

    cr1 = new LabShape(LabShape::Ellipse, this);
    cr1->setObjectName(QStringLiteral("cr1"));
    cr1->setSize(QSizeF(10, 10));
    cr1->setPosition(QPointF(-10, height() / 2 - 5));

    rct = new LabShape(LabShape::Rectangle, this);
    rct->setObjectName(QStringLiteral("rct"));
    // Longer than the housing's reach, so the rod's end and its ring stick out even at rest.
    rct->setSize(QSizeF(318, 2));
    rct->setPosition(QPointF(width(), height() / 2 - 2));
    rct->setFill(QColor(0xFF404040u));

    cr2 = new LabShape(LabShape::Ellipse, rct);
    cr2->setObjectName(QStringLiteral("cr2"));
    cr2->setSize(QSizeF(10, 10));
    // A child of the rod, so it travels along; -4 centres the 10 pixel ring on the 2 pixel rod.
    cr2->setPosition(QPointF(318, -4));
    cr2->setCursor(Qt::PointingHandCursor);

    DrawArcSinH(coil, size(), 10, 5);
    setPicture(coil);

    connect(image8, &LabItem::mousePressed, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF at) {
        hookPress(at.x());
    });
    connect(image8, &LabItem::mouseMoved, this, [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPointF at) {
        // Moves without the left button held are not drags.
        if (buttons & Qt::LeftButton)
            hookMove(at.x());
    });
    connect(image8, &LabItem::mouseReleased, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF) {
        hookRelease();
    });
    connect(image5, &LabItem::mousePressed, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF at) {
        housingPress(at.x());
    });
    connect(image5, &LabItem::mouseMoved, this, [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPointF at) {
        if (buttons & Qt::LeftButton)
            housingMove(at.x());
    });
    connect(image5, &LabItem::mouseReleased, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF) {
        housingRelease();
    });
}

void TDNMetruH::apply()
{
    if (width() != m.width) {
        setSize(QSizeF(m.width, height()));
        DrawArcSinH(coil, size(), 10, 5);
    } else {
        DrawArcSinH(coil, size(), 10, 5);
    }
    setPicture(coil);
    rct->setPosition(QPointF(m.rodX, height() / 2 - 2));
    // The handle has its own coordinate: the model changes hookX in hook drags and not in housing
    // drags, where only the rod follows the spring.
    image8->setPosition(QPointF(m.hookX, image8->position().y()));
}

void TDNMetruH::SetPn(double x)
{
    // Redraws only when the model accepts the value as a change.
    if (m.setPn(x))
        apply();
}

void TDNMetruH::SetDph(double x)
{
    if (m.setDph(x))
        apply();
}

void TDNMetruH::hookPress(double X)
{
    m.hookPress(X);
}

void TDNMetruH::hookMove(double X)
{
    if (!m.b)
        return;
    m.hookMove(X);
    apply();
}

void TDNMetruH::hookRelease()
{
    m.hookRelease();
    apply();
    // Raises the handle above the housing again so it can still be grabbed.
    image8->bringToFront();
}

void TDNMetruH::housingPress(double X)
{
    m.housingPress(X);
    // Remembered for housingRelease, which puts the control back here.
    xf = position().x();
    yf = position().y();
}

void TDNMetruH::housingMove(double X)
{
    if (!m.b)
        return;
    const double d = m.housingMove(X);
    apply();
    // Moving the control by d while the spring changes by -d keeps the spring's right end still:
    // 10 pixels to the left lengthen it by 10. Because the control moves along, the next X again
    // measures just one step.
    setPosition(QPointF(position().x() + d * std::cos(rotationAngle() * M_PI / 180), position().y()));
}

void TDNMetruH::housingRelease()
{
    m.housingRelease();
    apply();
    setPosition(QPointF(xf, yf));
    image8->bringToFront();
}

} // namespace zant::labs::physics
