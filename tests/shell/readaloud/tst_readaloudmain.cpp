// The textbook's text selection reaches the read-aloud window: in "SelectareText"
// mode a rectangle dragged on the page fills red1 and shows the window as a child of
// the main window, centred on the screen.

#include "shell/app/startup.h"
#include "shell/mainform/tmainform.h"
#include "shell/start/demoworkspace.h"
#include "shell/start/tfp.h"
#include "shell/viewer/pdfview.h"
#include "shell/viewer/textbookviewer.h"
#include "shell/windows/startwindows.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/kitcore.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/messages.h"
#include "shared/ui/ondemand.h"
#include "shared/ui/screen.h"

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

void zantRegisterMediaPlayers(zant::kit::KindRegistry &r);

using namespace zant::shell;

class tst_ReadAloudMain : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_oldCwd;

private Q_SLOTS:
    void initTestCase()
    {
        m_oldCwd = QDir::currentPath();
        zant::setMessageSink([](QWidget *, const QString &) {});
        zantRegisterMediaPlayers(zant::kit::KindRegistry::instance());
        makeDemoWorkspace(m_dir.path(), 3);
        QDir::setCurrent(m_dir.path());
        startUp(Edition::Teacher);
        FP->Button1->click();
        QTRY_VERIFY(MainForm && MainForm->isVisible());
    }
    void cleanupTestCase()
    {
        shutDown();
        QDir::setCurrent(m_oldCwd);
    }

    void selectionFillsTheWindow()
    {
        // Built hidden on first use: the start-up does not build it.
        QVERIFY(!FSelText);
        zant::onDemand(FSelText)->red1->AddText(QStringLiteral("text of before"));
        QVERIFY(!FSelText->isVisible());
        auto *view = MainForm->FPdfView;
        QTRY_VERIFY(!view->text().text.isEmpty());
        const auto &t = view->text();
        int first = 0;
        while (first < t.text.size() && t.text.at(first).isSpace())
            ++first;
        const QRectF r = view->toView(t.rangeRects(first, first + 3).first());
        QSignalSpy sel(MainForm->Viewer, &zant::viewer::TextbookViewer::textSelected);
        MainForm->findChild<QAction *>(QStringLiteral("MenuItem42"))->trigger();
        const QPoint a = r.topLeft().toPoint() - QPoint(2, 2), b = r.bottomRight().toPoint() + QPoint(2, 2);
        QTest::mousePress(view, Qt::LeftButton, {}, a);
        QTest::mouseMove(view, (a + b) / 2);
        QTest::mouseMove(view, b);
        QTest::mouseRelease(view, Qt::LeftButton, {}, b);
        QCOMPARE(sel.count(), 1);
        const QString selected = sel.first().first().toString();
        QVERIFY(!selected.isEmpty());
        QTRY_VERIFY(FSelText->isVisible());
        QCOMPARE(FSelText->parentWidget(), static_cast<QWidget *>(MainForm.data()));
        QVERIFY(FSelText->isWindow());
        QString shown = FSelText->red1->GetAsText();
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(shown, selected);
        QCOMPARE(FSelText->pos(), zant::kit::screenCentredPos(zant::screenSize(), FSelText->size()));
        FSelText->close(); // hidden, kept for the run
        QVERIFY(!FSelText->isVisible());
        QVERIFY(FSelText);
    }

    // Last: closing the main window frees the newest video window, not an older one.
    void closingTheMainWindowFreesTheNewestVideoWindow()
    {
        auto &reg = zant::kit::KindRegistry::instance();
        QPointer<QWidget> older = reg.openPlayer(QStringLiteral(".mp4"), QString(), MainForm, true, MainForm);
        QPointer<QWidget> newer = reg.openPlayer(QStringLiteral(".mp4"), QString(), MainForm, true, MainForm);
        QVERIFY(older && newer);
        MainForm->FormClose();
        QVERIFY(!newer);
        QVERIFY(older);
        delete older.data();
    }
};

QTEST_MAIN(tst_ReadAloudMain)
#include "tst_readaloudmain.moc"
