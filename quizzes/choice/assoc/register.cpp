// Installs the word association player and creator in the kind registry.
#include "quizzes/choice/assoc/assoccreator.h"
#include "quizzes/choice/assoc/assocplayer.h"
#include "shared/kit/kindregistry.h"

using zant::kit::newWindowInto;

void zantRegisterAssoc(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".ascv"), newWindowInto(FTestAsociereCv));
    r.setCreator(QStringLiteral(".ascv"), newWindowInto(FTestAsociereCV_Creator));
    r.setWindow(QStringLiteral("MenuItem76"), newWindowInto(FTestAsociereCV_Creator));
}
