// Installs the two players for the sound and film resources. The opener hides a
// player's load button before it runs the load step.

#include "mediaplayers.h"

#include "shared/kit/kindregistry.h"

#include <QPushButton>

void zantRegisterMediaPlayers(zant::kit::KindRegistry &r)
{
    const auto audio = zant::kit::newWindowInto(FTMSAPlayer);
    const auto video = zant::kit::newWindowInto(FTMSVPlayer);
    const auto hideFileBtn = [](QWidget *w, const zant::kit::OpenRequest &) {
        static_cast<TFTMSAPlayer *>(w)->fileBtn->hide();
    };
    const auto hideButton1 = [](QWidget *w, const zant::kit::OpenRequest &) {
        static_cast<TFTMSVPlayer *>(w)->Button1->hide();
    };
    r.setPlayer(QStringLiteral(".mp3"), audio, {}, hideFileBtn);
    r.setPlayer(QStringLiteral(".wav"), audio, {}, hideFileBtn);
    r.setPlayer(QStringLiteral(".mp4"), video, {}, hideButton1);
    r.setPlayer(QStringLiteral(".avi"), video, {}, hideButton1);
}
