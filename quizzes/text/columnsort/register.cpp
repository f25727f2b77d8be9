// Installs the column-sorting windows in the kind registry.
#include "shared/kit/kindregistry.h"
#include "columnsortplayer.h"
#include "columnsortcreator.h"

void zantRegisterColumnSort(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".sccx"), [] {
        FTestSCC = new TFTestSCC;
        return static_cast<QWidget *>(FTestSCC.data());
    });
    const auto creator = [] {
        FTestSCCCreator = new TFTestSCCCreator;
        return static_cast<QWidget *>(FTestSCCCreator.data());
    };
    r.setCreator(QStringLiteral(".sccx"), creator);
    r.setWindow(QStringLiteral("MenuItem38"), creator);
}
