// The project archiver: the archive's name and place, a round trip of a project with
// sub-folders and non-ASCII names, links inside the project left out, replacing an
// archive, a root folder refused, a failure reported with the cursor restored, and the
// three test unpackings into "TempoZip".
#include "shell/archiver/tfziparhivator.h"
#include "shared/fileutil/ziputil.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <zip.h>

namespace {

// The entry names of a zip, in archive order.
QStringList entries(const QString &zipPath)
{
    QStringList names;
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &err);
    if (!z)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        names << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_GUESS));
    zip_close(z);
    return names;
}

// A file with its folders.
void put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    zant::test::touch(path, bytes);
}

void makeProject(zant::test::Workspace &ws)
{
    put(ws.path("work/Proiect ăîș/Unit1.pas"), "unit Unit1;");
    put(ws.path("work/Proiect ăîș/coordpad.dpr"), "program coordpad;");
    put(ws.path("work/Proiect ăîș/imagini/ţară.png"), "PNG");
    put(ws.path("work/Proiect ăîș/imagini/adânc/ştiinţă.txt"), "text");
}

} // namespace

class tst_Archiver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void archiveNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("archive");
        QTest::newRow("zdpr") << "/w/Proj/Unit1.pas" << ".zdpr" << "/w/Proj.zdpr";
        QTest::newRow("zcbproj") << "/w/a b/Proj/x.cbproj" << ".zcbproj" << "/w/a b/Proj.zcbproj";
        QTest::newRow("folder under root") << "/Proj/x.dpr" << ".zdpr" << "/Proj.zdpr";
        QTest::newRow("root folder") << "/x.dpr" << ".zdpr" << "";
    }
    void archiveNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, ext);
        QFETCH(QString, archive);
        QCOMPARE(projectArchiveName(file, ext), archive);
    }

    void roundTrip()
    {
        zant::test::Workspace ws;
        makeProject(ws);
        // A link to a file and a link to a folder outside the project: never followed.
        put(ws.path("secret/parola.txt"), "secret");
        QVERIFY(QFile::link(ws.path("secret/parola.txt"), ws.path("work/Proiect ăîș/link.txt")));
        QVERIFY(QFile::link(ws.path("secret"), ws.path("work/Proiect ăîș/secretdir")));

        TFzipArhivator w;
        QCOMPARE(w.Label3->text(),
                 QStringLiteral("Atenție! Folderul HTML trebuie să conțină fișierul index.html sau index.htm    "));
        QCOMPARE(w.Button2->text(), QStringLiteral("Zip_Creator for DelphiFMX apps"));
        QCOMPARE(w.Button3->text(), QStringLiteral("Zip_Creator for CBuilderFMX apps"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // Any file of the folder archives the whole folder, beside it.
        ws.dialogAnswers.push_back(ws.path("work/Proiect ăîș/imagini/ţară.png"));
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QVERIFY2(ws.messages.isEmpty(), qPrintable(ws.messages.join('\n')));
        const QString zdpr = ws.path("work/Proiect ăîș/imagini.zdpr");
        QVERIFY(QFileInfo::exists(zdpr));
        QCOMPARE(entries(zdpr), QStringList({"adânc/ştiinţă.txt", "ţară.png"}));
        QCOMPARE(w.Label1->text(), QStringLiteral("Fișierul *.zdpr a fost creat și se află în mapa;"));
        QCOMPARE(w.Label2->text(), ws.path("work/Proiect ăîș/imagini/"));
        QCOMPARE(w.Button2->cursor().shape(), Qt::ArrowCursor);
        QFile::remove(zdpr);

        ws.dialogAnswers.push_back(ws.path("work/Proiect ăîș/Unit1.pas"));
        QTest::mouseClick(w.Button3, Qt::LeftButton);
        const QString archive = ws.path("work/Proiect ăîș.zcbproj");
        QCOMPARE(entries(archive), QStringList({"coordpad.dpr", "imagini/adânc/ştiinţă.txt", "imagini/ţară.png",
                                                "Unit1.pas"}));
        QCOMPARE(w.Label1->text(), QStringLiteral("Fișierul *.zcbproj a fost creat și se află în mapa;"));
        QCOMPARE(w.Label2->text(), ws.path("work/Proiect ăîș/"));
        zant::test::grabToFile(&w, QStringLiteral("archiver"));

        // Unpacked again, byte for byte.
        QVERIFY(zant::UnZipFile(archive, ws.path("back")));
        QCOMPARE(zant::test::readBytes(ws.path("back/imagini/adânc/ştiinţă.txt")), QByteArray("text"));
        QCOMPARE(zant::test::readBytes(ws.path("back/Unit1.pas")), QByteArray("unit Unit1;"));
        QVERIFY(!QFileInfo::exists(ws.path("back/link.txt")));
        QVERIFY(!QFileInfo::exists(ws.path("back/secretdir")));

        // The same archive made again replaces the first one.
        QFile::remove(ws.path("work/Proiect ăîș/coordpad.dpr"));
        ws.dialogAnswers.push_back(ws.path("work/Proiect ăîș/Unit1.pas"));
        QTest::mouseClick(w.Button3, Qt::LeftButton);
        QCOMPARE(entries(archive), QStringList({"imagini/adânc/ştiinţă.txt", "imagini/ţară.png", "Unit1.pas"}));

        // A cancelled choice changes nothing.
        w.Label1->setText(QStringLiteral("before"));
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QCOMPARE(w.Label1->text(), QStringLiteral("before"));
        QVERIFY(ws.messages.isEmpty());
    }

    void failuresAreReported()
    {
        zant::test::Workspace ws;
        makeProject(ws);
        TFzipArhivator w;
        w.Label1->setText(QStringLiteral("before"));
        // The archive's place is taken by a folder: the zip cannot be written.
        QDir().mkpath(ws.path("work/Proiect ăîș.zdpr/x"));
        ws.dialogAnswers.push_back(ws.path("work/Proiect ăîș/Unit1.pas"));
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QCOMPARE(ws.messages.size(), 1);
        QCOMPARE(w.Label1->text(), QStringLiteral("before"));
        QCOMPARE(w.Button2->cursor().shape(), Qt::ArrowCursor);
        // A file directly in the root folder: refused with a message.
        ws.clearMessages();
        ws.dialogAnswers.push_back(QStringLiteral("/x.pas"));
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QCOMPARE(ws.messages, QStringList({"Un folder rădăcină nu poate fi arhivat: /"}));
    }

    // A project whose names a zip cannot give back is not archived: the message
    // names the files, no archive is written and the result labels stay.
    void unrestorableNamesAreRefused_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("backslash beside a folder")
            << QStringList{"a/b.txt", "a\\b.txt"} << QStringList{"\"a/b.txt\" and \"a\\b.txt\""};
        QTest::newRow("a file beside a backslash name")
            << QStringList{"a", "a\\b.txt"} << QStringList{"\"a\" and \"a\\b.txt\""};
        QTest::newRow("drive letter") << QStringList{"x:notite.txt"} << QStringList{"\"x:notite.txt\""};
        QTest::newRow("names differing in case")
            << QStringList{"Project.dpr", "project.dpr"} << QStringList{"\"Project.dpr\" and \"project.dpr\""};
    }
    void unrestorableNamesAreRefused()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, named);
        zant::test::Workspace ws;
        put(ws.path("work/Proj/coordpad.dpr"), "program coordpad;");
        for (const QString &f : files)
            put(ws.path("work/Proj/") + f, f.toUtf8());
        TFzipArhivator w;
        w.Label1->setText(QStringLiteral("before"));
        ws.dialogAnswers.push_back(ws.path("work/Proj/coordpad.dpr"));
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QCOMPARE(ws.messages.size(), 1);
        for (const QString &n : named)
            QVERIFY2(ws.messages[0].contains(n), qPrintable(ws.messages[0]));
        QVERIFY(!QFileInfo::exists(ws.path("work/Proj.zdpr")));
        QCOMPARE(w.Label1->text(), QStringLiteral("before"));
        QCOMPARE(w.Button2->cursor().shape(), Qt::ArrowCursor);
    }

    // "TempoZip" (in any spelling) as a link to a folder of the user's: the test
    // unpacking writes nothing through it and says why.
    void linkedWorkFolderIsNotWrittenThrough_data()
    {
        QTest::addColumn<QString>("spelling");
        for (const char *spelling : {"TempoZip", "tempozip", "TEMPOZIP"})
            QTest::newRow(spelling) << QString::fromLatin1(spelling);
    }
    void linkedWorkFolderIsNotWrittenThrough()
    {
        QFETCH(QString, spelling);
        zant::test::Workspace ws;
        put(ws.path("p/coordpad.dpr"), "program coordpad; { new }");
        put(ws.path("p/unit1.pas"), "unit unit1; { new }");
        put(ws.path("p/nou.txt"), "nou");
        zant::CreateZipArchiv(ws.path("p"), ws.path("p.zdpr"));
        put(ws.path("user/coordpad.dpr"), "program coordpad; { the user's own }");
        put(ws.path("user/unit1.pas"), "unit unit1; { the user's own }");
        QVERIFY(QDir(ws.path("TempoZip")).removeRecursively());
        QVERIFY(QFile::link(ws.path("user"), ws.path(spelling)));

        TFzipArhivator w;
        for (QPushButton *b : {w.Button1, w.Button4, w.Button5}) {
            ws.clearMessages();
            ws.dialogAnswers.push_back(ws.path("p.zdpr"));
            QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(ws.messages.size(), 1);
            QVERIFY2(ws.messages[0].contains(QStringLiteral("legătură")), qPrintable(ws.messages[0]));
        }
        QVERIFY(ws.launched().calls.empty());
        QCOMPARE(zant::test::listNames(ws.path("user")), QStringList({"coordpad.dpr", "unit1.pas"}));
        QCOMPARE(zant::test::readBytes(ws.path("user/coordpad.dpr")), QByteArray("program coordpad; { the user's own }"));
        QCOMPARE(zant::test::readBytes(ws.path("user/unit1.pas")), QByteArray("unit unit1; { the user's own }"));
    }

    void testUnpackings()
    {
        zant::test::Workspace ws;
        put(ws.path("p/coordpad.dpr"), "program");
        put(ws.path("p/a.dpr"), "a");
        put(ws.path("p/b.dpr"), "b");
        put(ws.path("p/b.dpr.bak"), "b");
        put(ws.path("p/App.cbproj"), "c");
        put(ws.path("p/App.cbproj.local"), "c");
        put(ws.path("p/sub/z.dpr"), "z");
        zant::CreateZipArchiv(ws.path("p"), ws.path("p.zdpr"));
        put(ws.path("TempoZip/old/left.txt"), "old");

        TFzipArhivator w;
        ws.dialogAnswers.push_back(ws.path("p.zdpr"));
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(ws.path("TempoZip/old")));
        QCOMPARE(ws.launched().calls.size(), size_t(1));
        QCOMPARE(ws.launched().calls[0].kind, QStringLiteral("document"));
        QCOMPARE(ws.launched().calls[0].target, ws.path("TempoZip/coordpad.dpr"));

        ws.dialogAnswers.push_back(ws.path("p.zdpr"));
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        QCOMPARE(w.windowTitle(), QStringLiteral("App.cbproj.local"));
        ws.dialogAnswers.push_back(ws.path("p.zdpr"));
        QTest::mouseClick(w.Button5, Qt::LeftButton);
        QCOMPARE(w.windowTitle(), QStringLiteral("coordpad.dpr"));

        // A cancelled dialog still empties the folder; nothing is reported.
        QTest::mouseClick(w.Button5, Qt::LeftButton);
        QCOMPARE(w.windowTitle(), QString());
        QVERIFY(zant::test::listNames(ws.path("TempoZip")).isEmpty());
        // A damaged archive passes silently.
        put(ws.path("bad.zdpr"), "not a zip");
        ws.dialogAnswers.push_back(ws.path("bad.zdpr"));
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        QCOMPARE(w.windowTitle(), QString());
        QVERIFY(ws.messages.isEmpty());
    }
};

QTEST_MAIN(tst_Archiver)
#include "tst_archiver.moc"
