// Installs the dynamic crossword windows in the kind registry: the player and the
// creator for ".rbdn" and the builders entry "CrossWord (dinamic)".
#include "rebusdcreator.h"
#include "rebusdplayer.h"

#include "shared/kit/kindregistry.h"

void zantRegisterRebusD(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".rbdn"), [] {
        auto *w = new TFRebusD;
        FRebusD = w;
        return static_cast<QWidget *>(w);
    });
    const auto creator = [] {
        auto *w = new TFRebusD_Creator;
        FRebusD_Creator = w;
        return static_cast<QWidget *>(w);
    };
    r.setCreator(QStringLiteral(".rbdn"), creator);
    r.setWindow(QStringLiteral("MenuItem37"), creator);
}
