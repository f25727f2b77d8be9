/*
 * Draws the hidden spring and test weights from the shared random sequence, so seeding and call
 * order decide the values, and converts between grams and newtons.
 */
#include "graduation.h"

#include "labseed.h"
#include "shared/core/numtext.h"
#include "shared/core/random.h"

namespace zant::labs::physics {

GraduationSpring drawGraduationSpring()
{
    GraduationSpring s;
    s.l0mm = zant::Random(50) + 50;
    s.knpm = zant::Random(50) + 50;
    s.esk = 0;
    return s;
}

TestWeights drawTestWeights(double g)
{
    TestWeights w;
    // A draw of 50 at g = 10 gives 150 g, stored as 1.5 N.
    w.pd1 = (zant::Random(100) + 100) * g / 1000;
    w.pd2 = (zant::Random(150) + 200) * g / 1000;
    w.pd3 = (zant::Random(150) + 350) * g / 1000;
    return w;
}

QString forceLabel(double massG, double g)
{
    return QStringLiteral("P=") + zant::FloatToStr(roundTo(massG * g / 1000, 2)) + QStringLiteral("N");
}

double testBodyMass(double pd, double g)
{
    return pd * 1000 / g;
}

} // namespace zant::labs::physics
