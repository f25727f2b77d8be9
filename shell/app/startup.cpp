#include "startup.h"

#include "shell/mainform/tmainform.h"
#include "shell/roster/tfstudentlist.h"
#include "shell/settings/tfsettings.h"
#include "shell/start/tfp.h"
#include "shell/viewer/textbookviewer.h"
#include "shell/windows/startwindows.h"
#include "shared/core/appcontext.h"
#include "shared/kit/programend.h"
#include "shared/ui/ondemand.h"
#include "shared/ui/screen.h"
#include "shared/web/localweb.h"

#include <QApplication>

namespace zant::shell {

namespace {
// The start form and the main window know each other only through these
// connections and the application context.
void connectStartForm()
{
    QObject::connect(FP, &TFP::mainWindowWanted, MainForm, [](const QString &caption) {
        MainForm->showAndActivate();
        if (!caption.isEmpty())
            MainForm->setWindowTitle(caption);
    });
    QObject::connect(MainForm, &TMainForm::endRequested, FP, [] { FP->close(); });
    zant::appContext().mainWindow = []() -> QWidget * { return MainForm.data(); };
    if (!MainForm->cover().isNull())
        FP->layoutCover(MainForm->cover());
}

// The viewer's text selection reaches the read-aloud window through the main window.
void connectReadAloud()
{
    if (!MainForm || !MainForm->Viewer)
        return;
    QObject::connect(MainForm->Viewer, &zant::viewer::TextbookViewer::textSelected, MainForm,
                     [](const QString &text) { zant::onDemand(FSelText)->showSelectedText(text, MainForm); });
}
} // namespace

void startUp(Edition edition)
{
    // The start form alone decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    // The desktop session's end asks for the unsaved work as the start form's close does.
    zant::kit::followSessionEnd();
    FP = new TFP(edition == Edition::Student ? 1 : 0);
    MainForm = new TMainForm;
    connectStartForm();
    // The settings hold what the main window reads as it opens (the default programs, the
    // margin icons); the other windows are built hidden the first time they are wanted.
    FSettings = new TFSettings;
    connectReadAloud();
    zant::appContext().showSymbolPicker = showSymbolPicker;
    zant::appContext().showFormulaEditor = showFormulaEditor;
    zant::appContext().formulaPicture = formulaPictureForCtrlB;
    FP->show();
}

void shutDown()
{
    zant::appContext().mainWindow = nullptr;
    zant::appContext().showSymbolPicker = nullptr;
    zant::appContext().showFormulaEditor = nullptr;
    zant::appContext().formulaPicture = nullptr;
    delete FzipArhivator.data();
    delete FVadoRovazu.data();
    delete FAlgebraMatrici1.data();
    delete FVectoriLab.data();
    delete FPolygonLab.data();
    delete FFsymbol.data();
    delete FResZANT.data();
    delete FStudentList.data();
    delete FSelText.data();
    delete FSettings.data();
    delete MainForm.data();
    delete FP.data();
}

int runZant(int argc, char **argv, Edition edition)
{
    zant::web::prepareWebEngine(); // before the application: the engine reads it at its start
    QApplication app(argc, argv);
    zant::fitEveryWindow();
    startUp(edition);
    const int code = app.exec();
    shutDown();
    return code;
}

} // namespace zant::shell
