/*
 * Generates the polygons of the lab, measures them, draws them and works out how a hung plate
 * comes to rest. Shapes are built from random draws in double precision, stored as float vertices
 * and, except for some, snapped to the grid before they are returned. The measuring and drawing
 * functions take such a vertex list and keep no state of their own, so the same list must be
 * passed to both for numbers and picture to agree. Coordinates are picture pixels with y pointing
 * down; the memo texts convert them to millimetres. The swing is the one part that carries state
 * from call to call.
 */
#include "polygonshapes.h"

#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/core/random.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace zant::polygonlab {
namespace {

constexpr double kPi = std::numbers::pi;

// The one place where computed coordinates are narrowed to float; doing the arithmetic in double
// before this avoids piling up rounding errors.
PointS pt(double x, double y)
{
    return PointS{float(x), float(y)};
}

// Snaps first and subtracts the shift afterwards. The order matters: with a shift of 5, a
// coordinate snapped to 60 ends at 55, while shifting first could snap it to a different grid
// line.
void snapAll(TPolygon &p, double shift = 0)
{
    for (PointS &v : p) {
        v.x = float(snap15(v.x) - shift);
        v.y = float(snap15(v.y) - shift);
    }
}

QPolygonF toQt(const TPolygon &p)
{
    QPolygonF q;
    q.reserve(qsizetype(p.size()));
    for (const PointS &v : p)
        q << QPointF(v.x, v.y);
    return q;
}

double length(PointS a, PointS b)
{
    // Widened before subtracting, so the difference is not rounded to float.
    const double dx = double(a.x) - double(b.x);
    const double dy = double(a.y) - double(b.y);
    return std::sqrt(dx * dx + dy * dy);
}

QImage whiteSheet(QSize size)
{
    QImage sheet(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled with white before the grid is painted
    // over it.
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.drawImage(0, 0, DrawHmmM(QSizeF(size)));
    return sheet;
}

} // namespace

// ---- Workbench ----------------------------------------------------------------------------

TPolygon starPolygon(int n, double xc, double yc, int rmin, int rmax, bool snapInside)
{
    // Checked before the vectors are sized, since a negative n cast to size_t would ask for a huge
    // allocation.
    if (n < 3)
        throw UserError(QStringLiteral("Un poligon are cel puțin 3 laturi."));
    std::vector<double> fi(static_cast<size_t>(n));
    std::vector<int> r(static_cast<size_t>(n));
    TPolygon pp(static_cast<size_t>(n));
    const PointS centre = pt(xc, yc);
    // Each attempt draws a full set of angles and radii, and the result is kept just when the
    // centre lies inside. If the vertices all fall to one side, the centre is outside and a new
    // set is drawn. After kMaxAttempts failures the function throws, so callers must expect a
    // UserError even for a valid n.
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        for (size_t i = 0; i < size_t(n); ++i) {
            fi[i] = Random() * 2 * kPi;
            r[i] = RandomRange(rmin, rmax);
        }
        // Sorted angles make the vertices go round the centre in order, which keeps the sides from
        // crossing before snapping. The second argument is the last index, 4 for n = 5. The radii
        // need no matching reorder, as they are drawn independently of the angles.
        SortAR(fi, n - 1);
        for (size_t i = 0; i < size_t(n); ++i) {
            const double x = xc + r[i] * std::cos(fi[i]);
            const double y = yc + r[i] * std::sin(fi[i]);
            pp[i] = snapInside ? pt(snap15(x), snap15(y)) : pt(x, y);
        }
        // Tests the vertices as stored, so with snapInside the check covers the snapped polygon.
        if (PointInPoly(centre, pp))
            return pp;
    }
    throw UserError(QStringLiteral("Nu s-a găsit un poligon care să conțină centrul."));
}

TPolygon workbenchPolygon(int n)
{
    // Radii from 150 to 190 round (200, 200) keep the unsnapped vertices between 10 and 390 on
    // both axes.
    return starPolygon(n, 200, 200, 150, 190, true);
}

// Names sides by consecutive letters. For five vertices the loop gives AB, BC, CD and DE, and the
// closing line uses QChar(64 + 5), which is E, for EA. An empty polygon gives no lines. Beyond 26
// vertices the codes run past Z.
QStringList sideLines(const TPolygon &pp, bool singleLengths)
{
    QStringList lines;
    const int n = int(pp.size());
    auto side = [&](QChar a, QChar b, PointS p, PointS q) {
        double len = length(p, q);
        // Rounding to float before the division changes the last printed digits, so the flag
        // affects the text and not the geometry.
        if (singleLengths)
            len = double(float(len));
        lines << QString(a) + QString(b) + QStringLiteral(" : ") + FloatToStr(len / vdpix);
    };
    for (int i = 0; i + 1 < n; ++i)
        side(QChar(65 + i), QChar(66 + i), pp[size_t(i + 1)], pp[size_t(i)]);
    if (n > 0)
        side(QChar(64 + n), QLatin1Char('A'), pp[size_t(n - 1)], pp[0]);
    return lines;
}

// The result in m and mi3 stays in pixels; just the memo is converted. Three pixels make a
// millimetre, so lengths are divided by 3, areas by 3² = 9 and the moment of inertia by 3⁴ = 81.
// An area of 900 is printed as 100.
Measurements measure(const TPolygon &pp, bool singleLengths)
{
    Measurements out;
    out.memo = sideLines(pp, singleLengths);
    out.m = CalcPPlgMDTmm(pp);
    out.memo << QStringLiteral("prmClc(mm)=") + FloatToStr(out.m.prm / 3)
             << QStringLiteral("sCalc(mm^2)=") + FloatToStr(out.m.s / 9)
             << QStringLiteral("xcCalc(mm)=") + FloatToStr(out.m.xc / 3)
             << QStringLiteral("ycCalc(mm)=") + FloatToStr(out.m.yc / 3)
             << QStringLiteral("IcCalcF(mm^4)=") + FloatToStr(out.m.ic / 81);
    // The same polar moment from a second routine, printed next to the first so that the two can
    // be compared.
    out.mi3 = CalcN_MIP(pp, 1e-4);
    out.memo << QStringLiteral("IcCalcN(mm^4)=") + FloatToStr(out.mi3 / 81);
    return out;
}

QString centroidLabel(const MomentResult &m)
{
    return QStringLiteral("xcCalc(mm)=") + FloatToStr(m.xc / 3) + QStringLiteral("   ycCalc(mm)=") +
           FloatToStr(m.yc / 3);
}

QImage platePicture(QSize size, const TPolygon &pp, bool cross, QPointF centroid)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Starts fully transparent, so whatever lies behind the picture shows everywhere outside the
    // plate.
    image.fill(0);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(0xFFFF0000));
    p.drawPolygon(toQt(pp), Qt::OddEvenFill);
    // The centroid must be in this picture's pixels, not millimetres. Each arm of the cross
    // reaches 5 pixels from it.
    if (cross) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(centroid - QPointF(5, 0), centroid + QPointF(5, 0));
        p.drawLine(centroid - QPointF(0, 5), centroid + QPointF(0, 5));
    }
    return image;
}

// ---- Shape catalogue ----------------------------------------------------------------------

QStringList catalogueNames()
{
    // The position in this list is the case number in catalogueShape(). Inserting or moving a name
    // shifts the cases, so both must change together.
    return {QStringLiteral("TEchilateral"), QStringLiteral("TIsoscel"), QStringLiteral("TDreptunghic"),
            QStringLiteral("TriunghiG"),    QStringLiteral("Patrulater"), QStringLiteral("Poligon6"),
            QStringLiteral("Poligon8"),     QStringLiteral("Poligon12"), QStringLiteral("Poligon14")};
}

namespace {

PointS onCircle(double r, double angle)
{
    return pt(250 + r * std::cos(angle), 250 + r * std::sin(angle));
}

// A to G of the staircases: the first step from A, the right edge at wi, the
// bottom at hi. Each coordinate is drawn in turn, x before y.
TPolygon staircaseStart(double wi, double hi, bool eight)
{
    TPolygon p;
    double ab = 0, bc = 0, cd = 0;
    // The eight-sided shape draws its three step lengths before A, the others draw each length
    // when it is needed. Changing this order would give different figures from the same random
    // sequence.
    if (eight) {
        ab = Random(50) + 50;
        bc = Random(50) + 50;
        cd = Random(50) + 50;
    }
    const double ax = Random(50) + 50;
    const double ay = Random(75) + 15;
    p.push_back(pt(ax, ay));
    if (!eight)
        ab = 50 + Random(50);
    p.push_back(pt(ax + ab, ay));
    if (!eight)
        bc = 50 + Random(50);
    p.push_back(pt(ax + ab, ay + bc));
    if (!eight)
        cd = 50 + Random(50);
    // With ax = 60, ay = 40, ab = 70, bc = 80 and cd = 60, the walk is A(60, 40), B(130, 40),
    // C(130, 120) and D(190, 120). With ey = 30 and wi = 500, a draw of 20 puts F at 500 - 20 - 15
    // = 465.
    const double dx = ax + ab + cd;
    p.push_back(pt(dx, ay + bc));
    const double ey = Random(60) + 15;
    p.push_back(pt(dx, ey));
    const double fx = wi - Random(50) - 15;
    p.push_back(pt(fx, ey));
    const double gy = hi - 15 - Random(50);
    p.push_back(pt(fx, gy));
    return p;
}

} // namespace

TPolygon catalogueShape(const QString &name, double wi, double hi)
{
    // An unknown name gives -1, which matches no case and reaches the default branch that throws.
    const int item = int(catalogueNames().indexOf(name));
    TPolygon p;
    switch (item) {
    case 0: { // equilateral, inscribed in a circle of radius r
        const double r = Random(100) + 140;
        const float theta = float(Random() * 2 * kPi);
        for (int k = 0; k < 3; ++k)
            p.push_back(onCircle(r, double(theta) + k * 2 * kPi / 3));
        break;
    }
    case 1:
        p = {pt(50, 250), pt(230, 250), pt(140, 30)};
        break;
    case 2: { // right angle at vertex 1, on the circle over the diameter 0-2
        const double r = Random(100) + 140;
        const double theta = Random() * kPi / 3;
        const PointS v0 = onCircle(r, theta);
        const PointS v2 = onCircle(r, theta + kPi);
        const double beta = Random() * kPi;
        p = {v0, onCircle(r, beta), v2};
        break;
    }
    case 3: {
        // The first two arcs span 90° to 120°, which leaves 120° to 180° for the third. An
        // inscribed angle is half its arc, so arcs of 100°, 100° and 160° give angles of 50°, 50°
        // and 80°. The minus before the sine turns y upwards.
        const double t0 = Random() * kPi / 6 + kPi / 4;
        const double t1 = t0 + kPi / 2 + Random() * kPi / 6;
        const double t2 = t1 + kPi / 2 + Random() * kPi / 6;
        for (double t : {t0, t1, t2})
            p.push_back(pt(250 + 180 * std::cos(t), 250 - 180 * std::sin(t)));
        break;
    }
    case 4: {
        const double a = Random(200) + 150;
        const double b = Random(200) + 150;
        const double x0 = Random(50) + 50;
        const double y0 = Random(50) + 50;
        p = {pt(x0, y0), pt(x0 + a, y0), pt(x0 + a, y0 + b), pt(x0, y0 + b)};
        break;
    }
    case 5: {
        const double a = Random(100) + 150;
        const double b = Random(100) + 50;
        const double c = Random(100) + 50;
        const double d = Random(100) + 10;
        const double x0 = Random(50) + 10;
        const double y0 = Random(50) + 10;
        p = {pt(x0, y0),         pt(x0 + a, y0),         pt(x0 + a, y0 + b),
             pt(x0 + a + c, y0 + b), pt(x0 + a + c, y0 + b + d), pt(x0, y0 + b + d)};
        break;
    }
    case 6:
        p = staircaseStart(wi, hi, true);
        // The eighth vertex sits below A at the height of G, so the bottom edge is horizontal and
        // the closing edge vertical.
        p.push_back(pt(p[0].x, p[6].y));
        break;
    case 7:
    case 8: {
        p = staircaseStart(wi, hi, false);
        // Copied by value because the push_back() calls below may reallocate the vector and would
        // leave a reference dangling.
        const PointS g = p[6];
        const double hx = g.x - 15 - Random(100);
        p.push_back(pt(hx, g.y));
        const double iy = g.y - 15 - Random(75);
        p.push_back(pt(hx, iy));
        const double jx = hx - 15 - Random(100);
        p.push_back(pt(jx, iy));
        p.push_back(pt(jx, g.y));
        // Eleven vertices exist here: seven from the start plus four for the notch in the bottom
        // edge. One corner below A makes 12; the other branch adds three, cutting the lower left
        // corner, and makes 14.
        if (item == 7) {
            p.push_back(pt(p[0].x, g.y));
        } else {
            const double lx = p[0].x + 15 + Random(50);
            p.push_back(pt(lx, g.y));
            const double my = g.y - 15 - Random(50);
            p.push_back(pt(lx, my));
            p.push_back(pt(p[0].x, my));
        }
        break;
    }
    default:
        throw UserError(QStringLiteral("Forma „%1” nu este în listă.").arg(name));
    }
    // Triangles are left unsnapped, since moving their corners to the grid would spoil the equal
    // sides or the right angle.
    if (p.size() != 3)
        snapAll(p);
    return p;
}

// ---- Worksheet figures --------------------------------------------------------------------

TPolygon irregularFigure(int n)
{
    // The centre test runs on the unsnapped vertices; snapping and the shift by kAxesOrigin come
    // afterwards.
    TPolygon p = starPolygon(n, 200, 200, 50, 190, false);
    snapAll(p, kAxesOrigin);
    return p;
}

QImage irregularFigurePicture(QSize size, const TPolygon &p)
{
    // Painted from back to front: grid, red axes, outline, then the vertex dots. The outline has
    // no brush, so the grid stays visible inside the figure.
    QImage sheet = whiteSheet(size);
    QPainter g(&sheet);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor::fromRgba(0xFFFF0000), 2));
    g.drawLine(QPointF(0, kAxesOrigin), QPointF(500, kAxesOrigin));
    g.drawLine(QPointF(kAxesOrigin, 0), QPointF(kAxesOrigin, 500));
    g.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    g.setBrush(Qt::NoBrush);
    g.drawPolygon(toQt(p));
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::black);
    for (const PointS &v : p)
        g.drawEllipse(QRectF(v.x - 2, v.y - 2, 4, 4));
    return sheet;
}

QList<int> rectilinearSides()
{
    // Lists the side counts that rectilinearFigure() can build; any other count makes it throw, so
    // a new figure needs an entry here and a branch there.
    return {4, 6, 8, 12, 14};
}

TPolygon rectilinearFigure(int n, double w)
{
    TPolygon p;
    auto add = [&](double x, double y) { p.push_back(pt(x, y)); };
    if (n == 4 || n == 6) {
        // Each offset is a multiple of 15. For n = 4, draws of 1 and 4 give ax = 15 + 15 = 30 and
        // bx = 30 + 15 · 14 = 240.
        const int base = n == 4 ? 15 : 30;
        const int spread = n == 4 ? 10 : 5;
        const double ax = base + 15 * Random(3);
        const double ay = base + 15 * Random(3);
        add(ax, ay);
        const double bx = ax + 15 * (Random(spread) + 10);
        add(bx, ay);
        const double cy = ay + 15 * (Random(spread) + 10);
        add(bx, cy);
        if (n == 4) {
            add(ax, cy);
        } else {
            const double dx = bx + 15 * (Random(5) + 10);
            add(dx, cy);
            const double ey = cy + 15 * (Random(5) + 10);
            add(dx, ey);
            add(ax, ey);
        }
    } else if (n == 8 || n == 12 || n == 14) {
        const double ax = Random(50) + 50;
        const double ay = Random(75) + 15;
        add(ax, ay);
        // Just the chosen branch calls Random(), so one draw is used here for any of the three
        // side counts.
        const double bx = ax + 50 + (n == 8 ? Random(200) : n == 12 ? Random(150) : Random(50));
        add(bx, ay);
        const double cy = ay + (n == 14 ? 50 + Random(50) : 100 + Random(150));
        add(bx, cy);
        const double dx = bx + 50 + (n == 14 ? Random(50) : Random(150));
        add(dx, cy);
        const double ey = Random(60) + 15;
        add(dx, ey);
        const double fx = w - Random(50) - 15;
        add(fx, ey);
        const double gy = w - 15 - Random(50);
        add(fx, gy);
        if (n == 8) {
            add(ax, gy);
        } else {
            // The 12 and 14 sided figures get a notch in the bottom edge: left along the edge, up,
            // left again and back down to gy.
            const double hx = fx - 15 - Random(100);
            add(hx, gy);
            const double iy = gy - (n == 12 ? 30 + Random(150) : 15 + Random(75));
            add(hx, iy);
            const double jx = hx - 15 - Random(100);
            add(jx, iy);
            add(jx, gy);
            if (n == 12) {
                add(ax, gy);
            } else {
                const double lx = ax + 30 + Random(75);
                add(lx, gy);
                const double my = gy - 45 - Random(45);
                add(lx, my);
                add(ax, my);
            }
        }
    } else {
        throw UserError(QStringLiteral("Figura cu %1 laturi nu este în listă.").arg(n));
    }
    // Runs once all vertices are placed. Corners on the same edge share an identical coordinate,
    // which snaps to the same value, so sides stay horizontal or vertical.
    snapAll(p);
    return p;
}

QImage rectilinearFigurePicture(int w, const TPolygon &p)
{
    QImage sheet = whiteSheet(QSize(w, w));
    QPainter g(&sheet);
    g.setRenderHint(QPainter::Antialiasing);
    const QPolygonF poly = toQt(p);
    // Half opacity applies to the fill alone, letting the grid show through; it is set back to 1
    // before the outline and axes.
    g.setOpacity(0.5);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor::fromRgba(kFigureFill));
    g.drawPolygon(poly);
    g.setOpacity(1);
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    g.drawPolygon(poly);
    g.setPen(QPen(QColor::fromRgba(0xFFFF0000), 1));
    g.drawLine(QPointF(0, kAxesOrigin), QPointF(w, kAxesOrigin));
    g.drawLine(QPointF(kAxesOrigin, 0), QPointF(kAxesOrigin, w));
    return sheet;
}

// ---- Hanging plate ------------------------------------------------------------------------

HangingRest restOf(QPointF pin, QPointF centroid)
{
    HangingRest r;
    // alfa is the turn, in degrees, that brings the centroid straight below the pin. With the pin
    // at (100, 100) and the centroid at (200, 200), atan2 gives 45°, so alfa is 45 and doc about
    // 141.4. A centroid already below the pin gives 0. If both points coincide, atan2(0, 0) is 0
    // and alfa becomes 90.
    r.alfa = float(90 - std::atan2(centroid.y() - pin.y(), centroid.x() - pin.x()) * 180 / kPi);
    r.doc = std::hypot(pin.x() - centroid.x(), pin.y() - centroid.y());
    const double a = double(r.alfa) * kPi / 180;
    // Runs 500 pixels from the pin through the centroid, in the coordinates of the plate before it
    // turns. In the 45° example it ends near (453.6, 453.6).
    r.plumbEnd = QPointF(pin.x() + 500 * std::sin(a), pin.y() + 500 * std::cos(a));
    return r;
}

// Advances the swing by one step and returns the angle to show. It starts near 0 and settles on
// alfa as the exponential damps the cosine. t carries over between calls, so a new swing must
// begin with t at 0.
double Swing::tick(bool &done)
{
    const double x = doc * 0.01;
    const double m = splg * 0.0001;
    t += 0.1;
    // The constant 20 keeps the divisor positive when doc is 0; w is then 0 and the plate creeps
    // to alfa without oscillating.
    const double w = std::sqrt(m * 10 * x / (m * x * x + 20));
    const double fi = alfa * std::cos(t * w) * std::exp(-t);
    // From t = 0 this turns true on about the 70th tick, once t passes 6.91. The remaining offset
    // is then below a thousandth of alfa, under 0.09° for 90°.
    done = std::exp(-t) < 0.001;
    return alfa - fi;
}

} // namespace zant::polygonlab
