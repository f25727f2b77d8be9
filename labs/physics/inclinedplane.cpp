/*
 * Computes the pulling force and the expected efficiency, and paints the two centimetre scales.
 * Both painters take their ticks from troughTicks, where a negative label means a tick without
 * text, and both restore the painter's state on leaving.
 */
#include "inclinedplane.h"

#include "averagespeed.h"

#include <QPainter>
#include <cmath>

namespace zant::labs::physics {

double planeForce(double m1, double m2, double g, double alfar, double miu)
{
    // With 200 g in all, g = 10, 30 degrees and miu = 0.2 this is 2 * (0.5 + 0.173), about 1.35 N.
    return (m1 + m2) * g / 1000 * (std::sin(alfar) + miu * std::cos(alfar));
}

double planeEfficiency(double degrees, double miu)
{
    const double a = degrees * M_PI / 180;
    // At 30 degrees and miu = 0.2 this is 0.5 / 0.673, about 0.74; without friction it is 1.
    return std::sin(a) / (std::sin(a) + miu * std::cos(a));
}

void paintPlaneScale(QPainter &p, double width)
{
    p.save();
    QFont font;
    font.setPixelSize(12);
    p.setFont(font);
    for (const TroughTick &t : troughTicks(width)) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(t.x, 1), QPointF(t.x, t.length));
        if (t.label >= 0) {
            p.setPen(QColor(0xFFFF0000u));
            // The box reaches 50 pixels to each side, which centres the text on its tick.
            p.drawText(QRectF(QPointF(t.x - 50, 13), QPointF(t.x + 50, 28)),
                       Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap | Qt::TextDontClip,
                       QString::number(t.label) + QStringLiteral(" cm"));
        }
    }
    p.restore();
}

void paintPlaneRuler(QPainter &p, double width, double height)
{
    p.save();
    p.setOpacity(0.5);
    p.fillRect(QRectF(QPointF(1, 1), QPointF(width - 1, height - 1)), QColor(0xFFFFFF00u));
    // Only the yellow ground is translucent; ticks and labels need full opacity again.
    p.setOpacity(1);
    QFont font;
    font.setPixelSize(12);
    p.setFont(font);
    // The same ticks as the plane's, counted up from the ruler's foot.
    for (const TroughTick &t : troughTicks(height)) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(1, t.x), QPointF(t.length, t.x));
        if (t.label >= 0) {
            p.setPen(QColor(0xFFFF0000u));
            p.drawText(QRectF(QPointF(5, t.x - 20), QPointF(45, t.x - 3)),
                       Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap | Qt::TextDontClip,
                       QString::number(t.label) + QStringLiteral(" cm"));
        }
    }
    p.restore();
}

} // namespace zant::labs::physics
