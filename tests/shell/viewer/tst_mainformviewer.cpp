// The textbook viewer inside the main window: the window's own page keys, its
// GoToSelectPage and the hook through which a spread's resources are shown.
#include "shell/mainform/tmainform.h"
#include "shell/start/demoworkspace.h"
#include "shell/app/startup.h"
#include "shell/start/tfp.h"
#include "shell/viewer/pdfview.h"
#include "shell/viewer/textbookviewer.h"
#include "shared/ui/messages.h"

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace zant::shell;

// Runs the whole program once for each test and checks the textbook viewer as part of the main
// window. Before a test, a demo workspace is made in a temporary folder, the program starts there
// and a button of the start form opens MainForm; afterwards this is undone in reverse. The tests
// then move through the textbook by keys, buttons or GoToSelectPage and compare the window's
// PgSel, the view's page, the label and the pairs handed to the resource hook, which must agree.
class tst_MainFormViewer : public QObject {
    Q_OBJECT
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;

private Q_SLOTS:
    void initTestCase()
    {
        m_oldCwd = QDir::currentPath();
        zant::setMessageSink([](QWidget *, const QString &) {});
    }
    void init()
    {
        m_dir = new QTemporaryDir;
        makeDemoWorkspace(m_dir->path(), 6);
        QDir::setCurrent(m_dir->path());
        startUp(Edition::Teacher);
        FP->Button1->click();
        QTRY_VERIFY(MainForm && MainForm->isVisible());
    }
    void cleanup()
    {
        // The program goes down while its workspace still exists and is current; the folder is
        // left before QTemporaryDir's destructor removes it.
        shutDown();
        QDir::setCurrent(m_oldCwd);
        delete m_dir;
    }

    void opensTheTextbookInTheViewer()
    {
        QVERIFY(MainForm->Viewer);
        QCOMPARE(MainForm->Viewer->document(), MainForm->FPdf());
        auto *combo = MainForm->findChild<QComboBox *>(QStringLiteral("ComboEditPage"));
        QVERIFY(combo);
        // Item i reads "2i - 2i+1", so the fifth, i = 4, is 8 - 9.
        QCOMPARE(combo->count(), 5);
        QCOMPARE(combo->itemText(4), QStringLiteral("  8 - 9"));
        QCOMPARE(MainForm->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("000-001"));
        QCOMPARE(MainForm->PgSel, 1);
        QCOMPARE(MainForm->FPdfView, MainForm->Viewer->view());
        QCOMPARE(MainForm->ScrollBox->widget(), MainForm->FPdfView);
        QTRY_VERIFY(MainForm->FPdfView->pictureReady());
        // The toolbar order: "Content" and the search, "ZANT Tools", the navigation.
        auto x = [](QWidget *w) { return w->mapTo(MainForm, QPoint()).x(); };
        QVERIFY(x(MainForm->Viewer->searchGroup()) < x(MainForm->MainMenu));
        QVERIFY(x(MainForm->MainMenu) < x(MainForm->Viewer->navigationPanel()));
        QVERIFY(x(MainForm->Viewer->navigationPanel()) < x(MainForm->Viewer->selectionGroup()));
    }

    void pageKeysAndButtonsMoveTheWindowsPair()
    {
        QVector<int> spreads;
        // Hooked in after the opening, so the list holds moves only.
        MainForm->Viewer->setSpreadResources([&](int p) { spreads << p; });
        MainForm->activateWindow();
        // setFocus gives real keyboard focus only in the active window.
        QTRY_VERIFY(MainForm->isActiveWindow());
        MainForm->ScrollBox->setFocus();
        QTest::keyClick(MainForm->ScrollBox, Qt::Key_PageDown);
        QCOMPARE(MainForm->PgSel, 2);
        QCOMPARE(MainForm->FPdfView->page(), 2);
        QCOMPARE(MainForm->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("002-003"));
        QTest::mouseClick(MainForm->findChild<QToolButton *>(QStringLiteral("SBLastPage")), Qt::LeftButton);
        QCOMPARE(MainForm->PgSel, 5);
        QCOMPARE(spreads, (QVector<int>{2, 5}));
    }

    void goToSelectPageShowsTheSpreadWithItsResources()
    {
        QVector<int> spreads;
        MainForm->Viewer->setSpreadResources([&](int p) { spreads << p; });
        // The pair is set first and then passed on; pair 4 starts at book page 2 * (4 - 1) = 6.
        MainForm->PgSel = 4;
        MainForm->GoToSelectPage(MainForm->PgSel);
        QCOMPARE(MainForm->FPdfView->page(), 4);
        QCOMPARE(MainForm->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("006-007"));
        QCOMPARE(spreads, QVector<int>{4});
        QCOMPARE(MainForm->Viewer->PgSel(), 4); // one page pair, the window's own
    }
};

QTEST_MAIN(tst_MainFormViewer)
#include "tst_mainformviewer.moc"
