// The labelled-text creator and player driven through their widgets: boxes built from
// the label lines, dragged and sized, saved and opened again; the player's checks,
// "R.Corect", reset and zoom; damaged files and cancelled dialogs that keep the work.
#include "quizzes/text/labelled/labelbox.h"
#include "quizzes/text/labelled/labelledformat.h"
#include "quizzes/text/labelled/labelledcreator.h"
#include "quizzes/text/labelled/labelledplayer.h"
#include "shared/core/random.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/kitcore.h"
#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"
#include "tests/quizzes/text/common/savedform.h"
#include "tests/support/testsupport.h"

#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using zant::labelled::TNComboEdit;

// Declared outside the unnamed namespace so that it names the global function defined elsewhere.
// Inside that namespace it would be a different function, local to this file, and linking would
// fail.
void zantRegisterLabelled(zant::kit::KindRegistry &r);

using namespace zant;
using zant::test::findControl;

namespace {

const auto click = zant::test::clickButton;

// Return is pressed between the lines and not after the last one, so n entries give exactly n
// lines. An empty entry leaves an empty line in the memo.
void typeLines(QPlainTextEdit *memo, const QStringList &lines)
{
    memo->setFocus();
    for (int i = 0; i < lines.size(); ++i) {
        if (i)
            QTest::keyClick(memo, Qt::Key_Return);
        test::typeText(memo, lines[i]);
    }
}

// The distance is given in the widget's own coordinates from the point (5, 5). With a distance of
// (0, 0) it is a plain press, which makes a creator box current without moving it.
void drag(QWidget *w, QPoint by)
{
    const QPoint start(5, 5);
    QTest::mousePress(w, Qt::LeftButton, {}, start);
    QTest::mouseMove(w, start + by);
    QTest::mouseRelease(w, Qt::LeftButton, {}, start + by);
}

QImage diagram()
{
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    return img;
}

const QString kStatement = QStringLiteral("Capitala Franței este ........ iar râul ei este ........");
// The second line lacks its last ";" on purpose: a save has to turn it into "Sena;Dunărea;" in the
// memo and in the file.
const QStringList kLines{QStringLiteral("Paris;Londra;Roma;"), QStringLiteral("Sena;Dunărea")};

// Builds a quiz in the creator with keys and the mouse: the statement typed above its
// four empty lines, a picture at its start, the label lines, the boxes dragged apart.
void buildInCreator(TFLabeledTextCreator &w)
{
    RichEditor *red1 = w.statementEditor();
    red1->setFocus();
    // Ctrl+Home puts the caret before the four empty lines, so the picture becomes the first
    // element, the text follows it and the empty lines stay below.
    QTest::keyClick(red1, Qt::Key_Home, Qt::ControlModifier);
    red1->insertPicture(diagram());
    test::typeText(red1, kStatement);
    typeLines(findControl<QPlainTextEdit>(&w, "Memo4"), kLines);
    click(&w, "Button8");
    // A failed check returns from this helper alone, so the callers ask QTest::currentTestFailed()
    // before they go on to use the boxes.
    QCOMPARE(w.n(), 2);
    // New boxes start at (0, 0), so the distance dragged is also the final place: (150, 48) and
    // (20, 130). The events go directly to each box, so it does not matter that they overlap
    // before the first drag.
    drag(w.box(0), QPoint(150, 48));
    drag(w.box(1), QPoint(20, 130));
}

// The cast gives null when the registry returns no window or one of another type, so callers check
// the pointer before using it.
TFTestLabeledText *openPlayer(kit::KindRegistry &reg, QWidget &main, const QString &path)
{
    return qobject_cast<TFTestLabeledText *>(reg.openPlayer(QStringLiteral(".lbtt"), path, &main, false, &main));
}

// A saved quiz with the two boxes of the sample and a box line without ";".
QString writeSample(test::Workspace &ws, const QString &name = QStringLiteral("q.lbtt"))
{
    RichQuizDocument statement, work;
    statement.AddText(kStatement);
    // The file is made with the format functions alone, so the player tests do not depend on the
    // creator. The third line has no ";", which gives that box an empty right answer and a single
    // empty item in the player.
    labelled::buildLbtt(work, statement, 500, 300, {{120, 10, 93, 22, QStringLiteral("Paris;Londra;Roma;")},
                                                     {300, 10, 60, 22, QStringLiteral("Sena;Dunărea;")},
                                                     {15, 60, 60, 30, QStringLiteral("gol")}});
    const QString path = ws.path(name);
    work.SaveToFile(path);
    return path;
}

} // namespace

class tst_LabelledWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void creatorSaveWritesItsForm();
    void creatorFormFollowsTheWork_data();
    void creatorFormFollowsTheWork();
    void initTestCase();
    void creatorStartsEmptyWithItsHelp();
    void creatorBuildsBoxesFromTheLabelLines();
    void creatorStatementGrowsWithItsContent();
    void creatorDragsAndSizesTheCurrentBox();
    void creatorSavesAndReopensThroughThePathBox();
    void creatorSaveAsNames_data();
    void creatorSaveAsNames();
    void creatorCancelsAndFailuresKeepTheWork();
    void creatorLoadsWithIncarca();
    void creatorStatementSurvivesTwoCycles();
    void playerOpensThroughTheRegistry();
    void playerChecksAndOffersTheAnswers();
    void playerResetShufflesAndEmpties();
    void playerZoomScalesDocumentAndBoxes();
    void playerDamagedFileKeepsTheQuiz();
    void playerToolbarLeavesTheQuizUsable();
    void endToEndCreatorToPlayer();
    void demoSample();
    void grabs();

private:
    // One registry serves the whole run. It is filled once in initTestCase(), which Qt Test calls
    // before the other tests wherever it stands in the slot list.
    kit::KindRegistry m_reg;
};

void tst_LabelledWindows::initTestCase()
{
    zantRegisterLabelled(m_reg);
    QVERIFY(m_reg.player(QStringLiteral(".lbtt"))->built);
    QVERIFY(m_reg.creator(QStringLiteral(".lbtt"))->built);
    QVERIFY(m_reg.window(QStringLiteral("MenuItem20"))->built);
}

void tst_LabelledWindows::creatorStartsEmptyWithItsHelp()
{
    test::Workspace ws;
    TFLabeledTextCreator w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Labeleded Images/texts Quiz Maker"));
    QCOMPARE(w.statementEditor()->GetAsText(), QStringLiteral("\r\n\r\n\r\n\r\n"));
    // The window is not shown in this test, so isVisible() would be false for everything in it;
    // isHidden() tells whether the path box itself was hidden.
    QVERIFY(findControl<QLineEdit>(&w, "Edit1")->isHidden());
    QCOMPARE(findControl<QLabel>(&w, "Label1")->text(), QStringLiteral("Redactare Enunț Test"));
    const QStringList help = findControl<QPlainTextEdit>(&w, "Memo5")->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(help.size(), 12);
    QCOMPARE(help.at(3), QStringLiteral("    Exemplu: cuvânt;varianta1;varianta2; ......"));
    QVERIFY(help.at(10).isEmpty() && help.at(11).isEmpty());
    QCOMPARE(findControl<QPushButton>(&w, "Button2")->text(), QStringLiteral("CreareEtichete"));
    click(&w, "Button6");
    QCOMPARE(ws.messages,
             QStringList{ws.guideMissing(QStringLiteral("TexteImaginiLacune_Creator.pdf"))});
    // The messages are compared as a complete list, so the guide's message has to go before the
    // next click is checked.
    ws.clearMessages();
    QTest::mouseClick(findControl<QLabel>(&w, "Image1"), Qt::LeftButton);
    QCOMPARE(ws.messages, QStringList{QStringLiteral("VadoRovazu application not found")});
}

void tst_LabelledWindows::creatorBuildsBoxesFromTheLabelLines()
{
    test::Workspace ws;
    TFLabeledTextCreator w;
    w.show();
    auto *memo = findControl<QPlainTextEdit>(&w, "Memo4");
    // The four lines cover a full one, an empty one, one without ";" and one with an empty item in
    // the middle. The empty line is removed from the memo and gets no box, so three boxes are
    // built and box i still matches line i.
    typeLines(memo, {QStringLiteral("cuvânt;varianta1;varianta2;"), QString(), QStringLiteral("Apa"),
                     QStringLiteral("a;;b;")});
    click(&w, "Button2");
    QCOMPARE(memo->toPlainText(), QStringLiteral("cuvânt;varianta1;varianta2;\nApa\na;;b;"));
    QCOMPARE(w.n(), 3);
    TNComboEdit *b = w.box(0);
    QCOMPARE(b->text(), QStringLiteral("cuvânt"));
    QCOMPARE(b->geometry(), QRect(0, 0, 97, 19)); // 9 × 14 × 0.65 + 15 = 96.9
    QCOMPARE(b->choices(), (QStringList{QStringLiteral("cuvânt"), "varianta1", "varianta2", ""}));
    QCOMPARE(b->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(b->font().pixelSize(), 14);
    QVERIFY(b->font().bold());
    QCOMPARE(b->listGeometry().width(), 97);
    QCOMPARE(w.box(1)->text(), QStringLiteral("Apa"));
    // Building leaves "Apa" as typed, without adding a ";", so its list has one item and a double
    // click opens nothing.
    QCOMPARE(w.box(1)->choices(), QStringList{"Apa"});
    QCOMPARE(w.box(2)->choices(), (QStringList{"a", "b", ""}));
    QCOMPARE(b->parentWidget(), w.statementEditor()->controlHost());
    // A one-word line still opens a two-item list in the creator; a line without ";" none.
    QTest::mouseDClick(w.box(1), Qt::LeftButton);
    QVERIFY(!w.box(1)->listShown());
    // Building again replaces the boxes.
    click(&w, "Button8");
    QCOMPARE(w.n(), 3);
    // Counts the boxes still living on the host and not just those the window knows about, so
    // boxes left over from the first build would be noticed.
    QCOMPARE(w.statementEditor()->controlHost()->findChildren<TNComboEdit *>().size(), 3);
}

void tst_LabelledWindows::creatorStatementGrowsWithItsContent()
{
    test::Workspace ws;
    TFLabeledTextCreator w;
    w.show();
    RichEditor *red1 = w.statementEditor();
    QCOMPARE(red1->height(), 300);
    for (int i = 0; i < 40; ++i) {
        red1->AddText(QStringLiteral("rândul %1").arg(i));
        red1->AddLineBreak();
    }
    // The text was added to the document directly and not typed, so the view has to be brought up
    // to date before its height can follow. QTRY_VERIFY then waits for the growth, which may
    // arrive through the event loop.
    red1->syncView();
    QTRY_VERIFY(red1->height() > 600);
    // The editor shows all of its content: it never scrolls under the boxes.
    QCOMPARE(red1->verticalScrollBar()->maximum(), 0);
}

void tst_LabelledWindows::creatorDragsAndSizesTheCurrentBox()
{
    test::Workspace ws;
    TFLabeledTextCreator w;
    w.show();
    typeLines(findControl<QPlainTextEdit>(&w, "Memo4"), {QStringLiteral("apa;"), QStringLiteral("foc;")});
    click(&w, "Button8");
    // Before any box was pressed the size buttons change nothing.
    click(&w, "Button4");
    QCOMPARE(w.box(0)->size(), QSize(42, 19)); // 3 × 14 × 0.65 + 15 = 42.3
    drag(w.box(1), QPoint(40, 60));
    QCOMPARE(w.box(1)->pos(), QPoint(40, 60));
    QCOMPARE(w.currentBox(), w.box(1));
    // Measured after the drag, which moves the box and makes it the current one. The later sizes
    // are given relative to this: two presses of Button4 add 2 to the width and one of Button10
    // takes 1 from the height.
    const QSize before = w.box(1)->size();
    click(&w, "Button4");
    click(&w, "Button4");
    click(&w, "Button10");
    QCOMPARE(w.box(1)->size(), before + QSize(2, -1));
    // The arrow keys repeat the focused size button.
    w.activateWindow();
    // Keyboard focus is given to a widget only in the active window, so without this wait the
    // hasFocus() checks below could fail.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *wplus = findControl<QPushButton>(&w, "Button4");
    wplus->setFocus();
    QVERIFY(wplus->hasFocus());
    // Right and Up both repeat the widening, bringing the total to 4, while Left belongs to the
    // opposite direction and is ignored here. Down on Button10 then lowers the box once more, to a
    // total of 2.
    QTest::keyClick(wplus, Qt::Key_Right);
    QTest::keyClick(wplus, Qt::Key_Up);
    QTest::keyClick(wplus, Qt::Key_Left); // not this button's direction
    QCOMPARE(w.box(1)->size(), before + QSize(4, -1));
    auto *hminus = findControl<QPushButton>(&w, "Button10");
    hminus->setFocus();
    QVERIFY(hminus->hasFocus());
    QTest::keyClick(hminus, Qt::Key_Down);
    QCOMPARE(w.box(1)->size(), before + QSize(4, -2));
    QVERIFY(hminus->hasFocus()); // consumed: the focus did not move
    QCOMPARE(w.box(0)->size(), QSize(42, 19));
}

void tst_LabelledWindows::creatorSavesAndReopensThroughThePathBox()
{
    test::Workspace ws;
    QWidget main;
    auto *w = qobject_cast<TFLabeledTextCreator *>(m_reg.openWindow(QStringLiteral("MenuItem20"), &main));
    QVERIFY(w);
    buildInCreator(*w);
    if (QTest::currentTestFailed())
        return;
    // Both sizes are read from the live editor, because its height follows its content; they are
    // the numbers the header has to contain.
    const int W = w->statementEditor()->width();
    const int H = w->statementEditor()->height();
    const QSize s0 = w->box(0)->size();
    // The queued answer has no extension, so finding "capitale.lbtt" afterwards shows that the
    // creator added it.
    ws.dialogAnswers.push_back(ws.path("capitale"));
    click(w, "Button3");
    QCOMPARE(ws.dialogRequests.last().filter, QStringLiteral("Fișiere (*.lbtt)|*.LBTT"));
    QCOMPARE(QDir(ws.dialogRequests.last().directory), QDir(ws.root()));
    const QString path = ws.path("capitale.lbtt");
    QVERIFY(QFile::exists(path));
    QVERIFY(ws.messages.isEmpty());
    QCOMPARE(findControl<QPlainTextEdit>(w, "Memo4")->toPlainText(),
             QStringLiteral("Paris;Londra;Roma;\nSena;Dunărea;"));
    RichQuizDocument doc;
    doc.LoadFromFile(path);
    // Takes the first four lines, from the header to the "$$$$" marker. The statement is compared
    // later, through the window opened again.
    QCOMPARE(doc.GetAsText().section(QStringLiteral("\r\n"), 0, 3),
             QStringLiteral("@2:%1:%2\r\n150:48:%3:19:Paris;Londra;Roma;\r\n20:130:%4:19:Sena;Dunărea;\r\n$$$$")
                 .arg(W)
                 .arg(H)
                 .arg(s0.width())
                 .arg(w->box(1)->width()));

    // Opened again through the creator protocol once the saving window is closed (an
    // open one that holds the file would come forward): boxes at their places, no text.
    const QString statement = w->statementEditor()->GetAsText();
    // Closing may destroy the window, at once or later, so it is held by a QPointer. The delete at
    // the end then either frees it or does nothing on null.
    QPointer<TFLabeledTextCreator> saver(w);
    QVERIFY(w->close());
    auto *again = qobject_cast<TFLabeledTextCreator *>(m_reg.openCreator(QStringLiteral(".lbtt"), path, &main, &main));
    QVERIFY(again && again != saver);
    QCOMPARE(again->n(), 2);
    QCOMPARE(again->box(0)->geometry(), QRect(150, 48, s0.width(), 19));
    QCOMPARE(again->box(1)->pos(), QPoint(20, 130));
    QVERIFY(again->box(0)->text().isEmpty());
    // A loaded box has a font of 18 pixels and a box built from the label lines has one of 14. Its
    // place and size come from the file and not from the font or the word's length.
    QCOMPARE(again->box(0)->font().pixelSize(), 18);
    QCOMPARE(again->box(0)->choices(), (QStringList{"Paris", "Londra", "Roma", ""}));
    QCOMPARE(findControl<QPlainTextEdit>(again, "Memo4")->toPlainText(),
             QStringLiteral("Paris;Londra;Roma;\nSena;Dunărea;"));
    QCOMPARE(again->statementEditor()->GetAsText(), statement);
    QCOMPARE(again->saveName(), path);

    // "Save ZANT" writes back to the path box's file and closes the window.
    drag(again->box(1), QPoint(5, 7));
    QPointer<TFLabeledTextCreator> guard(again);
    click(again, "Button7");
    QCOMPARE(ws.messages, QStringList{QStringLiteral("Resursa a fost actualizată")});
    // The window is destroyed through the event loop after closing, so the check has to wait and
    // must not touch the window itself any more.
    QTRY_VERIFY(guard.isNull()); // destroyed on close
    RichQuizDocument back, st;
    doc.LoadFromFile(path);
    const labelled::LbttQuiz q = labelled::readLbtt(doc, st);
    // The box stood at (20, 130) and was dragged by (5, 7), so the file has to hold 25 and 137.
    QCOMPARE(q.boxes.at(1).X, 25.0);
    QCOMPARE(q.boxes.at(1).Y, 137.0);
    delete saver;
}

void tst_LabelledWindows::creatorSaveAsNames_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::addRow("plain name") << "test" << "test.lbtt";
    QTest::addRow("already has it") << "test.lbtt" << "test.lbtt";
    // The check for the extension distinguishes case, so ".LBTT" does not count and ".lbtt" is
    // added after it. In the next row ".lbtt" inside the name is enough and nothing is added.
    QTest::addRow("upper-case extension gets the lower one after it") << "TEST.LBTT" << "TEST.LBTT.lbtt";
    QTest::addRow("inside the name") << "a.lbtt.old" << "a.lbtt.old";
}

void tst_LabelledWindows::creatorSaveAsNames()
{
    QFETCH(QString, answer);
    QFETCH(QString, written);
    test::Workspace ws;
    TFLabeledTextCreator w;
    ws.dialogAnswers.push_back(ws.path(answer));
    click(&w, "Button3");
    QVERIFY(QFile::exists(ws.path(written)));
    // The filter ignores case and looks at the whole folder, so a second file written under
    // another spelling of the name would be noticed too.
    QCOMPARE(test::listNames(ws.root()).filter(QStringLiteral("lbtt"), Qt::CaseInsensitive), QStringList{written});
}

void tst_LabelledWindows::creatorCancelsAndFailuresKeepTheWork()
{
    test::Workspace ws;
    TFLabeledTextCreator w;
    w.show();
    typeLines(findControl<QPlainTextEdit>(&w, "Memo4"), kLines);
    click(&w, "Button8");
    // A cancelled "Save As" says so and writes nothing.
    click(&w, "Button3");
    QCOMPARE(ws.messages, QStringList{QStringLiteral("Salvare anulată: testul nu a fost scris.")});
    // Fewer label lines than boxes: a clear message, nothing written.
    ws.clearMessages();
    auto *memo = findControl<QPlainTextEdit>(&w, "Memo4");
    // Two boxes now stand against one label line, so a box would be written without its choices.
    // The creator has to notice this before it opens the dialog, which is why the queued answer is
    // still there afterwards.
    memo->setPlainText(QStringLiteral("Paris;"));
    ws.dialogAnswers.push_back(ws.path("x"));
    click(&w, "Button3");
    QCOMPARE(ws.messages.size(), 1);
    QVERIFY(ws.messages.first().contains(QStringLiteral("Testul nu a fost scris")));
    QVERIFY(!QFile::exists(ws.path("x.lbtt")));
    QCOMPARE(ws.dialogAnswers.size(), size_t(1)); // no dialog was opened
    // An answer left in the queue would be handed to the next dialog, and a later save would write
    // under the wrong name.
    ws.dialogAnswers.clear();
    QCOMPARE(w.n(), 2);
    // "Save ZANT" with an empty path box fails and the window stays open with its boxes.
    memo->setPlainText(kLines.join(QLatin1Char('\n')));
    ws.clearMessages();
    click(&w, "Button7");
    QCOMPARE(ws.messages.size(), 1);
    QVERIFY(ws.messages.first() != QStringLiteral("Resursa a fost actualizată"));
    QVERIFY(w.isVisible());
    // A save into a folder that does not exist fails and keeps the work.
    ws.clearMessages();
    ws.dialogAnswers.push_back(ws.path("nu/exista/q"));
    click(&w, "Button3");
    QCOMPARE(ws.messages.size(), 1);
    QCOMPARE(w.n(), 2);
    // The closing ";" has been added although the last save failed: the memo is completed before
    // the file is written. Nothing else in the window has changed.
    QCOMPARE(memo->toPlainText(), QStringLiteral("Paris;Londra;Roma;\nSena;Dunărea;"));
}

void tst_LabelledWindows::creatorLoadsWithIncarca()
{
    test::Workspace ws;
    const QString path = writeSample(ws);
    TFLabeledTextCreator w;
    w.show();
    auto *memo = findControl<QPlainTextEdit>(&w, "Memo4");
    // The window gets a label line and a box of its own first, so that the cancelled and the
    // damaged load both have something to lose.
    typeLines(memo, {QStringLiteral("păstrat;")});
    click(&w, "Button8");
    // Cancelled: the label lines and the box stay.
    click(&w, "Button1");
    QCOMPARE(QDir(ws.dialogRequests.last().directory), QDir(ws.path("ZiDurerivi/Dorurerod")));
    QCOMPARE(ws.dialogRequests.last().filter, QStringLiteral("*.lbtt|*.LBTT"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("păstrat;"));
    QCOMPARE(w.n(), 1);
    // A damaged file: a message, and the window keeps what it had.
    test::touch(ws.path("rupt.lbtt"), QByteArray("not a quiz"));
    ws.dialogAnswers.push_back(ws.path("rupt.lbtt"));
    click(&w, "Button1");
    QCOMPARE(ws.messages.size(), 1);
    QCOMPARE(memo->toPlainText(), QStringLiteral("păstrat;"));
    QCOMPARE(w.n(), 1);
    // A good file replaces everything; the proposed save name stays.
    ws.dialogAnswers.push_back(path);
    click(&w, "Button1");
    QCOMPARE(w.n(), 3);
    QCOMPARE(w.box(2)->geometry(), QRect(15, 60, 60, 30));
    // The creator keeps the text of a line without ";" as its one item; the player shows an empty
    // item for the same line.
    QCOMPARE(w.box(2)->choices(), QStringList{"gol"});
    QCOMPARE(memo->toPlainText(), QStringLiteral("Paris;Londra;Roma;\nSena;Dunărea;\ngol"));
    QCOMPARE(w.statementEditor()->GetAsText(), kStatement);
    // Loading with Button1 leaves the save name and the path box empty, unlike opening through the
    // registry, where saveName() is the opened path.
    QVERIFY(w.saveName().isEmpty());
    QVERIFY(findControl<QLineEdit>(&w, "Edit1")->text().isEmpty());
    QCOMPARE(w.statementEditor()->height(), 300);
}

void tst_LabelledWindows::creatorStatementSurvivesTwoCycles()
{
    test::Workspace ws;
    TFLabeledTextCreator w;
    w.show();
    buildInCreator(w);
    if (QTest::currentTestFailed())
        return;
    // A picture as the statement's last element, with nothing after it.
    RichEditor *red1 = w.statementEditor();
    // Element 0 is the picture put at the start, so its clone makes the statement begin and end
    // with a picture. That leaves no text at the end to separate it from what buildLbtt() adds.
    red1->doc().appendElement(red1->doc().element(0).clone());
    const QString text = red1->GetAsText();
    const int elements = red1->doc().count();
    QString first;
    for (int cycle = 0; cycle < 2; ++cycle) {
        // The same name is used in both rounds, so the second save writes over the first file and
        // its text can be compared with the one kept from the first round.
        ws.dialogAnswers.push_back(ws.path("c.lbtt"));
        click(&w, "Button3");
        RichQuizDocument file;
        file.LoadFromFile(ws.path("c.lbtt"));
        if (cycle == 0)
            first = file.GetAsText();
        else
            QCOMPARE(file.GetAsText(), first); // the same file content again (the caret aside)
        ws.dialogAnswers.push_back(ws.path("c.lbtt"));
        click(&w, "Button1");
        QCOMPARE(red1->GetAsText(), text);
        int pictures = 0;
        for (const auto &e : red1->doc().elements())
            pictures += e->kind() == ElementKind::Picture;
        QCOMPARE(pictures, 2);
        // Loading may split the content into more elements, so the count is allowed to grow; the
        // exact checks are those on the text and on the two pictures.
        QVERIFY(red1->doc().count() >= elements);
        QCOMPARE(w.box(0)->pos(), QPoint(150, 48));
        QCOMPARE(w.box(1)->pos(), QPoint(20, 130));
    }
    QVERIFY(ws.messages.isEmpty());
}

void tst_LabelledWindows::playerOpensThroughTheRegistry()
{
    test::Workspace ws;
    const QString path = writeSample(ws);
    QWidget main;
    TFTestLabeledText *p = openPlayer(m_reg, main, path);
    QVERIFY(p);
    QCOMPARE(p->windowTitle(), QStringLiteral("LabelledText/Diagram"));
    QCOMPARE(p->ffile, path);
    // The global pointer has to refer to the window the registry has just opened.
    QCOMPARE(FTestLabeledText.data(), p);
    QCOMPARE(p->n(), 3);
    QCOMPARE(p->statementView()->GetAsText(), kStatement);
    QCOMPARE(p->statementView()->width(), 500);
    QCOMPARE(p->box(0)->geometry(), QRect(120, 10, 93, 22));
    QCOMPARE(p->box(2)->geometry(), QRect(15, 60, 60, 30));
    QCOMPARE(p->box(0)->parentWidget(), p->statementView()->controlHost());
    QCOMPARE(p->box(0)->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(p->box(0)->font().pixelSize(), 16);
    QCOMPARE(p->box(0)->listItemHeight(), 16);
    QCOMPARE(p->box(0)->listGeometry().width(), 93);
    QCOMPARE(p->rightAnswer(0), QStringLiteral("Paris"));
    QCOMPARE(p->rightAnswer(1), QStringLiteral("Sena"));
    // The line "gol" has no ";", so no word in it is ended: the right answer is empty and the list
    // holds one empty item. The memo below still shows the line as written.
    QCOMPARE(p->rightAnswer(2), QString());
    QCOMPARE(p->box(2)->choices(), QStringList{QString()});
    QCOMPARE(findControl<QPlainTextEdit>(p, "Memo4")->toPlainText(),
             QStringLiteral("Paris;Londra;Roma;\nSena;Dunărea;\ngol"));
    QVERIFY(findControl<QPushButton>(p, "Button11")->isHidden());
    QVERIFY(findControl<QPushButton>(p, "Button9")->isHidden());
    QVERIFY(p->statementView()->isReadOnly());
    // A box with one item opens no list; the others do.
    QTest::mouseDClick(p->box(2), Qt::LeftButton);
    QVERIFY(!p->box(2)->listShown());
    QTest::mouseDClick(p->box(0), Qt::LeftButton);
    QVERIFY(p->box(0)->listShown());
    // A press on the box closes it; the box is not dragged.
    drag(p->box(0), QPoint(30, 30));
    QVERIFY(!p->box(0)->listShown());
    QCOMPARE(p->box(0)->pos(), QPoint(120, 10));
}

void tst_LabelledWindows::playerChecksAndOffersTheAnswers()
{
    test::Workspace ws;
    TFTestLabeledText p;
    // The player reads the path from ffile when loadClicked() runs, so the path has to be set
    // first.
    p.ffile = writeSample(ws);
    p.loadClicked(&p);
    p.show();
    auto *rc = findControl<QPushButton>(&p, "Button11");
    // The answers are compared exactly: "paris" is wrong for "Paris", and so is "Sena " with a
    // blank after it. An empty box is right where the right answer is empty.
    test::typeText(p.box(0), QStringLiteral("paris"));
    test::typeText(p.box(1), QStringLiteral("Sena"));
    click(&p, "Button1");
    QCOMPARE(kit::textColour(p.box(0)), kit::kCheckRed);   // case differs
    QCOMPARE(kit::textColour(p.box(1)), kit::kCheckGreen);
    QCOMPARE(kit::textColour(p.box(2)), kit::kCheckGreen); // empty right answer, left empty
    p.box(1)->setText(QStringLiteral("Sena "));
    click(&p, "Button1");
    QCOMPARE(kit::textColour(p.box(1)), kit::kCheckRed);   // a blank after the word
    click(&p, "Button1");
    // Three checks have been made at this point, at the two clicks above and the first one, and
    // the answers button must still be hidden. The next click is the fourth and brings it out.
    QVERIFY(rc->isHidden());
    click(&p, "Button1");
    QCOMPARE(p.checks(), 4);
    QVERIFY(!rc->isHidden()); // from the fourth check on
    click(&p, "Button11");
    QCOMPARE(p.box(0)->text(), QStringLiteral("Paris"));
    QCOMPARE(p.box(1)->text(), QStringLiteral("Sena"));
    QCOMPARE(kit::textColour(p.box(0)), kit::kCheckRed); // colours stay until the next check
    click(&p, "Button1");
    for (int i = 0; i < 3; ++i)
        QCOMPARE(kit::textColour(p.box(i)), kit::kCheckGreen);
}

void tst_LabelledWindows::playerResetShufflesAndEmpties()
{
    test::Workspace ws;
    TFTestLabeledText p;
    p.ffile = writeSample(ws);
    p.loadClicked(&p);
    p.show();
    test::typeText(p.box(0), QStringLiteral("Roma"));
    // Four checks are needed before Button11 appears; without them the test could not tell that
    // the reset hides it again.
    for (int i = 0; i < 4; ++i)
        click(&p, "Button1");
    QVERIFY(!findControl<QPushButton>(&p, "Button11")->isHidden());
    click(&p, "Button6");
    QVERIFY(findControl<QPushButton>(&p, "Button11")->isHidden());
    QCOMPARE(p.checks(), 0);
    QVERIFY(p.box(0)->text().isEmpty());
    QCOMPARE(kit::textColour(p.box(0)), kit::kCheckBlack);
    QStringList items = p.box(0)->choices();
    // The reset may leave the items in another order, so they are sorted before the comparison.
    // The empty item that the creator shows after the last ";" does not exist in the player.
    items.sort();
    QCOMPARE(items, (QStringList{"Londra", "Paris", "Roma"}));
    QCOMPARE(p.box(0)->geometry(), QRect(120, 10, 93, 22)); // the boxes keep their places
}

void tst_LabelledWindows::playerZoomScalesDocumentAndBoxes()
{
    test::Workspace ws;
    const QString path = writeSample(ws);
    // The factor is shared by the player windows and outlives them, so it is set before the first
    // window is made and put back to 1.0 at the end, for the tests that follow.
    TFTestLabeledText::zoomFactor() = 1.0;
    TFTestLabeledText p;
    p.ffile = path;
    p.loadClicked(&p);
    p.show();
    QGraphicsView *view = p.panelView();
    // The statement lies in a graphics scene. The box's corner is mapped to the top widget there,
    // taken as a scene point, and then passed through the view's transform to give the place seen
    // on screen.
    auto onView = [&](QWidget *w) { return view->mapFromScene(QPointF(w->mapTo(p.statementView()->window(), QPoint(0, 0)))); };
    const QPoint boxAt1 = onView(p.box(0));
    click(&p, "Button4");
    click(&p, "Button4");
    click(&p, "Button4");
    click(&p, "Button4");
    click(&p, "Button4");
    // Five steps of 0.1 lead from 1.0 to 1.5. A tenth has no exact binary form, so the sum is
    // compared with a small tolerance.
    QVERIFY(qAbs(p.scale() - 1.5) < 1e-9);
    QVERIFY(qAbs(view->transform().m11() - 1.5) < 1e-9);
    // The box lies on the same point of the document, scaled with it.
    const QPoint boxAt15 = onView(p.box(0));
    QVERIFY(qAbs(boxAt15.x() - qRound(boxAt1.x() * 1.5)) <= 1);
    QVERIFY(qAbs(boxAt15.y() - qRound(boxAt1.y() * 1.5)) <= 1);
    // The view does the scaling, so the box's own geometry keeps the numbers from the file at
    // every zoom.
    QCOMPARE(p.box(0)->geometry(), QRect(120, 10, 93, 22));
    // The factor lasts for the run; a new window starts at scale 1 until its first press.
    TFTestLabeledText q;
    q.ffile = path;
    q.loadClicked(&q);
    // The shared factor is 1.5 by now, yet the new window shows scale 1. Its first press of
    // Button3 steps down from the shared value, to 1.4 and not to 0.9.
    QCOMPARE(q.scale(), 1.0);
    QCOMPARE(q.panelView()->transform().m11(), 1.0);
    click(&q, "Button3");
    QVERIFY(qAbs(q.scale() - 1.4) < 1e-9);
    // Twenty steps of 0.1 would take 1.4 below zero, so the scale has to stop at kMinZoom.
    for (int i = 0; i < 20; ++i)
        click(&q, "Button3");
    QVERIFY(q.scale() >= kit::kMinZoom - 1e-9);
    // A load at 1.5 places the boxes as at 1.
    TFTestLabeledText::zoomFactor() = 1.4;
    click(&p, "Button4");
    p.loadClicked(&p);
    QCOMPARE(p.box(1)->geometry(), QRect(300, 10, 60, 22));
    TFTestLabeledText::zoomFactor() = 1.0;
}

void tst_LabelledWindows::playerDamagedFileKeepsTheQuiz()
{
    test::Workspace ws;
    TFTestLabeledText p;
    p.ffile = writeSample(ws);
    p.loadClicked(&p);
    test::typeText(p.box(0), QStringLiteral("Paris"));
    RichQuizDocument bad;
    // The header announces three boxes and one line follows, so the reader fails after a valid
    // header. The second file in the loop does not exist at all, and both have to leave the same
    // state.
    bad.AddMultiLineText(QStringLiteral("@3:500:300\r\n1:2:3:4:a;\r\n$$$$\r\nalt enunț \r\n&&&&"));
    bad.SaveToFile(ws.path("bad.lbtt"));
    for (const QString &file : {ws.path("bad.lbtt"), ws.path("missing.lbtt")}) {
        ws.clearMessages();
        p.ffile = file;
        p.loadClicked(&p);
        QCOMPARE(ws.messages.size(), 1);
        QCOMPARE(p.n(), 3);
        QCOMPARE(p.statementView()->GetAsText(), kStatement);
        // The typed answer has to survive too, so the boxes may not be rebuilt or emptied until
        // the new file has been read completely.
        QCOMPARE(p.box(0)->text(), QStringLiteral("Paris"));
    }
}

void tst_LabelledWindows::playerToolbarLeavesTheQuizUsable()
{
    test::Workspace ws;
    TFTestLabeledText p;
    p.ffile = writeSample(ws);
    p.loadClicked(&p);
    p.show();
    QWidget *bar = findControl<QWidget>(&p, "ToolBar1");
    // The click lands on the toolbar 100 pixels right of its middle, and the statement and its
    // boxes have to stay enabled after it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2 + 100, 5));
    QVERIFY(p.statementView()->isEnabled());
    QVERIFY(p.box(0)->isEnabled());
    QTest::mouseDClick(findControl<QLabel>(&p, "Image1"), Qt::LeftButton);
    QCOMPARE(ws.messages, QStringList{QStringLiteral("VadoRovazu application not found")});
}

void tst_LabelledWindows::endToEndCreatorToPlayer()
{
    test::Workspace ws;
    TFLabeledTextCreator c;
    c.show();
    buildInCreator(c);
    if (QTest::currentTestFailed())
        return;
    ws.dialogAnswers.push_back(ws.path("e2e"));
    click(&c, "Button3");
    QWidget main;
    TFTestLabeledText *p = openPlayer(m_reg, main, ws.path("e2e.lbtt"));
    QVERIFY(p);
    QCOMPARE(p->n(), 2);
    // The creator is still open, so the player's statement, width and box places are compared with
    // the live window and not with fixed numbers.
    QCOMPARE(p->statementView()->GetAsText(), c.statementEditor()->GetAsText());
    QCOMPARE(p->statementView()->width(), c.statementEditor()->width());
    for (int i = 0; i < 2; ++i)
        QCOMPARE(p->box(i)->geometry(), c.box(i)->geometry());
    // Right answers picked from the lists are green.
    for (int i = 0; i < 2; ++i) {
        TNComboEdit *b = p->box(i);
        // The player's list closes when its box loses the focus, so the box is given the focus
        // before its list is opened.
        b->setFocus();
        QTest::mouseDClick(b, Qt::LeftButton);
        QListWidget *list = b->LBox;
        // The row is looked up by its text because the shuffle decides where the right answer
        // stands; exactly one match is expected.
        const auto found = list->findItems(p->rightAnswer(i), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }
    click(p, "Button1");
    QCOMPARE(p->box(0)->text(), QStringLiteral("Paris"));
    QCOMPARE(p->box(1)->text(), QStringLiteral("Sena"));
    QCOMPARE(kit::textColour(p->box(0)), kit::kCheckGreen);
    QCOMPARE(kit::textColour(p->box(1)), kit::kCheckGreen);
    // Wrong ones red.
    p->box(0)->setText(QStringLiteral("Roma"));
    p->box(1)->setText(QStringLiteral("Dunărea"));
    click(p, "Button1");
    QCOMPARE(kit::textColour(p->box(0)), kit::kCheckRed);
    QCOMPARE(kit::textColour(p->box(1)), kit::kCheckRed);
}

void tst_LabelledWindows::grabs()
{
    test::Workspace ws;
    TFLabeledTextCreator c;
    c.show();
    buildInCreator(c);
    if (QTest::currentTestFailed())
        return;
    ws.dialogAnswers.push_back(ws.path("g"));
    click(&c, "Button3");
    QTest::mouseDClick(c.box(0), Qt::LeftButton);
    test::grabToFile(&c, QStringLiteral("labelled_creator_1"));
    for (double scale : {1.0, 1.5}) {
        const QString suffix = scale == 1.0 ? QStringLiteral("1") : QStringLiteral("1_5");
        // The factor is set one step below the wanted scale, because a new window takes it up at
        // its first zoom press: 1.4 and one press of Button4 give 1.5.
        TFTestLabeledText::zoomFactor() = scale - 0.1;
        TFTestLabeledText p;
        QFont f;
        // The font and window grow with the scale, cut to whole pixels: 13 × 1.5 = 19.5 becomes
        // 19, and 1000 × 750 becomes 1500 × 1125.
        f.setPixelSize(int(13 * scale));
        p.setFont(f);
        p.resize(int(1000 * scale), int(750 * scale));
        p.ffile = ws.path("g.lbtt");
        p.loadClicked(&p);
        p.show();
        click(&p, "Button4");
        test::typeText(p.box(0), QStringLiteral("Paris"));
        test::typeText(p.box(1), QStringLiteral("Dunărea"));
        // Four checks bring out the answers button, and the words typed give one right and one
        // wrong box, so the picture shows both colours.
        for (int i = 0; i < 4; ++i)
            click(&p, "Button1");
        p.box(1)->setFocus();
        QTest::mouseDClick(p.box(1), Qt::LeftButton);
        QCoreApplication::processEvents(); // the view settles its scroll bars
        test::grabToFile(&p, QStringLiteral("labelled_player_") + suffix);
    }
    // Puts the shared factor back so that later player windows do not zoom from the last scale
    // used here.
    TFTestLabeledText::zoomFactor() = 1.0;
    QFont f;
    f.setPixelSize(20);
    c.setFont(f);
    c.resize(1767, 950);
    test::grabToFile(&c, QStringLiteral("labelled_creator_1_5"));
}

// The demo workspace's sample, made in the creator with each box laid on its dotted gap
// (written into scripts/demo-samples with ZANT_WRITE_FIXTURES set); the sample kept there
// opens in the player with its two boxes.
void tst_LabelledWindows::demoSample()
{
    const QString sample = QStringLiteral(ZANT_SOURCE_DIR "/scripts/demo-samples/texte_lacune.lbtt");
    test::Workspace ws;
    if (qEnvironmentVariableIsSet("ZANT_WRITE_FIXTURES")) {
        TFLabeledTextCreator c;
        c.show();
        RichEditor *red1 = c.statementEditor();
        // Removes the four empty lines a new creator starts with; four are added again after the
        // text.
        red1->Clear();
        red1->AddText(QStringLiteral("Completează textul cu cuvintele potrivite (dublu clic pe o casetă)."));
        red1->AddLineBreak();
        red1->AddLineBreak();
        red1->AddText(QStringLiteral("Capitala României este ........................ , iar cel mai lung râu "
                                     "care trece prin țară este ........................ ."));
        for (int i = 0; i < 4; ++i)
            red1->AddLineBreak();
        auto *memo = findControl<QPlainTextEdit>(&c, "Memo4");
        memo->setPlainText(QStringLiteral("București;Cluj-Napoca;Iași;\nDunărea;Mureșul;Oltul;"));
        click(&c, "Button8");
        // The gaps are searched in the editor's own text document, which has to match the elements
        // added above before find() and cursorRect() are of use.
        red1->syncView();
        QTextCursor at(red1->document());
        for (int i = 0; i < 2; ++i) {
            // The search continues from the cursor of the previous match, so the second round
            // finds the second gap.
            at = red1->document()->find(QStringLiteral("........................"), at);
            QVERIFY(!at.isNull());
            QTextCursor start(at);
            start.setPosition(at.selectionStart());
            QTextCursor end(at);
            end.setPosition(at.selectionEnd());
            // The caret rectangles before and after the dots give the box its left edge and width.
            // Its top is 17 above the caret's bottom row, so with a height of 19 it ends one pixel
            // below that row.
            const QRect r = red1->cursorRect(start);
            // The box covers the dots, as the teacher sizes it with the size buttons.
            c.box(i)->setGeometry(r.left(), r.bottom() - 17, red1->cursorRect(end).left() - r.left(), 19);
        }
        ws.dialogAnswers.push_back(sample);
        click(&c, "Button3");
        QVERIFY(ws.messages.isEmpty());
    }
    // From here on the test runs in both modes; with the variable set it opens the sample that was
    // just written.
    QWidget main;
    TFTestLabeledText *p = openPlayer(m_reg, main, sample);
    QVERIFY(p);
    QCOMPARE(p->n(), 2);
    QCOMPARE(p->rightAnswer(0), QStringLiteral("București"));
    QCOMPARE(p->rightAnswer(1), QStringLiteral("Dunărea"));
    QVERIFY(p->statementView()->GetAsText().startsWith(QStringLiteral("Completează textul")));
    QVERIFY(ws.messages.isEmpty());
    p->show();
    QCoreApplication::processEvents();
    test::grabToFile(p, QStringLiteral("labelled_demo"));
}

using DemoCreator = test::DemoCreator<TFLabeledTextCreator>;

void tst_LabelledWindows::creatorSaveWritesItsForm()
{
    test::Workspace ws;
    DemoCreator demo(ws, zantRegisterLabelled, QStringLiteral("texte_lacune.lbtt"));
    test::checkSaveWritesTheForm(
        ws, [&] { return demo.open(); }, "Button3", ws.path("copie"), ws.path("copie.lbtt"), test::fileForm);
}

void tst_LabelledWindows::creatorFormFollowsTheWork_data()
{
    // A value beginning with "Button" is the name of the button to click; the other words choose a
    // branch in the test. The last two rows are actions that must not count as a change.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changes");
    QTest::newRow("box dragged to its place") << "drag" << true;
    QTest::newRow("box widened") << "Button4" << true;
    QTest::newRow("box narrowed") << "Button5" << true;
    QTest::newRow("box made taller") << "Button11" << true;
    QTest::newRow("box made lower") << "Button10" << true;
    QTest::newRow("label line typed") << "label" << true;
    QTest::newRow("statement typed") << "text" << true;
    QTest::newRow("picture put into the statement") << "picture" << true;
    QTest::newRow("box only pressed") << "press" << false;
    QTest::newRow("only the caret moved") << "caret" << false;
}

// A change of each kind the file holds (a box's place or size too) makes the form
// differ and closing ask; pressing a box or moving the caret is no change.
void tst_LabelledWindows::creatorFormFollowsTheWork()
{
    QFETCH(QString, change);
    QFETCH(bool, changes);
    test::Workspace ws;
    DemoCreator demo(ws, zantRegisterLabelled, QStringLiteral("texte_lacune.lbtt"));
    QPointer<TFLabeledTextCreator> w = demo.open();
    QVERIFY(w);
    QVERIFY(w->n() > 0);
    // Taken before the box is pressed, so the button rows include that press; the row "press"
    // shows that it makes no difference by itself.
    const test::SavedForm before = test::formOf(w);
    if (change == QLatin1String("drag")) {
        drag(w->box(0), QPoint(30, 20));
    } else if (change.startsWith(QLatin1String("Button")) || change == QLatin1String("press")) {
        // The size buttons change the current box and do nothing without one, so the box is
        // pressed first, with no movement.
        drag(w->box(0), QPoint(0, 0));
        QCOMPARE(w->currentBox(), w->box(0));
        if (change != QLatin1String("press"))
            click(w, change.toLatin1().constData());
    } else if (change == QLatin1String("label")) {
        auto *memo = findControl<QPlainTextEdit>(w, "Memo4");
        memo->setFocus();
        // Ctrl+Home and then End put the caret after the first label line, so the new word becomes
        // one more choice there and the number of lines still matches the boxes.
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_End);
        test::typeText(memo, QStringLiteral("nou;"));
    } else {
        // The values "text", "picture" and "caret" are left to the shared helper, which acts on
        // the statement editor.
        QVERIFY(test::changeEditors(w, w->statementEditor(), change));
    }
    QCOMPARE(test::formOf(w) != before, changes);
    QCOMPARE(test::closingAsks(w), changes);
    // The pointer is a QPointer, so if the window has already been destroyed this deletes null,
    // which does nothing.
    delete w.data();
}

QTEST_MAIN(tst_LabelledWindows)
#include "tst_labelledwindows.moc"
