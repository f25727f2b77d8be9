// The kind registry opens every kind through the player and creator protocols and
// every menu window; the window kit's placement, guide and zoom helpers.
#include "shared/kit/kindregistry.h"
#include "shared/kit/kitcore.h"
#include "shared/kit/placeholder.h"
#include "shared/core/appcontext.h"
#include "shared/kit/windowkit.h"
#include "shared/ui/screen.h"
#include "tests/support/testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace zant::kit;
// Opens windows through KindRegistry by file extension, for players and creators, or by menu
// component, and checks class name, parent, placement and stay-on-top flag. Unless a kind has been
// replaced, a PlaceholderWindow stands in and records the file, the load calls and their sender,
// which is how the protocol becomes visible. Later tests swap in real factories and exercise the
// guide, formula editor, double-click and zoom helpers. Their outside effects are read from the
// Workspace's messages and launched calls. Declaring Placement as a metatype lets it be a test
// data column.
Q_DECLARE_METATYPE(zant::kit::Placement)

namespace {
// A fixed rectangle gives the owner-centred windows a known target.
struct MainWindow : QWidget {
    MainWindow() { setGeometry(100, 50, 1000, 700); }
};

bool onTop(QWidget *w) { return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
} // namespace

class TestKindRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void players_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("loadAction");
        QTest::addColumn<Placement>("page");
        QTest::addColumn<Placement>("margin");
        using P = Placement;
        // An empty load name means that opening the player triggers no load. The last two fields
        // are the placements for opening from the page and from the margin.
        const struct {
            const char *ext, *cls, *load;
            P page, margin;
        } rows[] = {
            {".gim", "TFGLImage", "Button3", P::ScreenCentredOnTop, P::ScreenCentredOnTop},
            {".jpeg", "TFGLImage", "Button3", P::ScreenCentredOnTop, P::ScreenCentredOnTop},
            {".mp4", "TFTMSVPlayer", "Button1", P::ScreenCentredOnTop, P::ScreenCentredOnTop},
            {".wav", "TFTMSAPlayer", "fileBtn", P::ScreenCentredOnTop, P::ScreenCentredOnTop},
            {".html", "TFhtml5Viewer", "", P::OwnerCentred, P::ScreenCentredOnTop},
            {".htxt", "TFHTMLEditor", "Button7", P::ScreenCentredOnTop, P::ScreenCentredOnTop},
            {".arcx", "TFTestARsC", "Button2", P::OwnerCentred, P::ScreenCentredOnTop},
            {".itrs", "TFTestExIntrus", "Button1", P::OwnerCentred, P::None},
            {".b1rc", "TFTestBifeazaRC", "Button6", P::OwnerCentred, P::None},
            {".brsc", "TFTestBifeazaRaspunsuriC", "Button6", P::OwnerCentred, P::None},
            {".ascv", "TFTestAsociereCv", "Button5", P::OwnerCentred, P::None},
            {".oeqz", "TFOpenEndQuiz", "Button7", P::OwnerCentred, P::ScreenCentred},
            {".ocpx", "TFOrdCuvProp", "Button2", P::OwnerCentred, P::ScreenCentredOnTop},
            {".asfx", "TFTestASF", "Button1", P::OwnerCentred, P::ScreenCentredOnTop},
            {".lbtt", "TFTestLabeledText", "Button9", P::ScreenCentredOnTop, P::ParentOnlyOnTop},
            {".sccx", "TFTestSCC", "Button7", P::OwnerCentred, P::ScreenCentredOnTop},
            {".oidx", "TFTestOID_FMX", "Button2", P::OwnerCentred, P::ScreenCentredOnTop},
            {".ctbl", "TFTabelTest", "Button9", P::ScreenCentred, P::ScreenCentredOnTop},
            {".zdtl", "TFDictEL", "Button6", P::ScreenCentredOnTop, P::None},
            {".rbsc", "TFReduvUreduz", "Button5", P::ScreenCentredOnTop, P::ScreenCentred},
            {".crws", "TFRebusC", "Button14", P::ScreenCentredOnTop, P::ScreenCentred},
            {".rbdn", "TFRebusD", "Button13", P::ScreenCentredOnTop, P::ScreenCentred},
            {".pbif", "TFPBI", "Button26", P::ScreenCentred, P::ScreenCentredOnTop},
        };
        for (const auto &r : rows)
            QTest::newRow(r.ext) << r.ext << r.cls << r.load << r.page << r.margin;
    }

    void players()
    {
        QFETCH(QString, ext);
        QFETCH(QString, windowClass);
        QFETCH(QString, loadAction);
        QFETCH(Placement, page);
        QFETCH(Placement, margin);
        zant::test::Workspace ws;
        KindRegistry registry;
        const PlayerEntry *e = registry.player(ext);
        QVERIFY(e);
        QCOMPARE(e->windowClass, windowClass);
        QCOMPARE(e->loadAction, loadAction);
        QCOMPARE(e->fromPage, page);
        QCOMPARE(e->fromMargin, margin);

        // The opened windows become children of this one, so they are destroyed with it when the
        // row ends.
        MainWindow main;
        // Only its address matters: the placeholder must report the same object as the sender of
        // the load.
        QObject sender;
        for (bool fromMargin : {false, true}) {
            const Placement p = fromMargin ? margin : page;
            const QString file = ws.path(QStringLiteral("DUVuzi/RsZT_E/res_PM/q") + ext);
            QWidget *w = registry.openPlayer(ext, file, &main, fromMargin, &sender);
            // None means that this kind cannot be opened from here: openPlayer returns null and
            // the remaining checks have no window to look at.
            if (p == Placement::None) {
                QVERIFY(!w);
                continue;
            }
            QVERIFY(w);
            QCOMPARE(w->objectName(), windowClass);
            QCOMPARE(w->parentWidget(), &main);
            QVERIFY(w->isWindow());
            QVERIFY(w->isVisible());
            QCOMPARE(registry.newest(windowClass), w);
            auto *ph = qobject_cast<PlaceholderWindow *>(w);
            QVERIFY(ph);
            QCOMPARE(ph->ffile, file);
            // Opening must trigger the load exactly once, or not at all for a kind with no load
            // action, such as .html.
            QCOMPARE(ph->loadCount, loadAction.isEmpty() ? 0 : 1);
            if (!loadAction.isEmpty())
                QCOMPARE(ph->lastSender, &sender);
            // Two of the placements imply stay-on-top. Position is checked separately below, and
            // ParentOnlyOnTop promises none.
            QCOMPARE(onTop(w), p == Placement::ScreenCentredOnTop || p == Placement::ParentOnlyOnTop);
            if (p == Placement::ScreenCentred || p == Placement::ScreenCentredOnTop)
                QCOMPARE(w->pos(), screenCentredPos(zant::screenSize(), w->size()));
            // Compares centres, since the window sizes differ by kind. The allowance of 4 in total
            // absorbs rounding and small shifts.
            if (p == Placement::OwnerCentred)
                QVERIFY((w->geometry().center() - main.geometry().center()).manhattanLength() <= 4);
        }
        // A second opening gives a second window; the newest is the second.
        QWidget *first = registry.newest(windowClass);
        // Opened from the page because no row has None there, so a window is certain even for
        // kinds that the margin refuses.
        QWidget *second = registry.openPlayer(ext, QStringLiteral("x") + ext, &main, false, &sender);
        QVERIFY(second && second != first);
        QCOMPARE(registry.newest(windowClass), second);
    }

    void creators_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("pathBox");
        // The third column names the edit box that receives the path. It is usually Edit1, but
        // .ocpx, .ctbl and .pbif use other boxes, so it cannot be assumed.
        const char *rows[][3] = {
            {".arcx", "TFTestARscCreator", "Edit1"}, {".itrs", "TFTestExIntrusCreator", "Edit1"},
            {".b1rc", "TFTestBifeaza1RC_Creator", "Edit1"}, {".brsc", "TFTestBifeazaRaspunsuriC_Creator", "Edit1"},
            {".ascv", "TFTestAsociereCV_Creator", "Edit1"}, {".oeqz", "TFOpenEndQuizCreator", "Edit1"},
            {".lbtt", "TFLabeledTextCreator", "Edit1"}, {".asfx", "TFTestAsFCreator", "Edit1"},
            {".ocpx", "TFOrdCuvPropCreator", "Edit300"}, {".oidx", "TFTestOID_CreatorFMX", "Edit1"},
            {".sccx", "TFTestSCCCreator", "Edit1"}, {".ctbl", "TFTabelTestCreator", "Edit4"},
            {".zdtl", "TFDictelCreator", "Edit1"}, {".gim", "TFGLImageCreator", "Edit1"},
            {".rbsc", "TFReduvUreduzCreator", "Edit1"}, {".rbdn", "TFRebusD_Creator", "Edit1"},
            {".pbif", "TFPBICreator", "Edit3"},
        };
        for (const auto &r : rows)
            QTest::newRow(r[0]) << r[0] << r[1] << r[2];
    }

    void creators()
    {
        QFETCH(QString, ext);
        QFETCH(QString, windowClass);
        QFETCH(QString, pathBox);
        zant::test::Workspace ws;
        KindRegistry registry;
        MainWindow main;
        QObject button;
        const QString path = ws.path(QStringLiteral("RODave/res_CMP/q") + ext);
        // Unlike players, creators take no origin: they are centred on the screen for each
        // extension.
        QWidget *w = registry.openCreator(ext, path, &main, &button);
        QVERIFY(w);
        QCOMPARE(w->objectName(), windowClass);
        QCOMPARE(w->parentWidget(), &main);
        QVERIFY(w->isVisible());
        QCOMPARE(w->pos(), screenCentredPos(zant::screenSize(), w->size()));
        auto *box = zant::test::findControl<QLineEdit>(w, pathBox);
        QVERIFY(box);
        // The path must be in the box as well as loaded, with the button as sender.
        QCOMPARE(box->text(), path);
        auto *ph = qobject_cast<PlaceholderWindow *>(w);
        QCOMPARE(ph->loadCount, 1);
        QCOMPARE(ph->lastSender, &button);
    }

    void noCreatorForStaticCrossword()
    {
        KindRegistry registry;
        // This extension has a player but no creator, and the lookup answers with null.
        QVERIFY(!registry.creator(QStringLiteral(".crws")));
        QVERIFY(!registry.creator(QStringLiteral(".ARCX"))); // compared exactly
    }

    void menuWindows()
    {
        zant::test::Workspace ws;
        KindRegistry registry;
        MainWindow main;
        int builders = 0, studentBuilders = 0;
        // Walks the registry's own table, so a newly added entry is opened and checked here
        // without further changes.
        for (const WindowEntry &e : registry.windows()) {
            QWidget *w = registry.openWindow(e.component, &main);
            QVERIFY2(w, qPrintable(e.component));
            QCOMPARE(w->objectName(), e.windowClass);
            QCOMPARE(w->parentWidget(), &main);
            QVERIFY(w->isVisible());
            QCOMPARE(w->pos(), screenCentredPos(zant::screenSize(), w->size()));
            QCOMPARE(onTop(w), e.stayOnTop);
            // Adds a bool as 0 or 1. The next line counts the entries that are both builders and
            // visible to students.
            builders += e.builder;
            studentBuilders += e.builder && e.visibleForStudent;
        }
        // Fixed totals, 7 of the 18 builders being hidden from students. Adding a builder entry or
        // changing its visibility means updating these numbers.
        QCOMPARE(builders, 18);
        QCOMPARE(studentBuilders, 11);
        // The loop above only compares each window with its own entry. Naming these components
        // pins the flag in the table itself.
        const QStringList onTopEntries = {"MenuItem12", "MenuItem18", "MenuItem19", "MenuItem67"};
        for (const QString &c : onTopEntries)
            QVERIFY2(registry.window(c)->stayOnTop, qPrintable(c));
        // These components must be present in the table; a missing one makes the lookup return
        // null.
        for (const char *c : {"MenuItem59", "MenuItem71", "MenuItem72", "MenuItem73", "MenuItem74", "MenuItem93",
                              "MenuItem94", "MenuItem95", "MenuItem63", "MenuItem64", "MenuItem66", "Button13"})
            QVERIFY2(registry.window(QString::fromLatin1(c)), c);
    }

    void kindReplacesPlaceholder()
    {
        zant::test::Workspace ws;
        KindRegistry registry;
        MainWindow main;
        QStringList steps;
        // The callbacks after the extension are the factory, the load step and the opening step.
        // They capture the local list by reference, so the registry must not call them after this
        // test.
        registry.setPlayer(
            QStringLiteral(".ascv"),
            [] {
                auto *w = new QWidget;
                w->setObjectName(QStringLiteral("TFTestAsociereCv"));
                return w;
            },
            [&](QWidget *, const OpenRequest &r) { steps << QStringLiteral("load ") + r.file; },
            [&](QWidget *, const OpenRequest &r) { steps << (r.fromMargin ? "margin" : "page"); });
        const PlayerEntry *e = registry.player(QStringLiteral(".ascv"));
        QVERIFY(e->built);
        QCOMPARE(e->windowClass, QStringLiteral("TFTestAsociereCv")); // the table's names stay
        QWidget *w = registry.openPlayer(QStringLiteral(".ascv"), QStringLiteral("f.ascv"), &main, false, &main);
        // A failed cast to PlaceholderWindow proves that the widget came from the factory given
        // above.
        QVERIFY(w && !qobject_cast<PlaceholderWindow *>(w));
        // The opening step runs before the load step, although it is passed after it, so a kind
        // can prepare its window before the file arrives.
        QCOMPARE(steps, QStringList({"page", "load f.ascv"}));

        bool prepared = false;
        // The second callback prepares the window; the flag shows that openWindow called it.
        registry.setWindow(QStringLiteral("MenuItem18"), [] { return new QWidget; },
                           [&](QWidget *) { prepared = true; });
        QVERIFY(registry.openWindow(QStringLiteral("MenuItem18"), &main));
        QVERIFY(prepared);
    }

    void guide()
    {
        zant::test::Workspace ws;
        // The file does not exist yet: the user gets one message and nothing is launched.
        openGuide(nullptr, QStringLiteral("PBI_Creator.pdf"));
        QCOMPARE(ws.messages, QStringList{ws.guideMissing(QStringLiteral("PBI_Creator.pdf"))});
        QVERIFY(ws.launched().calls.empty());
        zant::test::touch(ws.path(QStringLiteral("RODave/Helps/PBI_Creator.pdf")), "%PDF");
        openGuide(nullptr, QStringLiteral("PBI_Creator.pdf"));
        // Still the one message from the first attempt, so a successful opening adds none.
        QCOMPARE(ws.messages.size(), 1);
        QCOMPARE(ws.launched().calls.size(), size_t(1));
        QCOMPARE(ws.launched().calls[0].kind, QStringLiteral("document"));
        QVERIFY(ws.launched().calls[0].target.endsWith(QStringLiteral("RODave/Helps/PBI_Creator.pdf")));
    }

    void guideThatNothingOpensSaysSo()
    {
        // The guide is there, but no program opens it (no xdg-open, or it fails).
        zant::test::Workspace ws;
        const QString guide = ws.path(QStringLiteral("RODave/Helps/PBI_Creator.pdf"));
        const QString help = ws.path(QStringLiteral("ZiDurerivi/HelpFiles/PBIHelpFile.pdf"));
        zant::test::touch(guide, "%PDF");
        zant::test::touch(help, "%PDF");
        // Makes document launches fail while the attempts are still recorded, so both the calls
        // and the messages can be checked.
        ws.launched().failDocuments = true;
        openGuide(nullptr, QStringLiteral("PBI_Creator.pdf"));
        // Returns true although no program opened the file, so a true result does not mean that
        // the user sees the document.
        QVERIFY(openHelpFile(nullptr, QStringLiteral("PBIHelpFile.pdf")));
        QCOMPARE(ws.launched().calls.size(), size_t(2));
        QCOMPARE(ws.messages, QStringList({noOpenerMessage(guide), noOpenerMessage(help)}));
        QVERIFY2(ws.messages[0].contains(QDir::toNativeSeparators(guide)), qPrintable(ws.messages[0]));
    }

    void formulaEditorFallsBackToOurWindow()
    {
        zant::test::Workspace ws;
        int shown = 0;
        // The hook lives in the shared application context and captures a local counter by
        // reference. It is cleared at the end of the test, because a later call would write to a
        // variable that is gone.
        zant::appContext().showFormulaEditor = [&](QWidget *) { ++shown; };
        // No path at all and a path to a missing program must both lead to the built-in window,
        // with no launch attempted.
        openFormulaEditor(nullptr, QString());
        openFormulaEditor(nullptr, ws.path(QStringLiteral("missing/Editor.exe")));
        QCOMPARE(shown, 2);
        QVERIFY(ws.launched().calls.empty());
        zant::appContext().showFormulaEditor = nullptr;
    }

    void doubleClickHook()
    {
        QLineEdit box;
        int n = 0;
        // Hooks a plain QLineEdit without subclassing it. The callback must run once per double
        // click, not once for each press in it.
        onDoubleClick(&box, [&] { ++n; });
        box.show();
        QTest::mouseDClick(&box, Qt::LeftButton);
        QCOMPARE(n, 1);
    }

    void zoomHost()
    {
        QWidget panel;
        panel.resize(200, 100);
        auto *label = new QLabel(QStringLiteral("Ăăîșț"), &panel);
        label->setGeometry(10, 20, 100, 30);
        QFont f = label->font();
        // An explicit pixel size gives the zoom an exact base: 20 * 1.5 = 30.
        f.setPixelSize(20);
        label->setFont(f);
        // Built after the label has its geometry and font, because these are the values that later
        // factors multiply.
        ZoomHost zoom(&panel);
        zoom.setFactor(1.5);
        // Position and size scale alike: (10, 20, 100, 30) times 1.5 is (15, 30, 150, 45).
        QCOMPARE(label->geometry(), QRect(15, 30, 150, 45));
        QCOMPARE(label->font().pixelSize(), 30);
        QCOMPARE(panel.size(), QSize(300, 150));
        zoom.setFactor(0.01); // the lower bound holds
        QCOMPARE(zoom.factor(), 0.1);
        // Computed from the original geometry, not from the previous zoom: 10 * 0.1 = 1 and 100 *
        // 0.1 = 10, whereas 150 * 0.1 would give 15.
        QCOMPARE(label->geometry(), QRect(1, 2, 10, 3));
        zoom.setFactor(1.0);
        // Going back to 1.0 restores the exact start values, so rounding at small factors does not
        // build up.
        QCOMPARE(label->geometry(), QRect(10, 20, 100, 30));
        QCOMPARE(label->font().pixelSize(), 20);
        delete label; // a child gone before the next zoom is skipped
        zoom.setFactor(2.0);
        // The panel still zooms from its original 200 by 100 after the label has been deleted.
        QCOMPARE(panel.size(), QSize(400, 200));
    }
};

// Provides main and the application object. The generated moc file must be included below it,
// since the test class is declared in this source file.
QTEST_MAIN(TestKindRegistry)
#include "tst_kindregistry.moc"
