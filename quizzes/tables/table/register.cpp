// Installs the table quiz windows in the kind registry.
#include "quizzes/tables/table/tableplayer.h"
#include "quizzes/tables/table/tablecreator.h"
#include "shared/kit/kindregistry.h"

void zantRegisterTable(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".ctbl"), zant::kit::newWindowInto(FTabelTest));
    const auto creator = zant::kit::newWindowInto(FTabelTestCreator);
    r.setCreator(QStringLiteral(".ctbl"), creator);
    r.setWindow(QStringLiteral("MenuItem21"), creator);
}
