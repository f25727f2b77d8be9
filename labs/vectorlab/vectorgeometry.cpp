/*
 * Generates vector exercises and formats their questions and answers. drawProblem picks four
 * random vectors in pixels, paints them over a grid, converts them to axis units and fills a
 * VectorProblem with the signed sum and the products. The sheet functions turn that record into
 * text, and the gimnaziu answers also pass its vectors through CCC. Arrows are built in a chain:
 * Anglee gives the direction, arrowheadCorners the head, and DrawArrow paints both. The functions
 * keep no state between calls, but drawProblem consumes the program's random generator, so the
 * order of its draws decides the result.
 */
#include "vectorgeometry.h"

#include "shared/core/numtext.h"
#include "shared/core/random.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>

namespace zant::vectorlab {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

QString singleText(float v)
{
    return FloatToStr(double(v));
}

CccResult CCC(const std::vector<Tvct> &v)
{
    CccResult r;
    // With fewer than three vectors the result keeps its zero defaults, which look like real
    // measures to the caller.
    if (v.size() < 3)
        return r;
    const Tvct &A = v[0], &B = v[1], &C = v[2];
    r.a1x = A.p1.x;
    r.a1y = A.p1.y;
    r.a2x = A.p2.x;
    r.a2y = A.p2.y;
    const double ax = A.dx(), ay = A.dy(), bx = B.dx(), by = B.dy(), cx = C.dx(), cy = C.dy();
    r.mda = float(std::sqrt(ax * ax + ay * ay));
    const float modC = float(std::sqrt(cx * cx + cy * cy));
    // A zero length would divide by zero in the cosine, so the angle is marked as not a number
    // instead.
    if (r.mda == 0 || modC == 0) {
        r.uac = std::numeric_limits<float>::quiet_NaN();
    } else {
        // Rounding can push the quotient slightly past 1, where acos has no value, hence the
        // clamp. For A=(3, 4) and C=(4, 3) the cosine is 24/25 = 0.96 and the angle about 16.26
        // degrees.
        const double cosine = std::clamp((ax * cx + ay * cy) / double(modC) / double(r.mda), -1.0, 1.0);
        r.uac = float(std::acos(cosine) * 180 / kPi);
    }
    r.rabx = float(ax + bx);
    r.raby = float(ay + by);
    return r;
}

double Anglee(PointS pt1, PointS pt2)
{
    if (pt1.y != pt2.y && pt1.x != pt2.x)
        return std::atan2(double(pt2.y) - pt1.y, double(pt2.x) - pt1.x);
    // The axis cases are handled apart from atan2, which would give -pi/2 for straight up. Screen
    // y grows downward, so a larger pt1.y means the arrow points up.
    if (pt1.y != pt2.y)
        return pt1.y > pt2.y ? 3 * kPi / 2 : kPi / 2;
    return pt1.x > pt2.x ? kPi : 0.0;
}

std::array<QPointF, 3> arrowheadCorners(PointS tip, double angle, double width)
{
    // The outer corners lie 30 degrees either side of the line running back from the tip. With tip
    // (100, 50), angle 0 and width 10 they are (91, 45) and (91, 55). The wrap into one turn does
    // not change the sine or cosine.
    double a1 = angle + kPi / 6;
    if (a1 >= 2 * kPi)
        a1 -= 2 * kPi;
    double a2 = angle - kPi / 6;
    if (a2 < 0)
        a2 += 2 * kPi;
    const QPointF c1(double(Round(tip.x - width * std::cos(a1))), double(Round(tip.y - width * std::sin(a1))));
    const QPointF c2(double(Round(tip.x - width * std::cos(a2))), double(Round(tip.y - width * std::sin(a2))));
    return {c1, QPointF(tip.x, tip.y), c2};
}

QImage drawVect(int w, int h)
{
    // A size of zero would give a null image that cannot be painted on, so each side is at least
    // 1.
    QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(0x00000000u);
    // Halves round to even, so a height of 25 gives row 12.
    const int y = int(Round(h / 2.0));
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(0, y), QPointF(w - 1, y));
    QPainterPath head;
    head.moveTo(w - 7, y - 6);
    head.lineTo(w - 1, y);
    head.lineTo(w - 7, y + 6);
    head.closeSubpath();
    p.fillPath(head, QColor(0xFFFF0000u));
    return image;
}

void DrawArrow(QImage &img, PointS p1, PointS p2, QColor colour)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(p1.x, p1.y), QPointF(p2.x, p2.y));
    // The angle runs from p1 to p2, so swapping the points moves the head to the other end. The
    // middle corner is p2 itself.
    const auto c = arrowheadCorners(p2, Anglee(p1, p2), 9);
    QPainterPath head;
    head.moveTo(c[0]);
    head.lineTo(c[1]);
    head.lineTo(c[2]);
    head.closeSubpath();
    p.fillPath(head, colour);
    // Stroking the outline with the same pen makes the head slightly larger than its computed
    // corners and rounds its joints with the shaft.
    p.drawPath(head);
}

polygonlab::FanResult CalcPPlg(const polygonlab::TPolygon &p, double scale)
{
    polygonlab::FanResult r = polygonlab::CalcPlg1(p);
    // Lengths shrink by the scale and areas by its square: at scale 3 a perimeter of 300 becomes
    // 100 and an area of 9000 becomes 1000. The scale must not be zero.
    r.prm /= scale;
    r.s /= scale * scale;
    return r;
}

VectorProblem drawProblem(int w, int h)
{
    VectorProblem pr;
    polygonlab::GridAxes axes;
    QImage grid = polygonlab::DrawHmmMAxes(QSizeF(w, h), &axes);
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it ends before DrawArrow opens another one on
        // the same image.
        QPainter p(&image);
        p.drawImage(0, 0, grid);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(30);
        p.setFont(font);
        p.setPen(Qt::black);
        const Qt::Alignment corner = Qt::AlignLeft | Qt::AlignBottom;
        p.drawText(QRectF(0, 0, 30, 30), corner, QStringLiteral("A"));
        p.drawText(QRectF(w - 30, 0, 30, 30), corner, QStringLiteral("B"));
        p.drawText(QRectF(w - 30, h - 30, 30, 30), corner, QStringLiteral("C"));
        p.drawText(QRectF(0, h - 30, 30, 30), corner, QStringLiteral("D"));
    }
    const int hw = int(Round(w / 2.0)), hh = int(Round(h / 2.0));
    // The quarters follow the order of the letters, clockwise from the upper left, matching the
    // corner captions above.
    const int offsets[4][2] = {{0, 0}, {hw, 0}, {hw, hh}, {0, hh}};
    const QString letters = QStringLiteral("ABCD");
    pr.vvs.resize(4);
    double rx = 0, ry = 0;
    for (int k = 0; k < 4; ++k) {
        const int ox = offsets[k][0], oy = offsets[k][1];
        PointS a, b;
        // Each quarter must leave room for a vector longer than 50 pixels, otherwise this loop
        // never ends.
        for (;;) {
            a.x = float(ox + RandomRange(10, hw - 10));
            b.x = float(ox + RandomRange(10, hw - 10));
            a.y = float(oy + RandomRange(10, hh - 10));
            b.y = float(oy + RandomRange(10, hh - 10));
            // Snapping comes before the length test, so the length checked is that of the vector
            // drawn and stored.
            a.x = float(polygonlab::snap15(a.x));
            a.y = float(polygonlab::snap15(a.y));
            b.x = float(polygonlab::snap15(b.x));
            b.y = float(polygonlab::snap15(b.y));
            const double len = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
            if (len > 50)
                break;
            ++pr.redraws;
        }
        // The half-pixel shift affects only the drawing; the stored vector uses the unshifted
        // coordinates.
        DrawArrow(image, {a.x + 0.5f, a.y + 0.5f}, {b.x + 0.5f, b.y + 0.5f});
        Tvct &v = pr.vvs[size_t(k)];
        // Three pixels make one unit, and y is flipped to point upward. With the axes at (200,
        // 200), pixel (260, 140) becomes (20, 20).
        v.p1 = {float((a.x - axes.x00) / 3.0), float((axes.y00 - a.y) / 3.0)};
        v.p2 = {float((b.x - axes.x00) / 3.0), float((axes.y00 - b.y) / 3.0)};
        // An odd draw adds the vector and an even one subtracts it. Rs records the sign, so the
        // statement and the sum agree.
        if (Random(100) % 2 == 1) {
            pr.Rs += QLatin1Char('+') + letters[k];
            // The running sum is rounded to single precision after every step, so each trace line
            // shows the value the next step starts from.
            rx = double(float(rx + v.dx()));
            ry = double(float(ry + v.dy()));
        } else {
            pr.Rs += QLatin1Char('-') + letters[k];
            rx = double(float(rx - v.dx()));
            ry = double(float(ry - v.dy()));
        }
        pr.memo << pr.Rs + QStringLiteral("rx=") + singleText(float(rx)) + QStringLiteral("ry=")
                       + singleText(float(ry));
    }
    pr.rx = float(rx);
    pr.ry = float(ry);
    pr.Modr = float(std::sqrt(rx * rx + ry * ry));
    // The angle lies between -180 and 180 degrees: rx=30 and ry=-40 give a modulus of 50 and about
    // -53.13 degrees.
    pr.Alfa = float(std::atan2(ry, rx) * 180 / kPi);
    const Tvct &A = pr.vvs[0], &B = pr.vvs[1], &C = pr.vvs[2], &D = pr.vvs[3];
    pr.AlfaA = float(std::atan2(A.dy(), A.dx()) * 180 / kPi);
    const double ab = A.dx() * B.dx() + A.dy() * B.dy();
    const double ac = A.dx() * C.dx() + A.dy() * C.dy();
    pr.pscAB = float(ab);
    pr.pvx = 0;
    pr.pvy = 0;
    // All vectors lie in the plane, so [C,D] has only a z component.
    pr.pvz = float(C.dx() * D.dy() - C.dy() * D.dx());
    // Uses the identity A x (B x C) = B(A.C) - C(A.B), which stays in the plane. For A=(1, 0),
    // B=(0, 1), C=(1, 1) the products are ac=1 and ab=0, giving (0, 1).
    pr.pvdx = float(B.dx() * ac - C.dx() * ab);
    pr.pvdy = float(B.dy() * ac - C.dy() * ab);
    pr.pvdz = 0;
    pr.memo << QStringLiteral("R=") + singleText(pr.Modr) + QStringLiteral("   alfa=") + singleText(pr.Alfa);
    pr.picture = image;
    return pr;
}

QString liceuStatement(const VectorProblem &p)
{
    // Rs carries its leading sign, so the text reads like R=+A-B-C+D.
    return QStringLiteral("1. Calculați modulul  vectorului R=") + p.Rs
           + QStringLiteral(" și unghiul (în grade) format cu axa Ox");
}

QStringList liceuQuestions()
{
    return {QStringLiteral("       |R|=_ _ _ _ _ _ _,   Alfa=___________"),
            QString(),
            QStringLiteral("2. Calculați produsul scalar P=(A,B);  P=_________________________  "),
            QStringLiteral("3. Calculați proiecțiile produsului vectorial V=[C,D]; "),
            QStringLiteral("  Vx=__________;   Vy=__________; Vz=___________"),
            QStringLiteral("4. Calculați proiecțiile produsului vectorial dublu D=[A[B,C]]; "),
            QStringLiteral("  Dx=__________;   Dy=__________; Dz=___________")};
}

QStringList liceuAnswers(int variant, const VectorProblem &p)
{
    // After the variant line, the numbering follows liceuQuestions, with item 1 asked in
    // liceuStatement; the three must change together.
    return {QStringLiteral("Varianta %1").arg(variant),
            QStringLiteral("1, |R|= ") + singleText(p.Modr) + QStringLiteral("  Alfa=") + singleText(p.Alfa),
            QStringLiteral("2, Produsul scalar (A,B)= ") + singleText(p.pscAB),
            QStringLiteral("3, Produsul vectorial [C,D]x= ") + singleText(p.pvx) + QStringLiteral(" [C,D]y= ")
                + singleText(p.pvy) + QStringLiteral("[C,D]z= ") + singleText(p.pvz),
            QStringLiteral("4. PVDx= ") + singleText(p.pvdx) + QStringLiteral("     PVDy= ") + singleText(p.pvdy)
                + QStringLiteral("      PVDz= ") + singleText(p.pvdz)};
}

QString gimnaziuStatement()
{
    return QStringLiteral("1. Indicați coordonatele originii și vârfului vectorului A");
}

QStringList gimnaziuQuestions()
{
    return {QStringLiteral("  x1A =..............; y1A=...........; x2A=..........; y2A=.........."),
            QStringLiteral("2. Pentru vectorul A calculați/măsurați:"),
            QStringLiteral(" modulul ............ și unghiul formart cu axa Ox.............."),
            QStringLiteral("3. Unghiul format de vectorii A și C ................ "),
            QStringLiteral("4. Calculați R=A+B:  (Rx=......., Ry=......... )")};
}

QStringList gimnaziuAnswers(int variant, const VectorProblem &p)
{
    // The angle of A comes from the stored problem, while its end points, its modulus, the angle
    // to C and the sum A+B are worked out here from the same vectors.
    const CccResult c = CCC(p.vvs);
    return {QStringLiteral("Rezolvări: "),
            QStringLiteral("Varianta %1").arg(variant),
            QStringLiteral("1.  x1A =") + singleText(c.a1x) + QStringLiteral("; y1A=") + singleText(c.a1y)
                + QStringLiteral("; x2A=") + singleText(c.a2x) + QStringLiteral("; y2A=") + singleText(c.a2y),
            QStringLiteral("2,  modA =") + singleText(c.mda) + QStringLiteral("  Alfa=") + singleText(p.AlfaA),
            QStringLiteral("3, Alfa(A,C)= ") + singleText(c.uac),
            QStringLiteral("4, Rx=") + singleText(c.rabx) + QStringLiteral(" Ry=") + singleText(c.raby)};
}

} // namespace zant::vectorlab
