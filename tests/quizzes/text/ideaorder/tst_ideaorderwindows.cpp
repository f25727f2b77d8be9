// The idea-order creator and player driven through their widgets.
#include "quizzes/text/ideaorder/ideaorderformat.h"
#include "quizzes/text/ideaorder/ideaorderplayer.h"
#include "quizzes/text/ideaorder/ideaordercreator.h"
#include "shared/core/random.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"
#include "tests/quizzes/text/common/savedform.h"
#include "tests/support/testsupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

// Adds the idea-order kind to a registry. It has to run before openPlayer or openCreator is asked
// for ".oidx".
void zantRegisterIdeaOrder(zant::kit::KindRegistry &r);

using namespace zant;
using zant::test::findControl;

namespace {

const auto click = zant::test::clickButton;

using zant::test::retype;

const QString kStatement = QStringLiteral("Ordonați etapele ciclului apei");
// Kept without a closing blank. Expected texts add the one that saving appends, so a missing or
// doubled blank shows up in the comparisons.
const QStringList kIdeas{QStringLiteral("Evaporarea apei"), QStringLiteral("Condensarea în nori"),
                         QStringLiteral("Precipitațiile")};

// Fills a creator as a teacher would: the statement, the number of ideas, then each idea on its
// own tab. The count comes before the ideas because their tabs are hidden until Button4 applies
// it.
void buildInCreator(TFTestOID_CreatorFMX &w)
{
    retype(w.statementEditor(), kStatement);
    auto *spin = findControl<QSpinBox>(&w, "SpinBox1");
    spin->setFocus();
    // The box starts at 5, so the typed 3 has to replace the old number, not stand beside it.
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(kIdeas.size()));
    click(&w, "Button4");
    auto *tabs = findControl<QTabWidget>(&w, "TbControl");
    for (int i = 0; i < kIdeas.size(); ++i) {
        tabs->setCurrentIndex(i);
        retype(w.ideas().editor(i), kIdeas.at(i));
    }
}

// Gives null if the registry yields no window of this class. Callers keep the player in a
// unique_ptr declared after main, so it is destroyed before main.
TFTestOID_FMX *openPlayer(kit::KindRegistry &reg, QWidget &main, const QString &path)
{
    return qobject_cast<TFTestOID_FMX *>(reg.openPlayer(QStringLiteral(".oidx"), path, &main, false, &main));
}

// Drags idea k with the mouse by a screen offset, in steps.
void dragBy(TFTestOID_FMX *w, int k, QPoint offset)
{
    QWidget *vp = w->part(k)->viewport();
    const QPoint startLocal(20, 5);
    // The start is fixed once in screen coordinates. The idea moves under the pointer, so each
    // target is worked out on the screen and mapped into the viewport afresh; local points added
    // up would drift with the widget. An offset of (80, 40) passes through (20, 10), (40, 20) and
    // (60, 30).
    const QPoint startGlobal = vp->mapToGlobal(startLocal);
    QTest::mousePress(vp, Qt::LeftButton, {}, startLocal);
    for (int step = 1; step <= 4; ++step) {
        const QPoint g = startGlobal + offset * step / 4;
        QTest::mouseMove(vp, vp->mapFromGlobal(g));
    }
    // Mapped once more, because the last move has shifted the idea since its target was computed.
    QTest::mouseRelease(vp, Qt::LeftButton, {}, vp->mapFromGlobal(startGlobal + offset));
}

// Drags idea k into the answer column.
void dragIntoColumn(TFTestOID_FMX *w, int k)
{
    const QPoint p = w->part(k)->pos();
    // The slot is in design units and the widget's position in pixels, hence the scale. The aim is
    // left 100 and 30 pixels below the slot's top. With the slot at 60, scale 1 and the idea at
    // (646, 5), the offset is (-546, 85).
    const int targetY = int(w->nextSlotTop() * w->scale()) + 30;
    dragBy(w, k, QPoint(100 - p.x(), targetY - p.y()));
}

} // namespace

// Each test has its own Workspace, which supplies the dialog answers and records messages and
// launches. Widgets are found by object name, and the same name differs by window. In the creator
// Button4 applies the count, Button3 saves under a chosen name, Button2 opens, Button6 saves to
// the current path and Button5 shows the guide. In the player Button4 checks, Button2 scatters
// again and Button5 zooms out.
class tst_IdeaOrderWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void creatorSaveWritesItsForm();
    void creatorFormFollowsTheWork_data();
    void creatorFormFollowsTheWork();
    void creatorStartsWithTemplates();
    void creatorBuildsSavesAndReopens();
    void creatorFailuresKeepTheWork();
    void playerScattersWithTheGenerator();
    void playerPlacingAndMarks_data();
    void playerPlacingAndMarks();
    void playerDropOutsideTheColumnStaysDraggable();
    void playerZoomDividesTheDrag();
    void playerMissingFileStopsSilently();
    void ideasInViewAndApart();
    void endToEndCreatorToPlayer();
    void grabs();
};

void tst_IdeaOrderWindows::creatorStartsWithTemplates()
{
    test::Workspace ws;
    TFTestOID_CreatorFMX w;
    QCOMPARE(w.windowTitle(), QStringLiteral("OrdonareIdei: TestCreator"));
    QCOMPARE(w.statementEditor()->GetAsText(), QStringLiteral("Enunț test Ordonare Idei") + QString("\r\n").repeated(6));
    QCOMPARE(w.ideas().editor(2)->GetAsText(),
             QStringLiteral("Redactare  Ideie 3;\r\nRedactare  Ideie 3;") + QString("\r\n").repeated(6));
    auto *tabs = findControl<QTabWidget>(&w, "TbControl");
    // All ten tabs exist and carry their titles from the start but stay hidden, even though the
    // box already says 5. Only Button4 brings out the first five.
    for (int k = 0; k < 10; ++k) {
        QVERIFY(!tabs->isTabVisible(k));
        QCOMPARE(tabs->tabText(k), QStringLiteral(" Ideia %1").arg(k + 1));
    }
    QCOMPARE(findControl<QSpinBox>(&w, "SpinBox1")->value(), 5);
    click(&w, "Button4");
    for (int k = 0; k < 10; ++k)
        QCOMPARE(tabs->isTabVisible(k), k < 5);
    findControl<QSpinBox>(&w, "SpinBox1")->setValue(2);
    // After Button1 the statement and the ideas have lost their six trailing line breaks, while
    // the break between an idea's two lines stays. The tab at index 2, the third idea, is hidden
    // since the count is now 2.
    click(&w, "Button1");
    QCOMPARE(w.statementEditor()->GetAsText(), QStringLiteral("Enunț test Ordonare Idei"));
    QCOMPARE(w.ideas().editor(0)->GetAsText(), QStringLiteral("Redactare  Ideie 1;\r\nRedactare  Ideie 1;"));
    QVERIFY(!tabs->isTabVisible(2));
    click(&w, "Button5");
    QCOMPARE(ws.messages, QStringList{ws.guideMissing(QStringLiteral("OrdonareIdei_Creator.pdf"))});
}

void tst_IdeaOrderWindows::creatorBuildsSavesAndReopens()
{
    test::Workspace ws;
    QDir().mkpath(ws.path("RsZt/Dorurerod"));
    TFTestOID_CreatorFMX w;
    w.show();
    buildInCreator(w);
    // Queued before the click, because the dialog takes its answer while the click is being
    // handled.
    ws.dialogAnswers.push_back(ws.path("RsZt/Dorurerod/apa.OIDX"));
    click(&w, "Button3");
    QVERIFY(ws.dialogRequests.last().directory.endsWith(QStringLiteral("RsZt/Dorurerod")));
    QCOMPARE(ws.dialogRequests.last().filter, QStringLiteral("Fișiere OID(*.oidx)|*.OIDX"));
    // The save adds ".oidx" even though the answer already ends in the same letters in capitals,
    // so "apa.OIDX" becomes "apa.OIDX.oidx".
    const QString path = ws.path("RsZt/Dorurerod/apa.OIDX.oidx");
    QVERIFY(QFile::exists(path));
    RichQuizDocument doc;
    doc.LoadFromFile(path);
    QCOMPARE(doc.GetAsText(), QStringLiteral("3\r\n@E0\r\n") + kStatement + QStringLiteral("\r\n&E0\r\n@E1\r\n") +
                                  kIdeas[0] + QStringLiteral(" \r\n&E1\r\n@E2\r\n") + kIdeas[1] +
                                  QStringLiteral(" \r\n&E2\r\n@E3\r\n") + kIdeas[2] + QStringLiteral(" \r\n&E3"));

    kit::KindRegistry reg;
    zantRegisterIdeaOrder(reg);
    QWidget main;
    auto *c = qobject_cast<TFTestOID_CreatorFMX *>(reg.openCreator(".oidx", path, &main, &main));
    QVERIFY(c);
    QCOMPARE(c->ffile, path);
    QCOMPARE(findControl<QSpinBox>(c, "SpinBox1")->value(), 3);
    // Opening gives the statement two line breaks that the file does not hold. The save further
    // down has to drop them again for the text to match.
    QCOMPARE(c->statementEditor()->GetAsText(), kStatement + QStringLiteral("\r\n\r\n"));
    auto *tabs = findControl<QTabWidget>(c, "TbControl");
    for (int k = 0; k < 10; ++k)
        QCOMPARE(tabs->isTabVisible(k), k < 3);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(c->ideas().editor(k)->GetAsText(), kIdeas.at(k) + QLatin1Char(' '));
    // Saving to the current path may close the creator and delete it, so c must not be used after
    // the click. The guard turns null if the window is gone, and either outcome is accepted.
    QPointer<TFTestOID_CreatorFMX> guard(c);
    click(c, "Button6");
    QCOMPARE(ws.messages, QStringList{QStringLiteral("Resursa a fost actualizata")});
    QVERIFY(!guard || !guard->isVisible());
    RichQuizDocument again;
    again.LoadFromFile(path);
    QCOMPARE(again.GetAsText(), doc.GetAsText()); // no blank added, no line break kept
}

void tst_IdeaOrderWindows::creatorFailuresKeepTheWork()
{
    test::Workspace ws;
    TFTestOID_CreatorFMX w;
    w.show();
    buildInCreator(w);
    click(&w, "Button3"); // cancelled
    click(&w, "Button2"); // cancelled
    QVERIFY(ws.messages.isEmpty());
    // From here each failure adds exactly one message, and the running count shows which step
    // reported. The two cancelled dialogs above added none.
    click(&w, "Button6"); // empty path box
    QCOMPARE(ws.messages.size(), 1);
    QVERIFY(w.isVisible());
    test::touch(ws.path("x.oidx"), "not a document");
    ws.dialogAnswers.push_back(ws.path("x.oidx"));
    click(&w, "Button2");
    QCOMPARE(ws.messages.size(), 2);
    // This file loads as a document, but its text does not start with a count. It fails later than
    // "x.oidx", which is no document at all, and must still leave the statement and ideas
    // untouched.
    RichQuizDocument letters;
    letters.AddText(QStringLiteral("Fără număr"));
    letters.SaveToFile(ws.path("y.oidx"));
    w.pathBox()->setText(ws.path("y.oidx"));
    w.pathBoxDoubleClicked(&w);
    QCOMPARE(ws.messages.size(), 3);
    QCOMPARE(w.statementEditor()->GetAsText(), kStatement);
    QCOMPARE(w.ideas().editor(1)->GetAsText(), kIdeas.at(1) + QLatin1Char(' ')); // the failed save's blank
    // Image1: Editor.exe is not there.
    QTest::mouseClick(findControl<QWidget>(&w, "Image1"), Qt::LeftButton);
    QCOMPARE(ws.messages.size(), 4);
    test::touch(ws.path("DUVuzi/DUVuzi/RsZT_E/ExeS/Editor.exe"), "MZ");
    // setPermissions replaces the whole set, so reading and writing are listed along with
    // execution. The launch is then checked in the workspace's record of calls.
    QFile::setPermissions(ws.path("DUVuzi/DUVuzi/RsZT_E/ExeS/Editor.exe"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QTest::mouseClick(findControl<QWidget>(&w, "Image1"), Qt::LeftButton);
    QCOMPARE(ws.launched().calls.size(), 1);
}

// Writes a quiz of n ideas, "Ideea 1" to "Ideea n", and returns its path. File order is the right
// order, so idea k belongs in place k.
static QString writeSample(test::Workspace &ws, const QString &name, int n)
{
    RichQuizDocument st, work;
    st.AddText(QStringLiteral("Ordonați"));
    // docs owns the documents and ideas only points at them for buildOidx. Each one is on the
    // heap, so the pointers stay valid while docs grows.
    std::vector<std::unique_ptr<RichQuizDocument>> docs;
    std::vector<RichQuizDocument *> ideas;
    for (int k = 1; k <= n; ++k) {
        docs.push_back(std::make_unique<RichQuizDocument>());
        docs.back()->AddText(QStringLiteral("Ideea %1").arg(k));
        ideas.push_back(docs.back().get());
    }
    ideaorder::buildOidx(work, st, ideas);
    work.SaveToFile(ws.path(name));
    return ws.path(name);
}

void tst_IdeaOrderWindows::playerScattersWithTheGenerator()
{
    test::Workspace ws;
    const QString path = writeSample(ws, "s.oidx", 3);
    kit::KindRegistry reg;
    zantRegisterIdeaOrder(reg);
    QWidget main;
    // Seeded before opening because the ideas are scattered while the file loads. Seeding again
    // with the same number below replays the same draws.
    SetRandSeed(555);
    std::unique_ptr<TFTestOID_FMX> w(openPlayer(reg, main, path));
    QVERIFY(w);
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(w->ideaCount(), 3);
    QCOMPARE(w->part(0)->GetAsText(), QStringLiteral("Ordonați"));
    QCOMPARE(w->part(0)->geometry().topLeft(), QPoint(30, 10));
    QCOMPARE(w->part(0)->width(), 600);
    QVERIFY(w->part(0)->isReadOnly());
    QCOMPARE(w->statementBottom(), double(10 + w->part(0)->height()));
    QCOMPARE(w->nextSlotTop(), w->statementBottom() + 5);
    QVERIFY(!w->guide()->isVisible());
    // The line starts at the column's left, 30, and is 611 wide, so it ends where a left of 641
    // begins: the first position at which a drop no longer counts.
    QCOMPARE(w->guide()->geometry(), QRect(30, int(w->nextSlotTop()), 611, 1));
    // Two draws per idea, top first; the ideas stand in the order of their drawn places,
    // one under the other right of the answer column.
    SetRandSeed(555);
    QList<std::pair<QPoint, int>> drawn;
    for (int k = 1; k <= 3; ++k) {
        // The order of the calls matters: top is drawn before left, idea by idea. Swapping them,
        // or putting both into one expression, would pair the numbers differently from the player.
        const int top = Random(500);
        const int left = 646 + Random(200);
        drawn << std::make_pair(QPoint(left, top), k);
        QCOMPARE(w->part(k)->property("Tag").toInt(), k);
        QCOMPARE(w->part(k)->GetAsText(), QStringLiteral("Ideea %1 ").arg(k));
        // A mark not yet in use is parked far to the left at -800, sized from its idea: 25 above
        // its top and 5 shorter.
        QCOMPARE(w->mark(k)->geometry(),
                 QRect(-800, w->part(k)->y() - 25, 20, w->part(k)->height() - 5));
        QVERIFY(!w->mark(k)->isVisible());
    }
    // The drawn places decide only the order, by top and then by left. Tops of 300, 20 and 150 for
    // ideas 1, 2 and 3 give the order 2, 3, 1.
    std::stable_sort(drawn.begin(), drawn.end(), [](const auto &a, const auto &b) {
        return std::make_pair(a.first.y(), a.first.x()) < std::make_pair(b.first.y(), b.first.x());
    });
    // The stack starts at 5 with gaps of 6, all at left 646. Three ideas 30 high would stand at 5,
    // 41 and 77.
    int y = 5;
    for (const auto &[place, k] : drawn) {
        QCOMPARE(w->part(k)->pos(), QPoint(646, y));
        y += w->part(k)->height() + 6;
    }
    // Verificare before any placement shows no mark in view.
    click(w.get(), "Button4");
    for (int k = 1; k <= 3; ++k)
        QVERIFY(w->mark(k)->x() < 0);
}

void tst_IdeaOrderWindows::playerPlacingAndMarks_data()
{
    // Colours follow the order of placing, not the idea numbers. In "3 2 1" only the middle one is
    // green, because idea 2 is still second.
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<QList<QRgb>>("colours");
    const QRgb g = kit::kCheckGreen, r = kit::kCheckRed;
    QTest::addRow("1 2 3") << QList<int>{1, 2, 3} << QList<QRgb>{g, g, g};
    QTest::addRow("1 3 2") << QList<int>{1, 3, 2} << QList<QRgb>{g, r, r};
    QTest::addRow("3 2 1") << QList<int>{3, 2, 1} << QList<QRgb>{r, g, r};
}

void tst_IdeaOrderWindows::playerPlacingAndMarks()
{
    QFETCH(QList<int>, order);
    QFETCH(QList<QRgb>, colours);
    test::Workspace ws;
    const QString path = writeSample(ws, "p.oidx", 3);
    kit::KindRegistry reg;
    zantRegisterIdeaOrder(reg);
    QWidget main;
    std::unique_ptr<TFTestOID_FMX> w(openPlayer(reg, main, path));
    w->show();
    for (int i = 0; i < order.size(); ++i) {
        const int k = order.at(i);
        // Read before the drop, since placing an idea moves the next slot down.
        const double slot = w->nextSlotTop();
        dragIntoColumn(w.get(), k);
        QCOMPARE(w->placedCount(), i + 1);
        QCOMPARE(w->lastPlaced(), k);
        // The idea snaps to left 30 and the slot's top, wherever in the column it was let go. The
        // next slot lies one unit under it: slot 60 and height 30 give 91.
        QCOMPARE(w->part(k)->pos(), QPoint(30, int(slot)));
        QCOMPARE(w->mark(k)->pos(), QPoint(5, int(slot)));
        QCOMPARE(w->nextSlotTop(), slot + w->part(k)->height() + 1);
        QVERIFY(!w->dragging());
    }
    click(w.get(), "Button4");
    for (int i = 0; i < order.size(); ++i) {
        QVERIFY(w->mark(order.at(i))->isVisible());
        QCOMPARE(kit::fill(w->mark(order.at(i))), colours.at(i));
    }
    // A placed idea stays in the column.
    const QPoint placed = w->part(order.first())->pos();
    dragBy(w.get(), order.first(), QPoint(300, 100));
    QCOMPARE(w->part(order.first())->pos(), placed);
    // Resetare scatters again and hides the marks.
    click(w.get(), "Button2");
    QCOMPARE(w->placedCount(), 0);
    for (int k = 1; k <= 3; ++k) {
        QVERIFY(!w->mark(k)->isVisible());
        QVERIFY(w->part(k)->x() >= 646);
    }
}

void tst_IdeaOrderWindows::playerDropOutsideTheColumnStaysDraggable()
{
    test::Workspace ws;
    const QString path = writeSample(ws, "d.oidx", 2);
    kit::KindRegistry reg;
    zantRegisterIdeaOrder(reg);
    QWidget main;
    std::unique_ptr<TFTestOID_FMX> w(openPlayer(reg, main, path));
    w->show();
    // Over the statement (top above its bottom) and left of 100: not placed.
    const QPoint p = w->part(1)->pos();
    // The idea stays at the point where it was dropped; it does not return to its old place.
    dragBy(w.get(), 1, QPoint(50 - p.x(), 0 - p.y()));
    QCOMPARE(w->part(1)->pos(), QPoint(50, 0));
    QCOMPARE(w->placedCount(), 0);
    // It can still be dragged (the stuck idea is mended) and placed.
    dragIntoColumn(w.get(), 1);
    QCOMPARE(w->placedCount(), 1);
    // Left at 641 or more: not placed.
    const QPoint q = w->part(2)->pos();
    // 641 is the exact limit, so this drop fails on its left alone and guards the comparison
    // against being off by one.
    dragBy(w.get(), 2, QPoint(641 - q.x(), 300 - q.y()));
    QCOMPARE(w->placedCount(), 1);
    QCOMPARE(w->part(2)->pos(), QPoint(641, 300));
}

void tst_IdeaOrderWindows::playerZoomDividesTheDrag()
{
    test::Workspace ws;
    const QString path = writeSample(ws, "z.oidx", 1);
    kit::KindRegistry reg;
    zantRegisterIdeaOrder(reg);
    QWidget main;
    // The factor is shared by the player windows, so it is set to 1 before opening and again at
    // the end; otherwise later tests would zoom from a different start.
    TFTestOID_FMX::zoomFactor() = 1.0;
    std::unique_ptr<TFTestOID_FMX> w(openPlayer(reg, main, path));
    w->show();
    const QPointF before = w->designPos(w->part(1));
    click(w.get(), "Button5");
    click(w.get(), "Button5");
    // Each click takes off 0.1, so two give 0.8, and the statement's and ideas' width of 600
    // becomes 480.
    QCOMPARE(TFTestOID_FMX::zoomFactor(), 0.8);
    QCOMPARE(w->scale(), 0.8);
    QCOMPARE(w->part(1)->width(), 480);
    // Within a screen pixel: one pixel at 0.8 is 1.25 design units.
    auto near = [](QPointF a, QPointF b) { return qAbs(a.x() - b.x()) <= 1.25 && qAbs(a.y() - b.y()) <= 1.25; };
    QVERIFY(near(w->designPos(w->part(1)), before));
    const QPointF zoomed = w->designPos(w->part(1));
    dragBy(w.get(), 1, QPoint(80, 40)); // 80 screen pixels are 100 design units at 0.8
    QVERIFY2(near(w->designPos(w->part(1)), zoomed + QPointF(100, 50)), qPrintable(QStringLiteral("%1,%2 from %3,%4").arg(w->designPos(w->part(1)).x()).arg(w->designPos(w->part(1)).y()).arg(zoomed.x()).arg(zoomed.y())));
    // Twenty steps of 0.1 from 0.8 would pass below zero; the factor stops at 0.1.
    for (int i = 0; i < 20; ++i)
        click(w.get(), "Button5");
    QCOMPARE(TFTestOID_FMX::zoomFactor(), 0.1);
    // A new window opens at full size although the shared factor is still 0.1: the scale belongs
    // to the window and the factor alone does not shrink it.
    std::unique_ptr<TFTestOID_FMX> second(openPlayer(reg, main, path));
    QCOMPARE(second->scale(), 1.0);
    TFTestOID_FMX::zoomFactor() = 1.0;
}

// On a 1366 x 768 screen the window widens to show whole ideas right of the answer
// column; every idea lies in view and none covers another (the laptop test runs this).
void tst_IdeaOrderWindows::ideasInViewAndApart()
{
    test::Workspace ws;
    const QString path = writeSample(ws, "v.oidx", 8);
    kit::KindRegistry reg;
    zantRegisterIdeaOrder(reg);
    QWidget main;
    main.resize(1000, 700);
    std::unique_ptr<TFTestOID_FMX> w(openPlayer(reg, main, path));
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QRect work = w->screen()->availableGeometry();
    if (work.width() < 1300)
        QSKIP("needs a screen at least 1300 pixels wide (the laptop test)");
    QVERIFY(work.contains(w->frameGeometry()));
    // The visible part of the panel in the panel's own coordinates, the same ones the ideas'
    // geometry uses. QRect counts both corners as inside, hence the -1 for the last pixel.
    const QRect view(QPoint(0, 0), w->panel()->mapFrom(w.get(), QPoint(w->width() - 1, w->height() - 1)));
    QList<QRect> ideas;
    for (int k = 1; k <= 8; ++k) {
        QVERIFY(w->part(k)->x() >= 646); // right of the answer column
        ideas << w->part(k)->geometry();
    }
    test::checkInsideAndApart(ideas, view);
    // A failed check inside a helper returns only from that helper, so the test has to ask for
    // itself whether to stop.
    if (QTest::currentTestFailed())
        return;
    zant::test::grabToFile(w.get(), QStringLiteral("ideaorder_player_laptop_opened"));
    // The same after "Resetare", and every idea can still be placed.
    click(w.get(), "Button2");
    ideas.clear();
    for (int k = 1; k <= 8; ++k)
        ideas << w->part(k)->geometry();
    test::checkInsideAndApart(ideas, view);
    if (QTest::currentTestFailed())
        return;
    for (int k = 1; k <= 8; ++k)
        dragIntoColumn(w.get(), k);
    QCOMPARE(w->placedCount(), 8);
    zant::test::grabToFile(w.get(), QStringLiteral("ideaorder_player_laptop_placed"));
}

void tst_IdeaOrderWindows::playerMissingFileStopsSilently()
{
    test::Workspace ws;
    const QString path = writeSample(ws, "m.oidx", 2);
    kit::KindRegistry reg;
    zantRegisterIdeaOrder(reg);
    QWidget main;
    std::unique_ptr<TFTestOID_FMX> w(openPlayer(reg, main, path));
    // The file goes after a successful load. Scattering again then finds no file, and must neither
    // report it nor clear the two ideas already shown.
    QFile::remove(path);
    click(w.get(), "Button2");
    QVERIFY(ws.messages.isEmpty());
    QCOMPARE(w->ideaCount(), 2); // the quiz shown before stays
    // Opening a path that never existed still gives a window, just with no ideas, so its count can
    // be asked for.
    std::unique_ptr<TFTestOID_FMX> none(openPlayer(reg, main, ws.path("lipsa.oidx")));
    QCOMPARE(none->ideaCount(), 0);
    QVERIFY(ws.messages.isEmpty());
    // Not an idea-order quiz: its error, nothing laid out.
    RichQuizDocument letters;
    letters.AddText(QStringLiteral("abc"));
    letters.SaveToFile(ws.path("l.oidx"));
    std::unique_ptr<TFTestOID_FMX> bad(openPlayer(reg, main, ws.path("l.oidx")));
    QCOMPARE(bad->ideaCount(), 0);
    QCOMPARE(ws.messages.size(), 1);
}

void tst_IdeaOrderWindows::endToEndCreatorToPlayer()
{
    test::Workspace ws;
    TFTestOID_CreatorFMX c;
    c.show();
    buildInCreator(c);
    // The answer has no suffix; the save adds it, and the players below open "e2e.oidx".
    ws.dialogAnswers.push_back(ws.path("e2e"));
    click(&c, "Button3");
    kit::KindRegistry reg;
    zantRegisterIdeaOrder(reg);
    QWidget main;
    for (const QList<int> &order : {QList<int>{1, 2, 3}, QList<int>{2, 1, 3}}) {
        std::unique_ptr<TFTestOID_FMX> w(openPlayer(reg, main, ws.path("e2e.oidx")));
        w->show();
        QCOMPARE(w->part(2)->GetAsText(), kIdeas.at(1) + QLatin1Char(' '));
        for (int k : order)
            dragIntoColumn(w.get(), k);
        click(w.get(), "Button4");
        const bool right = order == QList<int>{1, 2, 3};
        for (int k = 1; k <= 3; ++k) {
            // An idea is right when its place, counted from 1, equals its number. For 2, 1, 3 only
            // idea 3 qualifies: its index 2 plus 1 is 3.
            const bool inPlace = order.indexOf(k) + 1 == k;
            QCOMPARE(kit::fill(w->mark(k)), inPlace ? kit::kCheckGreen : kit::kCheckRed);
        }
        if (right)
            QCOMPARE(kit::fill(w->mark(3)), kit::kCheckGreen);
    }
}

void tst_IdeaOrderWindows::grabs()
{
    test::Workspace ws;
    const QString path = writeSample(ws, "g.oidx", 3);
    for (double scale : {1.0, 1.5}) {
        const QString suffix = scale == 1.0 ? QStringLiteral("1") : QStringLiteral("1_5");
        QFont f;
        // Font and window size grow together to imitate a display at 150%. The results are cut to
        // whole pixels: 13 becomes 19 and a width of 991 becomes 1486.
        f.setPixelSize(int(13 * scale));
        TFTestOID_CreatorFMX c;
        c.setFont(f);
        c.resize(int(991 * scale), int(480 * scale));
        c.show();
        click(&c, "Button4");
        test::grabToFile(&c, QStringLiteral("ideaorder_creator_") + suffix);
        TFTestOID_FMX p;
        p.setFont(f);
        p.resize(int(1300 * scale), int(600 * scale));
        // This player is made directly, without the registry, so the path is set by hand and
        // loadClicked has to follow; without it there would be no idea 2 to drag.
        p.ffile = path;
        p.loadClicked(&p);
        p.show();
        dragIntoColumn(&p, 2);
        click(&p, "Button4");
        test::grabToFile(&p, QStringLiteral("ideaorder_player_") + suffix);
    }
}

using DemoCreator = test::DemoCreator<TFTestOID_CreatorFMX>;

void tst_IdeaOrderWindows::creatorSaveWritesItsForm()
{
    test::Workspace ws;
    DemoCreator demo(ws, zantRegisterIdeaOrder, QStringLiteral("ordonare_idei.oidx"));
    // The check opens the sample twice, so it gets a function that makes a creator, not a window.
    // "copie" is the dialog's answer and "copie.oidx" the file it leads to. A file's form here is
    // its bytes, so the comparison is byte for byte.
    test::checkSaveWritesTheForm(
        ws, [&] { return demo.open(); }, "Button3", ws.path("copie"), ws.path("copie.oidx"), test::fileForm);
}

void tst_IdeaOrderWindows::creatorFormFollowsTheWork_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("change");
    // One flag serves both expectations: whether the form differs from the one before, and whether
    // closing asks about unsaved work.
    QTest::addColumn<bool>("changes");
    QTest::newRow("statement typed") << "statement" << "text" << true;
    QTest::newRow("idea typed") << "idea" << "text" << true;
    QTest::newRow("count of ideas") << "idea" << "count" << true;
    QTest::newRow("picture put into an idea") << "idea" << "picture" << true;
    QTest::newRow("only the caret moved") << "idea" << "caret" << false;
}

// A change of each kind the file holds makes the form differ and closing ask; moving
// the caret is no change.
void tst_IdeaOrderWindows::creatorFormFollowsTheWork()
{
    QFETCH(QString, part);
    QFETCH(QString, change);
    QFETCH(bool, changes);
    test::Workspace ws;
    DemoCreator demo(ws, zantRegisterIdeaOrder, QStringLiteral("ordonare_idei.oidx"));
    QPointer<TFTestOID_CreatorFMX> w = demo.open();
    QVERIFY(w);
    const test::SavedForm before = test::formOf(w);
    // Brings the second idea's tab forward so that its editor can take the keys and clicks. The
    // sample therefore needs at least two ideas.
    findControl<QTabWidget>(w, "TbControl")->setCurrentIndex(1);
    RichEditor *e = part == QLatin1String("statement") ? w->statementEditor() : w->ideas().editor(1);
    // The spin box and button names matter only to "count", which lowers the number by one and
    // applies it. A change name the helper does not know returns false and fails here.
    QVERIFY(test::changeEditors(w, e, change, "SpinBox1", "Button4"));
    QCOMPARE(test::formOf(w) != before, changes);
    QCOMPARE(test::closingAsks(w), changes);
    // A creator that asked was answered Cancel and is still open, so it is deleted by hand. If
    // closing already deleted it, the pointer is null and this does nothing.
    delete w.data();
}

QTEST_MAIN(tst_IdeaOrderWindows)
#include "tst_ideaorderwindows.moc"
