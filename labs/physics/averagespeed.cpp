/*
 * Computes a body's roll down a tilted trough and paints the trough's ruler. computeRun turns
 * height, shape and g into an acceleration, a distance and a time; motionAt then uses that
 * acceleration to place the body at a given moment. Metres become pixels through
 * kTroughPixelsPerMetre. The personal g functions differ from the rest in that they reseed the
 * shared random generator.
 */
#include "averagespeed.h"

#include "labseed.h"
#include "springdrawing.h"
#include "shared/core/numtext.h"
#include "shared/core/random.h"

#include <QPainter>
#include <cmath>

namespace zant::labs::physics {

double tiltDegrees(double h, double l)
{
    return std::asin(h / l) * 180.0 / M_PI;
}

QString heightText(int h)
{
    return QStringLiteral("H=") + zant::FloatToStr(roundEven(h / 0.6)) + QStringLiteral(" mm");
}

double bodyWidth(double radiusMm)
{
    // Millimetres become centimetres, then pixels at 6 per centimetre, doubled for the diameter: a
    // radius of 50 gives 60 pixels.
    return radiusMm / 10 * 600 / 100 * 2;
}

double momentOfInertia(const QString &shape, double m, double r, double previous)
{
    if (shape == QLatin1String("inel"))
        return m * r * r;
    if (shape == QLatin1String("disc"))
        return m * r * r / 2;
    if (shape == QLatin1String("sfera"))
        return 0.4 * m * r * r;
    return previous;
}

SpeedRun computeRun(double h, double troughWidth, double radiusMm, const QString &shape, double g,
                    double previousIc)
{
    SpeedRun run;
    run.fir = std::asin(h / troughWidth);
    run.r = radiusMm / 1000;
    run.m = 1;
    run.ic = momentOfInertia(shape, run.m, run.r, previousIc);
    // Rolling without slipping: the divisor is 2 for the ring, 1.5 for the disc and 1.4 for the
    // sphere, so mass and radius cancel out.
    run.a = g * std::sin(run.fir) / (run.ic / (run.m * run.r * run.r) + 1);
    // The body's own width is not travelled: 1200 - 60 leaves 1140 pixels, or 1.9 m.
    run.d = (troughWidth - bodyWidth(radiusMm)) / kTroughPixelsPerMetre;
    run.t = std::sqrt(2 * run.d / run.a);
    run.vmed = roundEven(run.d / run.t * 10000) / 10000;
    return run;
}

QString vmedText(double vmed)
{
    return QStringLiteral(" Vmed=") + zant::FloatToStr(vmed);
}

BodyMotion motionAt(double a, double t, double troughWidth, double bodyWidth)
{
    BodyMotion m;
    m.x = a * t * t / 2 * kTroughPixelsPerMetre;
    // Arc length over radius gives radians: 60 pixels under a 60 pixel body turn it by 2 radians,
    // about 114.6 degrees.
    m.angle = m.x / (bodyWidth / 2) * 180.0 / M_PI;
    // Arrival counts from 2 pixels before the end, and the body is then set flush: from 1138 it
    // goes to 1140.
    if (m.x >= troughWidth - bodyWidth - 2) {
        m.arrived = true;
        m.x = troughWidth - bodyWidth;
    }
    m.shownTime = roundEven(t * 1000) / 1000;
    return m;
}

double personalG0(const QString &name)
{
    seedFromName(name, true);
    return zant::Random() * 10 + 3;
}

LabGravity drawLabGravity(const QString &name)
{
    LabGravity lg;
    lg.g0 = personalG0(name);
    // Reseeding comes after g0 is drawn, so the name fixes g0 while g varies between draws.
    zant::Randomize();
    lg.g = zant::RandG(lg.g0, 0.01 * lg.g0);
    return lg;
}

std::vector<TroughTick> troughTicks(double width)
{
    std::vector<TroughTick> ticks;
    const double step = kTroughPixelsPerMetre / 100;
    for (int i = 0; width - i * step >= 0; ++i) {
        const double x = width - i * step;
        double len = tickLength(i, 5, 7, 9);
        if (i % 50 == 0)
            len = 11;
        // Must follow the test for 50, which multiples of 100 also pass.
        if (i % 100 == 0 && i != 0)
            len = 13;
        // No label at the far left, where "cm" is written.
        const int label = (i % 50 == 0 && x - 5 > 0) ? i : -1;
        ticks.push_back({x, len, label});
    }
    return ticks;
}

void paintTroughRuler(QPainter &p, double width)
{
    p.save();
    p.setPen(QPen(Qt::black, 1));
    QFont font;
    font.setPixelSize(12);
    p.setFont(font);
    QColor fill = Qt::black;
    for (const TroughTick &t : troughTicks(width)) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(t.x, 1), QPointF(t.x, t.length));
        if (int(std::lround((width - t.x) / 6)) % 50 == 0)
            fill = QColor(0xFFFF0000u);
        if (t.label >= 0) {
            p.setPen(fill);
            p.drawText(QRectF(QPointF(t.x - 50, 13), QPointF(t.x + 50, 28)), Qt::AlignHCenter | Qt::AlignBottom,
                       QString::number(t.label));
        }
    }
    p.setPen(fill);
    p.drawText(QRectF(QPointF(0, 13), QPointF(50, 28)), Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("cm"));
    p.restore();
}

} // namespace zant::labs::physics
