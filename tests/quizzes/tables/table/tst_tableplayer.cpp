// The table quiz player opened through the kind registry: cells and their kinds,
// answering and marking, the answer button at the sixth failed check, reset, zoom,
// cell font, keypad, the teacher's variant generator and damaged files.
#include "quizzes/tables/table/tableplayer.h"

#include "shared/core/appcontext.h"
#include "shared/core/random.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/richeditor.h"
#include "tablesamples.h"
#include "tests/support/testsupport.h"

#include <QGraphicsView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

// Opens the table quiz player through the kind registry and works it with mouse clicks and key
// presses, comparing the cells with the engine's values. Before each test init() builds a
// workspace, a registry, a main window and a sample quiz with a fixed, an answer and a hidden
// cell; cleanup() takes them down. Tests that need known numbers set the random seed and repeat
// the draw themselves. The zoom factor outlives a window, so init() sets it back.
void zantRegisterTable(zant::kit::KindRegistry &r);

using namespace zant;
using namespace zant::tables;
using zant::test::grabAt;
using zant::tables::test::sampleCells;
using zant::tables::test::writeSampleQuiz;

namespace {

// The colour comes from the palette's text role with its alpha included, so the expected values
// start with 0xFF. Colours set through a style sheet would not be seen here.
QRgb textColour(QLineEdit *e)
{
    return e->palette().color(QPalette::Text).rgba();
}

} // namespace

class tst_TablePlayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void opensThroughRegistryWithSeededValues();
    void checksAnswersWithColours();
    void answerButtonAtSixthFailedCheck();
    void resetDrawsNewVariant();
    void quizWithoutAnswerCellsMarksNothing();
    void zoomIsRunWideAndBounded();
    void cellFontStepsWithLowerBound();
    void keypadTypesIntoFocusedCell();
    void variantGeneratorStacksPictures();
    void studentHasNoVariantGenerator();
    void damagedFileKeepsWindow();
    void missingFileSaysSo();
    void grabs();
    void demoSample();

private:
    TFTabelTest *open(const QString &file);
    zant::test::Workspace *ws = nullptr;
    kit::KindRegistry *reg = nullptr;
    QWidget *mainWindow = nullptr;
    QString quizPath;
};

void tst_TablePlayer::init()
{
    ws = new zant::test::Workspace(4242);
    // openPlayer() finds a player by file extension, so the table kind has to be registered before
    // any test opens a file.
    reg = new kit::KindRegistry;
    zantRegisterTable(*reg);
    mainWindow = new QWidget;
    mainWindow->resize(800, 600);
    quizPath = ws->path(QStringLiteral("ZiDurerivi/Dorurerod/tabel.ctbl"));
    writeSampleQuiz(quizPath, 1, 3, sampleCells());
    // The factor belongs to the run and not to a window. Without this line a zoom test would pass
    // its last factor on to the tests after it.
    kit::runState<TableRunState>().z = 1.0;
}

// Goes in the reverse order of init(), so the registry and the workspace still exist while the
// main window is taken down.
void tst_TablePlayer::cleanup()
{
    delete mainWindow;
    delete reg;
    delete ws;
}

// Gives null unless the window has the right class and is also the one FTabelTest points to, so a
// test's QVERIFY(p) covers both.
TFTabelTest *tst_TablePlayer::open(const QString &file)
{
    QWidget *w = reg->openPlayer(QStringLiteral(".ctbl"), file, mainWindow, false, mainWindow);
    auto *p = qobject_cast<TFTabelTest *>(w);
    return p && p == FTabelTest.data() ? p : nullptr;
}

void tst_TablePlayer::opensThroughRegistryWithSeededValues()
{
    // The variant is drawn while the quiz opens, so the seed must be set before open(). Setting it
    // again afterwards makes the single Random(10) below return the draw that K00 got.
    SetRandSeed(99);
    TFTabelTest *p = open(quizPath);
    QVERIFY(p);
    QCOMPARE(p->windowTitle(), QStringLiteral("Test: Completează Tabelul"));
    QCOMPARE(p->ffile, quizPath);
    SetRandSeed(99);
    const int k0 = 5 + Random(10);
    QCOMPARE(p->cells().size(), size_t(3));
    QLineEdit *c0 = p->cells()[0];
    QLineEdit *c1 = p->cells()[1];
    QLineEdit *c2 = p->cells()[2];
    QCOMPARE(c0->text(), QString::number(k0));
    QVERIFY(c0->isReadOnly());
    QVERIFY(c1->text().isEmpty());
    QVERIFY(!c1->isReadOnly());
    QVERIFY(c2->isHidden());
    QCOMPARE(c0->pos(), QPoint(20, 30));
    QCOMPARE(c1->size(), QSize(50, 22));
    // The expected values exist from the start, also for the hidden cell, while the answer cell
    // shows nothing. If the draw were 3, K00 would be 8, and the two values here 16 and 8.
    QCOMPARE(p->engine().rct[1], QString::number(2 * k0));
    QCOMPARE(p->engine().rct[2], QString::number(k0));
    QVERIFY(p->red1->GetAsText().startsWith(QStringLiteral("Completați tabelul: ă â î ș ț\r\n")));
    QCOMPARE(p->red1->width(), 600);
    QVERIFY(p->Button13->isHidden());
}

void tst_TablePlayer::checksAnswersWithColours()
{
    TFTabelTest *p = open(quizPath);
    QVERIFY(p);
    QLineEdit *c1 = p->cells()[1];
    const QString right = p->engine().rct[1];
    // Types a sum instead of the number, for example "1+15" for 16, so the check has to compare
    // values and not texts.
    QTest::keyClicks(c1, QStringLiteral("1+") + QString::number(right.toInt() - 1));
    QTest::mouseClick(p->Button1, Qt::LeftButton);
    QCOMPARE(textColour(c1), QRgb(0xFF008000));
    QCOMPARE(textColour(p->cells()[0]), QRgb(0xFF000000));
    QCOMPARE(p->engine().nerr, 0);
    c1->clear();
    // Zero can never be right here: K00 is at least 5, so its double is at least 10.
    QTest::keyClicks(c1, QStringLiteral("0"));
    QTest::mouseClick(p->Button1, Qt::LeftButton);
    QCOMPARE(textColour(c1), QRgb(0xFFFF0000));
    QCOMPARE(p->engine().nerr, 1);
}

void tst_TablePlayer::answerButtonAtSixthFailedCheck()
{
    TFTabelTest *p = open(quizPath);
    QVERIFY(p);
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(p->Button1, Qt::LeftButton); // empty answer: wrong
    QVERIFY(p->Button13->isHidden());
    QTest::mouseClick(p->Button1, Qt::LeftButton);
    QVERIFY(!p->Button13->isHidden());
    // The button only fills in the expected text; the cell turns green at the next check.
    QTest::mouseClick(p->Button13, Qt::LeftButton);
    QCOMPARE(p->cells()[1]->text(), p->engine().rct[1]);
    QTest::mouseClick(p->Button1, Qt::LeftButton);
    QCOMPARE(textColour(p->cells()[1]), QRgb(0xFF008000));
    // A reset undoes all traces of the checks: the count, the offered answers, the typed text and
    // the colour.
    QTest::mouseClick(p->Button6, Qt::LeftButton);
    QVERIFY(p->Button13->isHidden());
    QCOMPARE(p->engine().nerr, 0);
    QVERIFY(p->cells()[1]->text().isEmpty());
    QCOMPARE(textColour(p->cells()[1]), QRgb(0xFF000000));
}

void tst_TablePlayer::resetDrawsNewVariant()
{
    TFTabelTest *p = open(quizPath);
    QVERIFY(p);
    // Read after opening, so it is the state from which the reset will draw. Setting it back after
    // the click repeats that draw.
    const quint32 seed = RandSeed();
    QTest::mouseClick(p->Button6, Qt::LeftButton);
    SetRandSeed(seed);
    const int k0 = 5 + Random(10);
    QCOMPARE(p->cells()[0]->text(), QString::number(k0));
    QCOMPARE(p->engine().rct[1], QString::number(2 * k0));
}

void tst_TablePlayer::quizWithoutAnswerCellsMarksNothing()
{
    const QString path = ws->path(QStringLiteral("fixed.ctbl"));
    writeSampleQuiz(path, 1, 1, {{10, 10, 40, 20, QStringLiteral("K00"), QStringLiteral("K00=3")}});
    TFTabelTest *p = open(path);
    QVERIFY(p);
    // Seven checks are more than the six that would offer the answers, yet without an answer cell
    // no check can fail and the count stays at 0.
    for (int i = 0; i < 7; ++i)
        QTest::mouseClick(p->Button1, Qt::LeftButton);
    QCOMPARE(p->engine().nerr, 0);
    QVERIFY(p->Button13->isHidden());
    QCOMPARE(textColour(p->cells()[0]), QRgb(0xFF000000));
}

void tst_TablePlayer::zoomIsRunWideAndBounded()
{
    TFTabelTest *p = open(quizPath);
    QVERIFY(p);
    QTest::mouseClick(p->Button4, Qt::LeftButton);
    QTest::mouseClick(p->Button4, Qt::LeftButton);
    // Each press adds 0.05, so two presses lead from 1 to 1.1. QCOMPARE allows a tiny difference
    // between doubles, which such sums need.
    QCOMPARE(p->zoom(), 1.1);
    QCOMPARE(p->view->transform().m11(), 1.1);
    QCOMPARE(p->view->transform().m22(), 1.1);
    // A new window starts at scale 1 and goes on from the run's factor at its first press.
    TFTabelTest *second = open(quizPath);
    QVERIFY(second);
    QCOMPARE(second->view->transform().m11(), 1.0);
    QTest::mouseClick(second->Button4, Qt::LeftButton);
    QCOMPARE(second->view->transform().m11(), 1.15);
    // Forty steps of 0.05 would take 2 away from 1.15 and end below zero, where the view would be
    // mirrored; the factor stops at 0.1 instead.
    for (int i = 0; i < 40; ++i)
        QTest::mouseClick(second->Button3, Qt::LeftButton);
    QCOMPARE(second->zoom(), 0.1);
}

void tst_TablePlayer::cellFontStepsWithLowerBound()
{
    TFTabelTest *p = open(quizPath);
    QVERIFY(p);
    const int start = p->cells()[0]->font().pixelSize();
    QTest::mouseClick(p->Button2, Qt::LeftButton);
    QCOMPARE(p->cells()[0]->font().pixelSize(), start + 1);
    // Enough presses to run into the lower bound. Qt does not accept a pixel size of 0, so 1 is
    // the smallest usable one. The last cell is hidden, which shows that the font goes to hidden
    // cells as well.
    for (int i = 0; i < 40; ++i)
        QTest::mouseClick(p->Button5, Qt::LeftButton);
    QCOMPARE(p->cells()[2]->font().pixelSize(), 1);
}

void tst_TablePlayer::keypadTypesIntoFocusedCell()
{
    TFTabelTest *p = open(quizPath);
    QVERIFY(p);
    QVERIFY(p->Panel_KB->isHidden());
    QTest::mouseClick(p->Button10, Qt::LeftButton);
    QVERIFY(p->Panel_KB->isVisible());
    p->activateWindow();
    // The keypad types into the cell with the focus, and a widget gets the focus only in an active
    // window.
    QApplication::setActiveWindow(p);
    QLineEdit *c1 = p->cells()[1];
    // The student clicks into the cell through the zoomed view.
    const QPoint inPanel = c1->mapTo(p->Panel1, QPoint(5, 5));
    // The cell sits on a panel inside the graphics view, so the click goes to the viewport. The
    // point is taken from cell to panel and then, as a scene position, to the viewport, which
    // stays right at any zoom.
    QTest::mouseClick(p->view->viewport(), Qt::LeftButton, {}, p->view->mapFromScene(QPointF(inPanel)));
    QTRY_VERIFY(c1->hasFocus());
    // The number in the object name is not the digit typed: KBKey7 writes 2 and KBKey9 writes 0.
    QTest::mouseClick(p->Panel_KB->findChild<QPushButton *>(QStringLiteral("KBKey7")), Qt::LeftButton); // 2
    QTest::mouseClick(p->Panel_KB->findChild<QPushButton *>(QStringLiteral("KBKey9")), Qt::LeftButton); // 0
    QCOMPARE(c1->text(), QStringLiteral("20"));
    QTest::mouseClick(p->Panel_KB->findChild<QPushButton *>(QStringLiteral("KBClose")), Qt::LeftButton);
    QVERIFY(p->Panel_KB->isHidden());
}

void tst_TablePlayer::variantGeneratorStacksPictures()
{
    // With a scale of 2 a picture must take half the width of the grabbed pixels, so a grab 1200
    // pixels wide would be placed 600 wide.
    appContext().scsc = 2.0;
    TFTabelTest *p = open(quizPath);
    QVERIFY(p);
    QVERIFY(!p->Button8->isHidden());
    QTest::mouseClick(p->Button8, Qt::LeftButton);
    QVERIFY(p->Panel2->isVisible());
    p->SpinBox1->setValue(2);
    QTest::mouseClick(p->StartGenerator, Qt::LeftButton);
    QCOMPARE(p->redG->GetAsText(), QStringLiteral("Varianta 1\r\n\r\nVarianta 2\r\n\r\n"));
    int pictures = 0;
    const QSize grabbed = p->red1->grab().size();
    // Pictures leave no characters in the plain text, so they are counted among the elements, one
    // for each variant.
    for (const auto &e : p->redG->doc().elements())
        if (e->kind() == ElementKind::Picture) {
            ++pictures;
            const auto &pic = static_cast<const TPictureElement &>(*e);
            QCOMPARE(pic.PictureWidth(), qRound(grabbed.width() / 2.0));
        }
    QCOMPARE(pictures, 2);
    // Asking for no variants still clears the earlier output, so each run replaces the last one
    // and does not add to it.
    p->SpinBox1->setValue(0);
    QTest::mouseClick(p->StartGenerator, Qt::LeftButton);
    QCOMPARE(p->redG->TextLength(), 0);
    appContext().scsc = 1.0;
}

void tst_TablePlayer::studentHasNoVariantGenerator()
{
    // The role is set before the window opens, because the button's visibility is tested right
    // after opening.
    ws->setStudent();
    TFTabelTest *p = open(quizPath);
    QVERIFY(p);
    QVERIFY(p->Button8->isHidden());
}

void tst_TablePlayer::damagedFileKeepsWindow()
{
    TFTabelTest *p = open(quizPath);
    QVERIFY(p);
    const QString before = p->cells()[0]->text();
    const QString bad = ws->path(QStringLiteral("bad.ctbl"));
    // The header announces three cells and only one follows, so the reader refuses the file.
    writeSampleQuiz(bad, 1, 3, {{1, 2, 3, 4, QStringLiteral("xxx"), QStringLiteral("K00=1")}});
    p->ffile = bad;
    // Empties the list first, so that the comparison sees only what this load reports.
    ws->clearMessages();
    p->loadClicked(mainWindow);
    QCOMPARE(ws->messages, QStringList{QStringLiteral("Fișierul are 1 linii de celule în loc de 3.")});
    // The old quiz must stay whole after a failed load: the same three cells, the same value and
    // the same statement. The new file therefore has to be read completely before anything in the
    // window is replaced.
    QCOMPARE(p->cells().size(), size_t(3));
    QCOMPARE(p->cells()[0]->text(), before);
    QVERIFY(p->red1->GetAsText().startsWith(QStringLiteral("Completați")));
}

void tst_TablePlayer::missingFileSaysSo()
{
    // Built directly and not through the registry, so there is no earlier quiz: the failed load
    // must give one message and leave the cells empty.
    TFTabelTest p;
    p.ffile = ws->path(QStringLiteral("nothing.ctbl"));
    p.loadClicked(nullptr);
    QCOMPARE(ws->messages.size(), 1);
    QVERIFY(p.cells().empty());
}

void tst_TablePlayer::grabs()
{
    TFTabelTest *p = open(quizPath);
    QVERIFY(p);
    // 7 is never right, since the expected value is twice a whole number, so the pictures show a
    // cell marked wrong. The test only asks that each grab holds something; how it looks is left
    // to the eye.
    QTest::keyClicks(p->cells()[1], QStringLiteral("7"));
    QTest::mouseClick(p->Button1, Qt::LeftButton);
    QTest::mouseClick(p->Button10, Qt::LeftButton);
    QVERIFY(!grabAt(p, 1.0, QStringLiteral("table_player_1")).isEmpty());
    QVERIFY(!grabAt(p, 1.5, QStringLiteral("table_player_15")).isEmpty());
    QTest::mouseClick(p->Button8, Qt::LeftButton);
    QTest::mouseClick(p->StartGenerator, Qt::LeftButton);
    QVERIFY(!grabAt(p, 1.0, QStringLiteral("table_player_variants")).isEmpty());
}

void tst_TablePlayer::demoSample()
{
    // ZANT_WRITE_DEMO=1 writes the sample quiz of the demo workspace.
    if (!qEnvironmentVariableIsSet("ZANT_WRITE_DEMO"))
        return;
    // Overwrites a file in the source tree. The saved-form test opens a sample of the same name,
    // so a change to sampleCells() reaches that test only after a run with the variable set.
    writeSampleQuiz(QStringLiteral(ZANT_SOURCE_DIR "/scripts/demo-samples/completeaza_tabelul.ctbl"), 1, 3, sampleCells());
}

QTEST_MAIN(tst_TablePlayer)
#include "tst_tableplayer.moc"
