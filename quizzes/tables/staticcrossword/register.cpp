// Installs the static crossword windows in the kind registry.
#include "quizzes/tables/staticcrossword/staticcrosswordplayer.h"
#include "quizzes/tables/staticcrossword/staticcrosswordcreator.h"
#include "shared/kit/kindregistry.h"

void zantRegisterStaticCrossword(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".crws"), [] {
        auto *w = new TFRebusC;
        FRebusC = w;
        return static_cast<QWidget *>(w);
    });
    // The creator opens only empty, from the builders menu.
    r.setWindow(QStringLiteral("MenuItem29"), [] {
        auto *w = new TFRebusSt_Creator;
        FRebusSt_Creator = w;
        return static_cast<QWidget *>(w);
    });
}
