#pragma once
// Measuring polygons drawn on millimetre paper: the inside test, the descending
// sort, four routines that reach perimeter, area, centroid and polar moment of
// inertia by different methods, and the 3-pixel grid picture. Coordinates are
// pixels of the drawing surface (x right, y down), stored in single precision;
// sums and results are doubles. No widgets.

#include <QImage>
#include <QSize>
#include <vector>

namespace zant::polygonlab {

// Pixels per millimetre of the lab's paper.
inline constexpr double vdpix = 3.0;

struct PointS {
    float x = 0;
    float y = 0;
};

// A polygon: the vertices in order; the closing edge back to the first is implied.
using TPolygon = std::vector<PointS>;

// A coordinate snapped to the 5 mm (15 pixel) grid, halves to the even multiple.
double snap15(double v);

// Even-odd rule with half-open y intervals: a point on a left or top edge is
// inside, on a right or bottom edge outside. An empty polygon holds no point.
bool PointInPoly(PointS p, const TPolygon &poly);

// Bubble sort into descending order over a[0..last]; stops after a pass without an
// exchange; equal neighbours are never exchanged.
void SortAR(std::vector<double> &a, int last);

struct FanResult {
    double prm = 0, s = 0, xcr = 0, ycr = 0;
};
// Fan of Heron triangles from vertex 0: perimeter, unsigned area, centroid. A
// polygon without area gives area 0 and centroid (0, 0).
FanResult CalcPlg1(const TPolygon &p);

struct MomentResult {
    double prm = 0, s = 0, xc = 0, yc = 0, ic = 0;
};
// Triangles with the origin and the parallel-axis theorem: perimeter, signed area
// (negative when the vertices run clockwise on screen), centroid and polar moment
// about the centroid (with the sign of the area). Without area: all but the
// perimeter 0.
MomentResult CalcPPlgMDTmm(const TPolygon &p);

struct TrapezoidResult {
    double prm = 0, s = 0, xc = 0, yc = 0;
};
// Trapezoids down to y = 0: perimeter, signed area (the opposite sign of
// CalcPPlgMDTmm) and centroid. Without area: all but the perimeter 0.
TrapezoidResult CalcCGP_mtr(const TPolygon &p);

// The largest refinement CalcN_MIP tries.
inline constexpr int kMaxRefinement = 32;
struct NumericMoment {
    double mip = 0;  // pixels^4
    int k = 0;       // refinement of the last pass
    bool converged = false;
};
// The polar moment about the centroid by counting the cell centres of a grid of
// 1/k-pixel cells over 0..500 pixels, refined (k = 1, 2, ...) until two passes
// differ by less than eps relatively. Stops at kMaxRefinement, and at once with 0
// when no cell centre lies inside.
NumericMoment CalcN_MIP_detail(const TPolygon &p, double eps);
double CalcN_MIP(const TPolygon &p, double eps);

// The moment of one pass with refinement k (for tests and benchmarks).
double momentPass(const TPolygon &p, int k, double xcp, double ycp);

// The axes the vector lab's grid draws in red; the polygon lab's grid has none.
struct GridAxes {
    float x00 = 0; // pixel position of the vertical axis
    float y00 = 0; // pixel position of the horizontal axis
};

// A transparent picture of `size` (each side rounded) with black lines every 3
// pixels at opacity 0.3, 0.6 on every 5th and 1.0 on every 10th, drawn half a
// pixel in; the line at 0 is left out.
QImage DrawHmmM(QSizeF size);
// The same grid with the centimetre line nearest the middle of each direction
// drawn red and 1.5 wide as an axis (line 10 * Round(side / 60)); `axes` receives
// their positions.
QImage DrawHmmMAxes(QSizeF size, GridAxes *axes);

// The turn in degrees of an arrow key in an instrument's rotation box: Right +1,
// Up +0.1, Left -1, Down -0.1; 0 for any other key.
double arrowKeyTurn(int key);

} // namespace zant::polygonlab
