// The word-order creator and player driven through their widgets.
#include "quizzes/text/wordorder/wordorderformat.h"
#include "quizzes/text/wordorder/wordorderplayer.h"
#include "quizzes/text/wordorder/wordordercreator.h"
#include "shared/core/random.h"
#include "shared/core/textfile.h"
#include "shared/kit/kindregistry.h"
#include "tests/quizzes/text/common/savedform.h"
#include "tests/support/testsupport.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

// Simulated mouse clicks, drags and key presses run a sentence editor and a tile-dragging
// exercise, and the results are read back from widgets, messages and saved bytes. A typical player
// test writes an .ocpx file into its own Workspace, opens it through a local KindRegistry, clicks
// Button10 to lay out the words of the chosen sentence, drags tiles upward into Memo2 and clicks
// Button1 to have the answer judged. The Workspace queues file dialog answers and collects
// messages, so an answer has to be queued before the click that opens the dialog. The random
// generator is shared by test and player, so a test that predicts positions or angles seeds it
// right before the click and again before repeating the draws.
void zantRegisterWordOrder(zant::kit::KindRegistry &r);

using zant::test::findControl;

namespace {

// Gives the raw bytes of a file in DATA_DIR. If it cannot be opened the result is an empty array,
// and the failure then shows in the caller's comparisons.
QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(DATA_DIR "/") + QLatin1String(name));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The cast gives null if the registry returns nothing or another kind of window. Tests own the
// result: they delete it themselves or hold it in a unique_ptr declared after main, so the player
// is gone before main is destroyed.
TFOrdCuvProp *openPlayer(zant::kit::KindRegistry &reg, QWidget &main, const QString &path)
{
    return qobject_cast<TFOrdCuvProp *>(reg.openPlayer(QStringLiteral(".ocpx"), path, &main, false, &main));
}

// Maps the middle of the tile through its own transform, so the point is right for a turned tile
// too. The callers use this scene point directly as a viewport point, which needs a view that is
// neither scrolled nor scaled.
QPoint tileCentre(TFOrdCuvProp *w, int i)
{
    auto *t = w->tile(i);
    return t->mapToScene(t->boundingRect().center()).toPoint();
}

// Drags tile i with the mouse to the point `to` of the window.
void dragTile(TFOrdCuvProp *w, int i, QPoint to)
{
    // A graphics view takes its mouse events through its viewport, so events sent to the view
    // itself would not reach the tiles.
    QWidget *vp = w->tileLayer()->viewport();
    const QPoint from = tileCentre(w, i);
    QTest::mousePress(vp, Qt::LeftButton, {}, from);
    // The drag passes through a halfway point, so the tile sees more than one move. From (100,
    // 300) to (300, 120) the midpoint is (200, 210).
    const QPoint mid = (from + to) / 2;
    QTest::mouseMove(vp, mid);
    QTest::mouseMove(vp, to);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
}

// Finds the lowest visible tile with this word, or -1. Skipping hidden tiles lets repeated words
// work: with tiles "nu", "nu", "da" the first search gives 0, and once that tile has been dropped
// and hidden the next gives 1.
int tileWithText(TFOrdCuvProp *w, const QString &word)
{
    for (int i = 0; i < w->ntc(); ++i)
        if (w->tile(i)->isVisible() && w->tile(i)->text() == word)
            return i;
    return -1;
}

// The word of tile i on the window: the box of its text, centred in the tile and
// turned with it.
QPolygonF wordBox(TFOrdCuvProp *w, int i)
{
    auto *t = w->tile(i);
    // A tile can be far wider than its word, so tests on overlap use the text width plus 4 pixels,
    // never more than the tile. For a tile 500 wide and a text of 80, the box is 84 wide and
    // starts at 208.
    const qreal word = qMin(t->width(), QFontMetricsF(t->font()).horizontalAdvance(t->text()) + 4);
    return t->mapToScene(QRectF((t->width() - word) / 2, 0, word, t->height()));
}

// Builds the sentence tile by tile, dragging each word up to the answer panel.
void buildByDragging(TFOrdCuvProp *w, const QStringList &words)
{
    // The order of the list is the order of the answer, as each drop appends its word. A failed
    // check returns from this helper only, so callers must ask QTest::currentTestFailed() before
    // going on.
    for (const QString &word : words) {
        const int i = tileWithText(w, word);
        QVERIFY2(i >= 0, qPrintable(word));
        // The tile goes straight up to y 100, above the band where tiles are laid out, which
        // starts at YMax(), 184 in the default window. A tile that joined the answer is hidden,
        // and the next line relies on that.
        dragTile(w, i, QPoint(tileCentre(w, i).x(), 100));
        QVERIFY(!w->tile(i)->isVisible());
    }
}

} // namespace

// QTest finds the private slots by introspection and runs them in declaration order; a slot ending
// in _data only supplies rows to the test of the same name. No state is kept in the class, so
// every test builds its own workspace and windows.
class tst_WordOrderWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void creatorSaveWritesItsForm();
    void creatorFormFollowsTheWork_data();
    void creatorFormFollowsTheWork();
    void creatorBuildsSavesAndReopens();
    void creatorButtonsFillTheMemo();
    void creatorCancelledOrFailedSaveKeepsTheWork();
    void playerOpensThroughRegistry();
    void playerResetDrawsWithTheGenerator();
    void playerDragBuildsTheAnswer();
    void playerTileDroppedLowStays();
    void playerFailedChecksOfferHelp();
    void playerRotationAndZoom();
    void playerBlankSentenceAndEmptyFile();
    void playerUnreadableFileKeepsWindow();
    void endToEndCreatorToPlayer();
    void grabs();
    void dragMovesOneTile();
    void tilesStayUsable_data();
    void tilesStayUsable();
};

// Follows one file through typing, two saves under dialog names, reopening and saving back,
// comparing exact bytes so that encoding and line ends are covered as well as text.
void tst_WordOrderWindows::creatorBuildsSavesAndReopens()
{
    zant::test::Workspace ws;
    TFOrdCuvPropCreator w;
    w.show();
    auto *memo = findControl<QPlainTextEdit>(&w, "Memo3");
    QVERIFY(memo);
    // A new creator starts with its design lines in the memo, which is why they are selected and
    // deleted before typing.
    QCOMPARE(w.memoLines(), TFOrdCuvPropCreator::designLines());
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Delete);
    zant::test::typeText(memo, QStringLiteral("Ordonați cuvintele"));
    QTest::keyClick(memo, Qt::Key_Return);
    zant::test::typeText(memo, QStringLiteral("Zilele însorite ale verii au trecut."));
    QTest::keyClick(memo, Qt::Key_Return);
    zant::test::typeText(memo, QStringLiteral("Ana are mere."));
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    QCOMPARE(findControl<QLabel>(&w, "Label1")->text(), QStringLiteral("KeyChar"));

    // Save As: a name without the extension gets it.
    ws.dialogAnswers.push_back(ws.path("ZiDurerivi/Dorurerod/propozitii"));
    // The click runs the whole save before it returns, dialog included, so the file can be looked
    // for at once.
    QTest::mouseClick(findControl<QPushButton>(&w, "Button3"), Qt::LeftButton);
    const QString saved = ws.path("ZiDurerivi/Dorurerod/propozitii.ocpx");
    QVERIFY(QFile::exists(saved));
    QCOMPARE(ws.dialogRequests.last().filter, QStringLiteral("Fișiere RTF(*.ocpx)|*.OCPX"));
    QVERIFY(ws.messages.isEmpty());
    // The file starts with the UTF-8 byte order mark, and every line ends in CR LF, the last one
    // too: three lines typed with two Returns between them give three line ends.
    const QByteArray expected = QByteArray("\xEF\xBB\xBF") + QStringLiteral("Ordonați cuvintele\r\nZilele însorite ale "
                                                                            "verii au trecut.\r\nAna are mere.\r\n")
                                                                 .toUtf8();
    QCOMPARE(zant::test::readBytes(saved), expected);

    // A name holding ".ocpx" is kept.
    ws.dialogAnswers.push_back(ws.path("a.ocpx.bak"));
    QTest::mouseClick(findControl<QPushButton>(&w, "Button3"), Qt::LeftButton);
    QVERIFY(QFile::exists(ws.path("a.ocpx.bak")));

    // Reopen through the registry's creator protocol, change, save back.
    zant::kit::KindRegistry reg;
    zantRegisterWordOrder(reg);
    QWidget main;
    // The registry picks the creator by the extension and loads the saved path into it; the mark
    // at the start of the file must not turn up in the first memo line.
    auto *c = qobject_cast<TFOrdCuvPropCreator *>(reg.openCreator(".ocpx", saved, &main, &main));
    QVERIFY(c);
    QCOMPARE(c->memoLines(), (QStringList{QStringLiteral("Ordonați cuvintele"),
                                          QStringLiteral("Zilele însorite ale verii au trecut."),
                                          QStringLiteral("Ana are mere.")}));
    auto *memo2 = findControl<QPlainTextEdit>(c, "Memo3");
    // The caret has to be at the end first, or Return would split an existing line instead of
    // opening a fourth one.
    memo2->moveCursor(QTextCursor::End);
    QTest::keyClick(memo2, Qt::Key_Return);
    zant::test::typeText(memo2, QStringLiteral("Cine are carte, ajunge departe"));
    // Saving back closes the window and may also delete it. The QPointer turns null in that case,
    // so the check below accepts both a deleted and a hidden window without touching a dead
    // object.
    QPointer<TFOrdCuvPropCreator> guard(c);
    QTest::mouseClick(findControl<QPushButton>(c, "Button8"), Qt::LeftButton);
    // The whole list is compared, so this also proves that none of the earlier steps raised a
    // message.
    QCOMPARE(ws.messages, QStringList{QStringLiteral("Resursa a fost actualizată")});
    QVERIFY(!guard || !guard->isVisible());
    // The new sentence is added as one more line with its own line end, and no second mark is
    // written.
    QCOMPARE(zant::test::readBytes(saved),
             expected + QByteArray("Cine are carte, ajunge departe\r\n"));
}

// Covers the buttons that replace the memo text, the help guide and loading through the dialog.
void tst_WordOrderWindows::creatorButtonsFillTheMemo()
{
    zant::test::Workspace ws;
    TFOrdCuvPropCreator w;
    QTest::mouseClick(findControl<QPushButton>(&w, "Button9"), Qt::LeftButton);
    QCOMPARE(w.memoLines().size(), 5);
    QCOMPARE(w.memoLines().first(), QStringLiteral("Proverbe despre carte "));
    QTest::mouseClick(findControl<QPushButton>(&w, "Button6"), Qt::LeftButton);
    // Button6 replaces the text rather than adding to it: appending to the 5 example lines would
    // give 13, not 8.
    QCOMPARE(w.memoLines().size(), 8);
    QCOMPARE(w.memoLines().first(), QStringLiteral("Rândul 1 - Editare Enunț"));
    QVERIFY(w.memoLines().at(6).contains(QStringLiteral("(H₂O)")));

    // Help: the guide, or its message.
    QTest::mouseClick(findControl<QPushButton>(&w, "Button7"), Qt::LeftButton);
    QCOMPARE(ws.messages, QStringList{ws.guideMissing(QStringLiteral("OCP_Creator.pdf"))});
    // The same creator missed the guide a moment ago and must find it now, so the lookup has to
    // happen on each click and not once at construction.
    zant::test::touch(ws.path("RODave/Helps/OCP_Creator.pdf"), "%PDF");
    QTest::mouseClick(findControl<QPushButton>(&w, "Button7"), Qt::LeftButton);
    QCOMPARE(ws.launched().calls.size(), 1);

    // Încărcare Test: the dialog in \ZiDurerivi\Dorurerod; the mark is not shown.
    zant::test::touch(ws.path("ZiDurerivi/Dorurerod/p.ocpx"), fixture("proverbe.ocpx"));
    ws.dialogAnswers.push_back(ws.path("ZiDurerivi/Dorurerod/p.ocpx"));
    QTest::mouseClick(findControl<QPushButton>(&w, "Button4"), Qt::LeftButton);
    QCOMPARE(w.fprops, ws.path("ZiDurerivi/Dorurerod/p.ocpx"));
    // The fixture holds the same five lines that Button9 fills in, so exampleLines() serves as the
    // expected text for both.
    QCOMPARE(w.memoLines(), TFOrdCuvPropCreator::exampleLines());
    QVERIFY(ws.dialogRequests.last().directory.endsWith(QStringLiteral("ZiDurerivi/Dorurerod")));
}

// Runs through the ways a save or load can come to nothing. Messages add up over the whole test,
// so the expected counts 1, 2 and 3 depend on the order of the steps.
void tst_WordOrderWindows::creatorCancelledOrFailedSaveKeepsTheWork()
{
    zant::test::Workspace ws;
    TFOrdCuvPropCreator w;
    w.show();
    QTest::mouseClick(findControl<QPushButton>(&w, "Button9"), Qt::LeftButton);
    // These lines are the reference for the rest of the test; no step below may alter the memo.
    const QStringList lines = w.memoLines();
    // Cancelled dialogs.
    QTest::mouseClick(findControl<QPushButton>(&w, "Button3"), Qt::LeftButton);
    // Nothing has been queued in dialogAnswers, and the workspace treats that as a cancelled
    // dialog for both buttons.
    QTest::mouseClick(findControl<QPushButton>(&w, "Button4"), Qt::LeftButton);
    QCOMPARE(w.memoLines(), lines);
    // Save back with an empty path box: the file error, the window stays.
    QTest::mouseClick(findControl<QPushButton>(&w, "Button8"), Qt::LeftButton);
    QCOMPARE(ws.messages.size(), 1);
    QVERIFY(ws.messages.first() != QStringLiteral("Resursa a fost actualizată"));
    QVERIFY(w.isVisible());
    // A path box naming a missing file: the memo keeps its lines.
    w.pathBox()->setText(ws.path("nu-exista.ocpx"));
    // The handler is called directly, in place of a double click on the path box.
    w.pathBoxDoubleClicked(&w);
    QCOMPARE(ws.messages.size(), 2);
    QCOMPARE(w.memoLines(), lines);
    // A target that cannot be written keeps the old file.
    zant::test::touch(ws.path("old.ocpx"), "old");
    // Without write permission on the directory no new file can be created in it or renamed over
    // old.ocpx. The file's own permissions are left alone.
    QFile::setPermissions(ws.path("."), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ws.dialogAnswers.push_back(ws.path("old.ocpx"));
    QTest::mouseClick(findControl<QPushButton>(&w, "Button3"), Qt::LeftButton);
    // Write permission comes back before the checks, because a failing check returns at once and
    // would leave the directory read-only.
    QFile::setPermissions(ws.path("."), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Permissions do not stop every account, root for one, so the save may still succeed. An error
    // message is required only when the old content is still there.
    if (zant::test::readBytes(ws.path("old.ocpx")) == "old")
        QCOMPARE(ws.messages.size(), 3);
    QCOMPARE(w.memoLines(), lines);
}

// Checks the state of a freshly opened player, before the first Reset.
void tst_WordOrderWindows::playerOpensThroughRegistry()
{
    zant::test::Workspace ws;
    zant::test::touch(ws.path("p.ocpx"), fixture("proverbe.ocpx"));
    zant::kit::KindRegistry reg;
    zantRegisterWordOrder(reg);
    QWidget main;
    main.resize(1200, 800);
    auto *w = openPlayer(reg, main, ws.path("p.ocpx"));
    QVERIFY(w);
    // The global pointer has to refer to the player just opened.
    QCOMPARE(FOrdCuvProp.data(), w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Test: Ordonare Cuvinte în propoziții (*.ocpx)"));
    QCOMPARE(findControl<QLabel>(w, "Label2")->text(), QStringLiteral("Proverbe despre carte "));
    // The first of the five lines is the title shown in Label2, which leaves four sentences.
    QCOMPARE(w->np(), 4);
    QCOMPARE(w->props.at(0), QStringLiteral("Cine ştie carte are patru ochi"));
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(w->selector(i)->text(), QStringLiteral("P%1").arg(i + 1));
        // Selectors stand 50 apart from x 5, so the four are at 5, 55, 105 and 155.
        QCOMPARE(w->selector(i)->pos(), QPoint(50 * i + 5, 5));
    }
    QVERIFY(w->selector(0)->isChecked());
    // A selector without a sentence is moved far off to the left, out of sight.
    QCOMPARE(w->selector(4)->x(), -5000);
    QCOMPARE(w->YMax(), 184);
    for (int i = 0; i < TFOrdCuvProp::kTiles; ++i)
        QVERIFY(!w->tile(i)->isVisible());
    // Memo2 starts with a single space. Reset empties it, so tests after a Reset expect an empty
    // string instead.
    QCOMPARE(findControl<QPlainTextEdit>(w, "Memo2")->toPlainText(), QStringLiteral(" "));
    QVERIFY(!findControl<QPushButton>(w, "Button8")->isVisible());
    // No unique_ptr here, so the player is deleted by hand while main still exists.
    delete w;
}

// Repeats the random draws of Reset and compares them with where the tiles ended up, which pins
// the number and the order of the draws.
void tst_WordOrderWindows::playerResetDrawsWithTheGenerator()
{
    zant::test::Workspace ws(777);
    zant::test::touch(ws.path("p.ocpx"), fixture("proverbe.ocpx"));
    zant::kit::KindRegistry reg;
    zantRegisterWordOrder(reg);
    QWidget main;
    std::unique_ptr<TFOrdCuvProp> w(openPlayer(reg, main, ws.path("p.ocpx")));
    // The width 844 in the draws below is the width of this window, so another default size would
    // break the prediction.
    QCOMPARE(w->size(), QSize(844, 438));
    w->selector(1)->setChecked(true);
    // Seeding comes last before the click; a draw in between would shift every expected position.
    zant::SetRandSeed(4242);
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button10"), Qt::LeftButton);
    QCOMPARE(w->prop(), QStringLiteral("Banii nu aduc învățătură, dar învățătura aduce bani"));
    QCOMPARE(w->ntc(), 8);
    // The same draws again: left from the window width less 120, then top from the band.
    // A tile stays where it was drawn unless that place lies on a tile before it; then
    // it moved a little, to a place clear of them.
    zant::SetRandSeed(4242);
    int moved = 0;
    for (int i = 0; i < w->ntc(); ++i) {
        // Each tile takes exactly two draws, left before top. If moving a tile off another one
        // took a draw as well, all later tiles would be out of step.
        const int left = zant::Random(844 - 120);
        // The argument is 378 - 184 - 25 = 169, so the draw gives 0 to 168 and the top lies
        // between 184 and 352.
        const int top = 184 + zant::Random(378 - 184 - 25);
        const QPointF drawn(left, top);
        if (w->tile(i)->position() != drawn) {
            ++moved;
            // Shifts the word's present box back to the drawn place, to see whether it would have
            // covered a neighbour there.
            const QPolygonF there = wordBox(w.get(), i).translated(drawn - w->tile(i)->position());
            bool onAnother = false;
            // Only tiles before i count, since those were already in their final places when tile
            // i was laid out.
            for (int j = 0; j < i; ++j)
                onAnother = onAnother || there.intersects(wordBox(w.get(), j));
            QVERIFY(onAnother);
            QVERIFY(QLineF(drawn, w->tile(i)->position()).length() < 100);
        }
        QVERIFY(top >= 184 && top <= 352);
        QVERIFY(w->tile(i)->isVisible());
        // Tiles keep the order of the sentence, tile i carrying word i; only their places are
        // random.
        QCOMPARE(w->tile(i)->text(), w->prop().split(' ').at(i));
    }
    QVERIFY(moved <= 2);
    QVERIFY(!w->tile(8)->isVisible());
    QCOMPARE(findControl<QPlainTextEdit>(w.get(), "Memo2")->toPlainText(), QString());
}

// Builds right and wrong answers and follows the label and the failure count ninc().
void tst_WordOrderWindows::playerDragBuildsTheAnswer()
{
    zant::test::Workspace ws;
    zant::test::touch(ws.path("z.ocpx"),
                      QStringLiteral("Enunț\r\n Zilele însorite ale verii au trecut.\r\nnu nu da\r\n").toUtf8());
    zant::kit::KindRegistry reg;
    zantRegisterWordOrder(reg);
    QWidget main;
    std::unique_ptr<TFOrdCuvProp> w(openPlayer(reg, main, ws.path("z.ocpx")));
    w->show();
    auto *check = findControl<QPushButton>(w.get(), "Button1");
    auto *label = findControl<QLabel>(w.get(), "Label1");
    auto *memo = findControl<QPlainTextEdit>(w.get(), "Memo2");
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button10"), Qt::LeftButton);
    // The sentence has a space in front in the file. Split as it stands it would give seven
    // pieces, the first one empty, so six tiles show that the space is dropped on loading.
    QCOMPARE(w->ntc(), 6);
    buildByDragging(w.get(), QStringLiteral("Zilele însorite ale verii au trecut.").split(' '));
    if (QTest::currentTestFailed())
        return;
    // Each drop adds the word and a space, so a finished answer ends in a space, and the check
    // accepts it that way.
    QCOMPARE(memo->toPlainText(), QStringLiteral("Zilele însorite ale verii au trecut. "));
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(label->text(), QStringLiteral("Corect"));
    QVERIFY(label->styleSheet().contains(QStringLiteral("#008000")));
    QCOMPARE(w->ninc(), 0);

    // A lower-case first letter typed by hand is wrong.
    memo->setPlainText(QStringLiteral("zilele însorite ale verii au trecut."));
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(label->text(), QStringLiteral("InCorect"));
    QVERIFY(label->styleSheet().contains(QStringLiteral("#FF0000")));
    QCOMPARE(w->ninc(), 1);

    // A repeated word: one tile per occurrence, either first; a drop over the toolbar counts.
    w->selector(1)->setChecked(true);
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button10"), Qt::LeftButton);
    QCOMPARE(w->ntc(), 3);
    // Tile 1 goes up before tile 0. Both say "nu", so the text comes out the same, and it is the
    // text that is judged, not the tile numbers.
    dragTile(w.get(), 1, QPoint(tileCentre(w.get(), 1).x(), 20));
    dragTile(w.get(), 0, QPoint(tileCentre(w.get(), 0).x(), 20));
    dragTile(w.get(), 2, QPoint(tileCentre(w.get(), 2).x(), 60));
    QCOMPARE(memo->toPlainText(), QStringLiteral("nu nu da "));
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(label->text(), QStringLiteral("Corect"));
    QCOMPARE(w->ninc(), 1); // Reset does not clear the failures
}

// A tile released below the answer area must stay where it was dropped and remain usable.
void tst_WordOrderWindows::playerTileDroppedLowStays()
{
    zant::test::Workspace ws;
    zant::test::touch(ws.path("p.ocpx"), fixture("proverbe.ocpx"));
    zant::kit::KindRegistry reg;
    zantRegisterWordOrder(reg);
    QWidget main;
    std::unique_ptr<TFOrdCuvProp> w(openPlayer(reg, main, ws.path("p.ocpx")));
    w->show();
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button10"), Qt::LeftButton);
    const QPointF before = w->tile(0)->position();
    const QPoint c = tileCentre(w.get(), 0);
    // The drop is held at y 370 at most, to stay inside the window: a centre at y 365 would give
    // 374 and is cut to 370.
    const QPoint to(c.x() + 7, qMin(c.y() + 9, 370));
    dragTile(w.get(), 0, to);
    QVERIFY(w->tile(0)->isVisible());
    // The tile moves by exactly the distance the mouse covered, without jumping to bring a corner
    // under the pointer.
    QCOMPARE(w->tile(0)->position(), before + QPointF(to - c));
    QCOMPARE(findControl<QPlainTextEdit>(w.get(), "Memo2")->toPlainText(), QString());
    QVERIFY(!w->dragging());
    // It can be dragged again, this time into the answer line.
    dragTile(w.get(), 0, QPoint(200, 150));
    QVERIFY(!w->tile(0)->isVisible());
    QCOMPARE(findControl<QPlainTextEdit>(w.get(), "Memo2")->toPlainText(), QStringLiteral("Cine "));
    // The layer lets clicks beside the tiles through to the buttons.
    QVERIFY(!w->tileLayer()->mask().contains(QPoint(10, 10)));
}

// Counts failed checks up to the point where help appears, then uses it.
void tst_WordOrderWindows::playerFailedChecksOfferHelp()
{
    zant::test::Workspace ws;
    zant::test::touch(ws.path("p.ocpx"), fixture("proverbe.ocpx"));
    zant::kit::KindRegistry reg;
    zantRegisterWordOrder(reg);
    QWidget main;
    std::unique_ptr<TFOrdCuvProp> w(openPlayer(reg, main, ws.path("p.ocpx")));
    w->show();
    auto *check = findControl<QPushButton>(w.get(), "Button1");
    auto *help = findControl<QPushButton>(w.get(), "Button8");
    auto *label = findControl<QLabel>(w.get(), "Label1");
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button10"), Qt::LeftButton);
    // No tile has been dragged, so every check judges an empty answer and fails. The first four
    // failures leave the label in place and help hidden.
    for (int i = 1; i <= 4; ++i) {
        QTest::mouseClick(check, Qt::LeftButton);
        QCOMPARE(w->ninc(), i);
        QVERIFY(!help->isVisible());
        QVERIFY(label->isVisible());
    }
    QTest::mouseClick(check, Qt::LeftButton);
    // The fifth failure swaps the label for the help button.
    QVERIFY(help->isVisible());
    QVERIFY(!label->isVisible());
    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(findControl<QPlainTextEdit>(w.get(), "Memo2")->toPlainText(), QStringLiteral("Cine ştie carte are patru ochi"));
    // Using help writes the sentence, clears the failure count and hides the button. The label
    // stays hidden until the next Reset brings it back.
    QCOMPARE(w->ninc(), 0);
    QVERIFY(!help->isVisible());
    QVERIFY(!label->isVisible());
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button10"), Qt::LeftButton);
    QVERIFY(label->isVisible());
    // " X " hides the window.
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button4"), Qt::LeftButton);
    QVERIFY(!w->isVisible());
}

// Checks the random turning of tiles and its undoing, then the font steps and their lower limit.
void tst_WordOrderWindows::playerRotationAndZoom()
{
    zant::test::Workspace ws;
    zant::test::touch(ws.path("p.ocpx"), fixture("proverbe.ocpx"));
    zant::kit::KindRegistry reg;
    zantRegisterWordOrder(reg);
    QWidget main;
    std::unique_ptr<TFOrdCuvProp> w(openPlayer(reg, main, ws.path("p.ocpx")));
    w->show();
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button10"), Qt::LeftButton);
    zant::SetRandSeed(99);
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button7"), Qt::LeftButton);
    // The same seed again, so that the loop sees the very numbers the click used, one draw per
    // tile.
    zant::SetRandSeed(99);
    for (int i = 0; i < w->ntc(); ++i) {
        // Random(88) gives 0 to 87, so the angle runs from -44 to 43.
        const int angle = zant::Random(88) - 44;
        QCOMPARE(w->tile(i)->rotationAngle(), double(angle));
        QVERIFY(angle >= -44 && angle <= 43);
    }
    // A turned tile is still dragged into the answer line.
    dragTile(w.get(), 0, QPoint(300, 120));
    QVERIFY(!w->tile(0)->isVisible());
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button3"), Qt::LeftButton);
    // Tile 0 is hidden in the answer by now but is checked with the rest: straightening applies to
    // hidden tiles too.
    for (int i = 0; i < w->ntc(); ++i)
        QCOMPARE(w->tile(i)->rotationAngle(), 0.0);

    auto *memo = findControl<QPlainTextEdit>(w.get(), "Memo2");
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button5"), Qt::LeftButton);
    QCOMPARE(memo->font().pixelSize(), 20);
    // Zooming goes over all kTiles tiles, not just those in use, so a longer sentence laid out
    // later has the same size.
    for (int i = 0; i < TFOrdCuvProp::kTiles; ++i) {
        QCOMPARE(w->tile(i)->font().pixelSize(), 20);
        QCOMPARE(w->tile(i)->width(), 500.0);
    }
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button6"), Qt::LeftButton);
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button6"), Qt::LeftButton);
    // Each click is worth 2 pixels: 20 goes to 18 and then to 16.
    QCOMPARE(memo->font().pixelSize(), 16);
    QCOMPARE(w->tile(1)->font().pixelSize(), 16);
    QVERIFY(w->tile(1)->width() < 500);
    for (int i = 0; i < 20; ++i)
        QTest::mouseClick(findControl<QPushButton>(w.get(), "Button6"), Qt::LeftButton);
    // Twenty more steps down from 16 would pass zero, so the size stops at 2, which is reached
    // after seven clicks.
    QCOMPARE(memo->font().pixelSize(), 2);
}

// A blank line is still a sentence, while a file of zero bytes has none; neither raises a message.
void tst_WordOrderWindows::playerBlankSentenceAndEmptyFile()
{
    zant::test::Workspace ws;
    zant::test::touch(ws.path("b.ocpx"), QByteArray("Enunt\r\nA b\r\n\r\n"));
    zant::kit::KindRegistry reg;
    zantRegisterWordOrder(reg);
    QWidget main;
    std::unique_ptr<TFOrdCuvProp> w(openPlayer(reg, main, ws.path("b.ocpx")));
    // The first line is the title, so "A b" and the blank line after it make two sentences.
    QCOMPARE(w->np(), 2);
    w->selector(1)->setChecked(true);
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button10"), Qt::LeftButton);
    // Splitting an empty string at spaces gives one empty piece, hence one tile without text. The
    // answer is empty after Reset and equals the blank sentence, so the check passes with nothing
    // dragged.
    QCOMPARE(w->ntc(), 1);
    QCOMPARE(w->tile(0)->text(), QString());
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button1"), Qt::LeftButton);
    QCOMPARE(findControl<QLabel>(w.get(), "Label1")->text(), QStringLiteral("Corect"));

    // A file with no sentence: "Reset " lays out nothing.
    zant::test::touch(ws.path("e.ocpx"), QByteArray());
    std::unique_ptr<TFOrdCuvProp> e(openPlayer(reg, main, ws.path("e.ocpx")));
    QCOMPARE(e->np(), 0);
    QTest::mouseClick(findControl<QPushButton>(e.get(), "Button10"), Qt::LeftButton);
    QCOMPARE(e->ntc(), 0);
    QVERIFY(ws.messages.isEmpty());
}

// A path that does not exist still yields a window, with one message, no sentences and an empty
// title. An empty but readable file gives no message.
void tst_WordOrderWindows::playerUnreadableFileKeepsWindow()
{
    zant::test::Workspace ws;
    zant::kit::KindRegistry reg;
    zantRegisterWordOrder(reg);
    QWidget main;
    std::unique_ptr<TFOrdCuvProp> w(openPlayer(reg, main, ws.path("lipsa.ocpx")));
    QVERIFY(w);
    QCOMPARE(ws.messages.size(), 1);
    QCOMPARE(w->np(), 0);
    QCOMPARE(findControl<QLabel>(w.get(), "Label2")->text(), QString());
}

// What the creator saves must be playable: each sentence is solved from the creator's own example
// lines, then one is answered in the wrong order.
void tst_WordOrderWindows::endToEndCreatorToPlayer()
{
    zant::test::Workspace ws(2026);
    TFOrdCuvPropCreator c;
    QTest::mouseClick(findControl<QPushButton>(&c, "Button9"), Qt::LeftButton);
    // The name is given without an extension, and the player below opens it with .ocpx, which the
    // save adds.
    ws.dialogAnswers.push_back(ws.path("ZiDurerivi/Dorurerod/carte"));
    QTest::mouseClick(findControl<QPushButton>(&c, "Button3"), Qt::LeftButton);

    zant::kit::KindRegistry reg;
    zantRegisterWordOrder(reg);
    QWidget main;
    std::unique_ptr<TFOrdCuvProp> w(openPlayer(reg, main, ws.path("ZiDurerivi/Dorurerod/carte.ocpx")));
    w->show();
    const QStringList lines = TFOrdCuvPropCreator::exampleLines();
    auto *label = findControl<QLabel>(w.get(), "Label1");
    for (int s = 0; s < 4; ++s) {
        w->selector(s)->setChecked(true);
        QTest::mouseClick(findControl<QPushButton>(w.get(), "Button10"), Qt::LeftButton);
        buildByDragging(w.get(), lines.at(s + 1).split(' '));
        if (QTest::currentTestFailed())
            return;
        QTest::mouseClick(findControl<QPushButton>(w.get(), "Button1"), Qt::LeftButton);
        QCOMPARE(label->text(), QStringLiteral("Corect"));
    }
    // Wrong order: the last two words swapped.
    w->selector(2)->setChecked(true);
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button10"), Qt::LeftButton);
    QStringList words = lines.at(3).split(' ');
    words.swapItemsAt(words.size() - 1, words.size() - 2);
    buildByDragging(w.get(), words);
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button1"), Qt::LeftButton);
    QCOMPARE(label->text(), QStringLiteral("InCorect"));
}

// Saves pictures of both windows at two sizes and compares nothing itself; it only has to run
// through.
void tst_WordOrderWindows::grabs()
{
    zant::test::Workspace ws(31);
    zant::test::touch(ws.path("p.ocpx"), fixture("proverbe.ocpx"));
    for (double scale : {1.0, 1.5}) {
        const QString suffix = scale == 1.0 ? QStringLiteral("1") : QStringLiteral("1_5");
        TFOrdCuvPropCreator c;
        QFont f = c.font();
        // The sizes are cut to whole pixels: at 1.5 the font is 19, from 19.5, and the creator is
        // 1800 by 859.
        f.setPixelSize(int(13 * scale));
        c.setFont(f);
        c.resize(int(1200 * scale), int(573 * scale));
        c.show();
        zant::test::grabToFile(&c, QStringLiteral("wordorder_creator_") + suffix);

        TFOrdCuvProp p;
        p.setFont(f);
        p.resize(int(844 * scale), int(438 * scale));
        // This player is built directly, not through the registry, so the path must be in ffile
        // before loadClicked() reads it.
        p.ffile = ws.path("p.ocpx");
        p.loadClicked(&p);
        p.show();
        QTest::mouseClick(findControl<QPushButton>(&p, "Button10"), Qt::LeftButton);
        QTest::mouseClick(findControl<QPushButton>(&p, "Button7"), Qt::LeftButton);
        dragTile(&p, 0, QPoint(300, 150));
        zant::test::grabToFile(&p, QStringLiteral("wordorder_player_") + suffix);
    }
}


// A drag moves one tile: the scene holds one visible tile for the word while it moves,
// none once it joined the answer line, and the window on screen shows what its
// controls paint, with no copy of the tile left over the answer line.
void tst_WordOrderWindows::dragMovesOneTile()
{
    zant::test::Workspace ws;
    zant::test::touch(ws.path("o.ocpx"), QByteArray("Enunt\r\nSoarele\r\n"));
    zant::kit::KindRegistry reg;
    zantRegisterWordOrder(reg);
    QWidget main;
    std::unique_ptr<TFOrdCuvProp> w(openPlayer(reg, main, ws.path("o.ocpx")));
    w->show();
    // The screen can only be compared once the window is really on it.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Takes the pixels actually on the screen, while painted() has the widgets draw themselves
    // afresh. Both are converted to one format because images of different formats do not compare
    // equal.
    auto onScreen = [&] {
        return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    auto painted = [&] { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    auto shownTiles = [&] {
        int n = 0;
        // Goes through every item in the scene instead of tile(0), so a stray second tile with the
        // same word would be counted as well.
        for (QGraphicsItem *item : w->tileLayer()->scene()->items())
            if (auto *t = dynamic_cast<TFOrdCuvProp::Tile *>(item); t && t->isVisible() && t->text() == "Soarele")
                ++n;
        return n;
    };
    QTest::mouseClick(findControl<QPushButton>(w.get(), "Button10"), Qt::LeftButton);
    QCOMPARE(shownTiles(), 1);
    // Up over the answer line in steps, the screen brought up to date at every step.
    QWidget *vp = w->tileLayer()->viewport();
    // Taken once before the press, since the tile's centre moves along during the drag.
    const QPoint from = tileCentre(w.get(), 0);
    const QPoint to(300, 130);
    QTest::mousePress(vp, Qt::LeftButton, {}, from);
    for (int k = 1; k <= 8; ++k) {
        // Eight equal steps, the last landing on the release point. From (100, 300), step 4 is at
        // (200, 215).
        QTest::mouseMove(vp, from + (to - from) * k / 8);
        QCOMPARE(shownTiles(), 1);
        // The screen may lag behind the widgets, so the comparison is repeated until it holds or
        // times out.
        QTRY_COMPARE(onScreen(), painted());
    }
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    QCOMPARE(shownTiles(), 0);
    QCOMPARE(findControl<QPlainTextEdit>(w.get(), "Memo2")->toPlainText(), QStringLiteral("Soarele "));
    QTRY_COMPARE(onScreen(), painted());
    zant::test::grabToFile(w.get(), QStringLiteral("wordorder_player_dragged"));
}

// No tile hides another tile or a button: after "Reset " the tiles lie apart; after
// "Rot -45..45" and "Z+" twice every tile is in sight and a click on its middle reaches
// it, and a click on every button of the two bars reaches the button. Several layouts of
// the longest sentence, drawn by the generator from different seeds.
void tst_WordOrderWindows::tilesStayUsable_data()
{
    QTest::addColumn<uint>("seed");
    // Fixed seeds make every row repeat the same layout, and the seed in the row name tells which
    // one failed.
    for (uint seed : {1u, 7u, 31u, 99u, 2024u, 4242u, 65535u, 123456u})
        QTest::addRow("seed %u", seed) << seed;
}

void tst_WordOrderWindows::tilesStayUsable()
{
    QFETCH(uint, seed);
    zant::test::Workspace ws;
    zant::test::touch(ws.path("p.ocpx"), fixture("proverbe.ocpx"));
    zant::kit::KindRegistry reg;
    zantRegisterWordOrder(reg);
    QWidget main;
    std::unique_ptr<TFOrdCuvProp> w(openPlayer(reg, main, ws.path("p.ocpx")));
    // There is no show() here: the player opened through the registry has to come up on the screen
    // by itself.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->selector(1)->setChecked(true);
    zant::SetRandSeed(seed);
    auto clickOn = [&](const char *name) { QTest::mouseClick(findControl<QPushButton>(w.get(), name), Qt::LeftButton); };
    clickOn("Button10");
    QCOMPARE(w->ntc(), 8);
    // Each pair is tested once, 28 pairs for eight tiles.
    for (int i = 0; i < w->ntc(); ++i)
        for (int j = i + 1; j < w->ntc(); ++j)
            QVERIFY2(!wordBox(w.get(), i).intersects(wordBox(w.get(), j)),
                     qPrintable(QStringLiteral("tiles %1 and %2 overlap").arg(i).arg(j)));
    // Turning comes first and the two zoom steps after it, so the larger words have to be fitted
    // at their random angles.
    clickOn("Button7");
    clickOn("Button5");
    clickOn("Button5");
    const QRectF window(QPointF(0, 0), QSizeF(w->size()));
    for (int i = 0; i < w->ntc(); ++i) {
        const QPolygonF box = wordBox(w.get(), i);
        const QString name = QStringLiteral("tile %1 \"%2\"").arg(i).arg(w->tile(i)->text());
        QVERIFY2(w->tile(i)->isVisible(), qPrintable(name));
        QVERIFY2(window.contains(box.boundingRect()), qPrintable(name + QStringLiteral(" out of sight")));
        // The middle of the bounding box is also the middle of the word at any angle, so a click
        // there is on the text.
        const QPoint middle = box.boundingRect().center().toPoint();
        // childAt() gives the topmost widget at the point. The viewport as the answer means that
        // no button or memo covers the word; itemAt() then does the same among the tiles.
        QVERIFY2(w->childAt(middle) == w->tileLayer()->viewport(), qPrintable(name + QStringLiteral(" under a control")));
        QVERIFY2(w->tileLayer()->itemAt(middle) == w->tile(i), qPrintable(name + QStringLiteral(" under a tile")));
    }
    // Button8 is left out, as it stays hidden until enough checks have failed.
    for (const char *name : {"Button10", "Button1", "Button4", "Button6", "Button5", "Button7", "Button3"}) {
        auto *b = findControl<QPushButton>(w.get(), name);
        // The tile layer lies over the buttons, so its mask has to leave the middle of each one
        // free for the click to get through.
        QVERIFY2(w->childAt(b->mapTo(w.get(), b->rect().center())) == b, name);
    }
    zant::test::grabToFile(w.get(), QStringLiteral("wordorder_turned_zoomed_%1_scale_%2").arg(seed).arg(w->devicePixelRatio()));
    // A tile is still dragged into the answer line.
    const int i = 0;
    dragTile(w.get(), i, QPoint(300, 120));
    QVERIFY(!w->tile(i)->isVisible());
    // The dropped tile is hidden but keeps its text, which gives the expected answer for any seed.
    QCOMPARE(findControl<QPlainTextEdit>(w.get(), "Memo2")->toPlainText(), w->tile(i)->text() + QLatin1Char(' '));
}

using DemoCreator = zant::test::DemoCreator<TFOrdCuvPropCreator>;

// The dialog is answered with "copie" and the form is then looked for in "copie.ocpx", so the
// added extension is covered too.
void tst_WordOrderWindows::creatorSaveWritesItsForm()
{
    zant::test::Workspace ws;
    DemoCreator demo(ws, zantRegisterWordOrder, QStringLiteral("proverbe.ocpx"));
    zant::test::checkSaveWritesTheForm(
        ws, [&] { return demo.open(); }, "Button3", ws.path("copie"), ws.path("copie.ocpx"), zant::test::fileForm);
}

// The second column is the expected result for both the form comparison and the question on
// closing. The caret row guards against a form that takes in the caret position.
void tst_WordOrderWindows::creatorFormFollowsTheWork_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changes");
    QTest::newRow("sentence typed") << "text" << true;
    QTest::newRow("sentence added") << "line" << true;
    QTest::newRow("only the caret moved") << "caret" << false;
}

// A change of the lines makes the form differ and closing ask; moving the caret is
// no change.
void tst_WordOrderWindows::creatorFormFollowsTheWork()
{
    QFETCH(QString, change);
    QFETCH(bool, changes);
    zant::test::Workspace ws;
    DemoCreator demo(ws, zantRegisterWordOrder, QStringLiteral("proverbe.ocpx"));
    QPointer<TFOrdCuvPropCreator> w = demo.open();
    QVERIFY(w);
    // The form is taken before the focus and the click, so neither of these may count as a change.
    const zant::test::SavedForm before = zant::test::formOf(w);
    auto *memo = zant::test::findControl<QPlainTextEdit>(w, "Memo3");
    memo->setFocus();
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    if (change == QLatin1String("text")) {
        // The click put the caret in the first line, and End without Control stays in that line,
        // so the text is added there. The other rows use Control+End to reach the end of the
        // document.
        QTest::keyClick(memo, Qt::Key_End);
        zant::test::typeText(memo, QStringLiteral(" nou"));
    } else if (change == QLatin1String("line")) {
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Return);
        zant::test::typeText(memo, QStringLiteral("Cartea este prietenul omului"));
    } else {
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    }
    QCOMPARE(zant::test::formOf(w) != before, changes);
    QCOMPARE(zant::test::closingAsks(w), changes);
    // If closing has already deleted the window the QPointer holds null, and deleting null does
    // nothing.
    delete w.data();
}

// Provides main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_WordOrderWindows)
#include "tst_wordorderwindows.moc"
