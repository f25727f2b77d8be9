// The multiple-choice creator and player driven through their controls: building, saving
// and reopening a quiz, failures that keep the work, the player opened through the kind
// registry, checking, reset, zoom and the shared items of the kind, and creator -> player.
#include "multichoicesamples.h"

#include "shared/kit/quizkit.h"
#include "quizzes/choice/multichoice/multichoiceplayer.h"
#include "quizzes/choice/multichoice/multichoicecreator.h"
#include "shared/core/errors.h"
#include "shared/core/random.h"
#include "shared/kit/kindregistry.h"
#include "shared/richedit/richeditor.h"
#include "tests/quizzes/choice/choicetestkit.h"
#include "tests/support/testsupport.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

void zantRegisterMultiChoice(zant::kit::KindRegistry &r);

using namespace zant;
using namespace zant::choice;
using namespace zant::kit;
using namespace zant::test::choice;
using zant::test::findControl;

namespace {




struct MainWindow : QWidget {
    MainWindow() { setGeometry(50, 50, 1000, 700); }
};


// Opens a quiz file in a player as the page opener does.
TFTestARsC *openPlayer(kit::KindRegistry &reg, QWidget *main, const QString &path)
{
    return qobject_cast<TFTestARsC *>(reg.openPlayer(QStringLiteral(".arcx"), path, main, false, main));
}

} // namespace

class tst_MultiChoiceWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { arcxPlayerState().z = 1.0; }

    void creatorNewQuizShowsItems()
    {
        test::Workspace ws;
        TFTestARscCreator w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Multiple Choice Quiz Maker"));
        QVERIFY(w.red1->GetAsText().startsWith(QStringLiteral("Atenție! Toate enunțurile")));
        QVERIFY(!w.Edit1->isVisible());
        QVERIFY(!w.Button2->isVisible());
        setSpin(w.SpinBox1, 2);
        click(w.Button1);
        QCOMPARE(w.TabControl1->count(), 2);
        QCOMPARE(w.TabControl1->tabText(1), QStringLiteral("Item 2"));
        QCOMPARE(w.red1->GetAsText(), QStringLiteral("Enunț test: \r\n\r\n\r\n\r\n"));
        auto *sb0 = findControl<QSpinBox>(&w, "sb0");
        auto *bt0 = findControl<QPushButton>(&w, "bt0");
        QVERIFY(sb0 && bt0);
        QCOMPARE(sb0->value(), 4);
        QVERIFY(sb0->isVisible() && bt0->isVisible() && w.items()[0].rede->isVisible());
        QCOMPARE(bt0->text(), QStringLiteral("bt0"));
        QCOMPARE(w.items()[0].rede->GetAsText(), QStringLiteral("Enunț item 0"));
        QCOMPARE(w.items()[1].redits[3]->GetAsText(), QStringLiteral("Raspuns 3: item 1"));
        for (int j = 0; j < 10; ++j)
            QVERIFY(!w.items()[0].redits[j]->isVisibleTo(&w));
        setSpin(sb0, 6);
        click(bt0);
        for (int j = 0; j < 10; ++j) {
            QCOMPARE(w.items()[0].redits[j]->isVisibleTo(&w), j < 6);
            QCOMPARE(w.items()[0].chbx[j]->isVisibleTo(&w), j < 6);
        }
    }

    void creatorTicksFollowTheGenerator()
    {
        test::Workspace ws(777);
        TFTestARscCreator w;
        w.SpinBox1->setValue(1);
        SetRandSeed(777);
        QList<bool> want;
        for (int j = 0; j < 10; ++j)
            want << (Random(100) % 2 == 1);
        SetRandSeed(777);
        click(w.Button1);
        for (int j = 0; j < 10; ++j)
            QCOMPARE(w.items()[0].chbx[j]->isChecked(), want[j]);
    }

    void creatorSaveAsSaveBackAndReopen()
    {
        test::Workspace ws;
        MainWindow main;
        auto *w = new TFTestARscCreator;
        QPointer<TFTestARscCreator> guard(w);
        w->show();
        setSpin(w->SpinBox1, 2);
        click(w->Button1);
        typeInto(w->red1, QStringLiteral("Bifați răspunsurile corecte"));
        const auto &items = w->items();
        // Item 1: two answers, the second correct.
        setSpin(items[0].sb, 2);
        click(items[0].bt);
        typeInto(items[0].rede, QStringLiteral("Cât face 2 + 2?"));
        typeInto(items[0].redits[0], QStringLiteral("5"));
        typeInto(items[0].redits[1], QStringLiteral("4"));
        items[0].chbx[0]->setChecked(true);
        click(items[0].chbx[0]);
        items[0].chbx[1]->setChecked(false);
        click(items[0].chbx[1]);
        // Item 2: three answers set without showing them; all written.
        setSpin(items[1].sb, 3);
        typeInto(items[1].rede, QStringLiteral("Țări din Europa"));
        for (int j = 0; j < 3; ++j)
            items[1].chbx[j]->setChecked(j != 1);

        ws.dialogAnswers.push_back(ws.path("quiz"));
        click(w->Button3);
        const QString file = ws.path("quiz.arcx");
        QVERIFY(QFile::exists(file));
        QCOMPARE(ws.dialogRequests.last().filter, QStringLiteral("Fișiere AlegeRaspunsCorect(*.arcx)|*.ARCX"));
        ArcxQuiz q = loadArcx(file);
        QCOMPARE(fragmentText(q.statement), QStringLiteral("Bifați răspunsurile corecte"));
        QCOMPARE(q.items.size(), size_t(2));
        QCOMPARE(fragmentText(q.items[0].statement), QStringLiteral("Cât face 2 + 2?"));
        QCOMPARE(q.items[0].answers.size(), size_t(2));
        QCOMPARE(fragmentText(q.items[0].answers[1].content), QStringLiteral("4"));
        QCOMPARE(q.items[0].answers[0].correct, false);
        QCOMPARE(q.items[0].answers[1].correct, true);
        QCOMPARE(q.items[1].answers.size(), size_t(3));
        QCOMPARE(fragmentText(q.items[1].answers[2].content), QStringLiteral("Raspuns 2: item 1"));
        QCOMPARE(q.items[1].answers[1].correct, false);

        // Save-back to the path of the path box: message, then the window closes.
        const QString back = ws.path("back.arcx");
        w->Edit1->setText(back);
        typeInto(items[0].redits[0], QStringLiteral("6"));
        click(w->Button5);
        QCOMPARE(ws.messages.last(), QStringLiteral("Resursa a fost Actualizată"));
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(fragmentText(loadArcx(back).items[0].answers[0].content), QStringLiteral("6"));

        // Opened again through the creator protocol: everything in place.
        kit::KindRegistry reg;
        zantRegisterMultiChoice(reg);
        auto *again = qobject_cast<TFTestARscCreator *>(reg.openCreator(".arcx", back, &main, &main));
        QVERIFY(again);
        QCOMPARE(again->SpinBox1->value(), 2);
        QCOMPARE(again->TabControl1->count(), 2);
        QCOMPARE(again->red1->GetAsText(), QStringLiteral("Bifați răspunsurile corecte\r\n"));
        QCOMPARE(again->items()[0].sb->value(), 2);
        QCOMPARE(again->items()[1].sb->value(), 3);
        QCOMPARE(again->items()[0].rede->GetAsText(), QStringLiteral("Cât face 2 + 2?"));
        QCOMPARE(again->items()[0].redits[0]->GetAsText(), QStringLiteral("6"));
        QCOMPARE(again->items()[0].chbx[0]->isChecked(), false);
        QCOMPARE(again->items()[0].chbx[1]->isChecked(), true);
        QCOMPARE(again->items()[1].chbx[0]->isChecked(), true);
        QCOMPARE(again->items()[1].chbx[1]->isChecked(), false);
        QCOMPARE(again->items()[0].rede->width(), 1000);
        QVERIFY(!again->items()[0].redits[0]->isVisibleTo(again));
        again->TabControl1->setCurrentIndex(1);
        click(again->items()[1].bt);
        QVERIFY(again->items()[1].redits[2]->isVisibleTo(again));
        QVERIFY(!again->items()[1].redits[3]->isVisibleTo(again));
        // Saving it unchanged gives the same document again.
        ws.dialogAnswers.push_back(ws.path("same.arcx"));
        click(again->Button3);
        QCOMPARE(zant::test::readBytes(ws.path("same.arcx")), zant::test::readBytes(back));
        delete again;
    }

    // "Save" in the unsaved-work question writes back to the file the quiz was last
    // saved to or loaded from, asked on closing and before "Creare Test Nou".
    void saveWritesBackToTheLastFile_data()
    {
        QTest::addColumn<bool>("loaded");  // else saved with "Save As"
        QTest::addColumn<bool>("closing"); // else "Creare Test Nou"
        QTest::newRow("Save As, closing") << false << true;
        QTest::newRow("Save As, new test") << false << false;
        QTest::newRow("loaded, closing") << true << true;
        QTest::newRow("loaded, new test") << true << false;
    }
    void saveWritesBackToTheLastFile()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, closing);
        test::Workspace ws;
        MainWindow main;
        kit::KindRegistry reg;
        zantRegisterMultiChoice(reg);
        const auto fromMenu = [&] {
            return QPointer<TFTestARscCreator>(
                qobject_cast<TFTestARscCreator *>(reg.openWindow(QStringLiteral("MenuItem19"), &main)));
        };
        QPointer<TFTestARscCreator> w = fromMenu();
        QVERIFY(w);
        setSpin(w->SpinBox1, 1);
        click(w->Button1);
        typeInto(w->red1, QStringLiteral("Adunare"));
        const QString quiz = ws.path(QStringLiteral("adunare.arcx"));
        ws.dialogAnswers.push_back(quiz);
        click(w->Button3); // Save As
        QVERIFY(QFileInfo::exists(quiz));
        if (loaded) {
            QVERIFY(w->close());
            w = fromMenu();
            QVERIFY(w);
            ws.dialogAnswers.push_back(quiz);
            click(w->Button6); // Incarcare Test Vechi
            QVERIFY(w->red1->GetAsText().startsWith(QStringLiteral("Adunare")));
        }
        typeInto(w->red1, QStringLiteral("Adunare 2+2"));
        ws.dialogRequests.clear();
        test::QuestionAnswerer answer(QMessageBox::Save);
        if (closing) {
            QVERIFY(w->close());
            QTRY_VERIFY_WITH_TIMEOUT(!w || !w->isVisible(), zant::test::kSlowWaitMs);
        } else {
            click(w->Button1);
            QVERIFY(w && w->isVisible());
            QCOMPARE(w->red1->GetAsText(), QStringLiteral("Enunț test: \r\n\r\n\r\n\r\n"));
        }
        QCOMPARE(answer.asked.size(), 1);
        QVERIFY(answer.asked[0].contains(QStringLiteral("adunare.arcx")));
        QCOMPARE(ws.dialogRequests.size(), 0);
        auto *again = qobject_cast<TFTestARscCreator *>(reg.openCreator(QStringLiteral(".arcx"), quiz, &main, &main));
        QVERIFY(again);
        QVERIFY(again->red1->GetAsText().startsWith(QStringLiteral("Adunare 2+2")));
    }

    void saveAsNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("bare") << "quiz" << "quiz.arcx";
        QTest::newRow("upper case") << "quiz.ARCX" << "quiz.ARCX.arcx";
        QTest::newRow("with ext") << "quiz.arcx" << "quiz.arcx";
    }
    void saveAsNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        test::Workspace ws;
        TFTestARscCreator w;
        w.SpinBox1->setValue(0);
        click(w.Button1);
        ws.dialogAnswers.push_back(ws.path(typed));
        click(w.Button3);
        QCOMPARE(zant::test::listNames(ws.root()).filter(".arcx", Qt::CaseInsensitive), QStringList{written});
        // Zero items: the statement, Q$00 and the end marker.
        RichQuizDocument d;
        d.LoadFromFile(ws.path(written));
        QCOMPARE(d.GetAsText(), QStringLiteral("Enunț test: \r\nQ$00\r\n&&&"));
    }

    void failuresKeepTheWork()
    {
        test::Workspace ws;
        TFTestARscCreator w;
        w.show();
        w.SpinBox1->setValue(2);
        click(w.Button1);
        typeInto(w.items()[1].rede, QStringLiteral("păstrat"));
        // A cancelled save says so and writes nothing.
        click(w.Button3);
        QCOMPARE(ws.messages.last(), QStringLiteral("Salvare anulată: testul nu a fost scris."));
        // Save-back without a resource: a message, nothing written, the window stays.
        click(w.Button5);
        QCOMPARE(ws.messages.last(),
                 QStringLiteral("Testul nu are o resursă în care să fie salvat; folosiți Save As."));
        QVERIFY(w.isVisible());
        // A failed write (a folder in the way) says so.
        QDir(ws.root()).mkdir("dir.arcx");
        ws.dialogAnswers.push_back(ws.path("dir.arcx"));
        click(w.Button3);
        QVERIFY(!ws.messages.last().isEmpty());
        QVERIFY(ws.messages.last() != QStringLiteral("Salvare anulată: testul nu a fost scris."));
        // A damaged file: the message of the reader, the items stay.
        zant::test::touch(ws.path("bad.arcx"), RichQuizDocument().SaveToBytes());
        ws.dialogAnswers.push_back(ws.path("bad.arcx"));
        click(w.Button6);
        QCOMPARE(ws.messages.last(),
                 QStringLiteral("Fișierul nu este un test cu alegere multiplă (lipsește marcajul Q$)."));
        QCOMPARE(w.TabControl1->count(), 2);
        QCOMPARE(w.items()[1].rede->GetAsText(), QStringLiteral("păstrat"));
        // A cancelled open changes nothing.
        click(w.Button6);
        QCOMPARE(w.TabControl1->count(), 2);
        // The guide.
        click(w.Button4);
        QCOMPARE(ws.messages.last(),
                 ws.guideMissing(QStringLiteral("TestAlegereMultipla_Creator.pdf")));
    }

    void loadThroughDialogKeepsFlags()
    {
        test::Workspace ws;
        ArcxQuiz q = samples::large(2, 2);
        q.items[1].answers.resize(5, {textFragment("x"), true});
        saveArcx(q, ws.path("five.arcx"));
        TFTestARscCreator w;
        ws.dialogAnswers.push_back(ws.path("five.arcx"));
        click(w.Button6);
        QCOMPARE(ws.dialogRequests.last().kind, FileDialogKind::Open);
        QCOMPARE(w.items()[0].sb->value(), 2);
        QCOMPARE(w.items()[1].sb->value(), 5);
        for (int j = 0; j < 5; ++j)
            QCOMPARE(w.items()[1].chbx[j]->isChecked(), q.items[1].answers[size_t(j)].correct);
    }

    void playerOpensThroughRegistry()
    {
        test::Workspace ws;
        MainWindow main;
        main.show();
        saveArcx(samples::picturesAndMarkers(), ws.path("p.arcx"));
        kit::KindRegistry reg;
        zantRegisterMultiChoice(reg);
        QPointer<TFTestARsC> p = openPlayer(reg, &main, ws.path("p.arcx"));
        QVERIFY(p);
        QCOMPARE(FTestARsC.data(), p.data());
        QCOMPARE(p->ffile, ws.path("p.arcx"));
        QCOMPARE(p->windowTitle(), QStringLiteral("Test Alege răspunsuri corecte"));
        QVERIFY(p->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!p->Button1->isVisible() && !p->Button4->isVisible());
        QCOMPARE(p->RichEdit3->GetAsText(), QStringLiteral("Privește figura. Q$ nu e un marcaj\r\n&&& nici acesta"));
        QVERIFY(p->RichEdit3->isReadOnly());
        const ArcxPlayerState &s = arcxPlayerState();
        QCOMPARE(s.nqst, 3);
        QCOMPARE(s.R[0].size(), 3);
        QCOMPARE(s.R[0][2]->GetAsText(), QStringLiteral("ă î ș ț â"));
        QCOMPARE(s.v[0], (QList<bool>{true, false, true}));
        // Laid out by content height: each answer under the one before, the statement above.
        QVERIFY(s.R[0][0]->y() >= s.Q[0]->y() + s.Q[0]->height() + 5);
        QCOMPARE(s.R[0][1]->y(), s.R[0][0]->y() + s.R[0][0]->height());
        QCOMPARE(s.cr[0][1]->x(), 10);
        QCOMPARE(s.ssh[0]->y(), s.R[0][0]->y());
        QCOMPARE(s.ssh[0]->width(), 30);
        QVERIFY(s.R[0][1]->height() > s.R[0][2]->height()); // three lines against one
        QVERIFY(!s.ssh[1]->isVisible()); // no answers, no rectangle
        delete p;
    }

    void check_data()
    {
        QTest::addColumn<QList<bool>>("flags");
        QTest::addColumn<QList<bool>>("ticks");
        QTest::addColumn<bool>("green");
        QTest::newRow("1,0,1 ticked 0 and 2") << QList<bool>{true, false, true} << QList<bool>{true, false, true} << true;
        QTest::newRow("1,0,1 ticked 0") << QList<bool>{true, false, true} << QList<bool>{true, false, false} << false;
        QTest::newRow("1,0,1 ticked all") << QList<bool>{true, false, true} << QList<bool>{true, true, true} << false;
        QTest::newRow("none correct, none ticked") << QList<bool>{false, false} << QList<bool>{false, false} << true;
        QTest::newRow("one correct, none ticked") << QList<bool>{false, true} << QList<bool>{false, false} << false;
    }
    void check()
    {
        QFETCH(QList<bool>, flags);
        QFETCH(QList<bool>, ticks);
        QFETCH(bool, green);
        test::Workspace ws;
        ArcxQuiz q;
        q.statement = textFragment("S");
        ArcxItem item;
        item.statement = textFragment("Item");
        for (bool f : flags)
            item.answers.push_back({textFragment("a"), f});
        q.items.push_back(item);
        saveArcx(q, ws.path("c.arcx"));
        TFTestARsC p;
        p.ffile = ws.path("c.arcx");
        p.show();
        p.loadClicked(nullptr);
        const ArcxPlayerState &s = arcxPlayerState();
        for (int j = 0; j < ticks.size(); ++j)
            if (ticks[j])
                click(s.cr[0][j]);
        click(p.Button8);
        QVERIFY(s.ssh[0]->isVisible());
        QCOMPARE(fill(s.ssh[0]), green ? kCheckGreen : kCheckRed);
        // Ticks stay; "Resetare" reads the quiz again with no ticks and no colour.
        for (int j = 0; j < ticks.size(); ++j)
            QCOMPARE(s.cr[0][j]->isChecked(), ticks[j]);
        click(p.Button2);
        for (int j = 0; j < ticks.size(); ++j)
            QVERIFY(!s.cr[0][j]->isChecked());
        QVERIFY(fill(s.ssh[0]) != kCheckGreen && fill(s.ssh[0]) != kCheckRed);
    }

    void zoomIsSharedByTheKind()
    {
        test::Workspace ws;
        saveArcx(samples::oneItemTwoAnswers(), ws.path("z.arcx"));
        TFTestARsC p;
        p.ffile = ws.path("z.arcx");
        p.show();
        p.loadClicked(nullptr);
        const int w0 = arcxPlayerState().R[0][0]->width();
        for (int k = 0; k < 5; ++k)
            click(p.Button5);
        QVERIFY(qAbs(p.scale() - 0.5) < 1e-9);
        click(p.Button3);
        QVERIFY(qAbs(p.scale() - 0.6) < 1e-9);
        // Each step scales the present geometry: a pixel of rounding a step at most.
        QVERIFY(qAbs(arcxPlayerState().R[0][0]->width() - qRound(w0 * 0.6)) <= 6);
        // A reload keeps the window's scale.
        click(p.Button2);
        QVERIFY(qAbs(arcxPlayerState().R[0][0]->width() - qRound(w0 * 0.6)) <= 6);
        // A new window shows scale 1; its first click continues from the kind's factor.
        TFTestARsC other;
        QCOMPARE(other.scale(), 1.0);
        click(other.Button3);
        QVERIFY(qAbs(other.scale() - 0.7) < 1e-9);
        // The lower bound.
        for (int k = 0; k < 10; ++k)
            click(other.Button5);
        QVERIFY(qAbs(other.scale() - 0.1) < 1e-9);
    }

    void newerLoadFreesOlderItems()
    {
        test::Workspace ws;
        saveArcx(samples::oneItemTwoAnswers(), ws.path("a.arcx"));
        saveArcx(samples::large(2, 1), ws.path("b.arcx"));
        TFTestARsC older;
        older.ffile = ws.path("a.arcx");
        older.loadClicked(nullptr);
        QPointer<QCheckBox> olderBox = arcxPlayerState().cr[0][0];
        TFTestARsC newer;
        newer.ffile = ws.path("b.arcx");
        newer.loadClicked(nullptr);
        QVERIFY(olderBox.isNull());
        QCOMPARE(arcxPlayerState().nqst, 2);
        // The older window's check acts on the newer items.
        click(older.Button8);
        QCOMPARE(fill(arcxPlayerState().ssh[0]), kCheckRed); // item 0's answer 0 is correct, unticked
        // A file that cannot be read: a message, nothing rebuilt.
        ws.clearMessages();
        newer.ffile = ws.path("missing.arcx");
        newer.loadClicked(nullptr);
        QCOMPARE(ws.messages.size(), 1);
        QCOMPARE(arcxPlayerState().nqst, 2);
        QVERIFY(!arcxPlayerState().cr[1][0].isNull());
    }

    void creatorToPlayer()
    {
        test::Workspace ws;
        MainWindow main;
        auto *c = new TFTestARscCreator;
        c->show();
        setSpin(c->SpinBox1, 3);
        click(c->Button1);
        QList<QList<bool>> want;
        for (int i = 0; i < 3; ++i) {
            setSpin(c->items()[size_t(i)].sb, i + 1);
            QList<bool> flags;
            for (int j = 0; j <= i; ++j) {
                c->items()[size_t(i)].chbx[size_t(j)]->setChecked((i + j) % 2 == 0);
                flags << ((i + j) % 2 == 0);
            }
            want << flags;
        }
        ws.dialogAnswers.push_back(ws.path("e2e"));
        click(c->Button3);
        delete c;
        kit::KindRegistry reg;
        zantRegisterMultiChoice(reg);
        TFTestARsC *p = openPlayer(reg, &main, ws.path("e2e.arcx"));
        QVERIFY(p);
        const ArcxPlayerState &s = arcxPlayerState();
        QCOMPARE(s.v, want);
        // The right answers: all green.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j <= i; ++j)
                if (want[i][j])
                    click(s.cr[i][j]);
        click(p->Button8);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(fill(s.ssh[i]), kCheckGreen);
        // One wrong tick in item 2: only that item is red.
        click(s.cr[2][1]);
        click(p->Button8);
        QCOMPARE(fill(s.ssh[0]), kCheckGreen);
        QCOMPARE(fill(s.ssh[1]), kCheckGreen);
        QCOMPARE(fill(s.ssh[2]), kCheckRed);
        delete p;
    }

    // The page scrolls sideways only as far as its content reaches: at scale 1 the
    // statement and the items are as wide as the page, a short quiz and a long one
    // (with the vertical scroll bar) alike; a zoom scrolls only over the zoomed page.
    void noSidewaysScrollOverNothing_data()
    {
        QTest::addColumn<int>("items");
        QTest::newRow("short") << 0;
        QTest::newRow("long") << 30;
    }
    void noSidewaysScrollOverNothing()
    {
        QFETCH(int, items);
        test::Workspace ws;
        MainWindow main;
        main.show();
        saveArcx(items ? samples::large(items) : samples::picturesAndMarkers(), ws.path("w.arcx"));
        kit::KindRegistry reg;
        zantRegisterMultiChoice(reg);
        std::unique_ptr<TFTestARsC> p(openPlayer(reg, &main, ws.path("w.arcx")));
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        QScrollBar *h = p->ScrollBox2->horizontalScrollBar();
        QScrollBar *v = p->ScrollBox2->verticalScrollBar();
        QTRY_COMPARE(v->maximum() > 0, items > 0);
        QCOMPARE(h->maximum(), 0);
        click(p->Button3);
        click(p->Button3);
        QWidget *page = p->ScrollBox2->widget();
        QTRY_VERIFY(h->maximum() > 0);
        QVERIFY(h->maximum() <= page->width() - p->ScrollBox2->viewport()->width());
        QVERIFY(page->width() <= qRound(1.2 * p->ScrollBox2->viewport()->width()) + 1);
    }

    // What a save would write follows the work and nothing else: a change the file keeps
    // changes it, showing an item's answers or moving the caret does not. Asking leaves
    // the window as it is, and the form holds the quiz a save writes.
    void savedFormFollowsTheWork_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("kept");
        QTest::newRow("statement typed") << "text" << true;
        QTest::newRow("answer ticked") << "tick" << true;
        QTest::newRow("answer count") << "count" << true;
        QTest::newRow("answers shown") << "show" << false;
        QTest::newRow("caret moved") << "caret" << false;
    }
    void savedFormFollowsTheWork()
    {
        QFETCH(QString, change);
        QFETCH(bool, kept);
        test::Workspace ws;
        TFTestARscCreator w;
        w.show();
        setSpin(w.SpinBox1, 2);
        click(w.Button1);
        const auto &items = w.items();
        const auto before = w.savedForm();
        QVERIFY(before && before->keys() == QStringList{QString()});
        if (change == QLatin1String("text")) {
            typeInto(items[1].rede, QStringLiteral("Alt enunț"));
        } else if (change == QLatin1String("tick")) {
            click(items[0].bt);
            click(items[0].chbx[2]);
        } else if (change == QLatin1String("count")) {
            setSpin(items[0].sb, 3);
        } else if (change == QLatin1String("show")) {
            setSpin(items[0].sb, 3);
            const auto counted = w.savedForm();
            click(items[0].bt);
            QCOMPARE(w.savedForm(), counted);
            return;
        } else {
            w.red1->setFocus();
            QTest::keyClick(w.red1, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(w.red1, Qt::Key_Left, Qt::ShiftModifier);
        }
        const QString statement = w.red1->GetAsText();
        const auto now = w.savedForm();
        QCOMPARE(now != before, kept);
        QCOMPARE(w.red1->GetAsText(), statement); // its trailing line breaks stay

        ws.dialogAnswers.push_back(ws.path("quiz"));
        click(w.Button3);
        QCOMPARE(plainText(now->value(QString())), plainText(test::readBytes(ws.path("quiz.arcx"))));
    }

    void grabs()
    {
        // Run again with QT_SCALE_FACTOR=1.5 for the second scale.
        test::Workspace ws;
        const QString scale = QString::fromLatin1(qgetenv("QT_SCALE_FACTOR").isEmpty() ? "1" : qgetenv("QT_SCALE_FACTOR"));
        saveArcx(samples::picturesAndMarkers(), ws.path("g.arcx"));
        TFTestARscCreator c;
        c.show();
        ws.dialogAnswers.push_back(ws.path("g.arcx"));
        click(c.Button6);
        click(c.items()[0].bt);
        QVERIFY(!zant::test::grabToFile(&c, "arcx_creator_" + scale).isEmpty());
        TFTestARsC p;
        p.ffile = ws.path("g.arcx");
        p.show();
        p.loadClicked(nullptr);
        click(arcxPlayerState().cr[0][0]);
        click(p.Button8);
        QVERIFY(!zant::test::grabToFile(&p, "arcx_player_" + scale).isEmpty());
    }
};

QTEST_MAIN(tst_MultiChoiceWindows)
#include "tst_multichoicewindows.moc"
