// Installs the multiple-choice player and creator in the kind registry.
#include "quizzes/choice/multichoice/multichoiceplayer.h"
#include "quizzes/choice/multichoice/multichoicecreator.h"
#include "shared/kit/kindregistry.h"

void zantRegisterMultiChoice(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".arcx"), [] {
        auto *w = new TFTestARsC;
        FTestARsC = w;
        return w;
    });
    auto creator = [] {
        auto *w = new TFTestARscCreator;
        FTestARscCreator = w;
        return static_cast<QWidget *>(w);
    };
    r.setCreator(QStringLiteral(".arcx"), creator);
    r.setWindow(QStringLiteral("MenuItem19"), creator);
}
