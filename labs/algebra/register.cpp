// The menu entries of the algebra generators.
#include "matricesplayer.h"
#include "equationsplayer.h"

#include "shared/kit/kindregistry.h"

void zantRegisterAlgebra(zant::kit::KindRegistry &r)
{
    r.setWindow(QStringLiteral("MenuItem95"), zant::kit::newWindowInto(FAlgebraMatrici1));
    r.setWindow(QStringLiteral("MenuItem94"), zant::kit::newWindowInto(FAlgebraSisEc1));
}
