// The embedded interpreter: printed lines, names kept between runs of one engine
// and gone with a new one, error texts, the one-engine rule, the empty module
// "spam" and an endless loop stopped.

#include "shell/tools/python/pythonengine.h"

#include "shared/core/errors.h"

#include <QSignalSpy>
#include <QtTest>

using zant::shell::PythonEngine;

class tst_PythonEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printsLineByLine()
    {
        PythonEngine e;
        const auto r = e.run({"import math", "print(math.pi)", "print (math.sin(1))", "print('a', end='')",
                              "print('b\\nc')", "print('ăîșț')"});
        QCOMPARE(r.error, QString());
        QCOMPARE(r.output, (QStringList{"3.141592653589793", "0.8414709848078965", "ab", "c", "ăîșț"}));
    }

    void emptyScript()
    {
        PythonEngine e;
        const auto r = e.run({});
        QCOMPARE(r.output, QStringList());
        QCOMPARE(r.error, QString());
    }

    void namesStayForTheNextRun()
    {
        PythonEngine e;
        QCOMPARE(e.run({"x = 6 * 7"}).error, QString());
        QCOMPARE(e.run({"print(x)"}).output, QStringList{"42"});
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("output");
        QTest::addColumn<QStringList>("errorParts");
        QTest::addRow("syntax error") << QStringList{"print('before')", "x = (1 +"} << QStringList{}
                                      << QStringList{"File \"<string>\", line 2", "SyntaxError"};
        QTest::addRow("runtime error") << QStringList{"print('before')", "y = 1 / 0", "print('after')"}
                                       << QStringList{"before"}
                                       << QStringList{"Traceback", "File \"<string>\", line 2",
                                                      "ZeroDivisionError: division by zero"};
        QTest::addRow("unknown name") << QStringList{"print(never_defined)"} << QStringList{}
                                      << QStringList{"NameError", "never_defined"};
        QTest::addRow("input reads nothing") << QStringList{"input()"} << QStringList{} << QStringList{"EOFError"};
    }
    void errors()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, output);
        QFETCH(QStringList, errorParts);
        PythonEngine e;
        const auto r = e.run(script);
        QCOMPARE(r.output, output);
        for (const QString &part : errorParts)
            QVERIFY2(r.error.contains(part), qPrintable(r.error));
        // The engine goes on after an error.
        QCOMPARE(e.run({"print(2)"}).output, QStringList{"2"});
    }

    void oneEngineAtATime()
    {
        auto *first = new PythonEngine;
        QVERIFY(PythonEngine::isRunning());
        QCOMPARE(first->run({"kept = 'old'"}).error, QString());
        try {
            PythonEngine second;
            QFAIL("a second engine started");
        } catch (const zant::AppError &e) {
            QCOMPARE(e.message(), PythonEngine::alreadyRunningMessage());
        }
        delete first;
        QVERIFY(!PythonEngine::isRunning());
        PythonEngine fresh;
        const auto r = fresh.run({"print(kept)"});
        QVERIFY2(r.error.contains(QStringLiteral("NameError")), qPrintable(r.error));
    }

    void spamModuleIsEmpty()
    {
        PythonEngine e;
        const auto r = e.run({"import spam", "print([n for n in dir(spam) if not n.startswith('__')])"});
        QCOMPARE(r.error, QString());
        QCOMPARE(r.output, QStringList{"[]"});
    }

    void endlessLoopIsStopped()
    {
        PythonEngine e;
        QSignalSpy finished(&e, &PythonEngine::finished);
        QSignalSpy output(&e, &PythonEngine::output);
        QVERIFY(e.ExecStrings({"print('started', flush=True)", "n = 0", "while True:", "    n += 1"}));
        QVERIFY(e.busy());
        QVERIFY(!e.ExecStrings({"print(1)"})); // one script at a time
        QTRY_COMPARE(output.size(), 1);
        e.stop();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QCOMPARE(finished[0][0].toString(), PythonEngine::stoppedMessage());
        QVERIFY(!e.busy());
        // The engine keeps working, with the loop's names.
        const auto r = e.run({"print(n > 0)"});
        QCOMPARE(r.error, QString());
        QCOMPARE(r.output, QStringList{"True"});
    }

    void destroyedWhileRunning()
    {
        auto *e = new PythonEngine;
        QVERIFY(e->ExecStrings({"while True:", "    pass"}));
        delete e; // stops the script and waits for it
        QVERIFY(!PythonEngine::isRunning());
        PythonEngine again;
        QCOMPARE(again.run({"print('ok')"}).output, QStringList{"ok"});
    }
};

QTEST_MAIN(tst_PythonEngine)
#include "tst_pythonengine.moc"
