// Installs the idea-order windows in the kind registry.
#include "shared/kit/kindregistry.h"
#include "ideaorderplayer.h"
#include "ideaordercreator.h"

void zantRegisterIdeaOrder(zant::kit::KindRegistry &r)
{
    // A call makes a new player and stores it in FTestOID_FMX too; that pointer turns null once
    // the window is destroyed.
    r.setPlayer(QStringLiteral(".oidx"), [] {
        FTestOID_FMX = new TFTestOID_FMX;
        FTestOID_FMX->setWindowFlag(Qt::WindowStaysOnTopHint);
        return static_cast<QWidget *>(FTestOID_FMX.data());
    });
    // The file kind and the menu item open the creator through this same opener.
    const auto creator = zant::kit::newWindowInto(FTestOID_CreatorFMX);
    r.setCreator(QStringLiteral(".oidx"), creator);
    r.setWindow(QStringLiteral("MenuItem39"), creator);
}
