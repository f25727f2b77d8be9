// Installs the word association player and creator in the kind registry.
#include "quizzes/choice/assoc/assoccreator.h"
#include "quizzes/choice/assoc/assocplayer.h"
#include "shared/kit/kindregistry.h"

namespace {
template <typename W>
zant::kit::WindowFactory factory(QPointer<W> &global)
{
    return [&global] {
        auto *w = new W;
        global = w;
        return static_cast<QWidget *>(w);
    };
}
} // namespace

void zantRegisterAssoc(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".ascv"), factory(FTestAsociereCv));
    r.setCreator(QStringLiteral(".ascv"), factory(FTestAsociereCV_Creator));
    r.setWindow(QStringLiteral("MenuItem76"), factory(FTestAsociereCV_Creator));
}
