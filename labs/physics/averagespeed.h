#pragma once
// The average speed lab work without its window: a body (ring, disc or sphere)
// rolls down a tilted trough drawn at 600 pixels per metre. The run's model, the
// motion at a moment of the run, the trough's ruler and the personal g of the lab
// work mode.

#include <QString>
#include <vector>

class QPainter;

namespace zant::labs::physics {

constexpr double kTroughPixelsPerMetre = 600;

// The tilt of a trough of length l pixels whose raised end is h pixels high, in degrees.
double tiltDegrees(double h, double l);
// "H=" and the height in whole millimetres of h pixels at 0.6 pixel per millimetre.
QString heightText(int h);
// The diameter of the drawn body for a radius in millimetres: R / 10 * 600 / 100 * 2.
double bodyWidth(double radiusMm);

// The moment of inertia of a body of the shape ("inel", "disc", "sfera"); any other
// text keeps `previous`.
double momentOfInertia(const QString &shape, double m, double r, double previous);

struct SpeedRun {
    double fir = 0; // tilt, radians
    double r = 0;   // body radius, metres
    double m = 1;   // mass, kg
    double ic = 0;  // moment of inertia, kg m^2
    double a = 0;   // acceleration along the trough, m/s^2
    double d = 0;   // distance run, metres
    double t = 0;   // time of the run, seconds
    double vmed = 0; // expected average speed, four decimals
};
// The automatic start's model. Floating-point faults are not trapped: a flat trough
// gives an infinite time and a Vmed of 0.
SpeedRun computeRun(double h, double troughWidth, double radiusMm, const QString &shape, double g,
                    double previousIc);
// " Vmed=" and the value.
QString vmedText(double vmed);

// Where the body is t seconds after the start.
struct BodyMotion {
    double x = 0;        // along the trough, pixels
    double angle = 0;    // turn of the body, degrees
    bool arrived = false; // reached the stopper: placed at trough width - body width
    double shownTime = 0; // t rounded to milliseconds
};
BodyMotion motionAt(double a, double t, double troughWidth, double bodyWidth);

// The personal g of the lab work mode: the generator seeded with the name's code
// sum (the default name too), g0 = Random * 10 + 3, then the clock's seed and a
// Gaussian draw around g0 with a spread of 1 %.
struct LabGravity {
    double g0 = 0;
    double g = 0;
};
double personalG0(const QString &name);
LabGravity drawLabGravity(const QString &name);

// The trough's ruler: ticks every centimetre (6 pixels) from the stopper end.
struct TroughTick {
    double x;
    double length;
    int label; // -1: none
};
std::vector<TroughTick> troughTicks(double width);
void paintTroughRuler(QPainter &painter, double width);

} // namespace zant::labs::physics
