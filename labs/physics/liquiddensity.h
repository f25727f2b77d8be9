#pragma once
// The liquid density lab work without its window: the model a reset sets, one
// measurement ("OK") in air or in the liquid with where the apparatus then
// stands, the force and cylinder scales, and the density calculator.

#include <QString>
#include <vector>

namespace zant::labs::physics {

struct DensityModel {
    double l0mm = 0;
    double knpm = 0;
    double esk = 0;
    double g = 0;
    double vdr = 0;  // cylinder: pixels per division
    double fsc = 0;  // size factor of the body
    double vcrp = 0; // body volume, m^3
    double mcrp = 0; // body mass, g
    double roc = 0;  // body density, kg/m^3
    double rol = 0;  // liquid density, kg/m^3
    bool ready = false; // a reset has set the model
};
// The values a reset gives (g from the box).
DensityModel resetDensityModel(double g);
// A new body size factor in [1.5, 2.3).
double drawBodySize();

// Sizes of the apparatus pictures, in the stand picture's pixels.
struct DensityApparatus {
    double springY = 120;   // Image1.y
    double scaleX = 378;    // Image3.x
    double rodWidth = 25;   // Image4
    double rodHeight = 301;
    double bodySize = 100;  // Image5
    double cylinderHeight = 600; // Image6
    double cylinderY = 380;
};

// One measurement: the spring's k drawn from the boxes, the body's volume, mass and
// the force, the spring's length, where the rod, body, liquid and cylinder go.
struct DensityMeasurement {
    double k = 0;
    double l0 = 0;
    double vcrp = 0;
    double mcrp = 0;
    double massShown = 0;   // the mass box's whole grams
    double P = 0;
    double liquidHeight = 250;
    double nvl = 0;          // y of the liquid surface (in the liquid)
    double cylinderX = 600;
    double cylinderY = 380;
    bool drawn = false;      // k > 0: the spring and rod are drawn anew
    bool rodShown = false;   // the mass box does not read 0
    double springHeight = 0; // 3000 (l0 + P / k)
    double rodX = 0;
    double rodY = 0;
    double fs = 0;           // picture scale of the body
    double bodyX = 0;        // in the rod's picture
    double bodyY = 0;
    double label23 = 0;
    double pcrp = 0;
    double label8 = 0;
    double label15 = 0;
};
// Draws k = RandG(kMean, kSpread); in the liquid when `inLiquid`. Before a reset
// (model not ready) the body's volume counts as 0 instead of 0 / 0.
DensityMeasurement measureDensity(const DensityModel &model, double kMean, double kSpread, bool inLiquid,
                                  const DensityApparatus &a = {});

// The force scale: ticks from y 147 every 4.002 pixels (0.1 N) until one passes
// 350; every tenth labelled "<n>N".
struct ScaleTick {
    double y;
    double length;
    QString label;
};
std::vector<ScaleTick> forceScaleTicks();
// The cylinder's scale from its bottom every `step` pixels until y <= 10; every
// tenth labelled with its millilitres.
std::vector<ScaleTick> cylinderTicks(double height, double step);

// The density calculator: (Po - P) / g / Vd * 1000, in g/dm^3 (= kg/m^3) with Vd
// in dm^3.
double liquidDensity(double po, double p, double vd, double g);
QString densityText(double rol);

} // namespace zant::labs::physics

class QImage;
class QSizeF;
class QPointF;

namespace zant::labs::physics {

// Paints the force scale's ticks and labels at x = p1.x into the bitmap (kept).
void DrawForceScale(QImage &bitmap, const QSizeF &size, const QPointF &p1);
// Paints the cylinder's millilitre scale and walls (the bitmap cleared first).
void DrawCylinderScale(QImage &bitmap, const QSizeF &size, double step);
// A 15-pixel force mark from p1 to the left (the bitmap kept).
void DrawForceMark(QImage &bitmap, const QSizeF &size, const QPointF &p1);

} // namespace zant::labs::physics
