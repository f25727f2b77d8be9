// The association creator and player driven through their controls: the board built by
// "OK", circles dragged with real mouse events onto right items (snap, line, tags),
// "Confirmare" and "Reset", saving and reading back through both load paths, the player
// opened through the registry, its check and reset, the shared board, damaged files, and
// creator -> player; the creator's formula tab.
#include "assocsamples.h"

#include "quizzes/choice/assoc/assoccreator.h"
#include "quizzes/choice/assoc/assocplayer.h"
#include "shared/core/random.h"
#include "shared/kit/kindregistry.h"
#include "shared/mathinput/mathfieldview.h"
#include "shared/richedit/richeditor.h"
#include "tests/quizzes/choice/choicetestkit.h"
#include "tests/shared/mathinput/mathfieldtest.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTest>

#include <memory>

// Declared by hand, so the signature has to stay equal to the definition's or the test will not
// link.
void zantRegisterAssoc(zant::kit::KindRegistry &r);

using namespace zant;
using namespace zant::choice;
using namespace zant::test::choice;

namespace {

// These are ARGB values with full alpha, because strokeColour() is compared with them directly.
constexpr QRgb kGreen = 0xFF008000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlack = 0xFF000000;

// Drags the right circle of row `row` so that its top-left corner ends on `topLeft`
// (scene coordinates): press on its middle, four moves with the button held, release.
void dragCircle(instruments::LabCanvas *panel, AssocBoard &board, int row, QPointF topLeft)
{
    // A circle's position is its top-left corner, and the snap test works on that corner too, so
    // topLeft is where the corner lands and not the middle.
    TCircle *c = board.crd[size_t(row)];
    QVERIFY(c);
    QWidget *vp = panel->viewport();
    const QPoint from = panel->mapFromScene(c->position() + QPointF(5, 5));
    // A scene distance is added to a viewport point, which is right only while one scene unit is
    // one pixel in the panel.
    const QPoint to = from + (topLeft - c->position()).toPoint();
    QTest::mousePress(vp, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
        const QPoint p = from + (to - from) * step / 4;
        // The event is built by hand so that its held buttons include the left one, which makes
        // the move a drag. The button argument is NoButton because no button changes state during
        // a move.
        QMouseEvent m(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(vp, &m);
    }
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
}

// A point inside right item `item` (its rectangle now), away from its edges.
QPointF inside(AssocBoard &board, int item)
{
    // The rectangle is read at the time of the call, so the point follows the item after a
    // shuffle. With the default sizes, item 0 in its first place gives (430, 30), strictly inside
    // the snap band.
    const QRectF r = board.editorRect(item, true);
    return r.topLeft() + QPointF(20, r.height() / 2);
}

QString text(RichEditor *e)
{
    return e->doc().GetAsText();
}

// Lists the tops by item index and not from top to bottom, so the values show which row each right
// item was moved to.
std::vector<double> rightTops(AssocBoard &board)
{
    std::vector<double> ys;
    for (int i = 0; i < board.nit; ++i)
        ys.push_back(board.editorRect(i, true).y());
    return ys;
}

// Predicts the right column after a Reset by replaying the same draws: place k becomes y = k * h +
// 5, so the order {1, 0} at height 50 gives {55, 5}. It reseeds the program's generator and leaves
// it n draws further on, so a caller that needs the earlier state must read it first.
std::vector<double> shuffledTops(uint32_t seed, int n, double h)
{
    SetRandSeed(seed);
    std::vector<double> ys;
    for (int k : RndArrayOfInteger(0, n - 1))
        ys.push_back(k * h + 5);
    return ys;
}

// Each item editor sits in the scene through one proxy widget, so a full board of n rows counts
// 2n. Circles and lines fail the cast and add nothing.
int proxies(instruments::LabCanvas *panel)
{
    int n = 0;
    for (QGraphicsItem *item : panel->labScene()->items())
        n += qgraphicsitem_cast<QGraphicsProxyWidget *>(item) != nullptr;
    return n;
}

// The cast gives null when the registry returns another window class or nothing, so callers check
// the pointer before using it.
TFTestAsociereCv *openPlayer(kit::KindRegistry &reg, QWidget *main, const QString &path)
{
    return qobject_cast<TFTestAsociereCv *>(reg.openPlayer(QStringLiteral(".ascv"), path, main, false, main));
}

} // namespace

// The player's board is reached through the class and not through a window, so the player tests
// share one board; they take their reference to it after a load. The creator's board is reached
// through its window.
class tst_AssocWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registered()
    {
        kit::KindRegistry reg;
        zantRegisterAssoc(reg);
        const kit::PlayerEntry *p = reg.player(QStringLiteral(".ascv"));
        QVERIFY(p && p->built);
        QCOMPARE(p->windowClass, QStringLiteral("TFTestAsociereCv"));
        QCOMPARE(p->loadAction, QStringLiteral("Button5"));
        QVERIFY(reg.creator(QStringLiteral(".ascv"))->built);
        QVERIFY(reg.window(QStringLiteral("MenuItem76"))->built);
        QWidget main;
        // The unique_ptr deletes the window if a check below returns early. At the end ownership
        // is released and deletion is left to the event loop.
        std::unique_ptr<QWidget> w(reg.openWindow(QStringLiteral("MenuItem76"), &main));
        QVERIFY(qobject_cast<TFTestAsociereCV_Creator *>(w.get()));
        // Opening through the menu entry must also set the global window pointer to the very
        // window returned.
        QCOMPARE(w.get(), static_cast<QWidget *>(FTestAsociereCV_Creator.data()));
        w.release()->deleteLater();
    }

    void formulaTab()
    {
        test::Workspace ws;
        TFTestAsociereCV_Creator w;
        QCOMPARE(w.PageControl1->indexOf(w.VadoRovazu), 1);
        QCOMPARE(w.VadoRovazu->objectName(), QStringLiteral("VadoRovazu"));
        QCOMPARE(w.TMSFNCWXVadoRovazu1->objectName(), QStringLiteral("TMSFNCWXVadoRovazu1"));
        QCOMPARE(w.MathJax->objectName(), QStringLiteral("MathJax"));
        QCOMPARE(w.TMSWB->objectName(), QStringLiteral("TMSWB"));
        // "MathJax" has no action in this window.
        test::checkFormulaTab(w.PageControl1, w.VadoRovazu, false);
        // A check that fails inside the helper returns only from the helper, so the test has to
        // ask whether it failed before going on.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(ws.launched().calls.empty());
        QVERIFY(ws.messages.isEmpty());
    }

    // SpinBox5 is left untouched, so its initial value of three decides the number of rows.
    void creatorBuildsThreeRows()
    {
        test::Workspace ws;
        TFTestAsociereCV_Creator w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("TestAsociereCv_Creator"));
        QCOMPARE(text(w.red1), QStringLiteral("Enunt Test"));
        QVERIFY(!w.Edit1->isVisible());
        click(w.Button2);
        AssocBoard &b = w.board();
        QCOMPARE(b.nit, 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(b.editorRect(i, false), QRectF(10, 5 + 50 * i, 200, 50));
            QCOMPARE(b.editorRect(i, true), QRectF(410, 5 + 50 * i, 200, 50));
            QCOMPARE(b.reds[size_t(i)]->objectName(), QStringLiteral("Rs%1").arg(i));
            QCOMPARE(b.redd[size_t(i)]->objectName(), QStringLiteral("Rd%1").arg(i));
            QCOMPARE(text(b.reds[size_t(i)]), QStringLiteral("Enunt stanga %1").arg(i));
            QCOMPARE(text(b.redd[size_t(i)]), QStringLiteral("Enunt dreapta %1").arg(i));
            QCOMPARE(b.crs[size_t(i)]->position() + QPointF(5, 5), QPointF(210, 30 + 50 * i));
            QCOMPARE(b.crs[size_t(i)]->TagString, QStringLiteral("Rs%1").arg(i));
            // Before a drag the right circle lies exactly on the left one, so the line between
            // them has zero width.
            QCOMPARE(b.crd[size_t(i)]->position(), b.crs[size_t(i)]->position());
            QCOMPARE(b.crd[size_t(i)]->objectName(), QStringLiteral("crd%1").arg(i));
            // The line starts at the left circle's centre: 10 + 200 across and 5 + 25 down for row
            // 0, then 50 further down for each row.
            QCOMPARE(b.lns[size_t(i)]->position(), QPointF(210, 30 + 50 * i));
            QCOMPARE(b.lns[size_t(i)]->width(), 0.0);
        }
        // A second "OK" frees the first board.
        setSpin(w.SpinBox5, 2);
        click(w.Button2);
        // Two rows make four editors. If the first board's six were still in the scene, the count
        // would be ten.
        QCOMPARE(proxies(w.Panel3), 4);
    }

    void creatorDragSnapsAndDrawsTheLine_data()
    {
        QTest::addColumn<int>("target"); // right item, -1: empty space
        QTest::addColumn<QString>("circleTag");
        QTest::addColumn<QString>("lineTag");
        // The line's tag is the left circle's tag, a colon and the tag of the item snapped to. A
        // drop on empty space leaves the part after the colon empty.
        QTest::newRow("own partner") << 0 << QStringLiteral("Rd0") << QStringLiteral("Rs0:Rd0");
        QTest::newRow("another item") << 2 << QStringLiteral("Rd2") << QStringLiteral("Rs0:Rd2");
        QTest::newRow("empty space") << -1 << QString() << QStringLiteral("Rs0:");
    }
    void creatorDragSnapsAndDrawsTheLine()
    {
        QFETCH(int, target);
        QFETCH(QString, circleTag);
        QFETCH(QString, lineTag);
        test::Workspace ws;
        TFTestAsociereCV_Creator w;
        w.show();
        // The drag sends mouse events to the panel's viewport and maps scene points to it, so the
        // window has to be on screen and laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        click(w.Button2);
        AssocBoard &b = w.board();
        // The point (300, 140) lies in the gap: the left column ends at x = 210 and the right one
        // starts at 410.
        const QPointF drop = target >= 0 ? inside(b, target) : QPointF(300, 140);
        dragCircle(w.Panel3, b, 0, drop);
        QVERIFY(!b.b);
        TCircle *c = b.crd[0];
        QCOMPARE(c->TagString, circleTag);
        // The creator puts the circle's corner on the item's left edge at half height, so target 2
        // gives (410, 130). Without a snap the circle stays where it was dropped.
        const QPointF want = target >= 0 ? QPointF(410, 5 + 50 * target + 25) : drop;
        QCOMPARE(c->position(), want);
        TLine *l = b.lns[0];
        QCOMPARE(l->TagString, lineTag);
        QCOMPARE(l->toolTip(), lineTag);
        // Corners can be used in place of centres because both circles have the same size and the
        // 5,5 offset cancels out in the difference.
        const LineGeometry g = lineBetween(b.crs[0]->position(), want);
        QVERIFY(qAbs(l->width() - g.length) < 1e-9);
        QVERIFY(qAbs(l->rotationAngle() - g.angle) < 1e-9);
        QCOMPARE(l->position(), QPointF(210, 30)); // the line turns about the left circle's centre
    }

    void creatorConfirmareAndReset()
    {
        test::Workspace ws(777);
        TFTestAsociereCV_Creator w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        setSpin(w.SpinBox5, 4);
        click(w.Button2);
        AssocBoard &b = w.board();
        // Row 1 is tied to another row's item so that its circle, line and tag can be followed
        // through the Reset below.
        dragCircle(w.Panel3, b, 1, inside(b, 3));
        QCOMPARE(b.crd[1]->TagString, QStringLiteral("Rd3"));
        // Reset shuffles the right column with the program's generator; circles and lines collapse.
        const uint32_t seed = RandSeed();
        click(w.Button1);
        const uint32_t after = RandSeed();
        // shuffledTops() reseeds with the state read before the click and makes one draw per row.
        // The next check therefore shows that the click itself used exactly four draws.
        QCOMPARE(rightTops(b), shuffledTops(seed, 4, 50));
        QCOMPARE(RandSeed(), after);
        QCOMPARE(b.crd[1]->position(), b.crs[1]->position());
        QCOMPARE(b.lns[1]->width(), 0.0);
        QCOMPARE(b.crd[1]->TagString, QStringLiteral("Rd3")); // tags stay
        // Confirmare: new sizes, right column back in order.
        setSpin(w.SpinBox1, 300);
        // SpinBox1 to SpinBox4 hold left width, right width, height and gap. They have no effect
        // on the board until Button6 is clicked; then the right column starts at 10 + 300 + 100 =
        // 410, and the left circles are centred at x = 310.
        setSpin(w.SpinBox2, 250);
        setSpin(w.SpinBox3, 60);
        setSpin(w.SpinBox4, 100);
        click(w.Button6);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(b.editorRect(i, false), QRectF(10, 5 + 60 * i, 300, 60));
            QCOMPARE(b.editorRect(i, true), QRectF(410, 5 + 60 * i, 250, 60));
            QCOMPARE(b.crs[size_t(i)]->position() + QPointF(5, 5), QPointF(310, 35 + 60 * i));
        }
    }

    void resetWithOneAndTwoRows_data()
    {
        QTest::addColumn<uint>("seed");
        for (uint s : {1u, 2u, 99u, 123456u})
            QTest::addRow("seed %u", s) << s;
    }
    void resetWithOneAndTwoRows()
    {
        QFETCH(uint, seed);
        test::Workspace ws(seed);
        TFTestAsociereCV_Creator w;
        setSpin(w.SpinBox5, 1);
        click(w.Button2);
        click(w.Button1);
        // A single row has nowhere to go, so its top stays at 5 whatever the seed.
        QCOMPARE(rightTops(w.board()), std::vector<double>{5});
        setSpin(w.SpinBox5, 2);
        click(w.Button2);
        click(w.Button1);
        // Two rows change places for any seed: the draw is bounded by 1 and always gives index 0,
        // so the first step swaps the pair and the second does nothing.
        QCOMPARE(rightTops(w.board()), (std::vector<double>{55, 5}));
    }

    // What a save would write follows the work and nothing else: an item typed or the
    // board's sizes confirmed change it; a size not yet confirmed or a caret moved do
    // not. Asking leaves the editors as they are (their double blanks too), and the
    // form holds the quiz a save writes.
    void savedFormFollowsTheWork_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("kept");
        QTest::newRow("item typed") << "text" << true;
        QTest::newRow("sizes confirmed") << "sizes" << true;
        QTest::newRow("size not confirmed") << "spin" << false;
        QTest::newRow("caret moved") << "caret" << false;
    }
    void savedFormFollowsTheWork()
    {
        QFETCH(QString, change);
        QFETCH(bool, kept);
        test::Workspace ws;
        TFTestAsociereCV_Creator w;
        w.show();
        setSpin(w.SpinBox5, 2);
        click(w.Button2);
        // The double blank is typed on purpose. Saving collapses it in the file, so finding it
        // intact in the editor afterwards shows that savedForm() did not rewrite the text.
        typeInto(w.red1, QStringLiteral("Legați  cuvintele"));
        const auto before = w.savedForm();
        QVERIFY(before && before->keys() == QStringList{QString()});
        if (change == QLatin1String("text")) {
            typeInto(w.board().redd[1], QStringLiteral("toarce"));
        } else if (change == QLatin1String("sizes") || change == QLatin1String("spin")) {
            // Changing the gap in the spin box alone must leave the form equal to the earlier one.
            // The click on Button6 is what makes it part of the work.
            setSpin(w.SpinBox4, 120);
            if (change == QLatin1String("sizes"))
                click(w.Button6);
        } else {
            w.red1->setFocus();
            // Ctrl+Home followed by Shift+Right moves the caret and selects one character, which
            // changes the editor's state but not its content.
            QTest::keyClick(w.red1, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(w.red1, Qt::Key_Right, Qt::ShiftModifier);
        }
        const auto now = w.savedForm();
        QCOMPARE(now != before, kept);
        QCOMPARE(text(w.red1), QStringLiteral("Legați  cuvintele"));

        // The answer must be queued before the click, since the save dialog takes it from this
        // list. The name has no extension; the file read back ends in .ascv.
        ws.dialogAnswers.push_back(ws.path("animale"));
        click(w.Button4);
        // The form was taken before the save, so equal texts show that it already held what the
        // save then wrote.
        QCOMPARE(plainText(now->value(QString())), plainText(test::readBytes(ws.path("animale.ascv"))));
    }

    void creatorSavesAndOpensAgain()
    {
        test::Workspace ws;
        QWidget main;
        auto *w = new TFTestAsociereCV_Creator;
        w->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<TFTestAsociereCV_Creator> guard(w);
        w->show();
        // "Save As" before any build: the statement and a header of zeros.
        ws.dialogAnswers.push_back(ws.path("gol"));
        click(w->Button4);
        QCOMPARE(test::readBytes(ws.path("gol.ascv")).isEmpty(), false);
        {
            RichQuizDocument d;
            d.LoadFromFile(ws.path("gol.ascv"));
            // With no board built yet the header is written as five zeros, not with the sizes
            // shown in the spin boxes.
            QCOMPARE(d.GetAsText(), QStringLiteral("Enunt Test \r\nQ$0;0;0;0;0&Q\r\n"));
        }
        setSpin(w->SpinBox5, 2);
        setSpin(w->SpinBox4, 120);
        click(w->Button2);
        typeInto(w->red1, QStringLiteral("Legați  cuvintele"));
        typeInto(w->board().reds[0], QStringLiteral("câine"));
        typeInto(w->board().reds[1], QStringLiteral("pisică"));
        typeInto(w->board().redd[0], QStringLiteral("latră"));
        typeInto(w->board().redd[1], QStringLiteral("toarce"));
        // A cancelled dialog writes nothing and says so; the work stays.
        ws.clearMessages();
        // No answer is queued for this click, which is how the test cancels the dialog. The
        // messages were cleared just before, so the list can be compared as a whole.
        click(w->Button4);
        QCOMPARE(ws.messages, QStringList{QStringLiteral("Salvare anulată: testul nu a fost scris.")});
        QCOMPARE(text(w->board().reds[1]), QStringLiteral("pisică"));
        ws.dialogAnswers.push_back(ws.path("animale"));
        click(w->Button4);
        QCOMPARE(ws.dialogRequests.last().filter, QStringLiteral("Fișiere AlegeRaspunsCorect(*.ascv)|*.ASCV"));
        const QString file = ws.path("animale.ascv");
        const AscvQuiz q = loadAscv(file);
        QCOMPARE(fragmentText(q.statement), QStringLiteral("Legați cuvintele")); // double blank collapsed
        // The fields are two rows, widths 200 and 200, height 50 and the gap 120 set before the
        // board was built.
        QCOMPARE(ascvHeaderLine(q.header), QStringLiteral("Q$2;200;200;50;120&Q"));
        QCOMPARE(fragmentText(q.left[1]), QStringLiteral("pisică"));
        QCOMPARE(fragmentText(q.right[0]), QStringLiteral("latră"));
        // The first creator is destroyed before the file is opened again, so what the second one
        // shows can only come from the file.
        delete w;

        // Opened again by the creator protocol: the file's items and gap, 200 x 50 items.
        kit::KindRegistry reg;
        zantRegisterAssoc(reg);
        auto *again = qobject_cast<TFTestAsociereCV_Creator *>(reg.openCreator(QStringLiteral(".ascv"), file, &main, &main));
        QVERIFY(again);
        QCOMPARE(again->Edit1->text(), file);
        QCOMPARE(text(again->red1), QStringLiteral("Legați cuvintele"));
        QCOMPARE(text(again->board().reds[0]), QStringLiteral("câine"));
        QCOMPARE(text(again->board().redd[1]), QStringLiteral("toarce"));
        QCOMPARE(again->SpinBox4->value(), 120);
        // The gap comes from the file: 10 + 200 + 120 = 330 across, and row 1 starts at 5 + 50 =
        // 55.
        QCOMPARE(again->board().editorRect(1, true), QRectF(330, 55, 200, 50));
        // Save ZANT writes the same quiz back, says so and closes the window.
        auto plain = [](const QString &f) {
            RichQuizDocument d;
            d.LoadFromFile(f);
            return d.GetAsText();
        };
        const QString before = plain(file);
        // Overwriting the file serves two checks: the save-back meets a file changed since it was
        // opened, and the later comparison passes only if the quiz was really written again.
        test::touch(file, QByteArray("replaced"));
        again->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<TFTestAsociereCV_Creator> g2(again);
        ws.clearMessages();
        // The file changed on disk since it was opened: the save-back asks first.
        test::QuestionAnswerer overwrite(QMessageBox::Yes, QStringLiteral("OverwriteChangedFileQuestion"));
        click(again->Button8);
        QCOMPARE(overwrite.asked.size(), 1);
        QCOMPARE(ws.messages, QStringList{QStringLiteral("Resursa a fost actualizată")});
        QCOMPARE(plain(file), before);
        // A window with WA_DeleteOnClose is deleted through the event loop after it closes, so the
        // pointer is polled until it becomes null instead of being checked once.
        QTRY_VERIFY(g2.isNull());
    }

    void saveZantWithoutAPathWritesNothing()
    {
        test::Workspace ws;
        TFTestAsociereCV_Creator w;
        click(w.Button2);
        click(w.Button8);
        // Edit1 holds no path, so the save-back has no target. It must report this once, point the
        // user to Save As and create no quiz file.
        QCOMPARE(ws.messages.size(), 1);
        QVERIFY(ws.messages[0].contains(QStringLiteral("Save As")));
        QCOMPARE(test::listNames(ws.root()).filter(QStringLiteral(".ascv")), QStringList());
    }

    void failedAssemblyWritesNothing()
    {
        test::Workspace ws;
        TFTestAsociereCV_Creator w;
        click(w.Button2);
        // An existing file is set as the save-back target so that the test can show its old
        // content survives a save that fails.
        w.Edit1->setText(ws.path("vechi.ascv"));
        test::touch(ws.path("vechi.ascv"), QByteArray("old"));
        // Without this editor row 1 has no left item to collect, so assembling the quiz fails in
        // both saves below. Each reports one message, and neither may create or change a file.
        delete w.board().redsItem[1].data(); // an item editor gone from the board
        ws.dialogAnswers.push_back(ws.path("nou"));
        click(w.Button4);
        QCOMPARE(ws.messages.size(), 1);
        QVERIFY(!QFile::exists(ws.path("nou.ascv")));
        click(w.Button8);
        QCOMPARE(ws.messages.size(), 2);
        QCOMPARE(test::readBytes(ws.path("vechi.ascv")), QByteArray("old"));
        QVERIFY(!ws.messages.contains(QStringLiteral("Resursa a fost actualizată")));
    }

    void incarcareTakesFixedSizes()
    {
        test::Workspace ws;
        AscvQuiz q = assocsamples::threePairs();
        q.header = AscvHeader{3, 300, 300, 80, 60};
        saveAscv(q, ws.path("lat.ascv"));
        TFTestAsociereCV_Creator w;
        ws.dialogAnswers.push_back(ws.path("lat.ascv"));
        click(w.Button5);
        QCOMPARE(ws.dialogRequests.last().filter, QStringLiteral("Fișiere ASCV(*.ascv)|*.ASCV"));
        QCOMPARE(w.SpinBox1->value(), 200);
        QCOMPARE(w.SpinBox5->value(), 3);
        // This way of loading takes the row count from the file but not its sizes: items are 200
        // by 150, so row 2 starts at 5 + 2 * 150 = 305, and the right column at 215 leaves a gap
        // of 5.
        QCOMPARE(w.board().editorRect(2, false), QRectF(10, 305, 200, 150));
        QCOMPARE(w.board().editorRect(0, true), QRectF(215, 5, 200, 150));
        QCOMPARE(text(w.board().redd[2]), QStringLiteral("Paris"));
    }

    void damagedFileKeepsTheBoard()
    {
        test::Workspace ws;
        test::touch(ws.path("rau.ascv"), QByteArray("nu este un test"));
        TFTestAsociereCV_Creator w;
        click(w.Button2);
        typeInto(w.board().reds[0], QStringLiteral("păstrat"));
        w.Edit1->setText(ws.path("rau.ascv"));
        // The handler is called directly in place of a double-click; it loads the path held in
        // Edit1. A file that cannot be read gives one message and must leave the typed text and
        // the three rows alone.
        w.pathBoxDoubleClicked(nullptr);
        QCOMPARE(ws.messages.size(), 1);
        QCOMPARE(w.board().nit, 3);
        QCOMPARE(text(w.board().reds[0]), QStringLiteral("păstrat"));

        // The player: a message, no board.
        saveAscv(assocsamples::threePairs(), ws.path("bun.ascv"));
        TFTestAsociereCv p;
        p.ffile = ws.path("bun.ascv");
        p.loadClicked(nullptr);
        QCOMPARE(TFTestAsociereCv::board().nit, 3);
        p.ffile = ws.path("rau.ascv");
        p.loadClicked(nullptr);
        QCOMPARE(ws.messages.size(), 2);
        // The failed second load must leave the first file's board in place: three rows make six
        // editors, and the statement is unchanged too.
        QCOMPARE(proxies(p.Panel3), 6);
        QCOMPARE(text(p.red1), QStringLiteral("Asociați țara cu capitala."));
    }

    void playerOpensThroughTheRegistry()
    {
        test::Workspace ws;
        saveAscv(assocsamples::threePairs(), ws.path("tari.ascv"));
        kit::KindRegistry reg;
        zantRegisterAssoc(reg);
        QWidget main;
        main.resize(1200, 800);
        // QPointer becomes null if the window is deleted elsewhere, so the checks below never use
        // a dangling pointer.
        QPointer<TFTestAsociereCv> p = openPlayer(reg, &main, ws.path("tari.ascv"));
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("TestAsociereCv"));
        QCOMPARE(p->ffile, ws.path("tari.ascv"));
        QVERIFY(!p->Button5->isVisible());
        QCOMPARE(text(p->red1), QStringLiteral("Asociați țara cu capitala."));
        AssocBoard &b = TFTestAsociereCv::board();
        QCOMPARE(b.nit, 3);
        // The player's item editors are disabled, so a pupil can move the circles but not edit the
        // texts.
        QVERIFY(!b.reds[0]->isEnabled());
        QVERIFY(!b.redd[0]->isEnabled());
        // The shuffle moves editors and does not reorder the array: index 1 still holds the text
        // of pair 1 wherever it now stands.
        QCOMPARE(text(b.redd[1]), QStringLiteral("Budapesta"));
        // The opener's Reset shuffled the right column: the window reseeds from the clock,
        // so the test reads the order back and checks it is a permutation of the rows.
        std::vector<double> ys = rightTops(b);
        std::sort(ys.begin(), ys.end());
        QCOMPARE(ys, (std::vector<double>{5, 55, 105}));
        QCOMPARE(b.crd[0]->cursor().shape(), Qt::PointingHandCursor);
        delete p;
    }

    void playerChecksTheLines()
    {
        test::Workspace ws;
        saveAscv(assocsamples::threePairs(), ws.path("tari.ascv"));
        TFTestAsociereCv p;
        p.ffile = ws.path("tari.ascv");
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.loadClicked(nullptr);
        // The seed is set after loading and just before the Reset, so the shuffle starts from a
        // known state and shuffledTops() can repeat it.
        SetRandSeed(4242);
        click(p.Button1);
        QCOMPARE(rightTops(TFTestAsociereCv::board()), shuffledTops(4242, 3, 50));
        AssocBoard &b = TFTestAsociereCv::board();
        // Nothing dragged: every line red.
        click(p.Button2);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(b.lns[size_t(i)]->strokeColour(), kRed);
        // Row 0 on its partner, row 1 on item 2, row 2 on empty space.
        dragCircle(p.Panel3, b, 0, inside(b, 0));
        const QRectF r0 = b.editorRect(0, true);
        QCOMPARE(b.crd[0]->position(), QPointF(r0.x() - 5, r0.y() + 25)); // centred on the left edge
        // Row 1 is dropped on another row's item: its tag becomes Rs1:Rd2 and the check must
        // colour it red.
        dragCircle(p.Panel3, b, 1, inside(b, 2));
        dragCircle(p.Panel3, b, 2, QPointF(300, 20));
        click(p.Button2);
        QCOMPARE(b.lns[0]->strokeColour(), kGreen);
        QCOMPARE(b.lns[1]->strokeColour(), kRed);
        QCOMPARE(b.lns[2]->strokeColour(), kRed);
        // Row 2 on its partner, then dropped on empty space: the verdict of the last snap.
        dragCircle(p.Panel3, b, 2, inside(b, 2));
        // Rows 1 and 2 are both snapped to item 2 at the same point now, so this press depends on
        // row 2's circle being the upper one. Dropping it on empty space keeps the earlier tag.
        dragCircle(p.Panel3, b, 2, QPointF(300, 20));
        click(p.Button2);
        QCOMPARE(b.lns[2]->strokeColour(), kGreen);
        QCOMPARE(b.lns[2]->TagString, QStringLiteral("Rs2:Rd2"));
        // Reset collapses the lines and turns them black; a check right after it colours
        // the collapsed lines by the earlier answers.
        click(p.Button1);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(b.lns[size_t(i)]->strokeColour(), kBlack);
            QCOMPARE(b.lns[size_t(i)]->width(), 0.0);
        }
        click(p.Button2);
        // Reset clears positions and colours but not the tags, so the same verdicts come back: row
        // 0 right, row 1 wrong, and row 2 right through its last snap.
        QCOMPARE(b.lns[0]->strokeColour(), kGreen);
        QCOMPARE(b.lns[1]->strokeColour(), kRed);
        QCOMPARE(b.lns[2]->strokeColour(), kGreen);
    }

    void playerSnapBand_data()
    {
        QTest::addColumn<double>("dy"); // below the top of the last row's band
        QTest::addColumn<bool>("snaps");
        // The last row's band runs from 105 to 155. An offset of 40 or 49 gives y = 145 or 154,
        // which is inside, and 51 gives 156, which is below it.
        QTest::newRow("lower half") << 40.0 << true;
        QTest::newRow("last pixel inside") << 49.0 << true;
        QTest::newRow("one below the band") << 51.0 << false;
    }
    void playerSnapBand()
    {
        QFETCH(double, dy);
        QFETCH(bool, snaps);
        test::Workspace ws;
        saveAscv(assocsamples::threePairs(), ws.path("tari.ascv"));
        TFTestAsociereCv p;
        p.ffile = ws.path("tari.ascv");
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.Button5->click();
        AssocBoard &b = TFTestAsociereCv::board(); // not shuffled: row 2 holds item 2
        // The circle's corner is dropped at x = 450, well right of the edge at 410, so the height
        // alone decides whether it snaps.
        dragCircle(p.Panel3, b, 0, QPointF(450, 105 + dy));
        QCOMPARE(b.crd[0]->TagString, snaps ? QStringLiteral("Rd2") : QString());
    }

    void playerUsesTheFileSizes()
    {
        test::Workspace ws;
        AscvQuiz q = assocsamples::threePairs();
        q.header = AscvHeader{3, 300, 250, 60, 100};
        saveAscv(q, ws.path("m.ascv"));
        TFTestAsociereCv p;
        p.ffile = ws.path("m.ascv");
        p.Button5->click();
        AssocBoard &b = TFTestAsociereCv::board();
        // Unlike the creator's two load paths, the player takes the widths, height and gap from
        // the file: row 1 starts at 5 + 60 = 65 and the right column at 10 + 300 + 100 = 410.
        QCOMPARE(b.editorRect(1, false), QRectF(10, 65, 300, 60));
        QCOMPARE(b.editorRect(1, true), QRectF(410, 65, 250, 60));
    }

    void secondPlayerFreesTheOlderBoard()
    {
        test::Workspace ws;
        saveAscv(assocsamples::threePairs(), ws.path("a.ascv"));
        // The second argument 0 turns pictures off. Two rows against the older file's three let
        // the editor counts, four and six, tell the boards apart.
        saveAscv(assocsamples::large(2, 0), ws.path("b.ascv"));
        TFTestAsociereCv older, newer;
        older.ffile = ws.path("a.ascv");
        older.loadClicked(nullptr);
        QCOMPARE(proxies(older.Panel3), 6);
        newer.ffile = ws.path("b.ascv");
        newer.loadClicked(nullptr);
        // Loading in the newer window empties the older window's scene, because there is one
        // player board. The older window keeps its statement, which is not part of that board.
        QCOMPARE(proxies(older.Panel3), 0);
        QCOMPARE(older.Panel3->labScene()->items().size(), 0);
        QCOMPARE(text(older.red1), QStringLiteral("Asociați țara cu capitala."));
        QCOMPARE(proxies(newer.Panel3), 4);
        // The older window's buttons act on the newer board.
        click(older.Button2);
        QCOMPARE(TFTestAsociereCv::board().lns[0]->strokeColour(), kRed);
    }

    void creatorToPlayer()
    {
        test::Workspace ws;
        kit::KindRegistry reg;
        zantRegisterAssoc(reg);
        QWidget main;
        {
            // The inner scope destroys the creator before the player opens, so the file is the one
            // thing passed between them.
            TFTestAsociereCV_Creator c;
            setSpin(c.SpinBox5, 4);
            click(c.Button2);
            const QStringList l{QStringLiteral("soare"), QStringLiteral("lună"), QStringLiteral("apă"), QStringLiteral("foc")};
            const QStringList r{QStringLiteral("zi"), QStringLiteral("noapte"), QStringLiteral("ud"), QStringLiteral("fierbinte")};
            for (int i = 0; i < 4; ++i) {
                typeInto(c.board().reds[size_t(i)], l[i]);
                typeInto(c.board().redd[size_t(i)], r[i]);
            }
            click(c.Button1); // the creator's shuffle does not change the pairs
            ws.dialogAnswers.push_back(ws.path("e2e.ascv"));
            click(c.Button4);
        }
        QPointer<TFTestAsociereCv> p = openPlayer(reg, &main, ws.path("e2e.ascv"));
        QVERIFY(p);
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.data()));
        AssocBoard &b = TFTestAsociereCv::board();
        // The right texts are still indexed by pair after both the creator's shuffle and the
        // opener's, which the drags below rely on.
        QCOMPARE(text(b.redd[3]), QStringLiteral("fierbinte"));
        // Rows 0..2 on their partners, row 3 on item 0.
        for (int i = 0; i < 3; ++i)
            dragCircle(p->Panel3, b, i, inside(b, i));
        // Item 0 already holds row 0's circle. An item accepts more than one, so row 3 snaps too
        // and gets the tag Rs3:Rd0, which is wrong.
        dragCircle(p->Panel3, b, 3, inside(b, 0));
        click(p->Button2);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(b.lns[size_t(i)]->strokeColour(), kGreen);
        QCOMPARE(b.lns[3]->strokeColour(), kRed);
        delete p;
    }

    void grabs()
    {
        test::Workspace ws;
        // The scale factor goes into the picture's name so that runs at different scales do not
        // overwrite each other; an unset variable counts as 1.
        const QString scale = QString::fromLatin1(qgetenv("QT_SCALE_FACTOR").isEmpty() ? "1" : qgetenv("QT_SCALE_FACTOR"));
        saveAscv(assocsamples::threePairs(), ws.path("g.ascv"));
        TFTestAsociereCV_Creator c;
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        c.Edit1->setText(ws.path("g.ascv"));
        c.pathBoxDoubleClicked(nullptr);
        dragCircle(c.Panel3, c.board(), 0, inside(c.board(), 1));
        QVERIFY(!test::grabToFile(&c, "assoc_creator_" + scale).isEmpty());
        TFTestAsociereCv p;
        p.ffile = ws.path("g.ascv");
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.loadClicked(nullptr);
        AssocBoard &b = TFTestAsociereCv::board();
        dragCircle(p.Panel3, b, 0, inside(b, 0));
        // Row 0 is right, row 1 is wrong and row 2 is left alone, so the picture taken after the
        // check shows a green line and a red one.
        dragCircle(p.Panel3, b, 1, inside(b, 2));
        click(p.Button2);
        QVERIFY(!test::grabToFile(&p, "assoc_player_" + scale).isEmpty());
    }
};

// This main creates a QApplication, which the widgets need; the codec tests manage with the
// variant that has no GUI.
QTEST_MAIN(tst_AssocWindows)
#include "tst_assocwindows.moc"
