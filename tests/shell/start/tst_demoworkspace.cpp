// The demo workspace places every sample file on the pages of both editions.
#include "shell/start/demoworkspace.h"
#include "shared/core/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zant::shell;

// Checks the sample lines by themselves and then a whole workspace built from a small sample
// folder. Both the teacher's and the student's package must hold the sample files and a list that
// places them on the pages.
class TestDemoWorkspace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linesFourToASpread()
    {
        const QStringList lines = demoSampleLines({"a.arcx", "b.itrs", "c.ocpx", "d.asfx", "e.ctbl"});
        // With index i the page is 2 * (i / 4) and the place across is picked by i % 4: index 4
        // gives page 2 and starts again at 0.08.
        QCOMPARE(lines, QStringList({"p000A0(0.08;0.12)a.arcx", "p000A1(0.28;0.12)b.itrs",
                                     "p000A2(0.58;0.12)c.ocpx", "p000A3(0.78;0.12)d.asfx",
                                     "p002A4(0.08;0.12)e.ctbl"}));
    }

    void samplesCopiedAndListed()
    {
        QTemporaryDir samples, root;
        for (const char *name : {"Întrebări.arcx", "README.md"}) {
            // The file object ends with each pass, which closes the file and writes it out before
            // the workspace is built.
            QFile f(samples.filePath(QString::fromUtf8(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("quiz");
        }
        makeDemoWorkspace(root.path(), 1, samples.path());
        for (const char *dir : {"DUVuzi/DUVuzi/RsZT_E/res_PM", "DUVuzi/RsZT_E/res_PM"}) {
            const QDir d(root.filePath(QString::fromLatin1(dir)));
            QVERIFY(d.exists(QStringLiteral("Întrebări.arcx")));
            // Only sample files are taken over, not everything in the folder.
            QVERIFY(!d.exists(QStringLiteral("README.md")));
            const QByteArray list = zant::readWhole(d.filePath(QStringLiteral("ResPM.txt")));
            QCOMPARE(list, QByteArray("\xEF\xBB\xBF") + QStringLiteral("p000A0(0.08;0.12)Întrebări.arcx\r\n").toUtf8());
        }
    }
};

QTEST_MAIN(TestDemoWorkspace)
#include "tst_demoworkspace.moc"
