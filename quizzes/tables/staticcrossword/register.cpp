// Installs the static crossword windows in the kind registry.
#include "quizzes/tables/staticcrossword/staticcrosswordplayer.h"
#include "quizzes/tables/staticcrossword/staticcrosswordcreator.h"
#include "shared/kit/kindregistry.h"

void zantRegisterStaticCrossword(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".crws"), zant::kit::newWindowInto(FRebusC));
    // The creator opens only empty, from the builders menu.
    r.setWindow(QStringLiteral("MenuItem29"), zant::kit::newWindowInto(FRebusSt_Creator));
}
