// Installs the true-or-false windows in the kind registry.
#include "shared/kit/kindregistry.h"
#include "shared/kit/windowkit.h"
#include "truefalseplayer.h"
#include "truefalsecreator.h"

void zantRegisterTrueFalse(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".asfx"), [] {
        FTestASF = new TFTestASF;
        FTestASF->setWindowFlag(Qt::WindowStaysOnTopHint);
        return static_cast<QWidget *>(FTestASF.data());
    });
    r.setCreator(QStringLiteral(".asfx"), zant::kit::newWindowInto(FTestAsFCreator));
    // The menu entry hands the creator the formula editor program of the settings.
    r.setWindow(
        QStringLiteral("MenuItem18"),
        zant::kit::newWindowInto(FTestAsFCreator),
        [](QWidget *w) {
            if (auto *c = qobject_cast<TFTestAsFCreator *>(w))
                c->fmathEd = zant::kit::formulaEditorProgram();
        });
}
