// Installs the physics lab works in the kind registry: the menu entries
// "LLab1(MenuItem59)" to "LLab5(74)" open them.
#include "averagespeedplayer.h"
#include "graduationplayer.h"
#include "springlabplayer.h"
#include "liquiddensityplayer.h"
#include "inclinedplaneplayer.h"

#include "shared/kit/kindregistry.h"

namespace zant::labs::physics {
// A QPointer turns null by itself once its window is destroyed, so test it before use.
QPointer<TFLab_01_07> FLab_01_07;
QPointer<TFLab_02_07> FLab_02_07;
QPointer<TFLab_03_07> FLab_03_07;
QPointer<TFLab_04_07> FLab_04_07;
QPointer<TFLab_05_07> FLab_05_07;
} // namespace zant::labs::physics

// Ties each menu item's name to a factory that is given the matching pointer above.
void zantRegisterPhysicsLabs(zant::kit::KindRegistry &r)
{
    using namespace zant::labs::physics;
    // The key must match the menu entry's name exactly; the names jump from MenuItem59 to
    // MenuItem71, so they cannot be computed from the lab's number.
    r.setWindow(QStringLiteral("MenuItem59"), zant::kit::newWindowInto(FLab_01_07));
    r.setWindow(QStringLiteral("MenuItem71"), zant::kit::newWindowInto(FLab_02_07));
    r.setWindow(QStringLiteral("MenuItem72"), zant::kit::newWindowInto(FLab_03_07));
    r.setWindow(QStringLiteral("MenuItem73"), zant::kit::newWindowInto(FLab_04_07));
    r.setWindow(QStringLiteral("MenuItem74"), zant::kit::newWindowInto(FLab_05_07));
}
