// The Python console driven like a user: the initial script, a second run,
// names kept, errors in the message box, loading and saving scripts, the
// one-console rule through the menu entry, fresh names after closing, and an
// endless loop stopped from the window.

#include "shell/tools/python/pythonengine.h"
#include "shell/tools/python/tfpyinter.h"
#include "tests/support/testsupport.h"

#include "shared/kit/kindregistry.h"
#include "shared/ui/messages.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Clicks "Execute script" and waits for the run to end.
void execute(TFPyInter &w)
{
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w.Button1->isEnabled(), 20000);
}
} // namespace

class tst_PyInter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initialScriptPrintsPiAndSine()
    {
        zant::test::Workspace ws;
        TFPyInter w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Demo of PointF"));
        QCOMPARE(w.size(), QSize(940, 516));
        QCOMPARE(w.MMemo->toPlainText(), QStringLiteral("import math\nprint(math.pi)\nprint (math.sin(1))"));
        QCOMPARE(w.MMemo->lineWrapMode(), QPlainTextEdit::NoWrap);
        w.show();
        execute(w);
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("3.141592653589793\n0.8414709848078965"));
        // A second run empties the output first.
        execute(w);
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("3.141592653589793\n0.8414709848078965"));
        QVERIFY(ws.messages.isEmpty());
        zant::test::grabToFile(&w, QStringLiteral("pyconsole"));
    }

    void namesKeptAndErrorsShown()
    {
        zant::test::Workspace ws;
        TFPyInter w;
        w.MMemo->setPlainText(QStringLiteral("nume = 'Ană'"));
        execute(w);
        w.MMemo->setPlainText(QStringLiteral("print(nume)"));
        execute(w);
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("Ană"));
        w.MMemo->setPlainText(QStringLiteral("print('întâi')\nprint(1/0)"));
        execute(w);
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("întâi")); // what was printed stays
        QCOMPARE(ws.messages.size(), 1);
        QVERIFY(ws.messages[0].contains(QStringLiteral("ZeroDivisionError: division by zero")));
        QVERIFY(ws.messages[0].contains(QStringLiteral("File \"<string>\", line 2")));
        w.MMemo->setPlainText(QStringLiteral("def f(:\n  pass"));
        execute(w);
        QCOMPARE(ws.messages.size(), 2);
        QVERIFY2(ws.messages[1].contains(QStringLiteral("SyntaxError")), qPrintable(ws.messages[1]));
    }

    void loadAndSaveScripts()
    {
        zant::test::Workspace ws;
        TFPyInter w;
        w.MMemo->setPlainText(QStringLiteral("print('școală')"));
        ws.dialogAnswers.push_back(ws.path(QStringLiteral("lectie")));
        QTest::mouseClick(w.Button3, Qt::LeftButton);
        QCOMPARE(ws.dialogRequests.last().filter, QStringLiteral("Python files|*.py|Text files|*.txt|All files|*.*"));
        QCOMPARE(zant::test::readBytes(ws.path(QStringLiteral("lectie.py"))), QByteArray("print('\xC8\x99\x63oal\xC4\x83')\n"));
        // The load replaces the cleared script, once that is let go.
        w.MMemo->clear();
        zant::test::QuestionAnswerer discard(QMessageBox::Discard);
        ws.dialogAnswers.push_back(ws.path(QStringLiteral("lectie.py")));
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QCOMPARE(discard.asked.size(), 1);
        QCOMPARE(w.MMemo->toPlainText(), QStringLiteral("print('școală')\n"));
        // Cancelled dialogs change nothing.
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QCOMPARE(w.MMemo->toPlainText(), QStringLiteral("print('școală')\n"));
        QVERIFY(ws.messages.isEmpty());
    }

    void oneConsoleThroughTheMenuEntry()
    {
        zant::test::Workspace ws;
        zant::kit::KindRegistry registry;
        zantRegisterPython(registry);
        QWidget main;
        main.show();
        // The menu entry's handler: the window or the engine's error in a message box.
        auto open = [&]() -> TFPyInter * {
            QWidget *w = nullptr;
            zant::guarded(&main, [&] { w = registry.openWindow(QStringLiteral("MenuItem66"), &main); });
            return qobject_cast<TFPyInter *>(w);
        };
        TFPyInter *first = open();
        QVERIFY(first);
        QCOMPARE(FPyInter.data(), first);
        QCOMPARE(first->parentWidget(), &main);
        first->MMemo->setPlainText(QStringLiteral("secret = 7"));
        execute(*first);
        QVERIFY(!open());
        QCOMPARE(ws.messages, QStringList{zant::shell::PythonEngine::alreadyRunningMessage()});
        QPointer<TFPyInter> firstAlive(first);
        zant::test::QuestionAnswerer discard(QMessageBox::Discard); // the typed scripts are let go
        first->close();
        QTRY_VERIFY(!firstAlive);
        TFPyInter *second = open();
        QVERIFY(second);
        second->MMemo->setPlainText(QStringLiteral("print(secret)"));
        execute(*second);
        QCOMPARE(ws.messages.size(), 2);
        QVERIFY(ws.messages[1].contains(QStringLiteral("NameError")));
        second->close();
    }

    void endlessLoopStoppedFromTheWindow()
    {
        zant::test::Workspace ws;
        TFPyInter w;
        w.show();
        QVERIFY(!w.Button4->isEnabled());
        w.MMemo->setPlainText(QStringLiteral("print('loop', flush=True)\nwhile True:\n    pass"));
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QVERIFY(!w.Button1->isEnabled());
        QVERIFY(w.Button4->isEnabled());
        // The window goes on answering while the script runs.
        QTRY_COMPARE(w.Memo1->toPlainText(), QStringLiteral("loop"));
        QTest::keyClicks(w.MMemo, QStringLiteral("#"));
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.Button1->isEnabled(), 10000);
        QCOMPARE(ws.messages, QStringList{zant::shell::PythonEngine::stoppedMessage()});
        w.MMemo->setPlainText(QStringLiteral("print('again')"));
        execute(w);
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("again"));
    }
};

QTEST_MAIN(tst_PyInter)
#include "tst_pyinter.moc"
