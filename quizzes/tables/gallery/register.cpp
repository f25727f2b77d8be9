// Installs the gallery windows in the kind registry: the player for packages and for
// single pictures, the creator for packages and the "Galerie de imagini" menu entry.
#include "quizzes/tables/gallery/galleryplayer.h"
#include "quizzes/tables/gallery/gallerycreator.h"
#include "shared/kit/kindregistry.h"

void zantRegisterGallery(zant::kit::KindRegistry &r)
{
    const auto player = zant::kit::newWindowInto(FGLImage);
    for (const char *ext : {".gim", ".png", ".bmp", ".jpg", ".jpeg"})
        r.setPlayer(QLatin1String(ext), player);
    const auto creator = zant::kit::newWindowInto(FGLImageCreator);
    r.setCreator(QStringLiteral(".gim"), creator);
    r.setWindow(QStringLiteral("MenuItem12"), creator);
}
