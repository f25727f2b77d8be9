// The lab's menu entry.
#include "polygonlabplayer.h"

#include "shared/kit/kindregistry.h"

// Binds the key MenuItem63 to what newWindowInto makes for FPolygonLab.
void zantRegisterPolygonLab(zant::kit::KindRegistry &r)
{
    r.setWindow(QStringLiteral("MenuItem63"), zant::kit::newWindowInto(FPolygonLab));
}
