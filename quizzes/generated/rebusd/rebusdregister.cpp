// Installs the dynamic crossword player in the kind registry.
#include "rebusdplayer.h"

#include "shared/kit/kindregistry.h"

void zantRegisterRebusD(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".rbdn"), [] {
        auto *w = new TFRebusD;
        FRebusD = w;
        return static_cast<QWidget *>(w);
    });
}
