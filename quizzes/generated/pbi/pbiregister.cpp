// Installs the cloned-problem player in the kind registry.
#include "pbiplayer.h"

#include "shared/kit/kindregistry.h"

void zantRegisterPBI(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".pbif"), [] {
        auto *w = new TFPBI;
        FPBI = w;
        return static_cast<QWidget *>(w);
    });
}
