// The launcher's refusals and the slot-boundary error reporting.
#include "shared/core/launcher.h"
#include "shared/ui/messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace zant;

class tst_Launcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void urls_data();
    void urls();
    void programsMustExist();
    void programIsCheckedWhereItIsStarted();
    void localFilesOpenByAbsoluteAddress();
    void guardedReportsErrors();
};

void tst_Launcher::urls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opened");
    QTest::addRow("http") << "http://example.org/a" << true;
    QTest::addRow("https") << "HTTPS://example.org" << true;
    QTest::addRow("mailto") << "mailto:a@b.ro" << true;
    QTest::addRow("mailto with the usual fields")
        << "mailto:a@b.ro?subject=Tem%C4%83&body=Bun%C4%83&cc=c@d.ro&BCC=e@f.ro" << true;
    QTest::addRow("mailto attaching a file") << "mailto:a@b.ro?attach=/home/prof/note.txt" << false;
    QTest::addRow("mailto attachment field") << "mailto:a@b.ro?subject=x&attachment=%2Fetc%2Fpasswd" << false;
    QTest::addRow("mailto unknown field") << "mailto:a@b.ro?X-Header=1" << false;
    QTest::addRow("http without host") << "http:/path/only" << false;
    QTest::addRow("https without host") << "https:" << false;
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

void tst_Launcher::programIsCheckedWhereItIsStarted()
{
    // A program "tool" in the current folder and another one on PATH: a bare name
    // is the one on PATH, checked and started at the same absolute path.
    QTemporaryDir here, bin;
    const auto makeTool = [](const QString &path) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    makeTool(here.filePath("tool"));
    const QString oldCwd = QDir::currentPath();
    const QByteArray oldPath = qgetenv("PATH");
    QDir::setCurrent(here.path());
    qputenv("PATH", QFile::encodeName(bin.path()));
    RecordingLauncher rec;
    // Not on PATH: "./tool" is never taken for "tool".
    QVERIFY(!rec.startProgram("tool", {}));
    QCOMPARE(startableProgram("tool"), QString());
    makeTool(bin.filePath("tool"));
    QVERIFY(rec.startProgram("tool", {"a"}));
    QCOMPARE(rec.calls.back().target, QFileInfo(bin.filePath("tool")).absoluteFilePath());
    // A name with a folder is taken from the current folder, made absolute.
    QVERIFY(rec.startProgram("./tool", {}));
    QCOMPARE(rec.calls.back().target, QFileInfo(here.filePath("tool")).absoluteFilePath());
    qputenv("PATH", oldPath);
    QDir::setCurrent(oldCwd);
}

void tst_Launcher::localFilesOpenByAbsoluteAddress()
{
    QTemporaryDir here;
    QFile f(here.filePath("-n.pdf"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString oldCwd = QDir::currentPath();
    QDir::setCurrent(here.path());
    const QString abs = QFileInfo(here.filePath("-n.pdf")).absoluteFilePath();
    QCOMPARE(localFileUrl("-n.pdf"), QUrl::fromLocalFile(abs));
    QVERIFY(localFileUrl("-n.pdf").toEncoded().startsWith("file:///"));
    RecordingLauncher rec;
    QVERIFY(rec.openDocument("-n.pdf"));
    QCOMPARE(rec.calls.back().target, abs);
    QVERIFY(rec.openFolder("."));
    QCOMPARE(rec.calls.back().target, QFileInfo(here.path()).absoluteFilePath());
    QDir::setCurrent(oldCwd);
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
