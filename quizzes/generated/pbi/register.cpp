// Installs the cloned-problem windows in the kind registry: the player and the creator
// for ".pbif" and the builders entry "Probleme Clonate".
#include "pbicreator.h"
#include "pbiplayer.h"

#include "shared/kit/kindregistry.h"

void zantRegisterPBI(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".pbif"), [] {
        auto *w = new TFPBI;
        FPBI = w;
        return static_cast<QWidget *>(w);
    });
    const auto creator = [] {
        auto *w = new TFPBICreator;
        FPBICreator = w;
        return static_cast<QWidget *>(w);
    };
    r.setCreator(QStringLiteral(".pbif"), creator);
    r.setWindow(QStringLiteral("MenuItem14"), creator);
}
