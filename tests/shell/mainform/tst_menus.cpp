// The main window's menus and launchers on a demo workspace: the whole menu tree for
// both roles and both profiles against a table of captions, names and visibility;
// every entry opening what it names (registry windows, web addresses, outside
// programs, templates, start-up windows); the toolbar buttons; the French letters.
#include "shell/app/startup.h"
#include "shell/archiver/tfziparhivator.h"
#include "shell/mainform/mainmenus.h"
#include "shell/mainform/tmainform.h"
#include "shell/resources/opener.h"
#include "shell/start/demoworkspace.h"
#include "shell/start/tfp.h"
#include "shell/summary/tfreszant.h"
#include "shared/core/appcontext.h"
#include "shared/core/launcher.h"
#include "shared/core/settings.h"
#include "shared/fileutil/ziputil.h"
#include "shared/kit/kindregistry.h"
#include "shared/ui/flowlayout.h"
#include "shared/ui/messages.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace zant::shell;

namespace {

// One line of the menu tree: the caption path, the component and whether a student
// sees it ('S') or only the teacher ('T').
struct MenuLine {
    const char *path;
    const char *component;
    char who;
};

const MenuLine kTree[] = {
    {"ZANT Tools", "ToolsZANTMenu", 'S'},
    {"ZANT Tools/Resource builders", "MenuItem10", 'S'},
    {"ZANT Tools/Resource builders/Galerie de imagini", "MenuItem12", 'S'},
    {"ZANT Tools/Resource builders/Aranjare cuvinte (*.ocpx)", "MenuItem17", 'T'},
    {"ZANT Tools/Resource builders/Adevărat False", "MenuItem18", 'T'},
    {"ZANT Tools/Resource builders/Alegere Multiplă", "MenuItem19", 'T'},
    {"ZANT Tools/Resource builders/Texte Imagini cu Lacune ", "MenuItem20", 'T'},
    {"ZANT Tools/Resource builders/Sortare Cuvinte  în Coloane", "MenuItem38", 'S'},
    {"ZANT Tools/Resource builders/Exclude Intrusul", "MenuItem70", 'S'},
    {"ZANT Tools/Resource builders/Bifeaza un Rarpuns Corect", "MenuItem51", 'S'},
    {"ZANT Tools/Resource builders/Bifeaza Raspunsuri Corecte", "MenuItem77", 'S'},
    {"ZANT Tools/Resource builders/Ordonare Idei", "MenuItem39", 'S'},
    {"ZANT Tools/Resource builders/AsociereCuvinte", "MenuItem76", 'S'},
    {"ZANT Tools/Resource builders/Completează Tabele", "MenuItem21", 'T'},
    {"ZANT Tools/Resource builders/CrossWord Școlar", "MenuItem22", 'S'},
    {"ZANT Tools/Resource builders/CrossWord (static)", "MenuItem29", 'S'},
    {"ZANT Tools/Resource builders/CrossWord (dinamic)", "MenuItem37", 'S'},
    {"ZANT Tools/Resource builders/Probleme Clonate", "MenuItem14", 'T'},
    {"ZANT Tools/Resource builders/Dictări ", "MenuItem28", 'T'},
    {"ZANT Tools/Resource builders/Eseu/Sarcină liberă", "MenuItem13", 'S'},
    {"ZANT Tools/Resource builders/zArhivator", "MenuItem102", 'S'},
    {"ZANT Tools/PDF", "PdfMenu", 'T'},
    {"ZANT Tools/PDF/Help", "MenuItem79", 'T'},
    {"ZANT Tools/PDF/Încărcare Fundal (DP PDF File)", "Load_PDF", 'T'},
    {"ZANT Tools/PDF/Editare PDF  (necesită Adobe Acrobat Professinal)", "EditPDF", 'T'},
    {"ZANT Tools/PDF/Editare  Microsoft Edge", "MenuItem78", 'T'},
    {"ZANT Tools/PDF/Salvare modificări PDF", "SavePDF", 'T'},
    {"ZANT Tools/PDF/ZANT Pages to PDF A4", "MenuItem100", 'T'},
    {"ZANT Tools/PDF/OnLinePDF Editors", "MenuItem31", 'T'},
    {"ZANT Tools/PDF/OnLinePDF Editors/Ilovepdf (onLine Split/Merge pdf file)", "MenuItem32", 'T'},
    {"ZANT Tools/PDF/OnLinePDF Editors/PDF24 (onLine/offLine editing PDF)", "MenuItem68", 'T'},
    {"ZANT Tools/Settings", "MenuItem9", 'T'},
    {"ZANT Tools/Settings/Help", "MenuItem82", 'T'},
    {"ZANT Tools/Settings/Icons/ColorsEditor", "MenuItem11", 'T'},
    {"ZANT Tools/Settings/Setări ZANT Zeri", "MenuItem15", 'T'},
    {"OnLineResources", "MenuItem33", 'S'},
    {"OnLineResources/ManualeDigitale", "MenuItem7", 'S'},
    {"OnLineResources/ManualeDigitale/Editura Didactică și Pedagogică", "MenuItem35", 'S'},
    {"OnLineResources/ManualeDigitale/Art Klett", "MenuItem34", 'S'},
    {"OnLineResources/ManualeDigitale/Intuitext", "MenuItem36", 'S'},
    {"OnLineResources/ManualeDigitale/Booklet", "MenuItem52", 'S'},
    {"OnLineResources/ManualeDigitale/Booklet/Mate5a", "MenuItem53", 'S'},
    {"OnLineResources/ManualeDigitale/Booklet/Mate6a", "MenuItem54", 'S'},
    {"OnLineResources/ManualeDigitale/Booklet/Licitația 2024", "MenuItem85", 'S'},
    {"OnLineResources/LogiQuiz", "MenuItem23", 'S'},
    {"OnLineResources/LogiQuiz/DownloadLogiQuiz", "MenuItem24", 'S'},
    {"OnLineResources/LogiQuiz/RunLogiQuiz", "MenuItem25", 'S'},
    {"OnLineResources/LogiQuiz/H5P Quiz makes", "MenuItem27", 'S'},
    {"OnLineResources/Didactic.ro", "MenuItem26", 'S'},
    {"OnLineResources/app.diagrams.net", "MenuItem44", 'S'},
    {"OnLineResources/e-verbe", "MenuItem45", 'S'},
    {"OnLineResources/e-verbe/Download", "MenuItem46", 'S'},
    {"OnLineResources/e-verbe/Run", "MenuItem47", 'S'},
    {"OnLineResources/https://apps.zum.de/h5p", "MenuItem48", 'S'},
    {"OnLineResources/LaDigitale", "MenuItem49", 'S'},
    {"OnLineResources/LaDigitale/YouTube sans distraction", "DownLoader", 'S'},
    {"OnLineResources/LaDigitale/ladigitale.dev", "MenuItem50", 'S'},
    {"OnLineResources/LaDigitale/YouTubeDownload by La Digitale", "MenuItem75", 'S'},
    {"OnLineResources/TextToSpeech", "MenuItem83", 'S'},
    {"OnLineResources/TextToSpeech/RunLocalTextToSpeech", "MenuItem84", 'S'},
    {"OnLineResources/IA-Tools", "MenuItem30", 'S'},
    {"OnLineResources/IA-Tools/perplexity", "MenuItem97", 'S'},
    {"OnLineResources/IA-Tools/ChatGPT", "MenuItem98", 'S'},
    {"OnLineResources/IA-Tools/Gemeni", "MenuItem99", 'S'},
};

const MenuLine kSchoolTree[] = {
    {"Resurse Scolare", "MenuItem55", 'S'},
    {"Resurse Scolare/Fiziaca", "MenuItem56", 'S'},
    {"Resurse Scolare/Fiziaca/Clasa VI-a", "MenuItem57", 'S'},
    {"Resurse Scolare/Fiziaca/Clasa VII-a", "MenuItem58", 'S'},
    {"Resurse Scolare/Fiziaca/Clasa VII-a/LLab1(MenuItem59)", "MenuItem59", 'S'},
    {"Resurse Scolare/Fiziaca/Clasa VII-a/LLab2(71)", "MenuItem71", 'S'},
    {"Resurse Scolare/Fiziaca/Clasa VII-a/LLab3(72)", "MenuItem72", 'S'},
    {"Resurse Scolare/Fiziaca/Clasa VII-a/LLab4(73)", "MenuItem73", 'S'},
    {"Resurse Scolare/Fiziaca/Clasa VII-a/LLab5(74)", "MenuItem74", 'S'},
    {"Resurse Scolare/Matematica", "Matematica", 'S'},
    {"Resurse Scolare/Matematica/Clasa V-a", "MenuItem60", 'S'},
    {"Resurse Scolare/Matematica/Clasa V-a/Unitatea1 ", "MenuItem93", 'S'},
    {"Resurse Scolare/Matematica/Clasa VI-a", "MenuItem61", 'S'},
    {"Resurse Scolare/Matematica/MathLab", "MenuItem62", 'S'},
    {"Resurse Scolare/Matematica/MathLab/AlgebraLab", "MenuItem69", 'S'},
    {"Resurse Scolare/Matematica/MathLab/AlgebraLab/Sisteme Ecuatii Liniare", "MenuItem94", 'S'},
    {"Resurse Scolare/Matematica/MathLab/AlgebraLab/Matrici/Determinanti", "MenuItem95", 'S'},
    {"Resurse Scolare/Matematica/MathLab/GeometrieLab", "MenuItem96", 'S'},
    {"Resurse Scolare/Matematica/MathLab/GeometrieLab/PoligonLab", "MenuItem63", 'S'},
    {"Resurse Scolare/Matematica/MathLab/GeometrieLab/VectorLab", "MenuItem64", 'S'},
    {"Resurse Scolare/Matematica/MenuItem101", "MenuItem101", 'S'},
    {"Resurse Scolare/Informatica", "MenuItem65", 'S'},
    {"Resurse Scolare/Informatica/PythonInterpreter", "MenuItem66", 'S'},
    {"Resurse Scolare/Informatica/HTML Editor", "MenuItem67", 'S'},
    {"Resurse Scolare/Informatica/C++ (CodeBlocks)", "MenuItem87", 'S'},
    {"Resurse Scolare/Informatica/PascalABC_Net", "MenuItem88", 'S'},
    {"Resurse Scolare/Informatica/Python", "MenuItem89", 'S'},
    {"Resurse Scolare/Informatica/Scratch", "MenuItem90", 'S'},
    {"Resurse Scolare/Informatica/PivotAnimator", "MenuItem91", 'S'},
    {"Resurse Scolare/Informatica/Blockly (Google)", "MenuItem92", 'S'},
    {"Resurse Scolare/Informatica/DelphiFMX", "MenuItem103", 'S'},
    {"Resurse Scolare/Informatica/CBuilderFMX", "MenuItem104", 'S'},
};

// "path|component|visible" for every entry under a menu, parents first. The resource
// editing menu ("Ressources") is that feature's own and is left out.
void walk(const QList<QAction *> &actions, const QString &prefix, bool parentVisible, QStringList &out)
{
    for (QAction *a : actions) {
        if (a->isSeparator() || a->objectName() == QLatin1String("Ressources"))
            continue;
        const QString path = prefix.isEmpty() ? a->text() : prefix + QLatin1Char('/') + a->text();
        const bool visible = parentVisible && a->isVisible();
        out << path + QLatin1Char('|') + a->objectName() + QLatin1Char('|') + (visible ? "1" : "0");
        if (a->menu())
            walk(a->menu()->actions(), path, visible, out);
    }
}

template <size_t N>
QStringList expected(const MenuLine (&tree)[N], bool student, bool barVisible)
{
    QStringList out;
    for (const MenuLine &l : tree)
        out << QString::fromUtf8(l.path) + QLatin1Char('|') + QLatin1String(l.component) + QLatin1Char('|')
                   + ((barVisible && (!student || l.who == 'S')) ? "1" : "0");
    return out;
}

void makeExecutable(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

void putFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QAction *action(const char *name)
{
    for (QObject *root : {static_cast<QObject *>(MainForm->MainMenu), static_cast<QObject *>(MainForm->MenuBar3)})
        for (QAction *a : root->findChildren<QAction *>(QLatin1String(name)))
            return a;
    return nullptr;
}

} // namespace

class tst_Menus : public QObject {
    Q_OBJECT
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
    QStringList m_messages;
    zant::RecordingLauncher *m_launcher = nullptr;

    QString file(const QString &rel) const { return m_dir->filePath(rel); }
    void start(bool student, bool real)
    {
        if (student) {
            startUp(Edition::Student);
            FP->ComboEdit2->setCurrentIndex(real ? 0 : 1);
            FP->Edit1->setText(kDemoStudents.at(0));
            FP->Button9->click();
            FP->aButton7->click();
        } else {
            startUp(Edition::Teacher);
            FP->ComboEdit2->setCurrentIndex(real ? 0 : 1);
            FP->Button1->click();
        }
        QTRY_VERIFY(MainForm->isVisible());
    }
    const zant::RecordingLauncher::Call *lastCall() const
    {
        return m_launcher->calls.empty() ? nullptr : &m_launcher->calls.back();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_oldCwd = QDir::currentPath();
        zant::setMessageSink([this](QWidget *, const QString &t) { m_messages << t; });
    }
    void init()
    {
        m_messages.clear();
        m_dir = new QTemporaryDir;
        makeDemoWorkspace(m_dir->path(), 3);
        QDir::setCurrent(m_dir->path());
        auto l = std::make_unique<zant::RecordingLauncher>();
        m_launcher = l.get();
        zant::setLauncher(std::move(l));
    }
    void cleanup()
    {
        shutDown();
        zant::setLauncher(nullptr);
        QDir::setCurrent(m_oldCwd);
        delete m_dir;
    }

    void menuTree_data()
    {
        QTest::addColumn<bool>("student");
        QTest::addColumn<bool>("real");
        QTest::newRow("teacher, Real") << false << true;
        QTest::newRow("teacher, Uman") << false << false;
        QTest::newRow("student, Real") << true << true;
        QTest::newRow("student, Uman") << true << false;
    }
    void menuTree()
    {
        QFETCH(bool, student);
        QFETCH(bool, real);
        start(student, real);
        QStringList main;
        walk(MainForm->MainMenu->actions(), QString(), true, main);
        QCOMPARE(main, expected(kTree, student, true));
        QCOMPARE(MainForm->MenuBar3->isVisible(), real);
        QStringList school;
        walk(MainForm->MenuBar3->actions(), QString(), MainForm->MenuBar3->isVisible(), school);
        QCOMPARE(school, expected(kSchoolTree, student, real));
        // "In page" of the resource editing menu, where it exists, is the teacher's.
        if (QAction *inPage = action("OnPageMenu"))
            QCOMPARE(inPage->isVisible(), !student);
        // The toolbar, from "Resurse Scolare" on and after "Exit".
        auto *bar = MainForm->TopBarLayout;
        const int school0 = bar->indexOf(MainForm->MenuBar3);
        QStringList buttons;
        for (const char *name : {"Button13", "Button19", "Button20", "Button29"}) {
            auto *b = MainForm->TopBar->findChild<QPushButton *>(QLatin1String(name));
            QVERIFY2(b, name);
            buttons << b->text();
            QCOMPARE(bar->indexOf(b), school0 + int(buttons.size()));
        }
        QCOMPARE(buttons, QStringList({"OCR", "OCR Hide", "OCR Show", "VadoRovazu"}));
        QVERIFY(MainForm->Menus->Button13->isVisible());
        QVERIFY(!MainForm->Menus->Button19->isVisible());
        const int exit = bar->indexOf(MainForm->Button1);
        QCOMPARE(bar->indexOf(MainForm->Menus->Button16), exit + 1);
        QCOMPARE(bar->indexOf(MainForm->Menus->Button9), exit + 2);
        QCOMPARE(bar->indexOf(MainForm->Menus->SpeedButton1), exit + 3);
        QCOMPARE(MainForm->Menus->Button16->text(), QStringLiteral("Summary"));
        QCOMPARE(MainForm->Menus->Button16->toolTip(), QStringLiteral("Summary of activities"));
        QCOMPARE(MainForm->Menus->Button9->text(), QStringLiteral("œ ç"));
        QCOMPARE(MainForm->Menus->Button9->toolTip(), QStringLiteral("French Accent Marks"));
        QCOMPARE(MainForm->Menus->SpeedButton1->text(), QStringLiteral("TTS"));
        QCOMPARE(MainForm->Menus->SpeedButton1->toolTip(), QStringLiteral("TextToSpeech(OnLine)"));
        QVERIFY(m_messages.isEmpty());
        if (!student && real) {
            MainForm->showNormal();
            MainForm->resize(1600, 700);
            QTRY_COMPARE(MainForm->TopBar->width(), 1600);
            MainForm->grab(QRect(0, 0, 1600, 120)).save(QStringLiteral("/tmp/menus_toolbar.png"));
        }
    }

    void entriesOpenTheirWindows()
    {
        start(false, true);
        zant::kit::KindRegistry &registry = zant::kit::KindRegistry::instance();
        for (const zant::kit::WindowEntry &e : registry.windows()) {
            if (e.component == QLatin1String("Button13"))
                continue; // the toolbar's, below
            QAction *a = action(e.component.toLatin1().constData());
            QVERIFY2(a, qPrintable(e.component));
            QWidget *before = registry.newest(e.windowClass);
            a->trigger();
            QWidget *w = registry.newest(e.windowClass);
            QVERIFY2(w && w != before, qPrintable(e.component));
            QCOMPARE(w->parentWidget(), MainForm.data());
            QVERIFY(w->isVisible());
            QCOMPARE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), e.stayOnTop);
            w->close();
        }
        // The archiver is built on first use, then only shown again.
        action("MenuItem102")->trigger();
        QPointer<TFzipArhivator> archiver = FzipArhivator;
        QVERIFY(archiver && archiver->isVisible());
        archiver->close();
        action("MenuItem102")->trigger();
        QVERIFY(archiver && archiver->isVisible());
        QCOMPARE(FzipArhivator.data(), archiver.data());
        // Entries without an action of their own do nothing.
        for (const char *name : {"MenuItem82", "MenuItem101"})
            action(name)->trigger();
        QVERIFY(m_messages.isEmpty());
        QVERIFY(m_launcher->calls.empty());
    }

    void webEntries()
    {
        start(true, true);
        for (const WebLink &l : webLinks()) {
            QAction *a = action(l.component);
            QVERIFY2(a, l.component);
            m_launcher->calls.clear();
            a->trigger();
            QCOMPARE(m_launcher->calls.size(), size_t(1));
            QCOMPARE(lastCall()->kind, QStringLiteral("url"));
            QCOMPARE(lastCall()->target, QString::fromUtf8(l.address));
        }
        QCOMPARE(webAddress(QStringLiteral("MenuItem68")), webAddress(QStringLiteral("MenuItem32")));
        // The addresses are the program's settings; only web addresses open.
        QSettings &settings = zant::programSettings();
        settings.setValue(QStringLiteral("links/MenuItem97"), QStringLiteral("https://example.org/ai"));
        m_launcher->calls.clear();
        action("MenuItem97")->trigger();
        QCOMPARE(lastCall()->target, QStringLiteral("https://example.org/ai"));
        for (const char *bad : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", ""}) {
            settings.setValue(QStringLiteral("links/MenuItem97"), QString::fromLatin1(bad));
            m_launcher->calls.clear();
            action("MenuItem97")->trigger();
            QVERIFY2(m_launcher->calls.empty(), bad);
        }
        settings.remove(QStringLiteral("links/MenuItem97"));
        // A click on "LaDigitale" itself opens its page.
        m_launcher->calls.clear();
        QMenu *online = MainForm->Menus->MenuItem33;
        online->popup(QPoint(0, 0));
        QTRY_VERIFY(online->isVisible());
        const QRect r = online->actionGeometry(MainForm->Menus->MenuItem49->menuAction());
        QTest::mouseClick(online, Qt::LeftButton, {}, r.center());
        QCOMPARE(m_launcher->calls.size(), size_t(1));
        QCOMPARE(lastCall()->target, QStringLiteral("https://ladigitale.dev/"));
        QVERIFY(m_messages.isEmpty());
    }

    void outsidePrograms_data()
    {
        QTest::addColumn<bool>("student");
        QTest::newRow("teacher") << false;
        QTest::newRow("student") << true;
    }
    void outsidePrograms()
    {
        QFETCH(bool, student);
        start(student, true);
        const QString exes = student ? QStringLiteral("DUVuzi/RsZT_E/ExeS/") : QStringLiteral("DUVuzi/DUVuzi/RsZT_E/ExeS/");
        // Missing: the messages of the table; the LogiQuiz programs are not checked and
        // nothing starts.
        action("MenuItem47")->trigger();
        action("MenuItem84")->trigger();
        QTest::mouseClick(MainForm->Menus->SpeedButton1, Qt::LeftButton);
        action("MenuItem25")->trigger();
        action("MenuItem75")->trigger();
        QCOMPARE(m_messages, QStringList({"e-verbe application not found", "TextToSpeech application not found",
                                          "TextToSpeech application not found"}));
        QVERIFY(m_launcher->calls.empty());
        // Present: each started, with no arguments.
        m_messages.clear();
        const QString logiquiz = file("RODave/ZANTExeApps/logiquiz-1.0.9-windows/Logiquiz/Logiquiz.exe");
        const QString logidownload = file("RODave/ZANTExeApps/logidownload-1.0.1-windows/Logidownload/Logidownload.exe");
        for (const QString &p : {file(exes + "e-verbe.exe"), file(exes + "TextToSpeech.exe"), logiquiz, logidownload}) {
            makeExecutable(p);
            if (QTest::currentTestFailed())
                return;
        }
        struct {
            const char *entry;
            QString program;
        } runs[] = {{"MenuItem47", file(exes + "e-verbe.exe")},
                    {"MenuItem84", file(exes + "TextToSpeech.exe")},
                    {"MenuItem25", logiquiz},
                    {"MenuItem75", logidownload}};
        for (const auto &r : runs) {
            m_launcher->calls.clear();
            action(r.entry)->trigger();
            QCOMPARE(m_launcher->calls.size(), size_t(1));
            QCOMPARE(lastCall()->kind, QStringLiteral("program"));
            QCOMPARE(lastCall()->target, r.program);
            QVERIFY(lastCall()->args.isEmpty());
        }
        m_launcher->calls.clear();
        QTest::mouseClick(MainForm->Menus->SpeedButton1, Qt::LeftButton);
        QCOMPARE(lastCall()->target, file(exes + "TextToSpeech.exe"));
        QVERIFY(m_messages.isEmpty());
    }

    void templates_data()
    {
        QTest::addColumn<bool>("student");
        QTest::newRow("teacher") << false;
        QTest::newRow("student") << true;
    }
    void templates()
    {
        QFETCH(bool, student);
        start(student, true);
        const QString config = student ? QStringLiteral("DUVuzi/ConfigFiles/") : QStringLiteral("DUVuzi/DUVuzi/ConfigFiles/");
        const QString temp = student ? QStringLiteral("DUVuzi/TempE/") : QStringLiteral("DUVuzi/DUVuzi/TempE/");
        const struct {
            const char *entry, *file, *copy;
        } copied[] = {{"MenuItem87", "HelloWorld.cpp", "tempf.cpp"},
                      {"MenuItem88", "HelloWorld.pas", "tempf.pas"},
                      {"MenuItem89", "HelloWorld.py", "tempf.py"},
                      {"MenuItem90", "HelloWorld.sb3", "tempf.sb3"},
                      {"MenuItem91", "HelloWorld.piv", "tempf.piv"}};
        for (const auto &t : copied) {
            action(t.entry)->trigger();
            QCOMPARE(m_messages, QStringList{" Erorre!"});
            QVERIFY(m_launcher->calls.empty());
            m_messages.clear();
            const QByteArray bytes = QByteArray("template ") + t.file;
            putFile(file(config + t.file), bytes);
            putFile(file(temp + t.copy), "old copy");
            action(t.entry)->trigger();
            QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
            QCOMPARE(m_launcher->calls.size(), size_t(1));
            QCOMPARE(lastCall()->kind, QStringLiteral("document"));
            QCOMPARE(lastCall()->target, file(temp + t.copy));
            QFile copy(file(temp + t.copy));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), bytes);
            m_launcher->calls.clear();
        }

        // Zipped projects: unpacked into "TempoZip", the last project file opened.
        for (const char *entry : {"MenuItem103", "MenuItem104"}) {
            action(entry)->trigger();
            QCOMPARE(m_messages, QStringList{" Erorre!"});
            m_messages.clear();
        }
        putFile(file("proj/Alpha.dpr"), "a");
        putFile(file("proj/Beta.dpr"), "b");
        putFile(file("proj/Beta.dpr.bak"), "b");
        putFile(file("proj/sub/Zeta.dpr"), "z");
        zant::CreateZipArchiv(file("proj"), file(config + "HelloDelphiFMX.zdpr"));
        putFile(file("TempoZip/old.txt"), "old");
        action("MenuItem103")->trigger();
        QCOMPARE(lastCall()->kind, QStringLiteral("document"));
        QCOMPARE(lastCall()->target, file("TempoZip/Beta.dpr"));
        QVERIFY(!QFileInfo::exists(file("TempoZip/old.txt")));
        // No ".cbproj" in the archive: the folder itself opens.
        zant::CreateZipArchiv(file("proj"), file(config + "HelloCBuilder.zcbproj"));
        action("MenuItem104")->trigger();
        QCOMPARE(lastCall()->kind, QStringLiteral("folder"));
        QCOMPARE(lastCall()->target, file("TempoZip/"));
        QVERIFY(m_messages.isEmpty());
    }

    void frenchLetters()
    {
        start(false, true);
        QWidget *strip = MainForm->Panel17;
        QVERIFY(strip);
        QCOMPARE(strip->objectName(), QStringLiteral("Panel17"));
        QVERIFY(strip->isVisible());
        const QList<QLineEdit *> &boxes = MainForm->Menus->frenchBoxes;
        QCOMPARE(boxes.size(), 32);
        const QString letters = QStringLiteral("ÀÂÄÆÇÈÉÊËÎÏÔŒÙÛÜàâäæçèéêëîïôœùûü");
        for (int i = 0; i < 32; ++i) {
            QCOMPARE(boxes[i]->text(), QString(letters[i]));
            QCOMPARE(boxes[i]->geometry(), QRect(3 + 28 * (i % 16), i < 16 ? 3 : 28, 25, 25));
            QCOMPARE(boxes[i]->font().pixelSize(), 16);
            QVERIFY(!boxes[i]->isReadOnly());
        }
        grabToPng(strip);
        // A double click copies the box's text, whatever it holds.
        QTest::mouseDClick(boxes[20], Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ç"));
        QCOMPARE(boxes[20]->selectedText(), QStringLiteral("ç"));
        boxes[3]->setText(QStringLiteral("Æb"));
        QTest::mouseDClick(boxes[3], Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Æb"));
    }

    void toolbarWindows()
    {
        start(false, true);
        // The formula editor and the symbol picker: whatever the program installed.
        QList<QWidget *> formula, symbols;
        zant::appContext().showFormulaEditor = [&](QWidget *w) { formula << w; };
        zant::appContext().showSymbolPicker = [&](QWidget *w) { symbols << w; };
        QTest::mouseClick(MainForm->Menus->Button29, Qt::LeftButton);
        QTest::mouseClick(MainForm->Menus->Button9, Qt::LeftButton);
        zant::appContext().showFormulaEditor = nullptr;
        zant::appContext().showSymbolPicker = nullptr;
        QCOMPARE(formula, QList<QWidget *>{MainForm.data()});
        QCOMPARE(symbols, QList<QWidget *>{MainForm.data()});
        QTest::mouseClick(MainForm->Menus->Button29, Qt::LeftButton); // nothing installed: nothing happens

        // Text recognition: "OCR Show"/"OCR Hide" do nothing before "OCR"; "OCR" once.
        auto *menus = MainForm->Menus;
        QTest::mouseClick(menus->Button20, Qt::LeftButton);
        QVERIFY(!menus->FOCR);
        QTest::mouseClick(menus->Button13, Qt::LeftButton);
        QPointer<QWidget> ocr = zant::kit::KindRegistry::instance().newest(QStringLiteral("TFOCR"));
        QVERIFY(ocr);
        QCOMPARE(menus->FOCR.data(), ocr.data());
        QCOMPARE(ocr->parentWidget(), MainForm.data());
        QVERIFY(ocr->isVisible());
        QVERIFY(!menus->Button13->isVisible());
        QVERIFY(!menus->Button13->isEnabled());
        QVERIFY(menus->Button19->isVisible());
        QTest::mouseClick(menus->Button19, Qt::LeftButton);
        QVERIFY(!ocr->isVisible());
        QTest::mouseClick(menus->Button20, Qt::LeftButton);
        QVERIFY(ocr->isVisible());
        ocr->close(); // closing hides it: "OCR Show" brings it back
        QVERIFY(ocr);
        QTest::mouseClick(menus->Button20, Qt::LeftButton);
        QVERIFY(ocr->isVisible());

        // The summary: shown, counting the main window's lists; a double click on a
        // listed resource moves the main window to its spread.
        MainForm->ListBox3->clear();
        MainForm->ListBox3->addItems({"p004A1(0.1;0.1)fisa.pdf", "p001A1(0.2;0.2)poza.png"});
        QTest::mouseClick(menus->Button16, Qt::LeftButton);
        QVERIFY(FResZANT->isVisible());
        QTableWidget *grid = FResZANT->StringGrid4;
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Images|*.bmp;*.jpeg;*.jpg;*.png;*.gim"));
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("Documents  |*.doc;*.docx;*.txt;*.rtf;*.pdf;*.xlsx;*.xls"));
        FResZANT->StringGrid4CellDblClick(1);
        QCOMPARE(FResZANT->ListBox4->item(0)->text(), QStringLiteral("p004A1fisa.pdf"));
        FResZANT->ListBox4->setCurrentRow(0);
        FResZANT->ListBox4DblClick();
        QCOMPARE(MainForm->PgSel, 3);
        QVERIFY(!FResZANT->isVisible());
        // Opening a quiz in its creator closes the summary first.
        QTest::mouseClick(menus->Button16, Qt::LeftButton);
        QVERIFY(FResZANT->isVisible());
        QWidget *creator = MainForm->Opener->openInCreator(MainForm->DirResPgZT, QStringLiteral("quiz.arcx"), nullptr);
        QVERIFY(creator);
        QVERIFY(!FResZANT->isVisible());
        creator->close();
        QVERIFY(m_messages.isEmpty());
    }

private:
    void grabToPng(QWidget *w) { w->grab().save(QStringLiteral("/tmp/menus_french.png")); }
};

QTEST_MAIN(tst_Menus)
#include "tst_menus.moc"
