// Start-up of both editions on a demo workspace: the windows in order, the start
// form's captions and panels, and "Validare" with the roster's names.
#include "shell/viewer/pdfview.h"
#include "shell/mainform/tmainform.h"
#include "shell/roster/tfstudentlist.h"
#include "shell/settings/tfsettings.h"
#include "shell/start/demoworkspace.h"
#include "shell/app/startup.h"
#include "shell/start/tfp.h"
#include "shell/windows/startwindows.h"
#include "shared/core/appcontext.h"
#include "shared/core/random.h"
#include "shared/ui/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <poppler-qt6.h>

using namespace zant::shell;

// Starts the program anew for each test on one shared demo workspace and checks the start form,
// the windows behind it and the check of a student's name. Each test picks an edition and
// cleanup() shuts the program down, so windows never outlive a test, but files in the workspace
// do. Tests that leave files which would change a later start remove them again. A valid student
// name leads to a folder of that name, which is then published both in the form and in the
// application context; until then the start button stays hidden.
class tst_StartForm : public QObject {
    Q_OBJECT
    QTemporaryDir m_config; // the program's settings file goes here, not into the user's
    QTemporaryDir m_dir;
    QString m_oldCwd;
    QStringList m_messages;

    void start(Edition e)
    {
        startUp(e);
        QVERIFY(FP);
        QVERIFY(MainForm);
    }

    // The field starts with a prompt text, so it is cleared before typing. Real key events are
    // sent, so the form sees the name as it would from a user.
    void typeName(const QString &name)
    {
        auto *edit = FP->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        edit->clear();
        QTest::keyClicks(edit, name);
        QTest::mouseClick(FP->findChild<QPushButton *>(QStringLiteral("Button9")), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        m_oldCwd = QDir::currentPath();
        // The 3 is the number of pages in the demo document, which mainWindowShowsPageOne() relies
        // on.
        makeDemoWorkspace(m_dir.path(), 3);
        QDir::setCurrent(m_dir.path());
        zant::setMessageSink([this](QWidget *, const QString &t) { m_messages << t; });
    }
    void cleanupTestCase() { QDir::setCurrent(m_oldCwd); }
    void init() { m_messages.clear(); }
    // Runs after failed tests as well, so the next start never meets windows left over from the
    // last.
    void cleanup() { shutDown(); }

    void teacherEdition()
    {
        start(Edition::Teacher);
        QCOMPARE(FP->windowTitle(), QStringLiteral("ZANT Zidovoz 4.0"));
        QCOMPARE(FP->findChild<QComboBox *>(QStringLiteral("Edit7"))->currentText(), QStringLiteral("rivovore"));
        QCOMPARE(FP->findChild<QComboBox *>(QStringLiteral("ComboEdit2"))->currentText(), QStringLiteral("Real"));
        // The form appears only once the event loop runs, so this waits. The isVisible() checks on
        // its children mean something only after that, because a child of a hidden window is never
        // visible.
        QTRY_VERIFY(FP->isVisible());
        QVERIFY(FP->findChild<QWidget *>(QStringLiteral("Panel2"))->isVisible());
        QVERIFY(!FP->findChild<QWidget *>(QStringLiteral("Panel55"))->isVisible());
        auto *startProf = FP->findChild<QPushButton *>(QStringLiteral("Button1"));
        QCOMPARE(startProf->text(), QStringLiteral("Start Prof"));
        QVERIFY(FP->findChild<QPushButton *>(QStringLiteral("Button4"))->isVisible());
        QCOMPARE(zant::appContext().role, zant::Role::Teacher);
        QVERIFY(FP->nsdir.isEmpty());
        // Read from the file itself and not from the program, which shows that the value was
        // stored in the redirected settings folder.
        const QSettings stored(m_config.filePath(QStringLiteral("ZANT/Zant.ini")), QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("FeatureControl/FEATURE_BROWSER_EMULATION/")
                              + QFileInfo(QCoreApplication::applicationFilePath()).fileName()).toInt(), 11001);
        // Only the start form is shown at start.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(w == FP.data() || !w->isVisible());
        // Behind it the main window and the settings; the others are built when first wanted.
        QVERIFY(MainForm && FSettings);
        // Windows built on first use must still be null here; creating one early would break this
        // check.
        QVERIFY(!FStudentList && !FSelText && !FzipArhivator && !FVadoRovazu && !FResZANT && !FFsymbol);

        QTest::mouseClick(startProf, Qt::LeftButton);
        QTRY_VERIFY(MainForm->isVisible());
        // The profile at the end is the one the ComboEdit2 box showed above.
        QCOMPARE(MainForm->windowTitle(), QStringLiteral("ZANT Zidovoz 4.0 Vrivovore_Profil: Real"));
    }

    void coverAndLogoLayout()
    {
        start(Edition::Teacher);
        const QImage cover = FP->Image1->picture();
        QVERIFY(!cover.isNull());
        QCOMPARE(FP->Image1->size(), cover.size());
        // The form is sized from the cover: a cover of 400 x 500 would give a form of 830 x 583.
        QCOMPARE(FP->width(), 2 * cover.width() + 30);
        QCOMPARE(FP->height(), cover.height() + 33 + 50);
        const QString size = FP->findChild<QLineEdit *>(QStringLiteral("Edit9"))->text();
        QVERIFY(size.startsWith(QStringLiteral("Dimensiuni Logou  ")));
        auto *memo = FP->findChild<QPlainTextEdit *>(QStringLiteral("Memo5"));
        QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')).size(), 10);
        // The size line is also the last of the ten lines of the text, so the two must be kept the
        // same.
        QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')).last(), size);
        QVERIFY(memo->isHidden());
        QTest::mouseClick(FP->findChild<QPushButton *>(QStringLiteral("Button4")), Qt::LeftButton);
        QVERIFY(!memo->isHidden());
    }

    void teacherLogoGoesIntoTheStudentPackage()
    {
        // Sides of different length would reveal swapped dimensions, and BMP keeps the red exact
        // for the comparison below.
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(m_dir.filePath(QStringLiteral("LogoZAN.bmp")), "BMP"));
        start(Edition::Teacher);
        QCOMPARE(FP->Image2->picture().size(), logo.size());
        const QImage copied(m_dir.filePath(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/LogoZAN.bmp")));
        QCOMPARE(copied.size(), logo.size());
        QCOMPARE(copied.pixelColor(3, 3), QColor(Qt::red));
        // The first run has to end before the other edition can start; cleanup() ends the second
        // one.
        shutDown();

        // The student edition shows the logo of his package.
        QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/LogoZAN.bmp")),
                            m_dir.filePath(QStringLiteral("DUVuzi/RsZT_E/logoZAN.bmp"))));
        start(Edition::Student);
        QCOMPARE(FP->Image2->picture().pixelColor(3, 3), QColor(Qt::red));
        // Remove all three copies, or later starts would find this logo.
        QFile::remove(m_dir.filePath(QStringLiteral("LogoZAN.bmp")));
        QFile::remove(m_dir.filePath(QStringLiteral("DUVuzi/RsZT_E/logoZAN.bmp")));
        QFile::remove(m_dir.filePath(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/LogoZAN.bmp")));
    }

    void studentEdition()
    {
        start(Edition::Student);
        QCOMPARE(FP->windowTitle(), QStringLiteral("ZANT Zeri "));
        QCOMPARE(FP->role(), zant::Role::Student);
        QCOMPARE(zant::appContext().role, zant::Role::Student);
        // Wait for the student's panel first: before the form is shown, the checks that follow
        // would pass for any widget.
        QTRY_VERIFY(FP->findChild<QWidget *>(QStringLiteral("Panel55"))->isVisible());
        QVERIFY(!FP->findChild<QWidget *>(QStringLiteral("Panel2"))->isVisible());
        QVERIFY(!FP->findChild<QPushButton *>(QStringLiteral("aButton7"))->isVisible());
        QVERIFY(!FP->findChild<QPushButton *>(QStringLiteral("Button4"))->isVisible());
        QCOMPARE(FP->findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), QStringLiteral("Selectare Nume Prenume"));
        auto *names = FP->findChild<QComboBox *>(QStringLiteral("aedit5"));
        QCOMPARE(names->count(), 2);
        QCOMPARE(names->itemText(0), kDemoStudents.at(0));
        // Choosing a name from the list only fills the field; the folder is made when the name is
        // validated.
        names->setCurrentIndex(1);
        QCOMPARE(FP->findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(), kDemoStudents.at(1));
    }

    void validareAcceptsRosterName()
    {
        start(Edition::Student);
        const QString name = kDemoStudents.at(0);
        typeName(name);
        // Success is silent: the name goes into the title and no message appears.
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(FP->windowTitle(), QStringLiteral("ZANT Zeri ") + name);
        const QString folder = m_dir.filePath(QStringLiteral("DUVuzi/StudentDir/")) + name;
        QVERIFY(QFileInfo(folder).isDir());
        // The folder is kept without a closing slash, while DirResCmZTE below has one. Code that
        // joins paths must know which of the two it holds.
        QCOMPARE(FP->nsdir, folder);
        QCOMPARE(zant::appContext().nsdir, folder);
        auto *startStudent = FP->findChild<QPushButton *>(QStringLiteral("aButton7"));
        // The button was hidden until the name was accepted.
        QTRY_VERIFY(startStudent->isVisible());
        QCOMPARE(startStudent->text(), QStringLiteral("Start Zeri"));

        QTest::mouseClick(startStudent, Qt::LeftButton);
        QTRY_VERIFY(MainForm->isVisible());
        QCOMPARE(MainForm->windowTitle(), QStringLiteral("ZANT Zeri: ") + name);
        // The student's own margin list is created at the first activation.
        QVERIFY(QFile::exists(folder + QStringLiteral("/ResCME.txt")));
        // Created empty: the student has no entries yet, but the file is there to be read.
        QCOMPARE(QFileInfo(folder + QStringLiteral("/ResCME.txt")).size(), 0);
        QCOMPARE(MainForm->DirResCmZTE, folder + QLatin1Char('/'));
    }

    void validareRefuses_data()
    {
        QTest::addColumn<QString>("name");
        // As a folder name this would point outside the student's own place, to the parent of
        // StudentDir.
        QTest::addRow("parent folder") << QStringLiteral("..");
        QTest::addRow("path") << QStringLiteral("a/b");
        QTest::addRow("not in the roster") << QStringLiteral("Ionescu Maria");
        // Names are compared exactly, so capitals do not match the roster's spelling.
        QTest::addRow("different case") << kDemoStudents.at(0).toUpper();
        // The typed text is compared as it stands; a blank at the end is not forgiven.
        QTest::addRow("extra blank") << kDemoStudents.at(0) + QLatin1Char(' ');
    }
    void validareRefuses()
    {
        QFETCH(QString, name);
        start(Edition::Student);
        // Names that are not bare stay refused even when the roster holds them.
        FP->aedit5->addItems({QStringLiteral(".."), QStringLiteral("a/b")});
        // Counted after start-up and compared as a difference, since an earlier test may have left
        // a student's folder here.
        const int before = QDir(m_dir.filePath(QStringLiteral("DUVuzi/StudentDir"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
        typeName(name);
        QCOMPARE(m_messages, QStringList{QStringLiteral("Invalid Student Name")});
        QCOMPARE(FP->windowTitle(), QStringLiteral("ZANT Zeri "));
        QVERIFY(FP->nsdir.isEmpty());
        QVERIFY(!FP->findChild<QPushButton *>(QStringLiteral("aButton7"))->isVisible());
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("DUVuzi/StudentDir"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), before);
    }

    void folderThatCannotBeMadeIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fileInTheWay");
        // Common file systems allow at most 255 bytes in a name, so 300 letters cannot become a
        // folder.
        QTest::addRow("too long for the file system") << QString(300, QLatin1Char('a')) << false;
        QTest::addRow("a file of that name") << QStringLiteral("Popa Dan") << true;
    }
    void folderThatCannotBeMadeIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, fileInTheWay);
        start(Edition::Student);
        // The name must be in the list, or it would be refused earlier with the other message.
        FP->aedit5->addItem(name);
        const QString folder = m_dir.filePath(QStringLiteral("DUVuzi/StudentDir/")) + name;
        // A plain file of the same name keeps the folder from being made. It is closed at the end
        // of this block, before the name is typed.
        if (fileInTheWay) {
            QFile f(folder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        typeName(name);
        QCOMPARE(m_messages, QStringList{QStringLiteral("Folderul elevului \"%1\" nu a putut fi creat").arg(folder)});
        QCOMPARE(FP->windowTitle(), QStringLiteral("ZANT Zeri "));
        QVERIFY(FP->nsdir.isEmpty());
        // The context must stay empty together with the form, so that no other window works with a
        // folder that is not there.
        QVERIFY(zant::appContext().nsdir.isEmpty());
        QVERIFY(!FP->findChild<QPushButton *>(QStringLiteral("aButton7"))->isVisible());
        // The workspace is shared, so the obstacle must not stay for later tests.
        if (fileInTheWay)
            QVERIFY(QFile::remove(folder));
    }

    void validareSeedsFromTheNormalisedName()
    {
        start(Edition::Student);
        typeName(QStringLiteral("  Ab   c "));
        uint32_t sum = 0;
        // The expected seed is the sum of the character codes after blanks are tidied: 65 + 98 +
        // 32 + 99 = 294 for "Ab c".
        for (QChar ch : QStringLiteral("Ab c"))
            sum += ch.unicode();
        QCOMPARE(zant::RandSeed(), sum);
        // The name is not in the roster, so the seed is set even when the name is refused.
        QCOMPARE(m_messages, QStringList{QStringLiteral("Invalid Student Name")});
    }

    void mainWindowShowsPageOne()
    {
        start(Edition::Teacher);
        QVERIFY(MainForm->FPdf());
        QCOMPARE(MainForm->FPdf()->numPages(), 3);
        QCOMPARE(MainForm->PgSel, 1);
        QCOMPARE(MainForm->FPdfView->page(), 1);
        // The page picture is not ready at once, so this waits while events are handled.
        QTRY_VERIFY(MainForm->FPdfView->pictureReady());
        QVERIFY(MainForm->FPdfView->isEnabled());
    }

    void closingStartFormLeavesTempFolders()
    {
        start(Edition::Teacher);
        QTest::mouseClick(FP->Button1, Qt::LeftButton);
        QTRY_VERIFY(MainForm->isVisible());
        // Put there only after start-up, so that just the closing of the form can remove it.
        const QString kept = m_dir.filePath(QStringLiteral("DUVuzi/DUVuzi/TempE/kept.txt"));
        QFile f(kept);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        FP->close();
        QVERIFY(QFile::exists(kept));
        QFile::remove(kept);
    }

    void aboutWindowStaysOnTop()
    {
        start(Edition::Teacher);
        FP->MenuItem3->trigger();
        // The window is found as a child of the main window, although it was opened from the start
        // form; being a child does not keep it from being a window of its own.
        auto *about = MainForm->findChild<QWidget *>(QStringLiteral("FDespre"));
        QVERIFY(about);
        QVERIFY(about->isWindow());
        QVERIFY(about->windowFlags() & Qt::WindowStaysOnTopHint);
        QTRY_VERIFY(about->isVisible());
    }
};

QTEST_MAIN(tst_StartForm)
#include "tst_startform.moc"
