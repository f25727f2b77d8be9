// Installs the word-order windows in the kind registry.
#include "wordorderplayer.h"
#include "wordordercreator.h"
#include "shared/kit/kindregistry.h"

// One creator value is registered twice, so the ".ocpx" extension and "MenuItem17" open the
// creator alike, both through the pointer FOrdCuvPropCreator.
void zantRegisterWordOrder(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".ocpx"), zant::kit::newWindowInto(FOrdCuvProp));
    const auto creator = zant::kit::newWindowInto(FOrdCuvPropCreator);
    r.setCreator(QStringLiteral(".ocpx"), creator);
    r.setWindow(QStringLiteral("MenuItem17"), creator);
}
