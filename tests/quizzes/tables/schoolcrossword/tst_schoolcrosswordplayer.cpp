// The school crossword player driven through its widgets: opened through the kind
// registry as the opener does, typed into with key events, checked, solved, reset,
// zoomed; a damaged file keeps the window as it was.
#include "quizzes/tables/schoolcrossword/schoolcrosswordplayer.h"
#include "schoolcrosswordsamples.h"

#include "shared/crosscell/cellgrid.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/kitcore.h"
#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Drives the school crossword player from the outside: a test writes a crossword into its
// workspace, opens it through the kind registry, acts on cells and buttons, then reads back texts,
// colours and counters. The registry is filled once, before the first test, and open() depends on
// that. Text size and zoom live in TFReduvUreduz::shared() and outlast a window, so init() resets
// them before a test starts. cleanup() deletes the player windows before it drops the workspace
// that holds their files. Cells are addressed as column, then row, from zero.
void zantRegisterSchoolCrossword(zant::kit::KindRegistry &r);

using namespace zant;
using zant::crosscell::TeditM;

namespace {
const QStringList kAnswers{"MARE", "CER", "NOR"};
} // namespace

const auto click = zant::test::clickButton;

class TestSchoolPlayer : public QObject {
    Q_OBJECT
    std::unique_ptr<test::Workspace> ws;
    QWidget main;
    kit::KindRegistry registry;

    // Each call writes rebus.rbsc again, so a second open() in the same test replaces the file
    // under the first window. The cast gives null when the registry returns no window or one of
    // another class.
    TFReduvUreduz *open(const QString &key = QStringLiteral("ARC"), const QStringList &answers = kAnswers,
                        bool fromMargin = false)
    {
        const QString path = ws->path(QStringLiteral("rebus.rbsc"));
        schooltest::writeCrossword(path, key, answers);
        return qobject_cast<TFReduvUreduz *>(
            registry.openPlayer(QStringLiteral(".rbsc"), path, &main, fromMargin, &main));
    }
    static QRgb letter(const TFReduvUreduz *w, int c, int r) { return w->grid().letterColour(c, r); }
    // Types the solution into every visible cell.
    static void solve(TFReduvUreduz *w)
    {
        for (int c = 0; c < w->grid().columns(); ++c)
            for (int r = 0; r < w->grid().rows(); ++r)
                if (w->grid().cell(c, r))
                    w->grid().cell(c, r)->setText(QString(w->solution(c, r)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        zantRegisterSchoolCrossword(registry);
        main.resize(1200, 800);
    }
    void init()
    {
        ws = std::make_unique<test::Workspace>();
        // Opening a player raises zf by one, so without this reset the 13 expected after the first
        // open() would depend on the tests run before.
        TFReduvUreduz::shared() = SchoolPlayerState{};
    }
    void cleanup()
    {
        // main is a top-level widget too; the cast picks out the players and leaves it alone.
        // topLevelWidgets() returns its own list, which deleting a window does not change under
        // the loop.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TFReduvUreduz *>(w))
                delete w;
        ws.reset();
    }

    void openedThroughTheRegistry()
    {
        TFReduvUreduz *w = open();
        QVERIFY(w);
        QCOMPARE(FReduvUreduz.data(), w);
        QCOMPARE(registry.newest(QStringLiteral("TFReduvUreduz")), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("ReduvUREDUZ "));
        QCOMPARE(w->ffile, ws->path(QStringLiteral("rebus.rbsc")));
        QVERIFY(w->isVisible());
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(w->EntRebSc->GetAsText(), QStringLiteral("Completați rebusul: ăâîșț \r\n"));
        QVERIFY(w->EntRebSc->isReadOnly());
        QCOMPARE(w->Edit2->text(), QStringLiteral("ARC"));
        // An initializer list needs one element type and these pointers differ, hence the casts to
        // QWidget. Button4 comes up later, at the fourth check.
        for (QWidget *hidden : {static_cast<QWidget *>(w->Edit2), static_cast<QWidget *>(w->Panel10),
                                static_cast<QWidget *>(w->Button5), static_cast<QWidget *>(w->Button2),
                                static_cast<QWidget *>(w->Button3), static_cast<QWidget *>(w->Button4),
                                static_cast<QWidget *>(w->SB1), static_cast<QWidget *>(w->SB2)})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        QCOMPARE(w->dcvhrs.size(), size_t(3));
        // The descriptions stack from the top, each as high as its text.
        QCOMPARE(w->dcvhrs[1]->y(), w->dcvhrs[0]->geometry().bottom() + 3);
        QCOMPARE(w->dcvhrs[1]->GetAsText(), QStringLiteral("Descriere pentru cer "));
        QVERIFY(w->dcvhrs[1]->isReadOnly());
        QCOMPARE(w->cvhRS[2]->text(), QStringLiteral("NOR"));
        // The first player of the run shows the text one size up.
        QCOMPARE(TFReduvUreduz::shared().zf, 13);
        QCOMPARE(w->checks(), 0);
    }

    // Rows are shifted so that the key letters share a column. A has index 1 in MARE and R index 2
    // in CER, so the key column is 2, MARE starts at column 1 and CER at 0. NOR lacks the C of the
    // key and starts right of the key column, at 3, which makes the grid 3 + 3 = 6 columns wide.
    void gridOfTheKeyWord()
    {
        TFReduvUreduz *w = open();
        const auto &g = w->grid();
        QCOMPARE(g.columns(), 6);
        QCOMPARE(g.rows(), 3);
        // Indexed by row, then column, the reverse of grid().cell(). A star is a place without a
        // cell, and solution() gives a star there as well.
        const QStringList patterns{"*MARE*", "CER***", "***NOR"};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 6; ++c) {
                TeditM *cell = g.cell(c, r);
                QCOMPARE(w->solution(c, r), patterns[r][c]);
                if (patterns[r][c] == QLatin1Char('*')) {
                    // Never shown, never answered: no cell and no square there.
                    QVERIFY(!cell);
                    QCOMPARE(g.squareColour(c, r), QRgb(0));
                    continue;
                }
                QCOMPARE(cell->objectName(), QStringLiteral("ED_%1_%2").arg(c).arg(r));
                QVERIFY(cell->isVisible());
                QVERIFY(cell->hasSquare());
                QCOMPARE(cell->text(), QStringLiteral(" "));
                QCOMPARE(cell->maxLength(), 1);
                // Cells are 30 pixels wide at a step of 29, so neighbours overlap by one pixel:
                // column 1 covers x 29 to 58 and column 2 begins at 58.
                QCOMPARE(cell->geometry(), QRect(c * 29, r * 29, 30, 30));
            }
        QCOMPARE(g.cell(1, 0)->th.text(), QStringLiteral("1"));
        QCOMPARE(g.cell(0, 1)->th.text(), QStringLiteral("2"));
        QCOMPARE(g.cell(3, 2)->th.text(), QStringLiteral("3"));
        QCOMPARE(g.cell(2, 0)->th.text(), QString());
        // Key column 2: its squares take the column colour, the others the cell colour.
        QCOMPARE(g.squareColour(2, 0), QRgb(0xFF00FFFF));
        QCOMPARE(g.squareColour(2, 1), QRgb(0xFF00FFFF));
        QVERIFY(!g.cell(2, 2)); // row 3 has no cell in the key column
        QCOMPARE(g.squareColour(2, 2), QRgb(0));
        QCOMPARE(g.squareColour(1, 0), QRgb(0xFFFFFFFF));
    }

    void typingARowWithKeys()
    {
        TFReduvUreduz *w = open();
        // focusWidget() is null unless a window of the application is active, and the key events
        // below are sent to it.
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::mouseClick(w->grid().cell(1, 0), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w->grid().cell(1, 0));
        // The focus moves one cell right after a letter, so the receiver is asked for again at
        // each key; a pointer kept from before the loop would send the whole word to column 1.
        for (const char ch : QByteArray("MARE"))
            QTest::keyClick(QApplication::focusWidget(), ch);
        for (int c = 1; c <= 4; ++c)
            QCOMPARE(w->grid().cell(c, 0)->text(), QString(QStringLiteral("MARE")[c - 1]));
        // The last cell of the row keeps the focus: the cell right of it is hidden.
        QCOMPARE(QApplication::focusWidget(), w->grid().cell(4, 0));
        // A Romanian letter typed as a keyboard layout sends it.
        QTest::mouseClick(w->grid().cell(0, 1), Qt::LeftButton);
        test::typeText(QApplication::focusWidget(), QStringLiteral("Ț"));
        QCOMPARE(w->grid().cell(0, 1)->text(), QStringLiteral("Ț"));
        QCOMPARE(QApplication::focusWidget(), w->grid().cell(1, 1));
    }

    void checksAndTheSolution()
    {
        TFReduvUreduz *w = open();
        w->grid().cell(1, 0)->setText(QStringLiteral("M"));
        w->grid().cell(2, 0)->setText(QStringLiteral("a")); // lower case where the answer has "A"
        // Three checks must leave the solution button hidden; the fourth, after the loop, brings
        // it up.
        for (int i = 1; i <= 3; ++i) {
            click(w, "Button6");
            QCOMPARE(w->checks(), i);
            QVERIFY(!w->Button4->isVisible());
        }
        QCOMPARE(letter(w, 1, 0), kit::kCheckGreen);
        QCOMPARE(letter(w, 2, 0), kit::kCheckRed);
        QCOMPARE(letter(w, 3, 0), kit::kCheckRed); // still its blank
        // The row number keeps its colour.
        QCOMPARE(w->grid().cell(1, 0)->numberColour().rgba(), kit::kCheckBlack);
        click(w, "Button6");
        QVERIFY(w->Button4->isVisible());
        click(w, "Button4");
        QCOMPARE(w->grid().cell(2, 0)->text(), QStringLiteral("A"));
        QCOMPARE(letter(w, 2, 0), kit::kCheckRed); // colours stay until the next check
        click(w, "Button6");
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 3; ++r)
                if (w->grid().cell(c, r))
                    QCOMPARE(letter(w, c, r), kit::kCheckGreen);
        // "Resetare": counter 0, button hidden, empty grid with black letters.
        click(w, "Button7");
        QCOMPARE(w->checks(), 0);
        QVERIFY(!w->Button4->isVisible());
        QCOMPARE(w->grid().cell(2, 0)->text(), QStringLiteral(" "));
        QCOMPARE(letter(w, 2, 0), kit::kCheckBlack);
        // Button4 needs four checks again after the reset. Had the count gone on from 5, the first
        // of these clicks would show it.
        for (int i = 0; i < 3; ++i)
            click(w, "Button6");
        QVERIFY(!w->Button4->isVisible());
    }

    // The space in DE EL gets a visible cell of its own, at column 2. An untouched cell holds a
    // blank and so already matches, while column 0 still needs its D. Emptying the cell leaves a
    // zero-length text, which is not the blank asked for.
    void aSpaceInAnAnswerIsRightUntilTyped()
    {
        TFReduvUreduz *w = open(QStringLiteral("E"), {QStringLiteral("DE EL")});
        QCOMPARE(w->grid().cell(2, 0)->text(), QStringLiteral(" "));
        QVERIFY(w->grid().cell(2, 0)->isVisible());
        click(w, "Button6");
        QCOMPARE(letter(w, 2, 0), kit::kCheckGreen);
        QCOMPARE(letter(w, 0, 0), kit::kCheckRed);
        w->grid().cell(2, 0)->setText(QString()); // emptied by the student
        click(w, "Button6");
        QCOMPARE(letter(w, 2, 0), kit::kCheckRed);
    }

    // Choosing a colour leaves the squares as drawn; Button7 reads both boxes when it lays the
    // grid out, and wipes the typed M as well.
    void coloursTakeEffectAtResetare()
    {
        TFReduvUreduz *w = open();
        w->grid().cell(1, 0)->setText(QStringLiteral("M"));
        crosscell::setColour(w->ColorColoana, 0xFFFFFF00);
        crosscell::setColour(w->ColorCelula, 0xFFFFC0CB);
        QCOMPARE(w->grid().squareColour(2, 0), QRgb(0xFF00FFFF));
        click(w, "Button7");
        QCOMPARE(w->grid().squareColour(2, 0), QRgb(0xFFFFFF00));
        QCOMPARE(w->grid().squareColour(1, 0), QRgb(0xFFFFC0CB));
        QCOMPARE(w->grid().cell(1, 0)->text(), QStringLiteral(" "));
    }

    // zf is shared by the windows of a run: the first open shows 13, the second 14, and Button8
    // takes it back to 13 and reformats the window it was clicked in.
    void fontSizeLastsForTheRun()
    {
        TFReduvUreduz *first = open();
        QCOMPARE(TFReduvUreduz::shared().zf, 13);
        QCOMPARE(first->dcvhrs[0]->doc().element(0).FontSize(), 13);
        TFReduvUreduz *second = open();
        QCOMPARE(TFReduvUreduz::shared().zf, 14);
        QCOMPARE(second->EntRebSc->doc().element(0).FontSize(), 14);
        click(second, "Button8");
        QCOMPARE(TFReduvUreduz::shared().zf, 13);
        QCOMPARE(second->dcvhrs[2]->doc().element(0).FontSize(), 13);
        // Never below one.
        TFReduvUreduz::shared().zf = 1;
        click(second, "Button8");
        QCOMPARE(TFReduvUreduz::shared().zf, 1);
    }

    // Button9 adds 0.1 to the scale and Button10 takes 0.1 off. A new window is drawn at 1, yet
    // its first click starts from the zoom the run left behind: 1.2 - 0.1 = 1.1, where its own
    // scale would give 0.9.
    void gridZoomLastsForTheRun()
    {
        TFReduvUreduz *first = open();
        click(first, "Button9");
        click(first, "Button9");
        // Steps of 0.1 have no exact binary form, so the sum is compared with a tolerance. The
        // cell width follows as 30 * 1.2 = 36.
        QVERIFY(qAbs(first->gridScale() - 1.2) < 1e-9);
        QCOMPARE(first->grid().cell(1, 0)->width(), 36);
        TFReduvUreduz *second = open();
        QCOMPARE(second->gridScale(), 1.0); // scale 1 until its own first click
        QCOMPARE(second->grid().cell(1, 0)->width(), 30);
        click(second, "Button10");
        QVERIFY(qAbs(second->gridScale() - 1.1) < 1e-9);
        // "Resetare" lays the grid out again at the window's scale.
        click(second, "Button7");
        QCOMPARE(second->grid().cell(1, 0)->width(), 33);
        // From 1.1, fifteen steps of 0.1 would end at -0.4, so the scale has to stop at kMinZoom.
        for (int i = 0; i < 15; ++i)
            click(second, "Button10");
        QVERIFY(qAbs(second->gridScale() - kit::kMinZoom) < 1e-9);
    }

    // Two failures are covered: a file that is no rich document, and a sound document without
    // crossword markers. Either gives one message, and what was loaded before stays.
    void damagedFileKeepsTheWindow()
    {
        TFReduvUreduz *w = open();
        test::touch(ws->path(QStringLiteral("other.rbsc")), QByteArray("not a crossword"));
        w->ffile = ws->path(QStringLiteral("other.rbsc"));
        ws->clearMessages();
        w->loadClicked(&main);
        QCOMPARE(ws->messages.size(), 1);
        QCOMPARE(w->Edit2->text(), QStringLiteral("ARC"));
        QCOMPARE(w->grid().columns(), 6);

        RichQuizDocument foreign;
        foreign.AddText(QStringLiteral("un text fără marcaje"));
        foreign.SaveToFile(ws->path(QStringLiteral("foreign.rbsc")));
        w->ffile = ws->path(QStringLiteral("foreign.rbsc"));
        ws->clearMessages();
        w->loadClicked(&main);
        QCOMPARE(ws->messages, QStringList{QStringLiteral("Fișierul nu conține un rebus școlar.")});
        QCOMPARE(w->EntRebSc->GetAsText(), QStringLiteral("Completați rebusul: ăâîșț \r\n"));
    }

    // X is not in MARE and Y is not in CAL, so there is no key column: both rows start at column
    // 0, the width is that of the longer answer, 4, and no square takes the column colour. CAL
    // ends at column 2, which leaves (3, 1) without a cell.
    void noKeyLetterAnywhere()
    {
        TFReduvUreduz *w = open(QStringLiteral("XY"), {QStringLiteral("MARE"), QStringLiteral("CAL")});
        QCOMPARE(w->grid().columns(), 4);
        QCOMPARE(w->grid().cell(0, 0)->th.text(), QStringLiteral("1"));
        for (int c = 0; c < 4; ++c)
            QCOMPARE(w->grid().squareColour(c, 0), QRgb(0xFFFFFFFF));
        solve(w);
        click(w, "Button6");
        QCOMPARE(letter(w, 2, 1), kit::kCheckGreen);
        QVERIFY(!w->grid().cell(3, 1));
    }

    void grabs()
    {
        // Whether the variable is set decides the file name, not its value, so a scaled run does
        // not overwrite the picture of a plain one.
        const QString scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? QStringLiteral("15") : QStringLiteral("1");
        TFReduvUreduz *w = open(QStringLiteral("ȘCOALĂ"),
                                {QStringLiteral("PAȘI"), QStringLiteral("CARTE"), QStringLiteral("OCHI"),
                                 QStringLiteral("ALB"), QStringLiteral("LAC"), QStringLiteral("MĂR")});
        w->grid().cell(1, 0)->setText(QStringLiteral("P"));
        click(w, "Button6");
        QVERIFY(!test::grabToFile(w, QStringLiteral("school_player_") + scale).isEmpty());
    }
};

// QTEST_MAIN creates the QApplication before the test object, which has a QWidget member. The moc
// output is included below because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(TestSchoolPlayer)
#include "tst_schoolcrosswordplayer.moc"
