// Installs the two players for the sound and film resources.

#include "mediaplayers.h"

#include "shared/kit/kindregistry.h"

void zantRegisterMediaPlayers(zant::kit::KindRegistry &r)
{
    const auto audio = [] {
        auto *w = new TFTMSAPlayer;
        FTMSAPlayer = w;
        return static_cast<QWidget *>(w);
    };
    const auto video = [] {
        auto *w = new TFTMSVPlayer;
        FTMSVPlayer = w;
        return static_cast<QWidget *>(w);
    };
    r.setPlayer(QStringLiteral(".mp3"), audio);
    r.setPlayer(QStringLiteral(".wav"), audio);
    r.setPlayer(QStringLiteral(".mp4"), video);
    r.setPlayer(QStringLiteral(".avi"), video);
}
