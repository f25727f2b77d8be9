// The dynamic crossword player driven through its widgets: opened through the kind
// registry as the opener does, laid out on a seeded generator, typed into, checked,
// revealed, zoomed and saved as a picture.
#include "quizzes/generated/rebusd/rebusdplayer.h"

#include "shared/crosscell/teditm.h"
#include "shared/core/random.h"
#include "shared/kit/kindregistry.h"
#include "shared/richedit/richeditor.h"
#include "tests/support/testsupport.h"

#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

// Drives the crossword player from outside: a crossword is written to disk, opened through the
// registry, then worked with named buttons while the grid, cells, legend and saved files are read
// back. A test calls open() first and, before it touches any cell, clicks Button1, because loading
// alone lays nothing out. Cells sit in one flat list, column after column, so a grid position and
// its widget are matched by column times row count plus row. The count of failed checks and the
// zoom factor live in a state shared by the player windows, which is why it is reset before each
// test.
void zantRegisterRebusD(zant::kit::KindRegistry &r);

using namespace zant;
using namespace zant::rebusd;
using zant::crosscell::TeditM;

namespace {
const QStringList kWords{"CARTE", "ELEV", "CLASA", "TABLA", "CRETA", "BANCA", "CAIET"};

// Builds the file from a statement and one description per word; the description is the
// lower-cased word after a fixed phrase, so tests can predict the legend, as in "Descriere cuvânt
// casa" for CASA.
void writeCrossword(const QString &path, const QStringList &words)
{
    RichQuizDocument st, out;
    st.AddText(QStringLiteral("Completați rebusul cu diacritice: ăâîșț."));
    // The builder takes raw pointers, so this vector owns the descriptions and has to outlive the
    // buildRebusD call; descs holds the same documents in the order of the words.
    std::vector<std::unique_ptr<RichQuizDocument>> owned;
    std::vector<RichQuizDocument *> descs;
    for (const QString &w : words) {
        owned.push_back(std::make_unique<RichQuizDocument>());
        owned.back()->AddText(QStringLiteral("Descriere cuvânt ") + w.toLower());
        descs.push_back(owned.back().get());
    }
    buildRebusD(out, st, words, descs);
    out.SaveToFile(path);
}

// Returns the widgets that belong to a word, column by column. The test on the grid comes first
// because positions outside every word hold a null pointer in cells(), which callers would
// otherwise dereference.
QList<TeditM *> wordCells(TFRebusD *w)
{
    QList<TeditM *> out;
    const CrosswordGrid &g = w->grid();
    for (int j = 0; j < g.ncn; ++j)
        for (int i = 0; i < g.nln; ++i)
            if (g.at(j, i).word)
                out << w->cells()[qsizetype(j) * g.nln + i];
    return out;
}

// Gives the colour with its alpha byte, so expected values are written as 0xFF followed by the RGB
// digits.
QRgb textColour(TeditM *c) { return c->palette().color(QPalette::Text).rgba(); }
} // namespace

const auto click = zant::test::clickButton;

class TestRebusDPlayer : public QObject {
    Q_OBJECT
    std::unique_ptr<test::Workspace> ws;
    QWidget main;
    kit::KindRegistry registry;

    // Writes the words to one fixed path in the workspace and opens that file. A second call in
    // the same test overwrites the file, while the earlier window stays open with what it has
    // already loaded. The result is null if the registry hands back nothing or another kind of
    // widget.
    TFRebusD *open(const QStringList &words = kWords)
    {
        const QString path = ws->path(QStringLiteral("rebus.rbdn"));
        writeCrossword(path, words);
        QWidget *w = registry.openPlayer(QStringLiteral(".rbdn"), path, &main, false, &main);
        auto *player = qobject_cast<TFRebusD *>(w);
        return player;
    }

private Q_SLOTS:
    void initTestCase()
    {
        zantRegisterRebusD(registry);
        main.resize(1200, 800);
    }
    void init()
    {
        ws = std::make_unique<test::Workspace>(2024);
        // The shared state outlives any window, so without this a count or zoom left by one test
        // would change when the next one offers the solution or how far it scales.
        TFRebusD::shared() = RebusDPlayerState{};
    }
    void cleanup()
    {
        // topLevelWidgets() returns a list of its own, so deleting windows inside the loop does
        // not disturb the iteration. Windows go before the workspace whose files they were opened
        // from.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TFRebusD *>(w))
                delete w;
        ws.reset();
    }

    void openedThroughTheRegistry()
    {
        TFRebusD *w = open();
        QVERIFY(w);
        QCOMPARE(FRebusD.data(), w);
        QCOMPARE(registry.newest(QStringLiteral("TFRebusD")), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Rebus Dinamic Vizualizator"));
        QCOMPARE(w->data().words, kWords);
        // Opening only loads: no grid and no legend until "Resetare".
        QVERIFY(w->grid().isEmpty());
        QVERIFY(w->cells().isEmpty());
        QCOMPARE(w->red1->GetAsText(), QString());
        QVERIFY(!w->Button13->isVisible());
        QVERIFY(!w->Button7->isVisible());
        QCOMPARE(w->TabControl1->currentIndex(), 0);
    }

    // Checks the layout against a separate engine run from the same seed, so the expected
    // arrangement is never written down. It holds only while the player takes random numbers in
    // the same order as the engine and gives it the same settings.
    void resetareLaysOutTheSeededCrossword()
    {
        TFRebusD *w = open();
        SetRandSeed(99);
        click(w, "Button1");
        const QStringList first = w->placedLines();
        // The click has already used up numbers from the generator, so the seed is set again to
        // give the engine the same starting point.
        SetRandSeed(99);
        CrosswordLayout engine({100, 100, 2, 8, 50, {}});
        QCOMPARE(first, engine.run(kWords).lines);
        QVERIFY(!w->grid().isEmpty());
        QCOMPARE(w->Label1->text(), QStringLiteral("Total cuvinte: 7"));
        // The picture is 30 pixels per cell: columns give the width and rows the height.
        QCOMPARE(w->aImage1->width(), w->grid().ncn * 30);
        QCOMPARE(w->aImage1->height(), w->grid().nln * 30);
        const QString legend = w->red1->GetAsText();
        // The legend opens with the statement, then lists the vertical words before the horizontal
        // ones, with numbering that starts at 1 in each list.
        QVERIFY(legend.startsWith(QStringLiteral("Completați rebusul cu diacritice: ăâîșț. \r\n \r\nCuvinte pe verticală:\r\n1. ")));
        QVERIFY(legend.contains(QStringLiteral("Cuvinte pe orizontală:\r\n1. Descriere cuvânt ")));
        for (TeditM *c : wordCells(w)) {
            QVERIFY(c->isVisibleTo(w));
            QCOMPARE(c->text(), QString());
        }
        QVERIFY(!w->solutionPicture().isNull());
        // A second press continues the sequence: another arrangement.
        click(w, "Button1");
        QVERIFY(w->placedLines() != first);
    }

    // Two words that cross give a 4 by 4 grid. A placed line reads row, column, direction and word
    // counted from 1, so "1::2_v_MASA" starts at column index 1, row index 0, which is cell 1 * 4
    // + 0 = 4, and "4::1_h_CASA" starts at cell 0 * 4 + 3 = 3.
    void numbersInFirstCells()
    {
        TFRebusD *w = open({"CASA", "MASA"});
        click(w, "Button1");
        QCOMPARE(w->placedLines(), (QStringList{"1::2_v_MASA", "4::1_h_CASA"}));
        TeditM *m = w->cells()[1 * 4 + 0];
        TeditM *c = w->cells()[0 * 4 + 3];
        // Vertical and horizontal numbers are separate labels with separate counts, so both words
        // here are number 1.
        QCOMPARE(m->tv.text(), QStringLiteral("1"));
        QCOMPARE(c->th.text(), QStringLiteral("1"));
        QCOMPARE(c->th.toolTip(), QStringLiteral("Descriere cuvânt casa"));
        QCOMPARE(w->cells()[0], nullptr); // a cell of no word is never shown, so not made
    }

    // Each solution is typed straight into its own cell, so the result does not depend on where
    // the focus moves after a letter.
    void rightAnswersGreenAndNotCounted()
    {
        TFRebusD *w = open();
        click(w, "Button1");
        const CrosswordGrid &g = w->grid();
        for (int j = 0; j < g.ncn; ++j)
            for (int i = 0; i < g.nln; ++i)
                if (g.at(j, i).word)
                    QTest::keyClicks(w->cells()[qsizetype(j) * g.nln + i], g.at(j, i).solution);
        click(w, "Button6");
        for (TeditM *c : wordCells(w))
            QCOMPARE(textColour(c), 0xFF008000u);
        QCOMPARE(TFRebusD::shared().nrez, 0);
    }

    // The comparison is case-sensitive: "m" for M turns red. CASA and MASA share one letter and so
    // fill 7 cells, 6 of them still empty here, yet the count rises by 1, since it counts checks
    // and not wrong cells.
    void lowerCaseIsWrong()
    {
        TFRebusD *w = open({"CASA", "MASA"});
        click(w, "Button1");
        TeditM *m = w->cells()[1 * 4 + 0];
        QTest::keyClicks(m, QStringLiteral("m"));
        click(w, "Button6");
        QCOMPARE(textColour(m), 0xFFFF0000u);
        QCOMPARE(TFRebusD::shared().nrez, 1);
    }

    // Follows the shared count through a new layout and a new window. Button7 stays hidden after
    // two failed checks, appears at the third, and is hidden again by a new layout, although the
    // count itself stays at 3.
    void thirdFailedCheckOffersTheSolution()
    {
        TFRebusD *w = open();
        click(w, "Button1");
        click(w, "Button6");
        click(w, "Button6");
        QVERIFY(!w->Button7->isVisible());
        click(w, "Button6");
        QCOMPARE(TFRebusD::shared().nrez, 3);
        QVERIFY(w->Button7->isVisible());
        click(w, "Button7");
        for (TeditM *c : wordCells(w))
            QVERIFY(!c->text().isEmpty());
        click(w, "Button1");
        QVERIFY(!w->Button7->isVisible());
        // The count lives for the whole run: a right check now shows it again.
        click(w, "Button7"); // hidden button: a direct click still reveals nothing new
        const CrosswordGrid &g = w->grid();
        for (int j = 0; j < g.ncn; ++j)
            for (int i = 0; i < g.nln; ++i)
                if (g.at(j, i).word)
                    w->cells()[qsizetype(j) * g.nln + i]->setText(g.at(j, i).solution);
        click(w, "Button6");
        // A check with every letter right does not add to the count, but it still shows the button
        // because the count is already 3.
        QCOMPARE(TFRebusD::shared().nrez, 3);
        QVERIFY(w->Button7->isVisible());
        // A new window shares the count.
        TFRebusD *w2 = open();
        click(w2, "Button1");
        // One check is enough in the new window, where a count of its own would have needed three.
        click(w2, "Button6");
        QVERIFY(w2->Button7->isVisible());
    }

    // With no cells laid out there is nothing to judge, so the press is not counted as a failed
    // check.
    void checkBeforeLayoutDoesNothing()
    {
        TFRebusD *w = open();
        click(w, "Button6");
        QCOMPARE(TFRebusD::shared().nrez, 0);
        QVERIFY(!w->Button7->isVisible());
    }

    void typingDirection_data()
    {
        QTest::addColumn<bool>("down");
        QTest::addRow("H moves along the row") << false;
        QTest::addRow("V moves down the column") << true;
    }
    // Types three letters from the first cell of a word and expects the focus on the fourth. Going
    // down, that is cell 1 * 4 + 3 = 7; going across, 3 * 4 + 3 = 15.
    void typingDirection()
    {
        QFETCH(bool, down);
        TFRebusD *w = open({"CASA", "MASA"});
        QApplication::setActiveWindow(w);
        // Keyboard focus is only given inside an active window, so the test waits for activation
        // before it lays out and focuses a cell.
        QVERIFY(QTest::qWaitForWindowActive(w));
        click(w, "Button1");
        if (down)
            QTest::mouseClick(test::findControl<QToolButton>(w, "SB2"), Qt::LeftButton);
        // MASA runs down column 2 (index 1), CASA across row 4 (index 3).
        TeditM *start = down ? w->cells()[1 * 4 + 0] : w->cells()[0 * 4 + 3];
        start->setFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(start));
        for (QChar ch : down ? QStringLiteral("MAS") : QStringLiteral("CAS"))
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        TeditM *expected = down ? w->cells()[1 * 4 + 3] : w->cells()[3 * 4 + 3];
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(expected));
        // The second letter shows the path taken: A stands in row index 1 of the column when going
        // down, and in column index 1 of the row when going across.
        QCOMPARE((down ? w->cells()[1 * 4 + 1] : w->cells()[1 * 4 + 3])->text(), QStringLiteral("A"));
    }

    // Each press gives a fresh arrangement, so several are tried. The limit is an upper bound, as
    // a layout may place fewer words than allowed.
    void maxWordsLimitsTheLayout()
    {
        TFRebusD *w = open();
        test::findControl<QSpinBox>(w, "MaxWords")->setValue(3);
        for (int k = 0; k < 5; ++k) {
            click(w, "Button1");
            QVERIFY(w->placedLines().size() <= 3);
        }
    }

    // Neither the ten-letter word nor the empty one can be placed. The legend still gets its
    // statement and both headings, with no entries under them, and a check on the empty grid is
    // not counted.
    void nothingPlaceable()
    {
        TFRebusD *w = open({"ABCDEFGHIJ", ""});
        click(w, "Button1");
        QVERIFY(w->grid().isEmpty());
        QCOMPARE(w->red1->GetAsText(), QStringLiteral("Completați rebusul cu diacritice: ăâîșț. \r\n \r\n"
                                                      "Cuvinte pe verticală:\r\nCuvinte pe orizontală:\r\n"));
        click(w, "Button6");
        QCOMPARE(TFRebusD::shared().nrez, 0);
    }

    // The factor is shared but the cell sizes belong to the window: the second window opens at
    // normal size, and its first zoom goes straight to 1.4 because the first window left 1.2.
    void zoomSharedFactor()
    {
        TFRebusD *w = open({"CASA", "MASA"});
        click(w, "Button1");
        TeditM *c = w->cells()[1 * 4 + 0];
        const int before = c->width();
        click(w, "Button3");
        QCOMPARE(TFRebusD::shared().zm, 1.2);
        QCOMPARE(c->width(), qRound(before * 1.2));
        TFRebusD *w2 = open({"CASA", "MASA"});
        click(w2, "Button1");
        QCOMPARE(w2->cells()[1 * 4 + 0]->width(), before); // a new window starts at 1 ...
        click(w2, "Button3");
        QCOMPARE(TFRebusD::shared().zm, 1.4); // ... and continues from the shared factor
        // Ten steps of 0.2 down from 1.4 would end at -0.6, so the expected 0.1 shows that the
        // factor stops at a lower bound.
        for (int k = 0; k < 10; ++k)
            click(w2, "Button4");
        QCOMPARE(TFRebusD::shared().zm, 0.1);
    }

    // The queued answers stand for what the user picks in the save dialog, and each has to be
    // queued before the click that uses it. A name without an extension is saved with ".png"
    // added.
    void savesThePicture()
    {
        TFRebusD *w = open({"CASA", "MASA"});
        click(w, "Button1");
        ws->dialogAnswers.push_back(ws->path(QStringLiteral("grila")));
        click(w, "Salvare");
        QCOMPARE(ws->dialogRequests.last().filter, QStringLiteral("Fișiere PNG(*.png)|*.PNG"));
        const QImage img(ws->path(QStringLiteral("grila.png")));
        QCOMPARE(img.size(), w->aImage1->size());
        ws->dialogAnswers.push_back(QString()); // cancelled
        click(w, "Salvare");
        QCOMPARE(test::listNames(ws->root()).filter(QStringLiteral(".png")), QStringList{"grila.png"});
        // A failed write says so.
        ws->dialogAnswers.push_back(ws->path(QStringLiteral("nu/exista/grila.png")));
        click(w, "Salvare");
        // The single message belongs to the failed write, so neither the good save nor the
        // cancelled one has reported anything.
        QCOMPARE(ws->messages.size(), 1);
    }

    // A load that fails must leave the window as it was. The first file has "zz" where a number is
    // expected, the second does not exist; each adds one message and the words stay those loaded
    // before.
    void damagedFileKeepsTheCrossword()
    {
        TFRebusD *w = open({"CASA", "MASA"});
        click(w, "Button1");
        const QString bad = ws->path(QStringLiteral("bad.rbdn"));
        RichQuizDocument doc;
        doc.AddMultiLineText(QStringLiteral("S \r\n@zz\r\n"));
        doc.SaveToFile(bad);
        w->ffile = bad;
        w->loadClicked(&main);
        QCOMPARE(ws->messages.size(), 1);
        QCOMPARE(ws->messages.first(), QStringLiteral("'zz' is not a valid integer value"));
        QCOMPARE(w->data().words, (QStringList{"CASA", "MASA"}));
        QVERIFY(!w->grid().isEmpty());
        w->ffile = ws->path(QStringLiteral("missing.rbdn"));
        w->loadClicked(&main);
        QCOMPARE(ws->messages.size(), 2);
        QCOMPARE(w->data().words, (QStringList{"CASA", "MASA"}));
    }

    // Three variants are asked for, and each appears twice, once as the exercise and once as its
    // solution. That gives 2 headings per variant, and 3 * 2 = 6 legends and 6 pictures.
    void variantSheet()
    {
        TFRebusD *w = open();
        QVERIFY(w->TabControl1->isTabVisible(2));
        test::findControl<QSpinBox>(w, "SpinBox1")->setValue(3);
        click(w, "Button5");
        QCOMPARE(w->Label2->text(), QStringLiteral("3"));
        QCOMPARE(w->TabControl1->currentWidget(), w->TabItem3);
        const QString sheet = w->red10->GetAsText();
        const QString name = QStringLiteral("   Nume ___________________ Prenume ___________________");
        for (int v = 1; v <= 3; ++v)
            QCOMPARE(sheet.count(QStringLiteral("Varianta %1").arg(v) + name), 2); // variant and its solution
        QCOMPARE(sheet.count(QStringLiteral("Soluii\r\n")), 3);
        // The solutions follow all the variants.
        QVERIFY(sheet.indexOf(QStringLiteral("Soluii")) > sheet.indexOf(QStringLiteral("Varianta 3") + name));
        QCOMPARE(sheet.count(QStringLiteral("Cuvinte pe verticală:")), 6);
        int pictures = 0;
        for (const auto &e : w->red10->constDoc().elements())
            pictures += e->kind() == ElementKind::Picture ? 1 : 0;
        QCOMPARE(pictures, 6);
        // The player tab shows the last variant's crossword.
        QVERIFY(!w->grid().isEmpty());
    }

    void studentHasNoVariantTab()
    {
        // The student setting is made before the window is opened, so that it is in force while
        // the window is built.
        ws->setStudent();
        TFRebusD *w = open();
        QVERIFY(!w->TabControl1->isTabVisible(2));
        QVERIFY(!w->Panel1->isVisibleTo(w));
    }

    // Fills only every second row before the check, so that the picture can show right and
    // unanswered cells together.
    void grabs()
    {
        TFRebusD *w = open();
        click(w, "Button1");
        const CrosswordGrid &g = w->grid();
        for (int j = 0; j < g.ncn; ++j)
            for (int i = 0; i < g.nln; i += 2)
                if (g.at(j, i).word)
                    w->cells()[qsizetype(j) * g.nln + i]->setText(g.at(j, i).solution);
        click(w, "Button6");
        // The pixel ratio is part of the file name, so runs at different screen scales do not
        // overwrite each other's pictures.
        const QString scale = QString::number(w->devicePixelRatioF());
        QVERIFY(!test::grabToFile(w, QStringLiteral("rebusd_player_") + scale).isEmpty());
        w->SpinBox1->setValue(2);
        click(w, "Button5");
        test::grabToFile(w, QStringLiteral("rebusd_sheet_") + scale);
    }
};

QTEST_MAIN(TestRebusDPlayer)
#include "tst_rebusdplayer.moc"
