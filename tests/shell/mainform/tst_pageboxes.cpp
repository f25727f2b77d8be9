// A page's script boxes (alert, confirm, prompt) in the program as it runs: the HTML
// editor opened from the main window's menu (a window of the main window), its page
// run in the editor's web view. While a box waits, the main window stays usable; each
// box shows over the editor, active and focused, as tall as its texts (the page's file
// chooser blocks only the editor as well); the program's
// end while a box waits closes the box as cancelled and ends as ever.
#include "shell/mainform/tmainform.h"
#include "shell/mainform/mainmenus.h"
#include "shell/start/tfp.h"
#include "shell/summary/tfreszant.h"
#include "shell/tools/html/tfhtmleditor.h"
#include "shared/web/localweb.h"
#include "tests/shell/mainform/creatorwork.h"
#include "tests/support/testsupport.h"
#include "tests/support/webscript.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

using namespace zant::shell::test;
using zant::test::kSlowWaitMs;

namespace {

// The HTML editor as the program opens it: its menu entry in the main window.
TFHTMLEditor *openEditor()
{
    const QList<QAction *> entries = MainForm->findChildren<QAction *>(QStringLiteral("MenuItem67"));
    if (entries.isEmpty())
        return nullptr;
    entries.first()->trigger();
    return FHTMLEditor && FHTMLEditor->isVisible() ? FHTMLEditor.data() : nullptr;
}

// Runs the page in the editor's web view ("Run in EDGE FNC  WB") and waits until
// it set its title to "ready".
void runPage(TFHTMLEditor *editor, const QString &html)
{
    editor->Memo1->setPlainText(html);
    QTest::mouseClick(editor->Button5, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(editor->EDGEWB->title(), QStringLiteral("ready"), kSlowWaitMs);
}

// Presses the page's button "ask" as the user does.
void pressAsk(TFHTMLEditor *editor)
{
    zant::test::userClick(editor->EDGEWB, QStringLiteral("ask"), kSlowWaitMs);
}

// Clicks the widget through its window, as the window system delivers a click:
// what blocks the window (a modal box) blocks the click.
void windowClick(QWidget *w)
{
    QWidget *window = w->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(window, w->rect().center()));
}

QString askingPage(const QString &call)
{
    return QStringLiteral("<html><body><button id=\"ask\" onclick=\"document.title = 'got ' + String(%1)\">"
                          "Întreabă</button><script>document.title = 'ready';</script></body></html>")
        .arg(call);
}

} // namespace

class tst_PageBoxes : public QObject {
    Q_OBJECT
    CreatorSession m_s;

private Q_SLOTS:
    void initTestCase() { m_s.initTestCase(); }
    void cleanupTestCase() { m_s.cleanupTestCase(); }
    void init() { m_s.init(3); }
    void cleanup() { m_s.cleanup(); }

    // While the page's box waits, the main window's buttons work: its next-page
    // button shows the next page and "Summary" opens the summary; the editor's
    // own window takes no click. Then the box answers as ever.
    void mainWindowStaysUsableWhileABoxWaits_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("got");
        QTest::addRow("alert") << "alert('Salut')" << "undefined";
        QTest::addRow("confirm") << "confirm('Mergem?')" << "true";
        QTest::addRow("prompt") << "prompt('Numele?', 'Ana')" << "Ana";
    }
    void mainWindowStaysUsableWhileABoxWaits()
    {
        QFETCH(QString, call);
        QFETCH(QString, got);
        QPointer<TFHTMLEditor> editor = openEditor();
        QVERIFY(editor);
        QCOMPARE(editor->parentWidget(), MainForm.data());
        runPage(editor, askingPage(call));
        if (QTest::currentTestFailed())
            return;
        auto *next = MainForm->findChild<QAbstractButton *>(QStringLiteral("SBNextPage"));
        QVERIFY(next && next->isEnabled());
        const int page = MainForm->PgSel;
        int editorClicks = 0;
        connect(editor->Button7, &QPushButton::clicked, this, [&] { ++editorClicks; });
        bool done = false;
        bool summaryShown = false;
        QTimer actor;
        connect(&actor, &QTimer::timeout, &actor, [&] {
            QDialog *box = zant::test::shownPageBox();
            if (!box)
                return;
            actor.stop();
            windowClick(next);
            windowClick(MainForm->Menus->Button16);
            summaryShown = FResZANT && FResZANT->isVisible();
            if (FResZANT)
                FResZANT->close();
            windowClick(editor->Button7);
            QTest::mouseClick(box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            done = true;
        });
        actor.start(20);
        pressAsk(editor);
        QTRY_VERIFY_WITH_TIMEOUT(done, kSlowWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(editor->EDGEWB->title(), QStringLiteral("got ") + got, kSlowWaitMs);
        QCOMPARE(MainForm->PgSel, page + 1);
        QVERIFY(summaryShown);
        QCOMPARE(editorClicks, 0);
    }

    // The page's file chooser, asked for by a click on its file field, blocks the
    // editor alone too: while it waits the main window's next-page button works and
    // the editor takes no click; it shows over the editor, in Romanian, saying that
    // the page asks.
    void mainWindowStaysUsableWhileAChooserWaits()
    {
        zant::setFileDialogHook({}); // the program's own chooser
        const auto answerAgain = qScopeGuard([this] {
            zant::setFileDialogHook(zant::test::answerFileDialogsFrom(m_s.answers, m_s.requests));
        });
        QPointer<TFHTMLEditor> editor = openEditor();
        QVERIFY(editor);
        runPage(editor, QStringLiteral(
            "<html><body><input id=\"file\" type=\"file\" onchange=\"document.title = 'chose'\">"
            "<button id=\"ask\" onclick=\"document.getElementById('file').click()\">Alege</button>"
            "<script>document.title = 'ready';</script></body></html>"));
        if (QTest::currentTestFailed())
            return;
        auto *next = MainForm->findChild<QAbstractButton *>(QStringLiteral("SBNextPage"));
        QVERIFY(next && next->isEnabled());
        const int page = MainForm->PgSel;
        int editorClicks = 0;
        connect(editor->Button7, &QPushButton::clicked, this, [&] { ++editorClicks; });
        QString shown;
        QTimer actor;
        connect(&actor, &QTimer::timeout, &actor, [&] {
            QFileDialog *chooser = zant::test::shownFileDialog();
            if (!chooser)
                return;
            actor.stop();
            windowClick(next);
            windowClick(editor->Button7);
            shown = QStringLiteral("%1|%2").arg(chooser->windowTitle(), chooser->labelText(QFileDialog::Reject));
            chooser->reject();
        });
        actor.start(20);
        pressAsk(editor);
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), kSlowWaitMs);
        QCOMPARE(shown, QStringLiteral("Pagina web din această fereastră (nu programul) cere un fișier|Anulează"));
        QCOMPARE(MainForm->PgSel, page + 1);
        QCOMPARE(editorClicks, 0);
    }

    // Several boxes in a row (the third on offers to silence the page): each
    // shows over the editor, is the active window with the focus in it (Return
    // answers it), and shows every label whole and as tall as its text.
    void eachBoxShowsOverThePageWindow()
    {
        QPointer<TFHTMLEditor> editor = openEditor();
        QVERIFY(editor);
        runPage(editor, QStringLiteral(
            "<html><body><button id=\"ask\" onclick=\"run()\">Întreabă</button><script>"
            "function run() { var got = [];"
            "  got.push(String(alert('Pagina spune ceva.')));"
            "  got.push(String(confirm('Continuăm cu exercițiul următor?')));"
            "  got.push(String(prompt('Cât face 6 x 7?', '42')));"
            "  got.push(String(alert('Încă un mesaj, cu o casetă de bifat sub el.')));"
            "  got.push(String(confirm('Și încă o întrebare?')));"
            "  got.push(String(alert('Ultimul mesaj.')));"
            "  document.title = 'done ' + got.join(','); }"
            "document.title = 'ready';</script></body></html>"));
        if (QTest::currentTestFailed())
            return;
        QStringList problems;
        int boxes = 0;
        QPointer<QDialog> seen;
        QElapsedTimer shownFor;
        QString last;
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, &answerer, [&] {
            QDialog *box = zant::test::shownPageBox();
            if (!box)
                return;
            if (box != seen) {
                seen = box;
                ++boxes;
                shownFor.start();
            }
            // The window system places, sizes and activates the box after it shows.
            last = zant::test::pageBoxProblem(box, editor);
            if (!last.isEmpty() && shownFor.elapsed() < kSlowWaitMs / 3)
                return;
            if (!last.isEmpty()) {
                problems << QStringLiteral("box %1: %2").arg(boxes).arg(last);
                box->reject();
                return;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        answerer.start(20);
        pressAsk(editor);
        QTRY_VERIFY_WITH_TIMEOUT(editor->EDGEWB->title().startsWith(QLatin1String("done ")), kSlowWaitMs * 3);
        answerer.stop();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QCOMPARE(boxes, 6);
        QCOMPARE(editor->EDGEWB->title(), QStringLiteral("done undefined,true,42,undefined,true,undefined"));
    }

    // The program's end while a box waits (the main window's "Exit", the editor's
    // unsaved page discarded), in the program's own event loop as it runs: the
    // loop ends as ever (the box's loop with it), the box closes as cancelled, and
    // the windows are deleted afterwards as at the program's end.
    void programEndsUnderABox_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addRow("alert") << "alert('Salut')";
        QTest::addRow("confirm") << "confirm('Mergem?')";
        QTest::addRow("prompt") << "prompt('Numele?', 'Ana')";
    }
    void programEndsUnderABox()
    {
        QFETCH(QString, call);
        QPointer<TFHTMLEditor> editor = openEditor();
        QVERIFY(editor);
        runPage(editor, askingPage(call));
        if (QTest::currentTestFailed())
            return;
        zant::test::QuestionAnswerer discard(QMessageBox::Discard);
        QPointer<QDialog> box;
        QTimer actor;
        connect(&actor, &QTimer::timeout, &actor, [&] {
            if (!(box = zant::test::shownPageBox()))
                return;
            actor.stop();
            QTest::mouseClick(MainForm->Button1, Qt::LeftButton); // "Exit"
        });
        actor.start(20);
        QTimer::singleShot(0, editor, [editor] { pressAsk(editor); });
        // Should the end not come, the run stops all the same.
        bool stoppedByTest = false;
        QTimer::singleShot(kSlowWaitMs * 2, qApp, [&] {
            stoppedByTest = true;
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
        QVERIFY(!stoppedByTest);
        QVERIFY(!actor.isActive());
        QCOMPARE(discard.asked.size(), 1);
        QVERIFY(!FP->isVisible());
        QVERIFY(!MainForm->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!box || !box->isVisible(), kSlowWaitMs);
        // As at the program's end: the windows are deleted, the editor's view with them.
        m_s.cleanup();
        QVERIFY(!editor);
        m_s.init(3); // for the test's own cleanup
    }
};

QTEST_MAIN(tst_PageBoxes)
#include "tst_pageboxes.moc"
