// Installs the dynamic crossword windows in the kind registry: the player and the
// creator for ".rbdn" and the builders entry "CrossWord (dinamic)".
#include "rebusdcreator.h"
#include "rebusdplayer.h"

#include "shared/kit/kindregistry.h"

using zant::kit::newWindowInto;

void zantRegisterRebusD(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".rbdn"), newWindowInto(FRebusD));
    r.setCreator(QStringLiteral(".rbdn"), newWindowInto(FRebusD_Creator));
    r.setWindow(QStringLiteral("MenuItem37"), newWindowInto(FRebusD_Creator));
}
