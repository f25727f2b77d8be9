// Installs the dictation windows in the kind registry.
#include "quizzes/tables/dictation/dictationplayer.h"
#include "quizzes/tables/dictation/dictationcreator.h"
#include "shared/kit/kindregistry.h"

void zantRegisterDictation(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".zdtl"), zant::kit::newWindowInto(FDictEL));
    // One opener serves both the ".zdtl" creator entry and the menu item, so both routes work on
    // the same FDictelCreator pointer.
    const auto creator = zant::kit::newWindowInto(FDictelCreator);
    r.setCreator(QStringLiteral(".zdtl"), creator);
    r.setWindow(QStringLiteral("MenuItem28"), creator);
}
