// Installs the gallery windows in the kind registry: the player for packages and for
// single pictures, the creator for packages and the "Galerie de imagini" menu entry.
#include "quizzes/tables/gallery/galleryplayer.h"
#include "quizzes/tables/gallery/gallerycreator.h"
#include "shared/kit/kindregistry.h"

void zantRegisterGallery(zant::kit::KindRegistry &r)
{
    const auto player = [] {
        auto *w = new TFGLImage;
        FGLImage = w;
        return static_cast<QWidget *>(w);
    };
    for (const char *ext : {".gim", ".png", ".bmp", ".jpg", ".jpeg"})
        r.setPlayer(QLatin1String(ext), player);
    const auto creator = [] {
        auto *w = new TFGLImageCreator;
        FGLImageCreator = w;
        return static_cast<QWidget *>(w);
    };
    r.setCreator(QStringLiteral(".gim"), creator);
    r.setWindow(QStringLiteral("MenuItem12"), creator);
}
