#include "mainmenus.h"

#include "tmainform.h"

#include "shell/archiver/tfziparhivator.h"
#include "shell/mainform/resourceeditor.h"
#include "shell/resources/opener.h"
#include "shell/resources/resourceedit.h"
#include "shell/summary/tfreszant.h"
#include "shell/viewer/pdfview.h"
#include "shared/core/appcontext.h"
#include "shared/core/folders.h"
#include "shared/core/launcher.h"
#include "shared/core/paths.h"
#include "shared/core/settings.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/windowkit.h"
#include "shared/ui/flowlayout.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"
#include "shared/ui/ondemand.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QUrl>

namespace zant::shell {

namespace {

const QString kTemplateMissing = QStringLiteral(" Erorre!");

QStringList comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

const QList<WebLink> &webLinks()
{
    static const QList<WebLink> links = {
        {"MenuItem32", "https://www.ilovepdf.com/"},
        // The Part gives this entry the address of the one above; it has a setting of its own.
        {"MenuItem68", "https://www.ilovepdf.com/"},
        {"MenuItem35", "https://www.edituradp.ro/"},
        {"MenuItem34", "https://www.artklett.ro/"},
        {"MenuItem36", "https://www.intuitext.ro/"},
        {"MenuItem53", "https://www.booklet.ro/matematica-clasa-a-v-a"},
        {"MenuItem54", "https://www.booklet.ro/matematica-clasa-a-vi-a"},
        {"MenuItem85", "https://www.booklet.ro/licitatia-2024"},
        {"MenuItem24", "https://ladigitale.dev/logiquiz/"},
        {"MenuItem27", "https://h5p.org/content-types-and-applications"},
        {"MenuItem26", "https://www.didactic.ro/"},
        {"MenuItem44", "https://app.diagrams.net/"},
        {"MenuItem46", "https://e-verbe.ro/"},
        {"MenuItem48", "https://apps.zum.de/h5p"},
        {"MenuItem49", "https://ladigitale.dev/"},
        {"DownLoader", "https://ladigitale.dev/digiview/"},
        {"MenuItem50", "https://ladigitale.dev/"},
        {"MenuItem97", "https://www.perplexity.ai/"},
        {"MenuItem98", "https://chatgpt.com/"},
        {"MenuItem99", "https://gemini.google.com/"},
        {"MenuItem92", "https://developers.google.com/blockly"},
    };
    return links;
}

QString webAddress(const QString &component)
{
    for (const WebLink &l : webLinks())
        if (component == QLatin1String(l.component))
            return zant::programSettings()
                .value(QStringLiteral("links/") + component, QString::fromUtf8(l.address))
                .toString();
    return QString();
}

MainMenus::MainMenus(TMainForm *main) : QObject(main), m_main(main)
{
    setObjectName(QStringLiteral("MainMenus"));
    // "zArhivator" closes the builders' list.
    MenuItem102 = namedAction(main->MenuItem10, QStringLiteral("zArhivator"), "MenuItem102");
    connect(MenuItem102, &QAction::triggered, this, [this] { guarded(m_main, [this] { MenuItem102Click(); }); });

    MenuItem31 = namedMenu(main->PdfMenu, QStringLiteral("OnLinePDF Editors"), "MenuItem31");
    MenuItem32 = webEntry(MenuItem31, QStringLiteral("Ilovepdf (onLine Split/Merge pdf file)"), "MenuItem32");
    MenuItem68 = webEntry(MenuItem31, QStringLiteral("PDF24 (onLine/offLine editing PDF)"), "MenuItem68");

    buildOnLineResources();
    buildInformatica();
    buildToolbar();
    GetFrenchChar();
}

QAction *MainMenus::webEntry(QMenu *menu, const QString &caption, const char *component)
{
    QAction *a = namedAction(menu, caption, component);
    const QString c = QLatin1String(component);
    connect(a, &QAction::triggered, this, [this, c] { guarded(m_main, [&] { openWebLink(c); }); });
    return a;
}

void MainMenus::buildOnLineResources()
{
    MenuItem33 = namedMenu(m_main->MainMenu, QStringLiteral("OnLineResources"), "MenuItem33");

    MenuItem7 = namedMenu(MenuItem33, QStringLiteral("ManualeDigitale"), "MenuItem7");
    MenuItem35 = webEntry(MenuItem7, QStringLiteral("Editura Didactică și Pedagogică"), "MenuItem35");
    MenuItem34 = webEntry(MenuItem7, QStringLiteral("Art Klett"), "MenuItem34");
    MenuItem36 = webEntry(MenuItem7, QStringLiteral("Intuitext"), "MenuItem36");
    MenuItem52 = namedMenu(MenuItem7, QStringLiteral("Booklet"), "MenuItem52");
    MenuItem53 = webEntry(MenuItem52, QStringLiteral("Mate5a"), "MenuItem53");
    MenuItem54 = webEntry(MenuItem52, QStringLiteral("Mate6a"), "MenuItem54");
    MenuItem85 = webEntry(MenuItem52, QStringLiteral("Licitația 2024"), "MenuItem85");

    MenuItem23 = namedMenu(MenuItem33, QStringLiteral("LogiQuiz"), "MenuItem23");
    MenuItem24 = webEntry(MenuItem23, QStringLiteral("DownloadLogiQuiz"), "MenuItem24");
    MenuItem25 = namedAction(MenuItem23, QStringLiteral("RunLogiQuiz"), "MenuItem25");
    MenuItem27 = webEntry(MenuItem23, QStringLiteral("H5P Quiz makes"), "MenuItem27");

    MenuItem26 = webEntry(MenuItem33, QStringLiteral("Didactic.ro"), "MenuItem26");
    MenuItem44 = webEntry(MenuItem33, QStringLiteral("app.diagrams.net"), "MenuItem44");

    MenuItem45 = namedMenu(MenuItem33, QStringLiteral("e-verbe"), "MenuItem45");
    MenuItem46 = webEntry(MenuItem45, QStringLiteral("Download"), "MenuItem46");
    MenuItem47 = namedAction(MenuItem45, QStringLiteral("Run"), "MenuItem47");

    MenuItem48 = webEntry(MenuItem33, QStringLiteral("https://apps.zum.de/h5p"), "MenuItem48");

    // "LaDigitale" opens its page when clicked and holds a submenu.
    MenuItem49 = namedMenu(MenuItem33, QStringLiteral("LaDigitale"), "MenuItem49");
    connect(MenuItem49->menuAction(), &QAction::triggered, this,
            [this] { guarded(m_main, [this] { openWebLink(QStringLiteral("MenuItem49")); }); });
    MenuItem33->installEventFilter(this);
    DownLoader = webEntry(MenuItem49, QStringLiteral("YouTube sans distraction"), "DownLoader");
    MenuItem50 = webEntry(MenuItem49, QStringLiteral("ladigitale.dev"), "MenuItem50");
    MenuItem75 = namedAction(MenuItem49, QStringLiteral("YouTubeDownload by La Digitale"), "MenuItem75");

    MenuItem83 = namedMenu(MenuItem33, QStringLiteral("TextToSpeech"), "MenuItem83");
    MenuItem84 = namedAction(MenuItem83, QStringLiteral("RunLocalTextToSpeech"), "MenuItem84");

    MenuItem30 = namedMenu(MenuItem33, QStringLiteral("IA-Tools"), "MenuItem30");
    MenuItem97 = webEntry(MenuItem30, QStringLiteral("perplexity"), "MenuItem97");
    MenuItem98 = webEntry(MenuItem30, QStringLiteral("ChatGPT"), "MenuItem98");
    MenuItem99 = webEntry(MenuItem30, QStringLiteral("Gemeni"), "MenuItem99");

    connect(MenuItem25, &QAction::triggered, this, [this] { guarded(m_main, [this] { MenuItem25Click(); }); });
    connect(MenuItem47, &QAction::triggered, this, [this] { guarded(m_main, [this] { MenuItem47Click(); }); });
    connect(MenuItem75, &QAction::triggered, this, [this] { guarded(m_main, [this] { MenuItem75Click(); }); });
    connect(MenuItem84, &QAction::triggered, this, [this] { guarded(m_main, [this] { MenuItem84Click(); }); });
}

void MainMenus::buildInformatica()
{
    QMenu *info = m_main->MenuItem55->findChild<QMenu *>(QStringLiteral("MenuItem65"));
    if (!info)
        return;
    struct Template {
        QAction **action;
        const char *component, *caption, *file, *projectExt;
    };
    const Template templates[] = {
        {&MenuItem87, "MenuItem87", "C++ (CodeBlocks)", "HelloWorld.cpp", nullptr},
        {&MenuItem88, "MenuItem88", "PascalABC_Net", "HelloWorld.pas", nullptr},
        {&MenuItem89, "MenuItem89", "Python", "HelloWorld.py", nullptr},
        {&MenuItem90, "MenuItem90", "Scratch", "HelloWorld.sb3", nullptr},
        {&MenuItem91, "MenuItem91", "PivotAnimator", "HelloWorld.piv", nullptr},
        {&MenuItem92, "MenuItem92", "Blockly (Google)", nullptr, nullptr},
        {&MenuItem103, "MenuItem103", "DelphiFMX", "HelloDelphiFMX.zdpr", ".dpr"},
        {&MenuItem104, "MenuItem104", "CBuilderFMX", "HelloCBuilder.zcbproj", ".cbproj"},
    };
    for (const Template &t : templates) {
        if (!t.file) {
            *t.action = webEntry(info, QString::fromUtf8(t.caption), t.component);
            continue;
        }
        QAction *a = namedAction(info, QString::fromUtf8(t.caption), t.component);
        *t.action = a;
        const QString file = QString::fromUtf8(t.file);
        const QString projectExt = t.projectExt ? QString::fromUtf8(t.projectExt) : QString();
        connect(a, &QAction::triggered, this, [this, file, projectExt] {
            guarded(m_main, [&] {
                if (projectExt.isEmpty())
                    openCopiedTemplate(file);
                else
                    openZippedTemplate(file, projectExt);
            });
        });
    }
}

void MainMenus::buildToolbar()
{
    QWidget *bar = m_main->TopBar;
    // As narrow as the caption (or the longest caption shown in its place): the toolbar
    // holds many controls in one row, and a caption that changes moves none of them.
    auto button = [bar, this](const char *name, const QString &caption, void (MainMenus::*handler)(),
                              const QString &longest = QString()) {
        auto *b = named<QPushButton>(name, caption, bar);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(longest.isEmpty() ? caption : longest) + 16);
        connect(b, &QPushButton::clicked, this, [this, handler] { guarded(m_main, [&] { (this->*handler)(); }); });
        return b;
    };
    // Beside "Resurse Scolare": the text recognition and the formula editor.
    // "OCR" gives its place to "OCR Hide" once used; both are as wide as the longer one.
    const QString ocrHide = QStringLiteral("OCR Hide");
    Button13 = button("Button13", QStringLiteral("OCR"), &MainMenus::Button13Click, ocrHide);
    Button19 = button("Button19", ocrHide, &MainMenus::Button19Click);
    Button20 = button("Button20", QStringLiteral("OCR Show"), &MainMenus::Button20Click);
    Button29 = button("Button29", QStringLiteral("VadoRovazu"), &MainMenus::Button29Click);
    // "OCR" lies on top of "OCR Hide", which shows once "OCR" has hidden itself.
    Button19->hide();
    int at = m_main->TopBarLayout->indexOf(m_main->MenuBar3) + 1;
    for (QWidget *w : {static_cast<QWidget *>(Button13), static_cast<QWidget *>(Button19),
                       static_cast<QWidget *>(Button20), static_cast<QWidget *>(Button29)})
        m_main->TopBarLayout->insertWidget(at++, w);

    // At the right edge, after "Exit".
    Button16 = button("Button16", QStringLiteral("Summary"), &MainMenus::Button16Click);
    Button16->setToolTip(QStringLiteral("Summary of activities"));
    Button9 = button("Button9", QStringLiteral("œ ç"), &MainMenus::Button9Click);
    Button9->setToolTip(QStringLiteral("French Accent Marks"));
    SpeedButton1 = named<QToolButton>("SpeedButton1", bar);
    SpeedButton1->setText(QStringLiteral("TTS"));
    SpeedButton1->setToolTip(QStringLiteral("TextToSpeech(OnLine)"));
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { guarded(m_main, [this] { SpeedButton1Click(); }); });
    at = m_main->TopBarLayout->indexOf(m_main->Button1) + 1;
    for (QWidget *w : {static_cast<QWidget *>(Button16), static_cast<QWidget *>(Button9),
                       static_cast<QWidget *>(SpeedButton1)})
        m_main->TopBarLayout->insertWidget(at++, w);
}

void MainMenus::GetFrenchChar()
{
    Panel17 = named<QWidget>("Panel17", m_main->FPdfView);
    Panel17->setAutoFillBackground(true);
    Panel17->setGeometry(8, 8, 3 + 28 * 16, 3 + 28 + 25 + 3);
    const QStringList letters = frenchLetters();
    for (int i = 0; i < letters.size(); ++i) {
        auto *box = named<QLineEdit>(QStringLiteral("edFrench%1").arg(i), letters[i], Panel17);
        QFont f = box->font();
        f.setPixelSize(16);
        box->setFont(f);
        box->setTextMargins(0, 0, 0, 0);
        box->setAlignment(Qt::AlignCenter);
        box->setGeometry(3 + 28 * (i % 16), i < 16 ? 3 : 28, 25, 25);
        kit::onDoubleClick(box, [this, box] { edDblClick(box); });
        frenchBoxes << box;
    }
    Panel17->show();
}

void MainMenus::edDblClick(QLineEdit *box)
{
    box->selectAll();
    QGuiApplication::clipboard()->setText(box->text());
}

void MainMenus::applyRole(zant::Role role)
{
    const bool student = role == zant::Role::Student;
    for (QAction *a : {m_main->MenuItem15, m_main->MenuItem11, m_main->MenuItem9->menuAction(),
                       m_main->PdfMenu->menuAction()})
        a->setVisible(!student);
    for (const kit::WindowEntry &e : kit::KindRegistry::instance().windows()) {
        if (!e.builder)
            continue;
        if (QAction *a = m_main->MenuItem10->findChild<QAction *>(e.component))
            a->setVisible(!student || e.visibleForStudent);
    }
}

void MainMenus::openWebLink(const QString &component)
{
    // Only web addresses open (http, https, mailto); anything else in the settings does nothing.
    launcher().openUrl(QUrl(webAddress(component)));
}

void MainMenus::startOutsideProgram(const QString &path, const QString &missingMessage)
{
    if (!missingMessage.isEmpty() && !QFileInfo(path).isFile()) {
        showMessage(m_main, missingMessage);
        return;
    }
    // Started only when an executable is there; otherwise nothing happens.
    launcher().startProgram(path, {});
}

void MainMenus::MenuItem25Click()
{
    startOutsideProgram(resolveCase(appPath(
                            QStringLiteral("\\RODave\\ZANTExeApps\\logiquiz-1.0.9-windows\\Logiquiz\\Logiquiz.exe"))),
                        QString());
}

void MainMenus::MenuItem75Click()
{
    startOutsideProgram(resolveCase(appPath(QStringLiteral(
                            "\\RODave\\ZANTExeApps\\logidownload-1.0.1-windows\\Logidownload\\Logidownload.exe"))),
                        QString());
}

void MainMenus::MenuItem47Click()
{
    startOutsideProgram(folderFile(Folder::ExeS, QStringLiteral("e-verbe.exe")),
                        QStringLiteral("e-verbe application not found"));
}

void MainMenus::MenuItem84Click()
{
    startOutsideProgram(folderFile(Folder::ExeS, QStringLiteral("TextToSpeech.exe")),
                        QStringLiteral("TextToSpeech application not found"));
}

void MainMenus::SpeedButton1Click() { MenuItem84Click(); }

void MainMenus::openCopiedTemplate(const QString &fileName)
{
    const QString path = folderFile(Folder::Config, fileName);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        showMessage(m_main, kTemplateMissing);
        return;
    }
    if (!m_main->Opener->openCopy(path))
        showMessage(m_main, QStringLiteral("Șablonul nu a putut fi copiat în ") + m_main->DirTempE);
}

void MainMenus::openZippedTemplate(const QString &fileName, const QString &projectExt)
{
    const QString path = folderFile(Folder::Config, fileName);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        showMessage(m_main, kTemplateMissing);
        return;
    }
    m_main->Opener->openProject(path, projectExt, m_main);
}

void MainMenus::MenuItem102Click()
{
    zant::onDemand(FzipArhivator)->show();
    FzipArhivator->raise();
    FzipArhivator->activateWindow();
}

void MainMenus::Button16Click()
{
    zant::onDemand(FResZANT)->source = [main = QPointer<TMainForm>(m_main)] {
        SummarySource s;
        if (!main)
            return s;
        // The editors' type lists when the main window has them, else the same items.
        const auto *pageTypes = main->findChild<QComboBox *>(QStringLiteral("ComboEdit1"));
        const auto *marginTypes = main->findChild<QComboBox *>(QStringLiteral("ComboEdit30"));
        s.pageKinds = pageTypes ? comboItems(pageTypes) : resourceTypes(false);
        s.marginKinds = marginTypes ? comboItems(marginTypes) : resourceTypes(true);
        s.pageLines = listLines(main->ListBox3);
        s.teacherMargin = listLines(main->ListBoxP);
        s.studentMargin = listLines(main->ListBoxE);
        return s;
    };
    FResZANT->showPagePair = [main = QPointer<TMainForm>(m_main)](int pair) {
        if (!main)
            return;
        main->PgSel = pair;
        main->GoToSelectPage(main->PgSel);
    };
    FResZANT->show();
    FResZANT->raise();
    FResZANT->activateWindow();
}

void MainMenus::Button29Click()
{
    if (appContext().showFormulaEditor)
        appContext().showFormulaEditor(m_main);
}

void MainMenus::Button9Click()
{
    if (appContext().showSymbolPicker)
        appContext().showSymbolPicker(m_main);
}

void MainMenus::Button13Click()
{
    QWidget *w = kit::KindRegistry::instance().openWindow(QStringLiteral("Button13"), m_main);
    if (!w)
        return;
    // Closing it only hides it, so "OCR Show" can bring it back.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    FOCR = w;
    Button13->setEnabled(false);
    Button13->hide();
    Button19->show();
}

void MainMenus::Button19Click()
{
    if (FOCR)
        FOCR->hide();
}

void MainMenus::Button20Click()
{
    if (FOCR)
        FOCR->show();
}

bool MainMenus::eventFilter(QObject *watched, QEvent *e)
{
    // A click on "LaDigitale" itself (not on its submenu) opens its page.
    if (watched == MenuItem33 && e->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(e);
        if (MenuItem33->actionAt(me->position().toPoint()) == MenuItem49->menuAction()) {
            MenuItem33->close();
            MenuItem49->menuAction()->trigger();
            return true;
        }
    }
    return QObject::eventFilter(watched, e);
}

} // namespace zant::shell
