// The lab's menu entry.
#include "vectorlabplayer.h"

#include "shared/kit/kindregistry.h"

void zantRegisterVectorLab(zant::kit::KindRegistry &r)
{
    // The window factory works on FVectoriLab, the pointer for this lab's window.
    r.setWindow(QStringLiteral("MenuItem64"), zant::kit::newWindowInto(FVectoriLab));
}
