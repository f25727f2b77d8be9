// Changing the resource lists without windows: type lists, margin extensions, line
// replacement, new names, the tidy of the on-page folder, resets, the margin add with
// its file, and a list save that is killed part-way.
#include "shell/resources/resourceedit.h"
#include "shell/resources/resourcelists.h"

#include "shared/core/errors.h"
#include "shared/core/random.h"
#include "shared/core/textfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace zant::shell;

namespace {
void touch(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
QStringList names(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
const QByteArray kBom("\xEF\xBB\xBF");
} // namespace

class tst_ResourceEdit : public QObject {
    Q_OBJECT
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
    QString path(const QString &rel) const { return m_dir->filePath(rel); }

private Q_SLOTS:
    void init()
    {
        m_oldCwd = QDir::currentPath();
        m_dir = new QTemporaryDir;
        QDir::setCurrent(m_dir->path());
    }
    void cleanup()
    {
        QDir::setCurrent(m_oldCwd);
        delete m_dir;
    }

    void typeLists()
    {
        const QStringList &page = resourceTypes(false), &margin = resourceTypes(true);
        QCOMPARE(page.size(), 41);
        QCOMPARE(margin.size(), 41);
        for (int i = 0; i < 41; ++i)
            if (i != 28)
                QCOMPARE(margin.at(i), page.at(i));
        QCOMPARE(page.at(28), QStringLiteral("CrossWord Scolar |*.rbsc"));
        QCOMPARE(margin.at(28), QStringLiteral("CrossWord Scolar Scolare|*.rbsc"));
        QCOMPARE(page.at(15), kLinkType);
        QCOMPARE(page.at(35), kTypeSeparator);
        QCOMPARE(page.at(19), QStringLiteral("Alegere Multiplă|*.arcx"));
        QCOMPARE(page.at(40), QStringLiteral("HTML Arhivate|*.zip"));
    }

    void marginExtensions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addRow("txt") << "notes.txt" << true;
        QTest::addRow("no extension") << "README" << true;
        QTest::addRow("b1rc") << "quiz.b1rc" << false;
        QTest::addRow("ascv") << "quiz.ascv" << false;
        QTest::addRow("upper case") << "Fisa.PDF" << false;
        QTest::addRow("exep") << "joc.exep" << false;
        QTest::addRow("last dot counts") << "a.pdf.zip" << true;
        QTest::addRow("htm") << "pagina.htm" << true;
    }
    void marginExtensions()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(marginExtensionAccepted(name), accepted);
    }

    void addToList()
    {
        QStringList l = {"p012A1(0.1;0.2)a.pdf", "p012A12(0.3;0.4)b.pdf", "p012A1(0.5;0.5)c.pdf", "loose"};
        AddToLBox3(l, "p012A1(0.9;0.9)d.pdf");
        QCOMPARE(l, QStringList({"p012A1(0.1;0.2)a.pdf", "p012A12(0.3;0.4)b.pdf", "loose", "p012A1(0.9;0.9)d.pdf"}));
        AddToLBox3(l, "no bracket");
        QCOMPARE(l.last(), QStringLiteral("no bracket"));
        QVERIFY(deleteLastNamed(l, "p012A12"));
        QCOMPARE(l.size(), 4);
        QVERIFY(!deleteLastNamed(l, "p012A"));
        QStringList m = {"p004\\a.pdf", "p005\\a.pdf", "p004\\a.pdf"};
        QVERIFY(deleteLastLine(m, "p004\\a.pdf"));
        QCOMPARE(m, QStringList({"p004\\a.pdf", "p005\\a.pdf"}));
        QVERIFY(!deleteLastLine(m, "p006\\a.pdf"));
    }

    void lineFiles()
    {
        QCOMPARE(pageLineFile("p004A5(0.1;0.2)joc.exep:p01"), QStringLiteral("joc.exep"));
        QCOMPARE(pageLineFile("p004A5(0.1;0.2)Lecția 1.pdf"), QStringLiteral("Lecția 1.pdf"));
        QCOMPARE(pageLineFile("p004A5(0.1;0.2)"), QString());
        QCOMPARE(pageLineFile("none"), QString());
        QCOMPARE(marginLine(37, "fisa.pdf"), QStringLiteral("p037\\fisa.pdf"));
        QCOMPARE(marginLineFile("p037\\fisa.pdf"), QStringLiteral("fisa.pdf"));
        QCOMPARE(labLinkLines({"p000A1(0;0)menuitem59.lkin", "p000A2(0;0)MenuItem59.lkin", "p000A3(0;0)a.pdf"}),
                 QStringList({"p000A1(0;0)menuitem59.lkin"}));
    }

    void newNames()
    {
        zant::SetRandSeed(7);
        const QString first = drawResourceName({});
        zant::SetRandSeed(7);
        QCOMPARE(drawResourceName({}), first);
        // A taken name is drawn again.
        zant::SetRandSeed(7);
        const QString second = drawResourceName({first});
        QVERIFY(second != first);
        QStringList all;
        for (int n = 0; n < 1000; ++n)
            all << QStringLiteral("A%1").arg(n);
        QCOMPARE(drawResourceName(all), QString());
        all.removeAll(QStringLiteral("A999"));
        QCOMPARE(drawResourceName(all), QStringLiteral("A999"));
    }

    void tidyDeletesOnlyUnnamedPlainFiles()
    {
        const QString dir = path("res_PM/");
        touch(dir + "ResPM.txt");
        touch(dir + "named.pdf");
        touch(dir + "joc.exep");
        touch(dir + "stray.txt");
        touch(dir + ".hidden");
        touch(dir + "sub/inner.txt");
        touch(path("outside.pdf"), "keep");
        QVERIFY(QFile::link(path("outside.pdf"), dir + "link.pdf"));
        const QStringList lines = {"p000A1(0.1;0.1)named.pdf", "p000A2(0.2;0.2)joc.exep:p07", "p000A3(0;0)x.link"};
        const QStringList deleted = tidyPageFolder(dir, lines, "ResPM.txt");
        QCOMPARE(deleted, QStringList({".hidden", "stray.txt"}));
        QCOMPARE(names(dir), QStringList({"ResPM.txt", "joc.exep", "link.pdf", "named.pdf", "sub"}));
        QCOMPARE(bytesOf(path("outside.pdf")), QByteArray("keep"));
        QCOMPARE(names(dir + "sub"), QStringList({"inner.txt"}));
    }

    void deletingAResourceFile()
    {
        const QString dir = path("res_CMP/");
        touch(dir + "a.pdf");
        touch(path("outside.pdf"), "keep");
        QVERIFY(QFile::link(path("outside.pdf"), dir + "l.pdf"));
        QVERIFY(!deleteResourceFile(dir, "../outside.pdf"));
        QVERIFY(!deleteResourceFile(dir, ".."));
        QVERIFY(!deleteResourceFile(dir, "l.pdf"));
        QVERIFY(!deleteResourceFile(dir, "https://x.ro.link"));
        QVERIFY(deleteResourceFile(dir, "a.pdf"));
        QCOMPARE(names(dir), QStringList({"l.pdf"}));
        QCOMPARE(bytesOf(path("outside.pdf")), QByteArray("keep"));
    }

    void emptyingKeepsTheList()
    {
        const QString dir = path("res_PM/");
        touch(dir + "ResPM.txt", "list");
        touch(dir + "a.pdf");
        touch(dir + "sub/b.pdf");
        touch(path("outside/c.pdf"), "keep");
        QVERIFY(QFile::link(path("outside"), dir + "folderlink"));
        QVERIFY(emptyFolderExcept(dir, "ResPM.txt"));
        QCOMPARE(names(dir), QStringList({"ResPM.txt"}));
        QCOMPARE(bytesOf(dir + "ResPM.txt"), QByteArray("list"));
        QCOMPARE(bytesOf(path("outside/c.pdf")), QByteArray("keep"));
        // Never the current directory itself, nothing outside it, no empty path.
        QVERIFY(!emptyFolderExcept(QString(), "x"));
        QVERIFY(!emptyFolderExcept(QDir::currentPath() + "/", "x"));
        QVERIFY(!emptyFolderExcept(QDir::tempPath() + "/", "x"));
        QVERIFY(QFile::exists(path("outside/c.pdf")));
    }

    void copyingWhole()
    {
        touch(path("src.pdf"), "new bytes");
        touch(path("dir/old.pdf"), "old");
        copyWhole(path("src.pdf"), path("dir/old.pdf"));
        QCOMPARE(bytesOf(path("dir/old.pdf")), QByteArray("new bytes"));
        // Onto itself: nothing happens, nothing is lost.
        copyWhole(path("dir/old.pdf"), path("dir/old.pdf"));
        QCOMPARE(bytesOf(path("dir/old.pdf")), QByteArray("new bytes"));
        // A link at the destination is replaced, its target untouched.
        touch(path("target.pdf"), "target");
        QVERIFY(QFile::link(path("target.pdf"), path("dir/l.pdf")));
        copyWhole(path("src.pdf"), path("dir/l.pdf"));
        QVERIFY(!QFileInfo(path("dir/l.pdf")).isSymLink());
        QCOMPARE(bytesOf(path("target.pdf")), QByteArray("target"));
        QVERIFY_THROWS_EXCEPTION(zant::IoError, copyWhole(path("missing.pdf"), path("dir/old.pdf")));
        QCOMPARE(bytesOf(path("dir/old.pdf")), QByteArray("new bytes"));
    }

    void pageListEncodings_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("utf8Mark");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("as loaded, plain") << "p000A1(0.5;0.25)a.pdf" << false << QByteArray("p000A1(0.5;0.25)a.pdf\r\n");
        QTest::addRow("as loaded, code page") << "p000A1(0;0)ă.pdf" << false << QByteArray("p000A1(0;0)\xE3.pdf\r\n");
        QTest::addRow("a letter the code page lacks") << "p000A1(0;0)ș.pdf" << false
                                                      << kBom + QByteArray("p000A1(0;0)\xC8\x99.pdf\r\n");
        QTest::addRow("loaded with a mark") << "p000A1(0;0)a.pdf" << true << kBom + QByteArray("p000A1(0;0)a.pdf\r\n");
    }
    void pageListEncodings()
    {
        QFETCH(QString, line);
        QFETCH(bool, utf8Mark);
        QFETCH(QByteArray, bytes);
        writePageList(path("ResPM.txt"), {line}, utf8Mark);
        QCOMPARE(bytesOf(path("ResPM.txt")), bytes);
        QCOMPARE(readListFile(path("ResPM.txt")), QStringList{line});
    }

    void marginAdd()
    {
        const QString dir = path("res_CMP/");
        touch(dir + "ResCMP.txt", kBom + "p001\\z.pdf\r\n");
        touch(path("src/fisa.pdf"), "pdf");
        QStringList list;
        QCOMPARE(CopyFileZtE(path("src/fisa.pdf"), dir, "fisa.pdf", "p000\\fisa.pdf", dir + "ResCMP.txt", list, true),
                 MarginAddResult::Added);
        const QByteArray sorted = kBom + "p000\\fisa.pdf\r\np001\\z.pdf\r\n";
        QCOMPARE(bytesOf(dir + "ResCMP.txt"), sorted);
        QCOMPARE(list, QStringList({"p000\\fisa.pdf", "p001\\z.pdf"}));
        QCOMPARE(bytesOf(dir + "fisa.pdf"), QByteArray("pdf"));
        // The same line again: nothing changes.
        touch(path("src/fisa.pdf"), "other");
        QCOMPARE(CopyFileZtE(path("src/fisa.pdf"), dir, "fisa.pdf", "p000\\fisa.pdf", dir + "ResCMP.txt", list, true),
                 MarginAddResult::AlreadyListed);
        QCOMPARE(bytesOf(dir + "ResCMP.txt"), sorted);
        QCOMPARE(bytesOf(dir + "fisa.pdf"), QByteArray("pdf"));
        // A copy that fails lists nothing; a name that is not bare is refused.
        QVERIFY_THROWS_EXCEPTION(zant::IoError, CopyFileZtE(path("src/none.pdf"), dir, "none.pdf", "p000\\none.pdf",
                                                            dir + "ResCMP.txt", list, true));
        QVERIFY_THROWS_EXCEPTION(zant::UserError, CopyFileZtE(path("src/fisa.pdf"), dir, "../fisa.pdf",
                                                              "p000\\../fisa.pdf", dir + "ResCMP.txt", list, true));
        QCOMPARE(bytesOf(dir + "ResCMP.txt"), sorted);
        QVERIFY(!QFile::exists(path("fisa.pdf")));
    }

    // A writer killed at any moment leaves the old list or the new one, whole.
    void killedSaveLeavesAWholeList()
    {
        const QString file = path("ResPM.txt");
        QStringList oldLines, newLines;
        for (int i = 0; i < 30000; ++i) {
            oldLines << QStringLiteral("p%1A%2(0.25;0.5)vechi.pdf").arg(i % 1000, 3, 10, QLatin1Char('0')).arg(i % 1000);
            newLines << QStringLiteral("p%1A%2(0.75;0.125)nou-ăîș.pdf").arg(i % 1000, 3, 10, QLatin1Char('0')).arg(i % 1000);
        }
        QElapsedTimer timer;
        timer.start();
        writePageList(file, oldLines, true);
        const qint64 oneWrite = std::max<qint64>(1, timer.nsecsElapsed() / 1000); // microseconds
        const QByteArray oldBytes = bytesOf(file);
        writePageList(path("expected.txt"), newLines, true);
        const QByteArray newBytes = bytesOf(path("expected.txt"));
        int sawOld = 0, sawNew = 0;
        for (int round = 0; round < 18; ++round) {
            writePageList(file, oldLines, true);
            int done[2];
            QVERIFY(pipe(done) == 0);
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                // The writer: new list, old list, new list ...; one byte down the pipe
                // after each whole write.
                ::close(done[0]);
                for (int n = 0;; ++n) {
                    writePageList(file, n % 2 ? oldLines : newLines, true);
                    if (::write(done[1], "w", 1) != 1)
                        _exit(1);
                }
            }
            ::close(done[1]);
            // Let it finish 0, 1 or 2 writes, then kill it part-way through the next.
            const int whole = round % 3;
            char c;
            for (int n = 0; n < whole; ++n)
                QVERIFY(::read(done[0], &c, 1) == 1);
            usleep(useconds_t(oneWrite * (0.05 + 0.55 * (round / 3) / 5.0)));
            ::kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            ::close(done[0]);
            const QByteArray now = bytesOf(file);
            QVERIFY2(now == oldBytes || now == newBytes, qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(now.size())));
            (now == oldBytes ? sawOld : sawNew)++;
        }
        qInfo("old list %d times, new list %d times (one write %lld us)", sawOld, sawNew, oneWrite);
        QVERIFY(sawOld > 0);
        QVERIFY(sawNew > 0);
    }
};

QTEST_GUILESS_MAIN(tst_ResourceEdit)
#include "tst_resourceedit.moc"
