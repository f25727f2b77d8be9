// Installs the multiple-choice player and creator in the kind registry.
#include "quizzes/choice/multichoice/multichoiceplayer.h"
#include "quizzes/choice/multichoice/multichoicecreator.h"
#include "shared/kit/kindregistry.h"

using zant::kit::newWindowInto;

void zantRegisterMultiChoice(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".arcx"), newWindowInto(FTestARsC));
    r.setCreator(QStringLiteral(".arcx"), newWindowInto(FTestARscCreator));
    r.setWindow(QStringLiteral("MenuItem19"), newWindowInto(FTestARscCreator));
}
