// Opening resources by kind: every row of the player table through the registry's
// placeholder windows, documents and programs through temporary copies and the
// recording launcher, links, lab links, zipped projects, the margin opener with its
// editing mode, the creator protocol, and the refusals.
#include "shell/resources/opener.h"
#include "shared/fileutil/ziputil.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/placeholder.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

using namespace zant::shell;
using zant::kit::PlaceholderWindow;

// A ResourceOpener is driven through its page entry ptgDbClick, its margin entry MDB and
// openInCreator. The effects are read in three places: the newest window of a class in the
// registry, the launches recorded in ws->launched() and the texts in ws->messages. init builds a
// new workspace, registry, main window and opener for each test. The opener gets ctx through a
// callback, so a test changes its behaviour by editing ctx afterwards. A typical test puts a file
// into a resource folder, opens it by name, and checks both the expected effect and the absence of
// others.
class TestOpener : public QObject {
    Q_OBJECT

    std::unique_ptr<zant::test::Workspace> ws;
    std::unique_ptr<zant::kit::KindRegistry> registry;
    std::unique_ptr<QWidget> main;
    std::unique_ptr<ResourceOpener> opener;
    OpenerContext ctx;

    // DirResPgZT ends in a slash, so joining the two strings gives a full path.
    QString page(const QString &f) const { return ctx.DirResPgZT + f; }
    void put(const QString &path, const QByteArray &bytes = "data") { zant::test::touch(path, bytes); }
    // A zip of one project file "xxxescape.dpr".
    QByteArray goodZip() const
    {
        const QString src = ws->path(QStringLiteral("zipsrc"));
        // Leftovers are cleared first, so the zip holds exactly one entry however often this is
        // called; zipWithEntry counts on that.
        QDir(src).removeRecursively();
        QDir().mkpath(src);
        zant::test::touch(src + QStringLiteral("/xxxescape.dpr"), "program");
        zant::CreateZipArchiv(src, ws->path(QStringLiteral("good.zip")));
        return zant::test::readBytes(ws->path(QStringLiteral("good.zip")));
    }
    // The same zip with its one entry renamed (a name of the same length) in both of
    // its headers, as a hostile tool would write it.
    QByteArray zipWithEntry(const QByteArray &name) const
    {
        QByteArray zip = goodZip();
        // Thirteen bytes is the length of "xxxescape.dpr". With an equal length the name-length
        // fields and offsets inside the zip still match after the replacement, and the zip's
        // checksum covers the entry's data, not its name.
        Q_ASSERT(name.size() == 13);
        return zip.replace("xxxescape.dpr", name);
    }

private Q_SLOTS:
    void init()
    {
        // The workspace comes first, because the folders in ctx are paths inside it.
        ws = std::make_unique<zant::test::Workspace>();
        registry = std::make_unique<zant::kit::KindRegistry>();
        main = std::make_unique<QWidget>();
        main->setGeometry(50, 50, 1000, 700);
        ctx = {};
        ctx.mainWindow = main.get();
        ctx.DirResPgZT = ws->path(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/res_PM/"));
        ctx.DirResCmZTP = ws->path(QStringLiteral("RODave/res_CMP/"));
        ctx.DirTempE = ws->path(QStringLiteral("DUVuzi/DUVuzi/TempE/"));
        // The callback returns the current ctx by value, so changes made in mid-test, such as
        // marginEditing, count from the next call on.
        opener = std::make_unique<ResourceOpener>(*registry, [this] { return ctx; });
    }
    void cleanup()
    {
        // Teardown runs against the order of building. The opener goes while the registry and main
        // window it was given still exist, then main takes the player windows parented to it
        // along, and the workspace with their files goes last.
        opener.reset();
        main.reset();
        registry.reset();
        ws.reset();
    }

    void quizzesOpenInTheirPlayers_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("windowClass");
        // onTop holds for opening from a page only: "q.ocpx" is false here, yet marginOpener
        // expects the same window class to stay on top.
        QTest::addColumn<bool>("onTop");
        const struct {
            const char *file, *cls;
            bool onTop;
        } rows[] = {
            {"a.png", "TFGLImage", true}, {"g.gim", "TFGLImage", true}, {"s.wav", "TFTMSAPlayer", true},
            {"p.html", "TFhtml5Viewer", false}, {"t.htxt", "TFHTMLEditor", true}, {"q.arcx", "TFTestARsC", false},
            {"q.itrs", "TFTestExIntrus", false}, {"q.b1rc", "TFTestBifeazaRC", false},
            {"q.brsc", "TFTestBifeazaRaspunsuriC", false}, {"q.ascv", "TFTestAsociereCv", false},
            {"q.oeqz", "TFOpenEndQuiz", false}, {"q.ocpx", "TFOrdCuvProp", false}, {"q.asfx", "TFTestASF", false},
            {"q.lbtt", "TFTestLabeledText", true}, {"q.sccx", "TFTestSCC", false}, {"q.oidx", "TFTestOID_FMX", false},
            {"q.ctbl", "TFTabelTest", false}, {"q.zdtl", "TFDictEL", true}, {"q.rbsc", "TFReduvUreduz", true},
            {"q.crws", "TFRebusC", true}, {"q.rbdn", "TFRebusD", true}, {"q.pbif", "TFPBI", false},
        };
        for (const auto &r : rows)
            QTest::newRow(r.file) << r.file << r.cls << r.onTop;
    }
    void quizzesOpenInTheirPlayers()
    {
        QFETCH(QString, file);
        QFETCH(QString, windowClass);
        QFETCH(bool, onTop);
        QObject icon;
        opener->ptgDbClick(file, &icon);
        QVERIFY(!registry->newest(windowClass)); // a missing file opens nothing
        put(page(file));
        opener->ptgDbClick(file, &icon);
        // The registry knows a window by its class name, but the object behind it is a
        // PlaceholderWindow, which records the file, the load count and the sender.
        auto *w = qobject_cast<PlaceholderWindow *>(registry->newest(windowClass));
        QVERIFY(w);
        QCOMPARE(w->ffile, page(file));
        QCOMPARE(w->parentWidget(), main.get());
        QCOMPARE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        // Past this check the player must have been loaded exactly once. The sender it sees is the
        // main window, except for .zdtl, which gets the clicked icon.
        if (!file.endsWith(QLatin1String(".html"))) {
            QCOMPARE(w->loadCount, 1);
            QCOMPARE(w->lastSender, file.endsWith(QLatin1String(".zdtl")) ? &icon : static_cast<QObject *>(main.get()));
        }
        // A second double click opens a second window.
        opener->ptgDbClick(file, &icon);
        QVERIFY(registry->newest(windowClass) != w);
        // Players open inside the program, so nothing may have gone to the launcher.
        QVERIFY(ws->launched().calls.empty());
    }

    void documentsAndPrograms()
    {
        put(page(QStringLiteral("Lecția 1.pdf")), "%PDF-lesson");
        opener->ptgDbClick(QStringLiteral("Lecția 1.pdf"), nullptr);
        QCOMPARE(ws->launched().calls.size(), size_t(1));
        QCOMPARE(ws->launched().calls[0].kind, QStringLiteral("document"));
        // The copy has a fixed name and keeps only the extension, so "Lecția 1" does not appear in
        // the path handed to the launcher.
        QCOMPARE(ws->launched().calls[0].target, ctx.DirTempE + QStringLiteral("tempf.pdf"));
        QCOMPARE(zant::test::readBytes(ctx.DirTempE + QStringLiteral("tempf.pdf")), QByteArray("%PDF-lesson"));

        // A program with its parameter: copied to tempf.exe and started with "07".
        put(page(QStringLiteral("joc.exep")), "#!/bin/sh\n");
        zant::test::touch(ctx.DirTempE + QStringLiteral("old.txt"));
        // The name carries its parameter behind the colon: the file on disk is "joc.exep", and of
        // "p07" the part "07" is passed on, in double quotes that belong to the argument itself.
        opener->ptgDbClick(QStringLiteral("joc.exep:p07"), nullptr);
        QCOMPARE(opener->parm, QStringLiteral("\"07\""));
        QVERIFY(!QFile::exists(ctx.DirTempE + QStringLiteral("old.txt"))); // TempE emptied of files first
        QCOMPARE(ws->launched().calls.back().kind, QStringLiteral("program"));
        QCOMPARE(ws->launched().calls.back().target, ctx.DirTempE + QStringLiteral("tempf.exe"));
        QCOMPARE(ws->launched().calls.back().args, QStringList{"\"07\""});

        // The whole extension counts: "x.docx.exe" is a program, "x.pdfz" no document.
        put(page(QStringLiteral("x.docx.exe")));
        put(page(QStringLiteral("x.pdfz")));
        const size_t before = ws->launched().calls.size();
        opener->ptgDbClick(QStringLiteral("x.docx.exe"), nullptr);
        QCOMPARE(ws->launched().calls.back().target, ctx.DirTempE + QStringLiteral("tempf.exe"));
        opener->ptgDbClick(QStringLiteral("x.pdfz"), nullptr);
        // Two clicks but one more launch: "x.docx.exe" ran as a program and "x.pdfz" added
        // nothing.
        QCOMPARE(ws->launched().calls.size(), before + 1);
    }

    void linksAndLabLinks()
    {
        opener->ptgDbClick(QStringLiteral("https://ro.wikipedia.org/wiki/Poligon.link"), nullptr);
        QCOMPARE(ws->launched().calls.back().kind, QStringLiteral("url"));
        // The ".link" ending is cut off and the rest is the address to open.
        QCOMPARE(ws->launched().calls.back().target, QStringLiteral("https://ro.wikipedia.org/wiki/Poligon"));
        opener->ptgDbClick(QStringLiteral("menuitem59.lkin"), nullptr);
        QVERIFY(registry->newest(QStringLiteral("TFLab_01_07")));
        opener->ptgDbClick(QStringLiteral("menuitem60.lkin"), nullptr); // not a lab: nothing
        QVERIFY(ws->messages.isEmpty());
        opener->ptgDbClick(QStringLiteral("menuitemxx.lkin"), nullptr);
        // Letters in place of the number give one message, whereas 60, a number without a lab,
        // passes silently.
        QCOMPARE(ws->messages.size(), 1);
    }

    void media()
    {
        opener->ptgDbClick(QStringLiteral("film.mp4"), nullptr);
        QCOMPARE(ws->messages, QStringList{"Fisier inexistent"});
        put(page(QStringLiteral("film.mp4")), "video");
        opener->ptgDbClick(QStringLiteral("film.mp4"), nullptr);
        auto *w = qobject_cast<PlaceholderWindow *>(registry->newest(QStringLiteral("TFTMSVPlayer")));
        QVERIFY(w);
        // From a page the built-in player gets a copy under a fixed name in TempE, not the
        // resource itself.
        QCOMPARE(w->ffile, ctx.DirTempE + QStringLiteral("Npppp.mp4"));
        QCOMPARE(zant::test::readBytes(w->ffile), QByteArray("video"));
        ctx.defaultVideoPlayer = true;
        opener->ptgDbClick(QStringLiteral("film.mp4"), nullptr);
        // With the default player chosen, the launcher gets the original path and no copy is
        // involved.
        QCOMPARE(ws->launched().calls.back().target, page(QStringLiteral("film.mp4")));
        // From the margin the player gets the file itself, and the audio choice does not matter.
        ctx.defaultVideoPlayer = false;
        ctx.defaultAudioPlayer = true;
        put(ctx.DirResCmZTP + QStringLiteral("m.mp4"));
        opener->MDB(QStringLiteral("m.mp4"), ctx.DirResCmZTP + QStringLiteral("m.mp4"), QStringLiteral("p002\\"), nullptr);
        QCOMPARE(qobject_cast<PlaceholderWindow *>(registry->newest(QStringLiteral("TFTMSVPlayer")))->ffile,
                 ctx.DirResCmZTP + QStringLiteral("m.mp4"));
    }

    void zippedProjects()
    {
        // A project folder with two project files: the last listed opens.
        const QString src = ws->path(QStringLiteral("src"));
        QDir().mkpath(src);
        put(src + QStringLiteral("/A.dpr"));
        put(src + QStringLiteral("/B.dpr"));
        put(src + QStringLiteral("/unit.pas"));
        zant::CreateZipArchiv(src, page(QStringLiteral("proiect.zdpr")));
        opener->ptgDbClick(QStringLiteral("proiect.zdpr"), nullptr);
        QCOMPARE(ws->launched().calls.back().kind, QStringLiteral("document"));
        // Both .dpr files count as projects and unit.pas does not; B.dpr comes after A.dpr in the
        // listing and therefore wins.
        QVERIFY(ws->launched().calls.back().target.endsWith(QLatin1String("TempoZip/B.dpr")));
        // A zip without a project file opens the folder.
        QDir(src).removeRecursively();
        // The source folder is built anew, so the A.dpr and B.dpr of the first half cannot get
        // into the second zip.
        QDir().mkpath(src);
        put(src + QStringLiteral("/readme.txt"));
        zant::CreateZipArchiv(src, page(QStringLiteral("gol.zdpr")));
        opener->ptgDbClick(QStringLiteral("gol.zdpr"), nullptr);
        QCOMPARE(ws->launched().calls.back().kind, QStringLiteral("folder"));
        // A zip without a project file is a normal case, so it gives no message.
        QVERIFY(ws->messages.isEmpty());
    }

    // "TempoZip" (in any spelling) as a link to a folder of the user's: opening a
    // project writes nothing through it, opens nothing and says why.
    void linkedWorkFolderIsNotWrittenThrough_data()
    {
        QTest::addColumn<QString>("spelling");
        for (const char *spelling : {"TempoZip", "tempozip", "TEMPOZIP"})
            QTest::newRow(spelling) << QString::fromLatin1(spelling);
    }
    void linkedWorkFolderIsNotWrittenThrough()
    {
        QFETCH(QString, spelling);
        const QString src = ws->path(QStringLiteral("src"));
        QDir().mkpath(src);
        put(src + QStringLiteral("/coordpad.dpr"), "program coordpad; { new }");
        put(src + QStringLiteral("/nou.txt"), "nou");
        zant::CreateZipArchiv(src, page(QStringLiteral("proiect.zdpr")));
        const QString user = ws->path(QStringLiteral("user"));
        QDir().mkpath(user);
        // The user's file has the same name as one in the zip but other contents, so unpacking
        // through the link would overwrite it, while "nou.txt" would show up as an extra file.
        put(user + QStringLiteral("/coordpad.dpr"), "program coordpad; { the user's own }");
        // The real folder has to go first: QFile::link fails on a name that exists, and under
        // another spelling the folder would stand beside the link.
        QVERIFY(QDir(ws->path(QStringLiteral("TempoZip"))).removeRecursively());
        QVERIFY(QFile::link(user, ws->path(spelling)));
        opener->ptgDbClick(QStringLiteral("proiect.zdpr"), nullptr);
        QVERIFY(ws->launched().calls.empty());
        QCOMPARE(ws->messages.size(), 1);
        QVERIFY2(ws->messages[0].startsWith(QStringLiteral("Proiectul nu a fost deschis: "))
                     && ws->messages[0].contains(QStringLiteral("legătură")),
                 qPrintable(ws->messages[0]));
        // The listing shows that nothing was added to the user's folder, and the bytes show that
        // nothing was replaced.
        QCOMPARE(zant::test::listNames(user), QStringList{"coordpad.dpr"});
        QCOMPARE(zant::test::readBytes(user + QStringLiteral("/coordpad.dpr")),
                 QByteArray("program coordpad; { the user's own }"));
    }

    // "TempE" as a link to a folder of the user's: a document, a program or a video
    // opened through a copy is refused with a message, and no copy lands behind it.
    void linkedCopyFolderIsNotWrittenThrough_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("document") << "lectie.pdf";
        QTest::newRow("program") << "joc.exep:p01";
        QTest::newRow("video") << "film.mp4";
    }
    void linkedCopyFolderIsNotWrittenThrough()
    {
        QFETCH(QString, name);
        // All three resources exist in each row, so a refusal cannot come from a missing file.
        put(page(QStringLiteral("lectie.pdf")), "%PDF-lesson");
        put(page(QStringLiteral("joc.exep")), "#!/bin/sh\n");
        put(page(QStringLiteral("film.mp4")), "video");
        const QString user = ws->path(QStringLiteral("user"));
        QDir().mkpath(user);
        // "tempf.pdf" is the name a document's copy gets, so writing through the link would
        // replace this text. A program's "tempf.exe" or a video's "Npppp.mp4" would appear in the
        // listing instead.
        put(user + QStringLiteral("/tempf.pdf"), "the user's own");
        QVERIFY(QDir(ctx.DirTempE).removeRecursively());
        // DirTempE ends in a slash, which is dropped because the link needs a plain name.
        QVERIFY(QFile::link(user, ctx.DirTempE.chopped(1)));
        opener->ptgDbClick(name, nullptr);
        QVERIFY(ws->launched().calls.empty());
        // A video opens in a window and not through the launcher, so the check for launches alone
        // would miss it.
        QVERIFY(!registry->newest(QStringLiteral("TFTMSVPlayer")));
        QCOMPARE(ws->messages.size(), 1);
        QVERIFY2(ws->messages[0].contains(QStringLiteral("legătură")), qPrintable(ws->messages[0]));
        QCOMPARE(zant::test::listNames(user), QStringList{"tempf.pdf"});
        QCOMPARE(zant::test::readBytes(user + QStringLiteral("/tempf.pdf")), QByteArray("the user's own"));
    }

    // A project zip that cannot be unpacked opens nothing and says why, from a page
    // and from the margin.
    void brokenProjectsSayWhy_data()
    {
        QTest::addColumn<QString>("name");
        // The damage column picks how the bytes are made, and the margin column picks the folder
        // and the entry point used to open them.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("margin");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a zip, page") << "p.zdpr" << "not a zip" << false << "Cannot extract";
        QTest::newRow("cut short, page") << "p.zcbproj" << "cut short" << false << "Cannot extract";
        QTest::newRow("outside name, page") << "p.zdpr" << "outside name" << false << "outside its folder";
        QTest::newRow("not a zip, margin") << "p.zdpr" << "not a zip" << true << "Cannot extract";
    }
    void brokenProjectsSayWhy()
    {
        QFETCH(QString, name);
        QFETCH(QString, damage);
        QFETCH(bool, margin);
        QFETCH(QString, reason);
        // Forty bytes end inside the first entry: its fixed header takes 30 bytes and the name
        // another 13. The directory at the end of the zip is therefore gone as well.
        const QByteArray bytes = damage == QLatin1String("cut short")  ? goodZip().left(40)
                                 : damage == QLatin1String("outside name") ? zipWithEntry("../escape.dpr")
                                                                            : QByteArray("not a zip at all");
        if (margin) {
            put(ctx.DirResCmZTP + name, bytes);
            opener->MDB(name, ctx.DirResCmZTP + name, QStringLiteral("p000\\"), nullptr);
        } else {
            put(page(name), bytes);
            opener->ptgDbClick(name, nullptr);
        }
        // Not even the unpack folder may be opened, although a zip without a project file does
        // open it.
        QVERIFY(ws->launched().calls.empty());
        QCOMPARE(ws->messages.size(), 1);
        QVERIFY2(ws->messages[0].startsWith(QStringLiteral("Proiectul nu a fost deschis: ")), qPrintable(ws->messages[0]));
        QVERIFY2(ws->messages[0].contains(reason), qPrintable(ws->messages[0]));
    }

    void refusals()
    {
        // This is where "../secret.arcx" leads from res_PM. The file exists and its kind has a
        // player, so a refusal can only come from the name.
        put(ws->path(QStringLiteral("DUVuzi/DUVuzi/RsZT_E/secret.arcx")));
        opener->ptgDbClick(QStringLiteral("../secret.arcx"), nullptr);
        QVERIFY(!registry->newest(QStringLiteral("TFTestARsC")));
        QCOMPARE(ws->messages.size(), 1);
        opener->ptgDbClick(QStringLiteral("/etc/passwd.pdf"), nullptr);
        opener->MDB(QStringLiteral("../x.ocpx"), ctx.DirResCmZTP + QStringLiteral("../x.ocpx"), QStringLiteral("p000\\"), nullptr);
        // The absolute path and the margin name with ".." add one message each to the first: 1 + 2
        // = 3.
        QCOMPARE(ws->messages.size(), 3);
        put(page(QStringLiteral("note.txt")));
        opener->ptgDbClick(QStringLiteral("note.txt"), nullptr); // unknown kind: nothing
        QVERIFY(ws->launched().calls.empty());
    }

    void marginOpener()
    {
        const QString dir = ctx.DirResCmZTP;
        for (const char *f : {"w.ocpx", "q.itrs", "t.asfx"})
            put(dir + QString::fromLatin1(f));
        // MDB takes the name, the full path, a page prefix and the sender.
        opener->MDB(QStringLiteral("w.ocpx"), dir + QStringLiteral("w.ocpx"), QStringLiteral("p002\\"), nullptr);
        auto *w = registry->newest(QStringLiteral("TFOrdCuvProp"));
        QVERIFY(w);
        QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // No margin entry for a tick quiz: it neither opens nor selects.
        QCOMPARE(opener->MDB(QStringLiteral("q.itrs"), dir + QStringLiteral("q.itrs"), QStringLiteral("p002\\"), nullptr), QString());
        QVERIFY(!registry->newest(QStringLiteral("TFTestExIntrus")));
        // Editing mode selects instead of opening.
        ctx.marginEditing = true;
        // In editing mode the result is the prefix joined to the name: "p003\" and "t.asfx" give
        // "p003\t.asfx". The file was put on disk above, so the missing window is due to the mode.
        QCOMPARE(opener->MDB(QStringLiteral("t.asfx"), dir + QStringLiteral("t.asfx"), QStringLiteral("p003\\"), nullptr),
                 QStringLiteral("p003\\t.asfx"));
        QVERIFY(!registry->newest(QStringLiteral("TFTestASF")));
        // A link is selected the same way, with its ".link" ending kept and no launch.
        QCOMPARE(opener->MDB(QStringLiteral("https://a.ro.link"), dir + QStringLiteral("https://a.ro.link"),
                             QStringLiteral("p003\\"), nullptr),
                 QStringLiteral("p003\\https://a.ro.link"));
        // Editing mode does not widen the set of kinds: a quiz without a margin entry still
        // returns an empty string.
        QCOMPARE(opener->MDB(QStringLiteral("q.itrs"), dir + QStringLiteral("q.itrs"), QStringLiteral("p002\\"), nullptr), QString());
        QVERIFY(ws->launched().calls.empty());
    }

    void creators()
    {
        QObject button;
        // The file was never put on disk, so the creator opens and gets the path whether or not
        // the file exists.
        QWidget *w = opener->openInCreator(ctx.DirResPgZT, QStringLiteral("q.arcx"), &button);
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("TFTestARscCreator"));
        QCOMPARE(zant::test::findControl<QLineEdit>(w, QStringLiteral("Edit1"))->text(), page(QStringLiteral("q.arcx")));
        QCOMPARE(qobject_cast<PlaceholderWindow *>(w)->lastSender, &button);
        // The ".crws" kind has a player but no creator, so the result is null.
        QVERIFY(!opener->openInCreator(ctx.DirResPgZT, QStringLiteral("r.crws"), &button));
        // The extension is matched with its case here, so ".ARCX" finds no creator although
        // ".arcx" does.
        QVERIFY(!opener->openInCreator(ctx.DirResPgZT, QStringLiteral("q.ARCX"), &button));
        w = opener->openInCreator(ctx.DirResPgZT, QStringLiteral("t.ocpx"), &button);
        // The field that receives the path depends on the creator: Edit1 for ".arcx", Edit300 for
        // ".ocpx".
        QCOMPARE(zant::test::findControl<QLineEdit>(w, QStringLiteral("Edit300"))->text(), page(QStringLiteral("t.ocpx")));
    }
};

// These tests create widgets, so they need the full application that this macro sets up, unlike
// the guiless one.
QTEST_MAIN(TestOpener)
#include "tst_opener.moc"
