// The school crossword creator driven through its widgets: a quiz typed with key and
// mouse events, previewed, saved through the dialog and back through the path box,
// reopened; the refusals and the guide; a file made here played to the end.
#include "quizzes/tables/schoolcrossword/schoolcrosswordplayer.h"
#include "quizzes/tables/schoolcrossword/schoolcrosswordcreator.h"
#include "quizzes/tables/schoolcrossword/schoolcrosswordformat.h"
#include "schoolcrosswordsamples.h"

#include "shared/crosscell/cellgrid.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"
#include "tests/support/testsupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Called once, in initTestCase(); the menu entry and the ".rbsc" extension are then looked up in
// the registry.
void zantRegisterSchoolCrossword(zant::kit::KindRegistry &r);

using namespace zant;
using namespace zant::schoolcrossword;

const auto click = zant::test::clickButton;

// The registry and the main window serve the whole run; the workspace and the shared state of both
// windows are made anew for each test.
class TestSchoolCreator : public QObject {
    Q_OBJECT
    std::unique_ptr<test::Workspace> ws;
    QWidget main;
    kit::KindRegistry registry;

    // Gives null when the entry opens anything but the creator.
    TFReduvUreduzCreator *fromMenu()
    {
        return qobject_cast<TFReduvUreduzCreator *>(registry.openWindow(QStringLiteral("MenuItem22"), &main));
    }
    // Empties the box and fills it with key events instead of setText(), so whatever listens to
    // typing runs as it does for a user.
    static void retype(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        test::typeText(box, text);
    }
    // Key word ARC, answers MARE, CER, NOR and a description per row, all typed.
    void typeQuiz(TFReduvUreduzCreator *w)
    {
        // The key word must come before the click: Button2 makes one row per character, and the
        // placeholder would give twelve rows instead of three.
        retype(w->Edit2, QStringLiteral("ARC"));
        click(w, "Button2");
        const QStringList answers{"MARE", "CER", "NOR"};
        for (int i = 0; i < 3; ++i) {
            retype(w->cvhRS[size_t(i)], answers[i]);
            w->dcvhrs[size_t(i)]->setFocus();
            // Ctrl+End goes behind the placeholder text, which therefore stays: the row ends up as
            // its placeholder followed by the typed letter.
            QTest::keyClick(w->dcvhrs[size_t(i)], Qt::Key_End, Qt::ControlModifier);
            test::typeText(w->dcvhrs[size_t(i)], QStringLiteral("ă"));
        }
        w->EntRebSc->setFocus();
        QTest::keyClick(w->EntRebSc, Qt::Key_End, Qt::ControlModifier);
        test::typeText(w->EntRebSc, QStringLiteral("Găsiți cuvântul"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Done here and not in init(), which runs before each test and would register the same
        // windows again.
        zantRegisterSchoolCrossword(registry);
        main.resize(1200, 800);
    }
    void init()
    {
        ws = std::make_unique<test::Workspace>();
        // This state outlives the windows. Without the reset, the zoom reached in one test would
        // be the starting zoom of the next.
        TFReduvUreduzCreator::shared() = SchoolCreatorState{};
        TFReduvUreduz::shared() = SchoolPlayerState{};
    }
    void cleanup()
    {
        // Guarded pointers, because deleting one window may take another of the list with it; that
        // entry is then null, and deleting null does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TFReduvUreduzCreator *>(w) || qobject_cast<TFReduvUreduz *>(w))
                windows << w;
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
        // The workspace goes last, when no window is left that could still use it.
        ws.reset();
    }

    void startsWithThePlaceholders()
    {
        TFReduvUreduzCreator *w = fromMenu();
        QVERIFY(w);
        QCOMPARE(FReduvUreduzCreator.data(), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("School puzzle Maker"));
        QCOMPARE(w->Edit2->text(), QStringLiteral("CUVÂNT_CHEIE"));
        QVERIFY(w->EntRebSc->GetAsText().startsWith(
            QStringLiteral("Enunț rebus școlar. Textul poate fi redactat cu instrumentele din ToolBar\r\n")));
        // There is nothing to preview before Button2 has made the rows.
        QVERIFY(!w->Button3->isEnabled());
        // The path box stays hidden, as a window opened from the menu has no file yet.
        QVERIFY(!w->Edit1->isVisible());
        click(w, "Button2");
        // Each character of the key word gets a row, the underscore too: CUVÂNT_CHEIE has twelve.
        QCOMPARE(w->cvhRS.size(), size_t(12));
        QCOMPARE(w->cvhRS[0]->text(), QStringLiteral("CUVÂNTUL_CHEIE1"));
        QCOMPARE(w->cvhRS[11]->text(), QStringLiteral("CUVÂNTUL_CHEIE12"));
        QCOMPARE(w->dcvhrs[0]->GetAsText(), QStringLiteral("1. Descriere cuvânt 1\r\n\r\n\r\n"));
        // Rows are 100 high, so row 3 begins at y = 300. Its description begins 5 to the right of
        // the answer, at 5 + 150 + 5 = 160.
        QCOMPARE(w->cvhRS[3]->geometry(), QRect(5, 300, 150, 100));
        QCOMPARE(w->dcvhrs[3]->geometry().topLeft(), QPoint(160, 300));
        QVERIFY(w->Button3->isEnabled());
    }

    void buildPreviewSaveAndReopen()
    {
        TFReduvUreduzCreator *w = fromMenu();
        typeQuiz(w);
        click(w, "Button3");
        // A stands at index 1 of MARE and R at index 2 of CER, so the key column is 2. NOR has no
        // C and begins behind that column, at 3, and its three letters end the grid at column 5.
        QCOMPARE(w->grid().columns(), 6);
        // Cells are addressed by column, then row: MARE begins in column 1 of row 0.
        QCOMPARE(w->grid().cell(1, 0)->text(), QStringLiteral("M")); // the preview keeps the letters
        // Column 2 is the key column, which has a colour of its own.
        QCOMPARE(w->grid().squareColour(2, 1), QRgb(0xFF00FFFF));

        ws->dialogAnswers.push_back(ws->path(QStringLiteral("ZiDurerivi/Dorurerod/test")));
        click(w, "Button1");
        QCOMPARE(ws->dialogRequests.last().filter, QStringLiteral("Fișiere RebusClasic(*.rbsc)|*.RBSC"));
        QCOMPARE(ws->dialogRequests.last().directory, ws->path(QStringLiteral("ZiDurerivi/Dorurerod")));
        const QString saved = ws->path(QStringLiteral("ZiDurerivi/Dorurerod/test.rbsc"));
        QVERIFY(QFile::exists(saved));
        // A save through the dialog succeeds without a message, unlike the one through Button7
        // further down.
        QVERIFY(ws->messages.isEmpty());
        SchoolCrossword back = readSchoolCrosswordFile(saved);
        QCOMPARE(back.keyWord, QStringLiteral("ARC"));
        QCOMPARE(back.answers, QStringList({"MARE", "CER", "NOR"}));
        // The typed letter stands behind the placeholder's three line breaks; the blank after it
        // is added by the writer.
        QCOMPARE(back.descriptions[2]->GetAsText(), QStringLiteral("3. Descriere cuvânt 3\r\n\r\n\r\nă "));
        QVERIFY(back.statement->GetAsText().contains(QStringLiteral("Găsiți cuvântul")));

        // Reopened through the creator protocol once the saving window is closed (an
        // open one that holds the file would come forward): everything in place, the
        // grid not laid out.
        QVERIFY(w->close());
        auto *again = qobject_cast<TFReduvUreduzCreator *>(
            registry.openCreator(QStringLiteral(".rbsc"), saved, &main, &main));
        QVERIFY(again && again != w);
        QCOMPARE(again->Edit1->text(), saved);
        QCOMPARE(again->Edit2->text(), QStringLiteral("ARC"));
        QCOMPARE(again->cvhRS[1]->text(), QStringLiteral("CER"));
        QCOMPARE(again->dcvhrs[0]->GetAsText(), QStringLiteral("1. Descriere cuvânt 1\r\n\r\n\r\nă "));
        // Loading fills the boxes only; the grid has no columns until Button3 is clicked.
        QCOMPARE(again->grid().columns(), 0);

        // "Salvare ZANT" writes back to the same path, says so and closes.
        retype(again->cvhRS[1], QStringLiteral("CERC"));
        // Button7 ends with the window closed and deleted, so it is watched through a guarded
        // pointer and again must not be used afterwards.
        QPointer<TFReduvUreduzCreator> guard(again);
        click(again, "Button7");
        QCOMPARE(ws->messages, QStringList{QStringLiteral("Resursa a fost actualizată")});
        // The deletion may come only when the event loop runs, hence the waiting check.
        QTRY_VERIFY(guard.isNull());
        back = readSchoolCrosswordFile(saved);
        QCOMPARE(back.answers[1], QStringLiteral("CERC"));
        // Two blanks now: each write adds one, and this text has been written twice.
        QCOMPARE(back.descriptions[0]->GetAsText(), QStringLiteral("1. Descriere cuvânt 1\r\n\r\n\r\nă  "));
    }

    void saveAsNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("bare") << QStringLiteral("test") << QStringLiteral("test.rbsc");
        QTest::newRow("with ext") << QStringLiteral("test.rbsc") << QStringLiteral("test.rbsc");
        // Only the lower-case extension is recognised, so the name gets a second one.
        QTest::newRow("upper") << QStringLiteral("test.RBSC") << QStringLiteral("test.RBSC.rbsc");
    }
    void saveAsNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        TFReduvUreduzCreator *w = fromMenu();
        typeQuiz(w);
        ws->dialogAnswers.push_back(ws->path(typed));
        click(w, "Button1");
        QVERIFY(QFile::exists(ws->path(written)));
    }

    void refusalsKeepTheWork()
    {
        TFReduvUreduzCreator *w = fromMenu();
        // Saving before "CreareItemi": twelve key letters, no rows.
        ws->dialogAnswers.push_back(ws->path(QStringLiteral("x")));
        click(w, "Button1");
        QCOMPARE(ws->messages.size(), 1);
        QVERIFY(ws->messages[0].startsWith(QStringLiteral("Cuvântul cheie are 12 litere, dar sunt 0 cuvinte.")));
        QVERIFY(!QFile::exists(ws->path(QStringLiteral("x.rbsc"))));
        QCOMPARE(ws->dialogAnswers.size(), size_t(1)); // refused before the dialog
        ws->dialogAnswers.clear();
        // The key word edited after the rows were made: no preview of rows that do not exist.
        typeQuiz(w);
        // Four letters now stand against three rows, and the preview must refuse instead of
        // reaching for a fourth.
        retype(w->Edit2, QStringLiteral("ARCE"));
        ws->clearMessages();
        click(w, "Button3");
        QCOMPARE(ws->messages.size(), 1);
        QCOMPARE(w->grid().columns(), 0);
        // A cancelled dialog says so and writes nothing.
        retype(w->Edit2, QStringLiteral("ARC"));
        ws->clearMessages();
        // No answer is queued, which the dialog treats as cancelled.
        click(w, "Button1");
        QCOMPARE(ws->messages, QStringList{QStringLiteral("Rebusul nu a fost salvat.")});
        // "Salvare ZANT" of a window opened from the menu: no path, the window stays.
        ws->clearMessages();
        click(w, "Button7");
        QCOMPARE(ws->messages.size(), 1);
        QVERIFY(w->isVisible());
        // A cancelled "Incarcare" keeps what was typed.
        test::QuestionAnswerer answer(QMessageBox::Discard); // the typed rows may go
        click(w, "Button5");
        QCOMPARE(answer.asked.size(), 1);
        QCOMPARE(w->Edit2->text(), QStringLiteral("ARC"));
        QCOMPARE(w->cvhRS[0]->text(), QStringLiteral("MARE"));
        // A foreign file is refused and the rows stay.
        test::touch(ws->path(QStringLiteral("bad.rbsc")), QByteArray("xx"));
        // The answerer above is still in place, so its Discard also serves this second click.
        ws->dialogAnswers.push_back(ws->path(QStringLiteral("bad.rbsc")));
        ws->clearMessages();
        click(w, "Button5");
        QCOMPARE(ws->messages.size(), 1);
        // The rows may be replaced only after the file has been read whole; a failed read leaves
        // all three.
        QCOMPARE(w->cvhRS.size(), size_t(3));
    }

    void zoomShrinksOnly()
    {
        TFReduvUreduzCreator *w = fromMenu();
        typeQuiz(w);
        click(w, "Button3");
        click(w, "Button6");
        // Compared with a tolerance, since tenths have no exact binary form.
        QVERIFY(qAbs(w->gridScale() - 0.9) < 1e-9);
        // 27 is nine tenths of 30.
        QCOMPARE(w->grid().cell(1, 0)->width(), 27);
        TFReduvUreduzCreator *second = fromMenu();
        typeQuiz(second);
        click(second, "Button6");
        // The second window goes on from the scale the first one left, because the scale is in the
        // shared state. The step is 0.1 taken away, not a factor: 0.9 * 0.9 would give 0.81.
        QVERIFY(qAbs(second->gridScale() - 0.8) < 1e-9);
    }

    void guideAndFormatToolbar()
    {
        TFReduvUreduzCreator *w = fromMenu();
        click(w, "Button4");
        QCOMPARE(ws->messages,
                 QStringList{ws->guideMissing(QStringLiteral("ReduvUreduz_Creator.pdf"))});
        // With a file at this path the same button opens the guide; the launch is recorded in the
        // workspace, where the next check counts it.
        test::touch(ws->path(QStringLiteral("RODave/Helps/ReduvUreduz_Creator.pdf")));
        click(w, "Button4");
        QCOMPARE(ws->launched().calls.size(), 1);
        click(w, "Button2");
        // The click goes to the viewport, the part of a scrolling editor that receives mouse
        // events.
        QTest::mouseDClick(w->dcvhrs[2]->viewport(), Qt::LeftButton);
        // There is one format toolbar for the whole window, and it moves to the editor that was
        // double-clicked.
        QCOMPARE(w->ftbar->editor(), w->dcvhrs[2]);
        QTest::mouseDClick(w->EntRebSc->viewport(), Qt::LeftButton);
        QCOMPARE(w->ftbar->editor(), w->EntRebSc);
    }

    void playedToTheEnd()
    {
        TFReduvUreduzCreator *w = fromMenu();
        typeQuiz(w);
        const QString path = ws->path(QStringLiteral("ZiDurerivi/Dorurerod/joc.rbsc"));
        ws->dialogAnswers.push_back(path);
        click(w, "Button1");
        auto *player =
            qobject_cast<TFReduvUreduz *>(registry.openPlayer(QStringLiteral(".rbsc"), path, &main, true, &main));
        QVERIFY(player);
        QVERIFY(!(player->windowFlags() & Qt::WindowStaysOnTopHint)); // from a margin: centred only
        // The layout of ARC again, with a star for a square outside the words; these squares have
        // no cell to type in.
        const QStringList rows{"*MARE*", "CER***", "***NOR"};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 6; ++c)
                if (rows[r][c] != QLatin1Char('*'))
                    player->grid().cell(c, r)->setText(QString(rows[r][c]));
        // Replaces the R of NOR by a wrong letter, the one square that must turn red.
        player->grid().cell(5, 2)->setText(QStringLiteral("X"));
        // Button6 checks the answers; the letter colours are read only after it.
        QTest::mouseClick(player->Button6, Qt::LeftButton);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 6; ++c)
                if (player->grid().cell(c, r))
                    QCOMPARE(player->grid().letterColour(c, r),
                             c == 5 && r == 2 ? kit::kCheckRed : kit::kCheckGreen);
    }

    void grabs()
    {
        // Only the presence of the variable is looked at, not its value: any setting gives the
        // file names the ending 15.
        const QString scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? QStringLiteral("15") : QStringLiteral("1");
        TFReduvUreduzCreator *w = fromMenu();
        typeQuiz(w);
        click(w, "Button3");
        QVERIFY(!test::grabToFile(w, QStringLiteral("school_creator_") + scale).isEmpty());
    }
};

QTEST_MAIN(TestSchoolCreator)
#include "tst_schoolcrosswordcreator.moc"
