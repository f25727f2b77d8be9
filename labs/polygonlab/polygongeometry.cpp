/*
 * Measures polygons by several independent methods and draws the millimetre grid they are shown
 * on. Three routines sum exact pieces: triangles from the first vertex, triangles from the origin,
 * or trapezoids down to y = 0. The numeric moment instead counts small cells around the trapezoid
 * centroid, deciding inside or outside with the same two edge helpers as the point test. No
 * function keeps state between calls, and the polygons are only read.
 */
#include "polygongeometry.h"

#include "shared/core/numtext.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zant::polygonlab {

namespace {

double dist(PointS a, PointS b)
{
    const double dx = double(a.x) - double(b.x);
    const double dy = double(a.y) - double(b.y);
    return std::sqrt(dx * dx + dy * dy);
}

// Every edge in order: (p[i], p[i+1]) for i = 0 .. n-1, then (p[n], p[0]).
template <typename F>
void forEachEdge(const TPolygon &p, F &&f)
{
    const size_t count = p.size();
    if (count == 0)
        return;
    for (size_t i = 0; i + 1 < count; ++i)
        f(p[i], p[i + 1]);
    // A single vertex gives one edge of length 0 to itself; two vertices give the segment there
    // and back, so the perimeter is twice its length.
    f(p[count - 1], p[0]);
}

double perimeter(const TPolygon &p)
{
    double prm = 0;
    forEachEdge(p, [&](PointS a, PointS b) { prm += dist(a, b); });
    return prm;
}

// The crossing of the edge (a = poly[i], b = poly[j]) with the line at height y.
double crossingX(PointS a, PointS b, float y)
{
    // Call this only when spans() is true for the edge: that rules out a.y == b.y and so a zero
    // divisor. The edge (0, 0) to (30, 60) crosses y = 20 at 30 * 20 / 60 = 10.
    return (double(b.x) - double(a.x)) * (double(y) - double(a.y)) / (double(b.y) - double(a.y))
           + double(a.x);
}

bool spans(PointS a, PointS b, float y)
{
    // Each edge owns its upper end but not its lower one, so a vertex passed on the way down is
    // counted once: at y = 20 the edge from 10 to 20 does not count and the edge from 20 to 30
    // does.
    return (a.y <= y && y < b.y) || (b.y <= y && y < a.y);
}

} // namespace

double snap15(double v)
{
    // Halves go to the even multiple: 22.5 is 1.5 steps and becomes 30, and 37.5 is 2.5 steps and
    // also becomes 30.
    return double(Round(v / 15.0)) * 15.0;
}

bool PointInPoly(PointS p, const TPolygon &poly)
{
    bool result = false;
    if (poly.empty())
        return result;
    // j trails i by one vertex; starting it at the last vertex makes the closing edge the first
    // one tested.
    size_t j = poly.size() - 1;
    for (size_t i = 0; i < poly.size(); ++i) {
        if (spans(poly[i], poly[j], p.y)) {
            if (crossingX(poly[i], poly[j], p.y) > double(p.x))
                result = !result;
        }
        j = i;
    }
    return result;
}

void SortAR(std::vector<double> &a, int last)
{
    // Keeps a[i + 1] inside the vector when the caller's last is too large; an empty vector gives
    // -1 and the loop below does nothing.
    last = std::min<int>(last, int(a.size()) - 1);
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = 0; i < last; ++i) {
            // The comparison must stay strict: exchanging equal neighbours would set the flag on
            // every pass and the loop would never end.
            if (a[i + 1] > a[i]) {
                std::swap(a[i], a[i + 1]);
                exchanged = true;
            }
        }
    }
}

FanResult CalcPlg1(const TPolygon &p)
{
    FanResult r;
    // n is the index of the last vertex, not the count; for an empty polygon it is -1 and every
    // step below is skipped.
    const int n = int(p.size()) - 1;
    for (int i = 1; i <= n; ++i)
        r.prm += dist(p[i], p[i - 1]);
    if (n >= 0)
        r.prm += dist(p[n], p[0]);
    // Heron areas carry no sign, so the pieces add up and never cancel. The sum is the polygon's
    // own area when the triangles from vertex 0 stay inside it without overlapping, as in a convex
    // polygon.
    for (int i = 1; i <= n - 1; ++i) {
        const PointS p1 = p[0], p2 = p[i], p3 = p[i + 1];
        const double l1 = dist(p2, p1), l2 = dist(p3, p2), l3 = dist(p3, p1);
        const double sp = (l1 + l2 + l3) / 2;
        // For sides 3, 4 and 5, sp is 6 and q is 6 * 3 * 2 * 1 = 36, which gives an area of 6.
        const double q = sp * (sp - l1) * (sp - l2) * (sp - l3);
        // A flat triangle may leave a tiny negative product from rounding.
        const double st = q > 0 ? std::sqrt(q) : 0.0;
        r.xcr += st * ((double(p1.x) + p2.x + p3.x) / 3);
        r.ycr += st * ((double(p1.y) + p2.y + p3.y) / 3);
        r.s += st;
    }
    if (r.s != 0) {
        r.xcr /= r.s;
        r.ycr /= r.s;
    } else {
        r.xcr = r.ycr = 0;
    }
    return r;
}

MomentResult CalcPPlgMDTmm(const TPolygon &p)
{
    struct Trg {
        double st, xct, yct, ict;
    };
    auto calcTrg = [](PointS a, PointS b) {
        const double ax = a.x, ay = a.y, bx = b.x, by = b.y;
        Trg t;
        // The sign follows the direction of the edge as seen from the origin, so parts of the
        // triangles outside the polygon cancel between edges.
        t.st = -(ax * by - bx * ay) / 2;
        t.xct = (ax + bx) / 3;
        t.yct = (ay + by) / 3;
        const double a2 = ax * ax + ay * ay;
        const double b2 = (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
        const double c2 = bx * bx + by * by;
        // A triangle's polar moment about its own centroid is its area times the sum of the
        // squared sides over 36.
        t.ict = t.st / 36 * (a2 + b2 + c2);
        return t;
    };
    MomentResult r;
    r.prm = perimeter(p);
    forEachEdge(p, [&](PointS a, PointS b) {
        const Trg t = calcTrg(a, b);
        r.s += t.st;
        r.xc += t.xct * t.st;
        r.yc += t.yct * t.st;
    });
    if (r.s == 0) {
        r.xc = r.yc = 0;
        return r;
    }
    r.xc /= r.s;
    r.yc /= r.s;
    // A second pass is needed because the shift to the common centroid can be added only once that
    // is known. For the square (0, 0), (0, 10), (10, 10), (10, 0), two triangles give 555.6 +
    // 277.8 each, in all 1666.7, which is 10^4 / 6.
    forEachEdge(p, [&](PointS a, PointS b) {
        const Trg t = calcTrg(a, b);
        r.ic += t.ict + t.st * ((r.xc - t.xct) * (r.xc - t.xct) + (r.yc - t.yct) * (r.yc - t.yct));
    });
    return r;
}

TrapezoidResult CalcCGP_mtr(const TPolygon &p)
{
    struct Trp {
        double st, xct, yct;
    };
    auto calcCGT = [](PointS a, PointS b) {
        const double ax = a.x, ay = a.y, bx = b.x, by = b.y;
        // The trapezoid under the edge is split into a triangle s1 and a rectangle s2 of height
        // ay. For (0, 10) to (30, 40) they are 450 and 300, together the 750 of st, with the
        // centroid at (18, 14).
        const double s1 = (by - ay) * (bx - ax) / 2;
        const double x1c = (ax + 2 * bx) / 3, y1c = (2 * ay + by) / 3;
        const double s2 = ay * (bx - ax);
        const double x2c = (ax + bx) / 2, y2c = ay / 2;
        Trp t;
        t.st = (bx - ax) * (ay + by) / 2;
        // A vertical edge has no area beneath it, and dividing by it would spoil the sums.
        if (t.st != 0) {
            t.xct = (x1c * s1 + x2c * s2) / t.st;
            t.yct = (y1c * s1 + y2c * s2) / t.st;
        } else {
            t.xct = t.yct = 0;
        }
        return t;
    };
    TrapezoidResult r;
    r.prm = perimeter(p);
    forEachEdge(p, [&](PointS a, PointS b) { r.s += calcCGT(a, b).st; });
    if (r.s == 0)
        return r;
    forEachEdge(p, [&](PointS a, PointS b) {
        const Trp t = calcCGT(a, b);
        r.xc += t.xct * t.st / r.s;
        r.yc += t.yct * t.st / r.s;
    });
    // The sign is turned only now, because the centroid sums above needed r.s with the same sign
    // as the pieces.
    r.s = -r.s;
    return r;
}

// Adds up, for every cell whose centre is inside, its area times the squared distance to (xcp,
// ycp) plus the cell's own moment ic. With k = 1 a 10 by 10 square on whole pixels gives 1650 +
// 100 / 6 = 1666.7, the exact value.
double momentPass(const TPolygon &p, int k, double xcp, double ycp)
{
    const double dx = 1.0 / k, dy = 1.0 / k;
    const double ic = dx * dy * (dx * dx + dy * dy) / 12;
    const int last = 500 * k;
    if (p.empty())
        return 0;
    // Cells outside the polygon's box never count (no crossing lies to their
    // right an odd number of times), so only the box is visited; inside a row the
    // test counts the row's crossings to the right of the centre, which is what
    // PointInPoly does edge by edge.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const PointS &v : p) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // Inverts the centre formula i / k - dx / 2 and leaves a cell to spare on each side, so
    // rounding cannot cut off a cell; the result is held within 0..last.
    const int iFrom = std::max(0, int(std::floor((double(minX) + dx / 2) * k)) - 1);
    const int iTo = std::min(last, int(std::ceil((double(maxX) + dx / 2) * k)) + 1);
    const int jFrom = std::max(0, int(std::floor((double(minY) + dy / 2) * k)) - 1);
    const int jTo = std::min(last, int(std::ceil((double(maxY) + dy / 2) * k)) + 1);
    if (iFrom > iTo || jFrom > jTo)
        return 0;
    std::vector<std::vector<double>> rows(size_t(jTo - jFrom + 1));
    for (int j = jFrom; j <= jTo; ++j) {
        // The centre is rounded to single precision for the edge tests, as a PointS would hold it,
        // while the moment below uses the unrounded value.
        const float y = float(double(j) / k - dy / 2);
        std::vector<double> &row = rows[size_t(j - jFrom)];
        size_t jj = p.size() - 1;
        for (size_t i = 0; i < p.size(); ++i) {
            if (spans(p[i], p[jj], y))
                row.push_back(crossingX(p[i], p[jj], y));
            jj = i;
        }
        std::sort(row.begin(), row.end());
    }
    double mip = 0;
    for (int i = iFrom; i <= iTo; ++i) {
        const double x = double(i) / k - dx / 2;
        const double xs = double(float(x));
        for (int j = jFrom; j <= jTo; ++j) {
            const std::vector<double> &row = rows[size_t(j - jFrom)];
            if (row.empty())
                continue;
            // Counts the crossings strictly to the right; an odd number means inside. With
            // crossings at 10 and 40, a centre at 25.5 has one and counts, while 5.5 has two and
            // 45.5 none.
            const auto right = row.end() - std::upper_bound(row.begin(), row.end(), xs);
            if ((right & 1) == 0)
                continue;
            const double y = double(j) / k - dy / 2;
            mip += dx * dy * ((x - xcp) * (x - xcp) + (y - ycp) * (y - ycp)) + ic;
        }
    }
    return mip;
}

NumericMoment CalcN_MIP_detail(const TPolygon &p, double eps)
{
    NumericMoment r;
    const TrapezoidResult c = CalcCGP_mtr(p);
    r.k = 1;
    r.mip = momentPass(p, r.k, c.xc, c.yc);
    if (r.mip == 0)
        return r;
    // Each pass is compared with the one before: 990 followed by 1000 differs by 0.01 and ends the
    // loop for eps = 0.02. If the limit is reached first, the last value is returned with
    // converged still false.
    while (r.k < kMaxRefinement) {
        const double mic = r.mip;
        ++r.k;
        r.mip = momentPass(p, r.k, c.xc, c.yc);
        if (r.mip != 0 && std::abs(1 - mic / r.mip) < eps) {
            r.converged = true;
            break;
        }
    }
    return r;
}

double CalcN_MIP(const TPolygon &p, double eps)
{
    return CalcN_MIP_detail(p, eps).mip;
}

namespace {

QImage drawGrid(QSizeF size, GridAxes *axes)
{
    const int w = int(Round(size.width()));
    const int h = int(Round(size.height()));
    QImage image(std::max(w, 0), std::max(h, 0), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(0x00000000u);
    // A width of 393 gives 10 * Round(6.55) = 70, so the axis lies at pixel 210. Without axes the
    // index is -1, which no line has, as the loops start at 1.
    const int axisI = axes ? int(10 * Round(w / 3.0 / 20.0)) : -1;
    const int axisJ = axes ? int(10 * Round(h / 3.0 / 20.0)) : -1;
    if (axes) {
        axes->x00 = float(3 * axisI);
        axes->y00 = float(3 * axisJ);
    }
    QPainter painter(&image);
    auto opacity = [](int i) { return i % 10 == 0 ? 1.0 : i % 5 == 0 ? 0.6 : 0.3; };
    auto line = [&](bool vertical, int i) {
        const double pos = 3.0 * i;
        if (i == (vertical ? axisI : axisJ)) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(QColor(0xFFFF0000u), 1.5, Qt::SolidLine, Qt::FlatCap));
            // The pen is 1.5 wide, so shifting its middle by 0.75 makes the stroke start exactly
            // at pos.
            const double c = pos + 0.75;
            if (vertical)
                painter.drawLine(QPointF(c, 0), QPointF(c, h));
            else
                painter.drawLine(QPointF(0, c), QPointF(w, c));
            painter.setRenderHint(QPainter::Antialiasing, false);
            return;
        }
        // A 1-pixel line half a pixel in covers exactly the pixel column (row) at
        // pos: the same as the stroke, filled directly.
        const QColor black(0, 0, 0, int(Round(255 * opacity(i))));
        if (vertical)
            painter.fillRect(QRectF(pos, 0, 1, h), black);
        else
            painter.fillRect(QRectF(0, pos, w, 1), black);
    };
    for (int i = 1; 3 * i < w; ++i)
        line(true, i);
    for (int i = 1; 3 * i < h; ++i)
        line(false, i);
    return image;
}

} // namespace

QImage DrawHmmM(QSizeF size)
{
    return drawGrid(size, nullptr);
}

QImage DrawHmmMAxes(QSizeF size, GridAxes *axes)
{
    // drawGrid draws axes only for a non-null pointer, so a caller that does not want the
    // positions still gets the red lines through this local.
    GridAxes local;
    return drawGrid(size, axes ? axes : &local);
}

double arrowKeyTurn(int key)
{
    switch (key) {
    case Qt::Key_Right:
        return 1.0;
    case Qt::Key_Up:
        return 0.1;
    case Qt::Key_Left:
        return -1.0;
    case Qt::Key_Down:
        return -0.1;
    default:
        return 0.0;
    }
}

} // namespace zant::polygonlab
