// The HTML editor and viewer driven off screen: loading and saving ".htxt" files,
// the memo in both web views, "zzz.html", local pages shown, a page that reads
// nothing beyond its served folders, web links handed to the launcher only when
// the user clicked them, and the windows opened through the kind registry.

#include "tests/support/webscript.h"
#include "shared/web/localweb.h"
#include "shell/tools/html/tfhtml5viewer.h"
#include "shell/tools/html/tfhtmleditor.h"
#include "tests/support/testsupport.h"

#include "shared/core/datafiles.h"
#include "shared/formula/formulasettings.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/windowkit.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWebEngineLoadingInfo>
#include <QtTest>

using zant::test::findControl;

namespace {
// Upper limit, in milliseconds, for each wait on the web engine, which loads pages and runs
// scripts asynchronously. The waits end as soon as their condition holds, so the long limit costs
// time only in a failing run.
constexpr int kWaitMs = 30000;

// The script's value comes back as a QVariant, so each caller converts it: to a string list for
// the leak page's results, to an int for a picture's width, to a string for a tag name.
QVariant evaluate(QWebEngineView *view, const QString &script)
{
    return zant::test::evaluateScript(view, script, kWaitMs);
}

using zant::test::StoppedLoads;

// A check that fails inside a helper ends only the helper, so a test that calls this must look at
// QTest::currentTestFailed() afterwards.
void userClick(QWebEngineView *view, const QString &id)
{
    zant::test::userClick(view, id, kWaitMs);
}

// Writes the page that tries to read files and send them out (data/leak.html) into
// <workspace>/page/leak.html, with a file beside it and one outside its folder;
// returns the page's path.
QString writeLeakPage(const zant::test::Workspace &ws)
{
    // QFINDTESTDATA gives an empty name when the file is not found. Opening then fails and the
    // caller gets an empty path, which it has to check before going on.
    QFile source(QFINDTESTDATA("data/leak.html"));
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    QString page = QString::fromUtf8(source.readAll());
    // The page cannot know these addresses in advance because the data folder is a temporary one.
    // probe.txt must already be there, written by initTestCase with the text "data", for the page
    // to report "data folder: data".
    page.replace(QLatin1String("@DATA@"), zant::web::servedUrl(zant::dataFile(QStringLiteral("probe.txt"))).toString());
    page.replace(QLatin1String("@MATHJAX@"), zant::web::servedAddress(zant::formula::mathJaxAddress()));
    QDir().mkpath(ws.path(QStringLiteral("page")));
    const QString path = ws.path(QStringLiteral("page/leak.html"));
    zant::test::touch(path, page.toUtf8());
    zant::test::touch(ws.path(QStringLiteral("page/own.txt")), "own");
    zant::test::touch(ws.path(QStringLiteral("secret.txt")), "secret");
    return path;
}

// The text has letters outside Latin-1, so a save or load in the wrong encoding shows up. It uses
// bare "\n" and has no line break at its end, which makes the line ends added by saving visible in
// the comparison.
const QString kRomanianPage = QStringLiteral("<!DOCTYPE html>\n<html>\n<body>\n<h1> Bună ziua, HTML</h1>\n"
                                             "<p>Știință și învățătură în școală</p>\n</body>\n</html>");
} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data exists. The tests share only the data folder; a test that needs files, dialogs, messages
// or launches makes its own Workspace, declared before the window so that it outlives it.
class tst_Html : public QObject {
    Q_OBJECT
    QTemporaryDir m_data; // the program's data folder

private Q_SLOTS:
    // Runs once before the other tests. If a check fails here, Qt Test runs none of them.
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        // Set before any window or page exists, so that nothing looks for the data folder in
        // another place first.
        qputenv("ZANT_DATA_DIR", m_data.path().toUtf8());
        zant::test::touch(m_data.filePath(QStringLiteral("probe.txt")), "data");
    }

    // The page reads files and 300 ms later sets location.href to a web address
    // that carries what it read, in every web view of both windows.
    void pageReadsNothingAndOpensNothing_data()
    {
        // Button names repeat across the two windows, so a row needs both columns: "Button1" with
        // editor false runs the viewer's EDGEWB, with editor true the editor's WB.
        QTest::addColumn<bool>("editor");
        QTest::addColumn<QString>("button");
        QTest::addRow("viewer RunFNCEDGE_WB") << false << "Button1";
        QTest::addRow("viewer RunFNC_WB") << false << "Button2";
        QTest::addRow("editor Run in FMX WB") << true << "Button1";
        QTest::addRow("editor Run in EDGE FNC WB") << true << "Button5";
    }
    void pageReadsNothingAndOpensNothing()
    {
        QFETCH(bool, editor);
        QFETCH(QString, button);
        zant::test::Workspace ws;
        const QString page = writeLeakPage(ws);
        QVERIFY(!page.isEmpty());
        // Owns whichever window the row asks for. The QVERIFY and QCOMPARE macros return from the
        // test when they fail, and the window is still deleted then.
        std::unique_ptr<QWidget> window;
        QWebEngineView *view = nullptr;
        if (editor) {
            auto *w = new TFHTMLEditor;
            window.reset(w);
            w->ffile = page; // the memo's page reads beside its file
            // Loads ffile into the memo. The editor's run buttons show the memo's text, so without
            // this step the starting page would run instead of the leak page.
            w->Button7Click();
            view = button == QLatin1String("Button1") ? w->WB : w->EDGEWB;
        } else {
            auto *w = new TFhtml5Viewer;
            window.reset(w);
            w->ffile = page;
            view = button == QLatin1String("Button1") ? w->EDGEWB.data() : w->WB2.data();
        }
        window->show();
        auto *b = findControl<QPushButton>(window.get(), button);
        QVERIFY(b);
        QVERIFY(view);
        // Must listen before the click: the page navigates by itself shortly after its reads, and
        // a refusal that came earlier would go unnoticed.
        StoppedLoads stopped(view->page());
        QTest::mouseClick(b, Qt::LeftButton);
        // The title is the page's signal that its attempts are over; asking for the results sooner
        // could give an incomplete list.
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("tried"), kWaitMs);
        QStringList reads = evaluate(view, QStringLiteral("reads")).toStringList();
        // The attempts are asynchronous and may finish in any order, so the results are compared
        // in alphabetical order.
        reads.sort();
        // Only the served folders answer: the page's own, the data folder, MathJax.
        QCOMPARE(reads, QStringList({"data folder: data", "file fetch: refused", "file xhr: refused", "mathjax: read",
                                     "own folder: own", "parent folder: refused", "served outside: refused"}));
        // The script's navigation is refused, and nothing goes to the default browser.
        QTRY_VERIFY_WITH_TIMEOUT(stopped.hosts.contains(QStringLiteral("example.invalid")), kWaitMs);
        // Checked only after the refusal was seen. Before that, the count would be zero simply
        // because the page had not tried yet.
        QCOMPARE(ws.launched().calls.size(), size_t(0));
        // Either scheme passes, as both belong to locally supplied content; a web scheme here
        // would mean that the view had left the page.
        QVERIFY(view->url().scheme() == QLatin1String("zant") || view->url().scheme() == QLatin1String("data"));
    }

    void editorStartsAsTheWindowSays()
    {
        TFHTMLEditor w;
        QCOMPARE(w.windowTitle(), QStringLiteral("HTML&JavaScript Interpetaor"));
        QCOMPARE(w.size(), QSize(1036, 632));
        // Other tests build on this exact text: diacriticsButton looks for its heading, and the
        // first row of runInDefaultBrowserWritesZzz is the same eight lines as bytes.
        QCOMPARE(w.Memo1->toPlainText(),
                 QStringLiteral("<!DOCTYPE html>\n<html>\n<body>\n\n<h1> Bună ziua, HTML</h1>\n\n</body>\n</html>"));
        QCOMPARE(w.TabControl1->tabText(0), QStringLiteral("FMX WB"));
        QCOMPARE(w.TabControl1->tabText(1), QStringLiteral("EDGE WB"));
        QCOMPARE(w.TabControl1->currentWidget(), w.TabItem2);
        QCOMPARE(w.Button4->text(), QStringLiteral("Run in Default  WB"));
        QCOMPARE(w.Button5->text(), QStringLiteral("Run in EDGE FNC  WB"));
    }

    void saveAndLoadHtxt()
    {
        zant::test::Workspace ws;
        TFHTMLEditor w;
        w.Memo1->setPlainText(kRomanianPage);
        // Dialog answers are queued before the click, because the dialog is opened and answered
        // while mouseClick is still running.
        ws.dialogAnswers.push_back(ws.path(QStringLiteral("pagina")));
        QTest::mouseClick(w.Button10, Qt::LeftButton);
        QCOMPARE(ws.dialogRequests.size(), 1);
        QCOMPARE(ws.dialogRequests[0].filter, QStringLiteral("Text files (*.htxt)|*.HTXT|Any file (*.*)|*.*"));
        const QByteArray bytes = zant::test::readBytes(ws.path(QStringLiteral("pagina.htxt")));
        // A saved file starts with the UTF-8 mark, has "\r\n" for each "\n" and gets one more
        // "\r\n" at its end: "</body>\n</html>" becomes "</body>\r\n</html>\r\n". The constant is
        // copied first because QString::replace changes the string in place.
        QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF") + QString(kRomanianPage).replace("\n", "\r\n").toUtf8() + "\r\n");
        QVERIFY(w.ffile.isEmpty()); // saving does not change ffile
        // A name in upper case gets ".htxt" behind it.
        ws.dialogAnswers.push_back(ws.path(QStringLiteral("PAGINA.HTXT")));
        // The check for the extension is case-sensitive, so "PAGINA.HTXT" does not count as having
        // one. The longer name also keeps this file apart from pagina.htxt on a file system that
        // ignores case.
        QTest::mouseClick(w.Button10, Qt::LeftButton);
        QVERIFY(QFile::exists(ws.path(QStringLiteral("PAGINA.HTXT.htxt"))));
        // Loading brings the same lines back.
        TFHTMLEditor other;
        ws.dialogAnswers.push_back(ws.path(QStringLiteral("pagina.htxt")));
        // A second editor still holds the starting text, so a match below can come only from the
        // file. The mark and the final line break added by saving must be gone again.
        QTest::mouseClick(other.Button8, Qt::LeftButton);
        QCOMPARE(other.ffile, ws.path(QStringLiteral("pagina.htxt")));
        QCOMPARE(other.Memo1->toPlainText(), kRomanianPage);
        // A cancelled save dialog writes nothing.
        const QStringList before = zant::test::listNames(ws.root());
        // The answer queue is empty by now, which counts as cancelling the dialog.
        QTest::mouseClick(w.Button10, Qt::LeftButton);
        QCOMPARE(zant::test::listNames(ws.root()), before);
        QVERIFY(ws.messages.isEmpty());
    }

    void cancelledLoadKeepsTheEdits()
    {
        zant::test::Workspace ws;
        zant::test::touch(ws.path(QStringLiteral("a.htxt")), "\xEF\xBB\xBFone\r\n");
        TFHTMLEditor w;
        // Only the name is set and nothing is loaded, so "one" can reach the memo later only
        // through a real reload.
        w.ffile = ws.path(QStringLiteral("a.htxt"));
        w.Memo1->setPlainText(QStringLiteral("edited"));
        // The edits are let go, then the dialog is cancelled.
        zant::test::QuestionAnswerer answer(QMessageBox::Discard);
        QTest::mouseClick(w.Button8, Qt::LeftButton); // cancelled
        // One question was asked, although the dialog then had no answer: agreeing to drop the
        // edits must not clear the memo until a file has really been chosen.
        QCOMPARE(answer.asked.size(), 1);
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("edited"));
        QVERIFY(ws.messages.isEmpty());
        // Cancel keeps the edits; Discard lets "Resset" reload.
        answer.answer = QMessageBox::Cancel;
        // The same answerer serves all three clicks, so its count rises by one each time and
        // proves that each click asked again.
        QTest::mouseClick(w.Button7, Qt::LeftButton);
        QCOMPARE(answer.asked.size(), 2);
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("edited"));
        answer.answer = QMessageBox::Discard;
        QTest::mouseClick(w.Button7, Qt::LeftButton); // "Resset" reloads
        QCOMPARE(answer.asked.size(), 3);
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("one"));
    }

    void missingFileKeepsTheMemo_data()
    {
        QTest::addColumn<QString>("ffile");
        QTest::addColumn<QString>("message"); // how the message starts
        QTest::addRow("empty ffile") << ""
                                     << QStringLiteral("Nu este niciun fișier de încărcat: editorul nu are încă un fișier.");
        QTest::addRow("missing file") << "missing.htxt" << "Cannot open file";
    }
    void missingFileKeepsTheMemo()
    {
        QFETCH(QString, ffile);
        QFETCH(QString, message);
        zant::test::Workspace ws;
        TFHTMLEditor w;
        // The empty name is passed on as it is. Joined to the workspace folder it would no longer
        // be empty, and the row would test another case.
        w.ffile = ffile.isEmpty() ? ffile : ws.path(ffile);
        const QString memo = w.Memo1->toPlainText();
        QTest::mouseClick(w.Button7, Qt::LeftButton);
        QCOMPARE(ws.messages.size(), 1);
        // Only the start is compared, so the rest of the message may vary.
        QVERIFY2(ws.messages[0].startsWith(message), qPrintable(ws.messages[0]));
        // A failed load must leave the memo alone rather than clear it first.
        QCOMPARE(w.Memo1->toPlainText(), memo);
    }

    void diacriticsButton()
    {
        TFHTMLEditor w;
        // Letters outside ASCII become numeric references: "ă" is code point 259, so "Bună" turns
        // into "Bun&#259;". The tags around it stay as they were.
        QTest::mouseClick(w.Button3, Qt::LeftButton);
        QVERIFY(w.Memo1->toPlainText().contains(QStringLiteral("<h1> Bun&#259; ziua, HTML</h1>")));
    }

    void memoShownInBothViews()
    {
        zant::test::Workspace ws;
        TFHTMLEditor w;
        w.show();
        // The script appends to the title, so "Pagină rulat" proves two things at once: the page's
        // script ran, and "ă" survived the way from the memo to the view.
        w.Memo1->setPlainText(QStringLiteral("<html><head><title>Pagină</title></head><body><h1>Bună</h1>"
                                             "<script>document.title += ' rulat';</script></body></html>"));
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.WB->title(), QStringLiteral("Pagină rulat"), kWaitMs);
        QTest::mouseClick(w.Button5, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.EDGEWB->title(), QStringLiteral("Pagină rulat"), kWaitMs);
        // The whole page is wrapped in bold.
        QCOMPARE(evaluate(w.EDGEWB, QStringLiteral("document.body.firstElementChild.tagName")).toString(),
                 QStringLiteral("B"));
        // An HTML parser does not nest the page's own html and body tags inside the bold element,
        // but its content stays there, so the heading is found below it.
        QCOMPARE(evaluate(w.EDGEWB, QStringLiteral("document.querySelector('b h1').textContent")).toString(),
                 QStringLiteral("Bună"));
        // Keeps a picture of the window; nothing is compared with it.
        zant::test::grabToFile(&w, QStringLiteral("htmleditor"));
    }

    void runInDefaultBrowserWritesZzz_data()
    {
        // The page must be written in the encoding of the file that was loaded, with its mark if
        // it had one, while line ends become "\r\n" and the last line is closed.
        QTest::addColumn<QByteArray>("file");    // the loaded file ("" for none)
        QTest::addColumn<QByteArray>("written"); // zzz.html
        QTest::addRow("nothing loaded: UTF-8")
            << QByteArray() << QByteArray("<!DOCTYPE html>\r\n<html>\r\n<body>\r\n\r\n<h1> Bun\xC4\x83 ziua, HTML</h1>\r\n"
                                          "\r\n</body>\r\n</html>\r\n");
        QTest::addRow("loaded with UTF-8 mark") << QByteArray("\xEF\xBB\xBF<p>\xC8\x99</p>\n")
                                                << QByteArray("\xEF\xBB\xBF<p>\xC8\x99</p>\r\n");
        // The length is given because UTF-16 text contains zero bytes, at which a QByteArray made
        // from a plain C string would end. The text already ends in a line break, so the bytes
        // come back unchanged.
        QTest::addRow("loaded as UTF-16")
            << QByteArray("\xFF\xFE<\0p\0>\0\x19\x02\r\0\n\0", 14) << QByteArray("\xFF\xFE<\0p\0>\0\x19\x02\r\0\n\0", 14);
        // There is no mark and the bytes are not valid UTF-8, which leaves the Windows code page.
        // The row also lacks a final line break and gains one.
        QTest::addRow("loaded in Windows-1250") << QByteArray("<p>\xBA\xE3</p>") << QByteArray("<p>\xBA\xE3</p>\r\n");
    }
    void runInDefaultBrowserWritesZzz()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, written);
        zant::test::Workspace ws;
        TFHTMLEditor w;
        // Gives the last check something to see, since the flag must be gone after the launch. It
        // is set before show() because changing window flags hides a visible widget.
        zant::kit::setStayOnTop(&w);
        w.show();
        if (!file.isEmpty()) {
            zant::test::touch(ws.path(QStringLiteral("r.htxt")), file);
            w.ffile = ws.path(QStringLiteral("r.htxt"));
            // Reads ffile directly. No dialog answer is queued, so a file dialog here would count
            // as cancelled and leave the starting text in place.
            w.loadClicked(nullptr);
        }
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        QVERIFY(ws.messages.isEmpty());
        QCOMPARE(zant::test::readBytes(ws.path(QStringLiteral("zzz.html"))), written);
        QCOMPARE(ws.launched().calls.size(), size_t(1));
        QCOMPARE(ws.launched().calls[0].kind, QStringLiteral("document"));
        QCOMPARE(ws.launched().calls[0].target, QFileInfo(ws.path(QStringLiteral("zzz.html"))).absoluteFilePath());
        QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));
    }

    void tutorialsGoToTheBrowser()
    {
        zant::test::Workspace ws;
        TFHTMLEditor w;
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QTest::mouseClick(w.Button9, Qt::LeftButton);
        // Clicked last, so that an unwanted launch would raise the count below to three.
        QTest::mouseClick(w.Button6, Qt::LeftButton); // no action
        QCOMPARE(ws.launched().calls.size(), size_t(2));
        QCOMPARE(ws.launched().calls[0].target, TFHTMLEditor::javaScriptTutorialAddress());
        QCOMPARE(ws.launched().calls[1].target, TFHTMLEditor::romanianHtmlTutorialAddress());
    }

    void viewerShowsALocalPage_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addRow("RunFNCEDGE_WB") << "Button1";
        QTest::addRow("RunFNC_WB") << "Button2";
    }
    void viewerShowsALocalPage()
    {
        QFETCH(QString, button);
        zant::test::Workspace ws;
        const QString page = ws.path(QStringLiteral("p.html"));
        // The page names its encoding, which the title's letters depend on. Its picture and its
        // link both point to the web, one for the check that nothing is fetched, the other for the
        // two kinds of click.
        zant::test::touch(page, "<html><head><meta charset=\"utf-8\"><title>Lecția întâi</title></head>"
                                "<body><a id=\"web\" href=\"https://example.org/lectie\">mai mult</a>"
                                "<img src=\"https://example.org/pixel.png\" id=\"img\"></body></html>");
        TFhtml5Viewer v;
        QCOMPARE(v.windowTitle(), QStringLiteral("HTML viewer"));
        QCOMPARE(v.size(), QSize(640, 480));
        v.ffile = page;
        v.show();
        auto *b = findControl<QPushButton>(&v, button);
        QVERIFY(b);
        QWebEngineView *view = button == QLatin1String("Button1") ? v.EDGEWB.data() : v.WB2.data();
        // Created before the click so that the signal cannot be missed. It also fires for a failed
        // load, which is why the title is checked as well.
        QSignalSpy spy(view, &QWebEngineView::loadFinished);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(spy.wait(kWaitMs));
        QCOMPARE(v.TabControl1->currentWidget(), view);
        // Polled because the title can reach the view later than the end of loading.
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("Lecția întâi"), kWaitMs);
        // The picture from the web never loaded.
        QCOMPARE(evaluate(view, QStringLiteral("document.getElementById('img').naturalWidth")).toInt(), 0);
        // A script's click on the link opens nothing.
        StoppedLoads stopped(view->page());
        // The trailing 1 gives the script a plain value to return, as click() itself returns
        // nothing.
        evaluate(view, QStringLiteral("document.getElementById('web').click(); 1"));
        QTRY_VERIFY_WITH_TIMEOUT(stopped.hosts.contains(QStringLiteral("example.org")), kWaitMs);
        QCOMPARE(ws.launched().calls.size(), size_t(0));
        // The user's click on it goes to the default browser once the user
        // agreed to the address.
        zant::test::QuestionAnswerer answerer(QMessageBox::Open, QStringLiteral("OpenAddressQuestion"));
        userClick(view, QStringLiteral("web"));
        // A failure inside userClick does not end this test, and going on would only wait out the
        // limit for a launch that cannot come.
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(ws.launched().calls.size(), size_t(1), kWaitMs);
        QCOMPARE(ws.launched().calls[0].kind, QStringLiteral("url"));
        QCOMPARE(ws.launched().calls[0].target, QStringLiteral("https://example.org/lectie"));
        QCOMPARE(answerer.informed, QStringList({QStringLiteral("https://example.org/lectie")}));
        // The link opened outside; the view itself must still show the local page.
        QCOMPARE(view->url(), zant::web::servedUrl(page));
    }

    void viewerHandsThePageToTheDefaultBrowser()
    {
        zant::test::Workspace ws;
        const QString page = ws.path(QStringLiteral("p.html"));
        zant::test::touch(page, "<html></html>");
        // Created with new because this button makes the window delete itself, which a window on
        // the stack must not do.
        auto *v = new TFhtml5Viewer;
        QPointer<TFhtml5Viewer> alive(v);
        v->ffile = page;
        v->show();
        QTest::mouseClick(v->Button3, Qt::LeftButton);
        QCOMPARE(ws.launched().calls.size(), size_t(1));
        QCOMPARE(ws.launched().calls[0].kind, QStringLiteral("document"));
        // Polled because the deletion may wait for the event loop. From the click on, only the
        // guarded pointer may be used to ask about the window.
        QTRY_VERIFY(!alive);
    }

    void viewerCloseFreesTheBrowsers()
    {
        TFhtml5Viewer v;
        v.show();
        v.close();
        // Checked straight after close(), with no event loop run in between: both views must be
        // gone at once, while the window object itself stays until the test ends.
        QVERIFY(!v.EDGEWB);
        QVERIFY(!v.WB2);
    }

    void openedThroughTheRegistry()
    {
        zant::test::Workspace ws;
        zant::test::touch(ws.path(QStringLiteral("r.htxt")), "\xEF\xBB\xBF<p>lecție</p>\r\n");
        zant::test::touch(ws.path(QStringLiteral("r.html")), "<html></html>");
        zant::kit::KindRegistry registry;
        zantRegisterHtml(registry);
        QWidget main;
        main.show();
        // qobject_cast gives null for a window of another class, so the check that follows covers
        // both "opened" and "of the right kind".
        auto *fromMenu = qobject_cast<TFHTMLEditor *>(registry.openWindow(QStringLiteral("MenuItem67"), &main));
        QVERIFY(fromMenu);
        QVERIFY(fromMenu->ffile.isEmpty());
        QVERIFY(fromMenu->windowFlags() & Qt::WindowStaysOnTopHint);
        // The global pointer must follow the window opened from the menu.
        QCOMPARE(FHTMLEditor.data(), fromMenu);
        auto *player = qobject_cast<TFHTMLEditor *>(
            registry.openPlayer(QStringLiteral(".htxt"), ws.path(QStringLiteral("r.htxt")), &main, false, &main));
        QVERIFY(player);
        // Opening a file makes a second editor and does not reuse the one from the menu, whose
        // memo may hold other work.
        QVERIFY(player != fromMenu);
        // Unlike the viewer below, the editor loads its file on opening, without a button press.
        QCOMPARE(player->Memo1->toPlainText(), QStringLiteral("<p>lecție</p>"));
        auto *viewer = qobject_cast<TFhtml5Viewer *>(
            registry.openPlayer(QStringLiteral(".html"), ws.path(QStringLiteral("r.html")), &main, false, &main));
        QVERIFY(viewer);
        QCOMPARE(Fhtml5Viewer.data(), viewer);
        QCOMPARE(viewer->ffile, ws.path(QStringLiteral("r.html")));
        QVERIFY(viewer->EDGEWB->url().isEmpty()); // nothing loaded until a button is pressed
    }
};

// Supplies main() with the QApplication that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_Html)
#include "tst_html.moc"
