/*
 * Models the length of a horizontal spring under a force and draws its coil and the housing's
 * scale. A press stores the grab point and sets b, moves act only while b is set, and a release
 * picks the length the spring settles at. Lengths pass through setWidth, which keeps them from
 * falling below the resting length La. The drawing functions work on the caller's image and do not
 * touch the model.
 */
#include "dynamometer.h"

#include "springdrawing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zant::labs::physics {

void DnmModel::setWidth(double w)
{
    width = std::max(La, w);
    // Counts each call, even one that leaves the width as it was.
    ++coilDraws;
}

bool DnmModel::setPn(double x)
{
    if (x == fpn)
        return false;
    fpn = x;
    // A new force does not stretch the spring by itself; it starts again from rest.
    setWidth(La);
    rodX = width;
    return true;
}

bool DnmModel::setDph(double x)
{
    // The stretch may not exceed what the force gives: at 30 pixels per newton, 2 N allow 60 and a
    // request for 70 is refused.
    if (x == fdph || x > PerNewton * fpn)
        return false;
    fdph = x;
    setWidth(La + x);
    rodX = width;
    return true;
}

void DnmModel::hookPress(double X)
{
    b = true;
    xp = X;
}

void DnmModel::hookMove(double X)
{
    if (!b)
        return;
    const double before = width;
    // xp stays fixed because the handle moves with the spring, so X - xp is the step since the
    // last move.
    setWidth(width + (X - xp));
    // The handle follows the spring's end (and the mouse while the spring can follow).
    hookX += width - before;
    rodX = width;
}

void DnmModel::hookRelease()
{
    b = false;
    // On release the spring jumps to the length its force gives.
    setWidth(forceLength());
    rodX = width;
    hookX = width;
}

void DnmModel::housingPress(double X)
{
    b = true;
    xp = X;
}

double DnmModel::housingMove(double X)
{
    if (!b)
        return 0;
    // A move to the left is negative and stretches the spring. With a width of 200 and a force
    // length of 260, -10 gives 210 and -80 stops at 260.
    const double d = X - xp;
    if (forceLength() >= width) {
        // The spring stretches up to the force's length, never past it.
        setWidth(std::min(width - d, forceLength()));
        rodX = width;
    } else {
        setWidth(forceLength());
        rodX = forceLength();
    }
    // The full step is returned even when the spring is at its limit, so the control keeps
    // following the mouse.
    return d;
}

void DnmModel::housingRelease()
{
    b = false;
    // Unlike the hook's release, this goes back to the resting length.
    setWidth(La);
    rodX = width;
}

void DrawArcSinH(QImage &bitmap, const QSizeF &size, int n, double thickness)
{
    const double w = std::min(thickness, 20.0);
    if (!prepareBitmap(bitmap, size))
        return;
    QPainter p(&bitmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor grey(0xFF808080u);
    const QColor red(0xFFFF0000u);
    const double W = size.width();
    const double yc = size.height() / 2;
    QPointF p0(0, yc);
    // Too narrow a picture gets no coil, just the straight line drawn after this block.
    if (n > 0 && W > 20) {
        const CoilGeometry c = coilGeometry(W, n, 22);
        const QPen greyPen(grey, w, Qt::SolidLine, Qt::RoundCap);
        const QPen redPen(red, w, Qt::SolidLine, Qt::RoundCap);
        bool isRed = false;
        bool wasBack = false;
        p.setPen(greyPen);
        p.setOpacity(1.0);
        double x = c.margin;
        do {
            x += 0.1;
            // Landing exactly on the right margin closes the coil there and ends the loop.
            if (x >= W - c.margin)
                x = W - c.margin;
            const double phi = c.phaseAt(x);
            const QPointF pt(x, yc - c.amplitude * std::sin(phi));
            const bool back = CoilGeometry::backHalf(phi);
            if (back != wasBack) {
                p.setOpacity(back ? 0.2 : 1.0);
                wasBack = back;
            }
            p.drawLine(p0, pt);
            // Front halves are red, back halves grey and faint. The pen changes after the line is
            // drawn, so the lead-in from the left edge stays grey.
            if (isRed == back) {
                isRed = !back;
                p.setPen(isRed ? redPen : greyPen);
            }
            p0 = pt;
        } while (x < W - c.margin);
    }
    // The coil may end on a faint back half, so full opacity is restored.
    p.setOpacity(1);
    p.setPen(QPen(grey, w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(p0.x() + 1, p0.y()), QPointF(W, p0.y()));
    p.setPen(QPen(red, 2));
    p.setBrush(red);
    const QPointF tri[3] = {{W - 10, yc}, {W, yc - 10}, {W, yc + 10}};
    p.drawPolygon(tri, 3);
}

void DrawHousingScale(QImage &bitmap, const QSizeF &size)
{
    // A transparent ground lets the coil show through the housing, which lies over it.
    if (!clearBitmap(bitmap, size, Qt::transparent))
        return;
    QPainter p(&bitmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    for (int i = 0; i <= 100; ++i) {
        const double len = forceTickLength(i);
        // Zero is at the resting length; at 30 pixels per newton each 3 pixel step is 0.1 N, and
        // the last tick stands at La + 300.
        const double x = DnmModel::La + 3 * i;
        p.drawLine(QPointF(x, 20), QPointF(x, 20 - len));
        if (i % 10 == 0)
            p.drawLine(QPointF(x, 33), QPointF(x, 40));
    }
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(QPointF(1, 1), QPointF(size.width() - 1, size.height() - 1)), 20, 20);
}

} // namespace zant::labs::physics
