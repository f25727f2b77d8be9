/*
 * Paints laboratory apparatus (a stand, a weight, a rod and a cube) as images with transparent
 * backgrounds, so they can be laid over one another. Each picture function passes its drawing
 * steps as a lambda to paintPicture, which prepares the image and painter, runs the lambda at once
 * and returns the result. The lambdas capture by reference, which holds because none outlives the
 * call. No state is kept between calls.
 */
#include "apparatus.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace zant::labs::physics {

namespace {
// A transparent picture of the size, painted smoothly by `paint`.
QImage paintPicture(const QSize &size, const std::function<void(QPainter &)> &paint)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be filled before anything is drawn over it.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return img;
}
} // namespace

// springX and armY are pixels within this picture. The hanger is centred on springX and ends at
// armY + 2, while the arm runs 30 pixels past springX, so springX must exceed 10 for the arm to
// have a width.
QImage standPicture(const QSize &size, double springX, double armY)
{
    return paintPicture(size, [&](QPainter &p) {
        const double w = size.width();
        const double h = size.height();
        const QColor metal(0xFF707880u);
        const QColor dark(0xFF404850u);
        // Base plate.
        QLinearGradient base(0, h - 30, 0, h);
        base.setColorAt(0, QColor(0xFF5A4030u));
        base.setColorAt(1, QColor(0xFF3A2818u));
        p.setPen(QPen(dark, 1));
        p.setBrush(base);
        p.drawRoundedRect(QRectF(10, h - 30, w * 0.55, 26), 5, 5);
        // Upright rod.
        QLinearGradient rod(50, 0, 66, 0);
        rod.setColorAt(0, QColor(0xFFB0B8C0u));
        rod.setColorAt(0.5, QColor(0xFFE8ECF0u));
        rod.setColorAt(1, metal);
        p.setBrush(rod);
        // The rod starts at 20 and is h - 50 tall, so it ends at h - 30, exactly where the base
        // plate begins.
        p.drawRect(QRectF(50, 20, 16, h - 50));
        // The arm with its clamp and the spring's hanger.
        QLinearGradient arm(0, armY - 14, 0, armY);
        arm.setColorAt(0, QColor(0xFFE8ECF0u));
        arm.setColorAt(1, metal);
        p.setBrush(arm);
        p.drawRect(QRectF(40, armY - 14, springX - 40 + 30, 12));
        p.setBrush(dark);
        // Drawn after the rod and the arm so that the clamp covers their crossing.
        p.drawRoundedRect(QRectF(42, armY - 22, 32, 28), 4, 4);
        p.drawRect(QRectF(springX - 4, armY - 4, 8, 6));
    });
}

QImage weightPicture(const QSize &size)
{
    return paintPicture(size, [&](QPainter &p) {
        const double w = size.width();
        const double h = size.height();
        const double cx = w / 2;
        // Hook.
        p.setPen(QPen(QColor(0xFF404040u), 3));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, hence 180 * 16 for the upper half
        // circle. The next line extends its right end downwards, and the stem then runs to 30, the
        // top of the body.
        p.drawArc(QRectF(cx - 8, 2, 16, 16), 0, 180 * 16);
        p.drawLine(QPointF(cx + 8, 10), QPointF(cx + 8, 14));
        p.drawLine(QPointF(cx, 18), QPointF(cx, 30));
        // Slotted brass weight.
        QLinearGradient body(0, 0, w, 0);
        body.setColorAt(0, QColor(0xFF8A6A20u));
        body.setColorAt(0.4, QColor(0xFFF0D070u));
        body.setColorAt(1, QColor(0xFF7A5A18u));
        p.setPen(QPen(QColor(0xFF5A4010u), 1));
        p.setBrush(body);
        p.drawRoundedRect(QRectF(6, 30, w - 12, h - 34), 8, 8);
        // Two lines cut the body into thirds: at a height of 124 the body is 90 tall and the lines
        // fall at 60 and 90.
        for (int i = 1; i < 3; ++i) {
            const double y = 30 + (h - 34) * i / 3.0;
            p.drawLine(QPointF(8, y), QPointF(w - 8, y));
        }
    });
}

} // namespace zant::labs::physics

namespace zant::labs::physics {

QImage rodPicture(const QSize &size)
{
    return paintPicture(size, [&](QPainter &p) {
        const double cx = size.width() / 2.0;
        p.setPen(QPen(QColor(0xFF404040u), 3));
        p.drawLine(QPointF(cx, 0), QPointF(cx, size.height()));
        p.setBrush(QColor(0xFF404040u));
        // Centre 4 and radius 4 make the knob just touch the top edge of the picture.
        p.drawEllipse(QPointF(cx, 4), 4, 4);
    });
}

QImage cubePicture(const QSize &size)
{
    return paintPicture(size, [&](QPainter &p) {
        const double w = size.width();
        const double h = size.height();
        // The depth of the slanted faces follows the width: at a width of 100 it is 20, and the
        // front face ends at x = 80. The three polygons share their corner points, so changing one
        // face alone opens a gap.
        const double d = w * 0.2;
        // Front face, top and side of a grey metal cube with a hook eye.
        const QPointF front[4] = {{1, d}, {w - d, d}, {w - d, h - 1}, {1, h - 1}};
        const QPointF top[4] = {{1, d}, {d, 1}, {w - 1, 1}, {w - d, d}};
        const QPointF side[4] = {{w - d, d}, {w - 1, 1}, {w - 1, h - d}, {w - d, h - 1}};
        p.setPen(QPen(QColor(0xFF303030u), 1.5));
        p.setBrush(QColor(0xFFB8BEC6u));
        p.drawPolygon(front, 4);
        p.setBrush(QColor(0xFFDDE2E8u));
        p.drawPolygon(top, 4);
        p.setBrush(QColor(0xFF8C939Cu));
        p.drawPolygon(side, 4);
        // The marks on the front face.
        p.setPen(QPen(QColor(0xFF303030u), 1));
        for (int i = 1; i < 4; ++i) {
            // The marks divide the height below the top face into quarters: with a size of 100 x
            // 120 they lie at 45, 70 and 95.
            const double y = d + (h - d) * i / 4.0;
            p.drawLine(QPointF(1, y), QPointF(10, y));
        }
    });
}

} // namespace zant::labs::physics
