// The static crossword player driven through its widgets: opened through the kind
// registry as the opener does, typed into with key events, checked with its error
// count, solved, started again, zoomed and saved as a picture.
#include "quizzes/tables/staticcrossword/staticcrosswordplayer.h"
#include "staticcrosswordsamples.h"

#include "shared/crosscell/cellgrid.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/kitcore.h"
#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"
#include "tests/support/testsupport.h"

#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

void zantRegisterStaticCrossword(zant::kit::KindRegistry &r);

using namespace zant;

const auto click = zant::test::clickButton;

// The main window and the registry live for the whole run, while the workspace is new for each
// test. The player also keeps static state, so init() and cleanup() must reset both that and the
// windows.
class TestStaticPlayer : public QObject {
    Q_OBJECT
    std::unique_ptr<test::Workspace> ws;
    QWidget main;
    kit::KindRegistry registry;

    // Writes the sample afresh and opens it by its extension. The cast gives null if the registry
    // returned nothing or another kind of window. Each call uses the same path, so a second open()
    // in a test replaces the file of the first.
    TFRebusC *open(int nv = 1, int nh = 1)
    {
        const QString path = ws->path(QStringLiteral("rebus.crws"));
        statictest::writeCrossword(path, nv, nh);
        return qobject_cast<TFRebusC *>(registry.openPlayer(QStringLiteral(".crws"), path, &main, false, &main));
    }
    static QRgb letter(const TFRebusC *w, int c, int r) { return w->grid().letterColour(c, r); }

private Q_SLOTS:
    void initTestCase()
    {
        zantRegisterStaticCrossword(registry);
        main.resize(1200, 800);
    }
    void init()
    {
        ws = std::make_unique<test::Workspace>();
        // This state is static and outlives the windows, so the zoom set in one test would
        // otherwise carry over into the next.
        TFRebusC::shared() = StaticPlayerState{};
    }
    void cleanup()
    {
        // Guarded pointers are collected before anything is deleted. If deleting one window also
        // destroys another, its entry becomes null and the delete does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TFRebusC *>(w))
                windows << w;
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
        // The workspace goes last, after the windows that were opened on its files.
        ws.reset();
    }

    void openedThroughTheRegistry()
    {
        TFRebusC *w = open();
        QVERIFY(w);
        QCOMPARE(FRebusC.data(), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("EvaluatorRebusStatic"));
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(w->Label1->text(), QStringLiteral("ER ?"));
        QVERIFY(!w->Button4->isVisible());
        QVERIFY(w->SB1->isChecked());
        QCOMPARE(w->EnttRbss->GetAsText(),
                 QStringLiteral("Rebus: ăâîșț\r\nCuvinte pe Verticală\r\ndefiniția 1 \r\n"
                                "\r\nCuvinte pe Orizontală\r\ndefiniția 2 \r\n"));
        // The headings: Courier, bold.
        bool heading = false;
        for (const auto &e : w->EnttRbss->doc().elements())
            if (e->Text() == QStringLiteral("Cuvinte pe Verticală"))
                heading = e->FontName() == QStringLiteral("Courier") && (e->FontStyle() & fsBold);
        QVERIFY(heading);
    }

    void onlyLetterCellsShow()
    {
        TFRebusC *w = open();
        const auto &g = w->grid();
        QCOMPARE(g.columns(), 4);
        QCOMPARE(g.rows(), 3);
        // The sample has 4 * 3 = 12 places but only five letters: the whole first row and one cell
        // below its start.
        const QList<QPoint> letters{{0, 0}, {0, 1}, {1, 0}, {2, 0}, {3, 0}};
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r) {
                // Cells without a letter are never shown: they are not made.
                if (!letters.contains(QPoint(c, r))) {
                    QVERIFY(!g.cell(c, r));
                    QCOMPARE(g.squareColour(c, r), QRgb(0));
                    continue;
                }
                QVERIFY(g.cell(c, r)->isVisibleTo(w));
                QVERIFY(g.cell(c, r)->hasSquare());
                // Squares are 30 wide but stand 29 apart, so neighbours share a one-pixel border.
                // Cell (3, 0) starts at x = 87, y = 5.
                QCOMPARE(g.cell(c, r)->geometry(), QRect(29 * c, 29 * r + 5, 30, 30));
            }
        QCOMPARE(g.cell(0, 0)->tv.text(), QStringLiteral("1"));
        QCOMPARE(g.cell(0, 0)->th.text(), QStringLiteral("2"));
        QCOMPARE(g.squareColour(0, 0), QRgb(0xFFFFFF00));
        QCOMPARE(g.cell(0, 0)->text(), QString());
        // The A cell: fixed, showing its label's letter, its label hidden.
        QVERIFY(w->isFixed(3, 0));
        QVERIFY(!g.cell(3, 0)->isEnabled());
        QCOMPARE(g.cell(3, 0)->text(), QStringLiteral("A"));
        QVERIFY(g.cell(3, 0)->tv.isHidden());
        // The letter shown and the letter stored differ here: the player sees "A" while "X" is
        // kept for the solution.
        QCOMPARE(w->stored(3, 0), QStringLiteral("X"));
    }

    void typingWithKeys()
    {
        TFRebusC *w = open();
        auto *cell = w->grid().cell(0, 0);
        QTest::keyClick(cell, 'C');
        QCOMPARE(cell->text(), QStringLiteral("C"));
        // Asking TabItem3 for its focus child works even when the window is not active, as may
        // happen in an unattended run. Typing across moves one column to the right.
        QCOMPARE(w->TabItem3->focusWidget(), w->grid().cell(1, 0));
        QTest::keyClick(w->grid().cell(1, 0), 'a');
        QCOMPARE(w->grid().cell(1, 0)->text(), QStringLiteral("a"));
        QCOMPARE(w->TabItem3->focusWidget(), w->grid().cell(2, 0));
        // "V": down the column.
        QTest::mouseClick(w->SB2, Qt::LeftButton);
        // The cell still holds "C", and the new letter replaces it instead of being added. Focus
        // then goes to the row below, not to the next column.
        test::typeText(cell, QStringLiteral("Ș"));
        QCOMPARE(cell->text(), QStringLiteral("Ș"));
        QCOMPARE(w->TabItem3->focusWidget(), w->grid().cell(0, 1));
    }

    void checksCountErrors()
    {
        TFRebusC *w = open();
        w->grid().cell(0, 0)->setText(QStringLiteral("C"));
        w->grid().cell(1, 0)->setText(QStringLiteral("a")); // lower case where "A" is stored
        // Three checks are not enough to offer the solution; the fourth one below shows Button4.
        // The count is made anew each time, so it stays at 3 instead of adding up.
        for (int i = 1; i <= 3; ++i) {
            click(w, "Button3");
            QVERIFY(!w->Button4->isVisible());
        }
        // Wrong: (0,1) empty, (1,0) lower case, (2,0) empty. Hidden cells and the A cell
        // do not count.
        QCOMPARE(w->Label1->text(), QStringLiteral("Er= 3"));
        QCOMPARE(letter(w, 0, 0), kit::kCheckGreen);
        QCOMPARE(letter(w, 1, 0), kit::kCheckRed);
        QCOMPARE(letter(w, 3, 0), kit::kCheckBlack);
        click(w, "Button3");
        QVERIFY(w->Button4->isVisible());
        click(w, "Button4");
        QCOMPARE(w->grid().cell(1, 0)->text(), QStringLiteral("A"));
        // The solution also replaces the fixed cell's "A" with its stored letter.
        QCOMPARE(w->grid().cell(3, 0)->text(), QStringLiteral("X"));
        QCOMPARE(letter(w, 1, 0), kit::kCheckRed); // colours stay
        click(w, "Button3");
        QCOMPARE(w->Label1->text(), QStringLiteral("Er= 0"));
        // "RessetRebus": the counter at 0, the button hidden, empty black cells; the
        // label keeps its text.
        click(w, "Button14");
        QVERIFY(!w->Button4->isVisible());
        QCOMPARE(w->checks(), 0);
        QCOMPARE(w->Label1->text(), QStringLiteral("Er= 0"));
        QCOMPARE(w->grid().cell(1, 0)->text(), QString());
        QCOMPARE(letter(w, 1, 0), kit::kCheckBlack);
    }

    void cluePanelHeadings()
    {
        // Without vertical clues their heading is left out, while the horizontal heading stays
        // even with no clues under it.
        TFRebusC *w = open(0, 0);
        QCOMPARE(w->EnttRbss->GetAsText(), QStringLiteral("Rebus: ăâîșț\r\nCuvinte pe Orizontală\r\n"));
    }

    void zoomLastsForTheRun()
    {
        TFRebusC *first = open();
        click(first, "Button1");
        click(first, "Button1");
        // Each click adds 0.2, so two give 1.4. The tolerance is there because sums of 0.2 are not
        // exact in binary.
        QVERIFY(qAbs(first->scale() - 1.4) < 1e-9);
        TFRebusC *second = open();
        // A new window opens unscaled, but its first click continues from the zoom kept for the
        // run: 1.4 - 0.2 = 1.2, not 0.8.
        QCOMPARE(second->scale(), 1.0);
        click(second, "Button2");
        QVERIFY(qAbs(second->scale() - 1.2) < 1e-9);
        // Ten more steps from 1.2 would end below zero, so the lower limit has to stop them.
        for (int i = 0; i < 10; ++i)
            click(second, "Button2");
        QVERIFY(qAbs(second->scale() - kit::kMinZoom) < 1e-9);
    }

    void savesAPicture()
    {
        TFRebusC *w = open();
        // The answer already ends in ".PNG", yet ".png" is added to it, which is why the saved
        // file is "rebus.PNG.png".
        ws->dialogAnswers.push_back(ws->path(QStringLiteral("rebus.PNG")));
        click(w, "Button5");
        QCOMPARE(ws->dialogRequests.last().filter, QStringLiteral("Fișiere PNG(*.png)|*.PNG"));
        const QString saved = ws->path(QStringLiteral("rebus.PNG.png"));
        QVERIFY(QFile::exists(saved));
        QImageReader reader(saved);
        QCOMPARE(reader.format(), QByteArray("png"));
        QVERIFY(reader.size().width() > 200);
        ws->clearMessages();
        // No answer is queued this time, which stands for a cancelled dialog. The messages were
        // cleared before, so exactly this one must be present.
        click(w, "Button5"); // cancelled
        QCOMPARE(ws->messages, QStringList{QStringLiteral("Imaginea nu a fost salvată.")});
    }

    void damagedFileKeepsTheWindow()
    {
        TFRebusC *w = open();
        test::touch(ws->path(QStringLiteral("bad.crws")), QByteArray("xx"));
        // The path is set directly and loadClicked() called, so a window that already shows a
        // crossword meets a bad file. One message appears, and the old grid and statement must
        // remain.
        w->ffile = ws->path(QStringLiteral("bad.crws"));
        w->loadClicked(&main);
        QCOMPARE(ws->messages.size(), 1);
        QCOMPARE(w->grid().columns(), 4);
        QVERIFY(w->EnttRbss->GetAsText().startsWith(QStringLiteral("Rebus: ăâîșț")));
        // Before any loading: check and solution do nothing harmful.
        TFRebusC fresh;
        fresh.Button3Click();
        fresh.Button4Click();
        QCOMPARE(fresh.Label1->text(), QStringLiteral("Er= 0"));
    }

    void grabs()
    {
        // The scale goes into the picture's name, so runs with and without a scale factor do not
        // overwrite each other's grab.
        const QString scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? QStringLiteral("15") : QStringLiteral("1");
        TFRebusC *w = open(2, 2);
        w->grid().cell(0, 0)->setText(QStringLiteral("C"));
        // "Ă" is wrong where "A" is stored, so after the check the picture shows both a right and
        // a wrong letter.
        w->grid().cell(1, 0)->setText(QStringLiteral("Ă"));
        click(w, "Button3");
        QVERIFY(!test::grabToFile(w, QStringLiteral("static_player_") + scale).isEmpty());
    }
};

// The player is made of widgets, so this test needs the full QApplication.
QTEST_MAIN(TestStaticPlayer)
#include "tst_staticcrosswordplayer.moc"
