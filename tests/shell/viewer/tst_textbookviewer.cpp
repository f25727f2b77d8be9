// The textbook viewer driven through its controls on generated textbooks.
#include "shell/viewer/pdfview.h"
#include "shell/viewer/rendercache.h"
#include "shell/viewer/textbookviewer.h"
#include "shell/viewer/viewerwindow.h"
#include "tests/shell/viewer/pdffixtures.h"

#include "shared/core/launcher.h"
#include "shared/ui/messages.h"

#include <poppler-qt6.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace zant::viewer;

namespace {
// One viewer window showing a generated textbook.
struct Shown {
    // Declared before the window so that it is destroyed after it: the viewer is given only the
    // bare pointer.
    std::unique_ptr<Poppler::Document> doc;
    TViewerWindow w;
    // Read from w, so it must stay declared after it.
    TextbookViewer *v = w.viewer();
    QVector<int> spreads; // page pairs whose resources were shown
    // Arguments of the setActResPZT hook, in the order of the calls.
    QVector<int> iconRebuilds;

    // With open false the PDF is loaded but not handed to the viewer, for tests of the empty state
    // or tests that call setDocument themselves. The hooks go in before the document, so a call
    // made during opening is recorded too, and the window is on screen by then, so the page is
    // fitted to a real viewport.
    explicit Shown(const QByteArray &pdf, bool open = true)
    {
        v->setSpreadResources([this](int p) { spreads << p; });
        v->setActResPZT([this](int p) { iconRebuilds << p; });
        w.resize(1400, 900);
        w.show();
        // QVERIFY would only return from the constructor and let the test go on with a half-built
        // object, so a failure ends the run here.
        if (!QTest::qWaitForWindowExposed(&w))
            qFatal("window not shown");
        doc = Poppler::Document::loadFromData(pdf);
        if (open)
            v->setDocument(doc.get(), pdf);
    }
    // Finds a control by object name and type, so the names used in the tests must match those set
    // in the viewer. A missing control ends the run instead of returning null, which lets callers
    // use the result unchecked.
    template <typename T>
    T *c(const char *name)
    {
        T *t = w.findChild<T *>(QLatin1String(name));
        if (!t)
            qFatal("no control %s", name);
        return t;
    }
    TPdfView *view() { return c<TPdfView>("FPdfView"); }
    QString label() { return c<QLabel>("Label1")->text(); }
    // The size a fitted page must have. maximumViewportSize is the viewport as if no scroll bars
    // were shown, so the result does not depend on bars that happen to be visible.
    QSize fit()
    {
        return fitSize(view()->pageSize(), QSizeF(c<QScrollArea>("ScrollBox")->maximumViewportSize())).toSize();
    }
    // A drag on the page view from a to b.
    void drag(QPoint a, QPoint b)
    {
        QTest::mousePress(view(), Qt::LeftButton, {}, a);
        // A stop halfway lets the view see the drag under way, not just its two ends.
        QTest::mouseMove(view(), (a + b) / 2);
        QTest::mouseMove(view(), b);
        QTest::mouseRelease(view(), Qt::LeftButton, {}, b);
    }
    // Takes page points with a top-left origin and gives the pixel of the view to click, at
    // whatever size the page is shown.
    QPoint centreOf(const QRectF &pagePoints) { return view()->toView(pagePoints).center().toPoint(); }
};

QByteArray tenPages() { return testing::textbookPdf(10, testing::tenPageLines); }

// Link rectangle i of the links fixture in page points, top-left origin.
QRectF linkArea(int i)
{
    // linkRect counts y upwards from the page's foot, on the 595 point high pages of handPdf. Link
    // 0 spans y 400 to 430, so its top here is 595 - 430 = 165 and its height stays 30.
    const QRectF r = testing::linkRect(i);
    return QRectF(r.left(), 595 - r.bottom(), r.width(), r.height());
}
} // namespace

// Each test builds its own Shown, works the controls by object name and compares the viewer's
// state with what the fixture's text, links or outline demand. Outside effects are caught on the
// way: init installs a launcher that records calls and a sink that collects messages, so tests can
// also check that nothing was launched or said. Only the settings folder is shared by all tests,
// so a test that depends on a stored value must set or remove it itself.
class tst_TextbookViewer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void startState();
    void openShowsPageOneWithoutResources();
    void navigation_data();
    void navigation();
    void keysInSearchBoxStayThere();
    void zoomRectangleThenZoomX1();
    void zoomRectangleDrawnUpLeftChangesNothing();
    void contentTogglesTreeAndRefits();
    void bookmarks();
    void bookmarkClickOnEmptyTreeDoesNothing();
    void searchFindsLaterHitsThenReportsNotFound();
    void searchTwiceOnOnePage();
    void searchEmptyBoxSearchesABlank();
    void searchIgnoresSecondPressWhileRunning();
    void pageTurnRestartsSearch();
    void selectedRectangleTextIsHandedOn();
    void links();
    void doubleClickOnLinkOpensOnce();
    void screenshotCommand();
    void screenshotCommandFromSettingsFile();
    void screenshotWithoutProgramSaysWhatToInstall_data();
    void screenshotWithoutProgramSaysWhatToInstall();
    void nextSpreadIsRenderedAhead();
    void rendersWithoutWorkerCopy();

private:
    QTemporaryDir m_config;
    // Not owned: the object belongs to whoever setLauncher handed it to, and the pointer is good
    // only between init and cleanup.
    zant::RecordingLauncher *m_launcher = nullptr;
    QStringList m_messages;
};

// Has to come before the first QSettings of the run, because Qt works out the user's settings
// folder from this variable.
void tst_TextbookViewer::initTestCase()
{
    // The program's settings file goes to a folder of the test's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void tst_TextbookViewer::init()
{
    auto l = std::make_unique<zant::RecordingLauncher>();
    // The bare pointer is kept before the move below empties l.
    m_launcher = l.get();
    zant::setLauncher(std::move(l));
    m_messages.clear();
    zant::setMessageSink([this](QWidget *, const QString &t) { m_messages << t; });
}

void tst_TextbookViewer::cleanup()
{
    // The sink captures this object and the recorder belongs to one test, so neither stays
    // installed after it.
    zant::setLauncher(nullptr);
    zant::setMessageSink({});
}

void tst_TextbookViewer::startState()
{
    // The document is loaded but never set, so this is the window as it first appears.
    Shown s(tenPages(), false);
    for (const char *b : {"SBFirstPage", "SBPreviousPage", "SBNextPage", "SBLastPage"})
        QVERIFY(!s.c<QToolButton>(b)->isEnabled());
    QVERIFY(!s.view()->isEnabled());
    QVERIFY(!s.c<QPushButton>("BCuprins")->isEnabled());
    QVERIFY(!s.c<QTreeWidget>("TreeViewBookmarks")->isVisible());
    QCOMPARE(s.label(), QStringLiteral("000-001"));
    QCOMPARE(s.c<QToolButton>("MenuItem40")->text(), QStringLiteral("FărăSelectare"));
    QCOMPARE(s.c<QToolButton>("MenuItem40")->toolTip(), QStringLiteral("View mouse selection options"));
    QCOMPARE(s.c<QToolButton>("SBNextPage")->toolTip(), QStringLiteral("Next Page"));
}

// Ten PDF pages give nine list items: item i reads "2i - 2i+1", so the last, i = 8, is 16 - 17 and
// page 10 has no item of its own. PgSel counts from 1, the list index from 0.
void tst_TextbookViewer::openShowsPageOneWithoutResources()
{
    Shown s(tenPages());
    auto *combo = s.c<QComboBox>("ComboEditPage");
    QCOMPARE(combo->count(), 9);
    QCOMPARE(combo->itemText(0), QStringLiteral("  0 - 1"));
    QCOMPARE(combo->itemText(8), QStringLiteral("  16 - 17"));
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(s.v->PgSel(), 1);
    QCOMPARE(s.view()->page(), 1);
    QCOMPARE(s.label(), QStringLiteral("000-001"));
    QVERIFY(s.spreads.isEmpty()); // resources come with the first navigation
    QVERIFY(!s.c<QToolButton>("SBFirstPage")->isEnabled());
    QVERIFY(!s.c<QToolButton>("SBPreviousPage")->isEnabled());
    QVERIFY(s.c<QToolButton>("SBNextPage")->isEnabled());
    QVERIFY(s.c<QToolButton>("SBLastPage")->isEnabled());
    QVERIFY(s.c<QPushButton>("BCuprins")->isEnabled());
    QVERIFY(s.c<QLineEdit>("EditSearch")->isEnabled());
    QCOMPARE(s.view()->size(), s.fit());
}

// A step is "key:" with a key name, "combo:" with a 0-based list index, or the object name of a
// control to click. The label follows from the page p as 2(p - 1) and 2(p - 1) + 1 in three
// digits: p = 9 gives 016-017.
void tst_TextbookViewer::navigation_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("pgSel");
    QTest::addColumn<QString>("label");
    QTest::addRow("next button") << QStringList{"SBNextPage"} << 2 << "002-003";
    QTest::addRow("right margin strip") << QStringList{"ImageNPage"} << 2 << "002-003";
    QTest::addRow("left margin strip on the first pair stays") << QStringList{"ImagePPage"} << 1 << "000-001";
    QTest::addRow("previous button") << QStringList{"SBNextPage", "SBNextPage", "SBPreviousPage"} << 2 << "002-003";
    // Last means the last item of the list, which is page 9 of 10; page 10 is reached only by one
    // more step forward, as the next row shows.
    QTest::addRow("last button goes to the last list item") << QStringList{"SBLastPage"} << 9 << "016-017";
    QTest::addRow("next reaches the last PDF page") << QStringList{"SBLastPage", "SBNextPage"} << 10 << "018-019";
    QTest::addRow("right margin on the last page stays")
        << QStringList{"SBLastPage", "SBNextPage", "ImageNPage"} << 10 << "018-019";
    QTest::addRow("first button") << QStringList{"SBLastPage", "SBFirstPage"} << 1 << "000-001";
    QTest::addRow("list item 5") << QStringList{"combo:4"} << 5 << "008-009";
    QTest::addRow("list item 1 after moving") << QStringList{"SBLastPage", "combo:0"} << 1 << "000-001";
    QTest::addRow("Page Down") << QStringList{"key:PageDown"} << 2 << "002-003";
    QTest::addRow("Down") << QStringList{"key:Down"} << 2 << "002-003";
    QTest::addRow("Right") << QStringList{"key:Right"} << 2 << "002-003";
    QTest::addRow("End") << QStringList{"key:End"} << 9 << "016-017";
    QTest::addRow("Home") << QStringList{"key:End", "key:Home"} << 1 << "000-001";
    QTest::addRow("Page Up") << QStringList{"key:End", "key:PageUp"} << 8 << "014-015";
    QTest::addRow("Up") << QStringList{"key:End", "key:Up"} << 8 << "014-015";
    QTest::addRow("Left") << QStringList{"key:End", "key:Left"} << 8 << "014-015";
    QTest::addRow("Up on the first pair is consumed") << QStringList{"key:Up"} << 1 << "000-001";
}

// Plays the steps of a row on a fresh window and then checks that the viewer, the view, the label,
// the list, the buttons and the resource hook all tell of the same page.
void tst_TextbookViewer::navigation()
{
    QFETCH(QStringList, steps);
    QFETCH(int, pgSel);
    QFETCH(QString, label);
    Shown s(tenPages());
    const QMap<QString, Qt::Key> keys{{"PageDown", Qt::Key_PageDown}, {"PageUp", Qt::Key_PageUp},
                                      {"Down", Qt::Key_Down},         {"Up", Qt::Key_Up},
                                      {"Right", Qt::Key_Right},       {"Left", Qt::Key_Left},
                                      {"End", Qt::Key_End},           {"Home", Qt::Key_Home}};
    s.view()->setFocus();
    for (const QString &step : steps) {
        if (step.startsWith("key:")) {
            QTest::keyClick(s.view(), keys.value(step.mid(4)));
        } else if (step.startsWith("combo:")) {
            auto *combo = s.c<QComboBox>("ComboEditPage");
            combo->setCurrentIndex(step.mid(6).toInt());
            // setCurrentIndex called from code does not emit activated, which QComboBox sends only
            // for a user's choice, so the signal is sent by hand.
            Q_EMIT combo->activated(combo->currentIndex());
        } else if (step.startsWith("Image")) {
            // The margin strips are looked up as plain widgets, because their exact type does not
            // matter for a click.
            QWidget *m = s.c<QWidget>(qPrintable(step));
            QTest::mouseClick(m, Qt::LeftButton, {}, m->rect().center());
        } else {
            QTest::mouseClick(s.c<QToolButton>(qPrintable(step)), Qt::LeftButton);
        }
    }
    QCOMPARE(s.v->PgSel(), pgSel);
    QCOMPARE(s.view()->page(), pgSel);
    QCOMPARE(s.label(), label);
    // Turning pages keeps the page fitted to the window.
    QCOMPARE(s.view()->size(), s.fit());
    // The page-pair list shows the pair being viewed; the last PDF page lies past
    // the list's last pair and leaves it blank.
    auto *combo = s.c<QComboBox>("ComboEditPage");
    // With nine items, page 9 is index 8, while page 10 has no item and gives -1.
    QCOMPARE(combo->currentIndex(), pgSel <= combo->count() ? pgSel - 1 : -1);
    // Up on the first pair is the one row that records nothing, and last() must not be called on
    // an empty list. The left margin strip on the first pair does not move either, yet it still
    // reports pair 1.
    if (steps.first() != QLatin1String("key:Up"))
        QCOMPARE(s.spreads.last(), pgSel); // every move ends in the spread's resources
    // Forward movement ends at the PDF's last page, 10, not at the end of the list.
    QCOMPARE(s.c<QToolButton>("SBNextPage")->isEnabled(), pgSel < 10);
    QCOMPARE(s.c<QToolButton>("SBFirstPage")->isEnabled(), pgSel > 1);
}

// Home, End and the arrows must move the cursor in the text and leave the page alone. Page Down
// has no use in a one-line box, so it turns the page even from there, without touching the text.
void tst_TextbookViewer::keysInSearchBoxStayThere()
{
    Shown s(tenPages());
    auto *edit = s.c<QLineEdit>("EditSearch");
    edit->setFocus();
    QTest::keyClicks(edit, "abc");
    QTest::keyClick(edit, Qt::Key_Home);
    QCOMPARE(edit->cursorPosition(), 0);
    QTest::keyClick(edit, Qt::Key_Right);
    QCOMPARE(edit->cursorPosition(), 1);
    QTest::keyClick(edit, Qt::Key_End);
    QCOMPARE(edit->cursorPosition(), 3);
    QCOMPARE(s.v->PgSel(), 1);
    QTest::keyClick(edit, Qt::Key_PageDown);
    QCOMPARE(s.v->PgSel(), 2);
    QCOMPARE(edit->text(), QStringLiteral("abc"));
}

// Drags a rectangle 400 wide and 300 high. The zoom is the smaller of the two ratios of view to
// rectangle, so that the whole rectangle fits: a view of 1190 x 842 would give min(2.975, 2.807) =
// 2.807. The expected values are computed from the size before the drag, since the drag itself
// resizes the view.
void tst_TextbookViewer::zoomRectangleThenZoomX1()
{
    Shown s(tenPages());
    s.c<QAction>("MenuItem43")->trigger();
    QCOMPARE(s.v->selectionMode(), QStringLiteral("ZoomSelection"));
    const QSize before = s.view()->size();
    const QPoint a(100, 100), b(500, 400);
    s.drag(a, b);
    const double z = std::min(before.width() / 400.0, before.height() / 300.0);
    QCOMPARE(s.v->zm, z);
    QCOMPARE(s.view()->size(), zoomSize(z, s.view()->pageSize()).toSize());
    // How much the view really grew. The rectangle's corner a has moved to r * a, and scrolling by
    // that amount brings it to the viewport's top left.
    const double r = double(s.view()->width()) / before.width();
    auto *box = s.c<QScrollArea>("ScrollBox");
    QCOMPARE(box->horizontalScrollBar()->value(), qRound(r * a.x()));
    QCOMPARE(box->verticalScrollBar()->value(), qRound(r * a.y()));
    // A selection mode serves for one drag and then falls back.
    QCOMPARE(s.v->selectionMode(), QStringLiteral("NotSelection"));
    QVERIFY(s.iconRebuilds.size() >= 2); // by the zoom and after it

    // Button4 undoes the zoom: the page is fitted again and the factor is back at 1.
    QTest::mouseClick(s.c<QPushButton>("Button4"), Qt::LeftButton);
    QCOMPARE(s.view()->size(), s.fit());
    QCOMPARE(s.v->zm, 1.0);

    // A tiny rectangle asks for a huge view; the view stops at its largest size.
    s.c<QAction>("MenuItem43")->trigger();
    // Two pixels a side ask for half the view's shorter side as the factor, so a height of 842
    // would mean 421 times.
    s.drag(QPoint(100, 100), QPoint(102, 102));
    QCOMPARE(std::max(s.view()->width(), s.view()->height()), int(maxViewSide()));
}

// From (300, 300) to (100, 100) the width and height are negative, which gives no usable factor.
// The drag must leave size and factor alone but still use up the selection mode.
void tst_TextbookViewer::zoomRectangleDrawnUpLeftChangesNothing()
{
    Shown s(tenPages());
    s.c<QAction>("MenuItem43")->trigger();
    const QSize before = s.view()->size();
    s.drag(QPoint(300, 300), QPoint(100, 100));
    QCOMPARE(s.view()->size(), before);
    QCOMPARE(s.v->zm, 1.0);
    QCOMPARE(s.v->selectionMode(), QStringLiteral("NotSelection"));
}

// Showing the tree takes width from the page, so the page is fitted anew; hiding it must bring
// back exactly the first size. The splitter bar shrinks to one pixel with the tree hidden and is
// 10 wide with it shown.
void tst_TextbookViewer::contentTogglesTreeAndRefits()
{
    Shown s(tenPages());
    auto *tree = s.c<QTreeWidget>("TreeViewBookmarks");
    auto *bar = s.c<QWidget>("spliter1");
    const QSize wide = s.view()->size();
    QTest::mouseClick(s.c<QPushButton>("BCuprins"), Qt::LeftButton);
    QVERIFY(tree->isVisible());
    QCOMPARE(bar->width(), 10);
    QCOMPARE(s.view()->size(), s.fit());
    // Not strictly smaller: where the height limits the fit, a narrower viewport may leave the
    // page as it was.
    QVERIFY(s.view()->width() <= wide.width());
    auto *box = s.c<QScrollArea>("ScrollBox");
    // Lets pending layout work finish, since scroll bars could still change after the click
    // returns.
    QApplication::processEvents();
    // The fitted page leaves no scroll bar.
    QVERIFY(!box->horizontalScrollBar()->isVisible());
    QVERIFY(!box->verticalScrollBar()->isVisible());
    QTest::mouseClick(s.c<QPushButton>("BCuprins"), Qt::LeftButton);
    QVERIFY(!tree->isVisible());
    QCOMPARE(bar->width(), 1);
    QCOMPARE(s.view()->size(), wide);
}

// The outline's levels 1, 2, 1, 1 must become three top items with the section under the first.
// Clicks then follow the outline's targets, and unlike a link in the page they move the page pair
// and show its resources.
void tst_TextbookViewer::bookmarks()
{
    Shown s(testing::linksPdf());
    auto *tree = s.c<QTreeWidget>("TreeViewBookmarks");
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Chapter 1"));
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Section 1.1"));
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Chapter 2"));
    QTest::mouseClick(s.c<QPushButton>("BCuprins"), Qt::LeftButton);
    // An item under a closed parent has no visible rectangle, so a click on the section would miss
    // it.
    tree->expandAll();

    // visualItemRect is in viewport coordinates, hence the click on the viewport and not on the
    // tree.
    auto click = [&](QTreeWidgetItem *it) {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(it).center());
    };
    click(tree->topLevelItem(1));
    QCOMPARE(s.v->PgSel(), 3);
    QCOMPARE(s.view()->page(), 3);
    QCOMPARE(s.label(), QStringLiteral("004-005"));
    QCOMPARE(s.spreads.last(), 3);
    click(tree->topLevelItem(0)->child(0));
    QCOMPARE(s.v->PgSel(), 2);
    // A bookmark that names no page of the textbook does nothing.
    click(tree->topLevelItem(2));
    // The "Web" item holds a web address instead of a page: the pair stays and the address is not
    // opened either.
    QCOMPARE(s.v->PgSel(), 2);
    QCOMPARE(s.view()->page(), 2);
    QVERIFY(m_launcher->calls.empty());
}

void tst_TextbookViewer::bookmarkClickOnEmptyTreeDoesNothing()
{
    Shown s(testing::linksPdf());
    auto *tree = s.c<QTreeWidget>("TreeViewBookmarks");
    QTest::mouseClick(s.c<QPushButton>("BCuprins"), Qt::LeftButton);
    // Aims at the blank area near the foot of the tree, below its few rows, where there is no item
    // under the mouse.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(20, tree->viewport()->height() - 5));
    QCOMPARE(s.v->PgSel(), 1);
    QVERIFY(s.spreads.isEmpty());
}

// Each press goes on from the last hit through the following pages, without regard to case: page
// 4, then page 7, then nothing up to page 10. The button works only after the box has been
// clicked.
void tst_TextbookViewer::searchFindsLaterHitsThenReportsNotFound()
{
    Shown s(tenPages());
    auto *edit = s.c<QLineEdit>("EditSearch");
    auto *go = s.c<QToolButton>("SButton9");
    QVERIFY(!go->isEnabled());
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(go->isEnabled());
    QTest::keyClicks(edit, "zebra");

    QTest::mouseClick(go, Qt::LeftButton);
    QCOMPARE(s.v->PgSel(), 4);
    QCOMPARE(s.label(), QStringLiteral("006-007"));
    QString text = s.view()->text().text;
    QCOMPARE(s.v->SearchStart, int(text.indexOf("zebra")));
    // SearchEnd is the index of the last letter, not one past it: five letters end at start + 4.
    QCOMPARE(s.v->SearchEnd, s.v->SearchStart + 4);
    QCOMPARE(s.view()->searchStart(), s.v->SearchStart);

    QTest::mouseClick(go, Qt::LeftButton);
    QCOMPARE(s.v->PgSel(), 7);
    text = s.view()->text().text;
    // indexOf does respect case, so the expected place is looked up in the capitals page 7 is
    // written in.
    QCOMPARE(s.v->SearchStart, int(text.indexOf("ZEBRA")));
    QVERIFY(m_messages.isEmpty());

    QTest::mouseClick(go, Qt::LeftButton);
    QCOMPARE(m_messages, QStringList{"Text not found"});
    QCOMPARE(s.v->PgSel(), 10); // the last page searched, never back to page 1
    QCOMPARE(s.view()->page(), 10);
    QCOMPARE(s.v->SearchStart, -1);
    QCOMPARE(s.spreads.last(), 10);
}

// Page 2 holds "alpha beta alpha". The second press must continue behind the first hit and find
// the other word on the same page before any page is turned. Capitals in the box again show that
// case is ignored.
void tst_TextbookViewer::searchTwiceOnOnePage()
{
    Shown s(tenPages());
    QTest::mouseClick(s.c<QToolButton>("SBNextPage"), Qt::LeftButton);
    QTest::mouseClick(s.c<QLineEdit>("EditSearch"), Qt::LeftButton);
    QTest::keyClicks(s.c<QLineEdit>("EditSearch"), "ALPHA");
    const QString text = s.view()->text().text;
    QTest::mouseClick(s.c<QToolButton>("SButton9"), Qt::LeftButton);
    QCOMPARE(s.v->PgSel(), 2);
    QCOMPARE(s.v->SearchStart, int(text.indexOf("alpha")));
    QTest::mouseClick(s.c<QToolButton>("SButton9"), Qt::LeftButton);
    QCOMPARE(s.v->PgSel(), 2);
    QCOMPARE(s.v->SearchStart, int(text.lastIndexOf("alpha")));
}

// An empty box is filled with one blank, which is then searched for. The first blank of "Page 1"
// stands at index 4, and a hit of one character starts and ends at the same index.
void tst_TextbookViewer::searchEmptyBoxSearchesABlank()
{
    Shown s(tenPages());
    QTest::mouseClick(s.c<QLineEdit>("EditSearch"), Qt::LeftButton);
    QTest::mouseClick(s.c<QToolButton>("SButton9"), Qt::LeftButton);
    QCOMPARE(s.c<QLineEdit>("EditSearch")->text(), QStringLiteral(" "));
    QCOMPARE(s.v->PgSel(), 1);
    QCOMPARE(s.v->SearchStart, 4); // "Page 1 ..."
    QCOMPARE(s.v->SearchEnd, 4);
}

void tst_TextbookViewer::searchIgnoresSecondPressWhileRunning()
{
    Shown s(tenPages());
    QSignalSpy done(s.v, &TextbookViewer::searchFinished);
    QTest::mouseClick(s.c<QLineEdit>("EditSearch"), Qt::LeftButton);
    QTest::keyClicks(s.c<QLineEdit>("EditSearch"), "zebra");
    // The event loop runs between pages; a press arriving then is ignored.
    QTimer::singleShot(0, s.c<QToolButton>("SButton9"), &QToolButton::click);
    QTest::mouseClick(s.c<QToolButton>("SButton9"), Qt::LeftButton);
    // The search has ended by the time mouseClick returns, so the count can be read at once. Had
    // the second press been accepted, it would have gone on to page 7.
    QCOMPARE(done.count(), 1);
    QCOMPARE(s.v->PgSel(), 4);
}

void tst_TextbookViewer::pageTurnRestartsSearch()
{
    Shown s(tenPages());
    QTest::mouseClick(s.c<QLineEdit>("EditSearch"), Qt::LeftButton);
    QTest::keyClicks(s.c<QLineEdit>("EditSearch"), "page");
    QTest::mouseClick(s.c<QToolButton>("SButton9"), Qt::LeftButton);
    QCOMPARE(s.v->SearchStart, 0);
    QTest::mouseClick(s.c<QToolButton>("SBNextPage"), Qt::LeftButton);
    // Turning the page drops the hit, and -1 stands for none.
    QCOMPARE(s.v->SearchStart, -1);
    QTest::mouseClick(s.c<QToolButton>("SButton9"), Qt::LeftButton);
    QCOMPARE(s.v->PgSel(), 2);
    QCOMPARE(s.v->SearchStart, 0); // from the page's first character again
}

// Draws a rectangle round one line of page 1 and expects that line's text from the signal, without
// the lines above and below it.
void tst_TextbookViewer::selectedRectangleTextIsHandedOn()
{
    Shown s(tenPages());
    QSignalSpy sel(s.v, &TextbookViewer::textSelected);
    s.c<QAction>("MenuItem42")->trigger();
    QCOMPARE(s.v->selectionMode(), QStringLiteral("TextSelection"));
    const PageText &t = s.view()->text();
    const QString line = QStringLiteral("Welcome to the textbook");
    const int i = int(t.text.indexOf(line));
    // rangeRects takes the last index inclusively, hence the - 1. The line is unbroken, so its
    // first rectangle covers all of it.
    const QRectF r = s.view()->toView(t.rangeRects(i, i + int(line.size()) - 1).first());
    // The few pixels of margin take in the outer letters; the lines are 40 points apart with 20
    // point text, so the neighbours stay outside.
    s.drag(r.topLeft().toPoint() - QPoint(3, 2), r.bottomRight().toPoint() + QPoint(3, 2));
    QCOMPARE(sel.count(), 1);
    const QString got = sel.first().first().toString();
    QVERIFY2(got.contains(line), qPrintable(got));
    QVERIFY2(!got.contains("Lesson") && !got.contains("Page 1"), qPrintable(got));
    QCOMPARE(s.v->selectionMode(), QStringLiteral("NotSelection"));

    // In "NotSelection" a drag hands on nothing.
    s.drag(r.topLeft().toPoint(), r.bottomRight().toPoint());
    QCOMPARE(sel.count(), 1);
}

// Goes through the five links of the fixture and an address in plain text. What may be opened must
// turn up in the launcher's record, what is refused must leave both record and page unchanged.
void tst_TextbookViewer::links()
{
    Shown s(testing::linksPdf());
    // Reads the record afresh on each call, as "kind:target", so later clicks show up.
    auto urls = [&] {
        QStringList u;
        for (const auto &c : m_launcher->calls)
            u << c.kind + ":" + c.target;
        return u;
    };
    QTest::mouseClick(s.view(), Qt::LeftButton, {}, s.centreOf(linkArea(0)));
    QCOMPARE(urls(), QStringList{"url:http://example.com/a"});
    // A program launch, a javascript: address and a jump into another document
    // are refused.
    for (int i : {1, 3, 4})
        QTest::mouseClick(s.view(), Qt::LeftButton, {}, s.centreOf(linkArea(i)));
    // Still just the one call from the first link.
    QCOMPARE(urls().size(), 1);
    QCOMPARE(s.view()->page(), 1);
    // The address written in the text.
    const PageText &t = s.view()->text();
    const int w = int(t.text.indexOf("www.example.org"));
    QTest::mouseClick(s.view(), Qt::LeftButton, {}, s.centreOf(t.rangeRects(w, w + 14).first()));
    QCOMPARE(urls().last(), QStringLiteral("url:http://www.example.org"));
    QCOMPARE(urls().size(), 2);
    // A jump inside the textbook turns the view's page; the pair stays.
    QTest::mouseClick(s.view(), Qt::LeftButton, {}, s.centreOf(linkArea(2)));
    QCOMPARE(s.view()->page(), 3);
    QCOMPARE(s.v->PgSel(), 1);
    QCOMPARE(s.label(), QStringLiteral("000-001"));
    // The buttons follow the view's page, not the pair: page 3 is the last of three, so there is a
    // way back but none forward, although PgSel is still 1.
    QVERIFY(s.c<QToolButton>("SBPreviousPage")->isEnabled());
    QVERIFY(!s.c<QToolButton>("SBNextPage")->isEnabled());
}

void tst_TextbookViewer::doubleClickOnLinkOpensOnce()
{
    Shown s(testing::linksPdf());
    const QPoint p = s.centreOf(linkArea(0));
    // Puts the mouse over the link first, so that the view shows the hand; it must still be there
    // after the double click.
    QTest::mouseMove(s.view(), p);
    // What a double click delivers: a press and a release, then the double click.
    QTest::mouseClick(s.view(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(s.view(), Qt::LeftButton, {}, p);
    QCOMPARE(m_launcher->calls.size(), size_t(1));
    QCOMPARE(s.view()->cursor().shape(), Qt::PointingHandCursor);
}

// The first entry of the command is the program and the rest are its arguments. The launcher only
// records, so no program runs, and the selection mode ends as "FărăSelectare".
void tst_TextbookViewer::screenshotCommand()
{
    Shown s(tenPages());
    s.v->setScreenshotCommand({"/bin/true", "--region"});
    s.c<QAction>("MenuItem86")->trigger();
    QCOMPARE(m_launcher->calls.size(), size_t(1));
    QCOMPARE(m_launcher->calls[0].kind, QStringLiteral("program"));
    QCOMPARE(m_launcher->calls[0].target, QStringLiteral("/bin/true"));
    QCOMPARE(m_launcher->calls[0].args, QStringList{"--region"});
    QCOMPARE(s.v->selectionMode(), QStringLiteral("FărăSelectare"));
}

void tst_TextbookViewer::screenshotCommandFromSettingsFile()
{
    {
        // The inner block destroys the store, which writes the file, before the viewer needs it.
        // The value outlives this test; the next one sets or removes the key for each of its rows.
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "ZANT", "Zant");
        // The line is split at blanks outside quotes: "a b"; becomes the single argument a b; and
        // the words after it become arguments of their own.
        store.setValue("commands/screenshot", "/bin/true --region \"a b\"; rm -rf x");
    }
    // Makes sure the settings landed in the test's own folder and not in the user's.
    QVERIFY(QFile::exists(m_config.filePath("ZANT/Zant.ini")));
    Shown s(tenPages());
    s.c<QAction>("MenuItem86")->trigger();
    QCOMPARE(m_launcher->calls.size(), size_t(1));
    QCOMPARE(m_launcher->calls[0].target, QStringLiteral("/bin/true"));
    // Arguments only: nothing of the line reaches a shell.
    QCOMPARE(m_launcher->calls[0].args, (QStringList{"--region", "a b;", "rm", "-rf", "x"}));
}

// An empty settings line means the key is removed, an empty command means none is set on the
// viewer, and an empty last column means the general message that names no program.
void tst_TextbookViewer::screenshotWithoutProgramSaysWhatToInstall_data()
{
    QTest::addColumn<QString>("settingsLine"); // commands/screenshot of the settings file
    QTest::addColumn<QStringList>("command");  // the command set on the viewer
    QTest::addColumn<QString>("tried");        // the program the message names
    QTest::addRow("none on the path") << QString() << QStringList() << QString();
    QTest::addRow("settings name a missing program") << "no-such-capture --region" << QStringList()
                                                     << "no-such-capture";
    QTest::addRow("set program missing") << QString() << QStringList{"/nonexistent/capture", "--area"}
                                         << "/nonexistent/capture";
}

// With no screenshot program to be found, the menu item must launch nothing and give exactly one
// message, whose opening depends on whether a named program was tried. The rest is the same for
// all rows.
void tst_TextbookViewer::screenshotWithoutProgramSaysWhatToInstall()
{
    QFETCH(QString, settingsLine);
    QFETCH(QStringList, command);
    QFETCH(QString, tried);
    // A system without any screenshot tool: the path holds an empty folder.
    QTemporaryDir emptyBin;
    const QByteArray oldPath = qgetenv("PATH");
    // Runs on every way out, also when a failed check returns early, so later tests get their
    // search path back and find no leftover setting. Being declared after emptyBin, it runs before
    // that folder is deleted.
    const auto restore = qScopeGuard([&] {
        qputenv("PATH", oldPath);
        QSettings(QSettings::IniFormat, QSettings::UserScope, "ZANT", "Zant").remove("commands/screenshot");
    });
    qputenv("PATH", QFile::encodeName(emptyBin.path()));
    {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "ZANT", "Zant");
        // Removed outright, because the key may still hold a value from the test before.
        if (settingsLine.isEmpty())
            store.remove("commands/screenshot");
        else
            store.setValue("commands/screenshot", settingsLine);
    }
    Shown s(tenPages());
    if (!command.isEmpty())
        s.v->setScreenshotCommand(command);
    s.c<QAction>("MenuItem86")->trigger();
    QVERIFY(m_launcher->calls.empty());
    QCOMPARE(m_messages.size(), 1);
    const QString text = m_messages.first();
    // What is missing, what to install and where a command of one's own goes.
    QVERIFY2(text.startsWith(tried.isEmpty() ? QStringLiteral("Nu s-a găsit niciun program de captură a ecranului.")
                                             : QStringLiteral("Niciun program nu a putut captura ecranul:\n") + tried),
             qPrintable(text));
    // The tools to install, and the settings key under which another command can be entered.
    for (const char *tool : {"gnome-screenshot", "spectacle", "xfce4-screenshooter", "flameshot", "commands/screenshot"})
        QVERIFY2(text.contains(QLatin1String(tool)), qPrintable(text));
    QVERIFY2(text.endsWith(m_config.filePath("ZANT/Zant.ini")), qPrintable(text));
    // The mode is reset even though no picture could be taken.
    QCOMPARE(s.v->selectionMode(), QStringLiteral("FărăSelectare"));
}

// Once a page is drawn, the next one must already be prepared in the cache, so that turning to it
// shows a finished picture. A zoom has no such head start and is drawn later.
void tst_TextbookViewer::nextSpreadIsRenderedAhead()
{
    Shown s(tenPages());
    QTRY_VERIFY(s.view()->pictureReady());
    // The visible page being ready says nothing about the next one; this waits until the worker
    // has no work left.
    s.v->cache()->waitIdle();
    QTest::mouseClick(s.c<QToolButton>("SBNextPage"), Qt::LeftButton);
    QVERIFY(s.view()->pictureReady()); // at once, without waiting for the worker
    // A zoom renders the new size on the worker; the view answers meanwhile.
    s.v->zZoom(2.0);
    QVERIFY(!s.view()->pictureReady()); // zZoom returned before the new size was drawn
    QTRY_VERIFY(s.view()->pictureReady());
}

void tst_TextbookViewer::rendersWithoutWorkerCopy()
{
    Shown s(tenPages(), false);
    // The document pointer alone is enough to show pages; only the worker's copy needs the bytes.
    s.v->setDocument(s.doc.get()); // no bytes: the page renders on this thread
    // grab paints the widget at once, so the picture must be complete within this call.
    const QImage shot = s.view()->grab().toImage();
    QCOMPARE(shot.size(), s.fit());
    // Looks at every second pixel both ways, a quarter of them all, and counts those darker than
    // mid grey. A blank page would give none.
    int dark = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            dark += qGray(shot.pixel(x, y)) < 128;
    QVERIFY(dark > 50); // the text of page 1
}

QTEST_MAIN(tst_TextbookViewer)
#include "tst_textbookviewer.moc"
