#pragma once
// The vector lab's routines: the vector record, the measures of the first problem
// vector, the picture of one draggable arrow, arrows drawn into a picture, and the
// problem generator with its answers. Values are stored in single precision and
// computed in double. No widgets.

#include "labs/polygonlab/polygongeometry.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace zant::vectorlab {

using polygonlab::PointS;

struct Tvct {
    PointS p1; // origin
    PointS p2; // tip
    double dx() const { return double(p2.x) - double(p1.x); }
    double dy() const { return double(p2.y) - double(p1.y); }
};

struct CccResult {
    float a1x = 0, a1y = 0, a2x = 0, a2y = 0;
    float mda = 0;  // |A|
    float uac = 0;  // angle between A and C, degrees
    float rabx = 0, raby = 0;
};
// The measures of A = v[0] with B = v[1] and C = v[2]. A zero-length A or C gives
// the angle NAN; a cosine pushed beyond +-1 by rounding is taken as +-1.
CccResult CCC(const std::vector<Tvct> &v);

// The direction of Pt1 -> Pt2 in radians (screen orientation), with the axis cases
// 3*pi/2 (up), pi/2 (down), pi (left) and 0 (right or none).
double Anglee(PointS pt1, PointS pt2);

// The three corners of the arrowhead at `tip` pointing along `angle`, sides of
// `width`, the outer corners rounded half to even.
std::array<QPointF, 3> arrowheadCorners(PointS tip, double angle, double width);

// The picture of one draggable vector of w x h: a line along the mid-row
// Round(h / 2) to the right edge with a red head.
QImage drawVect(int w, int h);

// Draws the line p1 -> p2 (1.5 wide, `colour`) and a filled head at p2 over what
// the picture already holds.
void DrawArrow(QImage &img, PointS p1, PointS p2, QColor colour = Qt::black);

// The polygon fan routine with the perimeter divided by `scale` and the area by
// scale squared; the centroid stays in pixels.
polygonlab::FanResult CalcPPlg(const polygonlab::TPolygon &p, double scale);

// One problem of the generator: four vectors on a w x h picture (one per quarter:
// A upper left, B upper right, C lower right, D lower left) and the answers.
struct VectorProblem {
    QImage picture;
    std::vector<Tvct> vvs; // millimetres from the axes, y upward
    QString Rs;            // e.g. "+A-B-C+D"
    float rx = 0, ry = 0, Modr = 0, Alfa = 0, AlfaA = 0;
    float pscAB = 0;
    float pvx = 0, pvy = 0, pvz = 0;
    float pvdx = 0, pvdy = 0, pvdz = 0;
    QStringList memo; // the trace lines
    int redraws = 0;  // vectors drawn again for being too short
};
// Draws a problem from the program's generator in the fixed order: per vector the
// four coordinates (x1, x2, y1, y2), drawn again while 50 pixels long or shorter,
// then the sign.
VectorProblem drawProblem(int w = 400, int h = 400);

// The texts of a sheet, by school level.
QString liceuStatement(const VectorProblem &p);
QStringList liceuQuestions();
QStringList liceuAnswers(int variant, const VectorProblem &p);
QString gimnaziuStatement();
QStringList gimnaziuQuestions();
QStringList gimnaziuAnswers(int variant, const VectorProblem &p);

// A single value as the lab writes it (the digits of the single).
QString singleText(float v);

} // namespace zant::vectorlab
