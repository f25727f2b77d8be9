#pragma once
// The main window frame: the folder variables of the role, the textbook opened
// from memory, the creation and activation steps, the page keys and the close
// step that cleans the role's temporary folders and ends the program. It reads the
// role, profile and student folder from the application context and knows the
// start form only through the start-up's connections (cover, endRequested).
//
// The window owns the loaded document (FPdf) and the page pair PgSel; the textbook
// viewer (Viewer) shows the spreads, and GoToSelectPage shows one through it.

#include "shared/core/role.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

namespace Poppler { class Document; }

namespace zant::shell {
class SpreadResources;
class ResourceOpener;
class PageConverterPanel;
class ResourceEditor;
class MainMenus;
}
namespace zant {
class FlowLayout;
}
namespace zant::viewer {
class TextbookViewer;
class TPdfView;
} // namespace zant::viewer
class QAction;
class QCheckBox;
class QHBoxLayout;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;

class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // Folder variables (each ends in "/"), set by aSetDirZANTs at every activation.
    QString DirResPgZT, DirResCmZTE, DirResCmZTP, Dirzpdf, DirTempE, DirTempP, aConfigDir;

    int PgSel = 1;
    QString fMathEd;
    // zm, the factor of the last zoom to a rectangle, is kept by the viewer (Viewer->zm).
    int dimic = 30;

    // The textbook: its file, the unscrambled bytes and the open document.
    QString fpdfzt;
    QByteArray PdfContent;
    Poppler::Document *FPdf() const { return m_doc.get(); }
    const std::unique_ptr<Poppler::Document> &document() const { return m_doc; }

    // Frame controls.
    QWidget *TopBar = nullptr;
    zant::FlowLayout *TopBarLayout = nullptr;
    QMenuBar *MainMenu = nullptr;
    QMenu *ToolsZANTMenu = nullptr;
    QMenu *MenuItem10 = nullptr;  // "Resource builders"
    QMenu *PdfMenu = nullptr;
    QMenu *MenuItem9 = nullptr;   // "Settings"
    QAction *MenuItem82 = nullptr, *MenuItem11 = nullptr, *MenuItem15 = nullptr;
    QAction *MenuItem79 = nullptr, *Load_PDF = nullptr, *EditPDF = nullptr, *MenuItem78 = nullptr,
            *SavePDF = nullptr, *MenuItem100 = nullptr;
    QAction *MenuItem14 = nullptr, *MenuItem21 = nullptr, *MenuItem20 = nullptr, *MenuItem19 = nullptr,
            *MenuItem18 = nullptr, *MenuItem17 = nullptr, *MenuItem28 = nullptr;
    QMenuBar *MenuBar3 = nullptr;
    QMenu *MenuItem55 = nullptr;  // "Resurse Scolare"
    QPushButton *Button1 = nullptr;  // "Exit"
    QWidget *ToolBar1 = nullptr;     // left margin strip
    QScrollArea *ScrollBox = nullptr;
    zant::viewer::TPdfView *FPdfView = nullptr;
    zant::viewer::TextbookViewer *Viewer = nullptr;
    QWidget *ToolBar2 = nullptr;     // right margin strip
    QListWidget *ListBox3 = nullptr, *ListBoxE = nullptr, *ListBoxP = nullptr;
    // How "ResPM.txt" was read at the last activation: whether it loaded, and whether
    // it began with a UTF-8 mark (the on-page writers keep that encoding).
    bool ResPMLoaded = false, ResPMUtf8 = false;
    QCheckBox *bCheckBox1 = nullptr; // "Labels S/H"
    // The icons of the spread shown (on the page and in the margins).
    zant::shell::SpreadResources *Resources = nullptr;
    // Opens a resource by its kind (players, creators, documents, links).
    std::unique_ptr<zant::shell::ResourceOpener> Opener;
    // The page converter panel ("ZANT Pages to PDF A4").
    zant::shell::PageConverterPanel *Panel18 = nullptr;
    // The resource editors: on-page editor, margin panels, banners, "Resources manager".
    zant::shell::ResourceEditor *ResEdit = nullptr;
    // Online resources, outside programs, templates, the toolbar's window buttons.
    zant::shell::MainMenus *Menus = nullptr;
    // The French-letter strip on the page view.
    QWidget *Panel17 = nullptr;

    void FormCreate();
    void FormActivate();
    void aSetDirZANTs();
    void FormClose();
    void Button1Click();
    // Page keys; true when the key was consumed.
    bool FormKeyDown(int key);
    void FormResize();

    // Shows spread pg with its resources (callers set PgSel first). The spread's
    // resources are shown by the hook Viewer->setSpreadResources.
    void GoToSelectPage(int pg);
    // The resources of spread pgs: margin icons, the margin banner hidden, on-page icons.
    // Run last by every GoToSelectPage, and once the lists are first read.
    void showSpreadResources(int pgs);
    // Rebuilds the on-page icons of spread pgs from ListBox3 (incomplete lines dropped).
    void ActResPZT(int pgs);
    // Opens the window of a builders, lab or tool-window menu entry (a new instance,
    // child of this window, centred on the screen).
    QWidget *openMenuWindow(const QString &component);
    // Fits the page into the scroll box.
    void Zoom1();

    // Shows the window and runs its activation step before the caller goes on
    // (the start form sets the caption after it).
    void showAndActivate();

    // PDF menu.
    void Load_PDFClick();
    void EditPDFClick();
    void MenuItem78Click();
    void SavePDFClick();
    void MenuItem79Click();
    // Settings menu.
    void MenuItem11Click();
    void MenuItem15Click();

    // How many times the activation step has run (tests read it).
    int activationCount() const { return m_activations; }
    // The textbook's cover, rendered by the creation step to fit beside the logo on
    // the start form (null when the textbook did not open).
    const QImage &cover() const { return m_cover; }

Q_SIGNALS:
    // The program should end: the close step ran, or a new textbook needs a new start.
    void endRequested();

protected:
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildForm();
    void openTextbook();
    void loadResourceLists();
    zant::Role role() const;
    QString profile() const;
    QSize pageBox() const;
    void clickIfEnabled(const char *buttonName);

    std::unique_ptr<Poppler::Document> m_doc;
    QImage m_cover;
    int m_activations = 0;
    bool m_inActivation = false;
    bool m_activeStepDone = false;
    bool m_spreadLaidOut = false; // the spread shown has had its resources laid out
};

extern QPointer<TMainForm> MainForm;
