// Installs the cloned-problem windows in the kind registry: the player and the creator
// for ".pbif" and the builders entry "Probleme Clonate".
#include "pbicreator.h"
#include "pbiplayer.h"

#include "shared/kit/kindregistry.h"

using zant::kit::newWindowInto;

void zantRegisterPBI(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".pbif"), newWindowInto(FPBI));
    r.setCreator(QStringLiteral(".pbif"), newWindowInto(FPBICreator));
    r.setWindow(QStringLiteral("MenuItem14"), newWindowInto(FPBICreator));
}
