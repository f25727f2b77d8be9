// The settings window: its tabs and defaults, the icon pictures from the role's
// icons folder, the caption of a double-clicked cell and saving the grid.
#include "shell/mainform/tmainform.h"
#include "shell/settings/settingsgrid.h"
#include "shell/settings/tfsettings.h"
#include "shell/start/demoworkspace.h"
#include "shell/app/startup.h"
#include "shared/core/textfile.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace zant::shell;

// Starts the teacher edition once on a one-page demo workspace and runs the tests against the same
// live settings window. State therefore carries over from one slot to the next: captions, grid
// cells and caught messages stay as the previous test left them, and Qt Test runs the slots in the
// order they are declared. The grid widget takes row before column, while the window's own cell
// functions take column before row. The last test builds a second window, so that it can destroy
// it.
class tst_TFSettings : public QObject {
    Q_OBJECT
    QTemporaryDir m_config; // the program's settings file goes here, not into the user's
    QTemporaryDir m_dir;
    QString m_oldCwd;
    QStringList m_messages;

private Q_SLOTS:
    void initTestCase()
    {
        // Has to be set before startUp(), so that the program's settings file is looked for in the
        // temporary folder.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        m_oldCwd = QDir::currentPath();
        makeDemoWorkspace(m_dir.path(), 1);
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        // The icons must be in the package before start-up, which is when the window picks them
        // up. One lies inside the replaceable range and one outside it.
        QVERIFY(red.save(m_dir.filePath(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/icons/irs5.png"))));
        QVERIFY(red.save(m_dir.filePath(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/icons/irs0.png"))));
        QDir::setCurrent(m_dir.path());
        zant::setMessageSink([this](QWidget *, const QString &t) { m_messages << t; });
        startUp(Edition::Teacher);
        MainForm->showAndActivate();
    }
    void cleanupTestCase()
    {
        // Shut down while the workspace is still the current directory, then leave it so that it
        // can be removed.
        shutDown();
        QDir::setCurrent(m_oldCwd);
    }

    void tabsAndDefaults()
    {
        // This holds only until the first double click on a cell, which changes the title; the
        // test has to stay ahead of those that do so.
        QCOMPARE(FSettings->windowTitle(), QStringLiteral("Form1"));
        auto *tabs = FSettings->findChild<QTabWidget *>(QStringLiteral("TabControl1"));
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        QCOMPARE(captions, (QStringList{QStringLiteral("IconSetings"), QStringLiteral("Run Audio/Video Files"),
                                        QStringLiteral("GlobalLincks"), QStringLiteral("Images")}));
        QVERIFY(FSettings->findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->isChecked());
        QVERIFY(FSettings->findChild<QRadioButton *>(QStringLiteral("RadioButton4"))->isChecked());
        QVERIFY(!FSettings->useDefaultVideoPlayer());
        QVERIFY(!FSettings->useDefaultAudioPlayer());
        QCOMPARE(FSettings->findChild<QWidget *>(QStringLiteral("irs12"))->toolTip(), QStringLiteral("Aplicații C++"));
        QCOMPARE(FSettings->agrid1->columnCount(), 3);
        QCOMPARE(FSettings->agrid1->columnWidth(1), 500);
    }

    void iconsComeFromTheRoleFolder()
    {
        QCOMPARE(FSettings->irs[5]->picture().pixelColor(0, 0), QColor(Qt::red));
        // irs0 lies outside the replaceable panel and keeps its built-in picture.
        QCOMPARE(FSettings->irs[0]->picture(), TFSettings::builtInPicture(0));
        FSettings->Button2->click();
        // Both ends of the written range and one icon in the middle; number 37 must not appear.
        for (int n : {1, 5, 36})
            QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/icons/irs%1.png").arg(n))));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/icons/irs37.png"))));
    }

    void doubleClickOnOtherCellOnlySetsCaption()
    {
        // The arguments are column and row, in the order the caption shows them.
        FSettings->agrid1CellDblClick(1, 1);
        QCOMPARE(FSettings->windowTitle(), QStringLiteral("col1:row1"));
    }

    void cellDialogs()
    {
        QList<zant::FileDialogRequest> asked;
        // One answer for each dialog, in order. The empty one stands for a cancelled dialog, and
        // the list must last for as many dialogs as the clicks open.
        QStringList answers = {QStringLiteral("/opt/chosen.exe"), QString(), QStringLiteral("/opt/fe2.exe")};
        zant::setFileDialogHook([&](QWidget *, const zant::FileDialogRequest &r) {
            asked << r;
            return answers.takeFirst();
        });
        const QString before = FSettings->cellText(2, 3);
        // Cell (2, 3) offers the program dialog and keeps nothing of the choice.
        FSettings->agrid1CellDblClick(2, 3);
        QCOMPARE(FSettings->windowTitle(), QStringLiteral("col2:row3"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].title, QStringLiteral("qqq.www"));
        QCOMPARE(asked[0].fileName, QStringLiteral("Editor.exe"));
        // The hook did return a path here, so an unchanged cell shows that the choice is dropped
        // for this cell.
        QCOMPARE(FSettings->cellText(2, 3), before);
        // Cell (2, 1): a cancelled dialog changes nothing, a choice fills the cell.
        const QString was = FSettings->cellText(2, 1);
        FSettings->agrid1CellDblClick(2, 1);
        QCOMPARE(FSettings->cellText(2, 1), was);
        FSettings->agrid1CellDblClick(2, 1);
        QCOMPARE(FSettings->cellText(2, 1), QStringLiteral("/opt/fe2.exe"));
        // The hook refers to local variables of this test, so it must be gone before they are.
        zant::setFileDialogHook({});
    }

    void typedCellIsSavedAndReloaded()
    {
        // Row 1, column 2 of the widget is cell (2, 1) of the window. A cell never filled has no
        // item and item() gives null, so one is created; the table then owns it.
        FSettings->agrid1->item(1, 2) ? FSettings->agrid1->item(1, 2)->setText(QStringLiteral("/opt/fe"))
                                      : FSettings->agrid1->setItem(1, 2, new QTableWidgetItem(QStringLiteral("/opt/fe")));
        QCOMPARE(FSettings->cellText(2, 1), QStringLiteral("/opt/fe"));
        FSettings->Button1->click();
        // No test here clears the list, so this also covers the tests that ran before.
        QVERIFY(m_messages.isEmpty());
        SettingsGrid g;
        // The grid starts out empty, so size and texts can only come from the saved file.
        loadGridFile(g, m_dir.filePath(QStringLiteral("DUVuzi/DUVuzi/ConfigFiles/DefaultApps")));
        QCOMPARE(g.cell(2, 1), QStringLiteral("/opt/fe"));
        // A cell this test did not touch must be written as well.
        QCOMPARE(g.cell(1, 1), QStringLiteral("Editor formule"));
    }

    // Deleting the window while a cell is being edited makes the grid hand over the typed text.
    // This must happen while the object is still a TFSettings: once its destructor has run, only
    // the QWidget part is left, and slots of the window would work on destroyed members.
    void openCellEditorAtShutDownIsTakenWhileTheWindowIsWhole()
    {
        auto *w = new TFSettings;
        w->show();
        w->activateWindow();
        // focusWidget() below is null until the window is active.
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The grid lies on the second tab and has to be visible before a cell editor can take the
        // focus.
        w->findChild<QTabWidget *>(QStringLiteral("TabControl1"))->setCurrentIndex(1);
        QTableWidget *grid = w->agrid1;
        grid->setRowCount(2);
        grid->setItem(1, 1, new QTableWidgetItem(QStringLiteral("vechi")));
        // Every report of the grid must reach a whole settings window.
        int whole = 0, broken = 0;
        QString taken;
        connect(grid, &QTableWidget::cellChanged, this, [&](int row, int col) {
            // Once the TFSettings part is destroyed, the object reports itself as a plain QWidget
            // and the cast gives null, which tells the two cases apart.
            if (auto *s = qobject_cast<TFSettings *>(grid->window())) {
                ++whole;
                taken = s->cellText(col, row);
            } else {
                ++broken;
            }
        });
        grid->setCurrentCell(1, 1);
        grid->editItem(grid->item(1, 1));
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && grid->isAncestorOf(editor));
        // Setting the property by name avoids tying the test to the class of the editor, and
        // leaves the text typed but not yet committed.
        editor->setProperty("text", QStringLiteral("editor nou"));
        // Count only what the deletion itself causes.
        whole = 0;
        delete w;
        QCOMPARE(broken, 0);
        QCOMPARE(whole, 1);
        QCOMPARE(taken, QStringLiteral("editor nou"));
    }
};

QTEST_MAIN(tst_TFSettings)
#include "tst_tfsettings.moc"
