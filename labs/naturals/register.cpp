// Installs the natural-numbers lesson in the kind registry.
#include "naturalsplayer.h"

#include "shared/kit/kindregistry.h"

void zantRegisterNaturals(zant::kit::KindRegistry &r)
{
    r.setWindow(QStringLiteral("MenuItem93"), zant::kit::newWindowInto(FM5Un1));
}
