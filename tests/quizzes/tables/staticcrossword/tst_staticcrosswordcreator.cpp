// The static crossword creator driven through its widgets: a grid drawn with key and
// mouse events (letters, Ctrl+click labels, Alt+click and Shift+click colours),
// trimmed, given clues, saved and opened again; the refusals; a file made here played
// to the end.
#include "quizzes/tables/staticcrossword/staticcrosswordformat.h"
#include "quizzes/tables/staticcrossword/staticcrosswordplayer.h"
#include "quizzes/tables/staticcrossword/staticcrosswordcreator.h"

#include "shared/crosscell/cellgrid.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTest>
#include <QToolButton>

// Draws static crosswords in the creator as a user would, with typed letters and modified clicks,
// and follows the result through saving, reading back, reopening and playing. drawQuiz() builds
// the sample that the saving, refusal and playing tests share; boxes are set first, then the
// button makes cells or editors, then these are filled. File dialogs take their answers from a
// queue in the workspace, which has to be filled before the click; with nothing queued the dialog
// counts as cancelled. The registry is filled once, before a window can be opened.
void zantRegisterStaticCrossword(zant::kit::KindRegistry &r);

using namespace zant;
using namespace zant::staticcrossword;
using zant::crosscell::TeditM;

const auto click = zant::test::clickButton;

class TestStaticCreator : public QObject {
    Q_OBJECT
    std::unique_ptr<test::Workspace> ws;
    QWidget main;
    kit::KindRegistry registry;

    TFRebusSt_Creator *fromMenu()
    {
        return qobject_cast<TFRebusSt_Creator *>(registry.openWindow(QStringLiteral("MenuItem29"), &main));
    }
    // The selection makes the typed digits replace the old number instead of joining it, and Enter
    // completes the edit before a button reads the box.
    static void setSpin(QSpinBox *box, int value)
    {
        box->selectAll();
        test::typeText(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Enter);
    }
    // A new cell already holds a blank; selecting it first lets the letter take its place.
    static void typeInto(TeditM *cell, const QString &letter)
    {
        cell->selectAll();
        test::typeText(cell, letter);
    }
    // A 5 x 4 grid with CAL across in row 0, AS down from (1, 0), labels and a colour.
    void drawQuiz(TFRebusSt_Creator *w)
    {
        setSpin(w->SpinBox2, 5);
        setSpin(w->SpinBox3, 4);
        click(w, "Button5");
        const auto &g = w->grid();
        typeInto(g.cell(0, 0), QStringLiteral("C"));
        typeInto(g.cell(1, 0), QStringLiteral("A"));
        typeInto(g.cell(2, 0), QStringLiteral("L"));
        typeInto(g.cell(1, 1), QStringLiteral("Ș"));
        w->Edit1->setText(QStringLiteral("1"));
        // The height of the click picks the label: y = 25 lies in the bottom third of a 30-pixel
        // cell and sets the horizontal label, while y = 3, on the next cell, lies in the top third
        // and sets the vertical one.
        QTest::mouseClick(g.cell(0, 0), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 25));
        w->Edit1->setText(QStringLiteral("2"));
        QTest::mouseClick(g.cell(1, 0), Qt::LeftButton, Qt::ControlModifier, QPoint(25, 3));
        crosscell::setColour(w->ColorCBx, 0xFFFFFF00);
        QTest::mouseClick(g.cell(0, 0), Qt::LeftButton, Qt::AltModifier, QPoint(15, 15));
        setSpin(w->SpinBox4, 1);
        setSpin(w->SpinBox5, 1);
        click(w, "Button16");
        // The new editor starts with its number and the typed text lands in front of it, which is
        // why drawSaveAndReopen() reads back "Litera ș1.".
        test::typeText(w->cvvRs[0], QStringLiteral("Litera ș"));
        test::typeText(w->cvhRS[0], QStringLiteral("Animal"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        zantRegisterStaticCrossword(registry);
        main.resize(1200, 800);
    }
    void init() { ws = std::make_unique<test::Workspace>(); }
    void cleanup()
    {
        // QPointer turns null when its widget dies, so a window destroyed along with an earlier
        // one is not deleted twice; delete on null does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TFRebusSt_Creator *>(w) || qobject_cast<TFRebusC *>(w))
                windows << w;
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
        ws.reset();
    }

    void opensEmptyFromTheMenu()
    {
        TFRebusSt_Creator *w = fromMenu();
        QVERIFY(w);
        QCOMPARE(FRebusSt_Creator.data(), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("RebusSt_Creator"));
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(w->SpinBox2->value(), 20);
        QCOMPARE(w->SpinBox3->value(), 20);
        QCOMPARE(w->SpinBox2->maximum(), 99);
        QCOMPARE(crosscell::colourOf(w->ColorCBx), QRgb(kNewCellColour));
        QVERIFY(!w->Edit2->isVisible());
        // The boxes say 20, but there is no cell until Button5 is clicked.
        QCOMPARE(w->grid().columns(), 0);
        // Opened from the menu only: no creator is registered for its extension.
        QVERIFY(!registry.creator(QStringLiteral(".crws")) || !registry.creator(QStringLiteral(".crws"))->built);
    }

    void newGridSavedAtOnce()
    {
        TFRebusSt_Creator *w = fromMenu();
        click(w, "Button5");
        QCOMPARE(w->grid().columns(), 20);
        QCOMPARE(w->grid().cell(19, 19)->text(), QStringLiteral(" "));
        QCOMPARE(w->grid().cell(3, 2)->toolTip(), QStringLiteral("s"));
        QCOMPARE(w->grid().cell(3, 2)->geometry(), QRect(87, 58, 30, 30));
        QCOMPARE(w->EnttRbss->GetAsText(), QStringLiteral("EntetRebusS\r\n"));
        // The answer has no extension; the save adds .crws, as the path loaded below shows.
        ws->dialogAnswers.push_back(ws->path(QStringLiteral("ZiDurerivi/Dorurerod/gol")));
        click(w, "Button17");
        QCOMPARE(ws->dialogRequests.last().filter, QStringLiteral("CrossWord Files(*.crws)|*.CRWS"));
        QCOMPARE(ws->dialogRequests.last().directory, ws->path(QStringLiteral("ZiDurerivi/Dorurerod")));
        RichQuizDocument doc;
        doc.LoadFromFile(ws->path(QStringLiteral("ZiDurerivi/Dorurerod/gol.crws")));
        const QString text = doc.GetAsText();
        // A cell line holds the letter, the vertical label and the horizontal label, parted by
        // colons, then ^ and the ARGB colour as a decimal number: 4293982463 is 0xFFF0F8FF. The
        // statement gains a blank before its line break compared with the editor text above.
        QVERIFY(text.startsWith(QStringLiteral("EntetRebusS \r\n@20:20;\r\n$M@\r\n : : ^4293982463\r\n")));
        QCOMPARE(text.count(QStringLiteral(" : : ^4293982463\r\n")), 400);
        // No clue editors were made, so the counts are 0:0, but the clue section is still written.
        QVERIFY(text.endsWith(QStringLiteral("$M&\r\n$C@\r\n@0:0\r\n$C&\r\n")));
    }

    // A cell is cut into thirds by height: Ctrl+click writes the text of Edit1 to tv at y = 4, to
    // th at y = 25, and nowhere at y = 15, so the 7 is dropped there. Alt or Shift paints the
    // square, and Ctrl with Alt does both in one click.
    void labelsAndColoursByMouse()
    {
        TFRebusSt_Creator *w = fromMenu();
        click(w, "Button5");
        TeditM *cell = w->grid().cell(2, 3);
        w->Edit1->setText(QStringLiteral("12"));
        QTest::mouseClick(cell, Qt::LeftButton, Qt::ControlModifier, QPoint(15, 4));
        QCOMPARE(cell->tv.text(), QStringLiteral("12"));
        QCOMPARE(cell->th.text(), QStringLiteral(" "));
        QTest::mouseClick(cell, Qt::LeftButton, Qt::ControlModifier, QPoint(15, 25));
        QCOMPARE(cell->th.text(), QStringLiteral("12"));
        w->Edit1->setText(QStringLiteral("7"));
        QTest::mouseClick(cell, Qt::LeftButton, Qt::ControlModifier, QPoint(15, 15));
        QCOMPARE(cell->tv.text(), QStringLiteral("12"));
        QCOMPARE(cell->th.text(), QStringLiteral("12"));
        // Colours: Alt+click, or Shift+click where the window manager takes Alt.
        crosscell::setColour(w->ColorCBx, 0xFFFF0000);
        QTest::mouseClick(cell, Qt::LeftButton, Qt::AltModifier, QPoint(15, 15));
        QCOMPARE(w->grid().squareColour(2, 3), QRgb(0xFFFF0000));
        crosscell::setColour(w->ColorCBx, 0xFF00FF00);
        QTest::mouseClick(w->grid().cell(0, 0), Qt::LeftButton, Qt::ShiftModifier, QPoint(15, 15));
        QCOMPARE(w->grid().squareColour(0, 0), QRgb(0xFF00FF00));
        // Ctrl+Alt in the top third: label and colour.
        QTest::mouseClick(w->grid().cell(1, 1), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(3, 2));
        QCOMPARE(w->grid().cell(1, 1)->tv.text(), QStringLiteral("7"));
        QCOMPARE(w->grid().squareColour(1, 1), QRgb(0xFF00FF00));
        // A label the file could not give back is refused.
        w->Edit1->setText(QStringLiteral("2:3"));
        // The colon parts the fields of a saved cell line, so inside the vertical label it would
        // split the line in the wrong place. The horizontal label is the last field before ^, and
        // the same text is accepted there.
        QTest::mouseClick(cell, Qt::LeftButton, Qt::ControlModifier, QPoint(15, 4));
        QCOMPARE(ws->messages.size(), 1);
        QCOMPARE(cell->tv.text(), QStringLiteral("12"));
        QTest::mouseClick(cell, Qt::LeftButton, Qt::ControlModifier, QPoint(15, 25));
        QCOMPARE(cell->th.text(), QStringLiteral("2:3"));
    }

    void typingMovesAcrossOrDown()
    {
        TFRebusSt_Creator *w = fromMenu();
        setSpin(w->SpinBox2, 3);
        setSpin(w->SpinBox3, 3);
        click(w, "Button5");
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::mouseClick(w->grid().cell(0, 0), Qt::LeftButton);
        // The letters a, b and c fill the row; the focus does not leave the last column, so d
        // replaces c.
        for (const char ch : QByteArray("abcd"))
            QTest::keyClick(QApplication::focusWidget(), ch);
        QCOMPARE(w->grid().cell(0, 0)->text(), QStringLiteral("a"));
        QCOMPARE(w->grid().cell(1, 0)->text(), QStringLiteral("b"));
        QCOMPARE(w->grid().cell(2, 0)->text(), QStringLiteral("d")); // the last column keeps the focus
        // SB2 turns the direction to down: x, y and z then go to rows 0, 1 and 2 of column 1.
        QTest::mouseClick(w->SB2, Qt::LeftButton);
        QTest::mouseClick(w->grid().cell(1, 0), Qt::LeftButton);
        for (const char ch : QByteArray("xyz"))
            QTest::keyClick(QApplication::focusWidget(), ch);
        QCOMPARE(w->grid().cell(1, 1)->text(), QStringLiteral("y"));
        QCOMPARE(w->grid().cell(1, 2)->text(), QStringLiteral("z"));
    }

    // Trimming cuts trailing columns and rows whose cells hold a single blank. The A in column 7
    // and the B in row 5 set the least size, 8 x 6, but an empty string at (9, 2) counts as
    // content and keeps 10 columns until it is a blank again.
    void trimming()
    {
        TFRebusSt_Creator *w = fromMenu();
        click(w, "Button5");
        typeInto(w->grid().cell(7, 0), QStringLiteral("A"));
        typeInto(w->grid().cell(0, 5), QStringLiteral("B"));
        // A column whose only cell was erased to nothing stays.
        w->grid().cell(9, 2)->setText(QString());
        click(w, "Button15");
        QCOMPARE(w->SpinBox2->value(), 10);
        QCOMPARE(w->SpinBox3->value(), 6);
        w->grid().cell(9, 2)->setText(QStringLiteral(" "));
        click(w, "Button15");
        QCOMPARE(w->SpinBox2->value(), 8);
        QCOMPARE(w->SpinBox3->value(), 6);
        QCOMPARE(w->grid().columns(), 8);
        QCOMPARE(w->grid().rows(), 6);
        QCOMPARE(w->grid().cell(7, 0)->text(), QStringLiteral("A"));
        QVERIFY(!w->findChild<TeditM *>(QStringLiteral("ED_8_0")));
        // An all-blank grid keeps its first cell.
        test::QuestionAnswerer answer(QMessageBox::Discard); // the typed letters go
        // Building a new grid over typed letters asks first. The answerer has to exist before the
        // click, since the question comes up within it.
        click(w, "Button5");
        QCOMPARE(answer.asked.size(), 1);
        // The grid is now 8 x 6 blanks with nothing to hold a column or row, and trimming still
        // stops at 1 x 1.
        click(w, "Button15");
        QCOMPARE(w->grid().columns(), 1);
        QCOMPARE(w->grid().rows(), 1);
    }

    // Button16 makes as many editors as the two boxes say and can be clicked again with other
    // numbers. A vertical count of 0 also hides the heading Label3.
    void clueEditors()
    {
        TFRebusSt_Creator *w = fromMenu();
        setSpin(w->SpinBox4, 0);
        setSpin(w->SpinBox5, 2);
        click(w, "Button16");
        QVERIFY(!w->Label3->isVisible());
        QCOMPARE(w->Label4->text(), QStringLiteral("Orizontal:"));
        QCOMPARE(w->cvhRS.size(), size_t(2));
        QCOMPARE(w->cvhRS[1]->GetAsText(), QStringLiteral("2.\r\n\r\n\r\n"));
        QCOMPARE(w->cvhRS[1]->height(), 40);
        setSpin(w->SpinBox4, 3);
        click(w, "Button16");
        QVERIFY(w->Label3->isVisible());
        QCOMPARE(w->Label3->text(), QStringLiteral("Vertical:"));
        QCOMPARE(w->cvvRs.size(), size_t(3));
        // The layout places new editors when its events are handled; before that, y() could still
        // give an old position.
        QApplication::processEvents();
        // Stacked from the top, one under the other.
        QCOMPARE(w->cvvRs[1]->y(), w->cvvRs[0]->geometry().bottom() + 1);
        // Mouse events of a scroll area arrive at its viewport, so the double click goes there and
        // not to the editor itself.
        QTest::mouseDClick(w->cvvRs[2]->viewport(), Qt::LeftButton);
        QCOMPARE(w->FormatTB->editor(), w->cvvRs[2]);
    }

    void drawSaveAndReopen()
    {
        TFRebusSt_Creator *w = fromMenu();
        drawQuiz(w);
        const QString path = ws->path(QStringLiteral("ZiDurerivi/Dorurerod/rebus.CRWS"));
        ws->dialogAnswers.push_back(path);
        click(w, "Button17");
        // The upper-case ending is not taken as the extension, so rebus.CRWS becomes
        // rebus.CRWS.crws.
        const QString saved = path + QStringLiteral(".crws");
        QVERIFY(QFile::exists(saved));
        StaticCrossword back = readStaticCrosswordFile(saved, StatementRange::Player);
        QCOMPARE(back.columns, 5);
        QCOMPARE(back.rows, 4);
        // The fields are letter, vertical label, horizontal label and colour. The 1 came from the
        // click at y = 25 and stands third; in (1, 0) the 2 from y = 3 stands second.
        QCOMPARE(back.at(0, 0), (CellDescriptor{"C", " ", "1", 0xFFFFFF00}));
        QCOMPARE(back.at(1, 0), (CellDescriptor{"A", "2", " ", kNewCellColour}));
        QCOMPARE(back.at(1, 1).letter, QStringLiteral("Ș"));
        QCOMPARE(back.vertical[0]->GetAsText(), QStringLiteral("Litera ș1.")); // DDD: trailing breaks go
        QCOMPARE(back.horizontal[0]->GetAsText(), QStringLiteral("Animal1."));

        // Opened again through its dialog in a new window.
        TFRebusSt_Creator *again = fromMenu();
        ws->dialogAnswers.push_back(saved);
        click(again, "Button14");
        QCOMPARE(ws->dialogRequests.last().filter, QStringLiteral("Fișiere CrossWord(*.*)|*.*"));
        QCOMPARE(again->SpinBox2->value(), 5);
        QCOMPARE(again->SpinBox4->value(), 1);
        QCOMPARE(again->grid().cell(1, 1)->text(), QStringLiteral("Ș"));
        // isVisibleTo() asks about the cell within its window, whatever the state of the window
        // itself. This blank corner cell exists in the creator, while the player makes none for
        // it, see playedToTheEnd().
        QVERIFY(again->grid().cell(4, 3)->isVisibleTo(again));
        QCOMPARE(again->grid().squareColour(0, 0), QRgb(0xFFFFFF00));
        QCOMPARE(again->grid().cell(0, 0)->th.text(), QStringLiteral("1"));
        QCOMPARE(again->cvvRs[0]->GetAsText(), QStringLiteral("Litera ș1."));
        QCOMPARE(again->EnttRbss->GetAsText(), QStringLiteral("EntetRebusS "));
        // Saving again adds one blank to the statement.
        ws->dialogAnswers.push_back(saved);
        click(again, "Button17");
        back = readStaticCrosswordFile(saved, StatementRange::Player);
        QCOMPARE(back.statement->GetAsText(), QStringLiteral("EntetRebusS "));
        // The hidden path box loads without a dialog and presets the save name.
        TFRebusSt_Creator *third = fromMenu();
        third->Edit2->setText(saved);
        // The path box is hidden and cannot be double-clicked, so its handler is called directly.
        third->Edit2DblClick();
        QCOMPARE(third->grid().columns(), 5);
        // No answer is queued, so this save is cancelled, but the request still records the preset
        // name.
        click(third, "Button17");
        QCOMPARE(ws->dialogRequests.last().fileName, saved);
    }

    void refusalsKeepTheWork()
    {
        TFRebusSt_Creator *w = fromMenu();
        click(w, "Button17"); // no grid yet
        QCOMPARE(ws->messages.size(), 1);
        drawQuiz(w);
        ws->clearMessages();
        click(w, "Button17"); // cancelled
        QCOMPARE(ws->messages, QStringList{QStringLiteral("Rebusul nu a fost salvat.")});
        // The boxes changed by hand: saving uses the grid and editors as they are.
        setSpin(w->SpinBox2, 9);
        // Neither Button5 nor Button16 is clicked after this, so 9 and 4 change no cell or editor:
        // the save writes the 5 columns that exist and sets the boxes back to 5 and 1.
        setSpin(w->SpinBox4, 4);
        ws->dialogAnswers.push_back(ws->path(QStringLiteral("r.crws")));
        click(w, "Button17");
        QCOMPARE(readStaticCrosswordFile(ws->path(QStringLiteral("r.crws")), StatementRange::Player).columns, 5);
        QCOMPARE(w->SpinBox2->value(), 5);
        QCOMPARE(w->SpinBox4->value(), 1);
        // A foreign file is refused; the grid stays.
        test::touch(ws->path(QStringLiteral("bad.crws")), QByteArray("xx"));
        ws->dialogAnswers.push_back(ws->path(QStringLiteral("bad.crws")));
        ws->clearMessages();
        click(w, "Button14");
        QCOMPARE(ws->messages.size(), 1);
        QCOMPARE(w->grid().cell(0, 0)->text(), QStringLiteral("C"));
        // A cancelled open changes nothing.
        click(w, "Button14");
        QCOMPARE(w->grid().columns(), 5);
        // The guide.
        ws->clearMessages();
        click(w, "Button2");
        // The workspace has no guide file, so the click ends in the message for a missing one.
        QCOMPARE(ws->messages,
                 QStringList{ws->guideMissing(QStringLiteral("RebusStatic_Creator.pdf"))});
    }

    void playedToTheEnd()
    {
        TFRebusSt_Creator *w = fromMenu();
        drawQuiz(w);
        const QString path = ws->path(QStringLiteral("joc.crws"));
        ws->dialogAnswers.push_back(path);
        click(w, "Button17");
        auto *player = qobject_cast<TFRebusC *>(registry.openPlayer(QStringLiteral(".crws"), path, &main, true, &main));
        QVERIFY(player);
        QVERIFY(!(player->windowFlags() & Qt::WindowStaysOnTopHint)); // from a margin: centred only
        player->grid().cell(0, 0)->setText(QStringLiteral("C"));
        player->grid().cell(1, 0)->setText(QStringLiteral("A"));
        player->grid().cell(2, 0)->setText(QStringLiteral("L"));
        // The letter without its comma counts as wrong and is the single error that Label1 reports
        // after the check.
        player->grid().cell(1, 1)->setText(QStringLiteral("S")); // "Ș" stored
        QTest::mouseClick(player->Button3, Qt::LeftButton);
        QCOMPARE(player->Label1->text(), QStringLiteral("Er= 1"));
        QCOMPARE(player->grid().letterColour(2, 0), kit::kCheckGreen);
        QCOMPARE(player->grid().letterColour(1, 1), kit::kCheckRed);
        QVERIFY(!player->grid().cell(4, 3)); // no letter: no cell
    }

    // The three lines of the "Creare Indici" instructions show whole: each line's
    // rectangle lies in the part of the memo's viewport that the window shows.
    void indexInstructionsShowWhole()
    {
        TFRebusSt_Creator *w = fromMenu();
        w->show();
        // The visible region is empty until the window is shown, so the measuring has to wait for
        // the exposure.
        QVERIFY(QTest::qWaitForWindowExposed(w, test::kSlowWaitMs));
        QPlainTextEdit *memo = w->Memo6;
        QCOMPARE(memo->objectName(), QStringLiteral("Memo6"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("1.Tastați indicele; 2. Apăsați tasta Ctrl;\n3.Clic cu mausul în "
                                                     "colțul stânga-jos \nsau dreapta- sus al celulei."));
        QCOMPARE(memo->font().pixelSize(), 8);
        QVERIFY(memo->isVisible());
        // visibleRegion() leaves out what the parents clip, which the viewport's own rectangle
        // would not.
        const QRegion shown = memo->viewport()->visibleRegion();
        int lines = 0;
        // A block is a paragraph, and a wrapped paragraph has several lines in its layout, so the
        // inner loop walks those and counts them across blocks.
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
            const QTextLayout *layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i, ++lines) {
                const QTextLine line = layout->lineAt(i);
                QTextCursor at(block);
                // textStart() counts from the start of the block, while the cursor wants a
                // position in the document.
                at.setPosition(block.position() + line.textStart());
                const QRect start = memo->cursorRect(at);
                // cursorRect() gives the place of the line in viewport coordinates. Width and
                // height can be fractions and are rounded up, so that a part of a pixel counts as
                // needed.
                const QRect rect(start.left(), start.top(), qCeil(line.naturalTextWidth()), qCeil(line.height()));
                // The intersection equals the rectangle only when no pixel of the line is cut off.
                QVERIFY2((shown & rect) == QRegion(rect),
                         qPrintable(QStringLiteral("line %1 at (%2, %3) %4 x %5")
                                        .arg(lines + 1)
                                        .arg(rect.x())
                                        .arg(rect.y())
                                        .arg(rect.width())
                                        .arg(rect.height())));
            }
        }
        // The text has two line breaks, so a fourth line would mean that one of the three had
        // wrapped.
        QCOMPARE(lines, 3);
    }

    void grabs()
    {
        // The name tells a scaled run from a plain one, so the two pictures can stand side by
        // side.
        const QString scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? QStringLiteral("15") : QStringLiteral("1");
        TFRebusSt_Creator *w = fromMenu();
        drawQuiz(w);
        QVERIFY(!test::grabToFile(w, QStringLiteral("static_creator_") + scale).isEmpty());
    }
};

QTEST_MAIN(TestStaticCreator)
#include "tst_staticcrosswordcreator.moc"
