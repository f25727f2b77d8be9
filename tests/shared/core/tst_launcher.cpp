// The launcher's refusals and the slot-boundary error reporting.
#include "shared/core/launcher.h"
#include "shared/ui/messages.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zant;

class tst_Launcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void urls_data();
    void urls();
    void programsMustExist();
    void guardedReportsErrors();
};

void tst_Launcher::urls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    QTest::addRow("http") << "http://example.org/a" << true;
    QTest::addRow("https") << "HTTPS://example.org" << true;
    QTest::addRow("mailto") << "mailto:a@b.ro" << true;
    QTest::addRow("file") << "file:///etc/passwd" << false;
    QTest::addRow("javascript") << "javascript:alert(1)" << false;
    QTest::addRow("no scheme") << "www.example.org" << false;
}

void tst_Launcher::urls()
{
    QFETCH(QString, url);
    QFETCH(bool, opened);
    RecordingLauncher rec;
    QCOMPARE(rec.openUrl(QUrl(url)), opened);
    QCOMPARE(rec.calls.size(), size_t(opened ? 1 : 0));
}

void tst_Launcher::programsMustExist()
{
    QTemporaryDir dir;
    const QString prog = dir.filePath("tool");
    RecordingLauncher rec;
    QVERIFY(!rec.startProgram(prog, {"x"}));
    QFile f(prog);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    QVERIFY(!rec.startProgram(prog, {"x"})); // not executable
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(rec.startProgram(prog, {"a b", "; rm -rf"}));
    QCOMPARE(rec.calls.back().args, QStringList({"a b", "; rm -rf"}));
}

void tst_Launcher::guardedReportsErrors()
{
    QStringList shown;
    setMessageSink([&](QWidget *, const QString &t) { shown << t; });
    QVERIFY(guarded(nullptr, [] {}));
    QVERIFY(!guarded(nullptr, [] { throw UserError(QStringLiteral("Invalid Student Name")); }));
    QVERIFY(!guarded(nullptr, [] { throw std::runtime_error("boom"); }));
    QCOMPARE(shown, QStringList({"Invalid Student Name", "boom"}));
    setMessageSink({});
}

QTEST_MAIN(tst_Launcher)
#include "tst_launcher.moc"
