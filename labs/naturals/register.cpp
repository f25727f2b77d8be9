// Installs the natural-numbers lesson in the kind registry.
#include "naturalsplayer.h"

#include "shared/kit/kindregistry.h"

void zantRegisterNaturals(zant::kit::KindRegistry &r)
{
    r.setWindow(QStringLiteral("MenuItem93"), [] {
        FM5Un1 = new TFM5Un1;
        return FM5Un1.data();
    });
}
