// Installs the dictation windows in the kind registry.
#include "quizzes/tables/dictation/dictationplayer.h"
#include "quizzes/tables/dictation/dictationcreator.h"
#include "shared/kit/kindregistry.h"

void zantRegisterDictation(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".zdtl"), [] {
        auto *w = new TFDictEL;
        FDictEL = w;
        return static_cast<QWidget *>(w);
    });
    const auto creator = [] {
        auto *w = new TFDictelCreator;
        FDictelCreator = w;
        return static_cast<QWidget *>(w);
    };
    r.setCreator(QStringLiteral(".zdtl"), creator);
    r.setWindow(QStringLiteral("MenuItem28"), creator);
}
