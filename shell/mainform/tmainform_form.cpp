// Controls and layout of the main window frame.
#include "tmainform.h"

#include "shell/mainform/mainmenus.h"
#include "shell/mainform/pageconverter.h"
#include "shell/mainform/resourceeditor.h"
#include "shell/resources/opener.h"
#include "shell/resources/resourcelists.h"
#include "shell/resources/spreadresources.h"
#include "shared/core/appcontext.h"
#include "shared/kit/kindregistry.h"
#include "shared/ui/flowlayout.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"
#include "shell/settings/tfsettings.h"
#include "shell/summary/tfreszant.h"

#include "shell/viewer/pdfview.h"
#include "shell/viewer/rendercache.h"
#include "shell/viewer/textbookviewer.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using zant::namedAction;
using zant::namedMenu;

void TMainForm::buildForm()
{
    setWindowTitle(QStringLiteral("ZANT Zidovoz 4.0"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF5, 0xDE, 0xB3));  // wheat
    setPalette(pal);
    resize(1200, 800);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    TopBar = new QWidget(this);
    TopBar->setObjectName(QStringLiteral("TopBar"));
    // One row of 24 pixels on a wide screen; a narrower screen wraps the controls
    // into more rows, so none is squeezed or hidden.
    TopBarLayout = new zant::FlowLayout(TopBar);
    TopBarLayout->setRowHeight(24);
    TopBarLayout->setContentsMargins(2, 0, 2, 0);
    TopBarLayout->setSpacing(4);
    outer->addWidget(TopBar);

    // The viewer's controls sit in the toolbar around "ZANT Tools": "Content" and
    // the search first, then the navigation and the mouse modes.
    Viewer = new zant::viewer::TextbookViewer(this);
    Viewer->bindPgSel(&PgSel);
    TopBarLayout->addWidget(Viewer->searchGroup());

    MainMenu = new QMenuBar(TopBar);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    ToolsZANTMenu = namedMenu(MainMenu, QStringLiteral("ZANT Tools"), "ToolsZANTMenu");

    MenuItem10 = namedMenu(ToolsZANTMenu, QStringLiteral("Resource builders"), "MenuItem10");
    // The builders open a new, empty creator of each quiz kind through the kind registry.
    for (const zant::kit::WindowEntry &e : zant::kit::KindRegistry::instance().windows()) {
        if (!e.builder)
            continue;
        QAction *a = MenuItem10->addAction(e.caption);
        a->setObjectName(e.component);
        const QString component = e.component;
        connect(a, &QAction::triggered, this, [this, component] { openMenuWindow(component); });
    }
    auto builder = [this](const char *name) { return MenuItem10->findChild<QAction *>(QLatin1String(name)); };
    MenuItem17 = builder("MenuItem17");
    MenuItem18 = builder("MenuItem18");
    MenuItem19 = builder("MenuItem19");
    MenuItem20 = builder("MenuItem20");
    MenuItem21 = builder("MenuItem21");
    MenuItem14 = builder("MenuItem14");
    MenuItem28 = builder("MenuItem28");

    PdfMenu = namedMenu(ToolsZANTMenu, QStringLiteral("PDF"), "PdfMenu");
    MenuItem79 = namedAction(PdfMenu, QStringLiteral("Help"), "MenuItem79");
    Load_PDF = namedAction(PdfMenu, QStringLiteral("Încărcare Fundal (DP PDF File)"), "Load_PDF");
    EditPDF = namedAction(PdfMenu, QStringLiteral("Editare PDF  (necesită Adobe Acrobat Professinal)"), "EditPDF");
    MenuItem78 = namedAction(PdfMenu, QStringLiteral("Editare  Microsoft Edge"), "MenuItem78");
    SavePDF = namedAction(PdfMenu, QStringLiteral("Salvare modificări PDF"), "SavePDF");
    MenuItem100 = namedAction(PdfMenu, QStringLiteral("ZANT Pages to PDF A4"), "MenuItem100");

    MenuItem9 = namedMenu(ToolsZANTMenu, QStringLiteral("Settings"), "MenuItem9");
    MenuItem82 = namedAction(MenuItem9, QStringLiteral("Help"), "MenuItem82");
    MenuItem11 = namedAction(MenuItem9, QStringLiteral("Icons/ColorsEditor"), "MenuItem11");
    MenuItem15 = namedAction(MenuItem9, QStringLiteral("Setări ZANT Zeri"), "MenuItem15");
    TopBarLayout->addWidget(MainMenu);
    TopBarLayout->addWidget(Viewer->navigationPanel());
    TopBarLayout->addWidget(Viewer->selectionGroup());

    MenuBar3 = new QMenuBar(TopBar);
    MenuBar3->setObjectName(QStringLiteral("MenuBar3"));
    MenuItem55 = namedMenu(MenuBar3, QStringLiteral("Resurse Scolare"), "MenuItem55");
    // The labs and tool windows of "Resurse Scolare", each opened anew through the registry.
    auto labEntry = [this](QMenu *menu, const char *component) {
        const zant::kit::WindowEntry *e = zant::kit::KindRegistry::instance().window(QLatin1String(component));
        QAction *a = namedAction(menu, e ? e->caption : QLatin1String(component), component);
        const QString c = QLatin1String(component);
        connect(a, &QAction::triggered, this, [this, c] { openMenuWindow(c); });
        return a;
    };
    QMenu *fizica = namedMenu(MenuItem55, QStringLiteral("Fiziaca"), "MenuItem56");
    namedMenu(fizica, QStringLiteral("Clasa VI-a"), "MenuItem57");
    QMenu *clasa7 = namedMenu(fizica, QStringLiteral("Clasa VII-a"), "MenuItem58");
    for (const char *c : {"MenuItem59", "MenuItem71", "MenuItem72", "MenuItem73", "MenuItem74"})
        labEntry(clasa7, c);
    QMenu *mate = namedMenu(MenuItem55, QStringLiteral("Matematica"), "Matematica");
    QMenu *clasa5 = namedMenu(mate, QStringLiteral("Clasa V-a"), "MenuItem60");
    labEntry(clasa5, "MenuItem93");
    namedMenu(mate, QStringLiteral("Clasa VI-a"), "MenuItem61");
    QMenu *mathLab = namedMenu(mate, QStringLiteral("MathLab"), "MenuItem62");
    QMenu *algebra = namedMenu(mathLab, QStringLiteral("AlgebraLab"), "MenuItem69");
    labEntry(algebra, "MenuItem94");
    labEntry(algebra, "MenuItem95");
    QMenu *geometrie = namedMenu(mathLab, QStringLiteral("GeometrieLab"), "MenuItem96");
    labEntry(geometrie, "MenuItem63");
    labEntry(geometrie, "MenuItem64");
    namedAction(mate, QStringLiteral("MenuItem101"), "MenuItem101");
    QMenu *info = namedMenu(MenuItem55, QStringLiteral("Informatica"), "MenuItem65");
    labEntry(info, "MenuItem66");
    labEntry(info, "MenuItem67");
    TopBarLayout->addWidget(MenuBar3);
    TopBarLayout->addStretch();

    bCheckBox1 = new QCheckBox(QStringLiteral("Labels S/H"), TopBar);
    bCheckBox1->setObjectName(QStringLiteral("bCheckBox1"));
    bCheckBox1->setToolTip(QStringLiteral(" Show/Hide Labels"));
    bCheckBox1->setChecked(true);
    TopBarLayout->addWidget(bCheckBox1);

    Button1 = new QPushButton(QStringLiteral("Exit"), TopBar);
    Button1->setObjectName(QStringLiteral("Button1"));
    TopBarLayout->addWidget(Button1);

    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    outer->addLayout(middle, 1);

    // Bookmarks tree, splitter, margin strips and the scroll box with the page view.
    middle->addWidget(Viewer->viewArea(), 1);
    ToolBar1 = Viewer->leftStrip();
    ScrollBox = Viewer->scrollBox();
    FPdfView = Viewer->view();
    ToolBar2 = Viewer->rightStrip();

    // The resource lists are working copies kept out of sight.
    for (auto [list, name] : {std::pair{&ListBox3, "ListBox3"}, std::pair{&ListBoxE, "ListBoxE"},
                              std::pair{&ListBoxP, "ListBoxP"}}) {
        *list = new QListWidget(this);
        (*list)->setObjectName(QLatin1String(name));
        (*list)->hide();
    }

    // The margin pictures and their hover labels are widgets of the viewing area.
    QWidget *area = Viewer->viewArea();
    Resources = new zant::shell::SpreadResources(
        FPdfView, area->findChild<QWidget *>(QStringLiteral("ImagePPage")),
        area->findChild<QWidget *>(QStringLiteral("ImageNPage")), area->findChild<QLabel *>(QStringLiteral("iresSt")),
        area->findChild<QLabel *>(QStringLiteral("iresDr")), bCheckBox1, this);
    Resources->setIconPictures([](int n) {
        return FSettings && n >= 0 && n < FSettings->irs.size() ? FSettings->irs[n]->picture()
                                                                 : TFSettings::builtInPicture(n);
    });
    Viewer->setSpreadResources([this](int pgs) { showSpreadResources(pgs); });
    Viewer->setActResPZT([this](int pgs) { ActResPZT(pgs); });
    Opener = std::make_unique<zant::shell::ResourceOpener>(zant::kit::KindRegistry::instance(), [this] {
        zant::shell::OpenerContext c;
        c.mainWindow = this;
        c.DirResPgZT = DirResPgZT;
        c.DirResCmZTP = DirResCmZTP;
        c.DirResCmZTE = DirResCmZTE;
        c.DirTempE = DirTempE;
        c.teacher = role() == zant::Role::Teacher;
        c.defaultVideoPlayer = FSettings && FSettings->useDefaultVideoPlayer();
        c.defaultAudioPlayer = FSettings && FSettings->useDefaultAudioPlayer();
        c.marginEditing = ResEdit && ResEdit->marginEditing();
        c.closeSummary = [] {
            if (FResZANT)
                FResZANT->close();
        };
        return c;
    });
    connect(Resources, &zant::shell::SpreadResources::pageIconDoubleClicked, this,
            [this](zant::shell::ResourceIcon *icon) {
                if (ResEdit->onPageEditing())
                    return ResEdit->selectPageIcon(icon); // editing mode selects instead of opening
                const QString hint = icon->hint;
                zant::guarded(this, [&] { Opener->ptgDbClick(hint, icon); });
            });
    connect(Resources, &zant::shell::SpreadResources::marginIconDoubleClicked, this,
            [this](zant::shell::ResourceIcon *icon, bool left) {
                const QString hint = icon->hint;
                const bool teacher = role() == zant::Role::Teacher;
                const QString folder = teacher ? DirResCmZTP : DirResCmZTE;
                const QString prefix = QLatin1Char('p') + zant::shell::pageText(left ? 2 * PgSel - 2 : 2 * PgSel - 1)
                    + QLatin1Char('\\');
                zant::guarded(this, [&] {
                    const QString selected = Opener->MDB(hint, folder + hint, prefix, icon);
                    ResEdit->selectMarginEntry(selected, QFileInfo(folder + hint).fileName());
                });
            });
    ResEdit = new zant::shell::ResourceEditor(this, ToolsZANTMenu);
    Viewer->setOnPageEditing([this] { return ResEdit->onPageEditing(); });
    connect(bCheckBox1, &QCheckBox::toggled, this, [this] { GoToSelectPage(PgSel); });

    Panel18 = new zant::shell::PageConverterPanel(this);
    Panel18->move(60, 40);
    Panel18->pageCount = [this] { return Viewer->pageCount(); };
    Panel18->showSpread = [this](int i) { Viewer->GoToSelectPage(i); };
    Panel18->capture = [this] { return FPdfView->grab().toImage(); };
    // Without a worker copy of the document the view renders while it paints.
    Panel18->pictureReady = [this] {
        return !FPdfView->active() || !Viewer->cache()->hasSource() || FPdfView->pictureReady();
    };
    Panel18->pgSel = [this] { return PgSel; };
    Panel18->fit = [this] { Zoom1(); };
    // While the converter exports, nothing but the converter turns the spread: the
    // toolbar (navigation and its keys, the list, the search, "Labels S/H", the menus,
    // "Exit"), the margin pictures, the bookmarks and the links on the page are off.
    // The page view is not disabled itself: it would not draw the picture captured.
    Panel18->navigationEnabled = [this](bool on) {
        TopBar->setEnabled(on);
        ToolBar1->setEnabled(on);
        ToolBar2->setEnabled(on);
        if (auto *tree = Viewer->viewArea()->findChild<QWidget *>(QStringLiteral("TreeViewBookmarks")))
            tree->setEnabled(on);
        FPdfView->setAttribute(Qt::WA_TransparentForMouseEvents, !on);
    };
    connect(MenuItem100, &QAction::triggered, Panel18, &zant::shell::PageConverterPanel::MenuItem100Click);

    // The outside formula editor's path, as the settings grid gives it at each activation.
    zant::appContext().formulaEditorProgram = [] { return MainForm ? MainForm->fMathEd : QString(); };

    connect(Button1, &QPushButton::clicked, this, &TMainForm::Button1Click);
    connect(Load_PDF, &QAction::triggered, this, &TMainForm::Load_PDFClick);
    connect(EditPDF, &QAction::triggered, this, &TMainForm::EditPDFClick);
    connect(MenuItem78, &QAction::triggered, this, &TMainForm::MenuItem78Click);
    connect(SavePDF, &QAction::triggered, this, &TMainForm::SavePDFClick);
    connect(MenuItem79, &QAction::triggered, this, &TMainForm::MenuItem79Click);
    connect(MenuItem11, &QAction::triggered, this, &TMainForm::MenuItem11Click);
    connect(MenuItem15, &QAction::triggered, this, &TMainForm::MenuItem15Click);

    Menus = new zant::shell::MainMenus(this);
    Panel17 = Menus->Panel17;
}
