// The main window frame on a demo workspace: activation, its error guard, the
// menus by role and profile, the page keys and the close step's clean-up.
#include "shell/mainform/tmainform.h"
#include "shell/viewer/pdfview.h"
#include "shell/viewer/textbookviewer.h"
#include "shell/viewer/viewercore.h"
#include "shell/settings/settingsgrid.h"
#include "shell/settings/tfsettings.h"
#include "shell/start/demoworkspace.h"
#include "shell/app/startup.h"
#include "shell/start/tfp.h"
#include "shared/core/textfile.h"
#include "shared/ui/messages.h"

#include <QApplication>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace zant::shell;

class tst_MainForm : public QObject {
    Q_OBJECT
    QTemporaryDir m_config; // the program's settings file goes here, not into the user's
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
    QStringList m_messages;

    QString file(const QString &rel) const { return m_dir->filePath(rel); }
    void touch(const QString &rel)
    {
        QDir().mkpath(QFileInfo(file(rel)).path());
        zant::saveWhole(file(rel), "x");
    }
    void showTeacher()
    {
        startUp(Edition::Teacher);
        FP->Button1->click();
        QTRY_VERIFY(MainForm->isVisible());
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        m_oldCwd = QDir::currentPath();
        zant::setMessageSink([this](QWidget *, const QString &t) { m_messages << t; });
    }
    void init()
    {
        m_messages.clear();
        m_dir = new QTemporaryDir;
        makeDemoWorkspace(m_dir->path(), 3);
        QDir::setCurrent(m_dir->path());
    }
    void cleanup()
    {
        shutDown();
        QDir::setCurrent(m_oldCwd);
        delete m_dir;
    }

    void activationReloadsSettingsAndLists()
    {
        showTeacher();
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(MainForm->aConfigDir, file(QStringLiteral("DUVuzi/DUVuzi/ConfigFiles/")));
        QCOMPARE(MainForm->ListBox3->count(), 0);
        QVERIFY(MainForm->fMathEd.isEmpty());

        SettingsGrid g;
        loadGridFile(g, file(QStringLiteral("DUVuzi/DUVuzi/ConfigFiles/DefaultApps")));
        g.setCell(2, 1, QStringLiteral("/opt/formula/editor"));
        saveGridFile(g, file(QStringLiteral("DUVuzi/DUVuzi/ConfigFiles/DefaultApps")));
        zant::saveWhole(file(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/res_PM/ResPM.txt")),
                        "\xEF\xBB\xBFp000A1(0.1;0.2)a.pdf\r\np002A2(0.5;0.5)b.mp3\r\n");
        zant::saveWhole(file(QStringLiteral("RODave/res_CMP/ResCMP.txt")), "p000\\c.pdf\r\n");

        // Another window takes the focus and gives it back.
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(!MainForm->isActiveWindow());
        const int before = MainForm->activationCount();
        MainForm->activateWindow();
        QTRY_COMPARE(MainForm->activationCount(), before + 1);
        QCOMPARE(MainForm->fMathEd, QStringLiteral("/opt/formula/editor"));
        QCOMPARE(FSettings->cellText(2, 1), QStringLiteral("/opt/formula/editor"));
        QCOMPARE(MainForm->ListBox3->count(), 2);
        QCOMPARE(MainForm->ListBox3->item(1)->text(), QStringLiteral("p002A2(0.5;0.5)b.mp3"));
        QCOMPARE(MainForm->ListBoxP->count(), 1);
    }

    void activationErrorDoesNotLoop()
    {
        QFile::remove(file(QStringLiteral("DUVuzi/DUVuzi/ConfigFiles/DefaultApps")));
        startUp(Edition::Teacher);
        // The message box takes the focus and gives it back, as a modal box does.
        QWidget box;
        zant::setMessageSink([&](QWidget *, const QString &t) {
            m_messages << t;
            box.show();
            box.activateWindow();
            QTRY_VERIFY(box.isActiveWindow());
            box.hide();
            MainForm->activateWindow();
            QTRY_VERIFY(MainForm->isActiveWindow());
        });
        FP->Button1->click();
        QTRY_VERIFY(MainForm->isActiveWindow());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        zant::setMessageSink([this](QWidget *, const QString &t) { m_messages << t; });
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().startsWith(QStringLiteral("Cannot open file")));
        QCOMPARE(MainForm->activationCount(), 1);
    }

    void missingListStopsActivation()
    {
        QFile::remove(file(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/res_PM/ResPM.txt")));
        SettingsGrid g;
        loadGridFile(g, file(QStringLiteral("DUVuzi/DUVuzi/ConfigFiles/DefaultApps")));
        g.setCell(2, 1, QStringLiteral("/opt/fe"));
        saveGridFile(g, file(QStringLiteral("DUVuzi/DUVuzi/ConfigFiles/DefaultApps")));
        showTeacher();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().contains(QStringLiteral("ResPM.txt")));
        QVERIFY(MainForm->fMathEd.isEmpty());
    }

    void corruptSettingsFileIsReported()
    {
        zant::saveWhole(file(QStringLiteral("DUVuzi/DUVuzi/ConfigFiles/DefaultApps")),
                        zant::encodeText(QStringLiteral("0,5\r\n"), zant::TextEncoding::Utf16LeBom));
        showTeacher();
        QCOMPARE(m_messages, QStringList{QStringLiteral("File contains no data or corrupt file ")
                                         + file(QStringLiteral("DUVuzi/DUVuzi/ConfigFiles/DefaultApps"))});
    }

    void menusByRoleAndProfile()
    {
        showTeacher();
        QVERIFY(MainForm->MenuBar3->isVisible());
        QVERIFY(MainForm->PdfMenu->menuAction()->isVisible());
        QVERIFY(MainForm->MenuItem15->isVisible());
        shutDown();

        startUp(Edition::Student);
        FP->ComboEdit2->setCurrentIndex(1);
        FP->Edit1->setText(kDemoStudents.at(1));
        FP->Button9->click();
        FP->aButton7->click();
        QTRY_VERIFY(MainForm->isVisible());
        QVERIFY(!MainForm->MenuBar3->isVisible());
        for (QAction *a : {MainForm->MenuItem15, MainForm->MenuItem11, MainForm->MenuItem9->menuAction(),
                           MainForm->PdfMenu->menuAction(), MainForm->MenuItem14, MainForm->MenuItem21,
                           MainForm->MenuItem20, MainForm->MenuItem19, MainForm->MenuItem18, MainForm->MenuItem17,
                           MainForm->MenuItem28})
            QVERIFY2(!a->isVisible(), qPrintable(a->objectName()));
        QVERIFY(MainForm->MenuItem10->menuAction()->isVisible());
        QVERIFY(m_messages.isEmpty());
    }

    void closeEmptiesTemporaryFoldersOnly()
    {
        touch(QStringLiteral("DUVuzi/DUVuzi/TempE/a.pdf"));
        touch(QStringLiteral("DUVuzi/DUVuzi/TempE/sub/b.txt"));
        touch(QStringLiteral("RODave/TempP/c.txt"));
        touch(QStringLiteral("DUVuzi/TempE/student.txt"));
        touch(QStringLiteral("Temp/qqq.pdf"));
        showTeacher();
        MainForm->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        QTRY_VERIFY(!FP->isVisible());
        QVERIFY(QDir(file(QStringLiteral("DUVuzi/DUVuzi/TempE"))).isEmpty());
        QVERIFY(QDir(file(QStringLiteral("RODave/TempP"))).isEmpty());
        QVERIFY(QFileInfo(file(QStringLiteral("DUVuzi/DUVuzi/TempE"))).isDir());
        QVERIFY(QFile::exists(file(QStringLiteral("DUVuzi/TempE/student.txt"))));
        QVERIFY(QFile::exists(file(QStringLiteral("Temp/qqq.pdf"))));
        QVERIFY(QFile::exists(file(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/zpdfzt.pdf"))));
    }

    void studentCloseEmptiesOnlyHisTempE()
    {
        touch(QStringLiteral("DUVuzi/TempE/a.txt"));
        touch(QStringLiteral("RODave/TempP/c.txt"));
        startUp(Edition::Student);
        FP->Edit1->setText(kDemoStudents.at(0));
        FP->Button9->click();
        FP->aButton7->click();
        QTRY_VERIFY(MainForm->isVisible());
        MainForm->close();
        QVERIFY(QDir(file(QStringLiteral("DUVuzi/TempE"))).isEmpty());
        QVERIFY(QFile::exists(file(QStringLiteral("RODave/TempP/c.txt"))));
    }

    void pageKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("inSearch");
        QTest::addColumn<QString>("clicked");
        QTest::addRow("page down") << int(Qt::Key_PageDown) << false << QStringLiteral("SBNextPage");
        QTest::addRow("left") << int(Qt::Key_Left) << false << QStringLiteral("SBPreviousPage");
        QTest::addRow("home") << int(Qt::Key_Home) << false << QStringLiteral("SBFirstPage");
        QTest::addRow("end") << int(Qt::Key_End) << false << QStringLiteral("SBLastPage");
        QTest::addRow("home in search box") << int(Qt::Key_Home) << true << QString();
        QTest::addRow("page down in search box") << int(Qt::Key_PageDown) << true << QStringLiteral("SBNextPage");
        QTest::addRow("up in search box") << int(Qt::Key_Up) << true << QStringLiteral("SBPreviousPage");
    }
    void pageKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, inSearch);
        QFETCH(QString, clicked);
        showTeacher();
        // The viewer's controls, by the names the keys look for.
        QStringList clicks;
        for (const char *name : {"SBFirstPage", "SBPreviousPage", "SBNextPage", "SBLastPage"}) {
            auto *b = new QPushButton(MainForm->TopBar);
            b->setObjectName(QLatin1String(name));
            connect(b, &QPushButton::clicked, [&clicks, name] { clicks << QLatin1String(name); });
        }
        auto *search = new QLineEdit(QStringLiteral("abc"), MainForm->TopBar);
        search->setObjectName(QStringLiteral("EditSearch"));
        search->show();
        MainForm->activateWindow();
        QTRY_VERIFY(MainForm->isActiveWindow());
        QWidget *target = inSearch ? static_cast<QWidget *>(search) : qobject_cast<QWidget *>(MainForm->ScrollBox);
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        search->setCursorPosition(2);
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(clicks, clicked.isEmpty() ? QStringList() : QStringList{clicked});
        if (inSearch && clicked.isEmpty())
            QCOMPARE(search->cursorPosition(), 0);
    }

    // Enter in the search box searches as the search button does: the spread of the
    // hit shown with the hit marked, or "Text not found" after the last page.
    void searchBoxEnterSearches_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pair");
        QTest::addColumn<bool>("found");
        for (bool enter : {false, true}) {
            const char *how = enter ? "Enter" : "search button";
            QTest::addRow("%s, on the third spread", how) << enter << QStringLiteral("Pagina 4")
                                                          << QStringLiteral("004-005") << true;
            QTest::addRow("%s, nowhere", how) << enter << QStringLiteral("zebra") << QStringLiteral("004-005")
                                              << false;
        }
    }
    void searchBoxEnterSearches()
    {
        QFETCH(bool, enter);
        QFETCH(QString, text);
        QFETCH(QString, pair);
        QFETCH(bool, found);
        showTeacher();
        auto *box = MainForm->findChild<QLineEdit *>(QStringLiteral("EditSearch"));
        auto *label = MainForm->findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY(box && label);
        QTRY_VERIFY(box->isEnabled());
        QCOMPARE(label->text(), QStringLiteral("000-001"));
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, text);
        if (enter)
            QTest::keyClick(box, Qt::Key_Return);
        else
            QTest::mouseClick(MainForm->findChild<QToolButton *>(QStringLiteral("SButton9")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(label->text(), pair, 20000);
        QCOMPARE(MainForm->FPdfView->page(), 3);
        QCOMPARE(MainForm->Viewer->SearchStart >= 0, found);
        QCOMPARE(m_messages, found ? QStringList() : QStringList{QStringLiteral("Text not found")});
    }

    void disabledButtonStillConsumesTheKey()
    {
        showTeacher();
        auto *next = new QPushButton(MainForm->TopBar);
        next->setObjectName(QStringLiteral("SBNextPage"));
        next->setEnabled(false);
        int clicks = 0;
        connect(next, &QPushButton::clicked, [&clicks] { ++clicks; });
        QVERIFY(MainForm->FormKeyDown(Qt::Key_PageDown));
        QCOMPARE(clicks, 0);
        QVERIFY(!MainForm->FormKeyDown(Qt::Key_A));
    }

    void pageFitsTheViewWhenFirstShown()
    {
        // Without a window manager nothing maximises the window after it is shown:
        // the page must fit the view from the first show on.
        startUp(Edition::Teacher);
        MainForm->show();
        QTRY_VERIFY(MainForm->isVisible());
        const QSize box = MainForm->ScrollBox->size();
        QVERIFY(box.width() > 300 && box.height() > 300);
        const QSizeF fit = zant::viewer::fitSize(MainForm->FPdfView->pageSize(), QSizeF(MainForm->ScrollBox->maximumViewportSize()));
        QCOMPARE(MainForm->FPdfView->size(), fit.toSize());
    }

    void missingTextbookEndsCreation()
    {
        QFile::remove(file(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/zpdfzt.pdf")));
        startUp(Edition::Teacher);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().startsWith(QStringLiteral("Cannot open file")));
        QVERIFY(!MainForm->FPdf());
        QVERIFY(FP->Image1->picture().isNull());
    }

    void corruptTextbookShowsLoadError()
    {
        zant::saveWhole(file(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/zpdfzt.pdf")), "%garbage that is no pdf");
        startUp(Edition::Teacher);
        QCOMPARE(m_messages, QStringList{QStringLiteral("File not in PDF format or corrupted")});
        QVERIFY(!MainForm->FPdf());
    }

    void takeBackWithoutCopyShowsMessage()
    {
        showTeacher();
        MainForm->SavePDF->trigger();
        QCOMPARE(m_messages, QStringList{QStringLiteral("Fundalul manualului nu a fost  Modificat")});
        QVERIFY(FP->isVisible());
    }
};

QTEST_MAIN(tst_MainForm)
#include "tst_mainform.moc"
