// Installs the three tick quiz players and creators in the kind registry.
#include "quizzes/choice/tick/tickcreator.h"
#include "quizzes/choice/tick/tickplayer.h"
#include "shared/kit/kindregistry.h"

using zant::kit::newWindowInto;

// Ties each extension to a player and a creator, and each menu item name to a creator. A creator's
// extension and its menu item pass the same global pointer, such as FTestExIntrusCreator for
// ".itrs" and "MenuItem70", so both entries have to change together when a creator is replaced.
void zantRegisterTick(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".itrs"), newWindowInto(FTestExIntrus));
    r.setPlayer(QStringLiteral(".b1rc"), newWindowInto(FTestBifeazaRC));
    r.setPlayer(QStringLiteral(".brsc"), newWindowInto(FTestBifeazaRaspunsuriC));
    r.setCreator(QStringLiteral(".itrs"), newWindowInto(FTestExIntrusCreator));
    r.setCreator(QStringLiteral(".b1rc"), newWindowInto(FTestBifeaza1RC_Creator));
    r.setCreator(QStringLiteral(".brsc"), newWindowInto(FTestBifeazaRaspunsuriC_Creator));
    r.setWindow(QStringLiteral("MenuItem70"), newWindowInto(FTestExIntrusCreator));
    r.setWindow(QStringLiteral("MenuItem51"), newWindowInto(FTestBifeaza1RC_Creator));
    r.setWindow(QStringLiteral("MenuItem77"), newWindowInto(FTestBifeazaRaspunsuriC_Creator));
}
