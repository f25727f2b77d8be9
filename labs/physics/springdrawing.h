#pragma once
// The spring lab works' drawings, painted into a picture's bitmap: the vertical
// sine coil with its hook and pointer (DrawArcSinV), the millimetre ruler (Rgl),
// one graduation mark on the blank scale (DrawSegm) and the subdivisions between
// the first two marks (DrawSBD). Coordinates are the picture's pixels, y down.
//
// Every routine first sizes the bitmap to the picture's size rounded to whole
// pixels: a bitmap of unchanged size keeps its content under the new drawing, a
// resized one starts transparent.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QStringList>
#include <vector>

class QPainter;

namespace zant::labs::physics {

// Sizes bitmap to size (rounded); keeps the content when the size is unchanged.
// False when the size leaves no pixels to draw on.
bool prepareBitmap(QImage &bitmap, const QSizeF &size);
// prepareBitmap, then the whole bitmap cleared to `background`.
bool clearBitmap(QImage &bitmap, const QSizeF &size, const QColor &background);
// The length of a scale's tick i: `unit`, `fifth` at every fifth, `tenth` at
// every tenth.
double tickLength(int i, double unit, double fifth, double tenth);
// A force scale's tick: 10 px long, 14 at every fifth, 17 at every tenth.
inline double forceTickLength(int i)
{
    return tickLength(i, 10, 14, 17);
}
// The figures of the ruler and the cylinder: "TimerNewRoman", 12 px, bold.
QFont scaleFont();
// A scale's painter: smooth lines and text, a black 1 px pen, the figures' font.
void startScalePainter(QPainter &p, const QFont &font);

// The sine coil of a spring: x (vertical coil) or y (horizontal coil) of the
// point at position `along`, for a picture `length` long across n turns.
struct CoilGeometry {
    double margin = 10;
    double period = 0;    // (length - 2 margin) / n
    double omega = 0;     // 2 pi / period
    double halfPeriod = 0;
    double amplitude = 0;
    double phaseAt(double along) const; // reduced below 2 pi from above, negatives kept
    static bool backHalf(double phase); // pi/2 < phase < 3 pi/2
};
CoilGeometry coilGeometry(double length, int turns, double amplitude);

// Variant A: the pointer triangle only (graduation, liquid density). Variant B:
// the triangle and a line to the left towards the ruler (spring constant).
enum class SpringPointer { A, B };

// Paints the coil over the picture's height: n turns, stroke thickness d (at most
// 20), amplitude 50, hook and pointer at the bottom. A picture too short for a
// turn (height <= 20) gets only the hook and the pointer.
void DrawArcSinV(QImage &bitmap, const QSizeF &size, int n, double d, SpringPointer pointer);

// One tick of the vertical ruler: its y, half-length and the centimetre number
// written beside it (0: none).
struct RulerTick {
    double y;
    double halfLength;
    int centimetre;
};
std::vector<RulerTick> rulerTicks(double height, double pixelsPerMm);
// Clears the picture to white and paints the ruler at d pixels per millimetre.
void Rgl(QImage &bitmap, const QSizeF &size, double d);

// The whole newtons a mass of massG grams weighs: Round(m g / 1000).
int markForce(double massG, double g);
// The memo line of a mark: F, "N :", y rounded to two decimals.
QString markLine(double massG, double g, double y);
// Appends the mark's line to memo and paints the 15-pixel mark from p1 to the
// left with its force label; p2 receives the mark's left end.
void DrawSegm(QImage &bitmap, const QSizeF &size, QPointF p1, QPointF &p2, double massG, double g,
              QStringList &memo);

// The subdivision ticks from the first mark downwards: (y, length). The step is
// (y1 - y0) / n; ticks go on until one lies more than 500 pixels below p1y.
struct SubdivisionTicks {
    std::vector<std::pair<double, double>> ticks;
    bool stopped = false; // the ticks could not reach their end (step <= 0 or too fine)
};
SubdivisionTicks subdivisionTicks(double y0, double y1, int n, double p1y);
// The y of the first two marks of the memo. Throws UserError when there are fewer
// than two lines and ConvertError when a line holds no number after its ":".
std::pair<double, double> firstTwoMarks(const QStringList &memo);
// Paints the subdivisions; returns what subdivisionTicks gave. Throws as firstTwoMarks.
SubdivisionTicks DrawSBD(QImage &bitmap, const QSizeF &size, int nsbd, QPointF p1,
                         const QStringList &memo);

// The greatest number of subdivision ticks drawn.
constexpr int kMaxSubdivisionTicks = 5000;

} // namespace zant::labs::physics
