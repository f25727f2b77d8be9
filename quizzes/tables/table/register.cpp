// Installs the table quiz windows in the kind registry.
#include "quizzes/tables/table/tableplayer.h"
#include "quizzes/tables/table/tablecreator.h"
#include "shared/kit/kindregistry.h"

void zantRegisterTable(zant::kit::KindRegistry &r)
{
    r.setPlayer(QStringLiteral(".ctbl"), [] {
        auto *w = new TFTabelTest;
        FTabelTest = w;
        return static_cast<QWidget *>(w);
    });
    const auto creator = [] {
        auto *w = new TFTabelTestCreator;
        FTabelTestCreator = w;
        return static_cast<QWidget *>(w);
    };
    r.setCreator(QStringLiteral(".ctbl"), creator);
    r.setWindow(QStringLiteral("MenuItem21"), creator);
}
