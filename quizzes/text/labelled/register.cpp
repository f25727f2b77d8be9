// Installs the labelled-text windows in the kind registry.
#include "shared/kit/kindregistry.h"
#include "labelledcreator.h"
#include "labelledplayer.h"

// The .lbtt creator entry and MenuItem20 share one factory made for FLabeledTextCreator; the
// player entry has its own, made for FTestLabeledText.
void zantRegisterLabelled(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".lbtt"), zant::kit::newWindowInto(FTestLabeledText));
    auto creator = zant::kit::newWindowInto(FLabeledTextCreator);
    r.setCreator(QStringLiteral(".lbtt"), creator);
    r.setWindow(QStringLiteral("MenuItem20"), creator);
}
