// Installs the labelled-text windows in the kind registry.
#include "shared/kit/kindregistry.h"
#include "labelledcreator.h"
#include "labelledplayer.h"

void zantRegisterLabelled(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".lbtt"), [] {
        FTestLabeledText = new TFTestLabeledText;
        return static_cast<QWidget *>(FTestLabeledText.data());
    });
    auto creator = [] {
        FLabeledTextCreator = new TFLabeledTextCreator;
        return static_cast<QWidget *>(FLabeledTextCreator.data());
    };
    r.setCreator(QStringLiteral(".lbtt"), creator);
    r.setWindow(QStringLiteral("MenuItem20"), creator);
}
