#pragma once
// The polygons the lab lays on its paper and into its worksheets: the random
// workbench polygon, the shapes of the catalogue, the irregular and rectilinear
// worksheet figures, their pictures and measurement memos, and the arithmetic of
// a plate hung on a pin. Every draw goes through the program-wide generator in
// the order the lab fixes, so a seed reproduces a polygon. No widgets.

#include "polygongeometry.h"

#include <QImage>
#include <QPointF>
#include <QRgb>
#include <QStringList>

namespace zant::polygonlab {

// ---- Workbench ----------------------------------------------------------------------------

// The most vertices a polygon of the lab gets (letters A to Z).
inline constexpr int kMaxVertices = 26;
// How many draws the workbench and the worksheets try before they give up on a
// polygon that holds its centre (a triangle does so one time in four).
inline constexpr int kMaxAttempts = 10000;

// n vertices about (xc, yc): per vertex an angle Random * 2 pi then a radius
// RandomRange(rmin, rmax); the angles sorted descending (the radii keep their
// order); vertex i at (xc + r cos, yc + r sin). With `snapInside` each coordinate
// is snapped to 15 pixels before the inside test. Repeated until (xc, yc) lies
// inside. Throws UserError when n < 3 or after kMaxAttempts draws.
TPolygon starPolygon(int n, double xc, double yc, int rmin, int rmax, bool snapInside);

// The workbench's polygon: n vertices at 150..189 pixels about (200, 200) of a
// 400 x 400 picture, snapped to 15 pixels; counter-clockwise on screen.
TPolygon workbenchPolygon(int n);

// The lengths of the sides AB, BC, ... and the closing side back to A, in
// millimetres; with `singleLengths` each length is rounded to single precision
// before the division (the catalogue does so).
QStringList sideLines(const TPolygon &pp, bool singleLengths);

struct Measurements {
    MomentResult m;   // pixels, from CalcPPlgMDTmm
    double mi3 = 0;   // CalcN_MIP, pixels^4
    QStringList memo; // the lines of the measurement memo
};
// The memo of a polygon: its sides, then "prmClc(mm)=", "sCalc(mm^2)=",
// "xcCalc(mm)=", "ycCalc(mm)=", "IcCalcF(mm^4)=" and the numeric "IcCalcN(mm^4)=".
Measurements measure(const TPolygon &pp, bool singleLengths);
// "xcCalc(mm)=<x>   ycCalc(mm)=<y>" (the label of the hanging tab).
QString centroidLabel(const MomentResult &m);

// The plate's picture: transparent, the polygon filled red (0xFFFF0000); with
// `cross` a 10-pixel cross at the centroid in black.
QImage platePicture(QSize size, const TPolygon &pp, bool cross, QPointF centroid);

// ---- Shape catalogue ----------------------------------------------------------------------

// The catalogue's items, in the order of its list.
QStringList catalogueNames();
// The shape named `name` drawn from the generator (the staircases reach to the
// working picture's size wi x hi); snapped to 15 pixels unless a triangle. Throws
// UserError for a name not in the list.
TPolygon catalogueShape(const QString &name, double wi, double hi);

// ---- Worksheet figures --------------------------------------------------------------------

// Where the worksheet figures put the crossing of their axes (pixels).
inline constexpr double kAxesOrigin = 30;

// The irregular worksheet polygon: n vertices at 50..189 pixels about (200, 200),
// tested unsnapped, then snapped to 15 pixels and shifted by -30 along each axis.
TPolygon irregularFigure(int n);
// Its picture on a w x h sheet: the grid, red axes through (30, 30), the black
// outline and a dot at each vertex, over white.
QImage irregularFigurePicture(QSize size, const TPolygon &p);

// The numbers of sides the rectilinear worksheets offer.
QList<int> rectilinearSides();
// A rectilinear (staircase) polygon of n sides on a w x w sheet, snapped to 15
// pixels, clockwise on screen. Throws UserError for n not in rectilinearSides().
TPolygon rectilinearFigure(int n, double w);
// Its picture: the grid, the polygon filled half-transparent and outlined black,
// red axes through (30, 30), over white.
QImage rectilinearFigurePicture(int w, const TPolygon &p);

// The fill of the rectilinear figures.
inline constexpr QRgb kFigureFill = 0xFFE0E0E0;

// ---- Hanging plate ------------------------------------------------------------------------

// A plate hung at `pin` (picture coordinates) with its centroid at `centroid`.
struct HangingRest {
    float alfa = 0;      // degrees the plate turns clockwise to rest
    double doc = 0;      // pin to centroid, pixels
    QPointF plumbEnd;    // 500 pixels from the pin through the centroid at rest
};
HangingRest restOf(QPointF pin, QPointF centroid);

// One swing of a hung plate: t advances 0.1 per tick; the rotation goes from 0
// towards alfa, damped by e^-t; the swing ends once e^-t < 0.001 (tick 70).
struct Swing {
    double alfa = 0;
    double doc = 0;
    double splg = 0; // the plate's area, mm^2 (its mass)
    double t = 0;
    // Advances one tick; returns the rotation (degrees) and sets `done` at the end.
    double tick(bool &done);
};

} // namespace zant::polygonlab
