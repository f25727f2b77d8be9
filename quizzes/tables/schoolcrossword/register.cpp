// Installs the school crossword windows in the kind registry.
#include "quizzes/tables/schoolcrossword/schoolcrosswordplayer.h"
#include "quizzes/tables/schoolcrossword/schoolcrosswordcreator.h"
#include "shared/kit/kindregistry.h"

void zantRegisterSchoolCrossword(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".rbsc"), [] {
        auto *w = new TFReduvUreduz;
        FReduvUreduz = w;
        return static_cast<QWidget *>(w);
    });
    const auto creator = [] {
        auto *w = new TFReduvUreduzCreator;
        FReduvUreduzCreator = w;
        return static_cast<QWidget *>(w);
    };
    r.setCreator(QStringLiteral(".rbsc"), creator);
    r.setWindow(QStringLiteral("MenuItem22"), creator);
}
