// The true-or-false creator and player driven through their widgets.
#include "quizzes/text/truefalse/answerrows.h"
#include "quizzes/text/truefalse/truefalseformat.h"
#include "quizzes/text/truefalse/truefalseplayer.h"
#include "quizzes/text/truefalse/truefalsecreator.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"
#include "tests/quizzes/text/common/savedform.h"
#include "tests/support/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

// Fills a registry with the windows for .asfx files. A test has to call it on its own registry
// before openPlayer or openCreator, otherwise the casts to the window types have nothing to work
// on.
void zantRegisterTrueFalse(zant::kit::KindRegistry &r);

using namespace zant;
using zant::test::findControl;

namespace {

// Takes the window and the object name of a button, so the tests hang on names such as Button1 and
// not on captions.
const auto click = zant::test::clickButton;

using zant::test::retype;

// `items` and `flags` are parallel: flags.at(i) is the right answer for items.at(i).
// buildInCreator reads a flag for every item, so `flags` must be at least as long as `items`.
struct Built {
    QString statement;
    QStringList items;
    QList<bool> flags;
};

// Builds a quiz in the creator with key and mouse events.
void buildInCreator(TFTestAsFCreator &w, const Built &b)
{
    retype(w.statementEditor(), b.statement);
    auto *spin = findControl<QSpinBox>(&w, "SpinBox1");
    spin->setFocus();
    // Selected so that the typed digits replace the old value; added beside it, a 3 could become
    // part of a two-digit number, which the box, with its maximum of 9, would not take.
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(b.items.size()));
    // Brings the tabs in line with the typed count. It has to come before the loop, which makes
    // each tab current so that its editor and check box are visible when the key and mouse events
    // arrive.
    click(&w, "Button1");
    auto *tabs = findControl<QTabWidget>(&w, "TabControl1");
    for (int i = 0; i < b.items.size(); ++i) {
        tabs->setCurrentIndex(i);
        retype(w.items().editor(i), b.items.at(i));
        QCheckBox *ck = w.items().slot(i).check;
        // A click toggles, so it is sent only where the box differs from the flag. The point five
        // pixels from the left edge lies on the indicator; the middle of a wide box could fall
        // beside the caption, where QCheckBox ignores clicks.
        if (ck->isChecked() != b.flags.at(i))
            QTest::mouseClick(ck, Qt::LeftButton, {}, QPoint(5, ck->height() / 2));
    }
}

// Both answers occur, so a tick that is lost or set everywhere shows up, and the Romanian letters
// travel through saving and loading.
const Built kSample{QStringLiteral("Stabiliți dacă afirmațiile sunt adevărate"),
                    {QStringLiteral("Soarele este o stea."), QStringLiteral("Luna are lumină proprie."),
                     QStringLiteral("Apa fierbe la 100 de grade.")},
                    {true, false, true}};

// Gives null when the registry returns no window or one of another type. The callers keep the
// result in a unique_ptr declared after `main`, so the player is destroyed first and, should it be
// a child of `main`, is not deleted twice.
TFTestASF *openPlayer(kit::KindRegistry &reg, QWidget &main, const QString &path)
{
    return qobject_cast<TFTestASF *>(reg.openPlayer(QStringLiteral(".asfx"), path, &main, false, &main));
}

} // namespace

// QTest runs the private slots in the order declared; a slot ending in _data only fills the table
// for the test of that name. Tests that use files or windows make their own Workspace, which
// answers the file dialogs from a queue and collects the messages, so they share no files. What
// they do share is TFTestASF::zoomFactor(), which the zoom test therefore sets to 1.0 at both
// ends.
class tst_TrueFalseWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void creatorStartsWithInstructionsAndHiddenTabs();
    void creatorBuildsSavesAndReopens();
    void creatorSaveAsNames_data();
    void creatorSaveAsNames();
    void creatorSavesTheSpinBoxCount();
    void creatorCancelAndFailuresKeepTheWork();
    void playerBuildsItemsAndMarks();
    void playerZoomIsSharedForTheRun();
    void endToEndCreatorToPlayer();
    void grabs();
    void answerRowPlaces_data();
    void answerRowPlaces();
    void answerBoxesInViewAndApart();
    void lastAnswerBoxWhole();
    void creatorSaveWritesItsForm();
    void creatorFormFollowsTheWork_data();
    void creatorFormFollowsTheWork();
};

void tst_TrueFalseWindows::creatorStartsWithInstructionsAndHiddenTabs()
{
    // Declared before the window so that it outlives it: the window may still ask for a dialog
    // answer or report a message while it exists.
    test::Workspace ws;
    TFTestAsFCreator w;
    QVERIFY(w.statementEditor()->GetAsText().startsWith(QStringLiteral("1.In fereastra curentă, redactați")));
    QVERIFY(w.statementEditor()->GetAsText().endsWith(QStringLiteral("editorului\r\n")));
    auto *tabs = findControl<QTabWidget>(&w, "TabControl1");
    // There are ten tabs but the spin box stops at 9, so the tenth is prepared like the others yet
    // cannot be reached through the count.
    QCOMPARE(tabs->count(), 10);
    for (int k = 0; k < 10; ++k) {
        QVERIFY(!tabs->isTabVisible(k));
        QCOMPARE(tabs->tabText(k), QStringLiteral(" Item %1").arg(k + 1));
        // The starting placeholder ends in a space, which belongs to the text; the one written by
        // Button2 further down is worded differently and ends in the semicolon.
        QCOMPARE(w.items().editor(k)->GetAsText(), QStringLiteral("Redactare  item %1; ").arg(k + 1));
        QCOMPARE(w.items().slot(k).check->text(), QStringLiteral("Se bifează dacă afirmația este corectă"));
    }
    auto *spin = findControl<QSpinBox>(&w, "SpinBox1");
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 9);
    spin->setValue(5);
    click(&w, "Button1");
    // The count works from the left: with 5, indexes 0 to 4 are shown and 5 to 9 stay hidden.
    for (int k = 0; k < 10; ++k)
        QCOMPARE(tabs->isTabVisible(k), k < 5);
    click(&w, "Button2");
    QCOMPARE(w.items().editor(3)->GetAsText(), QStringLiteral("Redactare  itemms 4;"));
    QVERIFY(w.statementEditor()->GetAsText().endsWith(QStringLiteral("5.Salvați testul")));
    QVERIFY(tabs->isTabVisible(4)); // "New Quiz" keeps the tabs
    click(&w, "Help");
    // The whole list is compared, so this also proves that none of the earlier clicks produced a
    // message.
    QCOMPARE(ws.messages,
             QStringList{ws.guideMissing(QStringLiteral("TestAdevaratFals_Creator.pdf"))});
}

void tst_TrueFalseWindows::creatorBuildsSavesAndReopens()
{
    test::Workspace ws;
    TFTestAsFCreator w;
    w.show();
    buildInCreator(w, kSample);
    // A failed check inside a helper returns only from the helper, so the test has to ask for it
    // and stop here itself.
    if (QTest::currentTestFailed())
        return;
    // Queued before the click, because the save dialog takes its answer while the click is being
    // handled; with an empty queue the dialog counts as cancelled.
    ws.dialogAnswers.push_back(ws.path("adevarat"));
    click(&w, "Button4");
    QCOMPARE(ws.dialogRequests.last().fileName, QStringLiteral(" "));
    QCOMPARE(ws.dialogRequests.last().filter, QStringLiteral("Fișiere AVC(*.asfx)|*.ASFX"));
    // The answer had no extension, so the file is looked for under the name that saving completes.
    const QString path = ws.path("adevarat.asfx");
    QVERIFY(QFile::exists(path));
    QVERIFY(ws.messages.isEmpty());
    RichQuizDocument doc;
    doc.LoadFromFile(path);
    // Pins the layout of the file. Q$03 holds the count; each item stands between an R$ and an E$
    // mark carrying its index from 00 and its flag, so R$01_0 opens the second item, whose answer
    // is false. An empty line separates items, and none follows the last one.
    QCOMPARE(doc.GetAsText(), QStringLiteral("Stabiliți dacă afirmațiile sunt adevărate\r\nQ$03\r\n"
                                             "R$00_1Soarele este o stea.\r\nE$00_1\r\n\r\n"
                                             "R$01_0Luna are lumină proprie.\r\nE$01_0\r\n\r\n"
                                             "R$02_1Apa fierbe la 100 de grade.\r\nE$02_1\r\n"));

    kit::KindRegistry reg;
    zantRegisterTrueFalse(reg);
    QWidget main;
    // This time the path is handed over on opening, so count, visible tabs, texts and ticks must
    // all come from the file and not from earlier typing.
    auto *c = qobject_cast<TFTestAsFCreator *>(reg.openCreator(".asfx", path, &main, &main));
    QVERIFY(c);
    QCOMPARE(findControl<QSpinBox>(c, "SpinBox1")->value(), 3);
    auto *tabs = findControl<QTabWidget>(c, "TabControl1");
    for (int k = 0; k < 10; ++k)
        QCOMPARE(tabs->isTabVisible(k), k < 3);
    QCOMPARE(c->statementEditor()->GetAsText(), kSample.statement);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(c->items().editor(k)->GetAsText(), kSample.items.at(k));
        QCOMPARE(c->items().slot(k).check->isChecked(), kSample.flags.at(k));
    }
    // Save back unchanged: the same document; the window closes.
    QPointer<TFTestAsFCreator> guard(c);
    // Saves to the path the window was opened with, without a dialog. Closing may also delete the
    // window, so `c` must not be used after this click; the QPointer turns null in that case and
    // the check below accepts either outcome.
    click(c, "Button6");
    QCOMPARE(ws.messages, QStringList{QStringLiteral("Resursa a fost actualizată")});
    QVERIFY(!guard || !guard->isVisible());
    // Loaded into a fresh document, so the comparison is between the two states of the file and
    // nothing left in memory can hide a difference.
    RichQuizDocument again;
    again.LoadFromFile(path);
    QCOMPARE(again.GetAsText(), doc.GetAsText());
}

void tst_TrueFalseWindows::creatorSaveAsNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    // The extension is matched by case: .ASFX is not taken for .asfx, so the ending is added once
    // more.
    QTest::addRow("upper-case extension") << "quiz.ASFX" << "quiz.ASFX.asfx";
    QTest::addRow("no extension") << "quiz" << "quiz.asfx";
    QTest::addRow("extension") << "quiz.asfx" << "quiz.asfx";
}

void tst_TrueFalseWindows::creatorSaveAsNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    test::Workspace ws;
    TFTestAsFCreator w;
    ws.dialogAnswers.push_back(ws.path(typed));
    // The untouched window can be saved with its placeholder texts; only the resulting file name
    // matters here.
    click(&w, "Button4");
    QVERIFY(QFile::exists(ws.path(saved)));
}

void tst_TrueFalseWindows::creatorSavesTheSpinBoxCount()
{
    test::Workspace ws;
    TFTestAsFCreator w;
    auto *spin = findControl<QSpinBox>(&w, "SpinBox1");
    spin->setValue(5);
    click(&w, "Button1");
    // Changed without Button1: the saved count is read from the spin box at the moment of saving,
    // so the file holds 3 items although five were set up before.
    spin->setValue(3);
    ws.dialogAnswers.push_back(ws.path("trei"));
    click(&w, "Button4");
    RichQuizDocument doc;
    doc.LoadFromFile(ws.path("trei.asfx"));
    QCOMPARE(truefalse::readCount(doc), 3);
    // Five with only three tabs shown: two items keep their placeholder text.
    spin->setValue(5);
    // Only the first item is rewritten, which leaves the fifth with the text it had when the
    // window opened.
    w.items().editor(0)->Clear();
    w.items().editor(0)->AddText(QStringLiteral("x"));
    ws.dialogAnswers.push_back(ws.path("cinci"));
    click(&w, "Button4");
    doc.LoadFromFile(ws.path("cinci.asfx"));
    QCOMPARE(truefalse::readCount(doc), 5);
    RichQuizDocument item;
    // Indexes start at 0, so 4 is the fifth item. It was written although never edited, with the
    // trailing space of its placeholder intact.
    truefalse::readItem(doc, 4, item, truefalse::Reader::Creator);
    QCOMPARE(item.GetAsText(), QStringLiteral("Redactare  item 5; "));
}

// Messages add up over the whole test: none after two cancelled dialogs, then 1, 2 and 3, one for
// each failure. After every step the window or its texts are checked to be as buildInCreator left
// them.
void tst_TrueFalseWindows::creatorCancelAndFailuresKeepTheWork()
{
    test::Workspace ws;
    TFTestAsFCreator w;
    w.show();
    buildInCreator(w, kSample);
    click(&w, "Button4"); // cancelled
    click(&w, "Button3"); // cancelled
    QVERIFY(ws.messages.isEmpty());
    QCOMPARE(w.statementEditor()->GetAsText(), kSample.statement);
    // Save ZANT with an empty path box: the file error, nothing written, the window stays.
    click(&w, "Button6");
    QCOMPARE(ws.messages.size(), 1);
    QVERIFY(w.isVisible());
    // Loading a file that is not a true-or-false quiz changes nothing.
    RichQuizDocument other;
    // A sound rich document without the marks of a quiz: it loads, so the refusal has to come from
    // reading the quiz, and that must happen before the editors are overwritten.
    other.AddText(QStringLiteral("nu este un test"));
    other.SaveToFile(ws.path("altceva.asfx"));
    ws.dialogAnswers.push_back(ws.path("altceva.asfx"));
    click(&w, "Button3");
    QCOMPARE(ws.messages.size(), 2);
    QCOMPARE(w.statementEditor()->GetAsText(), kSample.statement);
    QCOMPARE(w.items().editor(1)->GetAsText(), kSample.items.at(1));
    // A damaged file (not a rich document) too.
    test::touch(ws.path("stricat.asfx"), "garbage bytes");
    // The other way to load: the path is put in the box and the double-click handler is called
    // directly, so no dialog answer is needed.
    w.pathBox()->setText(ws.path("stricat.asfx"));
    w.pathBoxDoubleClicked(&w);
    QCOMPARE(ws.messages.size(), 3);
    QCOMPARE(w.items().editor(2)->GetAsText(), kSample.items.at(2));
}

void tst_TrueFalseWindows::playerBuildsItemsAndMarks()
{
    test::Workspace ws;
    RichQuizDocument st, a, b, c, work;
    st.AddText(QStringLiteral("Enunț"));
    a.AddText(QStringLiteral("Adevărat"));
    QImage img(40, 60, QImage::Format_RGB32);
    img.fill(Qt::red);
    a.AddPicture(img);
    b.AddText(QStringLiteral("Fals"));
    c.AddMultiLineText(QStringLiteral("Linia 1\r\nLinia 2\r\nLinia 3"));
    // The documents are passed by pointer and the flags in the same order. The first item has a
    // picture and the third has three lines, so the rows come out with different heights.
    truefalse::buildAsfx(work, st, {&a, &b, &c}, {true, false, true});
    work.SaveToFile(ws.path("p.asfx"));

    kit::KindRegistry reg;
    zantRegisterTrueFalse(reg);
    QWidget main;
    std::unique_ptr<TFTestASF> w(openPlayer(reg, main, ws.path("p.asfx")));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("True / False Quiz"));
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(w->itemCount(), 3);
    QCOMPARE(w->statementEditor()->GetAsText(), QStringLiteral("Enunț"));
    // The key is the letter the player expects in the answer box: A for a true flag, F for a false
    // one.
    QCOMPARE(w->key(0), QStringLiteral("A"));
    QCOMPARE(w->key(1), QStringLiteral("F"));
    QCOMPARE(w->itemEditor(0)->GetAsText(), QStringLiteral("Adevărat\r\n"));
    // Runs down the column as the top of the current row. Each row must start exactly where the
    // one before ended, so one wrong height shifts every later check.
    int top = 0;
    for (int i = 0; i < 3; ++i) {
        RichEditor *e = w->itemEditor(i);
        QCOMPARE(e->objectName(), QStringLiteral("rit%1").arg(i));
        QCOMPARE(e->geometry().topLeft(), QPoint(0, top));
        QCOMPARE(e->width(), 800);
        QComboBox *box = w->answerBox(i);
        QCOMPARE(box->x(), 5);
        QCOMPARE(box->width(), 45);
        QCOMPARE(box->font().pixelSize(), 30);
        // Each row as tall as its item or its answer box, the box centred in it.
        const int row = qMax(e->height(), box->height());
        // With an item 120 high and a box 43 high the box starts (120 - 43) / 2 = 38 below the
        // row's top; when the box is the taller one, it starts at the top itself.
        QCOMPARE(box->y(), top + (row - box->height()) / 2);
        QCOMPARE(box->currentText(), QString());
        // The mark is a strip 10 wide directly right of the box (5 + 45 = 50). It is as high as
        // the item, not the row, so it ends earlier where the box is taller.
        QCOMPARE(w->mark(i)->geometry(), QRect(50, top, 10, e->height()));
        // Zero is the fill of a mark before any check; Button3 replaces it with green or red, and
        // Button4 brings it back.
        QCOMPARE(kit::fill(w->mark(i)), QRgb(0));
        top += row;
    }
    QVERIFY(w->itemEditor(0)->height() > 60);                        // the picture counts
    QVERIFY(w->itemEditor(2)->height() > w->itemEditor(1)->height()); // three lines

    // Answers: right, lower-case "a" for a false one, none for the third.
    QTest::keyClicks(w->answerBox(0)->lineEdit(), "A");
    QTest::keyClicks(w->answerBox(1)->lineEdit(), "a");
    click(w.get(), "Button3");
    QCOMPARE(kit::fill(w->mark(0)), kit::kCheckGreen);
    QCOMPARE(kit::fill(w->mark(1)), kit::kCheckRed);
    QCOMPARE(kit::fill(w->mark(2)), kit::kCheckRed);
    // Checking colours the marks alone; the item's own background stays white.
    QCOMPARE(w->itemEditor(0)->palette().color(QPalette::Base), QColor(Qt::white));
    // A changed answer keeps its colour until the next check.
    w->answerBox(1)->setCurrentIndex(1);
    // Colours are set by Button3 and not by editing: index 1 is the F choice, already right for
    // this item, yet the mark stays red until the next click.
    QCOMPARE(kit::fill(w->mark(1)), kit::kCheckRed);
    click(w.get(), "Button3");
    QCOMPARE(kit::fill(w->mark(1)), kit::kCheckGreen);
    // Resetare rebuilds without reading the file again.
    QFile::remove(ws.path("p.asfx"));
    // With the file gone, the three items must come from what the window kept. Answers and colours
    // start afresh.
    click(w.get(), "Button4");
    QCOMPARE(w->itemCount(), 3);
    QCOMPARE(w->answerBox(1)->currentText(), QString());
    QCOMPARE(kit::fill(w->mark(1)), QRgb(0));
    QVERIFY(ws.messages.isEmpty());
}

void tst_TrueFalseWindows::playerZoomIsSharedForTheRun()
{
    test::Workspace ws;
    RichQuizDocument st, a, work;
    a.AddText(QStringLiteral("x"));
    truefalse::buildAsfx(work, st, {&a}, {true});
    work.SaveToFile(ws.path("z.asfx"));
    kit::KindRegistry reg;
    zantRegisterTrueFalse(reg);
    QWidget main;
    // The factor is static and outlives each window, so it is set here and does not depend on
    // which tests ran before.
    TFTestASF::zoomFactor() = 1.0;
    std::unique_ptr<TFTestASF> w(openPlayer(reg, main, ws.path("z.asfx")));
    const int h = w->answerBox(0)->height();
    click(w.get(), "Button5");
    click(w.get(), "Button5");
    // Two steps of 0.1. QCOMPARE compares doubles with a tolerance, so the rounding in the sum
    // does not matter.
    QCOMPARE(TFTestASF::zoomFactor(), 1.2);
    QCOMPARE(w->scale(), 1.2);
    // Sizes follow the scale from their values at 1.0: 45 * 1.2 = 54 here, and 800 * 1.2 = 960 for
    // the item editor.
    QCOMPARE(w->answerBox(0)->width(), 54);
    QVERIFY(w->answerBox(0)->height() > h);
    QCOMPARE(w->itemEditor(0)->width(), 960);
    // The item editors show their text enlarged too; what they hold keeps its size.
    RichEditor *item = w->itemEditor(0);
    QCOMPARE(item->displayScale(), 1.2);
    // Read from the document behind the editor, not from the view. It must stay the same through
    // every zoom step, or a zoom would change the quiz itself.
    const int modelSize = item->constDoc().element(0).FontSize();
    auto shownSize = [&] {
        // Brings the view up to date with the document and scale first; without it the format read
        // below could be that of the previous step.
        item->syncView();
        QTextCursor c(item->document());
        // charFormat() describes the character before the cursor, so position 1 gives the format
        // of the first one.
        c.setPosition(1);
        return c.charFormat().intProperty(QTextFormat::FontPixelSize);
    };
    QCOMPARE(shownSize(), qRound(modelSize * 1.2));
    click(w.get(), "Button6");
    QCOMPARE(item->displayScale(), 1.1);
    QCOMPARE(shownSize(), qRound(modelSize * 1.1));
    QCOMPARE(item->constDoc().element(0).FontSize(), modelSize);
    // Back to 1.2, so that the second window opens while the shared factor is not 1.0. Its own
    // scale() still starts at 1.0, but its first Button6 steps the shared factor from 1.2 to 1.1.
    click(w.get(), "Button5");
    std::unique_ptr<TFTestASF> second(openPlayer(reg, main, ws.path("z.asfx")));
    QCOMPARE(second->scale(), 1.0); // a new window starts at scale 1
    click(second.get(), "Button6");
    QCOMPARE(TFTestASF::zoomFactor(), 1.1);
    for (int i = 0; i < 20; ++i)
        click(second.get(), "Button6");
    // Twenty steps down from 1.1 would pass zero; the factor stops at 0.1.
    QCOMPARE(TFTestASF::zoomFactor(), 0.1);
    // Restored because the static value would otherwise stay at 0.1 for the tests that follow.
    TFTestASF::zoomFactor() = 1.0;
    // A file that is not a quiz: its error, nothing built.
    test::touch(ws.path("bad.asfx"), "x");
    // A window comes back even when the file cannot be read: it has no items and one message was
    // reported, and the caller still owns it.
    std::unique_ptr<TFTestASF> bad(openPlayer(reg, main, ws.path("bad.asfx")));
    QCOMPARE(bad->itemCount(), 0);
    QCOMPARE(ws.messages.size(), 1);
}

void tst_TrueFalseWindows::endToEndCreatorToPlayer()
{
    test::Workspace ws;
    TFTestAsFCreator c;
    c.show();
    buildInCreator(c, kSample);
    ws.dialogAnswers.push_back(ws.path("e2e"));
    click(&c, "Button4");
    kit::KindRegistry reg;
    zantRegisterTrueFalse(reg);
    QWidget main;
    std::unique_ptr<TFTestASF> w(openPlayer(reg, main, ws.path("e2e.asfx")));
    // Checked before the loops, which would otherwise ask for answer boxes that do not exist.
    QCOMPARE(w->itemCount(), 3);
    for (int i = 0; i < 3; ++i)
        QTest::keyClicks(w->answerBox(i)->lineEdit(), kSample.flags.at(i) ? "A" : "F");
    click(w.get(), "Button3");
    for (int i = 0; i < 3; ++i)
        QCOMPARE(kit::fill(w->mark(i)), kit::kCheckGreen);
    // Second round with the opposite letter in every row: the first round alone would also pass if
    // the check coloured everything green. Each field is cleared first, since typed keys are added
    // to the letter already there.
    for (int i = 0; i < 3; ++i) {
        w->answerBox(i)->lineEdit()->clear();
        QTest::keyClicks(w->answerBox(i)->lineEdit(), kSample.flags.at(i) ? "F" : "A");
    }
    click(w.get(), "Button3");
    for (int i = 0; i < 3; ++i)
        QCOMPARE(kit::fill(w->mark(i)), kit::kCheckRed);
}

// Compares nothing: it writes pictures of both windows at two sizes, to be looked at. The sizes
// are cut to whole pixels, so at 1.5 the font is 19 (from 19.5) and the creator 1531 by 720.
void tst_TrueFalseWindows::grabs()
{
    test::Workspace ws;
    RichQuizDocument st, a, b, work;
    st.AddText(QStringLiteral("Stabiliți dacă afirmațiile sunt adevărate (ă î ș ț â)"));
    a.AddText(QStringLiteral("Soarele este o stea."));
    b.AddText(QStringLiteral("Luna are lumină proprie."));
    truefalse::buildAsfx(work, st, {&a, &b}, {true, false});
    work.SaveToFile(ws.path("g.asfx"));
    for (double scale : {1.0, 1.5}) {
        const QString suffix = scale == 1.0 ? QStringLiteral("1") : QStringLiteral("1_5");
        QFont f;
        f.setPixelSize(int(13 * scale));
        TFTestAsFCreator c;
        c.setFont(f);
        c.resize(int(1021 * scale), int(480 * scale));
        c.show();
        findControl<QSpinBox>(&c, "SpinBox1")->setValue(3);
        click(&c, "Button1");
        test::grabToFile(&c, QStringLiteral("truefalse_creator_") + suffix);
        TFTestASF p;
        p.setFont(f);
        p.resize(int(1025 * scale), int(419 * scale));
        // The player is made directly here, without the registry, so the path has to be set before
        // loadClicked, which builds the items from it.
        p.ffile = ws.path("g.asfx");
        p.loadClicked(&p);
        p.show();
        QTest::keyClicks(p.answerBox(0)->lineEdit(), "A");
        // One right answer and one left empty, so the picture shows a green mark and a red one.
        click(&p, "Button3");
        test::grabToFile(&p, QStringLiteral("truefalse_player_") + suffix);
    }
}

void tst_TrueFalseWindows::answerRowPlaces_data()
{
    // `items` holds the item heights and `answer` the height shared by all answer boxes;
    // `answerTops` and `column` are the expected results. In the first row a box of 38 in a row of
    // 40 starts 1 below the top, giving 1 and 41.
    QTest::addColumn<QList<int>>("items");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<int>>("answerTops");
    QTest::addColumn<int>("column");
    // One-line items with the answer box's height at scale 1 and at a screen scale of
    // 1.5, where the box measures more than a line and stood 5 pixels into its
    // neighbours' rows.
    QTest::addRow("scale 1") << QList<int>{40, 40} << 38 << QList<int>{1, 41} << 80;
    // The box is taller than the items, so each row grows to 43: tops at 0, 43 and 86, and a
    // column of 3 * 43 = 129.
    QTest::addRow("scale 1.5") << QList<int>{38, 38, 38} << 43 << QList<int>{0, 43, 86} << 129;
    // Row 1 is 120 high and its box starts at 38. Row 2 begins at 120 and takes the box's 43,
    // since the item has only 20, so the column ends at 163.
    QTest::addRow("tall item") << QList<int>{120, 20} << 43 << QList<int>{38, 120} << 163;
    // No items give no rows and a column of height 0, even though a box height is passed.
    QTest::addRow("none") << QList<int>{} << 43 << QList<int>{} << 0;
}

void tst_TrueFalseWindows::answerRowPlaces()
{
    QFETCH(QList<int>, items);
    QFETCH(int, answer);
    QFETCH(QList<int>, answerTops);
    QFETCH(int, column);
    const std::vector<int> heights(items.begin(), items.end());
    const std::vector<truefalse::AnswerRow> rows = truefalse::answerRows(heights, answer);
    QCOMPARE(int(rows.size()), items.size());
    int bottom = 0; // of the row before
    for (size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].answerTop, answerTops[int(i)]);
        // Rows leave no gap: an item starts at the bottom of the row before, which is worked out
        // here from the heights and not taken from the result.
        QCOMPARE(rows[i].itemTop, bottom);
        QCOMPARE(rows[i].markTop, rows[i].itemTop);
        QCOMPARE(rows[i].markHeight, items[int(i)]);
        QVERIFY(rows[i].answerTop >= bottom); // never above its row
        bottom = rows[i].itemTop + qMax(items[int(i)], answer);
        QVERIFY(rows[i].answerTop + answer <= bottom); // never into the next row
    }
    QCOMPARE(truefalse::answerColumnHeight(heights, answer), column);
}

// The answer boxes of the real window lie inside the column and apart, also at a
// screen scale of 1.5 (the laptop tests run this at both scales).
void tst_TrueFalseWindows::answerBoxesInViewAndApart()
{
    test::Workspace ws;
    RichQuizDocument st, a, b, c, work;
    st.AddText(QStringLiteral("Stabiliți dacă afirmațiile sunt adevărate"));
    a.AddText(QStringLiteral("Soarele este o stea."));
    b.AddText(QStringLiteral("Luna are lumină proprie."));
    c.AddText(QStringLiteral("Apa fierbe la 100 de grade."));
    truefalse::buildAsfx(work, st, {&a, &b, &c}, {true, false, true});
    work.SaveToFile(ws.path("v.asfx"));
    kit::KindRegistry reg;
    zantRegisterTrueFalse(reg);
    QWidget main;
    std::unique_ptr<TFTestASF> w(openPlayer(reg, main, ws.path("v.asfx")));
    // The boxes have their final places only once the window is on the screen and laid out;
    // geometry read earlier could differ from what is seen.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QWidget *column = w->answerBox(0)->parentWidget();
    QList<QRect> boxes;
    for (int i = 0; i < 3; ++i) {
        boxes << w->answerBox(i)->geometry();
        // Beside its own item (an item's editor is made once it is seen).
        if (const RichEditor *e = w->itemEditor(i))
            QVERIFY(boxes.last().center().y() >= e->y() - 1);
    }
    // The boxes' geometry counts from the corner of their parent, so the area they must stay in is
    // the column's size placed at 0,0.
    test::checkInsideAndApart(boxes, QRect(QPoint(0, 0), column->size()));
    if (QTest::currentTestFailed())
        return;
    // The scale is part of the name, so runs at different scales do not overwrite each other's
    // picture.
    test::grabToFile(w.get(), QStringLiteral("truefalse_player_scale_%1").arg(w->devicePixelRatio()));
}


// The demo quiz on the screen the test runs on (a laptop's, also at a scale of 1.5): the
// last answer box lies whole inside every control that holds it, its borders in sight.
void tst_TrueFalseWindows::lastAnswerBoxWhole()
{
    test::Workspace ws;
    kit::KindRegistry reg;
    zantRegisterTrueFalse(reg);
    QWidget main;
    std::unique_ptr<TFTestASF> w(openPlayer(reg, main, QStringLiteral(ZANT_DEMO_SAMPLES "/adevarat_fals.asfx")));
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const int n = w->itemCount();
    // Guards the index n - 1 below: with an empty quiz there would be no last box.
    QVERIFY(n > 0);
    const QComboBox *box = w->answerBox(n - 1);
    // Walks up from the direct parent to the window, with the box mapped into each holder's
    // coordinates. Checking only the parent would miss a scroll area or frame further out that
    // cuts off the lower edge.
    for (const QWidget *holder = box->parentWidget(); holder; holder = holder->parentWidget()) {
        const QRect r(box->mapTo(holder, QPoint(0, 0)), box->size());
        QVERIFY2(holder->rect().contains(r),
                 qPrintable(QStringLiteral("%1 %2,%3 %4x%5 in %6x%7").arg(holder->objectName()).arg(r.x()).arg(r.y())
                                .arg(r.width()).arg(r.height()).arg(holder->width()).arg(holder->height())));
        // The window is the last holder checked; a parent widget beyond it would be another window
        // and does not contain the box on screen.
        if (holder->isWindow())
            break;
    }
    test::grabToFile(w.get(), QStringLiteral("truefalse_demo_scale_%1").arg(w->devicePixelRatio()));
}

using DemoCreator = test::DemoCreator<TFTestAsFCreator>;

void tst_TrueFalseWindows::creatorSaveWritesItsForm()
{
    test::Workspace ws;
    DemoCreator demo(ws, zantRegisterTrueFalse, QStringLiteral("adevarat_fals.asfx"));
    // The typed path has no extension while the file to compare does, because saving adds it. The
    // lambda lets the helper open the creator when it needs it.
    test::checkSaveWritesTheForm(
        ws, [&] { return demo.open(); }, "Button4", ws.path("copie"), ws.path("copie.asfx"), test::fileForm);
}

void tst_TrueFalseWindows::creatorFormFollowsTheWork_data()
{
    // `part` picks the editor, `change` what is done to it, and `changes` whether that must count
    // as unsaved work. For "tick" the part is not read: the box of the second item is clicked.
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changes");
    QTest::newRow("statement typed") << "statement" << "text" << true;
    QTest::newRow("item typed") << "item" << "text" << true;
    QTest::newRow("item ticked") << "item" << "tick" << true;
    QTest::newRow("count of items") << "item" << "count" << true;
    QTest::newRow("picture put into an item") << "item" << "picture" << true;
    QTest::newRow("only the caret moved") << "item" << "caret" << false;
}

// A change of each kind the file holds makes the form differ and closing ask; moving
// the caret is no change.
void tst_TrueFalseWindows::creatorFormFollowsTheWork()
{
    QFETCH(QString, part);
    QFETCH(QString, change);
    QFETCH(bool, changes);
    test::Workspace ws;
    DemoCreator demo(ws, zantRegisterTrueFalse, QStringLiteral("adevarat_fals.asfx"));
    QPointer<TFTestAsFCreator> w = demo.open();
    QVERIFY(w);
    // Taken before the tab is switched, so the caret row also proves that showing another tab is
    // not a change.
    const test::SavedForm before = test::formOf(w);
    findControl<QTabWidget>(w, "TabControl1")->setCurrentIndex(1);
    if (change == QLatin1String("tick")) {
        QCheckBox *ck = w->items().slot(1).check;
        QTest::mouseClick(ck, Qt::LeftButton, {}, QPoint(5, ck->height() / 2));
    } else {
        RichEditor *e = part == QLatin1String("statement") ? w->statementEditor() : w->items().editor(1);
        QVERIFY(test::changeEditors(w, e, change, "SpinBox1", "Button1"));
    }
    // The form is read before closing is tried, since the window may be gone afterwards.
    QCOMPARE(test::formOf(w) != before, changes);
    QCOMPARE(test::closingAsks(w), changes);
    // If closing already deleted the window, the QPointer holds null and this delete does nothing.
    delete w.data();
}

// Makes a QApplication, which the widgets in these tests need.
QTEST_MAIN(tst_TrueFalseWindows)
#include "tst_truefalsewindows.moc"
