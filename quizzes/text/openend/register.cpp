// Installs the open-ended task windows in the kind registry.
#include "quizzes/text/openend/openendplayer.h"
#include "quizzes/text/openend/openendcreator.h"
#include "shared/kit/kindregistry.h"

void zantRegisterOpenEnd(zant::kit::KindRegistry &r)
{
    r.setPlayer(
        QStringLiteral(".oeqz"),
        [] {
            FOpenEndQuiz = new TFOpenEndQuiz;
            return static_cast<QWidget *>(FOpenEndQuiz.data());
        },
        {},
        [](QWidget *w, const zant::kit::OpenRequest &request) {
            if (auto *player = qobject_cast<TFOpenEndQuiz *>(w); player && !request.fromMargin)
                player->openedFromPage(request.file);
        });
    const auto creator = [] {
        FOpenEndQuizCreator = new TFOpenEndQuizCreator;
        return static_cast<QWidget *>(FOpenEndQuizCreator.data());
    };
    r.setCreator(QStringLiteral(".oeqz"), creator);
    r.setWindow(QStringLiteral("MenuItem13"), creator);
}
