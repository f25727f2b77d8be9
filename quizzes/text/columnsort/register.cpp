// Installs the column-sorting windows in the kind registry.
#include "shared/kit/kindregistry.h"
#include "columnsortplayer.h"
#include "columnsortcreator.h"

// One creator opener serves both the ".sccx" extension and the window entry "MenuItem38"; the
// player's opener is bound to the extension alone.
void zantRegisterColumnSort(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".sccx"), zant::kit::newWindowInto(FTestSCC));
    const auto creator = zant::kit::newWindowInto(FTestSCCCreator);
    r.setCreator(QStringLiteral(".sccx"), creator);
    r.setWindow(QStringLiteral("MenuItem38"), creator);
}
