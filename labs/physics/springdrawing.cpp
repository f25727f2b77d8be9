/*
 * Turns spring lab measurements into pixels. Plain functions work out the coil's phase, the
 * ruler's ticks and the subdivision ticks as numbers, and the painting routines draw them with
 * QPainter into an image the caller owns, giving up when it has no pixels. Marks and subdivisions
 * are linked only by the memo's text: DrawSegm appends a line with the mark's y, and DrawSBD
 * parses the first two lines back, so two marks must be made before subdividing.
 */
#include "springdrawing.h"

#include "labseed.h"
#include "shared/core/errors.h"
#include "shared/core/numtext.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace zant::labs::physics {
namespace {

// QColor ignores the alpha byte of a QRgb, so both colours are opaque; the faded back of the coil
// comes from the painter's opacity.
const QColor kGrey(0xFF808080u);
const QColor kRed(0xFFFF0000u);

// Round caps close the gaps between the coil's segments, which are drawn as separate lines.
QPen strokePen(const QColor &colour, double width)
{
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

} // namespace

bool prepareBitmap(QImage &bitmap, const QSizeF &size)
{
    // A negative side counts as 0, which gives a null image and the result false.
    const QSize px(int(roundEven(std::max(0.0, size.width()))), int(roundEven(std::max(0.0, size.height()))));
    if (bitmap.size() != px || bitmap.format() != QImage::Format_ARGB32_Premultiplied) {
        bitmap = QImage(px, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, so it needs a fill before the first stroke.
        bitmap.fill(Qt::transparent);
    }
    return !bitmap.isNull();
}

bool clearBitmap(QImage &bitmap, const QSizeF &size, const QColor &background)
{
    if (!prepareBitmap(bitmap, size))
        return false;
    bitmap.fill(background);
    return true;
}

double tickLength(int i, double unit, double fifth, double tenth)
{
    // Tested before the fives, since every multiple of 10 is also one of 5: for a force scale i =
    // 10 gives 17, 5 gives 14 and 7 gives 10.
    if (i % 10 == 0)
        return tenth;
    if (i % 5 == 0)
        return fifth;
    return unit;
}

QFont scaleFont()
{
    QFont font(QStringLiteral("TimerNewRoman"));
    // Pixels rather than points keep the figures in proportion to the ticks at any screen
    // resolution.
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

void startScalePainter(QPainter &p, const QFont &font)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setFont(font);
}

double CoilGeometry::phaseAt(double along) const
{
    // Shifted by half a period so that the coil starts on its axis. With length 220 and 2 turns
    // the period is 100: position 10 has phase -pi, 60 has 0, and 210 has 3 pi, reduced to pi; the
    // sine is 0 at both ends.
    double phi = omega * (along - halfPeriod - margin);
    while (phi > 2 * M_PI)
        phi -= 2 * M_PI;
    return phi;
}

bool CoilGeometry::backHalf(double phase)
{
    // The first half turn has phases from -pi to 0, which all count as front.
    return phase > M_PI / 2 && phase < 3 * M_PI / 2;
}

// Needs turns above 0 and a length above the two margins, 20 in all, or the period is not
// positive; DrawArcSinV checks both before calling.
CoilGeometry coilGeometry(double length, int turns, double amplitude)
{
    CoilGeometry c;
    c.amplitude = amplitude;
    c.period = (length - 2 * c.margin) / turns;
    c.omega = 2 * M_PI / c.period;
    c.halfPeriod = c.period / 2;
    return c;
}

void DrawArcSinV(QImage &bitmap, const QSizeF &size, int n, double d, SpringPointer pointer)
{
    const double w = std::min(d, 20.0);
    if (!prepareBitmap(bitmap, size))
        return;
    QPainter p(&bitmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double H = size.height();
    const double cx = size.width() / 2;
    QPointF p0(cx, 0);
    if (n > 0 && H > 20) {
        const CoilGeometry c = coilGeometry(H, n, 50);
        // Pens and opacity are set only when they change: ten segments a pixel.
        const QPen greyPen = strokePen(kGrey, w);
        const QPen redPen = strokePen(kRed, w);
        bool red = false;
        bool wasBack = false;
        p.setPen(greyPen);
        p.setOpacity(1.0);
        // The first point lands at about y = 9.1, so the first segment, from the top centre, forms
        // the nearly straight lead into the coil.
        double y = c.margin - 1;
        do {
            y += 0.1;
            // Clamping puts the last point exactly on the lower margin, where the sine is back on
            // the axis, and ends the loop.
            if (y >= H - c.margin)
                y = H - c.margin;
            const double phi = c.phaseAt(y);
            const QPointF pt(cx + c.amplitude * std::sin(phi), y);
            const bool back = CoilGeometry::backHalf(phi);
            // Opacity changes before the segment is drawn and the pen after it, so one segment at
            // each change has the new opacity with the old colour.
            if (back != wasBack) {
                p.setOpacity(back ? 0.2 : 1.0);
                wasBack = back;
            }
            p.drawLine(p0, pt);
            if (red == back) { // the colour for the next segment: grey behind, red in front
                red = !back;
                p.setPen(red ? redPen : greyPen);
            }
            p0 = pt;
        } while (y < H - c.margin);
    }
    // The coil ends at phase pi, in the back half, so the opacity would otherwise stay at 0.2 for
    // the hook and pointer.
    p.setOpacity(1);
    p.setPen(strokePen(kGrey, w));
    // Without a coil p0 is still the top centre, and the hook runs down the whole picture.
    p.drawLine(QPointF(p0.x(), p0.y() + 1), QPointF(p0.x(), H));
    p.setPen(QPen(kRed, 1));
    p.setBrush(kRed);
    if (pointer == SpringPointer::A) {
        const QPointF tri[3] = {{cx, H - 2}, {cx - 18, H - 2}, {cx, H - 10}};
        p.drawPolygon(tri, 3);
    } else {
        const QPointF tri[3] = {{cx, H}, {cx - 18, H}, {cx, H - 10}};
        p.drawPolygon(tri, 3);
        p.drawLine(QPointF(cx - 10, H), QPointF(cx - 55, H));
    }
}

std::vector<RulerTick> rulerTicks(double height, double pixelsPerMm)
{
    std::vector<RulerTick> ticks;
    // A zero step would never reach the height; the negated test turns away NaN as well.
    if (!(pixelsPerMm > 0))
        return ticks;
    int i = 0;
    double y;
    // The height is tested after the push, so there is at least one tick and the last one lies at
    // or past the end: height 622 at 3 px gives ticks up to y = 624.
    do {
        y = i * pixelsPerMm;
        const double len = tickLength(i, 3, 5, 10);
        ++i;
        ticks.push_back({y, len, i % 10 == 0 ? i / 10 : 0});
    } while (y < height);
    return ticks;
}

void Rgl(QImage &bitmap, const QSizeF &size, double d)
{
    if (!clearBitmap(bitmap, size, Qt::white))
        return;
    QPainter p(&bitmap);
    startScalePainter(p, scaleFont());
    const double mid = size.width() / 2 - 20;
    for (const RulerTick &t : rulerTicks(size.height(), d)) {
        p.drawLine(QPointF(mid - t.halfLength, t.y), QPointF(mid + t.halfLength, t.y));
        // 0 stands for no figure, so the top of the ruler carries none.
        if (t.centimetre)
            p.drawText(QRectF(QPointF(13, t.y - 5), QPointF(43, t.y + 5)), Qt::AlignCenter | Qt::TextDontClip,
                       QString::number(t.centimetre));
    }
    const double H = size.height();
    p.drawText(QRectF(QPointF(13, H - 15), QPointF(43, H)), Qt::AlignCenter | Qt::TextDontClip,
               QStringLiteral("cm"));
}

int markForce(double massG, double g)
{
    // For example 510 g at g = 9.8 gives 4.998, marked as 5 N.
    return int(zant::Round(massG * g / 1000));
}

QString markLine(double massG, double g, double y)
{
    // firstTwoMarks reads what follows the first colon, so only the number may stand there: "5N
    // :120.5".
    return QString::number(markForce(massG, g)) + QStringLiteral("N :") + zant::FloatToStr(roundTo(y, 2));
}

void DrawSegm(QImage &bitmap, const QSizeF &size, QPointF p1, QPointF &p2, double massG, double g,
              QStringList &memo)
{
    const QString line = markLine(massG, g, p1.y());
    const int force = markForce(massG, g);
    // Recorded before the bitmap is checked: a picture without pixels still gets its memo line,
    // while p2 keeps its old value.
    memo << line;
    if (!prepareBitmap(bitmap, size))
        return;
    QPainter p(&bitmap);
    p.setRenderHint(QPainter::Antialiasing);
    p2 = QPointF(p1.x() - 15, p1.y());
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(p1, p2);
    QFont font;
    font.setPixelSize(12);
    p.setFont(font);
    p.drawText(QRectF(QPointF(p2.x() - 30, p1.y() - 10), QPointF(p2.x() - 2, p1.y() + 10)),
               Qt::AlignCenter | Qt::TextDontClip, QString::number(force) + QStringLiteral("N"));
}

SubdivisionTicks subdivisionTicks(double y0, double y1, int n, double p1y)
{
    SubdivisionTicks out;
    // Marks at 100 and 200 with n = 10 give a step of 10; with p1y = 100 the ticks end at 610, the
    // first more than 500 below, 52 in all. An n of 0 or less gives step 0 and a single tick.
    const double s = n > 0 ? (y1 - y0) / n : 0;
    const bool advances = s > 0 && std::isfinite(s);
    int i = 0;
    do {
        const double len = forceTickLength(i);
        out.ticks.emplace_back(y0 + i * s, len);
        ++i;
        if (!advances || i >= kMaxSubdivisionTicks) {
            // The ticks would never get 500 pixels below the mark: stop here.
            out.stopped = !(y0 + (i - 1) * s - p1y > 500);
            break;
        }
    } while (!(y0 + (i - 1) * s - p1y > 500));
    return out;
}

std::pair<double, double> firstTwoMarks(const QStringList &memo)
{
    if (memo.size() < 2)
        throw zant::UserError(QStringLiteral("Marcați mai întâi două repere pe scală."));
    auto valueOf = [](const QString &line) {
        const int colon = line.indexOf(QLatin1Char(':'));
        // A line without a colon is parsed whole.
        return zant::StrToFloat(colon < 0 ? QStringView(line) : QStringView(line).mid(colon + 1));
    };
    return {valueOf(memo.at(0)), valueOf(memo.at(1))};
}

SubdivisionTicks DrawSBD(QImage &bitmap, const QSizeF &size, int nsbd, QPointF p1, const QStringList &memo)
{
    // Parsing comes before any painting, so an exception leaves the bitmap as it was.
    const auto [y0, y1] = firstTwoMarks(memo);
    SubdivisionTicks ticks = subdivisionTicks(y0, y1, nsbd, p1.y());
    if (!prepareBitmap(bitmap, size))
        return ticks;
    QPainter p(&bitmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    for (const auto &[y, len] : ticks.ticks)
        p.drawLine(QPointF(p1.x(), y), QPointF(p1.x() - len, y));
    return ticks;
}

} // namespace zant::labs::physics
