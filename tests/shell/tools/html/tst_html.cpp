// The HTML editor and viewer driven off screen: loading and saving ".htxt" files,
// the memo in both web views, "zzz.html", local pages shown and web links handed
// to the launcher, and the windows opened through the kind registry.

#include "shell/tools/html/localwebview.h"
#include "shell/tools/html/tfhtml5viewer.h"
#include "shell/tools/html/tfhtmleditor.h"
#include "tests/support/testsupport.h"

#include "shared/kit/kindregistry.h"
#include "shared/kit/windowkit.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

using zant::test::findControl;

namespace {
constexpr int kWaitMs = 30000;

// Runs a script in the view's page and returns its value.
QVariant evaluate(QWebEngineView *view, const QString &script)
{
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    QTest::qWaitFor([&] { return done; }, kWaitMs);
    return result;
}

const QString kRomanianPage = QStringLiteral("<!DOCTYPE html>\n<html>\n<body>\n<h1> Bună ziua, HTML</h1>\n"
                                             "<p>Știință și învățătură în școală</p>\n</body>\n</html>");
} // namespace

class tst_Html : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void editorStartsAsTheWindowSays()
    {
        TFHTMLEditor w;
        QCOMPARE(w.windowTitle(), QStringLiteral("HTML&JavaScript Interpetaor"));
        QCOMPARE(w.size(), QSize(1036, 632));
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
        ws.dialogAnswers.push_back(ws.path(QStringLiteral("pagina")));
        QTest::mouseClick(w.Button10, Qt::LeftButton);
        QCOMPARE(ws.dialogRequests.size(), 1);
        QCOMPARE(ws.dialogRequests[0].filter, QStringLiteral("Text files (*.htxt)|*.HTXT|Any file (*.*)|*.*"));
        const QByteArray bytes = zant::test::readBytes(ws.path(QStringLiteral("pagina.htxt")));
        QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF") + QString(kRomanianPage).replace("\n", "\r\n").toUtf8() + "\r\n");
        QVERIFY(w.ffile.isEmpty()); // saving does not change ffile
        // A name in upper case gets ".htxt" behind it.
        ws.dialogAnswers.push_back(ws.path(QStringLiteral("PAGINA.HTXT")));
        QTest::mouseClick(w.Button10, Qt::LeftButton);
        QVERIFY(QFile::exists(ws.path(QStringLiteral("PAGINA.HTXT.htxt"))));
        // Loading brings the same lines back.
        TFHTMLEditor other;
        ws.dialogAnswers.push_back(ws.path(QStringLiteral("pagina.htxt")));
        QTest::mouseClick(other.Button8, Qt::LeftButton);
        QCOMPARE(other.ffile, ws.path(QStringLiteral("pagina.htxt")));
        QCOMPARE(other.Memo1->toPlainText(), kRomanianPage);
        // A cancelled save dialog writes nothing.
        const QStringList before = zant::test::listNames(ws.root());
        QTest::mouseClick(w.Button10, Qt::LeftButton);
        QCOMPARE(zant::test::listNames(ws.root()), before);
        QVERIFY(ws.messages.isEmpty());
    }

    void cancelledLoadKeepsTheEdits()
    {
        zant::test::Workspace ws;
        zant::test::touch(ws.path(QStringLiteral("a.htxt")), "\xEF\xBB\xBFone\r\n");
        TFHTMLEditor w;
        w.ffile = ws.path(QStringLiteral("a.htxt"));
        w.Memo1->setPlainText(QStringLiteral("edited"));
        QTest::mouseClick(w.Button8, Qt::LeftButton); // cancelled
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("edited"));
        QVERIFY(ws.messages.isEmpty());
        QTest::mouseClick(w.Button7, Qt::LeftButton); // "Resset" reloads
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("one"));
    }

    void missingFileKeepsTheMemo_data()
    {
        QTest::addColumn<QString>("ffile");
        QTest::addRow("empty ffile") << "";
        QTest::addRow("missing file") << "missing.htxt";
    }
    void missingFileKeepsTheMemo()
    {
        QFETCH(QString, ffile);
        zant::test::Workspace ws;
        TFHTMLEditor w;
        w.ffile = ffile.isEmpty() ? ffile : ws.path(ffile);
        const QString memo = w.Memo1->toPlainText();
        QTest::mouseClick(w.Button7, Qt::LeftButton);
        QCOMPARE(ws.messages.size(), 1);
        QCOMPARE(w.Memo1->toPlainText(), memo);
    }

    void diacriticsButton()
    {
        TFHTMLEditor w;
        QTest::mouseClick(w.Button3, Qt::LeftButton);
        QVERIFY(w.Memo1->toPlainText().contains(QStringLiteral("<h1> Bun&#259; ziua, HTML</h1>")));
    }

    void memoShownInBothViews()
    {
        zant::test::Workspace ws;
        TFHTMLEditor w;
        w.show();
        w.Memo1->setPlainText(QStringLiteral("<html><head><title>Pagină</title></head><body><h1>Bună</h1>"
                                             "<script>document.title += ' rulat';</script></body></html>"));
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.WB->title(), QStringLiteral("Pagină rulat"), kWaitMs);
        QTest::mouseClick(w.Button5, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.EDGEWB->title(), QStringLiteral("Pagină rulat"), kWaitMs);
        // The whole page is wrapped in bold.
        QCOMPARE(evaluate(w.EDGEWB, QStringLiteral("document.body.firstElementChild.tagName")).toString(),
                 QStringLiteral("B"));
        QCOMPARE(evaluate(w.EDGEWB, QStringLiteral("document.querySelector('b h1').textContent")).toString(),
                 QStringLiteral("Bună"));
        zant::test::grabToFile(&w, QStringLiteral("htmleditor"));
    }

    void runInDefaultBrowserWritesZzz_data()
    {
        QTest::addColumn<QByteArray>("file");    // the loaded file ("" for none)
        QTest::addColumn<QByteArray>("written"); // zzz.html
        QTest::addRow("nothing loaded: UTF-8")
            << QByteArray() << QByteArray("<!DOCTYPE html>\r\n<html>\r\n<body>\r\n\r\n<h1> Bun\xC4\x83 ziua, HTML</h1>\r\n"
                                          "\r\n</body>\r\n</html>\r\n");
        QTest::addRow("loaded with UTF-8 mark") << QByteArray("\xEF\xBB\xBF<p>\xC8\x99</p>\n")
                                                << QByteArray("\xEF\xBB\xBF<p>\xC8\x99</p>\r\n");
        QTest::addRow("loaded as UTF-16")
            << QByteArray("\xFF\xFE<\0p\0>\0\x19\x02\r\0\n\0", 14) << QByteArray("\xFF\xFE<\0p\0>\0\x19\x02\r\0\n\0", 14);
        QTest::addRow("loaded in Windows-1250") << QByteArray("<p>\xBA\xE3</p>") << QByteArray("<p>\xBA\xE3</p>\r\n");
    }
    void runInDefaultBrowserWritesZzz()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, written);
        zant::test::Workspace ws;
        TFHTMLEditor w;
        zant::kit::setStayOnTop(&w);
        w.show();
        if (!file.isEmpty()) {
            zant::test::touch(ws.path(QStringLiteral("r.htxt")), file);
            w.ffile = ws.path(QStringLiteral("r.htxt"));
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
        QSignalSpy spy(view, &QWebEngineView::loadFinished);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(spy.wait(kWaitMs));
        QCOMPARE(v.TabControl1->currentWidget(), view);
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("Lecția întâi"), kWaitMs);
        // The picture from the web never loaded; the link goes to the default browser.
        QCOMPARE(evaluate(view, QStringLiteral("document.getElementById('img').naturalWidth")).toInt(), 0);
        evaluate(view, QStringLiteral("document.getElementById('web').click(); 1"));
        QTRY_COMPARE_WITH_TIMEOUT(ws.launched().calls.size(), size_t(1), kWaitMs);
        QCOMPARE(ws.launched().calls[0].kind, QStringLiteral("url"));
        QCOMPARE(ws.launched().calls[0].target, QStringLiteral("https://example.org/lectie"));
        QCOMPARE(view->url(), zant::localFileUrl(page));
    }

    void viewerHandsThePageToTheDefaultBrowser()
    {
        zant::test::Workspace ws;
        const QString page = ws.path(QStringLiteral("p.html"));
        zant::test::touch(page, "<html></html>");
        auto *v = new TFhtml5Viewer;
        QPointer<TFhtml5Viewer> alive(v);
        v->ffile = page;
        v->show();
        QTest::mouseClick(v->Button3, Qt::LeftButton);
        QCOMPARE(ws.launched().calls.size(), size_t(1));
        QCOMPARE(ws.launched().calls[0].kind, QStringLiteral("document"));
        QTRY_VERIFY(!alive);
    }

    void viewerCloseFreesTheBrowsers()
    {
        TFhtml5Viewer v;
        v.show();
        v.close();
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
        auto *fromMenu = qobject_cast<TFHTMLEditor *>(registry.openWindow(QStringLiteral("MenuItem67"), &main));
        QVERIFY(fromMenu);
        QVERIFY(fromMenu->ffile.isEmpty());
        QVERIFY(fromMenu->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(FHTMLEditor.data(), fromMenu);
        auto *player = qobject_cast<TFHTMLEditor *>(
            registry.openPlayer(QStringLiteral(".htxt"), ws.path(QStringLiteral("r.htxt")), &main, false, &main));
        QVERIFY(player);
        QVERIFY(player != fromMenu);
        QCOMPARE(player->Memo1->toPlainText(), QStringLiteral("<p>lecție</p>"));
        auto *viewer = qobject_cast<TFhtml5Viewer *>(
            registry.openPlayer(QStringLiteral(".html"), ws.path(QStringLiteral("r.html")), &main, false, &main));
        QVERIFY(viewer);
        QCOMPARE(Fhtml5Viewer.data(), viewer);
        QCOMPARE(viewer->ffile, ws.path(QStringLiteral("r.html")));
        QVERIFY(viewer->EDGEWB->url().isEmpty()); // nothing loaded until a button is pressed
    }
};

QTEST_MAIN(tst_Html)
#include "tst_html.moc"
