// The tick creators and players driven through their controls, as tables over the three
// kinds: the grid, the boxes, saving with each kind's extension and reading back, the
// players opened through the registry, the check of each kind, reset, zoom, and creator ->
// player.
#include "ticksamples.h"

#include "shared/kit/quizkit.h"
#include "quizzes/choice/tick/tickcreator.h"
#include "quizzes/choice/tick/tickplayer.h"
#include "quizzes/choice/tick/tickui.h"
#include "shared/kit/kindregistry.h"
#include "shared/richedit/richeditor.h"
#include "tests/quizzes/choice/choicetestkit.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// Declared by hand because the tests call it on a registry of their own. Each test that opens
// windows by extension must register the tick kinds on its local KindRegistry first, before
// openCreator or openPlayer is called on it.
void zantRegisterTick(zant::kit::KindRegistry &r);

using namespace zant;
using namespace zant::choice;
using namespace zant::kit;
using namespace zant::test::choice;
// Lets TickKind travel through the QVariant-based QTest columns and QFETCH. The macro specialises
// a Qt template, so it has to stand outside every namespace and ahead of the first
// addColumn<TickKind>.
Q_DECLARE_METATYPE(zant::choice::TickKind)

namespace {



// Types a cell's text as the teacher does: select the cell, type, Enter.
void typeCell(QTableWidget *g, int row, int col, const QString &text)
{
    // F2 opens the editor on the current cell, so the cell must be made current first. The editor
    // is a child of the viewport, and findChild takes whichever QLineEdit it meets, so no editor
    // from an earlier call may still be alive here. A failed QVERIFY leaves only this helper; the
    // calling test runs on.
    g->setCurrentCell(row, col);
    QTest::keyClick(g, Qt::Key_F2);
    auto *editor = g->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    // Selecting everything first makes the typed text replace the old content of the cell instead
    // of joining it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits on a queued call, then the editor goes.
    QTRY_COMPARE(g->item(row, col) ? g->item(row, col)->text() : QString(), text);
    // Closed editors are deleted through a deferred event. Flushing those events now makes sure
    // the next typeCell finds its own new editor and not the one that has just closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "CreareTabelItemi", then "Da" on the confirmation panel.
void newTable(TickCreator *w)
{
    // Button7 only shows the confirmation panel; Button4 on that panel builds the table from
    // SpinBox1 (items) and SpinBox2 (answers per item). The spin boxes must therefore be set
    // before this is called.
    click(w->Button7);
    click(w->Button4);
}

// A QTableWidget has no item object for a cell that was never filled, so a null item is read as
// empty text and compares equal to a cell holding an empty string.
QString cellText(QTableWidget *g, int r, int c)
{
    return g->item(r, c) ? g->item(r, c)->text() : QString();
}

// Returns a parentless window that the caller has to dispose of. Most tests wrap it in a
// unique_ptr; a test that makes the window close itself must keep a plain pointer instead, or it
// would be deleted twice. The switch has no default, which lets the compiler warn when a kind is
// added, and nullptr is reached only for a value outside the enum.
TickCreator *newCreator(TickKind kind)
{
    switch (kind) {
    case TickKind::OddOneOut: return new TFTestExIntrusCreator;
    case TickKind::TickOne: return new TFTestBifeaza1RC_Creator;
    case TickKind::TickAll: return new TFTestBifeazaRaspunsuriC_Creator;
    }
    return nullptr;
}

// The player comes without a file: set ffile and call loadClicked before touching any boxes, or go
// through openPlayer, which gets its window from the registry with the path already given.
TickPlayer *newPlayer(TickKind kind)
{
    switch (kind) {
    case TickKind::OddOneOut: return new TFTestExIntrus;
    case TickKind::TickOne: return new TFTestBifeazaRC;
    case TickKind::TickAll: return new TFTestBifeazaRaspunsuriC;
    }
    return nullptr;
}

// Shared by the _data functions that need nothing but the kind, so each of those tests runs three
// times. A new kind needs a row here as well as a case in both factories above.
void kindRows()
{
    QTest::addColumn<TickKind>("kind");
    QTest::newRow("odd one out") << TickKind::OddOneOut;
    QTest::newRow("tick one") << TickKind::TickOne;
    QTest::newRow("tick all") << TickKind::TickAll;
}

// Stands in for the application's main window, as parent and as a known size for the windows
// opened through the registry. Being a QWidget parent, it deletes any child still attached when it
// goes out of scope.
struct MainWindow : QWidget {
    MainWindow() { setGeometry(50, 50, 1000, 700); }
};

// The kind is picked by file extension alone. The cast yields nullptr both when the registry
// returns nothing and when it returns a window of another class, so callers check the result
// before using it.
TickPlayer *openPlayer(kit::KindRegistry &reg, TickKind kind, QWidget *main, const QString &path)
{
    return qobject_cast<TickPlayer *>(reg.openPlayer(tickKind(kind).ext, path, main, false, main));
}

QList<QAbstractButton *> raw(const QList<QPointer<QAbstractButton>> &list)
{
    QList<QAbstractButton *> out;
    for (auto &p : list)
        out << p.data();
    return out;
}

} // namespace

class tst_TickWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest runs this before each data row. The state is kept per kind and outlives the windows,
    // so without the reset a zoom or a moved box from one row would change the positions expected
    // in the next. On the player side only the zoom factor is put back; its box lists are refilled
    // by the next load.
    void init()
    {
        for (const TickKindInfo &k : tickKinds()) {
            tickPlayerState(k.kind).z = 1.0;
            tickCreatorState(k.kind) = TickCreatorState{};
        }
    }

    void creatorGridAndBoxes_data() { kindRows(); }
    void creatorGridAndBoxes()
    {
        QFETCH(TickKind, kind);
        test::Workspace ws;
        std::unique_ptr<TickCreator> w(newCreator(kind));
        w->show();
        QCOMPARE(w->Edit1->isVisible(), kind == TickKind::TickOne);
        QCOMPARE(w->Button10->isVisible(), kind == TickKind::OddOneOut);
        QCOMPARE(w->GroupBox2->title(), QStringLiteral("RedactareExIntrusTest "));
        QVERIFY(w->Memo5->toPlainText().startsWith(QStringLiteral("1.Setați numărul de itemi și subitemi")));
        setSpin(w->SpinBox1, 3);
        setSpin(w->SpinBox2, 4);
        click(w->Button7);
        QVERIFY(w->Panel2->isVisible());
        click(w->Button5);
        QVERIFY(!w->Panel2->isVisible());
        click(w->Button7);
        click(w->Button4);
        QVERIFY(!w->Panel2->isVisible());
        // Each item takes two rows, a statement row and an answer row, so 3 items give 6 rows. The
        // columns are one for the row headings plus one per answer: 1 + 4 = 5. Item k therefore
        // sits in rows 2k and 2k+1, the indexing used all over these tests.
        QCOMPARE(w->sgrid1->rowCount(), 6);
        QCOMPARE(w->sgrid1->columnCount(), 5);
        const QString head = kind == TickKind::OddOneOut ? "Intrus item " : "Enunt item ";
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(cellText(w->sgrid1, 2 * k, 0), head + QString::number(k + 1));
            QCOMPARE(cellText(w->sgrid1, 2 * k + 1, 0), QStringLiteral("itemi "));
            // The statement cell is merged across all four answer columns, which is why statements
            // are typed into column 1 only.
            QCOMPARE(w->sgrid1->columnSpan(2 * k, 1), 4);
        }
        QCOMPARE(w->sgrid1->columnWidth(0), 85);
        QCOMPARE(w->sgrid1->columnWidth(2), 100);
        // The colon matters because it also separates fields in the saved item lines. The two
        // radio kinds drop it from the statement, while tick all keeps it, and the grid cell is
        // expected to change together with the box title.
        typeCell(w->sgrid1, 0, 1, QStringLiteral("Raport: 1 la 2"));
        typeCell(w->sgrid1, 1, 1, QStringLiteral("a"));
        typeCell(w->sgrid1, 1, 2, QStringLiteral("b"));
        typeCell(w->sgrid1, 1, 4, QStringLiteral("d")); // the third stays empty
        // One click takes the answer columns from 100 to 105, and the boxes built afterwards take
        // their measures from that: width 4 * 105 = 420, second answer at x = 105, fourth at 3 *
        // 105 = 315. The fourth position also shows that the empty third answer still takes up a
        // column.
        click(w->Button13); // columns 5 wider
        click(w->Button16);
        QCOMPARE(int(w->gb.size()), 3);
        const QString caption = kind == TickKind::TickAll ? "Raport: 1 la 2" : "Raport 1 la 2";
        QCOMPARE(w->gb[0]->title(), caption);
        QCOMPARE(cellText(w->sgrid1, 0, 1), caption);
        QCOMPARE(w->gb[0]->x(), 10);
        QCOMPARE(w->gb[0]->width(), 4 * 105);
        QCOMPARE(w->rb[0][1]->x(), 105);
        QCOMPARE(w->rb[0][1]->y(), 25);
        QVERIFY(!w->rb[0][2]->isVisibleTo(w.get())); // empty answer: invisible, its place kept
        QCOMPARE(w->rb[0][3]->x(), 315);
        QCOMPARE(w->gb[0]->height(), w->rb[0][0]->height() + 30);
        // Tick one starts its first box 50 pixels down, the other two kinds at the top. Later
        // boxes are stacked from the one before: its y plus its height plus a gap of 5.
        const int firstY = kind == TickKind::TickOne ? 50 : 0;
        QCOMPARE(w->gb[0]->y(), firstY);
        QCOMPARE(w->gb[1]->y(), w->gb[0]->y() + w->gb[0]->height() + 5);
        QCOMPARE(bool(qobject_cast<QRadioButton *>(w->rb[0][0])), tickKind(kind).radio);
        // Box position; in tick one the next build starts where "GBH+" left the first box.
        click(w->Button14);
        click(w->Button14);
        // Each Button14 click moves the box down one pixel, so two clicks give firstY + 2. A
        // rebuild then shows the difference between the kinds: tick one resumes at 50 + 2 = 52,
        // the others return to 0.
        QCOMPARE(w->gb[0]->y(), firstY + 2);
        click(w->Button16);
        QCOMPARE(w->gb[0]->y(), kind == TickKind::TickOne ? 52 : firstY);
        click(w->Button12);
        click(w->Button16);
        QCOMPARE(w->gb[0]->y(), kind == TickKind::TickOne ? 52 : firstY);
    }

    // What a save would write follows the work and nothing else: an answer ticked or the
    // statement typed change it; the answers-per-item box changed after building does
    // not. Asking leaves the answers as they are, and the form holds the quiz a save
    // writes.
    void savedFormFollowsTheWork_data()
    {
        QTest::addColumn<TickKind>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("kept");
        for (const TickKindInfo &k : tickKinds()) {
            // addRow formats its name printf-style and needs a char pointer, so the extension is
            // converted to bytes first. Putting it in the name keeps the nine rows distinct.
            const QByteArray name = tickKind(k.kind).ext.toLatin1();
            QTest::addRow("%s answer ticked", name.constData()) << k.kind << "tick" << true;
            QTest::addRow("%s statement typed", name.constData()) << k.kind << "text" << true;
            QTest::addRow("%s answers not built", name.constData()) << k.kind << "count" << false;
        }
    }
    void savedFormFollowsTheWork()
    {
        QFETCH(TickKind, kind);
        QFETCH(QString, change);
        QFETCH(bool, kept);
        test::Workspace ws;
        std::unique_ptr<TickCreator> w(newCreator(kind));
        w->show();
        setSpin(w->SpinBox1, 2);
        setSpin(w->SpinBox2, 3);
        newTable(w.get());
        // The colon in this answer is the point of the check at the end: preparing the form may
        // treat separators in what it writes, but the button on screen must still read "a:b" after
        // savedForm has been called twice.
        typeCell(w->sgrid1, 1, 1, QStringLiteral("a:b"));
        click(w->Button16);
        const auto before = w->savedForm();
        // The form is a map with a single entry under an empty key. The same key is used further
        // down to fetch the content that is compared with the saved file.
        QVERIFY(before && before->keys() == QStringList{QString()});
        if (change == QLatin1String("tick"))
            click(w->rb[1][2]);
        else if (change == QLatin1String("text"))
            typeInto(w->red1, QStringLiteral("Bifați"));
        else
            setSpin(w->SpinBox2, 5);
        const auto now = w->savedForm();
        // The two forms are compared by content. For the "count" row they must be equal, since a
        // form taken from SpinBox2 instead of the built boxes would announce 5 answers where 3
        // exist.
        QCOMPARE(now != before, kept);
        QCOMPARE(w->rb[0][0]->text(), QStringLiteral("a:b"));

        // The answer must be queued before the click, because the file dialog is answered from
        // this queue while the click is still being handled. The dialog gets a bare name, and the
        // creator adds the extension of its kind.
        ws.dialogAnswers.push_back(ws.path("quiz"));
        click(w->Button3);
        QCOMPARE(plainText(now->value(QString())),
                 plainText(test::readBytes(ws.path(QStringLiteral("quiz") + tickKind(kind).ext))));
    }

    void saveAndReadBack_data() { kindRows(); }
    void saveAndReadBack()
    {
        QFETCH(TickKind, kind);
        test::Workspace ws;
        MainWindow main;
        const TickKindInfo &info = tickKind(kind);
        // A plain pointer, because a successful Button8 save closes and deletes this window
        // itself. The QPointer turns null when that happens, which is what the test waits for
        // later.
        auto *w = newCreator(kind);
        QPointer<TickCreator> guard(w);
        w->show();
        setSpin(w->SpinBox1, 2);
        setSpin(w->SpinBox2, 3);
        click(w->Button7);
        click(w->Button4);
        typeCell(w->sgrid1, 0, 1, QStringLiteral("Primul"));
        typeCell(w->sgrid1, 2, 1, QStringLiteral("Al doilea"));
        // Grid column j holds answer j - 1, because column 0 is the heading. The text is built
        // from item and column, so "r02" is item 0, column 2, and must come back as
        // items[0].answers[1].
        for (int k = 0; k < 2; ++k)
            for (int j = 1; j <= 3; ++j)
                typeCell(w->sgrid1, 2 * k + 1, j, QStringLiteral("r%1%2").arg(k).arg(j));
        click(w->Button16);
        click(w->rb[0][1]);
        click(w->rb[1][2]);
        // Radio buttons in one box exclude each other, so only tick all can hold a second correct
        // answer. This extra tick on item 1 is what the kind-dependent checks on answers[0] and
        // rb[1][0] below look for.
        if (kind == TickKind::TickAll)
            click(w->rb[1][0]);
        // The answers-per-item box changed after building: the file keeps what was built.
        setSpin(w->SpinBox2, 5);
        ws.dialogAnswers.push_back(ws.path("quiz"));
        click(w->Button3);
        QCOMPARE(ws.dialogRequests.last().filter, info.saveFilter);
        const QString file = ws.path(QStringLiteral("quiz") + info.ext);
        QVERIFY2(QFile::exists(file), qPrintable(zant::test::listNames(ws.root()).join(",")));
        TickQuiz q = loadTick(file, kind);
        QCOMPARE(q.header.n, 2);
        QCOMPARE(q.header.answers, 3);
        QCOMPARE(q.header.spacing, 100);
        QCOMPARE(q.header.boxX, 10);
        QCOMPARE(q.items[1].caption, QStringLiteral("Al doilea"));
        QCOMPARE(q.items[0].answers[1].text, QStringLiteral("r02"));
        QCOMPARE(q.items[0].answers[1].correct, true);
        QCOMPARE(q.items[0].answers[0].correct, false);
        QCOMPARE(q.items[1].answers[2].correct, true);
        QCOMPARE(q.items[1].answers[0].correct, kind == TickKind::TickAll);

        // Save-back, then read again through the path box.
        const QString back = ws.path(QStringLiteral("back") + info.ext);
        // Button8 writes to the path in Edit1 without asking. Changing the box first sends the
        // quiz to a second file, so what is read back below was written by this route and not by
        // the dialog save.
        w->Edit1->setText(back);
        click(w->Button8);
        QCOMPARE(ws.messages.last(), QStringLiteral("Resursa a fost actualizată"));
        // The window is not gone as soon as the click returns, so the check keeps the event loop
        // running until the deletion has happened.
        QTRY_VERIFY(guard.isNull());
        kit::KindRegistry reg;
        zantRegisterTick(reg);
        auto *again = qobject_cast<TickCreator *>(reg.openCreator(info.ext, back, &main, &main));
        QVERIFY(again);
        QCOMPARE(again->SpinBox1->value(), 2);
        QCOMPARE(again->SpinBox2->value(), 3);
        QCOMPARE(again->sgrid1->rowCount(), 4);
        QCOMPARE(cellText(again->sgrid1, 2, 1), QStringLiteral("Al doilea"));
        QCOMPARE(cellText(again->sgrid1, 3, 3), QStringLiteral("r13"));
        QCOMPARE(again->sgrid1->columnWidth(2), 100);
        QCOMPARE(again->gb[1]->title(), QStringLiteral("Al doilea"));
        QVERIFY(again->rb[0][1]->isChecked());
        QVERIFY(!again->rb[0][0]->isChecked());
        QVERIFY(again->rb[1][2]->isChecked());
        QCOMPARE(again->rb[1][0]->isChecked(), kind == TickKind::TickAll);
        // A reopened quiz is laid out from the positions in the file, with answers at y = 20,
        // while a box freshly built from the grid puts them at y = 25. The two paths differ, so do
        // not merge their expected numbers.
        QCOMPARE(again->rb[0][1]->x(), 100);
        QCOMPARE(again->rb[0][1]->y(), 20);
        // A later "Creare Test" rebuilds the same captions and answers, unticked.
        click(again->Button16);
        QCOMPARE(again->gb[1]->title(), QStringLiteral("Al doilea"));
        QCOMPARE(again->rb[1][2]->text(), QStringLiteral("r13"));
        QCOMPARE(again->rb[1][2]->width(), 100);
        QVERIFY(!again->rb[1][2]->isChecked());
        // Deleting the child detaches it from main, so main does not delete it a second time at
        // the end of the test.
        delete again;
    }

    void saveAsNames_data()
    {
        QTest::addColumn<TickKind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        // The extension is added only if the name lacks the marker of its kind, and the marker
        // differs. Odd one out looks for "itrs" and minds the case, so "TEST.ITRS" still gets
        // ".itrs". Tick one wants the dot as well, so "qb1rc" becomes "qb1rc.b1rc". Tick all
        // accepts "brsc" without a dot and leaves "qbrsc" alone.
        QTest::newRow("odd one out, other case") << TickKind::OddOneOut << "TEST.ITRS" << "TEST.ITRS.itrs";
        QTest::newRow("odd one out, holds itrs") << TickKind::OddOneOut << "myitrs" << "myitrs";
        QTest::newRow("tick one, bare") << TickKind::TickOne << "q" << "q.b1rc";
        QTest::newRow("tick one, needs the dot") << TickKind::TickOne << "qb1rc" << "qb1rc.b1rc";
        QTest::newRow("tick all, holds brsc") << TickKind::TickAll << "qbrsc" << "qbrsc";
    }
    void saveAsNames()
    {
        QFETCH(TickKind, kind);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        test::Workspace ws;
        std::unique_ptr<TickCreator> w(newCreator(kind));
        w->show();
        newTable(w.get());
        click(w->Button16);
        ws.dialogAnswers.push_back(ws.path(typed));
        click(w->Button3);
        QVERIFY(QFile::exists(ws.path(written)));
    }

    void failuresKeepTheWork_data() { kindRows(); }
    void failuresKeepTheWork()
    {
        QFETCH(TickKind, kind);
        test::Workspace ws;
        std::unique_ptr<TickCreator> w(newCreator(kind));
        w->show();
        click(w->Button3); // nothing built yet
        QCOMPARE(ws.messages.last(), QStringLiteral("Testul nu are itemi: apăsați mai întâi „Creare Test”."));
        newTable(w.get());
        typeCell(w->sgrid1, 0, 1, QStringLiteral("păstrat"));
        click(w->Button16);
        click(w->Button3); // cancelled
        QCOMPARE(ws.messages.last(), QStringLiteral("Salvare anulată: testul nu a fost scris."));
        // With no path there is nowhere to save back to. The creator must say so and stay open,
        // unlike after a successful Button8 save, which closes the window and would take the work
        // with it.
        w->Edit1->clear();
        click(w->Button8);
        QCOMPARE(ws.messages.last(),
                 QStringLiteral("Testul nu are o resursă în care să fie salvat; folosiți Save As."));
        QVERIFY(w->isVisible());
        // A damaged file: the reader's message; grid and boxes stay.
        zant::test::touch(ws.path("bad" + tickKind(kind).ext), RichQuizDocument().SaveToBytes());
        // The file just written is a valid but empty rich document, so it fails on the missing "#"
        // line and not on its container format. The old boxes survive only if the file is read
        // completely before anything on screen is replaced.
        ws.dialogAnswers.push_back(ws.path("bad" + tickKind(kind).ext));
        click(w->Button1);
        QCOMPARE(ws.messages.last(), QStringLiteral("Fișierul nu este un test cu itemi de bifat (lipsește linia „#”)."));
        QCOMPARE(w->gb[0]->title(), QStringLiteral("păstrat"));
        // A cancelled open changes nothing (not even a reload of the last file).
        click(w->Button1);
        QCOMPARE(w->gb[0]->title(), QStringLiteral("păstrat"));
        // Guides.
        click(w->Button6);
        QVERIFY(ws.messages.last().endsWith(ws.guideMissing(QString())));
        click(w->Button2);
        QVERIFY(ws.messages.last().startsWith(QStringLiteral("Fișier inexistent!!\rAcesst fișier")));
    }

    void playerOpensThroughRegistry_data() { kindRows(); }
    void playerOpensThroughRegistry()
    {
        QFETCH(TickKind, kind);
        test::Workspace ws;
        MainWindow main;
        main.show();
        TickQuiz q = ticksamples::twoItems();
        q.header.boxWidth = 400;
        saveTick(q, kind, ws.path("p" + tickKind(kind).ext));
        kit::KindRegistry reg;
        zantRegisterTick(reg);
        QPointer<TickPlayer> p = openPlayer(reg, kind, &main, ws.path("p" + tickKind(kind).ext));
        QVERIFY(p);
        QCOMPARE(p->width(), 430);
        QCOMPARE(p->windowTitle(), kind == TickKind::OddOneOut ? QStringLiteral("Odd one out Quiz Maker(*.itr)")
                                                               : QStringLiteral("Test Bifează Răspunsul Corect"));
        QVERIFY(!p->Button6->isVisible() && !p->Button3->isVisible());
        QCOMPARE(p->Button4->text(), QStringLiteral("Zoom  -"));
        QVERIFY(p->red1->isReadOnly());
        QCOMPARE(p->red1->GetAsText(), QStringLiteral("Bifați răspunsurile."));
        // The boxes, answer buttons and marks are reached through the state of the kind and not
        // through the window. The reference stays good over a reload, but the widgets inside are
        // replaced, so index into it afresh each time.
        const TickPlayerState &s = tickPlayerState(kind);
        QCOMPARE(s.gb.size(), 2);
        QCOMPARE(s.gb[0]->x(), 10);
        QCOMPARE(s.gb[0]->y(), 25);
        QCOMPARE(s.gb[0]->width(), 400);
        QCOMPARE(s.gb[1]->y(), s.gb[0]->y() + s.gb[0]->height() + 5);
        QCOMPARE(s.rb[0][1]->x(), 100);
        QCOMPARE(s.rb[0][1]->y(), 20);
        // rbb holds one flag per answer, 1 for a correct one: of the answers 7, 8 and 9 only the
        // middle one counts. rc keeps the real statement even while odd one out shows just "Item
        // 2" as the caption, and the check needs it to reveal the statement after a right answer.
        QCOMPARE(s.rbb[0], (QList<int>{0, 1, 0}));
        QCOMPARE(s.rc[1], QStringLiteral("Țara cu capitala la București"));
        // Odd one out is opened through "Resetare": captions "Item n", nothing ticked.
        QCOMPARE(s.gb[0]->title(), kind == TickKind::OddOneOut ? QStringLiteral("Item 1")
                                                               : QStringLiteral("Alege numărul par"));
        for (int k = 0; k < 2; ++k)
            for (auto &c : s.rb[k])
                QVERIFY(!c->isChecked());
        QVERIFY(s.rb[0][0]->font().bold());
        QCOMPARE(s.rb[0][0]->cursor().shape(), Qt::PointingHandCursor);
        delete p;
    }

    void check_data()
    {
        QTest::addColumn<TickKind>("kind");
        // A value of -1 is not an answer but a press of the check button between two ticks, as in
        // {0, -1, 1}: tick 7, check, tick 8, with the final check following.
        QTest::addColumn<QList<int>>("ticks");     // answers of item 0 to tick, in order
        QTest::addColumn<QString>("caption");      // item 0's caption after the check
        QTest::addColumn<uint>("captionColour");
        QTest::addColumn<QList<uint>>("answerColours");
        QTest::addColumn<QString>("mark");         // item 0's label
        const uint g = kCheckGreen, r = kCheckRed, b = kCheckBlack;
        using K = TickKind;
        // Item 0: answers 7, 8, 9; 8 correct (tick all: 8 only).
        QTest::newRow("odd one out, right") << K::OddOneOut << QList<int>{1} << "Corect! Alege numărul par" << g
                                            << QList<uint>{b, g, b} << "";
        // Odd one out and tick one colour the ticked answer as well as the caption, green if right
        // and red if wrong. Only odd one out also rewrites the caption, showing the statement
        // again after a right answer.
        QTest::newRow("odd one out, wrong") << K::OddOneOut << QList<int>{2} << "InCorect" << r
                                            << QList<uint>{b, b, r} << "";
        QTest::newRow("odd one out, nothing ticked") << K::OddOneOut << QList<int>{} << "Item 1" << b
                                                     << QList<uint>{b, b, b} << "!";
        QTest::newRow("tick one, wrong") << K::TickOne << QList<int>{0} << "Alege numărul par" << r
                                         << QList<uint>{r, b, b} << "";
        // The first check paints answer 0 red. The second one must put it back to black before it
        // paints answer 1 green, otherwise both colours would show.
        QTest::newRow("tick one, wrong then right") << K::TickOne << QList<int>{0, -1, 1} << "Alege numărul par" << g
                                                    << QList<uint>{b, g, b} << "";
        QTest::newRow("tick one, nothing ticked") << K::TickOne << QList<int>{} << "Alege numărul par" << b
                                                  << QList<uint>{b, b, b} << "!";
        QTest::newRow("tick all, right") << K::TickAll << QList<int>{1} << "Alege numărul par" << g
                                         << QList<uint>{b, b, b} << "";
        QTest::newRow("tick all, one too many") << K::TickAll << QList<int>{1, 2} << "Alege numărul par" << r
                                                << QList<uint>{b, b, b} << "";
        // Tick all has no "not answered" state: the ticks are compared with the correct set, and
        // an empty set differs from {8}, so the item is red with no "!" mark. Its answers stay
        // black in all three rows so as not to show which one was missed.
        QTest::newRow("tick all, none") << K::TickAll << QList<int>{} << "Alege numărul par" << r
                                        << QList<uint>{b, b, b} << "";
    }
    void check()
    {
        QFETCH(TickKind, kind);
        QFETCH(QList<int>, ticks);
        QFETCH(QString, caption);
        QFETCH(uint, captionColour);
        QFETCH(QList<uint>, answerColours);
        QFETCH(QString, mark);
        test::Workspace ws;
        saveTick(ticksamples::twoItems(), kind, ws.path("c" + tickKind(kind).ext));
        std::unique_ptr<TickPlayer> p(newPlayer(kind));
        // The path has to be in ffile before loadClicked runs, because that is the file it reads.
        // The same path serves Button1 later, when the quiz is rebuilt.
        p->ffile = ws.path("c" + tickKind(kind).ext);
        p->show();
        p->loadClicked(nullptr);
        const TickPlayerState &s = tickPlayerState(kind);
        for (int t : ticks) {
            if (t < 0)
                click(p->Button7); // a check in between
            else
                click(s.rb[0][t]);
        }
        click(p->Button7);
        QCOMPARE(s.gb[0]->title(), caption);
        QCOMPARE(uint(textColour(s.gb[0])), captionColour);
        for (int j = 0; j < 3; ++j)
            QCOMPARE(uint(textColour(s.rb[0][j])), answerColours[j]);
        QCOMPARE(s.lbs[0]->text(), mark);
        if (kind != TickKind::TickAll) // item 1 untouched: "!"
            QCOMPARE(s.lbs[1]->text(), QStringLiteral("!"));
        // Reset rebuilds from the file: black again, odd one out captions "Item n".
        click(p->Button1);
        QCOMPARE(uint(textColour(s.gb[0])), uint(kCheckBlack));
        QCOMPARE(s.gb[0]->title(), kind == TickKind::OddOneOut ? QStringLiteral("Item 1")
                                                               : QStringLiteral("Alege numărul par"));
        // Radio answers must all be clear after a reset. The second half of the condition leaves
        // tick all out, so this test says nothing about its ticks.
        for (int j = 0; j < 3; ++j)
            QVERIFY(!s.rb[0][j]->isChecked() || kind == TickKind::TickAll);
    }

    void tickAllWithoutCorrectIsGreenWhenNothingTicked()
    {
        test::Workspace ws;
        TickQuiz q = ticksamples::twoItems();
        // With every flag off, the correct set of item 1 is empty and so equals the untouched
        // boxes: green. The same comparison gives red for an untouched item that does have a
        // correct answer.
        for (auto &a : q.items[1].answers)
            a.correct = false;
        saveTick(q, TickKind::TickAll, ws.path("n.brsc"));
        TFTestBifeazaRaspunsuriC p;
        p.ffile = ws.path("n.brsc");
        p.loadClicked(nullptr);
        click(p.Button7);
        QCOMPARE(uint(textColour(tickPlayerState(TickKind::TickAll).gb[1])), uint(kCheckGreen));
    }

    // The page scrolls sideways only as far as its content reaches: the statement is
    // as wide as the window shows it, whatever width the creator's editor had, and the
    // item boxes fit beside it; a zoom scrolls only over the zoomed page.
    void noSidewaysScrollOverNothing_data() { kindRows(); }
    void noSidewaysScrollOverNothing()
    {
        QFETCH(TickKind, kind);
        test::Workspace ws;
        MainWindow main;
        main.show();
        for (const int statementWidth : {670, 1800}) {
            // init() runs once per row, not once per pass of this loop. The first pass ends with a
            // factor of 1.2, which would make the second page start out zoomed and fail the
            // zero-scroll check.
            tickPlayerState(kind).z = 1.0;
            TickQuiz q = ticksamples::twoItems();
            q.header.statementWidth = statementWidth;
            const QString path = ws.path(QStringLiteral("s%1").arg(statementWidth) + tickKind(kind).ext);
            saveTick(q, kind, path);
            kit::KindRegistry reg;
            zantRegisterTick(reg);
            std::unique_ptr<TickPlayer> p(openPlayer(reg, kind, &main, path));
            // Viewport width and scroll range are settled only once the window is really shown, so
            // measuring earlier would give meaningless numbers.
            QVERIFY(QTest::qWaitForWindowExposed(p.get()));
            QScrollBar *h = p->Scroll->horizontalScrollBar();
            QCOMPARE(h->maximum(), 0);
            // The boxes are in sight.
            for (auto &b : tickPlayerState(kind).gb)
                QVERIFY(b->x() + b->width() <= p->Scroll->viewport()->width());
            click(p->Button5);
            click(p->Button5);
            QWidget *page = p->Scroll->widget();
            // Two clicks zoom to 1.2, and the scroll range follows in a later layout pass, hence
            // the retry. The page may then be 1.2 times the viewport, plus one pixel for rounding.
            // A page that took its width from the 1800 in the header would go past that limit.
            QTRY_VERIFY(h->maximum() > 0);
            QVERIFY(page->width() <= qRound(1.2 * p->Scroll->viewport()->width()) + 1);
        }
    }

    void zoom_data() { kindRows(); }
    void zoom()
    {
        QFETCH(TickKind, kind);
        test::Workspace ws;
        saveTick(ticksamples::twoItems(), kind, ws.path("z" + tickKind(kind).ext));
        std::unique_ptr<TickPlayer> p(newPlayer(kind));
        p->ffile = ws.path("z" + tickKind(kind).ext);
        p->loadClicked(nullptr);
        const int w0 = tickPlayerState(kind).gb[0]->width();
        for (int k = 0; k < 3; ++k)
            click(p->Button5);
        // Each click adds 0.1. That step has no exact binary form, so the sum is compared within a
        // tolerance. The box width is expected as the original width times the total factor,
        // rounded once, so rounding errors must not pile up from click to click.
        QVERIFY(qAbs(p->scale() - 1.3) < 1e-9);
        QCOMPARE(tickPlayerState(kind).gb[0]->width(), qRound(w0 * 1.3));
        std::unique_ptr<TickPlayer> other(newPlayer(kind));
        // A new window shows itself at scale 1.0 although the shared factor of its kind already
        // stands at 1.3. Its first zoom click goes on from the shared value, so it jumps to 1.4
        // and not to 1.1.
        QCOMPARE(other->scale(), 1.0);
        click(other->Button5);
        QVERIFY(qAbs(other->scale() - 1.4) < 1e-9);
        // Another kind keeps its own factor.
        const TickKind another = kind == TickKind::TickAll ? TickKind::TickOne : TickKind::TickAll;
        QCOMPARE(tickPlayerState(another).z, 1.0);
    }

    void boundsOfCounts_data() { kindRows(); }
    void boundsOfCounts()
    {
        QFETCH(TickKind, kind);
        test::Workspace ws;
        const QString path = ws.path("b" + tickKind(kind).ext);
        // An item line with fewer answers than A: only its answers are built.
        RichQuizDocument d;
        // The header announces 2 items and ends with 3 answers per item. Each item line then gives
        // its own count before the "$": "a" has 1 answer and "b" has 3. The player must build by
        // the count of the line, or it would read past the end of item "a".
        d.AddMultiLineText(QStringLiteral("S \n#\n@2:670:700:10:25:400:80:100:3\na:1$1#x:\nb:3$0#u:1#v:0#w:\n"));
        d.SaveToFile(path);
        std::unique_ptr<TickPlayer> p(newPlayer(kind));
        p->ffile = path;
        p->loadClicked(nullptr);
        QCOMPARE(tickPlayerState(kind).rb[0].size(), 1);
        QCOMPARE(tickPlayerState(kind).rb[1].size(), 3);
        // Fewer items than announced: refused with a message, the window keeps its quiz.
        RichQuizDocument bad;
        bad.AddMultiLineText(QStringLiteral("S \n#\n@5:670:700:10:25:400:80:100:3\na:1$1#x:\n"));
        bad.SaveToFile(path);
        // Emptied so that the whole message list can be compared below, which also proves that the
        // failed reload reports exactly once.
        ws.clearMessages();
        click(p->Button1);
        QCOMPARE(ws.messages, QStringList{QStringLiteral(
                     "Fișierul nu este un test cu itemi de bifat (antetul anunță 5 itemi, dar fișierul are 1).")});
        QCOMPARE(tickPlayerState(kind).gb.size(), 2);
        // The list size alone would not show that a box had been destroyed, since its pointer
        // would still be counted. A non-null pointer proves the old widgets are alive, so the new
        // file must be checked before the old quiz is torn down.
        QVERIFY(!tickPlayerState(kind).gb[1].isNull());
    }

    void creatorToPlayer_data() { kindRows(); }
    void creatorToPlayer()
    {
        QFETCH(TickKind, kind);
        test::Workspace ws;
        MainWindow main;
        auto *c = newCreator(kind);
        c->show();
        setSpin(c->SpinBox1, 3);
        setSpin(c->SpinBox2, 3);
        newTable(c);
        for (int k = 0; k < 3; ++k)
            for (int j = 1; j <= 3; ++j)
                typeCell(c->sgrid1, 2 * k + 1, j, QStringLiteral("a%1").arg(j));
        click(c->Button16);
        // Item k: answer k is correct (tick all: also answer 0 of item 2).
        for (int k = 0; k < 3; ++k)
            click(c->rb[size_t(k)][size_t(k)]);
        if (kind == TickKind::TickAll)
            click(c->rb[2][0]);
        ws.dialogAnswers.push_back(ws.path("e2e"));
        click(c->Button3);
        // Saving through the dialog with Button3 leaves the window open, so it is deleted by hand
        // here. Everything the player shows from now on comes from the file.
        delete c;
        kit::KindRegistry reg;
        zantRegisterTick(reg);
        TickPlayer *p = openPlayer(reg, kind, &main, ws.path("e2e" + tickKind(kind).ext));
        QVERIFY(p);
        const TickPlayerState &s = tickPlayerState(kind);
        for (int k = 0; k < 3; ++k)
            click(s.rb[k][k]);
        if (kind == TickKind::TickAll)
            click(s.rb[2][0]);
        click(p->Button7);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(uint(textColour(s.gb[k])), uint(kCheckGreen));
        // A wrong answer in item 1 turns item 1 red.
        click(s.rb[1][0]);
        // In the radio kinds this tick takes the place of the right answer; in tick all it is
        // added to it. Item 1 is wrong either way, and a second check without a reset must
        // recolour it while item 0 stays green.
        click(p->Button7);
        QCOMPARE(uint(textColour(s.gb[0])), uint(kCheckGreen));
        QCOMPARE(uint(textColour(s.gb[1])), uint(kCheckRed));
        delete p;
    }

    void grabs_data() { kindRows(); }
    void grabs()
    {
        QFETCH(TickKind, kind);
        test::Workspace ws;
        // The scale factor becomes part of the picture's name, so runs at different scales do not
        // overwrite one another. An unset variable counts as 1.
        const QString scale = QString::fromLatin1(qgetenv("QT_SCALE_FACTOR").isEmpty() ? "1" : qgetenv("QT_SCALE_FACTOR"));
        const QString name = tickKind(kind).ext.mid(1);
        saveTick(ticksamples::twoItems(), kind, ws.path("g" + tickKind(kind).ext));
        std::unique_ptr<TickCreator> c(newCreator(kind));
        c->show();
        c->Edit1->setText(ws.path("g" + tickKind(kind).ext));
        // Calls the double-click handler of the path box directly, which loads the quiz named in
        // Edit1, so the picture shows a filled creator without going through a file dialog.
        c->pathBoxDoubleClicked(nullptr);
        QVERIFY(!zant::test::grabToFile(c.get(), "tick_creator_" + name + "_" + scale).isEmpty());
        std::unique_ptr<TickPlayer> p(newPlayer(kind));
        p->ffile = ws.path("g" + tickKind(kind).ext);
        p->show();
        p->loadClicked(nullptr);
        click(tickPlayerState(kind).rb[0][1]);
        click(p->Button7);
        QVERIFY(!zant::test::grabToFile(p.get(), "tick_player_" + name + "_" + scale).isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_TickWindows)
#include "tst_tickwindows.moc"
