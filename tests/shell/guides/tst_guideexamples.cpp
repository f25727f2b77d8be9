// Every creator's guide ends with an example. Followed as written in the real creator
// window, it must make the quiz it promises and lose nothing on the way.
//
// Each guide has a table of steps here: the words of its example that a step stands
// for and what a user does for them. The steps are done in the order the example gives
// their words (a changed guide is followed as changed), every numbered step of the
// example is followed, and every caption it marks must be one the window shows. The file
// the example saves is then read back and must hold the promised quiz.

#include "guideexample.h"

#include "quizzes/choice/assoc/assocformat.h"
#include "quizzes/choice/multichoice/multichoiceformat.h"
#include "quizzes/choice/tick/tickformat.h"
#include "quizzes/generated/pbi/pbiformat.h"
#include "quizzes/generated/rebusd/rebusdformat.h"
#include "quizzes/tables/schoolcrossword/schoolcrosswordformat.h"
#include "quizzes/tables/staticcrossword/staticcrosswordformat.h"
#include "quizzes/tables/table/tableformat.h"
#include "quizzes/text/columnsort/columnsortformat.h"
#include "quizzes/text/ideaorder/ideaorderformat.h"
#include "quizzes/text/labelled/labelledformat.h"
#include "quizzes/text/openend/openendformat.h"
#include "quizzes/text/truefalse/truefalseformat.h"
#include "quizzes/text/wordorder/wordorderformat.h"
#include "quizzes/text/wordorder/wordorderplayer.h"
#include "shared/archive/packedarchive.h"
#include "shared/kit/kindregistry.h"
#include "shared/media/fakes.h"
#include "shared/richdoc/richelements.h"
#include "shared/richdoc/richquizdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include <map>

using namespace zant;
using zant::test::ExampleRun;
using zant::test::GuideStep;
using zant::test::seen;

namespace {

// One guide's example: the builder it opens, its steps, the files the user has at
// hand, and the check of the quiz it saves.
struct Example {
    // Given to ExampleRun, whose constructor opens the creator window from the entry of this name,
    // for instance MenuItem19 for the multiple-choice guide.
    QString component;
    // They may stand in any order: the test copies them and lets orderByExample sort the copy by
    // the guide's text. The tick and multiple-choice tables rely on this, as they append the item
    // steps after the save step.
    std::vector<GuideStep> steps;
    // Runs once all the steps are done and reads the quiz back from r.saved(). It may throw: the
    // test turns a std::exception from a file reader into a failure.
    std::function<void(ExampleRun &)> check;
    // Plain names, created in the workspace before the window opens, so that a file dialog can
    // answer them and the check can compare the packed bytes with them. Left out of the
    // initialiser, the list is empty.
    QStringList files; // the recordings and pictures the example chooses
};

// The commonest steps: typing into an editor, a click, a count typed and confirmed, a
// save under a name.
GuideStep typing(const QString &words, const char *editor, const QString &text)
{
    // The lambda keeps the pointer to the editor's name, not a copy, and runs long after this call
    // has returned. Callers therefore pass string literals; a temporary buffer would be gone by
    // then. The text is a QString and is copied in.
    return {words, [editor, text](ExampleRun &r) { r.type(QLatin1String(editor), text); }};
}

GuideStep pressing(const QString &words, const char *button)
{
    // As in the other helpers, the button's name is kept as a pointer and must be a literal.
    return {words, [button](ExampleRun &r) { r.click(QLatin1String(button)); }};
}

GuideStep counting(const QString &words, const char *spinBox, int n, const char *ok)
{
    // The number has to be in the box before the button is clicked, because the steps that follow
    // use the controls made for that count: with 3 confirmed in the association creator, Rs0 to
    // Rs2 and Rd0 to Rd2 can be filled.
    return {words, [spinBox, n, ok](ExampleRun &r) {
                r.number(QLatin1String(spinBox), n);
                r.click(QLatin1String(ok));
            }};
}

GuideStep saving(const QString &words, const char *button, const QString &file)
{
    // saveAs answers the dialog and also records the written file as r.saved(). A table without a
    // step that saves fails in the test, which asks for a non-empty saved() before it runs the
    // check.
    return {words, [button, file](ExampleRun &r) { r.saveAs(QLatin1String(button), file); }};
}

// A statement of the true-or-false example on its item's tab, ticked when true.
GuideStep trueOrFalse(int k, const QString &statement, bool isTrue)
{
    // The words are built from the same data that is typed, so the guide must give statement and
    // tick together: item 0 is looked up as „Apa fierbe la 100 °C.” (bifat), item 1 as „Luna este
    // o stea.” (nebifat).
    return {QStringLiteral("„%1” (%2)").arg(statement, isTrue ? QStringLiteral("bifat") : QStringLiteral("nebifat")),
            [k, statement, isTrue](ExampleRun &r) {
                // Captions count from 1 and control names from 0: k = 2 opens the tab "Item 3" and
                // fills rit2 and ckb2. The tab comes first because control() fails for an editor
                // that is not shown.
                r.tab(QStringLiteral("TabControl1"), QStringLiteral("Item %1").arg(k + 1));
                r.type(QStringLiteral("rit%1").arg(k), statement);
                // Called for false statements too. tick() clicks when the box differs from the
                // wanted state, so an unticked box stays untouched and a ticked one would be
                // cleared.
                r.tick(QStringLiteral("ckb%1").arg(k), isTrue);
            }};
}

// A column of the column-sorting example: its header and items.
GuideStep sortColumn(const QString &words, int c, const QString &header, const QStringList &items)
{
    // Items are numbered within their column, and columns may differ in length: column 1 with two
    // items fills RedQ1, Red1_0 and Red1_1. Editors beyond the last item keep what the creator put
    // there.
    return {words, [c, header, items](ExampleRun &r) {
                r.type(QStringLiteral("RedQ%1").arg(c), header);
                for (int i = 0; i < items.size(); ++i)
                    r.type(QStringLiteral("Red%1_%2").arg(c).arg(i), items[i]);
            }};
}

// ---- what users do in several creators ------------------------------------------------

// The bottom of the statement's written lines, in the viewport's coordinates.
int textBottom(QTextEdit *e)
{
    // Blocks holding nothing but blanks are skipped, so empty lines at the end of the statement do
    // not push the result down. A statement without any text leaves 0, less the scroll offset.
    // qCeil rounds a fraction up, so a box placed at the result does not cut into the last line.
    int bottom = 0;
    for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next())
        if (!b.text().trimmed().isEmpty())
            bottom = qMax(bottom, qCeil(e->document()->documentLayout()->blockBoundingRect(b).bottom()));
    // The layout measures from the top of the document, the caller needs what is seen: text ending
    // at 180 in an editor scrolled down by 50 ends at 130 in the viewport.
    return bottom - e->verticalScrollBar()->value();
}

// The caret's place before the n-th occurrence (from 0) of the text, in the viewport's
// coordinates.
QRect placeOf(QTextEdit *e, const QString &text, int n = 0)
{
    // An index into toPlainText() serves as a cursor position because the plain text has one
    // character per position of the document. An embedded picture counts as one character as well,
    // QChar::ObjectReplacementCharacter, which is how a pasted picture can be searched for.
    const int at = [&] {
        // Starting from -1 makes the first search begin at 0; the next one begins a character
        // after the last hit. In „Soarele răsare la ____ și apune la ____.” the first blank is
        // found at 18; for n = 1 the search goes on from 19 and finds the second at 35.
        int from = -1;
        for (int k = 0; k <= n; ++k)
            from = int(e->document()->toPlainText().indexOf(text, from + 1));
        return from;
    }();
    // Text that is not there gives an invalid rectangle. The callers check isValid() before they
    // drag, as a box would otherwise be sent to a meaningless place near the origin.
    if (at < 0)
        return QRect();
    QTextCursor c(e->document());
    c.setPosition(at);
    // cursorRect() is in viewport coordinates and takes scrolling into account, so the result
    // holds only until the editor is scrolled or its text changes.
    return e->cursorRect(c);
}

// The tick creators: "GBH+" until the first item box stands under the statement.
void lowerBoxesUnderStatement(ExampleRun &r)
{
    // control() has already failed the test when it returns null, so the early return below needs
    // no message of its own.
    auto *statement = r.control<QTextEdit>(QStringLiteral("red1"));
    auto *first = r.control<QGroupBox>(QStringLiteral("gb0"));
    if (!statement || !first)
        return;
    // Measured once, before the clicks: the statement is not edited while the boxes move down, so
    // the target stays the same for the whole loop.
    const int bottom = textBottom(statement);
    // The box's place is read again after each click, since the guide says "until" and gives no
    // number. The limit of 400 clicks ends the loop when the button does not move the box, so that
    // the test fails instead of hanging.
    for (int clicks = 0; first->y() < bottom && clicks < 400; ++clicks)
        r.click(QStringLiteral("Button14"));
    // Tells the two ways out of the loop apart: box under the text, or limit reached. Both numbers
    // go into the message because they show whether the box moved at all.
    QVERIFY2(first->y() >= bottom,
             qPrintable(QStringLiteral("box at %1, statement down to %2").arg(first->y()).arg(bottom)));
}

// Types each letter into its cell of a crossword grid ("ED_" column "_" row).
void letters(ExampleRun &r, const QList<QPoint> &cells, const QString &word)
{
    // Letter i goes into cell i, so the word must be at least as long as the list of cells. The
    // loop stops at the first failure, as the remaining letters would only add misleading ones.
    for (int i = 0; i < cells.size() && !QTest::currentTestFailed(); ++i) {
        // A cell is given as a point (column, row): the point (3, 0) is ED_3_0, the fourth cell of
        // the first row.
        auto *cell = r.control<QLineEdit>(QStringLiteral("ED_%1_%2").arg(cells[i].x()).arg(cells[i].y()));
        if (!cell)
            return;
        // The click puts the focus into the cell before the key is sent. It goes to the centre,
        // away from the corners, which the static crossword's example uses with Ctrl held to set
        // the indices.
        r.clickAt(cell, cell->rect().center());
        r.keys(cell, QString(word[i]));
        // Compared after each letter, so a letter that was refused, changed or sent to another
        // cell is reported at its own place. A failed QCOMPARE leaves this helper but not its
        // caller; the test's loop sees it through currentTestFailed().
        QCOMPARE(cell->text(), QString(word[i]));
    }
}

// The words of an item's answers as the file holds them.
template <typename Answers, typename Text>
QStringList texts(const Answers &answers, Text text)
{
    // The function passed in turns one answer into a QString, so quizzes that keep plain text,
    // fragments or richer structures share this loop. The file's order is kept, hence comparing
    // with a list also checks the number and the order of the answers.
    QStringList out;
    for (const auto &a : answers)
        out << seen(text(a));
    return out;
}

template <typename Answers>
QList<bool> ticks(const Answers &answers)
{
    // Works for answer types with a member convertible to bool named correct. The order is that of
    // texts(), so flag i belongs to text i.
    QList<bool> out;
    for (const auto &a : answers)
        out << a.correct;
    return out;
}

int pictures(const RichQuizDocument &doc)
{
    int n = 0;
    // The cast gives null for elements of other types, which then add 0; types derived from
    // TPictureElement are counted too.
    for (const auto &e : doc.elements())
        n += dynamic_cast<const TPictureElement *>(e.get()) ? 1 : 0;
    return n;
}

QString docText(const RichQuizDocument &doc)
{
    // Going through seen() makes line breaks and extra blanks irrelevant, so the expected
    // statements can be written on one line. Pictures are checked apart, with pictures().
    return seen(doc.GetAsText());
}

// A text quiz file read back as its player reads it: its count and its statement are
// the expected ones; work keeps the file for the rest of the check.
template <typename Count, typename Statement>
void checkCountAndStatement(RichQuizDocument &work, const QString &file, Count count, Statement statement, int n,
                            const QString &text)
{
    // The document belongs to the caller, who goes on reading headers or items from it after this
    // function returns.
    work.LoadFromFile(file);
    // A mismatch ends this helper alone. Callers must look at currentTestFailed() before they read
    // items from the document, or they would go on with a quiz already known to be wrong.
    QCOMPARE(count(work), n);
    // The format's reader copies the statement out of the loaded work into this second document,
    // which leaves the work unmixed with it for the later reads.
    RichQuizDocument read;
    statement(work, read);
    QCOMPARE(docText(read), text);
}

// A package unpacked into a folder of the test: the member names.
QStringList unpacked(const QString &package, const QString &folder)
{
    QStringList names;
    // Fills the list with the member names. The unpacked files live as long as the folder: callers
    // keep a QTemporaryDir, which deletes it at the end of the check, so files must be read before
    // that.
    Decomprim(package, folder, names);
    return names;
}

// A tick quiz's example: the steps of the three tick creators are alike, from the
// statement and the grid to the boxes brought under the statement and the save.
struct TickItemSpec {
    // Must be found exactly once in the guide, so it has to hold enough of the item to tell it
    // from the others.
    QString words; // the item in the example
    QString caption;
    QStringList answers;
    // Parallel to the answers: flag j belongs to answer j. For „3 + 4 =” with 6, 7, 8 it is false,
    // true, false.
    QList<bool> correct;
};
struct TickSpec {
    QString component;
    // The three creators share steps and controls; the kind tells loadTick which of the formats
    // the saved file has.
    choice::TickKind kind;
    QString statement;
    // Must equal the length of each item's list of answers: it is typed into SpinBox2, which sets
    // up the grid, and it is also part of the words looked up in the guide.
    int answers; // per item
    std::vector<TickItemSpec> items;
    // Kept apart because the guides word these steps differently (one box or several, other
    // answers) while the actions are the same.
    QString lower, tick, save; // the words of those steps
    QString file;
};

// Builds the steps and the check from one description, so what is typed and what is expected in
// the file cannot drift apart. A new tick guide needs a TickSpec alone, as long as its creator
// uses the same control names.
Example tickExample(const TickSpec &spec)
{
    // The lambdas below copy the spec. The argument is a temporary made in examples() and no
    // longer exists when the steps run.
    std::vector<GuideStep> steps{
        {QStringLiteral("Scrieți enunțul: „%1”").arg(spec.statement),
         [spec](ExampleRun &r) { r.type(QStringLiteral("red1"), spec.statement); }},
        {QStringLiteral("Alegeți Nr.Itemi %1 și Nr. SubItemi %2").arg(spec.items.size()).arg(spec.answers),
         [spec](ExampleRun &r) {
             // The same two numbers stand in the step's words: two items of three answers are
             // looked up as „Alegeți Nr.Itemi 2 și Nr. SubItemi 3”. A guide that changes a number
             // therefore fails until the spec follows it.
             r.number(QStringLiteral("SpinBox1"), int(spec.items.size()));
             r.number(QStringLiteral("SpinBox2"), spec.answers);
         }},
        pressing(QStringLiteral("apăsați **CreareTabelItemi**"), "Button7"),
        pressing(QStringLiteral("confirmați cu **Da**"), "Button4"),
        pressing(QStringLiteral("Apăsați **Creare Test**"), "Button16"),
        {spec.lower, lowerBoxesUnderStatement},
        {spec.tick,
         [spec](ExampleRun &r) {
             // Clicks the boxes of the marked answers and leaves the rest as the creator made
             // them; the check later compares the false flags as well. For 7 and Dunărea in the
             // first guide this ticks rb0_1 and rb1_2.
             for (int k = 0; k < int(spec.items.size()); ++k)
                 for (int j = 0; j < spec.items[size_t(k)].correct.size(); ++j)
                     if (spec.items[size_t(k)].correct[j])
                         r.tick(QStringLiteral("rb%1_%2").arg(k).arg(j), true);
         }},
        {spec.save, [spec](ExampleRun &r) { r.saveAs(QStringLiteral("Button3"), spec.file); }},
    };
    // One step per item, appended after the save step. That is harmless, because orderByExample
    // moves them to where the guide names the items.
    for (int k = 0; k < int(spec.items.size()); ++k) {
        const TickItemSpec &item = spec.items[size_t(k)];
        steps.push_back({item.words, [k, item](ExampleRun &r) {
                             // An item takes two rows of the grid: its caption in row 2k and its
                             // answers in row 2k + 1, both from column 1 on. „Numere pare” is item
                             // 1, so its caption goes to row 2, column 1, and 2, 4, 7, 8 go to row
                             // 3, columns 1 to 4.
                             r.cell(QStringLiteral("sgrid1"), 2 * k, 1, item.caption);
                             for (int j = 0; j < item.answers.size() && !QTest::currentTestFailed(); ++j)
                                 r.cell(QStringLiteral("sgrid1"), 2 * k + 1, j + 1, item.answers[j]);
                         }});
    }
    return {spec.component, steps, [spec](ExampleRun &r) {
                const choice::TickQuiz quiz = choice::loadTick(r.saved(), spec.kind);
                QCOMPARE(seen(choice::fragmentText(quiz.statement)), spec.statement);
                // Guards the loop: on a different count QCOMPARE returns from the check, so
                // quiz.items is never indexed past its end.
                QCOMPARE(int(quiz.items.size()), int(spec.items.size()));
                for (int k = 0; k < int(spec.items.size()); ++k) {
                    const choice::TickItem &item = quiz.items[size_t(k)];
                    QCOMPARE(seen(item.caption), spec.items[size_t(k)].caption);
                    QCOMPARE(texts(item.answers, [](const choice::TickAnswer &a) { return a.text; }),
                             spec.items[size_t(k)].answers);
                    // Compares the whole list, so an answer wrongly ticked fails just as one left
                    // unticked.
                    QCOMPARE(ticks(item.answers), spec.items[size_t(k)].correct);
                }
            }};
}

// An item of the multiple-choice example: its tab, statement and answers, each with its
// tick.
struct ChoiceItem {
    QString tab;       // the words that name the item's tab
    QString statement;
    // The guide's sentence with its (bifat) and (nebifat) remarks. The two lists below repeat it
    // as data and must be changed together with it; nothing derives one from the other.
    QString answersWords;
    QStringList answers;
    // Needs as many flags as there are answers, since the steps read one for each answer.
    QList<bool> correct;
};

// Gives three steps for an item: statement, number of answers, answers with ticks. The item is
// copied into the lambdas, so the caller's list need not outlive the call.
std::vector<GuideStep> choiceItemSteps(int k, const ChoiceItem &item)
{
    // The words with the number of answers carry no item number. They are unique in the example
    // because the items have 3 and 2 answers; two items with equally many would share the same
    // words, and orderByExample would fail.
    return {
        {item.tab + QStringLiteral(" scrieți „") + item.statement + QStringLiteral("”"),
         [k, item](ExampleRun &r) {
             // The tab is opened in this step alone. The item's other two steps rely on it being
             // in front still, which the order in the guide ensures: statement, number of answers,
             // answers.
             r.tab(QStringLiteral("TabControl1"), QStringLiteral("Item %1").arg(k + 1));
             r.type(QStringLiteral("rede%1").arg(k), item.statement);
         }},
        {QStringLiteral("alegeți %1 răspunsuri, apăsați butonul itemului").arg(item.answers.size()),
         [k, item](ExampleRun &r) {
             // The button makes the editors for the number in the spin box, so the number goes in
             // first. The answers step then finds redit0_0 to redit0_2 for item 0 with three
             // answers.
             r.number(QStringLiteral("sb%1").arg(k), int(item.answers.size()));
             r.click(QStringLiteral("bt%1").arg(k));
         }},
        {item.answersWords,
         [k, item](ExampleRun &r) {
             for (int j = 0; j < item.answers.size(); ++j) {
                 r.type(QStringLiteral("redit%1_%2").arg(k).arg(j), item.answers[j]);
                 // tick() is called for wrong answers too and then makes sure that the box is off.
                 r.tick(QStringLiteral("chbx%1_%2").arg(k).arg(j), item.correct[j]);
             }
         }},
    };
}

// ---- the examples -----------------------------------------------------------------------

std::map<QString, Example> examples()
{
    // The keys are the names of the guide sources without ".txt" and must match them letter for
    // letter, unusual spellings included. A guide without a key fails its row; a key without a
    // guide is never looked up.
    std::map<QString, Example> all;

    // The steps that do not depend on an item. The item steps are appended behind the save step
    // and sorted into place by the guide's text.
    std::vector<GuideStep> choiceSteps{
        {QStringLiteral("Alegeți 2 itemi"), [](ExampleRun &r) { r.number(QStringLiteral("SpinBox1"), 2); }},
        pressing(QStringLiteral("apăsați **Creare Test Nou**"), "Button1"),
        typing(QStringLiteral("Scrieți enunțul: „Alegeți răspunsurile corecte.”"),
               "red1", QStringLiteral("Alegeți răspunsurile corecte.")),
        saving(QStringLiteral("Apăsați **Save As** și dați numele „numere.arcx”"),
               "Button3", QStringLiteral("numere.arcx")),
    };
    const std::vector<ChoiceItem> choiceItems{
        {QStringLiteral("Pe fila primului item"), QStringLiteral("Care numere sunt pare?"),
         QStringLiteral("scrieți răspunsurile 4 (bifat), 7 (nebifat) și 10 (bifat)"), {"4", "7", "10"},
         {true, false, true}},
        {QStringLiteral("Pe fila celui de-al doilea item"), QStringLiteral("Capitala României este:"),
         QStringLiteral("scrieți răspunsurile București (bifat) și Cluj (nebifat)"), {"București", "Cluj"},
         {true, false}},
    };
    // The index is at once the item's place in the quiz and the number in its controls' names, so
    // the list must keep the order of the guide.
    for (int k = 0; k < int(choiceItems.size()); ++k) {
        const std::vector<GuideStep> steps = choiceItemSteps(k, choiceItems[size_t(k)]);
        choiceSteps.insert(choiceSteps.end(), steps.begin(), steps.end());
    }
    all[QStringLiteral("TestAlegereMultipla_Creator")] = {
        QStringLiteral("MenuItem19"),
        choiceSteps,
        [](ExampleRun &r) {
            const choice::ArcxQuiz quiz = choice::loadArcx(r.saved());
            QCOMPARE(seen(choice::fragmentText(quiz.statement)), QStringLiteral("Alegeți răspunsurile corecte."));
            // Checked before items[0] and items[1] are read; a quiz of another size ends the check
            // here.
            QCOMPARE(int(quiz.items.size()), 2);
            // Answers of this format are rich content, unlike the plain text of the tick quizzes,
            // so the text has to be taken out of the fragment first.
            const auto answer = [](const choice::ArcxAnswer &a) { return choice::fragmentText(a.content); };
            QCOMPARE(seen(choice::fragmentText(quiz.items[0].statement)), QStringLiteral("Care numere sunt pare?"));
            QCOMPARE(texts(quiz.items[0].answers, answer), QStringList({"4", "7", "10"}));
            QCOMPARE(ticks(quiz.items[0].answers), QList<bool>({true, false, true}));
            QCOMPARE(seen(choice::fragmentText(quiz.items[1].statement)), QStringLiteral("Capitala României este:"));
            QCOMPARE(texts(quiz.items[1].answers, answer), QStringList({"București", "Cluj"}));
            QCOMPARE(ticks(quiz.items[1].answers), QList<bool>({true, false}));
        },
    };

    all[QStringLiteral("AsociereCuvinre_Creator")] = {
        QStringLiteral("MenuItem76"),
        {
            typing(QStringLiteral("Scrieți enunțul: „Asociați fiecare țară cu capitala ei.”"),
                   "red1", QStringLiteral("Asociați fiecare țară cu capitala ei.")),
            counting(QStringLiteral("Alegeți NR_itemi 3 și apăsați **OK**"), "SpinBox5", 3, "Button2"),
            {QStringLiteral("În stânga scrieți România, Franța, Italia"),
             [](ExampleRun &r) {
                 const QStringList words{"România", "Franța", "Italia"};
                 for (int i = 0; i < 3; ++i)
                     r.type(QStringLiteral("Rs%1").arg(i), words[i]);
             }},
            {QStringLiteral("în dreapta, pe aceleași rânduri, București, Paris, Roma"),
             [](ExampleRun &r) {
                 const QStringList words{"București", "Paris", "Roma"};
                 for (int i = 0; i < 3; ++i)
                     r.type(QStringLiteral("Rd%1").arg(i), words[i]);
             }},
            pressing(QStringLiteral("Potriviți dimensiunile și apăsați **Confirmare**"), "Button6"),
            {QStringLiteral("verificați tabla"),
             [](ExampleRun &r) {
                 // The guide only asks the user to look at the board. What is to be seen is
                 // checked instead: each capital stands at the same height as its country. The
                 // editors sit on a graphics scene, so their places are read from the proxies that
                 // carry them.
                 for (int i = 0; i < 3; ++i) {
                     QWidget *left = r.control(QStringLiteral("Rs%1").arg(i));
                     QWidget *right = r.control(QStringLiteral("Rd%1").arg(i));
                     QVERIFY(left && right);
                     QCOMPARE(right->graphicsProxyWidget()->geometry().top(),
                              left->graphicsProxyWidget()->geometry().top());
                 }
             }},
            saving(QStringLiteral("Apăsați **Save As** și dați numele „capitale.ascv”"),
                   "Button4", QStringLiteral("capitale.ascv")),
        },
        [](ExampleRun &r) {
            const choice::AscvQuiz quiz = choice::loadAscv(r.saved());
            QCOMPARE(seen(choice::fragmentText(quiz.statement)),
                     QStringLiteral("Asociați fiecare țară cu capitala ei."));
            const auto text = [](const choice::Fragment &f) { return choice::fragmentText(f); };
            // The pairing is given by position: entry i on the left goes with entry i on the
            // right. Comparing both lists in order thus proves that România is still paired with
            // București after saving.
            QCOMPARE(texts(quiz.left, text), QStringList({"România", "Franța", "Italia"}));
            QCOMPARE(texts(quiz.right, text), QStringList({"București", "Paris", "Roma"}));
        },
    };

    all[QStringLiteral("Bifeaza1RC_Creator")] = tickExample({
        QStringLiteral("MenuItem51"),
        choice::TickKind::TickOne,
        QStringLiteral("Bifați răspunsul corect."),
        3,
        {{QStringLiteral("„3 + 4 =”: 6, 7, 8"), QStringLiteral("3 + 4 ="), {"6", "7", "8"}, {false, true, false}},
         {QStringLiteral("„Cel mai lung râu din România este”: Mureș, Olt, Dunărea"),
          QStringLiteral("Cel mai lung râu din România este"), {"Mureș", "Olt", "Dunărea"}, {false, false, true}}},
        QStringLiteral("apăsați **GBH+** până când casetele stau sub enunț"),
        QStringLiteral("bifați răspunsurile corecte: 7, respectiv Dunărea"),
        QStringLiteral("Apăsați **Save As** și dați numele „un-raspuns.b1rc”"),
        QStringLiteral("un-raspuns.b1rc"),
    });

    // A single item, so its words can take in the start of the sentence, and the box is spoken of
    // in the singular. The marked answers 2 and 5 become rb0_0 and rb0_2.
    all[QStringLiteral("BifeazaRsC_Creator")] = tickExample({
        QStringLiteral("MenuItem77"),
        choice::TickKind::TickAll,
        QStringLiteral("Bifați toate răspunsurile corecte."),
        4,
        {{QStringLiteral("În tabel scrieți itemul „Numere prime:” cu răspunsurile 2, 4, 5, 9"),
          QStringLiteral("Numere prime:"), {"2", "4", "5", "9"}, {true, false, true, false}}},
        QStringLiteral("apăsați **GBH+** până când caseta stă sub enunț"),
        QStringLiteral("bifați 2 și 5"),
        QStringLiteral("Apăsați **Save AS** și dați numele „raspunsuri.brsc”"),
        QStringLiteral("raspunsuri.brsc"),
    });

    // In this kind the flag marks the answer that does not belong: morcov among the fruits and 7
    // among the even numbers. Both are third in their lists, so the boxes ticked are rb0_2 and
    // rb1_2.
    all[QStringLiteral("ExcludeIntrus_Creator")] = tickExample({
        QStringLiteral("MenuItem70"),
        choice::TickKind::OddOneOut,
        QStringLiteral("Găsiți intrusul din fiecare grup."),
        4,
        {{QStringLiteral("„Fructe”: măr, pară, morcov, prună"), QStringLiteral("Fructe"),
          {"măr", "pară", "morcov", "prună"}, {false, false, true, false}},
         {QStringLiteral("„Numere pare”: 2, 4, 7, 8"), QStringLiteral("Numere pare"), {"2", "4", "7", "8"},
          {false, false, true, false}}},
        QStringLiteral("apăsați **GBH+** până când casetele stau sub enunț"),
        QStringLiteral("bifați intrusul: morcov, respectiv 7"),
        QStringLiteral("Apăsați **Save As** și dați numele „intrus.itrs”"),
        QStringLiteral("intrus.itrs"),
    });

    all[QStringLiteral("CompleteazaTabelul_Creator")] = {
        QStringLiteral("MenuItem21"),
        {
            typing(QStringLiteral("Scrieți enunțul „Completați tabelul.”"),
                   "red1", QStringLiteral("Completați tabelul.")),
            {QStringLiteral("lipiți sub el imaginea unui tabel cu 1 coloană și 2 rânduri"),
             [](ExampleRun &r) { r.pastePicture(QStringLiteral("red1"), test::examplePicture(1, 2)); }},
            {QStringLiteral("Alegeți **Coloane** 1, **Randuri** 2 și apăsați **OK**"),
             [](ExampleRun &r) {
                 // Both counts must be set before the button is clicked, because it confirms them
                 // together.
                 r.number(QStringLiteral("SpinBox1"), 1);
                 r.number(QStringLiteral("SpinBox2"), 2);
                 r.click(QStringLiteral("Button12"));
             }},
            typing(QStringLiteral("Schimbați formulele în „K00=5+random(10)” și „K01=2*K00”"),
                   "Memo4", QStringLiteral("K00=5+random(10)\nK01=2*K00")),
            pressing(QStringLiteral("Apăsați **Creare Celule Tabel**"), "Button2"),
            {QStringLiteral("trageți celulele în tabel"),
             [](ExampleRun &r) {
                 auto *statement = r.control<QTextEdit>(QStringLiteral("red1"));
                 if (!statement)
                     return;
                 // The picture pasted by the earlier step is the first object character in the
                 // statement. Its place is taken before any dragging and used for both cells.
                 const QRect picture = placeOf(statement, QString(QChar::ObjectReplacementCharacter));
                 QVERIFY(picture.isValid());
                 // The pasted picture has cells 20 high, the default of examplePicture, so the
                 // second cell goes 20 lower than the first: ce0 lands at an offset of (2, 1) from
                 // the caret before the picture and ce1 at (2, 21).
                 for (int i = 0; i < 2; ++i)
                     r.drag(r.control(QStringLiteral("ce%1").arg(i)), picture.topLeft() + QPoint(2, 1 + 20 * i));
             }},
            typing(QStringLiteral("scrieți **xxx** în celula K01"), "ce1", QStringLiteral("xxx")),
            pressing(QStringLiteral("Apăsați **VerificareTest**"), "Button9"),
            saving(QStringLiteral("apoi **Save As** cu numele „tabel.ctbl”"), "Button3", QStringLiteral("tabel.ctbl")),
        },
        [](ExampleRun &r) {
            RichQuizDocument statement;
            // Returns the header and the cells and fills the statement passed to it, so one read
            // serves the whole check.
            const tables::TableQuizFile quiz = tables::readTableFile(r.saved(), statement);
            QCOMPARE(docText(statement), QStringLiteral("Completați tabelul."));
            QCOMPARE(pictures(statement), 1);
            // Compared as an optional, so a file that lacks the number fails just like one with a
            // wrong number.
            QCOMPARE(quiz.header.cols, std::optional<int>(1));
            QCOMPARE(quiz.header.rows, std::optional<int>(2));
            QCOMPARE(int(quiz.cells.size()), 2);
            QCOMPARE(quiz.cells[0].text, QStringLiteral("K00"));
            QCOMPARE(quiz.cells[0].formula, QStringLiteral("K00=5+random(10)"));
            // The step that typed xxx changed what the cell shows, while its formula must stay.
            // Text and formula are therefore compared separately, and in the first cell, which
            // nobody edited, the text is still K00.
            QCOMPARE(quiz.cells[1].text, QStringLiteral("xxx"));
            QCOMPARE(quiz.cells[1].formula, QStringLiteral("K01=2*K00"));
        },
    };

    all[QStringLiteral("Dictel_Creator")] = {
        QStringLiteral("MenuItem28"),
        {
            {QStringLiteral("Apăsați **Încărcare1 *.mp3** și alegeți „dictare_lenta.mp3”"),
             [](ExampleRun &r) { r.choose(QStringLiteral("Button8"), QStringLiteral("dictare_lenta.mp3")); }},
            {QStringLiteral("apoi **Încărcare2 *.mp3** și „dictare_intreaga.mp3”"),
             [](ExampleRun &r) { r.choose(QStringLiteral("Button10"), QStringLiteral("dictare_intreaga.mp3")); }},
            pressing(QStringLiteral("Ascultați cu **Play1**"), "PauseButton"),
            typing(QStringLiteral("scrieți textul de referință: „Afară ninge liniștit. Copiii se bucură de zăpadă.”"),
                   "red1", QStringLiteral("Afară ninge liniștit. Copiii se bucură de zăpadă.")),
            saving(QStringLiteral("Apăsați **Save As** și dați numele „dictare.zdtl”"),
                   "Button6", QStringLiteral("dictare.zdtl")),
            {QStringLiteral("Mesajul „Fișierele au fost arhivate!” confirmă salvarea."),
             [](ExampleRun &r) { r.expectMessage(QStringLiteral("Fișierele au fost arhivate!")); }},
        },
        [](ExampleRun &r) {
            QTemporaryDir folder;
            const QStringList names = unpacked(r.saved(), folder.path());
            // Two recordings and one text: an extra member fails here as well as a lost one.
            QCOMPARE(names.size(), 3);
            QVERIFY(names.contains(QStringLiteral("dictare_lenta.mp3")));
            QVERIFY(names.contains(QStringLiteral("dictare_intreaga.mp3")));
            // The recordings must come out of the package byte for byte as the user chose them.
            // Their contents differ by name, so two swapped recordings are noticed too.
            for (const QString &n : {QStringLiteral("dictare_lenta.mp3"), QStringLiteral("dictare_intreaga.mp3")})
                QCOMPARE(test::readBytes(folder.filePath(n)), test::readBytes(r.ws.path(n)));
            // The text's name inside the package is not prescribed by the guide, so it is found by
            // its extension. The count of exactly one is checked before the first entry is used.
            const QStringList texts = QDir(folder.path()).entryList({QStringLiteral("*.rte")});
            QCOMPARE(texts.size(), 1);
            RichQuizDocument text;
            text.LoadFromFile(folder.filePath(texts[0]));
            QCOMPARE(docText(text), QStringLiteral("Afară ninge liniștit. Copiii se bucură de zăpadă."));
        },
        {QStringLiteral("dictare_lenta.mp3"), QStringLiteral("dictare_intreaga.mp3")},
    };

    all[QStringLiteral("Eseu_Creator")] = {
        QStringLiteral("MenuItem13"),
        {
            {QStringLiteral("Pe fila **EseuCreator** scrieți: „Descrieți, în 10-15 rânduri, o zi de iarnă.”"),
             [](ExampleRun &r) {
                 r.tab(QStringLiteral("TabControl1"), QStringLiteral("EseuCreator"));
                 r.type(QStringLiteral("red1"), QStringLiteral("Descrieți, în 10-15 rânduri, o zi de iarnă."));
             }},
            {QStringLiteral("Lipiți o imagine cu un peisaj de iarnă sub enunț."),
             [](ExampleRun &r) { r.pastePicture(QStringLiteral("red1"), test::examplePicture(0, 0)); }},
            {QStringLiteral("Apăsați **Încărcare *.mp3** și alegeți o poezie citită"),
             [](ExampleRun &r) { r.choose(QStringLiteral("Button8"), QStringLiteral("poezie.mp3")); }},
            pressing(QStringLiteral("ascultați-o cu **Play**"), "PauseButton"),
            pressing(QStringLiteral("opriți-o cu **Stop**"), "Button2"),
            {QStringLiteral("Apăsați **Save As (*.oeqz)** și dați numele „eseu_iarna.oeqz”"),
             [](ExampleRun &r) {
                 // This guide does not mention the message in a step of its own, so the save step
                 // takes it off the list. A message left there fails the test at the end.
                 r.saveAs(QStringLiteral("Button6"), QStringLiteral("eseu_iarna.oeqz"));
                 r.expectMessage(QStringLiteral("Fișierele au fost arhivate!"));
             }},
        },
        [](ExampleRun &r) {
            QTemporaryDir folder;
            QStringList listing;
            // classifyMembers gets full paths instead of bare member names, so the audio path it
            // returns can be read directly.
            for (const QString &n : unpacked(r.saved(), folder.path()))
                listing << folder.filePath(n);
            const openend::PackageMembers members = openend::classifyMembers(listing);
            QCOMPARE(test::readBytes(members.audio), test::readBytes(r.ws.path(QStringLiteral("poezie.mp3"))));
            RichQuizDocument task;
            // The result tells whether a text was found; without this check a package lacking one
            // would show up only as an empty statement below.
            QVERIFY(openend::appendTextMember(members, task));
            QCOMPARE(docText(task), QStringLiteral("Descrieți, în 10-15 rânduri, o zi de iarnă."));
            // The picture pasted under the statement has to survive saving and packing. It is
            // counted, as docText looks at the words alone.
            QCOMPARE(pictures(task), 1);
        },
        {QStringLiteral("poezie.mp3")},
    };

    all[QStringLiteral("GalerieImagini_Creator")] = {
        QStringLiteral("MenuItem12"),
        {
            counting(QStringLiteral("Alegeți **Nr.Img** 3 și apăsați **OK**"), "SpinBox1", 3, "Button1"),
            {QStringLiteral("Cu dublu clic pe fiecare loc alegeți pe rând imaginile „primavara.jpg”, „vara.jpg”, "
                            "„toamna.jpg”"),
             [](ExampleRun &r) {
                 const QStringList files{"primavara.jpg", "vara.jpg", "toamna.jpg"};
                 for (int i = 0; i < files.size(); ++i) {
                     // The answer has to be waiting before the double click, since the dialog
                     // opens and is answered during that click.
                     r.answerDialog(files[i]);
                     r.doubleClick(QStringLiteral("im%1").arg(i));
                     // An answer still waiting means that no dialog opened. It would be given to
                     // the next dialog and shift the pictures by one place, so this is checked
                     // after each picture.
                     QVERIFY(r.ws.dialogAnswers.empty());
                 }
             }},
            saving(QStringLiteral("Apăsați **SalvareGalerie** și dați numele „anotimpuri.gim”"),
                   "Button2", QStringLiteral("anotimpuri.gim")),
            {QStringLiteral("Mesajul „Fișierul *.gim a fost creat!” confirmă salvarea."),
             [](ExampleRun &r) { r.expectMessage(QStringLiteral("Fișierul *.gim a fost creat!")); }},
            {QStringLiteral("Galeria nu are buton de salvare înapoi"),
             [](ExampleRun &r) {
                 // A remark of the guide about the window, with nothing to do for the user. It is
                 // checked as a fact: no button's caption may mention ZANT.
                 const auto buttons = r.window()->findChildren<QPushButton *>();
                 for (QPushButton *b : buttons)
                     QVERIFY(!b->text().contains(QStringLiteral("ZANT")));
             }},
        },
        [](ExampleRun &r) {
            QTemporaryDir folder;
            // The order counts as well: the pictures must be packed in the order of the places
            // they were chosen for.
            QCOMPARE(unpacked(r.saved(), folder.path()), QStringList({"primavara.jpg", "vara.jpg", "toamna.jpg"}));
            for (const QString &n : {"primavara.jpg", "vara.jpg", "toamna.jpg"})
                QCOMPARE(test::readBytes(folder.filePath(n)), test::readBytes(r.ws.path(n)));
        },
        {QStringLiteral("primavara.jpg"), QStringLiteral("vara.jpg"), QStringLiteral("toamna.jpg")},
    };

    all[QStringLiteral("OCP_Creator")] = {
        QStringLiteral("MenuItem17"),
        {
            {QStringLiteral("Ștergeți textul model din casetă"),
             [](ExampleRun &r) { r.erase(QStringLiteral("Memo3")); }},
            {QStringLiteral("pe rândul 1 scrieți enunțul: „Proverbe despre carte”"),
             [](ExampleRun &r) { r.typeAtEnd(QStringLiteral("Memo3"), QStringLiteral("Proverbe despre carte")); }},
            {QStringLiteral("- Cine ştie carte are patru ochi"),
             [](ExampleRun &r) {
                 // The model text was erased and the statement typed on row 1, so the sentences
                 // are appended, each with a line break in front to start a row of its own.
                 // Without it the sentence would join the row above.
                 r.typeAtEnd(QStringLiteral("Memo3"), QStringLiteral("\nCine ştie carte are patru ochi"));
             }},
            {QStringLiteral("- Cine are carte, ajunge departe"),
             [](ExampleRun &r) {
                 r.typeAtEnd(QStringLiteral("Memo3"), QStringLiteral("\nCine are carte, ajunge departe"));
             }},
            {QStringLiteral("- Omul care știe carte, de toate are parte"),
             [](ExampleRun &r) {
                 r.typeAtEnd(QStringLiteral("Memo3"), QStringLiteral("\nOmul care știe carte, de toate are parte"));
             }},
            saving(QStringLiteral("Apăsați **Save As** și dați numele „proverbe.ocpx”"),
                   "Button3", QStringLiteral("proverbe.ocpx")),
            {QStringLiteral("În joc, elevul alege propoziția P2 („Cine are carte, ajunge departe”), apasă Reset"),
             [](ExampleRun &r) {
                 // This step leaves the creator and opens the saved file in its player, so it
                 // depends on the save step coming earlier in the guide. The kinds must be
                 // registered, which initTestCase() does.
                 QPointer<QWidget> w = kit::KindRegistry::instance().openPlayer(QStringLiteral(".ocpx"), r.saved(),
                                                                                nullptr, false, nullptr);
                 auto *player = qobject_cast<TFOrdCuvProp *>(w.data());
                 QVERIFY(player);
                 // Selectors count from 0 while their captions count from 1, so P2 is selector(1)
                 // and stands for the second proverb.
                 QCOMPARE(player->selector(1)->text(), QStringLiteral("P2"));
                 QTest::mouseClick(player->selector(1), Qt::LeftButton);
                 auto *reset = player->findChild<QPushButton *>(QStringLiteral("Button10"));
                 // Looked up and checked after the sentence is chosen, since a user can click
                 // Reset only when it is visible then.
                 QVERIFY(reset && reset->isVisible());
                 QCOMPARE(reset->text().trimmed(), QStringLiteral("Reset"));
                 QTest::mouseClick(reset, Qt::LeftButton);
                 // The sentence is copied out and the player deleted before the comparison. A
                 // failing QCOMPARE returns at once and would otherwise leave the window open.
                 const QString sentence = player->prop();
                 delete w.data();
                 QCOMPARE(sentence, QStringLiteral("Cine are carte, ajunge departe"));
             }},
        },
        [](ExampleRun &r) {
            const wordorder::WordOrderQuiz quiz = wordorder::readQuiz(wordorder::readOcpx(test::readBytes(r.saved())));
            QCOMPARE(quiz.statement, QStringLiteral("Proverbe despre carte"));
            // The spelling is kept as in the guide: ştie in the first proverb has a cedilla, știe
            // in the third has a comma below. They are different characters, so making them alike
            // in one place alone breaks the comparison or the search for the words.
            QCOMPARE(quiz.sentences, QStringList({"Cine ştie carte are patru ochi", "Cine are carte, ajunge departe",
                                                  "Omul care știe carte, de toate are parte"}));
        },
    };

    all[QStringLiteral("OrdonareIdei_Creator")] = {
        QStringLiteral("MenuItem39"),
        {
            typing(QStringLiteral("Scrieți enunțul: „Ordonați ideile poveștii «Capra cu trei iezi».”"),
                   "RichEditor1", QStringLiteral("Ordonați ideile poveștii «Capra cu trei iezi».")),
            counting(QStringLiteral("Alegeți **Nr.Idei** 3 și apăsați **OK**"), "SpinBox1", 3, "Button4"),
            {QStringLiteral("Pe file, în ordine: „Capra pleacă după mâncare.”, „Lupul îi păcălește pe iezi.”, "
                            "„Capra se răzbună pe lup.”"),
             [](ExampleRun &r) {
                 const QStringList ideas{"Capra pleacă după mâncare.", "Lupul îi păcălește pe iezi.",
                                         "Capra se răzbună pe lup."};
                 for (int k = 0; k < ideas.size(); ++k) {
                     // The tab named "Ideia 1" holds the editor rit0. Each tab is opened first, as
                     // an editor on a hidden tab does not count as a control the user can reach.
                     r.tab(QStringLiteral("TbControl"), QStringLiteral("Ideia %1").arg(k + 1));
                     r.type(QStringLiteral("rit%1").arg(k), ideas[k]);
                 }
             }},
            saving(QStringLiteral("Apăsați **Save As** și dați numele „ordonare_idei.oidx”"),
                   "Button3", QStringLiteral("ordonare_idei.oidx")),
        },
        [](ExampleRun &r) {
            RichQuizDocument work;
            work.LoadFromFile(r.saved());
            QCOMPARE(ideaorder::readCount(work), 3);
            QStringList parts;
            // Runs to 3 inclusive for three ideas: part 0 is the statement and parts 1 to 3 are
            // the ideas in their right order, which gives four texts to compare.
            for (int k = 0; k <= 3; ++k) {
                RichQuizDocument part;
                ideaorder::readPart(work, k, part);
                parts << docText(part);
            }
            QCOMPARE(parts, QStringList({"Ordonați ideile poveștii «Capra cu trei iezi».", "Capra pleacă după mâncare.",
                                         "Lupul îi păcălește pe iezi.", "Capra se răzbună pe lup."}));
        },
    };

    all[QStringLiteral("PBI_Creator")] = {
        QStringLiteral("MenuItem14"),
        {
            {QStringLiteral("În **Redactare Enunț Problemă** scrieți: „Un dreptunghi are laturile K00 cm și K01 cm. "
                            "Perimetrul este R00 cm.”"),
             [](ExampleRun &r) {
                 r.type(QStringLiteral("Red1"),
                        QStringLiteral("Un dreptunghi are laturile K00 cm și K01 cm. Perimetrul este R00 cm."));
             }},
            {QStringLiteral("Alegeți **Nr. Constante** 2 și apăsați **OK**: K00 și K01 primesc randR(1,10)"),
             [](ExampleRun &r) {
                 r.number(QStringLiteral("SpinBox1"), 2);
                 r.click(QStringLiteral("Button3"));
                 auto *constants = r.control<QTableWidget>(QStringLiteral("sg1"));
                 QVERIFY(constants);
                 // Row 0 of the grid is a heading, so two constants make three rows, with K00 in
                 // row 1 and K01 in row 2. This check also keeps the item() calls below within the
                 // grid.
                 QCOMPARE(constants->rowCount(), 3);
                 for (int i = 1; i <= 2; ++i) {
                     QCOMPARE(constants->item(i, 0)->text(), QStringLiteral("K0%1").arg(i - 1));
                     QCOMPARE(constants->item(i, 1)->text(), QStringLiteral("randR(1,10)"));
                 }
             }},
            counting(QStringLiteral("Alegeți **Nr Rezultate** 1, apăsați **OK**"), "SpinBox2", 1, "Button8"),
            {QStringLiteral("scrieți pentru R00 expresia 2*(K00+K01)"),
             [](ExampleRun &r) { r.cell(QStringLiteral("sg2"), 1, 1, QStringLiteral("2*(K00+K01)")); }},
            {QStringLiteral("Apăsați **Verificare Generator** de câteva ori: fiecare variantă are alte laturi"),
             [](ExampleRun &r) {
                 // The guide says "a few times" and promises other sides; three variants are
                 // collected and compared once the loop is done.
                 QStringList variants;
                 for (int i = 0; i < 3 && !QTest::currentTestFailed(); ++i) {
                     r.click(QStringLiteral("Button4"));
                     auto *shown = r.control<QTextEdit>(QStringLiteral("Red2"));
                     QVERIFY(shown);
                     const QString text = seen(shown->toPlainText());
                     // A variant must keep the wording of the statement and have numbers in place
                     // of the constants, so no "K0" may be left in it.
                     QVERIFY2(text.startsWith(QStringLiteral("Un dreptunghi are laturile ")) && !text.contains("K0"),
                              qPrintable(text));
                     variants << text;
                 }
                 // One text left after this means that three clicks gave the same variant. Two of
                 // the three may be equal, as random numbers can repeat.
                 variants.removeDuplicates();
                 QVERIFY2(variants.size() > 1, qPrintable(variants.join(" | ")));
             }},
            saving(QStringLiteral("Apăsați **Save As** și dați numele „perimetru.pbif”"),
                   "Button6", QStringLiteral("perimetru.pbif")),
        },
        [](ExampleRun &r) {
            const pbi::PbiProblem p = pbi::readPbifFile(r.saved());
            QCOMPARE(docText(*p.statement),
                     QStringLiteral("Un dreptunghi are laturile K00 cm și K01 cm. Perimetrul este R00 cm."));
            QCOMPARE(p.constants.size(), 2);
            for (int i = 0; i < 2; ++i) {
                QCOMPARE(p.constants[i].id, QStringLiteral("K0%1").arg(i));
                // The formulas must be saved as written, not as the numbers of the last variant
                // shown by the verification.
                QCOMPARE(seen(p.constants[i].expr), QStringLiteral("randR(1,10)"));
            }
            QCOMPARE(p.results.size(), 1);
            QCOMPARE(p.results[0].id, QStringLiteral("R00"));
            QCOMPARE(seen(p.results[0].expr), QStringLiteral("2*(K00+K01)"));
        },
    };

    all[QStringLiteral("RebusDinamic_Creator")] = {
        QStringLiteral("MenuItem37"),
        {
            {QStringLiteral("Pe fila **CreareCrosswordDinamic** apăsați **EditareEnunț/ListaCuvinte**"),
             [](ExampleRun &r) {
                 r.tab(QStringLiteral("TabControl1"), QStringLiteral("CreareCrosswordDinamic"));
                 r.click(QStringLiteral("Button15"));
             }},
            typing(QStringLiteral("În locul enunțului model scrieți „Rezolvați rebusul despre animale.”"),
                   "EntRb", QStringLiteral("Rezolvați rebusul despre animale.")),
            typing(QStringLiteral("în locul listei model scrieți cuvintele, câte unul pe rând: "
                                  "LUP, URS, VULPE, IEPURE"),
                   "Memo1", QStringLiteral("LUP\nURS\nVULPE\nIEPURE")),
            pressing(QStringLiteral("Apăsați **EditareCuvinte/Descrieri**"), "Button2"),
            {QStringLiteral("scrieți descrierile, de exemplu „Animal care urlă la lună” pentru LUP"),
             [](ExampleRun &r) {
                 // In the order of the words, so RE0 describes LUP. The guide gives the first
                 // description as an example and leaves the others to the user; they are made up
                 // here, and the check compares the first one and the number of them.
                 const QStringList descriptions{"Animal care urlă la lună", "Animal mare și blănos",
                                                "Animal cu coadă stufoasă", "Animal cu urechi lungi"};
                 for (int i = 0; i < descriptions.size(); ++i)
                     r.type(QStringLiteral("RE%1").arg(i), descriptions[i]);
             }},
            {QStringLiteral("Pe fila **Verificare/Salvare** apăsați **StartRebus**"),
             [](ExampleRun &r) {
                 // The start button is on another tab than the descriptions, so the tab has to be
                 // changed before the click.
                 r.tab(QStringLiteral("TabControl1"), QStringLiteral("Verificare/Salvare"));
                 r.click(QStringLiteral("Button1"));
             }},
            saving(QStringLiteral("apoi **Save As** cu numele „animale.rbdn”"),
                   "Button16", QStringLiteral("animale.rbdn")),
        },
        [](ExampleRun &r) {
            // Read with the player's range for the statement, because the example promises what
            // the pupil will see.
            const rebusd::RebusDData data = rebusd::readRebusDFile(r.saved(), rebusd::StatementRange::Player);
            QCOMPARE(docText(*data.statement), QStringLiteral("Rezolvați rebusul despre animale."));
            QCOMPARE(data.words, QStringList({"LUP", "URS", "VULPE", "IEPURE"}));
            QCOMPARE(int(data.descriptions.size()), 4);
            QCOMPARE(docText(*data.descriptions[0]), QStringLiteral("Animal care urlă la lună"));
        },
    };

    all[QStringLiteral("RebusStatic_Creator")] = {
        QStringLiteral("MenuItem29"),
        {
            {QStringLiteral("Alegeți **Ln** 5, **Cl** 5 și apăsați **CreareGrila**"),
             [](ExampleRun &r) {
                 // The grid is made larger than the words need on purpose: CASA and CAL fill 4
                 // columns and 3 rows of it, and a later step trims the rest.
                 r.number(QStringLiteral("SpinBox3"), 5);
                 r.number(QStringLiteral("SpinBox2"), 5);
                 r.click(QStringLiteral("Button5"));
             }},
            {QStringLiteral("Scrieți orizontal „CASA” pe primul rând"),
             [](ExampleRun &r) { letters(r, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, QStringLiteral("CASA")); }},
            {QStringLiteral("vertical „CAL” din primul C în jos"),
             [](ExampleRun &r) { letters(r, {{0, 1}, {0, 2}}, QStringLiteral("AL")); }},
            typing(QStringLiteral("Tastați 1 în caseta **Creare Indici**"), "Edit1", QStringLiteral("1")),
            {QStringLiteral("Ctrl+clic în colțul stânga-jos și în colțul dreapta-sus al primei celule"),
             [](ExampleRun &r) {
                 // Both indices are set in the same cell, where the two words start. The 1 typed
                 // into Edit1 by the step before is used for both clicks.
                 auto *cell = r.control<QLineEdit>(QStringLiteral("ED_0_0"));
                 QVERIFY(cell);
                 // Three pixels inside the edges: near enough to the corner, yet still within the
                 // cell. Ctrl has to be held, for a plain click just puts the focus there, as in
                 // letters().
                 r.clickAt(cell, QPoint(3, cell->height() - 3), Qt::ControlModifier);
                 r.clickAt(cell, QPoint(cell->width() - 3, 3), Qt::ControlModifier);
             }},
            pressing(QStringLiteral("Apăsați **AjustareGrila**"), "Button15"),
            {QStringLiteral("alegeți **Nr Cv H** 1, **Nr Cv V** 1 și apăsați **CreareDsCuvinte**"),
             [](ExampleRun &r) {
                 r.number(QStringLiteral("SpinBox5"), 1);
                 r.number(QStringLiteral("SpinBox4"), 1);
                 r.click(QStringLiteral("Button16"));
             }},
            typing(QStringLiteral("În locul textului EntetRebusS scrieți enunțul „Completați careul.”"),
                   "EnttRbss", QStringLiteral("Completați careul.")),
            typing(QStringLiteral("orizontal „1. Locuință”"), "cvhRS0", QStringLiteral("1. Locuință")),
            typing(QStringLiteral("vertical „1. Animal de călărie”"), "cvvRs0", QStringLiteral("1. Animal de călărie")),
            saving(QStringLiteral("Apăsați **SalvareRebusStatic** și dați numele „rebus_static.crws”"),
                   "Button17", QStringLiteral("rebus_static.crws")),
        },
        [](ExampleRun &r) {
            const staticcrossword::StaticCrossword c =
                staticcrossword::readStaticCrosswordFile(r.saved(), staticcrossword::StatementRange::Player);
            QCOMPARE(docText(*c.statement), QStringLiteral("Completați careul."));
            // The grid began as 5 by 5 and was cut down to what the words use: four columns for
            // CASA and three rows for CAL.
            QCOMPARE(c.columns, 4);
            QCOMPARE(c.rows, 3);
            QString across, down;
            // at() takes the column first and the row second. The words are read back by walking
            // along the first row and then down the first column; the C at (0, 0) belongs to both,
            // which is why the vertical step typed just AL.
            for (int i = 0; i < 4; ++i)
                across += c.at(i, 0).letter;
            for (int j = 0; j < 3; ++j)
                down += c.at(0, j).letter;
            QCOMPARE(across, QStringLiteral("CASA"));
            QCOMPARE(down, QStringLiteral("CAL"));
            QCOMPARE(c.at(0, 0).horizontal, QStringLiteral("1"));
            QCOMPARE(c.at(0, 0).vertical, QStringLiteral("1"));
            QCOMPARE(int(c.horizontal.size()), 1);
            QCOMPARE(int(c.vertical.size()), 1);
            QCOMPARE(docText(*c.horizontal[0]), QStringLiteral("1. Locuință"));
            QCOMPARE(docText(*c.vertical[0]), QStringLiteral("1. Animal de călărie"));
        },
    };

    all[QStringLiteral("ReduvUreduz_Creator")] = {
        QStringLiteral("MenuItem22"),
        {
            typing(QStringLiteral("Scrieți enunțul: „Rezolvați rebusul; pe coloana colorată veți citi numele "
                                  "unui anotimp.”"),
                   "EntRebSc",
                   QStringLiteral("Rezolvați rebusul; pe coloana colorată veți citi numele unui anotimp.")),
            {QStringLiteral("Scrieți cuvântul cheie „VARA” și apăsați **CreareItemi**"),
             [](ExampleRun &r) {
                 // The key word has to be typed before the button creates the items: VARA has four
                 // letters, so the four words and descriptions cvhRS0 to cvhRS3 and dcvhrs0 to
                 // dcvhrs3 can be filled.
                 r.type(QStringLiteral("Edit2"), QStringLiteral("VARA"));
                 r.click(QStringLiteral("Button2"));
             }},
            {QStringLiteral("Înlocuiți CUVÂNTUL_CHEIE1 ... CUVÂNTUL_CHEIE4 cu: VULPE, MARE, ROUĂ, APĂ"),
             [](ExampleRun &r) {
                 // Word i must contain letter i of the key word, as the coloured column spells it:
                 // V in VULPE, A in MARE, R in ROUĂ, A in APĂ. Changing a word or the order breaks
                 // this.
                 const QStringList words{"VULPE", "MARE", "ROUĂ", "APĂ"};
                 for (int i = 0; i < words.size(); ++i)
                     r.type(QStringLiteral("cvhRS%1").arg(i), words[i]);
             }},
            {QStringLiteral("scrieți descrierile (de exemplu „Animal viclean din povești”)"),
             [](ExampleRun &r) {
                 // Only the first description comes from the guide, so it alone is compared with
                 // the saved file; of the others, the number is checked.
                 const QStringList descriptions{"Animal viclean din povești", "Apă întinsă și sărată",
                                                "Picături pe iarbă dimineața", "Lichid fără culoare"};
                 for (int i = 0; i < descriptions.size(); ++i)
                     r.type(QStringLiteral("dcvhrs%1").arg(i), descriptions[i]);
             }},
            pressing(QStringLiteral("Apăsați **VizualizareRebus**"), "Button3"),
            saving(QStringLiteral("apoi **SaveAs** cu numele „rebus_scolar.rbsc”"),
                   "Button1", QStringLiteral("rebus_scolar.rbsc")),
        },
        [](ExampleRun &r) {
            const schoolcrossword::SchoolCrossword c = schoolcrossword::readSchoolCrosswordFile(r.saved());
            QCOMPARE(docText(*c.statement),
                     QStringLiteral("Rezolvați rebusul; pe coloana colorată veți citi numele unui anotimp."));
            QCOMPARE(c.keyWord, QStringLiteral("VARA"));
            QCOMPARE(c.answers, QStringList({"VULPE", "MARE", "ROUĂ", "APĂ"}));
            QCOMPARE(int(c.descriptions.size()), 4);
            QCOMPARE(docText(*c.descriptions[0]), QStringLiteral("Animal viclean din povești"));
        },
    };

    all[QStringLiteral("SortareCC_Creator")] = {
        QStringLiteral("MenuItem38"),
        {
            typing(QStringLiteral("Scrieți enunțul: „Sortați cuvintele după partea de vorbire.”"),
                   "RichEdit3", QStringLiteral("Sortați cuvintele după partea de vorbire.")),
            counting(QStringLiteral("Alegeți **Nr.Coloane** 2 și apăsați **OK**"), "SpinBox1", 2, "Button1"),
            sortColumn(QStringLiteral("Antetul primei coloane: „Substantive”, cu itemii casă, pom, carte"), 0,
                       QStringLiteral("Substantive"), {"casă", "pom", "carte"}),
            sortColumn(QStringLiteral("al celei de-a doua: „Verbe”, cu itemii aleargă, citește"), 1,
                       QStringLiteral("Verbe"), {"aleargă", "citește"}),
            saving(QStringLiteral("Apăsați **Save AS** și dați numele „sortare_coloane.sccx”"),
                   "Button7", QStringLiteral("sortare_coloane.sccx")),
        },
        [](ExampleRun &r) {
            using columnsort::Reader;
            RichQuizDocument work;
            // The lambda fixes the reader argument so that the format's function fits the shape
            // the helper calls. The player's view is asked for, since that is what the example
            // promises.
            checkCountAndStatement(
                work, r.saved(), columnsort::readCount,
                [](RichQuizDocument &w, RichQuizDocument &t) { columnsort::readStatement(w, t, Reader::Player); }, 2,
                QStringLiteral("Sortați cuvintele după partea de vorbire."));
            if (QTest::currentTestFailed())
                return;
            const QList<QPair<QString, QStringList>> columns{{"Substantive", {"casă", "pom", "carte"}},
                                                             {"Verbe", {"aleargă", "citește"}}};
            for (int c = 0; c < columns.size(); ++c) {
                RichQuizDocument header;
                columnsort::readHeader(work, c, header, Reader::Player);
                QCOMPARE(docText(header), columns[c].first);
                QStringList items;
                // All the slots of a column are tried, not just as many as were typed. Unused ones
                // are dropped by readItem or isShownItem, so an item too many in the file makes
                // the lists differ instead of going unnoticed.
                for (int k = 0; k < columnsort::kItemSlots; ++k) {
                    RichQuizDocument item;
                    if (columnsort::readItem(work, c, k, item, Reader::Player) && columnsort::isShownItem(item))
                        items << docText(item);
                }
                QCOMPARE(items, columns[c].second);
            }
        },
    };

    all[QStringLiteral("TestAdevaratFals_Creator")] = {
        QStringLiteral("MenuItem18"),
        {
            typing(QStringLiteral("În **Activity Title** scrieți: „Stabiliți dacă afirmațiile sunt adevărate "
                                  "sau false.”"),
                   "RichEditor1", QStringLiteral("Stabiliți dacă afirmațiile sunt adevărate sau false.")),
            counting(QStringLiteral("Alegeți **Nr. Itemi** 3 și apăsați **OK**"), "SpinBox1", 3, "Button1"),
            trueOrFalse(0, QStringLiteral("Apa fierbe la 100 °C."), true),
            trueOrFalse(1, QStringLiteral("Luna este o stea."), false),
            trueOrFalse(2, QStringLiteral("Un an are 12 luni."), true),
            saving(QStringLiteral("Apăsați **Save  As** și dați numele „adevarat_fals.asfx”"),
                   "Button4", QStringLiteral("adevarat_fals.asfx")),
        },
        [](ExampleRun &r) {
            using truefalse::Reader;
            RichQuizDocument work;
            checkCountAndStatement(
                work, r.saved(), truefalse::readCount,
                [](RichQuizDocument &w, RichQuizDocument &t) { truefalse::readStatement(w, t, Reader::Player); }, 3,
                QStringLiteral("Stabiliți dacă afirmațiile sunt adevărate sau false."));
            if (QTest::currentTestFailed())
                return;
            const QStringList items{"Apa fierbe la 100 °C.", "Luna este o stea.", "Un an are 12 luni."};
            const QList<bool> flags{true, false, true};
            for (int i = 0; i < 3; ++i) {
                // Made anew for each item, so text of one statement cannot mix with the next.
                // readFlag needs a document to work in, and the scratch one keeps the item's text
                // apart from it.
                RichQuizDocument item, scratch;
                truefalse::readItem(work, i, item, Reader::Player);
                QCOMPARE(docText(item), items[i]);
                QCOMPARE(truefalse::readFlag(work, i, scratch), flags[i]);
            }
        },
    };

    all[QStringLiteral("TexteImaginiLacune_Creator")] = {
        QStringLiteral("MenuItem20"),
        {
            typing(QStringLiteral("În **Redactare Enunț Test** scrieți: „Soarele răsare la ____ și apune la ____.”"),
                   "red1", QStringLiteral("Soarele răsare la ____ și apune la ____.")),
            typing(QStringLiteral("În **RedactareCuvinteEtichete** scrieți două rânduri: „est;vest;nord;” și "
                                  "„vest;est;sud;”"),
                   "Memo4", QStringLiteral("est;vest;nord;\nvest;est;sud;")),
            pressing(QStringLiteral("Apăsați **CreareEtichete**"), "Button2"),
            {QStringLiteral("trageți prima casetă peste primul spațiu, a doua peste al doilea"),
             [](ExampleRun &r) {
                 auto *statement = r.control<QTextEdit>(QStringLiteral("red1"));
                 QVERIFY(statement);
                 // Box i goes to the i-th blank, counted from 0 by placeOf, so the first row of
                 // choices belongs to the first blank.
                 for (int i = 0; i < 2; ++i) {
                     // The place is looked up again for each box, after the previous drag, so the
                     // second target is right even if the editor scrolled meanwhile.
                     const QRect blank = placeOf(statement, QStringLiteral("____"), i);
                     QVERIFY(blank.isValid());
                     r.drag(r.control(QStringLiteral("ce%1").arg(i)), blank.topLeft());
                 }
             }},
            saving(QStringLiteral("Apăsați **Save As** și dați numele „soare.lbtt”"),
                   "Button3", QStringLiteral("soare.lbtt")),
        },
        [](ExampleRun &r) {
            RichQuizDocument statement;
            const labelled::LbttQuiz quiz = labelled::readLbttFile(r.saved(), statement);
            QCOMPARE(docText(statement), QStringLiteral("Soarele răsare la ____ și apune la ____."));
            QCOMPARE(int(quiz.boxes.size()), 2);
            QCOMPARE(quiz.boxes[0].choices, QStringLiteral("est;vest;nord;"));
            QCOMPARE(quiz.boxes[1].choices, QStringLiteral("vest;est;sud;"));
            // The exact pixel is not demanded. Both blanks stand in one sentence, and the first
            // box must have stayed to the left of the second.
            QVERIFY(quiz.boxes[0].X < quiz.boxes[1].X);
        },
    };

    return all;
}

QString guideSource(const QString &name)
{
    QFile f(QStringLiteral(ZANT_GUIDE_SOURCES "/") + name + QStringLiteral(".txt"));
    // A missing file gives an empty string; the example is then empty too and orderByExample
    // fails, as no step's words are found. The text is read as UTF-8, which the Romanian letters
    // in the steps' words need in order to match.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// One data-driven test with a row per guide source. A row fails at its first problem and the
// remaining guides are still followed.
class tst_GuideExamples : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Needed before any window opens: the step that plays the proverbs gets its player from
        // this registry by the extension ".ocpx".
        kit::registerAllKinds(kit::KindRegistry::instance());
        // No sound device: the recordings play on a stand-in.
        media::setPlaybackMaker([] { return std::make_unique<media::FakePlayback>(); });
    }
    void cleanupTestCase() { media::setPlaybackMaker({}); }

    // Each guide's example, step by step in the creator, makes the quiz it promises:
    // no step asks to save or discard what earlier steps did, nothing goes wrong, and
    // the saved file holds the statement, items and answers of the example.
    void exampleMakesThePromisedQuiz_data()
    {
        QTest::addColumn<QString>("guide");
        // The rows come from the folder and not from the table of examples, so a new guide is
        // tested as soon as its source is there and fails until it has steps.
        const QStringList names = QDir(QStringLiteral(ZANT_GUIDE_SOURCES))
                                      .entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        // Without this a wrong folder would give no rows, and nothing would have been followed.
        QVERIFY(!names.isEmpty());
        // Drops the four characters of ".txt": Eseu_Creator.txt becomes the row Eseu_Creator,
        // which is also the key of its example.
        for (const QString &n : names)
            QTest::newRow(qPrintable(n.chopped(4))) << n.chopped(4);
    }
    void exampleMakesThePromisedQuiz()
    {
        QFETCH(QString, guide);
        // Kept in a local because the example below is a reference into it. It is built anew for
        // each row, so no row sees what another did with it.
        const std::map<QString, Example> all = examples();
        const auto found = all.find(guide);
        QVERIFY2(found != all.end(), "the guide's example has no table of steps here");
        const Example &example = found->second;
        const QString text = test::guideExample(guideSource(guide));
        // A copy, since orderByExample sorts in place and the map is const.
        std::vector<GuideStep> steps = example.steps;
        test::orderByExample(text, steps);
        if (QTest::currentTestFailed())
            return;

        // Declared before the run, which keeps a reference to it: locals are destroyed in reverse
        // order, so the window goes first and the workspace after it.
        test::Workspace ws;
        // The files must exist before a step chooses them. Pictures are written as real images,
        // the recordings as "ID3 " and their own name, which gives each recording different bytes
        // for the checks to tell apart.
        for (const QString &f : example.files) {
            if (f.endsWith(QLatin1String(".jpg")))
                QVERIFY(test::examplePicture(0, 0).save(ws.path(f)));
            else
                test::touch(ws.path(f), "ID3 " + f.toUtf8());
        }
        ExampleRun run(ws, example.component);
        // A constructor cannot return a result, so a window that did not open is noticed here,
        // before the steps use it.
        if (QTest::currentTestFailed())
            return;
        for (const GuideStep &step : steps) {
            run.follow(step);
            if (QTest::currentTestFailed()) {
                // A failure inside a helper is reported at the helper's line; the words tell which
                // sentence of the guide was being followed.
                qWarning("while following „%s”", qPrintable(step.words));
                return;
            }
        }
        QVERIFY2(!run.saved().isEmpty(), "the example saves no file");
        // Messages that a step expected were taken off the list by expectMessage. What is left is
        // something the guide does not tell the user about, and it is shown in the failure.
        QVERIFY2(ws.messages.isEmpty(), qPrintable(ws.messages.join(QStringLiteral(" | "))));
        // The readers may throw on a file they cannot read. Caught here, this fails one guide with
        // the reason; an exception leaving the slot could end the whole test program.
        try {
            example.check(run);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }
};

// Provides main() with the application object that the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file; without it the class would not
// link.
QTEST_MAIN(tst_GuideExamples)
#include "tst_guideexamples.moc"
