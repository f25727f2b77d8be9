// The table quiz creator driven through its widgets: grid generation, cells, drag,
// size and nudge buttons, the preview, "Save As", save-back and reopening through the
// path box; end to end into the player; refusals and cancels that keep the work.
#include "quizzes/tables/table/tableplayer.h"
#include "quizzes/tables/table/tablecreator.h"

#include "shared/core/paths.h"
#include "shared/core/random.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/kitcore.h"
#include "shared/richedit/richeditor.h"
#include "tablesamples.h"
#include "tests/support/testsupport.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

// Drives the window that makes table quizzes through simulated keys and mouse, then compares its
// widgets, its messages and the files it writes with expected values. Work flows in one direction:
// OK (Button12) fills the formula memo and remembers positions from the counts and size boxes,
// Button2 turns the memo lines into cells and value boxes, Button9 previews, and Button3 or
// Button17 saves. A step out of that order gives different results, which several tests pin down.
// File dialogs are answered from a queue in the test workspace, which also records the messages
// shown. Tests that need the menu or the player go through the kind registry; the others build the
// window on the stack.
void zantRegisterTable(zant::kit::KindRegistry &r);

using namespace zant;
using namespace zant::tables;
using zant::test::grabAt;

namespace {

// Types text as key presses; letters beyond ASCII come as key events carrying the text.
void typeText(QWidget *w, const QString &text)
{
    // The loop takes one UTF-16 unit at a time, which is enough for the Romanian letters used
    // here; a character made of two units would arrive as two separate events.
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(w, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Replaces what the widget holds: select all, delete, then type. An empty text therefore just
// clears it, which typeLines relies on.
void typeInto(QWidget *w, const QString &text)
{
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    typeText(w, text);
}

// Clears the memo, then presses Return between lines but not after the last, so three lines give
// two line breaks and no empty fourth line.
void typeLines(QPlainTextEdit *memo, const QStringList &lines)
{
    typeInto(memo, QString());
    for (int i = 0; i < lines.size(); ++i) {
        if (i)
            QTest::keyClick(memo, Qt::Key_Return);
        typeText(memo, lines[i]);
    }
}

// Both points are local to the widget. Callers expect the cell to end exactly "by" away from where
// it was, so the release must not add to the shift the move has already made.
void drag(QWidget *w, QPoint by)
{
    const QPoint start(5, 5);
    QTest::mousePress(w, Qt::LeftButton, {}, start);
    QTest::mouseMove(w, start + by);
    QTest::mouseRelease(w, Qt::LeftButton, {}, start + by);
}

} // namespace

// Qt Test calls init before each test slot and cleanup after it, so no test sees the files,
// messages or windows of another.
class tst_TableCreator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void buildsSavesReopensAndSavesBack();
    void okWritesGridFormulasAndPositions();
    void cellsBeforeOkHaveNoSize();
    void lineWithoutEqualsSign();
    void sizeButtonsGlobalAndIndividual();
    void dragOnlyWhileXYCelulaChecked();
    void cancelledOpenKeepsCellSize();
    void emptyStatementWritesNothing();
    void cancelledOrFailedSaveKeepsWork();
    void tooManyCellsAreRefused();
    void saveWithCountsOutOfStepIsRefused();
    void testNouMovesCellsAway();
    void calculatorAndHelp();
    void studentEditionCaptions();
    void damagedFileKeepsWindow();
    void grabs();

private:
    // Gives null unless the menu item opens a creator that the global FTabelTestCreator also
    // points to; callers check the result before using it.
    TFTabelTestCreator *fromMenu();
    // Builds the 1 x 3 quiz of the window tests through the widgets.
    void buildQuiz(TFTabelTestCreator *c);
    // The three pointers are owned by the fixture: init creates them and cleanup deletes them.
    zant::test::Workspace *ws = nullptr;
    kit::KindRegistry *reg = nullptr;
    QWidget *mainWindow = nullptr;
};

void tst_TableCreator::init()
{
    // The workspace comes first and goes last, so it is there for as long as the registry and the
    // main window exist.
    ws = new zant::test::Workspace(777);
    reg = new kit::KindRegistry;
    zantRegisterTable(*reg);
    mainWindow = new QWidget;
}

void tst_TableCreator::cleanup()
{
    // Reverse order of init. Creators built on the stack are already gone here, since they end
    // with the test slot.
    delete mainWindow;
    delete reg;
    delete ws;
}

TFTabelTestCreator *tst_TableCreator::fromMenu()
{
    auto *c = qobject_cast<TFTabelTestCreator *>(reg->openWindow(QStringLiteral("MenuItem21"), mainWindow));
    return c && c == FTabelTestCreator.data() ? c : nullptr;
}

// Leaves a quiz of one column and three rows with cells of 60 x 24, dragged to x 40 and y 60, 84
// and 108. It counts on a fresh window whose column count is still 1.
void tst_TableCreator::buildQuiz(TFTabelTestCreator *c)
{
    typeInto(c->red1, QStringLiteral("Completați: ă â î ș ț"));
    // The keys go to the line edit inside the spin box, as they would when a user types a count.
    typeInto(c->SpinBox2->findChild<QLineEdit *>(), QStringLiteral("3"));
    typeInto(c->Edit3, QStringLiteral("60"));
    typeInto(c->Edit2, QStringLiteral("24"));
    QTest::mouseClick(c->Button12, Qt::LeftButton);
    QCOMPARE(c->Memo4->toPlainText(), QStringLiteral("K00=0+0\nK01=0+1\nK02=0+2"));
    // OK has just written placeholder formulas; the real ones replace them before Button2 reads
    // the memo.
    typeLines(c->Memo4, {"K00=5+random(10)", "K01=2*K00", "K02=K01-K00"});
    QTest::mouseClick(c->Button2, Qt::LeftButton);
    QCOMPARE(c->cells().size(), size_t(3));
    // Cells start at (100, 100) and step down by the height, so the second is at 100 + 24 = 124.
    // Value boxes start at (10, 10), which puts the third at 10 + 2 * 24 = 58.
    QCOMPARE(c->cells()[1]->pos(), QPoint(100, 124));
    QCOMPARE(c->cells()[1]->size(), QSize(60, 24));
    QCOMPARE(c->cells()[1]->text(), QStringLiteral("K01"));
    QCOMPARE(c->valueBoxes()[2]->text(), QStringLiteral("K02"));
    QCOMPARE(c->valueBoxes()[2]->pos(), QPoint(10, 58));
    drag(c->cells()[0], QPoint(-60, -40));
    drag(c->cells()[1], QPoint(-60, -40));
    drag(c->cells()[2], QPoint(-60, -40));
    // (100, 100) moved by (-60, -40) gives (40, 60).
    QCOMPARE(c->cells()[0]->pos(), QPoint(40, 60));
    // The texts decide the role in the preview: the untouched "K00" shows its value, "xxx" leaves
    // an empty box for the answer, and "zzz" hides the box.
    typeInto(c->cells()[1], QStringLiteral("xxx"));
    typeInto(c->cells()[2], QStringLiteral("zzz"));
}

void tst_TableCreator::buildsSavesReopensAndSavesBack()
{
    TFTabelTestCreator *c = fromMenu();
    QVERIFY(c);
    QCOMPARE(c->windowTitle(), QStringLiteral("TabelTestCreator"));
    buildQuiz(c);
    // A failed QCOMPARE inside buildQuiz returns from that helper alone, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;

    // The same seed is set before the preview and again before the test draws its own number, so
    // both get the same first draw. A further draw by the preview ahead of K00 would break the
    // match.
    SetRandSeed(5);
    QTest::mouseClick(c->Button9, Qt::LeftButton);
    SetRandSeed(5);
    const int k0 = 5 + Random(10);
    QCOMPARE(c->valueBoxes()[0]->text(), QString::number(k0));
    QVERIFY(c->valueBoxes()[1]->text().isEmpty());
    QVERIFY(c->valueBoxes()[2]->isHidden());
    // The preview puts the value box at the x of its cell and 17 below its y: (40, 77).
    QCOMPARE(c->valueBoxes()[0]->pos(), QPoint(40, 60 + 17));
    QVERIFY(c->valueBoxes()[0]->isReadOnly());
    QVERIFY(c->red1m->GetAsText().startsWith(QStringLiteral("Completați: ă â î ș ț")));

    // "Save As": the name keeps an upper-case extension and gets ".ctbl".
    const QString chosen = ws->path(QStringLiteral("ZiDurerivi/Dorurerod/test.CTBL"));
    // The answer must be queued before the click, because the save dialog takes it while the click
    // is being handled.
    ws->dialogAnswers.push_back(chosen);
    QTest::mouseClick(c->Button3, Qt::LeftButton);
    QVERIFY(ws->messages.isEmpty());
    const QString saved = chosen + QStringLiteral(".ctbl");
    QVERIFY(QFile::exists(saved));
    QCOMPARE(ws->dialogRequests.last().directory, appPath(QStringLiteral("\\ZiDurerivi\\Dorurerod\\")));
    RichQuizDocument st;
    const TableQuizFile quiz = readTableFile(saved, st);
    QCOMPARE(quiz.header.n, 3);
    QCOMPARE(quiz.header.cols, 1);
    QCOMPARE(quiz.header.rows, 3);
    // The file holds the dragged positions, not those from OK: y runs 60, 84, 108 in steps of the
    // cell height.
    QCOMPARE(quiz.cells[0], (TableCellLine{40, 60, 60, 24, "K00", "K00=5+random(10)"}));
    QCOMPARE(quiz.cells[1], (TableCellLine{40, 84, 60, 24, "xxx", "K01=2*K00"}));
    QCOMPARE(quiz.cells[2], (TableCellLine{40, 108, 60, 24, "zzz", "K02=K01-K00"}));
    // The text read back ends with a space that was not typed. After the second save, further
    // down, it ends with two.
    QCOMPARE(st.GetAsText(), QStringLiteral("Completați: ă â î ș ț "));

    // Reopened through the path box, as the creator protocol does, once the saving
    // window is closed (an open one that holds the file would come forward).
    QVERIFY(c->close());
    auto *again = qobject_cast<TFTabelTestCreator *>(
        reg->openCreator(QStringLiteral(".ctbl"), saved, mainWindow, mainWindow));
    QVERIFY(again && again != c);
    QCOMPARE(again->pathBox()->text(), saved);
    QCOMPARE(again->cells().size(), size_t(3));
    QCOMPARE(again->cells()[1]->text(), QStringLiteral("xxx"));
    QCOMPARE(again->cells()[2]->pos(), QPoint(40, 108));
    // The cell shows the saved text "xxx", while the value box shows the name from the left side
    // of the formula.
    QCOMPARE(again->valueBoxes()[1]->text(), QStringLiteral("K01"));
    QCOMPARE(again->Memo4->toPlainText(), QStringLiteral("K00=5+random(10)\nK01=2*K00\nK02=K01-K00"));
    // The size boxes and the row count are filled from the file, so that they agree with the
    // loaded cells again.
    QCOMPARE(again->Edit3->text(), QStringLiteral("60"));
    QCOMPARE(again->Edit2->text(), QStringLiteral("24"));
    QCOMPARE(again->SpinBox2->value(), 3);
    QCOMPARE(again->rememberedPosition(1), QPointF(40, 84));
    QCOMPARE(again->red1->GetAsText(), QStringLiteral("Completați: ă â î ș ț "));

    // Save-back: the new formula lands in the same file, and the window closes.
    typeLines(again->Memo4, {"K00=4", "K01=2*K00", "K02=K01-K00"});
    // Button17 writes to the path in the path box without asking for a name. The formula without
    // random makes the answer known for the player check below.
    QTest::mouseClick(again->Button17, Qt::LeftButton);
    QCOMPARE(ws->messages, QStringList{QStringLiteral("Resursa a fost actualizată")});
    QVERIFY(!again->isVisible());
    RichQuizDocument st2;
    QCOMPARE(readTableFile(saved, st2).cells[0].formula, QStringLiteral("K00=4"));
    QCOMPARE(st2.GetAsText(), QStringLiteral("Completați: ă â î ș ț  "));

    // End to end: the player marks the right answer right and a wrong one wrong.
    auto *p = qobject_cast<TFTabelTest *>(reg->openPlayer(QStringLiteral(".ctbl"), saved, mainWindow, false, mainWindow));
    QVERIFY(p);
    QCOMPARE(p->cells()[0]->text(), QStringLiteral("4"));
    QVERIFY(p->cells()[2]->isHidden());
    // K00 is now 4, so K01 = 2 * 4 = 8 is the right answer; it is marked green, and the 9 typed
    // later is marked red.
    QTest::keyClicks(p->cells()[1], QStringLiteral("8"));
    QTest::mouseClick(p->Button1, Qt::LeftButton);
    QCOMPARE(p->cells()[1]->palette().color(QPalette::Text).rgba(), QRgb(0xFF008000));
    // Typing adds to what the box holds; without the clear it would read "89" instead of "9".
    p->cells()[1]->clear();
    QTest::keyClicks(p->cells()[1], QStringLiteral("9"));
    QTest::mouseClick(p->Button1, Qt::LeftButton);
    QCOMPARE(p->cells()[1]->palette().color(QPalette::Text).rgba(), QRgb(0xFFFF0000));
}

// Cells are numbered down each column: the index is column * rows + row, and the placeholder
// formula is column+row. With three rows, K05 is column 1, row 2, hence "1+2".
void tst_TableCreator::okWritesGridFormulasAndPositions()
{
    TFTabelTestCreator c;
    c.SpinBox1->setValue(2);
    c.SpinBox2->setValue(3);
    QTest::mouseClick(c.Button12, Qt::LeftButton);
    QCOMPARE(c.Memo4->toPlainText(), QStringLiteral("K00=0+0\nK01=0+1\nK02=0+2\nK03=1+0\nK04=1+1\nK05=1+2"));
    // Position is 100 + column * 50 and 100 + row * 20 with the default sizes, so index 5 lands on
    // (150, 140).
    QCOMPARE(c.rememberedPosition(3), QPointF(150, 100));
    QCOMPARE(c.rememberedPosition(5), QPointF(150, 140));
    QTest::mouseClick(c.Button2, Qt::LeftButton);
    QCOMPARE(c.cells()[3]->pos(), QPoint(150, 100));
    QCOMPARE(c.valueBoxes()[3]->pos(), QPoint(60, 10));
    // An empty size box stops after the formula lines; the positions stay.
    c.Edit3->clear();
    c.SpinBox1->setValue(1);
    QTest::mouseClick(c.Button12, Qt::LeftButton);
    QCOMPARE(ws->messages, QStringList{QStringLiteral("'' is not a valid integer value")});
    // The memo already has the three lines for one column although the message came up: the lines
    // are written before the size box is read.
    QCOMPARE(c.Memo4->toPlainText(), QStringLiteral("K00=0+0\nK01=0+1\nK02=0+2"));
    QCOMPARE(c.rememberedPosition(1), QPointF(100, 120));
}

// Without OK there are no sizes yet. Button2 still makes the cells, but they are 0 x 0 and lie on
// the same spot, as the row step is 0 too. It also drops the blank line from the memo.
void tst_TableCreator::cellsBeforeOkHaveNoSize()
{
    TFTabelTestCreator c;
    typeLines(c.Memo4, {"K00=1", "", "K01=2"});
    QTest::mouseClick(c.Button2, Qt::LeftButton);
    QCOMPARE(c.Memo4->toPlainText(), QStringLiteral("K00=1\nK01=2"));
    QCOMPARE(c.cells().size(), size_t(2));
    QCOMPARE(c.cells()[1]->pos(), QPoint(100, 100));
    QCOMPARE(c.cells()[1]->size(), QSize(0, 0));
    QCOMPARE(c.cells()[0]->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(c.cells()[0]->toolTip(), QStringLiteral("K00"));
}

// With no "=" to split at, the whole line becomes the text of the cell and the value box stays
// empty.
void tst_TableCreator::lineWithoutEqualsSign()
{
    TFTabelTestCreator c;
    typeLines(c.Memo4, {"K00 mere"});
    QTest::mouseClick(c.Button2, Qt::LeftButton);
    QCOMPARE(c.cells()[0]->text(), QStringLiteral("K00 mere"));
    QVERIFY(c.valueBoxes()[0]->text().isEmpty());
}

void tst_TableCreator::sizeButtonsGlobalAndIndividual()
{
    TFTabelTestCreator c;
    QTest::mouseClick(c.Button12, Qt::LeftButton);
    QTest::mouseClick(c.Button2, Qt::LeftButton);
    QTest::mouseClick(c.Button4, Qt::LeftButton);  // WC +
    QTest::mouseClick(c.Button11, Qt::LeftButton); // HC +
    // One global press adds 5 to the width (50 to 55) and 1 to the height (20 to 21), on each
    // cell.
    for (const auto &cell : c.cells())
        QCOMPARE(cell->size(), QSize(55, 21));
    QTest::mouseClick(c.CheckBox2, Qt::LeftButton); // individual
    // In individual mode the button acts on the last pressed cell; with none pressed yet, the
    // width stays 55.
    QTest::mouseClick(c.Button5, Qt::LeftButton);   // nothing pressed yet
    QCOMPARE(c.cells()[0]->width(), 55);
    QTest::mouseClick(c.cells()[1], Qt::LeftButton);
    QCOMPARE(c.lastPressed(), c.cells()[1].data());
    QTest::mouseClick(c.Button5, Qt::LeftButton);
    QTest::mouseClick(c.Button10, Qt::LeftButton);
    // Individual presses take off 1 each: 55 x 21 becomes 54 x 20 for the pressed cell, and its
    // neighbour keeps its size.
    QCOMPARE(c.cells()[1]->size(), QSize(54, 20));
    QCOMPARE(c.cells()[0]->size(), QSize(55, 21));
    const QPoint p0 = c.cells()[0]->pos();
    // The nudge buttons move by 5 and are not bound to the pressed cell: cell 0 moves although
    // cell 1 was pressed last and individual mode is on.
    QTest::mouseClick(c.Button18, Qt::LeftButton); // up
    QTest::mouseClick(c.Button20, Qt::LeftButton); // right
    QCOMPARE(c.cells()[0]->pos(), p0 + QPoint(5, -5));
    QTest::mouseClick(c.Button19, Qt::LeftButton);
    QTest::mouseClick(c.Button21, Qt::LeftButton);
    QCOMPARE(c.cells()[0]->pos(), p0);
}

void tst_TableCreator::dragOnlyWhileXYCelulaChecked()
{
    TFTabelTestCreator c;
    QTest::mouseClick(c.Button12, Qt::LeftButton);
    QTest::mouseClick(c.Button2, Qt::LeftButton);
    drag(c.cells()[0], QPoint(30, 10));
    QCOMPARE(c.cells()[0]->pos(), QPoint(130, 110));
    // The box starts out checked, so this click turns dragging off and the same drag no longer has
    // an effect.
    QTest::mouseClick(c.CheckBox1, Qt::LeftButton);
    drag(c.cells()[0], QPoint(30, 10));
    QCOMPARE(c.cells()[0]->pos(), QPoint(130, 110));
}

void tst_TableCreator::cancelledOpenKeepsCellSize()
{
    TFTabelTestCreator c;
    // With no answer queued, the dialog counts as cancelled. The size boxes must keep their
    // defaults, 50 and 20, and no message appears.
    QTest::mouseClick(c.Button1, Qt::LeftButton); // no answer: cancelled
    QCOMPARE(ws->dialogRequests.size(), 1);
    QCOMPARE(c.Edit3->text(), QStringLiteral("50"));
    QCOMPARE(c.Edit2->text(), QStringLiteral("20"));
    QVERIFY(ws->messages.isEmpty());
}

void tst_TableCreator::emptyStatementWritesNothing()
{
    TFTabelTestCreator c;
    QTest::mouseClick(c.Button12, Qt::LeftButton);
    QTest::mouseClick(c.Button2, Qt::LeftButton);
    c.red1->Clear();
    // An answer is queued on purpose: if the dialog did open, the save would go ahead and the
    // checks below would fail.
    ws->dialogAnswers.push_back(ws->path(QStringLiteral("x.ctbl")));
    QTest::mouseClick(c.Button3, Qt::LeftButton);
    QVERIFY(ws->dialogRequests.isEmpty());
    QVERIFY(!QFile::exists(ws->path(QStringLiteral("x.ctbl"))));
    QVERIFY(ws->messages.isEmpty());
}

void tst_TableCreator::cancelledOrFailedSaveKeepsWork()
{
    TFTabelTestCreator c;
    QTest::mouseClick(c.Button12, Qt::LeftButton);
    QTest::mouseClick(c.Button2, Qt::LeftButton);
    QTest::mouseClick(c.Button3, Qt::LeftButton); // cancelled
    // Cancelling "Save As" is reported to the user, unlike a cancelled open.
    QCOMPARE(ws->messages, QStringList{QStringLiteral("Testul nu a fost salvat.")});
    QCOMPARE(c.cells().size(), size_t(3));
    // A save into a folder that does not exist fails and says so; the old file stays.
    const QString old = ws->path(QStringLiteral("old.ctbl"));
    zant::test::touch(old, "old");
    c.pathBox()->setText(ws->path(QStringLiteral("missing/folder/t.ctbl")));
    ws->clearMessages();
    QTest::mouseClick(c.Button17, Qt::LeftButton);
    QCOMPARE(ws->messages.size(), 1);
    // The wording of the failure is left open; what matters is that one message appears and that
    // it is not the one for success.
    QVERIFY(ws->messages[0] != QStringLiteral("Resursa a fost actualizată"));
    QCOMPARE(c.cells().size(), size_t(3));
    QCOMPARE(zant::test::readBytes(old), QByteArray("old"));
    // Save-back with an empty path box says so.
    c.pathBox()->clear();
    ws->clearMessages();
    QTest::mouseClick(c.Button17, Qt::LeftButton);
    QCOMPARE(ws->messages, QStringList{QStringLiteral("Testul nu are un fișier în care să fie salvat.")});
}

// The limit is 100 cells inclusive: 11 * 10 = 110 is refused before the memo is filled, while 10 *
// 10 = 100 passes and ends with K99.
void tst_TableCreator::tooManyCellsAreRefused()
{
    TFTabelTestCreator c;
    c.SpinBox1->setValue(11);
    c.SpinBox2->setValue(10);
    QTest::mouseClick(c.Button12, Qt::LeftButton);
    QCOMPARE(ws->messages, QStringList{QStringLiteral("Un tabel are cel mult 100 celule (acum 110).")});
    QVERIFY(c.Memo4->toPlainText().isEmpty());
    c.SpinBox1->setValue(10);
    QTest::mouseClick(c.Button12, Qt::LeftButton);
    QTest::mouseClick(c.Button2, Qt::LeftButton);
    QCOMPARE(c.cells().size(), size_t(100));
    QCOMPARE(c.cells()[99]->text(), QStringLiteral("K99"));
}

void tst_TableCreator::saveWithCountsOutOfStepIsRefused()
{
    TFTabelTestCreator c;
    QTest::mouseClick(c.Button12, Qt::LeftButton);
    QTest::mouseClick(c.Button2, Qt::LeftButton);
    // The row count changes without a new OK, so 1 x 4 = 4 no longer matches the three cells, and
    // the save must refuse instead of writing a file whose counts disagree.
    c.SpinBox2->setValue(4);
    ws->dialogAnswers.push_back(ws->path(QStringLiteral("y.ctbl")));
    QTest::mouseClick(c.Button3, Qt::LeftButton);
    QCOMPARE(ws->messages.size(), 1);
    QVERIFY(ws->messages[0].startsWith(QStringLiteral("Coloane × Randuri = 4")));
    QVERIFY(!QFile::exists(ws->path(QStringLiteral("y.ctbl"))));
}

void tst_TableCreator::testNouMovesCellsAway()
{
    TFTabelTestCreator c;
    QTest::mouseClick(c.Button12, Qt::LeftButton);
    QTest::mouseClick(c.Button2, Qt::LeftButton);
    typeInto(c.red1, QStringLiteral("Altceva"));
    QTest::mouseClick(c.TestNou, Qt::LeftButton);
    QCOMPARE(c.red1->GetAsText(), QStringLiteral("Enunț Test !!!!\r\n\r\n\r\n\r\n"));
    QCOMPARE(c.cells().size(), size_t(3));
    // The cells are kept, not deleted: the count stays at 3 and they are parked far left, out of
    // sight. The statement goes back to its starting text.
    QCOMPARE(c.cells()[2]->x(), -1000);
    QCOMPARE(c.valueBoxes()[2]->x(), -1000);
}

void tst_TableCreator::calculatorAndHelp()
{
    TFTabelTestCreator c;
    c.TabControl1->setCurrentIndex(1);
    QCOMPARE(c.TabControl1->tabText(1), QStringLiteral("Calculator Pascal"));
    typeInto(c.Edit1, QStringLiteral("2+3*4"));
    QTest::mouseClick(c.Button7, Qt::LeftButton);
    // Multiplication comes before addition: 2 + 12 = 14, not 20.
    QCOMPARE(c.Label1->text(), QStringLiteral("14"));
    QTest::mouseClick(c.Button16, Qt::LeftButton);
    QCOMPARE(ws->messages.last(), ws->guideMissing(QStringLiteral("CompleteazaTabelul_Creator.pdf")));
    QTest::mouseClick(c.Button6, Qt::LeftButton);
    QVERIFY(ws->messages.last().startsWith(QStringLiteral("Fișier inexistent!!\n")));
    zant::test::touch(ws->path(QStringLiteral("ZiDurerivi/HelpFiles/LabeledTextHelpFile.doc")));
    zant::test::touch(ws->path(QStringLiteral("ZiDurerivi/HelpFiles/LabeledTextHelpFile.rtf")));
    // The first press found no file and gave a message. Now both a .doc and a .rtf exist, and the
    // .rtf is the one launched.
    QTest::mouseClick(c.Button6, Qt::LeftButton);
    QCOMPARE(ws->launched().calls.size(), size_t(1));
    QVERIFY(ws->launched().calls.back().target.endsWith(QStringLiteral("LabeledTextHelpFile.rtf")));
}

void tst_TableCreator::studentEditionCaptions()
{
    // The edition is set before the window is built, since the captions are checked straight after
    // construction.
    ws->setStudent();
    TFTabelTestCreator c;
    QCOMPARE(c.windowTitle(), QStringLiteral("Grid Quiz Maker"));
    QCOMPARE(c.Button18->text(), QStringLiteral("M_Tab Sus"));
}

void tst_TableCreator::damagedFileKeepsWindow()
{
    TFTabelTestCreator c;
    QTest::mouseClick(c.Button12, Qt::LeftButton);
    QTest::mouseClick(c.Button2, Qt::LeftButton);
    const QString bad = ws->path(QStringLiteral("bad.ctbl"));
    zant::test::touch(bad, "not a quiz");
    c.pathBox()->setText(bad);
    // The handler is called directly with a null event, so it must load the file without reading
    // the event.
    c.pathBoxDoubleClicked(nullptr);
    QCOMPARE(ws->messages.size(), 1);
    // A file that cannot be read gives one message, and the cells and the statement stay as they
    // were before the attempt.
    QCOMPARE(c.cells().size(), size_t(3));
    QCOMPARE(c.red1->GetAsText(), QStringLiteral("Enunț Test !!!!\r\n\r\n\r\n\r\n"));
}

void tst_TableCreator::grabs()
{
    TFTabelTestCreator *c = fromMenu();
    QVERIFY(c);
    buildQuiz(c);
    QTest::mouseClick(c->Button9, Qt::LeftButton);
    // The grabs are checked for being non-empty, not for their pixels, so a change in looks does
    // not fail here.
    QVERIFY(!grabAt(c, 1.0, QStringLiteral("table_creator_1")).isEmpty());
    QVERIFY(!grabAt(c, 1.5, QStringLiteral("table_creator_15")).isEmpty());
    c->TabControl1->setCurrentIndex(1);
    QVERIFY(!grabAt(c, 1.0, QStringLiteral("table_creator_calc")).isEmpty());
}

// QTEST_MAIN also creates the QApplication, which must exist before any widget is built.
QTEST_MAIN(tst_TableCreator)
#include "tst_tablecreator.moc"
