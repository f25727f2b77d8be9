// Installs the three tick quiz players and creators in the kind registry.
#include "quizzes/choice/tick/tickcreator.h"
#include "quizzes/choice/tick/tickplayer.h"
#include "shared/kit/kindregistry.h"

namespace {
template <typename W, typename G>
zant::kit::WindowFactory factory(G &global)
{
    return [&global] {
        auto *w = new W;
        global = w;
        return static_cast<QWidget *>(w);
    };
}
} // namespace

void zantRegisterTick(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".itrs"), factory<TFTestExIntrus>(FTestExIntrus));
    r.setPlayer(QStringLiteral(".b1rc"), factory<TFTestBifeazaRC>(FTestBifeazaRC));
    r.setPlayer(QStringLiteral(".brsc"), factory<TFTestBifeazaRaspunsuriC>(FTestBifeazaRaspunsuriC));
    r.setCreator(QStringLiteral(".itrs"), factory<TFTestExIntrusCreator>(FTestExIntrusCreator));
    r.setCreator(QStringLiteral(".b1rc"), factory<TFTestBifeaza1RC_Creator>(FTestBifeaza1RC_Creator));
    r.setCreator(QStringLiteral(".brsc"), factory<TFTestBifeazaRaspunsuriC_Creator>(FTestBifeazaRaspunsuriC_Creator));
    r.setWindow(QStringLiteral("MenuItem70"), factory<TFTestExIntrusCreator>(FTestExIntrusCreator));
    r.setWindow(QStringLiteral("MenuItem51"), factory<TFTestBifeaza1RC_Creator>(FTestBifeaza1RC_Creator));
    r.setWindow(QStringLiteral("MenuItem77"), factory<TFTestBifeazaRaspunsuriC_Creator>(FTestBifeazaRaspunsuriC_Creator));
}
