#pragma once
// The dynamometer graduation lab work without its window: the spring and the test
// bodies a name draws, the force label, and the test body's mass in the mass box.

#include <QString>

namespace zant::labs::physics {

// Drawn in this order after the name's seed: l0mm, knpm (esk is 0).
struct GraduationSpring {
    double l0mm = 0;
    double knpm = 0;
    double esk = 0;
};
GraduationSpring drawGraduationSpring();

// The three test weights in newtons: 100-199 g, 200-349 g, 350-499 g at g.
struct TestWeights {
    double pd1 = 0;
    double pd2 = 0;
    double pd3 = 0;
    double operator[](int i) const { return i == 0 ? pd1 : i == 1 ? pd2 : pd3; }
};
TestWeights drawTestWeights(double g);

// "P=", the weight of massG grams rounded to two decimals, "N".
QString forceLabel(double massG, double g);
// The mass in grams whose weight is pd newtons (what a chosen test body puts in
// the mass box).
double testBodyMass(double pd, double g);

} // namespace zant::labs::physics
