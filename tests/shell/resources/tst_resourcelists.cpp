// The resource list lines and files: parsing in every accepted form, spread membership,
// incomplete lines, the bytes written, and the picture rule row by row.
#include "shell/resources/resourcelists.h"
#include "shared/core/errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zant::shell;

class TestResourceLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("file");
        QTest::newRow("points") << "p004A57(0.5;0.25)Lecția 1.pdf" << true << "p004A57" << 0.5 << 0.25 << "Lecția 1.pdf";
        QTest::newRow("commas") << "p004A57(0,5;0,25)Lecția 1.pdf" << true << "p004A57" << 0.5 << 0.25 << "Lecția 1.pdf";
        QTest::newRow("scientific, negative, above 1") << "p010A3(-1.5E-6;1.25)q.arcx" << true << "p010A3" << -1.5e-6 << 1.25 << "q.arcx";
        QTest::newRow("file with brackets") << "p000A1(0.1;0.2)a(b;c).pdf" << true << "p000A1" << 0.1 << 0.2 << "a(b;c).pdf";
        QTest::newRow("program with parameter") << "p002A9(0.1;0.2)joc.exep:p01" << true << "p002A9" << 0.1 << 0.2 << "joc.exep:p01";
        QTest::newRow("lab link") << "p002A8(0.3;0.3)menuitem59.lkin" << true << "p002A8" << 0.3 << 0.3 << "menuitem59.lkin";
        QTest::newRow("incomplete") << "p002A8(0.3;0.3)" << true << "p002A8" << 0.3 << 0.3 << "";
        QTest::newRow("no bracket") << "garbage" << false << "" << 0.0 << 0.0 << "";
        QTest::newRow("x not a number") << "p002A8(a;0.3)x.pdf" << false << "" << 0.0 << 0.0 << "";
        QTest::newRow("no semicolon") << "p002A8(0.3)x.pdf" << false << "" << 0.0 << 0.0 << "";
    }
    void pageLines()
    {
        QFETCH(QString, line);
        QFETCH(bool, ok);
        const auto p = parsePageLine(line);
        QCOMPARE(bool(p), ok);
        if (!ok)
            return;
        QFETCH(QString, name);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QString, file);
        QCOMPARE(p->name, name);
        QCOMPARE(p->x, x);
        QCOMPARE(p->y, y);
        QCOMPARE(p->file, file);
    }

    void formatUsesGeneralNumbers()
    {
        QCOMPARE(formatPageLine({QStringLiteral("p004A57"), 0.5, 1e-6, QStringLiteral("a.pdf")}),
                 QStringLiteral("p004A57(0.5;1E-6)a.pdf"));
        QCOMPARE(formatPageLine({QStringLiteral("p000A1"), 0.1 + 0.2, 0, QStringLiteral("b")}),
                 QStringLiteral("p000A1(0.3;0)b"));
    }

    void membership()
    {
        const QStringList lines = {"p000A1(0;0)a.pdf", "p001A2(0;0)b.pdf", "p002A3(0;0)c.pdf", "", "pxyzA4(0;0)d.pdf"};
        QCOMPARE(spreadPageLines(lines, 1), QStringList({"p000A1(0;0)a.pdf", "p001A2(0;0)b.pdf"}));
        QCOMPARE(spreadPageLines(lines, 2), QStringList({"p002A3(0;0)c.pdf"}));
        QStringList left, right;
        spreadMarginLines({"p004\\x.pdf", "p005\\y.link", "p004\\z.mp3", "p006\\w.pdf"}, 3, left, right);
        QCOMPARE(left, QStringList({"p004\\x.pdf", "p004\\z.mp3"}));
        QCOMPARE(right, QStringList({"p005\\y.link"}));
        QCOMPARE(marginFile(QStringLiteral("p005\\https://a.ro/x.link")), QStringLiteral("https://a.ro/x.link"));
        QCOMPARE(pageText(37), QStringLiteral("037"));
    }

    void incompleteLinesDropped()
    {
        QStringList lines = {"p000A1(0;0)", "p000A2(0;0)a.pdf", "", "p000A3(0;0)b.pdf", "p000A4(1;1)"};
        QVERIFY(isIncompleteLine(QStringLiteral("p000A1(0;0)")));
        QVERIFY(!isIncompleteLine(QStringLiteral("p000A1(0;0)x(1).pdf")));
        dropIncompleteLines(lines);
        QCOMPARE(lines, QStringList({"p000A2(0;0)a.pdf", "p000A3(0;0)b.pdf"}));
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<int>("icon");
        const std::pair<const char *, int> rows[] = {
            {"mp3", 1}, {"wav", 1}, {"mp4", 2}, {"avi", 2}, {"bmp", 3}, {"png", 3}, {"gim", 3}, {"jpg", 3},
            {"jpeg", 3}, {"doc", 4}, {"docx", 4}, {"ppt", 5}, {"ppsx", 5}, {"sb3", 6}, {"xls", 7}, {"xlsx", 7},
            {"link", 8}, {"lkin", 32}, {"pdf", 9}, {"mscz", 10}, {"pas", 11}, {"cpp", 12}, {"py", 13},
            {"html", 14}, {"exe", 17}, {"exep", 26}, {"oeqz", 18}, {"ocpx", 19}, {"asfx", 20}, {"arcx", 21},
            {"lbtt", 22}, {"ctbl", 23}, {"rbsc", 24}, {"crws", 24}, {"rbdn", 24}, {"pbif", 25}, {"zdtl", 27},
            {"htxt", 28}, {"sccx", 29}, {"oidx", 30}, {"itrs", 31}, {"b1rc", 33}, {"ascv", 34}, {"brsc", 35},
            {"zdpr", 36}, {"zcbproj", 37}, {"txt", -1}, {"rtf", -1}, {"zip", -1}, {"m4a", -1}, {"PDF", -1},
            {"", -1}, {"p", 5}, // "p" occurs in several lists: the last matching rule wins
        };
        for (const auto &[ext, icon] : rows)
            QTest::newRow(*ext ? ext : "empty") << QString::fromLatin1(ext) << icon;
    }
    void pictures()
    {
        QFETCH(QString, ext);
        QFETCH(int, icon);
        QCOMPARE(iconForExtension(ext), icon);
    }

    void files()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ResPM.txt"));
        writeListFile(path, {QStringLiteral("p000A1(0.5;0.25)Lecția.pdf"), QStringLiteral("p002A2(0;0)b.arcx")}, true);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBFp000A1(0.5;0.25)Lecția.pdf\r\np002A2(0;0)b.arcx\r\n"));
        f.close();
        bool mark = false;
        QCOMPARE(readListFile(path, &mark), QStringList({"p000A1(0.5;0.25)Lecția.pdf", "p002A2(0;0)b.arcx"}));
        QVERIFY(mark);
        // Without a mark: Windows-1250, lone LF and CR accepted, a damaged line kept.
        QFile g(path);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write("p000A1(0,5;0,25)Lec\xFEia.pdf\nbroken line\rp002A2(0;0)b.arcx");
        g.close();
        QCOMPARE(readListFile(path, &mark), QStringList({"p000A1(0,5;0,25)Lecţia.pdf", "broken line", "p002A2(0;0)b.arcx"}));
        QVERIFY(!mark);
        writeListFile(path, {QStringLiteral("p000\\Lecţia.pdf")}, false);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QCOMPARE(g.readAll(), QByteArray("p000\\Lec\xFEia.pdf\r\n"));
        QVERIFY_THROWS_EXCEPTION(zant::IoError, readListFile(dir.filePath(QStringLiteral("missing.txt"))));
    }
};

QTEST_APPLESS_MAIN(TestResourceLists)
#include "tst_resourcelists.moc"
