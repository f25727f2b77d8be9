// Installs the school crossword windows in the kind registry.
#include "quizzes/tables/schoolcrossword/schoolcrosswordplayer.h"
#include "quizzes/tables/schoolcrossword/schoolcrosswordcreator.h"
#include "shared/kit/kindregistry.h"

void zantRegisterSchoolCrossword(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".rbsc"), zant::kit::newWindowInto(FReduvUreduz));
    // One opener serves both the file extension and the menu entry, so either way the creator
    // window is tracked by the same pointer, FReduvUreduzCreator.
    const auto creator = zant::kit::newWindowInto(FReduvUreduzCreator);
    r.setCreator(QStringLiteral(".rbsc"), creator);
    r.setWindow(QStringLiteral("MenuItem22"), creator);
}
