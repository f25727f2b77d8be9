#include "tmainform.h"

#include "shared/kit/kindregistry.h"
#include "shared/kit/programend.h"

#include "shell/mainform/mainmenus.h"
#include "shell/mainform/pageconverter.h"
#include "shell/mainform/resourceeditor.h"
#include "shell/resources/opener.h"
#include "shell/resources/resourcelists.h"
#include "shell/resources/spreadresources.h"

#include "shell/viewer/pdfview.h"
#include "shell/viewer/textbookviewer.h"
#include "shell/viewer/viewercore.h"
#include "shell/roster/tfstudentlist.h"
#include "shell/settings/shellsettings.h"
#include "shell/settings/tfsettings.h"
#include "shell/textbook/textbookfile.h"
#include "shared/core/appcontext.h"
#include "shared/core/errors.h"
#include "shared/core/folders.h"
#include "shared/core/launcher.h"
#include "shared/core/paths.h"
#include "shared/core/textfile.h"
#include "shared/ui/messages.h"
#include "shared/ui/screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <poppler-qt6.h>

QPointer<TMainForm> MainForm;

namespace {
QStringList listLines(const QString &text)
{
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void loadList(QListWidget *list, const QString &path)
{
    const QStringList lines = listLines(zant::readText(path));
    list->clear();
    list->addItems(lines);
}
} // namespace

TMainForm::TMainForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    buildForm();
    qApp->installEventFilter(this);
    FormCreate();
}

TMainForm::~TMainForm() = default;

zant::Role TMainForm::role() const { return zant::appContext().role; }
QString TMainForm::profile() const { return zant::appContext().profile; }

void TMainForm::FormCreate()
{
    Dirzpdf = zant::folderPath(zant::Folder::Package, role());
    PgSel = 1;
    // Viewer start state: no document, buttons and page view disabled.
    Viewer->setDocument(nullptr);

    if (!zant::guarded(this, [this] { openTextbook(); }))
        return;

    ScrollBox->horizontalScrollBar()->setValue(0);
    ScrollBox->verticalScrollBar()->setValue(0);
    Zoom1();
    PgSel = 1;
    Zoom1();

    // The start form shows the cover beside the logo; both, with the window's frame,
    // must fit the screen.
    const QSize s = zant::screenSize();
    const QMargins frame = zant::windowFrameAllowance(this);
    const QSize limit((s.width() - 30 - frame.left() - frame.right()) / 2, s.height() - 33 - 50 - 25 - 40);
    const QSize box = pageBox().boundedTo(limit);
    m_cover = zant::viewer::renderFitted(m_doc.get(), 0, box);
}

void TMainForm::openTextbook()
{
    fpdfzt = Dirzpdf + QStringLiteral("zpdfzt.pdf");
    PdfContent = zant::shell::readTextbook(fpdfzt, zant::shell::textbookShift());
    m_doc = zant::shell::loadPdf(PdfContent);
    m_spreadLaidOut = false;
    // Page 1 in the view, the page-pair list and the bookmarks; the resources of
    // the first spread come when the activation has read the lists.
    Viewer->setDocument(m_doc.get(), PdfContent);
}

void TMainForm::aSetDirZANTs()
{
    zant::MainFolders f{DirResPgZT, DirResCmZTE, DirResCmZTP, Dirzpdf, DirTempE, DirTempP, aConfigDir};
    if (!zant::setDirZANTs(f, role(), zant::appContext().nsdir))
        return;
    DirResPgZT = f.DirResPgZT;
    DirResCmZTE = f.DirResCmZTE;
    DirResCmZTP = f.DirResCmZTP;
    Dirzpdf = f.Dirzpdf;
    DirTempE = f.DirTempE;
    DirTempP = f.DirTempP;
    aConfigDir = f.aConfigDir;
}

void TMainForm::loadResourceLists()
{
    ResPMLoaded = false;
    const QStringList pageLines = zant::shell::readListFile(DirResPgZT + QStringLiteral("ResPM.txt"), &ResPMUtf8);
    ListBox3->clear();
    ListBox3->addItems(pageLines);
    ResPMLoaded = true;
    if (role() == zant::Role::Teacher) {
        loadList(ListBoxE, DirResCmZTE + QStringLiteral("ResCME.txt"));
        loadList(ListBoxP, DirResCmZTP + QStringLiteral("ResCMP.txt"));
        return;
    }
    const QString own = DirResCmZTE + QStringLiteral("ResCME.txt");
    if (QFileInfo::exists(zant::resolveCase(own))) {
        loadList(ListBoxE, own);
    } else {
        // Written in the platform's default encoding (UTF-8 here, without a mark):
        // the first activation leaves an empty file.
        QString text;
        for (const QString &line : zant::shell::listLines(ListBoxE))
            text += line + QLatin1String("\r\n");
        zant::saveWhole(own, zant::encodeText(text, zant::TextEncoding::Utf8));
    }
}

void TMainForm::FormActivate()
{
    ++m_activations;
    MenuBar3->setVisible(profile() == QLatin1String("Real"));
    if (role() == zant::Role::Teacher)
        setWindowTitle(QStringLiteral("ZANT Zidovoz 4.0 V") + zant::roleText(role()) + QStringLiteral("_Profil: ") + profile());
    else
        setWindowTitle(QStringLiteral("ZANT Zidovoz 4.0 V") + zant::roleText(role()));
    aSetDirZANTs();

    // A failure stops the step where it happens, as the steps depend on each other.
    // The message box it shows takes the focus away and gives it back: the guard
    // keeps that from running the step again and again.
    m_inActivation = true;
    const bool ok = zant::guarded(this, [this] {
        if (FSettings)
            FSettings->loadGrid(aConfigDir + QStringLiteral("DefaultApps"));
        loadResourceLists();
        fMathEd = FSettings ? FSettings->cellText(2, 1) : QString();
    });
    m_inActivation = false;
    // The spread shown since the textbook opened gets its icons and margin entries
    // as soon as the lists are read; later activations leave the spread as it is.
    if (ok && m_doc && !m_spreadLaidOut)
        showSpreadResources(PgSel);

    Menus->applyRole(role());
}

void TMainForm::showAndActivate()
{
    showMaximized();
    raise();
    activateWindow();
    if (!m_activeStepDone) {
        m_activeStepDone = true;
        FormActivate();
    }
}

void TMainForm::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || m_inActivation)
        return;
    if (!isActiveWindow()) {
        m_activeStepDone = false;
        return;
    }
    // One activation step per activation: showAndActivate may have run it already.
    if (m_activeStepDone)
        return;
    m_activeStepDone = true;
    FormActivate();
}

void TMainForm::FormClose()
{
    // The newest video window goes with the main window, and its playback with it.
    delete zant::kit::KindRegistry::instance().newest(QStringLiteral("TFTMSVPlayer"));
    const auto empty = [](const QString &dir) {
        if (zant::insideCurrentDir(dir))
            zant::emptyFolder(dir);
    };
    if (role() == zant::Role::Teacher) {
        empty(DirTempP);
        empty(DirTempE);
    } else if (role() == zant::Role::Student) {
        empty(DirTempE);
    }
    Q_EMIT endRequested();
}

void TMainForm::closeEvent(QCloseEvent *e)
{
    // The program's end asks for every window's unsaved work; Cancel keeps everything open.
    if (!zant::kit::mayEndProgram()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
    FormClose();
}

void TMainForm::Button1Click()
{
    close();
}

void TMainForm::clickIfEnabled(const char *buttonName)
{
    auto *b = findChild<QAbstractButton *>(QLatin1String(buttonName));
    if (b && b->isEnabled())
        b->click();
}

bool TMainForm::FormKeyDown(int key)
{
    QWidget *search = findChild<QWidget *>(QStringLiteral("EditSearch"));
    const bool inSearch = search && QApplication::focusWidget() == search;
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Up:
        clickIfEnabled("SBPreviousPage");
        return true;
    case Qt::Key_Left:
        if (inSearch)
            return false;
        clickIfEnabled("SBPreviousPage");
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_Down:
        clickIfEnabled("SBNextPage");
        return true;
    case Qt::Key_Right:
        if (inSearch)
            return false;
        clickIfEnabled("SBNextPage");
        return true;
    case Qt::Key_End:
        if (inSearch)
            return false;
        clickIfEnabled("SBLastPage");
        return true;
    case Qt::Key_Home:
        if (inSearch)
            return false;
        clickIfEnabled("SBFirstPage");
        return true;
    default:
        return false;
    }
}

bool TMainForm::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (w->window() == this && isActiveWindow()) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier)
                return FormKeyDown(k->key());
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TMainForm::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

void TMainForm::FormResize()
{
    Zoom1();
}

void TMainForm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The resize that comes with the first show reaches this window before its
    // children have their sizes, so that fit used a stale page box; the children
    // are laid out now. (A window manager that maximises the window resizes it
    // again later, but without one this is the only fit.) A window restored from
    // the task bar keeps its zoom.
    if (!e->spontaneous())
        Zoom1();
}

QSize TMainForm::pageBox() const
{
    if (isVisible())
        return ScrollBox->viewport()->size();
    // Not shown yet: the maximised window's page area.
    const QSize s = zant::screenSize();
    return QSize(std::max(100, s.width() - ToolBar1->width() - ToolBar2->width() - 4),
                 std::max(100, s.height() - TopBar->heightForWidth(s.width()) - 4));
}

void TMainForm::GoToSelectPage(int pg)
{
    if (!m_doc)
        return;
    Viewer->GoToSelectPage(pg);
}

void TMainForm::showSpreadResources(int pgs)
{
    m_spreadLaidOut = true;
    const bool teacher = role() == zant::Role::Teacher;
    Resources->buildMargins(zant::shell::listLines(teacher ? ListBoxP : ListBoxE), pgs);
    if (ResEdit)
        ResEdit->spreadShown();
    ActResPZT(pgs);
}

void TMainForm::ActResPZT(int pgs)
{
    QStringList lines = zant::shell::listLines(ListBox3);
    const qsizetype before = lines.size();
    Resources->ActResPZT(lines, pgs, ResEdit ? ResEdit->ResName : nullptr); // ResName: the spread's names
    if (lines.size() != before) {
        ListBox3->clear();
        ListBox3->addItems(lines);
    }
}

QWidget *TMainForm::openMenuWindow(const QString &component)
{
    QWidget *w = nullptr;
    zant::guarded(this, [&] { w = zant::kit::KindRegistry::instance().openWindow(component, this); });
    return w;
}

void TMainForm::Zoom1()
{
    if (Viewer)
        Viewer->Zoom1();
}
