// Installs the open-ended task windows in the kind registry.
#include "quizzes/text/openend/openendplayer.h"
#include "quizzes/text/openend/openendcreator.h"
#include "shared/kit/kindregistry.h"

void zantRegisterOpenEnd(zant::kit::KindRegistry &r)
{
    r.setPlayer(
        QStringLiteral(".oeqz"),
        zant::kit::newWindowInto(FOpenEndQuiz),
        {},
        [](QWidget *w, const zant::kit::OpenRequest &request) {
            if (auto *player = qobject_cast<TFOpenEndQuiz *>(w); player && !request.fromMargin)
                player->openedFromPage(request.file);
        });
    const auto creator = zant::kit::newWindowInto(FOpenEndQuizCreator);
    r.setCreator(QStringLiteral(".oeqz"), creator);
    r.setWindow(QStringLiteral("MenuItem13"), creator);
}
