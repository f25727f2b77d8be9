// The "PDF" and "Settings" menus of the main window.
#include "tmainform.h"

#include "shell/roster/tfstudentlist.h"
#include "shell/settings/shellsettings.h"
#include "shell/settings/tfsettings.h"
#include "shell/textbook/textbookfile.h"
#include "shared/core/folders.h"
#include "shared/core/launcher.h"
#include "shared/core/paths.h"
#include "shared/kit/programend.h"
#include "shared/kit/windowkit.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/ondemand.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
QString workingCopy()
{
    return zant::folderFile(zant::Folder::Temp, QStringLiteral("qqq.pdf"));
}
} // namespace

void TMainForm::Load_PDFClick()
{
    zant::FileDialogRequest request;
    request.filter = QStringLiteral("(*.pdf) (*.pdf *.PDF)|*.pdf;*.PDF|PDF DP files (*.pdf) (*.pdf *.PDF)|*.pdf;*.PDF");
    const QString chosen = zant::askOpenFileName(this, request);
    if (chosen.isEmpty())
        return;
    // The program ends with the new textbook: the unsaved work is asked for before it
    // is replaced. The chosen file must load as a PDF, or the next start would find no
    // textbook.
    if (!zant::kit::mayEndProgram([&] {
            return zant::guarded(this, [&] {
                zant::shell::replaceTextbook(chosen, zant::teacherTextbookFile(), zant::shell::textbookShift());
            });
        }))
        return;
    Q_EMIT endRequested();
}

void TMainForm::EditPDFClick()
{
    zant::guarded(this, [] {
        zant::shell::makeWorkingCopy(zant::teacherTextbookFile(), workingCopy(), zant::shell::textbookShift());
        zant::launcher().openDocument(workingCopy());
    });
}

void TMainForm::MenuItem78Click()
{
    zant::guarded(this, [] {
        zant::shell::makeWorkingCopy(zant::teacherTextbookFile(), workingCopy(), zant::shell::textbookShift());
        const QString browser = zant::shell::browserCommand();
        if (browser.isEmpty())
            zant::launcher().openDocument(workingCopy());
        else
            zant::launcher().startProgram(browser, {workingCopy()});
    });
}

void TMainForm::SavePDFClick()
{
    // The program starts again with the copy taken back: the unsaved work is asked
    // for before it is taken, and only when there is a copy to take.
    const auto notModified = [this] { zant::showMessage(this, QStringLiteral("Fundalul manualului nu a fost  Modificat")); };
    if (!QFileInfo::exists(workingCopy())) {
        notModified();
        return;
    }
    if (!zant::kit::mayEndProgram([&] {
            bool taken = false;
            if (!zant::guarded(this, [&] {
                    taken = zant::shell::takeBackCopy(workingCopy(), zant::teacherTextbookFile(),
                                                      zant::shell::textbookShift());
                }))
                return false;
            if (!taken)
                notModified();
            return taken;
        }))
        return;
    // The running program itself, by its absolute path: never a file that happens
    // to lie in the current directory.
    zant::launcher().startProgram(QCoreApplication::applicationFilePath(), {});
    Q_EMIT endRequested();
}

void TMainForm::MenuItem79Click()
{
    zant::kit::openGuide(this, QStringLiteral("Tutorial Modificare PDF.pdf"));
}

void TMainForm::MenuItem11Click()
{
    if (!FSettings)
        return;
    FSettings->setParent(this, Qt::Window);
    FSettings->show();
    FSettings->raise();
}

void TMainForm::MenuItem15Click()
{
    zant::onDemand(FStudentList)->show();
    FStudentList->raise();
}
