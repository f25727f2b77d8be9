#pragma once
// The inclined plane lab work without its window: the force that moves the body up
// the plane, the expected efficiency, and the plane's and the ruler's centimetre
// scales (6 pixels per centimetre).

#include <QString>

class QPainter;

namespace zant::labs::physics {

// Pn = (m1 + m2) g / 1000 (sin alfar + miu cos alfar), masses in grams.
double planeForce(double m1, double m2, double g, double alfar, double miu);
// Lr / La = sin a / (sin a + miu cos a), a in degrees.
double planeEfficiency(double degrees, double miu);
// The plane's scale along its width, from the right end, labels "<n> cm".
void paintPlaneScale(QPainter &painter, double width);
// The ruler's bitmap: yellow at half opacity, ticks up from the bottom.
void paintPlaneRuler(QPainter &painter, double width, double height);

// The motion's speed: half a pixel per millisecond.
constexpr double kPlanePixelsPerSecond = 500;

} // namespace zant::labs::physics
