// The menu entries of the algebra generators.
#include "matricesplayer.h"
#include "equationsplayer.h"

#include "shared/kit/kindregistry.h"

void zantRegisterAlgebra(zant::kit::KindRegistry &r)
{
    r.setWindow(QStringLiteral("MenuItem95"), [] {
        auto *w = new TFAlgebraMatrici1;
        FAlgebraMatrici1 = w;
        return w;
    });
    r.setWindow(QStringLiteral("MenuItem94"), [] {
        auto *w = new TFAlgebraSisEc1;
        FAlgebraSisEc1 = w;
        return w;
    });
}
