// The folder table of both roles, its case-blind resolution and the guard that
// keeps the emptying of temporary folders inside the current directory.
#include "shell/mainform/mainfolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace zant::shell;

// Runs setDirZANTs for a role name inside a throwaway current directory and compares the paths it
// fills in with ones built from cwd(). The slots share that one directory, so a folder made by one
// is seen by those after it. The guard is checked on its own, with a table of paths.
class tst_MainFolders : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_oldCwd;
    // Asks for the current path on each call instead of using m_dir.path(), as the system may
    // report the same folder under another spelling, for instance through a symbolic link.
    QString cwd() const { return QDir::currentPath() + QLatin1Char('/'); }

private Q_SLOTS:
    void initTestCase()
    {
        m_oldCwd = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    // Leaves the temporary folder before m_dir is destroyed, since some systems refuse to remove a
    // current directory.
    void cleanupTestCase() { QDir::setCurrent(m_oldCwd); }

    void teacherFolders()
    {
        MainFolders f;
        QVERIFY(setDirZANTs(f, QStringLiteral("rivovore"), QString()));
        QCOMPARE(f.DirResPgZT, cwd() + QStringLiteral("DUVuzi/DUVuzi/RsZT_E/res_PM/"));
        QCOMPARE(f.DirResCmZTE, cwd() + QStringLiteral("DUVuzi/DUVuzi/RsZT_E/res_CME/"));
        QCOMPARE(f.DirResCmZTP, cwd() + QStringLiteral("RODave/res_CMP/"));
        QCOMPARE(f.Dirzpdf, cwd() + QStringLiteral("DUVuzi/DUVuzi/RsZT_E/"));
        QCOMPARE(f.DirTempE, cwd() + QStringLiteral("DUVuzi/DUVuzi/TempE/"));
        QCOMPARE(f.DirTempP, cwd() + QStringLiteral("RODave/TempP/"));
        QCOMPARE(f.aConfigDir, cwd() + QStringLiteral("DUVuzi/DUVuzi/ConfigFiles/"));
    }

    void studentFolders()
    {
        MainFolders f;
        // A value set beforehand shows that the student role clears this field, not just that it
        // skips it.
        f.DirTempP = QStringLiteral("stale");
        QVERIFY(setDirZANTs(f, QStringLiteral("zeri"), cwd() + QStringLiteral("DUVuzi/StudentDir/Ana")));
        QCOMPARE(f.DirResPgZT, cwd() + QStringLiteral("DUVuzi/RsZT_E/res_PM/"));
        // The student's own folder, passed without a final slash, comes back with one.
        QCOMPARE(f.DirResCmZTE, cwd() + QStringLiteral("DUVuzi/StudentDir/Ana/"));
        QCOMPARE(f.DirResCmZTP, cwd() + QStringLiteral("RODave/res_CMP/"));
        QCOMPARE(f.Dirzpdf, cwd() + QStringLiteral("DUVuzi/RsZT_E/"));
        QCOMPARE(f.DirTempE, cwd() + QStringLiteral("DUVuzi/TempE/"));
        QVERIFY(f.DirTempP.isEmpty());
        QCOMPARE(f.aConfigDir, cwd() + QStringLiteral("DUVuzi/ConfigFiles/"));
    }

    void otherRoleChangesNothing()
    {
        MainFolders f;
        f.DirTempE = QStringLiteral("x");
        // Role names are matched by exact case: "Rivovore" is refused where "rivovore" is
        // accepted.
        QVERIFY(!setDirZANTs(f, QStringLiteral("Rivovore"), QString()));
        QCOMPARE(f.DirTempE, QStringLiteral("x"));
    }

    void existingFoldersResolveWithoutRegardToCase()
    {
        QVERIFY(QDir().mkpath(QStringLiteral("duvuzi/rszt_e/RES_pm")));
        MainFolders f;
        setDirZANTs(f, QStringLiteral("zeri"), QString());
        // The spelling found on disk wins over the table's: RES_pm, not res_PM.
        QCOMPARE(f.DirResPgZT, cwd() + QStringLiteral("duvuzi/rszt_e/RES_pm/"));
        QCOMPARE(textbookFolder(QStringLiteral("zeri")), cwd() + QStringLiteral("duvuzi/rszt_e/"));
        // Left in place, this folder would change the spelling of paths resolved later.
        QDir(QStringLiteral("duvuzi")).removeRecursively();
    }

    void insideCurrentDirGuard_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<bool>("inside");
        QTest::addRow("temp folder") << QStringLiteral("RODave/TempP/") << true;
        QTest::addRow("empty") << QString() << false;
        QTest::addRow("current directory") << QStringLiteral("./") << false;
        QTest::addRow("root") << QStringLiteral("/") << false;
        QTest::addRow("parent") << QStringLiteral("RODave/..") << false;
        QTest::addRow("outside") << QStringLiteral("/tmp") << false;
    }
    void insideCurrentDirGuard()
    {
        QFETCH(QString, dir);
        QFETCH(bool, inside);
        QVERIFY(QDir().mkpath(QStringLiteral("RODave/TempP")));
        // Empty and absolute rows go in unchanged; "RODave/.." becomes a path under cwd() that
        // leads back to the current directory itself, which the guard must refuse.
        const QString path = dir.isEmpty() || dir.startsWith(QLatin1Char('/')) ? dir : cwd() + dir;
        QCOMPARE(insideCurrentDir(path), inside);
    }
};

QTEST_GUILESS_MAIN(tst_MainFolders)
#include "tst_mainfolders.moc"
