// The column-sorting creator and player driven through their widgets.
#include "quizzes/text/columnsort/columnsortformat.h"
#include "quizzes/text/columnsort/columnsortplayer.h"
#include "quizzes/text/columnsort/columnsortcreator.h"
#include "shared/core/random.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"
#include "tests/quizzes/text/common/savedform.h"
#include "tests/support/testsupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <algorithm>

// Declared by hand, so the signature must stay equal to that of the definition or the test won't
// link. The tests call it on an empty registry before they open a .sccx file through it.
void zantRegisterColumnSort(zant::kit::KindRegistry &r);

using namespace zant;
using zant::test::findControl;

namespace {

const auto click = zant::test::clickButton;

using zant::test::retype;

// Gives null when the registry opens something other than a TFTestSCC. Callers keep the result in
// a unique_ptr declared after main, so the player is destroyed before main, and Qt takes a deleted
// child off its parent's list.
TFTestSCC *openPlayer(kit::KindRegistry &reg, QWidget &main, const QString &path)
{
    return qobject_cast<TFTestSCC *>(reg.openPlayer(QStringLiteral(".sccx"), path, &main, false, &main));
}

// A quiz of two columns: fruits (2 items) and vegetables (3 items).
QString writeSample(test::Workspace &ws, const QString &name)
{
    RichQuizDocument st, h0, h1, work;
    st.AddText(QStringLiteral("Sortați cuvintele în coloane"));
    h0.AddText(QStringLiteral("Fructe"));
    h1.AddText(QStringLiteral("Legume"));
    std::vector<std::unique_ptr<RichQuizDocument>> docs;
    // Keeps the document in docs and returns its bare address. The address stays good while docs
    // grows, because the vector moves the owning pointers and not the documents.
    auto item = [&](const QString &t) {
        docs.push_back(std::make_unique<RichQuizDocument>());
        docs.back()->AddText(t);
        return docs.back().get();
    };
    // The tests rely on this order: item(0, 0) is "măr", item(1, 1) is "morcov", item(1, 2) is
    // "țelină".
    std::vector<RichQuizDocument *> fruits{item(QStringLiteral("măr")), item(QStringLiteral("pară"))};
    std::vector<RichQuizDocument *> veg{item(QStringLiteral("ceapă")), item(QStringLiteral("morcov")),
                                        item(QStringLiteral("țelină"))};
    columnsort::buildSccx(work, st, 2, {{&h0, fruits}, {&h1, veg}});
    work.SaveToFile(ws.path(name));
    return ws.path(name);
}

// Drags an item with the mouse so that its left edge lands on x (panel pixels) and its
// top moves by dy.
void dragItemTo(TFTestSCC *w, RichEditor *item, int x, int dy = 0)
{
    QWidget *vp = item->viewport();
    const QPoint startLocal(10, 5);
    const QPoint startGlobal = vp->mapToGlobal(startLocal);
    // The distance is taken from the left edge, not from the point that is grabbed. An item at 460
    // sent to x 20 moves by -440, wherever the mouse holds it.
    const QPoint offset(x - item->x(), dy);
    QTest::mousePress(vp, Qt::LeftButton, {}, startLocal);
    // The item travels with the mouse, so a point local to its viewport goes stale after each
    // move. Every target is therefore worked out in global pixels and mapped back just before it
    // is sent. The third step already covers the whole offset.
    for (int step = 1; step <= 3; ++step)
        QTest::mouseMove(vp, vp->mapFromGlobal(startGlobal + offset * step / 3));
    // Mapped once more after the last move, so the release falls on the same global point as that
    // move and adds no shift.
    QTest::mouseRelease(vp, Qt::LeftButton, {}, vp->mapFromGlobal(startGlobal + offset));
    Q_UNUSED(w);
}

} // namespace

// The creator tests fill the boxes, press the buttons by name and then look at the boxes or at the
// saved file. The player tests write a quiz, open it, drag items with the mouse and read back
// columns, places and colours. A Workspace comes first in each test: file dialogs take their
// answers from its queue, so an answer must be pushed before the click, and an empty queue acts as
// a cancelled dialog. It also collects the messages shown.
class tst_ColumnSortWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void creatorSaveWritesItsForm();
    void creatorFormFollowsTheWork_data();
    void creatorFormFollowsTheWork();
    void creatorStartsWithThreeColumns();
    void creatorSavesTheUntouchedTemplate();
    void creatorBuildsSavesAndReopens();
    void creatorSaveAsNames_data();
    void creatorSaveAsNames();
    void creatorFailuresKeepTheBoxes();
    void playerLayoutAndDrawOrder();
    void playerDropGoesToTheColumnUnderTheLeftEdge_data();
    void playerDropGoesToTheColumnUnderTheLeftEdge();
    void playerTakeOutAndCheck();
    void playerZoomAndDamagedFile();
    void endToEndCreatorToPlayer();
    void grabs();
    void poolInViewAndApart_data();
    void poolInViewAndApart();
};

void tst_ColumnSortWindows::creatorStartsWithThreeColumns()
{
    test::Workspace ws;
    TFTestSCCCreator w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Test SortareCuvintColoane Creator"));
    auto *spin = findControl<QSpinBox>(&w, "SpinBox1");
    QCOMPARE(spin->value(), 3);
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 9);
    QCOMPARE(spin->toolTip(), QStringLiteral("Număr Coloane"));
    QCOMPARE(w.columnCount(), 3);
    QCOMPARE(w.statement()->GetAsText(),
             QStringLiteral("EnuntTest \"Sortare cuvinte în coloane\";\r\nNumăr nelimitat de coloane și itemi în "
                            "coloanele testului;\r\nSe admit imagini (sunt recomandate imaginile de tip *.png cu "
                            "fundal transparent)\r\nPentru Formatare textului: DubluClick"));
    // The columns start 5 pixels under the statement. The rest is counted from there: a header of
    // 70, a gap of 5, then boxes of 100 each. Box 3 of column 2 thus sits at x 405, y T + 375.
    const int T = w.statement()->y() + w.statement()->height() + 5;
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(w.header(c)->objectName(), QStringLiteral("RedQ%1").arg(c));
        QCOMPARE(w.header(c)->geometry(), QRect(200 * c + 5, T, 200, 70));
        QCOMPARE(w.header(c)->GetAsText(),
                 QStringLiteral("Antet Coloana %1 randul1\r\nAntet Coloana %1 randul2").arg(c));
        // Each column has ten boxes from the start, whether they hold text or not.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(w.itemBox(c, i)->geometry(), QRect(200 * c + 5, T + 70 + 5 + 100 * i, 200, 100));
        QCOMPARE(w.itemBox(c, 1)->GetAsText(), QStringLiteral("CL %1, randul 1").arg(c));
        // The template puts text into boxes 0 and 1 of a column; from box 2 on they start empty.
        QCOMPARE(w.itemBox(c, 2)->GetAsText(), QString());
    }
    spin->setValue(5);
    QCOMPARE(w.columnCount(), 3); // nothing until OK
    click(&w, "Button1");
    QCOMPARE(w.columnCount(), 5);
    // A double click binds the format bar and fits the box to its content.
    Q_EMIT w.itemBox(4, 1)->doubleClicked();
    QCOMPARE(w.formatBar()->editor(), w.itemBox(4, 1));
    QVERIFY(w.itemBox(4, 1)->height() < 100);
    click(&w, "Button5");
    // The whole list is compared, so this also proves that none of the earlier steps showed a
    // message.
    QCOMPARE(ws.messages, QStringList{ws.guideMissing(QStringLiteral("SortareCC_Creator.pdf"))});
}

void tst_ColumnSortWindows::creatorSavesTheUntouchedTemplate()
{
    test::Workspace ws;
    TFTestSCCCreator w;
    // Typed without an extension; the file is then looked for as nou.sccx.
    ws.dialogAnswers.push_back(ws.path("nou"));
    click(&w, "Button7");
    RichQuizDocument doc;
    doc.LoadFromFile(ws.path("nou.sccx"));
    QCOMPARE(columnsort::readCount(doc), 3);
    for (int c = 0; c < 3; ++c) {
        RichQuizDocument t;
        QVERIFY(columnsort::readItem(doc, c, 1, t, columnsort::Reader::Player));
        QCOMPARE(t.GetAsText(), QStringLiteral("CL %1, randul 1").arg(c));
        // Of the ten boxes just the two with text are written, so item 2 does not exist in the
        // file.
        QVERIFY(!columnsort::readItem(doc, c, 2, t, columnsort::Reader::Player));
    }
    // The end mark must be the last thing in the document.
    QVERIFY(doc.GetAsText().endsWith(QStringLiteral("\r\n&&&")));
    QVERIFY(ws.messages.isEmpty());
    QCOMPARE(ws.dialogRequests.last().filter, QStringLiteral("Fișiere AlegeRaspunsCorect(*.sccx)|*.SCCX"));
    QVERIFY(ws.dialogRequests.last().directory.endsWith(QStringLiteral("RsZt/Dorurerod")));
}

void tst_ColumnSortWindows::creatorBuildsSavesAndReopens()
{
    test::Workspace ws;
    TFTestSCCCreator w;
    w.show();
    auto *spin = findControl<QSpinBox>(&w, "SpinBox1");
    spin->setFocus();
    // The spin box holds 3. Selecting it first makes the typed 2 replace that value and not join
    // it.
    spin->selectAll();
    QTest::keyClicks(spin, "2");
    click(&w, "Button1");
    retype(w.statement(), QStringLiteral("Sortați cuvintele"));
    retype(w.header(0), QStringLiteral("Fructe"));
    retype(w.header(1), QStringLiteral("Legume"));
    retype(w.itemBox(0, 0), QStringLiteral("măr"));
    retype(w.itemBox(0, 1), QStringLiteral("pară"));
    retype(w.itemBox(1, 0), QStringLiteral("ceapă"));
    // The template has text in this box. Emptying it leaves a gap between boxes 0 and 3, to show
    // that the file closes such gaps.
    retype(w.itemBox(1, 1), QString());
    retype(w.itemBox(1, 3), QStringLiteral("țelină  verde"));
    ws.dialogAnswers.push_back(ws.path("sortare"));
    click(&w, "Button7");
    const QString path = ws.path("sortare.sccx");
    RichQuizDocument doc;
    doc.LoadFromFile(path);
    // Box 3 of column 1 comes out as item 1, since the empty boxes before it take no number. Its
    // double blank is cut to one, and each text gets the closing blank of the writer.
    QCOMPARE(doc.GetAsText(),
             QStringLiteral("Sortați cuvintele \r\nQ$2\r\nI$0Fructe \r\nI$0&\r\nCN$0_-1\r\nCL$0_0\r\nmăr \r\nCL$0_0&"
                            "\r\nCL$0_1\r\npară \r\nCL$0_1&\r\nI$1Legume \r\nI$1&\r\nCN$1_1\r\nCL$1_0\r\nceapă \r\n"
                            "CL$1_0&\r\nCL$1_1\r\nțelină verde \r\nCL$1_1&\r\n&&&"));
    QCOMPARE(w.itemBox(1, 3)->GetAsText(), QStringLiteral("țelină verde")); // trimRC in the box

    kit::KindRegistry reg;
    zantRegisterColumnSort(reg);
    QWidget main;
    // The creator belongs to main here, unlike the one above on the stack, so the test does not
    // delete it.
    auto *c = qobject_cast<TFTestSCCCreator *>(reg.openCreator(".sccx", path, &main, &main));
    QVERIFY(c);
    QCOMPARE(findControl<QSpinBox>(c, "SpinBox1")->value(), 2);
    QCOMPARE(c->columnCount(), 2);
    QCOMPARE(c->statement()->GetAsText(), QStringLiteral("Sortați cuvintele"));
    QCOMPARE(c->header(1)->GetAsText(), QStringLiteral("Legume"));
    // A reopened header is 100 high, against 70 in the template.
    QCOMPARE(c->header(1)->height(), 100);
    // The creator's reading keeps the closing blank of an item but drops that of the statement and
    // of the headers.
    QCOMPARE(c->itemBox(1, 1)->GetAsText(), QStringLiteral("țelină verde "));
    // A box past the written items holds one blank. The writer counts it as empty, so saving again
    // does not turn it into an item.
    QCOMPARE(c->itemBox(1, 2)->GetAsText(), QStringLiteral(" "));
    // One header and one item of 100 each lie above box 1. The gap of 5 that the template has
    // under its headers is absent after loading.
    QCOMPARE(c->itemBox(0, 1)->y(), c->header(0)->y() + 100 + 100);
    // Saving here also closes the window, which may delete it. The guarded pointer turns null in
    // that case, so the check below accepts a deleted window as well as a hidden one.
    QPointer<TFTestSCCCreator> guard(c);
    click(c, "Button6");
    QCOMPARE(ws.messages, QStringList{QStringLiteral("Resursa a fost actualizata")});
    QVERIFY(!guard || !guard->isVisible());
    RichQuizDocument again;
    again.LoadFromFile(path);
    // Same markers and headers; the statement did not grow; each item kept one blank more.
    QVERIFY(again.GetAsText().startsWith(QStringLiteral("Sortați cuvintele \r\nQ$2\r\nI$0Fructe \r\nI$0&")));
    // The box held "măr " from the reading, and the writer added its own blank: two in the file.
    QVERIFY(again.GetAsText().contains(QStringLiteral("\r\nmăr  \r\nCL$0_0&")));
    QVERIFY(again.GetAsText().contains(QStringLiteral("CN$1_1")));
}

void tst_ColumnSortWindows::creatorSaveAsNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    // The test for an extension minds the case, so .SCCX is not taken for one and .sccx is added
    // behind it.
    QTest::addRow("upper-case extension") << "quiz.SCCX" << "quiz.SCCX.sccx";
    // A name with .sccx anywhere inside it is left as typed, even when it ends in something else.
    QTest::addRow("extension in the middle") << "quiz.sccx.v2" << "quiz.sccx.v2";
    QTest::addRow("no extension") << "quiz" << "quiz.sccx";
}

void tst_ColumnSortWindows::creatorSaveAsNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    test::Workspace ws;
    TFTestSCCCreator w;
    // The untouched template is saved each time; the name on disk is all that matters here.
    ws.dialogAnswers.push_back(ws.path(typed));
    click(&w, "Button7");
    QVERIFY(QFile::exists(ws.path(saved)));
}

void tst_ColumnSortWindows::creatorFailuresKeepTheBoxes()
{
    test::Workspace ws;
    TFTestSCCCreator w;
    w.show();
    // The template leaves this box empty, so its text can only come from the user. If a failed
    // action rebuilt the boxes, the text would be gone.
    retype(w.itemBox(0, 2), QStringLiteral("al treilea"));
    click(&w, "Button7"); // cancelled
    click(&w, "Button4"); // cancelled
    QVERIFY(ws.messages.isEmpty());
    // No file has been opened or saved yet, so there is no path to save to. That gives a message,
    // whereas a cancelled dialog stays silent.
    click(&w, "Button6"); // empty path box
    QCOMPARE(ws.messages.size(), 1);
    QVERIFY(w.isVisible());
    RichQuizDocument other;
    // Without a Q$ marker the count can't be read. The failure must come before the boxes are
    // touched, and the checks below show that the three columns, the typed item and the template's
    // statement all survive.
    other.AddText(QStringLiteral("fără marcaje"));
    other.SaveToFile(ws.path("altul.sccx"));
    ws.dialogAnswers.push_back(ws.path("altul.sccx"));
    click(&w, "Button4");
    QCOMPARE(ws.messages.size(), 2);
    QCOMPARE(w.columnCount(), 3);
    QCOMPARE(w.itemBox(0, 2)->GetAsText(), QStringLiteral("al treilea"));
    QVERIFY(w.statement()->GetAsText().startsWith(QStringLiteral("EnuntTest")));
}

void tst_ColumnSortWindows::playerLayoutAndDrawOrder()
{
    test::Workspace ws;
    const QString path = writeSample(ws, "p.sccx");
    kit::KindRegistry reg;
    zantRegisterColumnSort(reg);
    QWidget main;
    // The seed is set here for the player's own draws, and set again further down so that the test
    // can replay the same series. Any extra draw, or a change in their order, on either side would
    // shift every later place.
    SetRandSeed(2024);
    std::unique_ptr<TFTestSCC> w(openPlayer(reg, main, path));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Test Sortare Cuvinte Coloane"));
    QCOMPARE(w->nqs2(), 2);
    // The player's reading keeps the statement's closing blank.
    QCOMPARE(w->statement()->GetAsText(), QStringLiteral("Sortați cuvintele în coloane "));
    const int S = w->statement()->height();
    SetRandSeed(2024);
    QList<std::pair<QPoint, RichEditor *>> drawn;
    for (int c = 0; c < 2; ++c) {
        QCOMPARE(w->header(c)->geometry().topLeft(), QPoint(200 * c + 5, S + 5));
        QCOMPARE(w->header(c)->width(), 200);
        // Tests use these names again: the caption after a double click shows the name of the
        // item's container.
        QCOMPARE(w->area(c)->objectName(), QStringLiteral("Pn%1").arg(c));
        QCOMPARE(w->area(c)->geometry(), QRect(200 * c + 5, S + 5 + w->header(c)->height() + 1, 200, 2500));
        // The two background colours alternate by column, and a header shares the colour of the
        // area under it.
        const QRgb colour = c % 2 ? 0xFFFFFFE0 : 0xFFFAFAD2;
        QCOMPARE(kit::fill(w->area(c)), colour);
        QCOMPARE(TFTestSCC::background(w->header(c)), colour);
        for (int j = 0; j < 10; ++j) {
            // Two statements, not two arguments of one call, because C++ leaves the order in which
            // arguments are evaluated open, and the draws must come top first.
            const int top = S + 5 + Random(500); // every slot draws, top first
            const int left = 200 * 2 + Random(250) + 10;
            RichEditor *it = w->item(c, j);
            QCOMPARE(it->objectName(), QStringLiteral("Re%1_%2").arg(c).arg(j));
            // Column 0 has two items and column 1 has three, so the other slots stay hidden. They
            // still use up two draws each, which keeps the series in step.
            QCOMPARE(it->isVisibleTo(w->panel()), j < (c == 0 ? 2 : 3));
            if (it->isVisibleTo(w->panel()))
                drawn << std::make_pair(QPoint(left, top), it);
            else
                QCOMPARE(it->pos(), QPoint(left, top)); // an absent item keeps its draw
            QVERIFY(it->isReadOnly());
            QCOMPARE(TFTestSCC::background(it), QRgb(0xFF00FFFF));
        }
    }
    QCOMPARE(w->item(1, 2)->GetAsText(), QStringLiteral("țelină"));
    // The pool: the items in the order of their drawn places, top down from beyond the
    // last column's drop strip, each under the one before.
    std::stable_sort(drawn.begin(), drawn.end(), [](const auto &a, const auto &b) {
        return std::make_pair(a.first.y(), a.first.x()) < std::make_pair(b.first.y(), b.first.x());
    });
    int y = S + 5;
    for (const auto &[place, it] : drawn) {
        // The drawn place decides just the order, not the final position. With two columns the
        // pool stands at x 460, and each item starts 6 pixels below the one before: after a first
        // item 30 high, the next begins at S + 41.
        QCOMPARE(it->pos(), QPoint(200 * 2 + 10 + 50, y));
        y += it->height() + 6;
    }
}

void tst_ColumnSortWindows::playerDropGoesToTheColumnUnderTheLeftEdge_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("column");
    // Two spans overlap here and the later column wins.
    QTest::addRow("230, inside the spans of 0 and 1") << 230 << 1;
    QTest::addRow("200") << 200 << 0;
    // Column 0 begins at x 5, and that pixel itself does not count as inside.
    QTest::addRow("5 or less stays") << 5 << -1;
    // With two columns 460 is also where the pool stands, so an item at the pool's own left edge
    // belongs to no column.
    QTest::addRow("beyond the last span") << 460 << -1;
    // The last column reaches past its visible right edge at 405, so an item dropped a little too
    // far to the right still goes in.
    QTest::addRow("last column's extra strip") << 450 << 1;
}

void tst_ColumnSortWindows::playerDropGoesToTheColumnUnderTheLeftEdge()
{
    QFETCH(int, x);
    QFETCH(int, column);
    test::Workspace ws;
    const QString path = writeSample(ws, "d.sccx");
    kit::KindRegistry reg;
    zantRegisterColumnSort(reg);
    QWidget main;
    std::unique_ptr<TFTestSCC> w(openPlayer(reg, main, path));
    w->resize(1400, 900);
    w->show();
    RichEditor *it = w->item(0, 0);
    // The vertical move takes the item far above the column areas, yet the result must be the one
    // expected for x alone.
    dragItemTo(w.get(), it, x, -150); // high over the statement does not matter
    QCOMPARE(w->columnOf(it), column);
    QVERIFY(!w->dragging());
    if (column >= 0) {
        // In a column the item's parent is the area, so y counts from the top of that area and 0
        // means the first place.
        QCOMPARE(it->y(), 0); // aligned to the top of the area
        QCOMPARE(it->width(), 200);
    } else {
        // Outside the columns the item stays where it was let go, still measured on the panel.
        QCOMPARE(it->x(), x);
    }
}

void tst_ColumnSortWindows::playerTakeOutAndCheck()
{
    test::Workspace ws;
    const QString path = writeSample(ws, "c.sccx");
    kit::KindRegistry reg;
    zantRegisterColumnSort(reg);
    QWidget main;
    std::unique_ptr<TFTestSCC> w(openPlayer(reg, main, path));
    w->show();
    // The check paints items lying in a column. With all of them in the pool the colour must stay
    // that of an unchecked item.
    click(w.get(), "Button9"); // nothing in a column: nothing changes
    QCOMPARE(TFTestSCC::background(w->item(0, 0)), QRgb(0xFF00FFFF));
    dragItemTo(w.get(), w->item(0, 0), 20);  // măr -> fruits
    dragItemTo(w.get(), w->item(1, 0), 30);  // ceapă -> fruits (wrong)
    // 220 lies past 205, the left edge of column 1, and so falls to that column.
    dragItemTo(w.get(), w->item(1, 1), 220); // morcov -> vegetables
    QCOMPARE(w->columnOf(w->item(1, 0)), 0);
    // Items stack without a gap: the second one starts at the height of the first.
    QCOMPARE(w->item(1, 0)->y(), w->item(0, 0)->height()); // under the first one
    click(w.get(), "Button9");
    QCOMPARE(TFTestSCC::background(w->item(0, 0)), QRgb(0xFF00FF00));
    // The item belongs to column 1 but lies in column 0. The check compares those two and not the
    // place within the column.
    QCOMPARE(TFTestSCC::background(w->item(1, 0)), QRgb(0xFFFF69B4));
    QCOMPARE(TFTestSCC::background(w->item(1, 1)), QRgb(0xFF00FF00));
    QCOMPARE(TFTestSCC::background(w->item(1, 2)), QRgb(0xFF00FFFF)); // in the pool
    // A second check without a move in between must give the same colours.
    click(w.get(), "Button9");
    QCOMPARE(TFTestSCC::background(w->item(1, 0)), QRgb(0xFFFF69B4));
    // A double click takes the wrong one out; its name and container show in the caption.
    QTest::mouseDClick(w->item(1, 0)->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // The caption names the container the item was in when it was clicked, so it shows Pn0
    // although the item has left that area by now.
    QCOMPARE(w->windowTitle(), QStringLiteral("Re1_0   Pn0"));
    QCOMPARE(w->columnOf(w->item(1, 0)), -1);
    // On the panel an item is 250 wide; inside a column it is narrowed to 200.
    QCOMPARE(w->item(1, 0)->width(), 250);
    QCOMPARE(TFTestSCC::background(w->item(1, 0)), QRgb(0xFFFF69B4)); // keeps its colour
    QTest::mouseDClick(w->item(1, 2)->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // This item was already in the pool, so the container shown is the panel itself.
    QCOMPARE(w->windowTitle(), QStringLiteral("Re1_2   Panel1"));
    // It goes to its own column now.
    dragItemTo(w.get(), w->item(1, 0), 230);
    // The pink of the earlier check lasts until the next check, which now finds the item in its
    // own column.
    click(w.get(), "Button9");
    QCOMPARE(TFTestSCC::background(w->item(1, 0)), QRgb(0xFF00FF00));
    // Resetare rebuilds: all in the pool, aqua.
    click(w.get(), "Button3");
    for (int j = 0; j < 3; ++j) {
        // The items are asked for again by column and slot and not kept in variables, because the
        // reset builds the quiz anew from the file.
        QCOMPARE(w->columnOf(w->item(1, j)), -1);
        QCOMPARE(TFTestSCC::background(w->item(1, j)), QRgb(0xFF00FFFF));
    }
}

void tst_ColumnSortWindows::playerZoomAndDamagedFile()
{
    test::Workspace ws;
    const QString path = writeSample(ws, "z.sccx");
    kit::KindRegistry reg;
    zantRegisterColumnSort(reg);
    QWidget main;
    // The factor is shared by all players, so it is set before the test and set back afterwards;
    // otherwise the sizes expected by other tests would depend on the order of running.
    TFTestSCC::zoomFactor() = 1.0;
    std::unique_ptr<TFTestSCC> w(openPlayer(reg, main, path));
    const QRect header = w->header(1)->geometry();
    click(w.get(), "Button1");
    QCOMPARE(TFTestSCC::zoomFactor(), 1.1);
    // Positions are scaled and then rounded: the header at x 205 moves to 225.5, hence 226.
    QCOMPARE(w->header(1)->x(), qRound(header.x() * 1.1));
    QCOMPARE(w->header(1)->width(), 220);
    std::unique_ptr<TFTestSCC> second(openPlayer(reg, main, path));
    // The second player opens while the shared factor is 1.1, but its own scale still starts at
    // 1.0.
    QCOMPARE(second->scale(), 1.0);
    // Zooming out steps the shared factor from 1.1 to 1.0, though the first player was the one
    // that raised it.
    click(second.get(), "Button2");
    QCOMPARE(second->scale(), 1.0);
    QCOMPARE(TFTestSCC::zoomFactor(), 1.0);
    TFTestSCC::zoomFactor() = 1.0;
    // Not a column-sorting quiz: the error, the previous quiz stays.
    RichQuizDocument other;
    // A marker without a number, so reading the count fails. The file replaces the quiz under the
    // same path, which is what the reset reads again.
    other.AddText(QStringLiteral("Q$x"));
    other.SaveToFile(path);
    click(w.get(), "Button3");
    QCOMPARE(ws.messages.size(), 1);
    // The count and the texts are those of the quiz loaded before: a failed load must leave the
    // player as it was.
    QCOMPARE(w->nqs2(), 2);
    QCOMPARE(w->item(0, 1)->GetAsText(), QStringLiteral("pară"));
    // Zero columns: only the statement.
    RichQuizDocument st, work;
    st.AddText(QStringLiteral("Fără coloane"));
    columnsort::buildSccx(work, st, 0, {});
    work.SaveToFile(path);
    click(w.get(), "Button3");
    // Zero is a valid count. It clears the old columns and shows no message, unlike the damaged
    // file.
    QCOMPARE(w->nqs2(), 0);
    QCOMPARE(w->statement()->GetAsText(), QStringLiteral("Fără coloane "));
}

void tst_ColumnSortWindows::endToEndCreatorToPlayer()
{
    test::Workspace ws;
    TFTestSCCCreator c;
    c.show();
    findControl<QSpinBox>(&c, "SpinBox1")->setValue(2);
    click(&c, "Button1");
    retype(c.header(0), QStringLiteral("Vocale"));
    retype(c.header(1), QStringLiteral("Consoane"));
    // Boxes 0 and 1 are the ones the template fills. Typing over both in each column leaves no
    // template text to end up in the quiz.
    retype(c.itemBox(0, 0), QStringLiteral("a"));
    retype(c.itemBox(0, 1), QStringLiteral("ă"));
    retype(c.itemBox(1, 0), QStringLiteral("ș"));
    retype(c.itemBox(1, 1), QStringLiteral("ț"));
    ws.dialogAnswers.push_back(ws.path("litere"));
    click(&c, "Button7");
    kit::KindRegistry reg;
    zantRegisterColumnSort(reg);
    QWidget main;
    std::unique_ptr<TFTestSCC> w(openPlayer(reg, main, ws.path("litere.sccx")));
    w->show();
    QCOMPARE(w->item(0, 1)->GetAsText(), QStringLiteral("ă"));
    // Right: each to its own column; then one wrong.
    dragItemTo(w.get(), w->item(0, 0), 10);
    dragItemTo(w.get(), w->item(0, 1), 10);
    dragItemTo(w.get(), w->item(1, 0), 210);
    dragItemTo(w.get(), w->item(1, 1), 10);
    click(w.get(), "Button9");
    QCOMPARE(TFTestSCC::background(w->item(0, 0)), QRgb(0xFF00FF00));
    QCOMPARE(TFTestSCC::background(w->item(0, 1)), QRgb(0xFF00FF00));
    QCOMPARE(TFTestSCC::background(w->item(1, 0)), QRgb(0xFF00FF00));
    QCOMPARE(TFTestSCC::background(w->item(1, 1)), QRgb(0xFFFF69B4));
}

void tst_ColumnSortWindows::grabs()
{
    test::Workspace ws;
    const QString path = writeSample(ws, "g.sccx");
    // Font and window grow together, and fractions are cut off: at 1.5 the font of 13 pixels
    // becomes 19 and the height of 537 becomes 805.
    for (double scale : {1.0, 1.5}) {
        const QString suffix = scale == 1.0 ? QStringLiteral("1") : QStringLiteral("1_5");
        QFont f;
        f.setPixelSize(int(13 * scale));
        TFTestSCCCreator c;
        c.setFont(f);
        c.resize(int(1156 * scale), int(537 * scale));
        c.show();
        test::grabToFile(&c, QStringLiteral("columnsort_creator_") + suffix);
        TFTestSCC p;
        p.setFont(f);
        p.resize(int(1174 * scale), int(537 * scale));
        // This player is made directly and not through the registry, so the path has to be set
        // before loadClicked reads it.
        p.ffile = path;
        p.show();
        p.loadClicked(&p);
        dragItemTo(&p, p.item(0, 0), 20);
        // An item of column 1 is put into column 0 on purpose, so that the grab shows a wrong
        // answer next to a right one after the check.
        dragItemTo(&p, p.item(1, 1), 20);
        click(&p, "Button9");
        test::grabToFile(&p, QStringLiteral("columnsort_player_") + suffix);
    }
}

void tst_ColumnSortWindows::poolInViewAndApart_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("items"); // per column
    QTest::addRow("two columns of five") << 2 << 5;
    // Ten items fill every slot of a column, so this row puts the largest number a column can
    // show, thirty in all, into the pool.
    QTest::addRow("three full columns") << 3 << 10;
}

// Every item of the pool in view and none over another, and a mere click on one leaves
// it in the pool.
void tst_ColumnSortWindows::poolInViewAndApart()
{
    QFETCH(int, columns);
    QFETCH(int, items);
    test::Workspace ws;
    RichQuizDocument st, work;
    st.AddText(QStringLiteral("Sortați"));
    // Owns headers and items alike and must live until the quiz is built, since cols holds bare
    // pointers into it.
    std::vector<std::unique_ptr<RichQuizDocument>> docs;
    std::vector<columnsort::ColumnRef> cols;
    for (int c = 0; c < columns; ++c) {
        docs.push_back(std::make_unique<RichQuizDocument>());
        docs.back()->AddText(QStringLiteral("Coloana %1").arg(c + 1));
        columnsort::ColumnRef col{docs.back().get(), {}};
        for (int j = 0; j < items; ++j) {
            docs.push_back(std::make_unique<RichQuizDocument>());
            docs.back()->AddText(QStringLiteral("cuvântul %1.%2").arg(c + 1).arg(j + 1));
            col.items.push_back(docs.back().get());
        }
        cols.push_back(col);
    }
    columnsort::buildSccx(work, st, columns, cols);
    work.SaveToFile(ws.path("v.sccx"));
    kit::KindRegistry reg;
    zantRegisterColumnSort(reg);
    QWidget main;
    std::unique_ptr<TFTestSCC> w(openPlayer(reg, main, ws.path("v.sccx")));
    w->show();
    // Places are measured below, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The part of the panel that the window can show, in panel coordinates like the items' own
    // geometry. QRect counts both corner points as inside, hence the 1 taken off the width and the
    // height.
    const QRect view(QPoint(0, 0), w->panel()->mapFrom(w.get(), QPoint(w->width() - 1, w->height() - 1)));
    QList<QRect> pool;
    for (int c = 0; c < columns; ++c)
        for (int j = 0; j < items; ++j)
            pool << w->item(c, j)->geometry();
    test::checkInsideAndApart(pool, view);
    // A failed check inside the helper ends the helper and not this test, so the test has to stop
    // itself.
    if (QTest::currentTestFailed())
        return;
    RichEditor *first = w->item(0, 0);
    // Press and release without a move. This must not count as a drop, or the item could land in a
    // column by a mere click.
    QTest::mouseClick(first->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(w->columnOf(first), -1);
    zant::test::grabToFile(w.get(), QStringLiteral("columnsort_player_%1x%2").arg(columns).arg(items));
}

using DemoCreator = test::DemoCreator<TFTestSCCCreator>;

void tst_ColumnSortWindows::creatorSaveWritesItsForm()
{
    test::Workspace ws;
    DemoCreator demo(ws, zantRegisterColumnSort, QStringLiteral("sortare_coloane.sccx"));
    // The name is given without an extension and the file is expected with .sccx added, as in the
    // test of names above.
    test::checkSaveWritesTheForm(
        ws, [&] { return demo.open(); }, "Button7", ws.path("copie"), ws.path("copie.sccx"), test::fileForm);
}

void tst_ColumnSortWindows::creatorFormFollowsTheWork_data()
{
    // part picks the editor, change picks what is done to it, and changes tells whether the form
    // must differ afterwards.
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changes");
    QTest::newRow("statement typed") << "statement" << "text" << true;
    QTest::newRow("header typed") << "header" << "text" << true;
    QTest::newRow("item typed") << "item" << "text" << true;
    QTest::newRow("picture put into an item") << "item" << "picture" << true;
    QTest::newRow("count of columns") << "item" << "count" << true;
    QTest::newRow("only the caret moved") << "item" << "caret" << false;
}

// A change of each kind the file holds makes the form differ and closing ask; moving
// the caret is no change.
void tst_ColumnSortWindows::creatorFormFollowsTheWork()
{
    QFETCH(QString, part);
    QFETCH(QString, change);
    QFETCH(bool, changes);
    test::Workspace ws;
    DemoCreator demo(ws, zantRegisterColumnSort, QStringLiteral("sortare_coloane.sccx"));
    // The guarded pointer turns null if the window is deleted on the way, and deleting null at the
    // end does nothing.
    QPointer<TFTestSCCCreator> w = demo.open();
    QVERIFY(w);
    // The header and the item used below lie in column 1, so the demo quiz needs at least two
    // columns.
    QVERIFY(w->columnCount() > 1);
    // Taken before the change, since it is the state the later form is compared with.
    const test::SavedForm before = test::formOf(w);
    RichEditor *e = part == QLatin1String("statement") ? w->statement()
                    : part == QLatin1String("header")  ? w->header(1)
                                                       : w->itemBox(1, 0);
    // The spin box alone: its OK would put new columns in place of the work.
    QVERIFY(test::changeEditors(w, e, change, "SpinBox1"));
    QCOMPARE(test::formOf(w) != before, changes);
    // The question on closing must agree with the comparison of forms: asked after a real change,
    // not asked when just the caret moved.
    QCOMPARE(test::closingAsks(w), changes);
    delete w.data();
}

// Unlike the test of the file format, this one shows widgets and needs the full application
// object.
QTEST_MAIN(tst_ColumnSortWindows)
#include "tst_columnsortwindows.moc"
