/*
 * Computes the numbers of the liquid density lab work and paints its scales, without touching
 * widgets. The caller carries the model and the bitmaps between calls: a reset fills the model, a
 * random size factor goes into it, and measureDensity turns it and a random spring constant into
 * force, spring length and picture positions. The painters get their ticks from forceScaleTicks
 * and cylinderTicks, whose spacing has to agree with the spring and liquid formulas in
 * measureDensity.
 */
#include "liquiddensity.h"

#include "labseed.h"
#include "springdrawing.h"
#include "shared/core/numtext.h"
#include "shared/core/random.h"

#include <cmath>

namespace zant::labs::physics {

DensityModel resetDensityModel(double g)
{
    DensityModel m;
    m.vdr = 5;
    m.vcrp = 0;
    m.rol = 1100;
    m.roc = 5000;
    m.g = g;
    m.l0mm = 50;
    m.knpm = 75;
    m.esk = 0;
    m.fsc = 0;
    m.ready = true;
    return m;
}

double drawBodySize()
{
    return zant::Random() * 0.8 + 1.5;
}

DensityMeasurement measureDensity(const DensityModel &model, double kMean, double kSpread, bool inLiquid,
                                  const DensityApparatus &a)
{
    DensityMeasurement r;
    r.cylinderY = a.cylinderY;
    r.k = zant::RandG(kMean, kSpread);
    r.l0 = model.l0mm / 1000;
    // The body is a cube. With bodySize 100, fsc 2 and vdr 5 its edge is 100 * 2 / 5 / 1000 = 0.04
    // m, so the volume is 6.4e-5 m^3 and, at roc 5000, the mass is 320 g.
    const double edge = model.ready ? a.bodySize * model.fsc / model.vdr / 1000 : 0;
    r.vcrp = edge * edge * edge;
    r.mcrp = r.vcrp * model.roc * 1000;
    if (!inLiquid) {
        r.P = r.mcrp / 1000 * model.g;
        r.liquidHeight = 250;
        r.cylinderX = 600;
    } else {
        r.cylinderX = 325;
        // Weight less buoyancy: that cube at g = 10 and rol 1100 pulls with 6.4e-5 * 3900 * 10 =
        // 2.496 N, against 3.2 N in air.
        r.P = r.vcrp * (model.roc - model.rol) * model.g;
        // vdr * vdr / 10 is pixels per millilitre, the ratio cylinderTicks labels: 64 ml at vdr 5
        // lifts the surface 160 pixels above the 250 it has without a body.
        r.liquidHeight = r.vcrp * 1e6 * model.vdr * model.vdr / 10 + 250;
        r.nvl = r.cylinderY + a.cylinderHeight - r.liquidHeight;
    }
    r.massShown = roundEven(r.mcrp);
    // P is divided by k below, so a draw of zero or less skips the spring and rod and leaves
    // springHeight at 0.
    if (r.k > 0) {
        r.drawn = true;
        r.rodShown = r.massShown != 0;
        r.springHeight = 3000 * (r.l0 + r.P / r.k);
        r.rodY = a.springY + r.springHeight;
        r.rodX = a.scaleX + 57;
        r.fs = std::sqrt(r.massShown / 350);
        r.bodyY = a.rodHeight;
        r.bodyX = a.rodWidth / 2 - a.bodySize / 2 * r.fs;
        r.label23 = r.rodY + a.rodHeight - 94 * r.fs;
    }
    if (inLiquid) {
        r.pcrp = a.springY + r.springHeight + a.rodHeight;
        // Puts the liquid's surface 50 pixels above the rod's lower end, whatever the liquid's
        // height. The 380 has to equal a.cylinderY, which is part of nvl, for the two to cancel.
        r.cylinderY = r.pcrp - r.nvl + 380 - 50;
    }
    r.label8 = a.springY + r.springHeight;
    r.label15 = a.springY + r.springHeight + a.rodHeight - a.bodySize * 96 / 121 * r.fs;
    return r;
}

std::vector<ScaleTick> forceScaleTicks()
{
    std::vector<ScaleTick> ticks;
    const double y0 = 147;
    // At k = 75 the spring grows 3000 * 0.1 / 75 = 4 pixels per 0.1 N, which this spacing follows.
    const double s = 4.002;
    int i = 0;
    double y;
    do {
        const double len = forceTickLength(i);
        y = y0 + i * s;
        ticks.push_back({y, len, i % 10 == 0 ? QString::number(i / 10) + QStringLiteral("N") : QString()});
        ++i;
    } while (!(y > 350));
    return ticks;
}

std::vector<ScaleTick> cylinderTicks(double height, double step)
{
    std::vector<ScaleTick> ticks;
    if (!(step > 0))
        return ticks; // the ticks would never climb to the top
    int i = 0;
    double y;
    do {
        y = height - i * step;
        const double len = tickLength(i, 6, 9, 12);
        // Advancing first hangs the text of tick 10 on tick 9. DrawCylinderScale centres it 3
        // pixels higher, so at step 5 it lies 48 pixels up, beside tick 10 at 50.
        ++i;
        ticks.push_back({y, len, i % 10 == 0 ? zant::FloatToStr(i * 10 / step) : QString()});
    } while (!(y <= 10));
    return ticks;
}

double liquidDensity(double po, double p, double vd, double g)
{
    // (3.2 - 2.496) / 10 / 0.064 * 1000 gives back 1100. A zero g or vd yields infinity or NaN,
    // which the caller has to test for.
    return (po - p) / g / vd * 1000;
}

QString densityText(double rol)
{
    return zant::FloatToStr(rol) + QStringLiteral(" g/dm^3");
}

} // namespace zant::labs::physics

#include <QImage>
#include <QPainter>

namespace zant::labs::physics {

void DrawForceScale(QImage &bitmap, const QSizeF &size, const QPointF &p1)
{
    if (!prepareBitmap(bitmap, size))
        return;
    QPainter p(&bitmap);
    QFont font;
    font.setPixelSize(12);
    startScalePainter(p, font);
    for (const ScaleTick &t : forceScaleTicks()) {
        p.drawLine(QPointF(p1.x(), t.y), QPointF(p1.x() - t.length, t.y));
        if (!t.label.isEmpty())
            p.drawText(QRectF(QPointF(p1.x() - 40, t.y - 10), QPointF(p1.x() - t.length - 2, t.y + 10)),
                       Qt::AlignCenter | Qt::TextDontClip, t.label);
    }
}

void DrawCylinderScale(QImage &bitmap, const QSizeF &size, double step)
{
    if (!clearBitmap(bitmap, size, Qt::transparent))
        return;
    QPainter p(&bitmap);
    startScalePainter(p, scaleFont());
    for (const ScaleTick &t : cylinderTicks(size.height(), step)) {
        p.drawLine(QPointF(30, t.y), QPointF(30 + t.length, t.y));
        if (!t.label.isEmpty())
            p.drawText(QRectF(QPointF(1, t.y - 8), QPointF(31, t.y + 2)), Qt::AlignCenter | Qt::TextDontClip,
                       t.label);
    }
    // Right to left, the leading-aligned unit sits at the right of its rectangle.
    p.drawText(QRectF(QPointF(2, 0), QPointF(22, 15)), Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
               QStringLiteral("ml"));
    const double w = size.width();
    const double h = size.height();
    // Right wall, bottom and left wall; the top stays open.
    p.drawLine(QPointF(w - 1, 1), QPointF(w - 1, h - 1));
    p.drawLine(QPointF(1, h - 1), QPointF(w - 1, h - 1));
    p.drawLine(QPointF(1, h - 1), QPointF(1, 1));
}

void DrawForceMark(QImage &bitmap, const QSizeF &size, const QPointF &p1)
{
    if (!prepareBitmap(bitmap, size))
        return;
    QPainter p(&bitmap);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(p1, QPointF(p1.x() - 15, p1.y()));
}

} // namespace zant::labs::physics
