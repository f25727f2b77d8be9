/*
 * Works out where the marks of the paper, ruler and protractor lie and paints them. paperLines and
 * rulerTicks return plain lists that paintPaper and paintRuler walk through, while
 * protractorPicture draws straight from the point and radius functions. controlTransform stands
 * apart and gives a lab control its scale and turn. Both list functions raise the pitch to the
 * minimum first, since their loops advance by it and would not end with a pitch of zero.
 */
#include "instrumentgeometry.h"

#include "shared/core/numtext.h"

#include <QFont>
#include <QPainter>
#include <cmath>

namespace zant::instruments {

namespace {

// Lines of one direction: offsets i x frequency from the centre, the loop
// testing the previous offset.
void addPaperLines(QList<PaperLine> &lines, Qt::Orientation orientation, double extent, float frequency,
                   const QColor &colour)
{
    const double half = double(zant::Round(extent / 2));
    double offset = 0;
    // For extent 20 and pitch 3 the offsets are 0, 3, 6, 9 and 12: 9 is still below 10, so one
    // more pair is added, and 12 ends the loop. An extent of zero or less gives no lines.
    for (int i = 0; extent / 2 > offset; ++i) {
        // Multiplying by the index instead of adding the pitch each time keeps rounding errors
        // from piling up.
        offset = double(float(i) * frequency);
        double thickness = 1;
        QColor c = colour;
        if (i == 0) {
            thickness = 1.5;
        } else {
            // The tenth is tested before the fifth because every tenth line is also a fifth. A
            // full alpha of 255 becomes 255, 191 or 127.
            const double factor = i % 10 == 0 ? 1.0 : (i % 5 == 0 ? 0.75 : 0.5);
            c.setAlpha(int(colour.alpha() * factor));
        }
        lines.append({orientation, half + offset + thickness / 2, thickness, c, i});
        // The axis has no mirror line; a second one on top of it would darken a translucent
        // colour.
        if (offset != 0)
            lines.append({orientation, half - offset + thickness / 2, thickness, c, i});
    }
}

} // namespace

QList<PaperLine> paperLines(const QSizeF &size, float frequency, const QColor &colour)
{
    frequency = qMax(frequency, kMinFrequency);
    QList<PaperLine> lines;
    addPaperLines(lines, Qt::Vertical, size.width(), frequency, colour);
    addPaperLines(lines, Qt::Horizontal, size.height(), frequency, colour);
    return lines;
}

QList<RulerTick> rulerTicks(double width, float frequency)
{
    frequency = qMax(frequency, kMinFrequency);
    QList<RulerTick> ticks;
    double x = 0;
    // For width 30 and pitch 3 the ticks run from 0 to 27, ten in all. A width no larger than the
    // pitch gives none.
    for (int i = 0; width - frequency > x; ++i) {
        x = double(float(i) * frequency);
        double length = 3;
        if (i % 5 == 0)
            length = 5;
        // Tick 0 is left out, so it keeps length 5 and has no number; tick 20 gets length 7 and
        // the number 2.
        const bool centimetre = i % 10 == 0 && i != 0;
        if (centimetre)
            length = 7;
        ticks.append({x, length, centimetre ? i / 10 : -1});
    }
    return ticks;
}

QRectF rulerNumberRect(const RulerTick &tick, double height)
{
    // The rectangle is 20 wide and centred on x + 0.5, where paintRuler draws the tick. For height
    // 25 and a tick 7 long it spans 7 to 18, between the top and bottom marks.
    return QRectF(QPointF(tick.x - 9.5, tick.length), QPointF(tick.x + 10.5, height - tick.length));
}

QPointF protractorPoint(int degrees, float radius)
{
    // The factor turns degrees into radians. With radius 150, 0 degrees gives (50, 200) and 90
    // gives (200, 50), up to rounding, as y grows downward.
    const float a = float(degrees) * 0.017453292f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return QPointF(200.0f - radius * c, 200.0f - radius * s);
}

float protractorTickInnerRadius(int degrees)
{
    if (degrees % 10 == 0)
        return 130;
    if (degrees % 5 == 0)
        return 135;
    return 140;
}

double protractorLabelAngle(int degrees)
{
    // 0 gives -90, 90 gives about 0 and 180 gives 90, so the label at the top stands upright.
    return double(float(degrees) * 0.017453292f) * 180.0 / M_PI - 90.0;
}

QTransform controlTransform(const QSizeF &size, const QPointF &scale, double angle, const QPointF &rotationCenter)
{
    QTransform t = QTransform::fromScale(scale.x(), scale.y());
    if (angle != 0) {
        // The turn follows the scaling, so the centre must be scaled too: a 100 x 20 control at
        // scale 2 with centre (0.5, 0.5) turns about (100, 20).
        const QPointF c(rotationCenter.x() * size.width() * scale.x(), rotationCenter.y() * size.height() * scale.y());
        // QTransform products apply the left factor first: scale, move the centre to the origin,
        // turn, move back.
        t = t * QTransform::fromTranslate(-c.x(), -c.y()) * QTransform().rotate(angle)
            * QTransform::fromTranslate(c.x(), c.y());
    }
    return t;
}

void paintPaper(QPainter &painter, const QSizeF &size, float frequency, const QPen &pen)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<PaperLine> lines = paperLines(size, frequency, pen.color());
    // The copy keeps the caller's line style; width and colour are replaced for each line. Flat
    // caps stop the lines exactly at the paper's edge.
    QPen linePen = pen;
    linePen.setCapStyle(Qt::FlatCap);
    for (const PaperLine &line : lines) {
        linePen.setWidthF(line.thickness);
        linePen.setColor(line.colour);
        painter.setPen(linePen);
        if (line.orientation == Qt::Vertical)
            painter.drawLine(QPointF(line.position, 0), QPointF(line.position, size.height()));
        else
            painter.drawLine(QPointF(0, line.position), QPointF(size.width(), line.position));
    }
    painter.restore();
}

void paintRuler(QPainter &painter, const QSizeF &size, float frequency, const QFont &font)
{
    const double W = size.width();
    const double H = size.height();
    // Read before the opacity is set to 1, because the top ticks need the original value.
    const double ownOpacity = painter.opacity();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setOpacity(1.0);
    painter.fillRect(QRectF(0, 0, W, H), QColor(0xFFFFFF00u));
    QPen pen(QColor(0xFFFF0000u), 1);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setFont(font);
    for (const RulerTick &tick : rulerTicks(W, frequency)) {
        if (tick.number >= 0) {
            painter.setOpacity(1.0);
            // TextDontClip lets a number wider than its rectangle show in full.
            painter.drawText(rulerNumberRect(tick, H), Qt::AlignCenter | Qt::TextDontClip,
                             QString::number(tick.number));
        }
        // The half pixel makes a 1-wide line at a whole x fill one pixel column instead of
        // spreading over two.
        const double x = tick.x + 0.5;
        painter.setOpacity(ownOpacity);
        painter.drawLine(QPointF(x, 1), QPointF(x, tick.length));
        painter.setOpacity(1.0);
        painter.drawLine(QPointF(x, H - 1), QPointF(x, H - tick.length));
    }
    painter.restore();
}

QImage protractorPicture()
{
    QImage picture(kProtractorWidth, kProtractorHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before drawing.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    for (int degrees = 0; degrees <= 180; ++degrees)
        painter.drawLine(protractorPoint(degrees, 150), protractorPoint(degrees, protractorTickInnerRadius(degrees)));
    // The base line joins the outer ends of the ticks at 0 and 180 degrees, 150 to each side of
    // the centre.
    painter.drawLine(QPointF(50, 200), QPointF(350, 200));
    painter.drawLine(QPointF(200, 190), QPointF(200, 200));
    return picture;
}

} // namespace zant::instruments
