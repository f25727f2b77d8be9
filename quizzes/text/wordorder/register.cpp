// Installs the word-order windows in the kind registry.
#include "wordorderplayer.h"
#include "wordordercreator.h"
#include "shared/kit/kindregistry.h"

void zantRegisterWordOrder(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".ocpx"), [] {
        FOrdCuvProp = new TFOrdCuvProp;
        return FOrdCuvProp.data();
    });
    const auto creator = [] {
        FOrdCuvPropCreator = new TFOrdCuvPropCreator;
        return static_cast<QWidget *>(FOrdCuvPropCreator.data());
    };
    r.setCreator(QStringLiteral(".ocpx"), creator);
    r.setWindow(QStringLiteral("MenuItem17"), creator);
}
