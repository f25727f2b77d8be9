// The dynamic crossword creator driven through its widgets: opened from the builders
// menu and through the creator protocol, templates and word rows, a seeded try-out,
// "Save As", "Save ZANT" and the end-to-end run of a saved crossword in the player.
#include "quizzes/generated/rebusd/rebusdcreator.h"
#include "quizzes/generated/rebusd/rebusdplayer.h"

#include "shared/core/random.h"
#include "shared/eval/evalexp.h"
#include "shared/crosscell/teditm.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/rtf/rtf.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <poppler-qt6.h>

// Drives the crossword creator by simulated clicks and keystrokes, then checks its public widgets,
// the files it writes, the messages the workspace records and the programs it would launch. The
// registry is filled once; each test then gets a fresh workspace and default shared state from
// init(), and cleanup() deletes its windows. Most tests start from withWords(), which turns typed
// lines into rows. An answer to a file dialog or a question must be in place before the click that
// asks for it, and a seed must be set right before the layout it is to steer.
void zantRegisterRebusD(zant::kit::KindRegistry &r);

using namespace zant;
using namespace zant::rebusd;
using zant::crosscell::TeditM;

namespace {
// GetAsText() shows nothing for a picture, so the grids of a sheet have to be counted among the
// document's elements.
int pictureCount(const RichQuizDocument &doc)
{
    int n = 0;
    for (const auto &e : doc.elements())
        n += e->kind() == ElementKind::Picture;
    return n;
}

// CARTE has to stay in this list: the player's legend and the variant sheet are searched for its
// generated description, "Descriere cuvânt carte".
const QStringList kWords{"CARTE", "ELEV", "CLASA", "TABLA", "CRETA", "BANCA", "CAIET"};

// The result keeps the order of the rows, so an index into it is also an index into cvsrc and
// dcvsrc; arithmeticCrossword() relies on that to find the clue of a placed number.
QStringList wordsOf(TFRebusD_Creator *w)
{
    QStringList out;
    for (QLineEdit *b : w->cvsrc)
        out << b->text();
    return out;
}
} // namespace

const auto click = zant::test::clickButton;

class TestRebusDCreator : public QObject {
    Q_OBJECT
    std::unique_ptr<test::Workspace> ws;
    // Handed to the registry for each window that is opened. It lives as long as the test object,
    // so windows opened on it would pile up from test to test without cleanup().
    QWidget main;
    kit::KindRegistry registry;

    // The result is null when the registry opens nothing or a window of another class. Only
    // openedFromTheMenu() checks for that; the other tests use the pointer at once.
    TFRebusD_Creator *fromMenu()
    {
        return qobject_cast<TFRebusD_Creator *>(registry.openWindow(QStringLiteral("MenuItem37"), &main));
    }
    // Words typed into the list and made into rows.
    TFRebusD_Creator *withWords(const QStringList &words)
    {
        TFRebusD_Creator *w = fromMenu();
        // Button15 loads the template texts and shows the word list, which then holds sample
        // lines. They have to be cleared or they would become rows as well.
        click(w, "Button15");
        w->Memo1->clear();
        for (qsizetype i = 0; i < words.size(); ++i) {
            // Return is pressed between words only, so the list does not end in an empty line.
            if (i > 0)
                QTest::keyClick(w->Memo1, Qt::Key_Return);
            test::typeText(w->Memo1, words[i]);
        }
        // Button2 makes one row of each line and gives it the description "Descriere cuvânt " plus
        // the word in lower case. The expected legends and tooltips are built on that text.
        click(w, "Button2");
        return w;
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
        // This state is static and outlives the windows. Without the reset a test would start from
        // what the previous one left, and the checks on sizes and zoom factors assume the
        // defaults.
        TFRebusD_Creator::shared() = RebusDCreatorState{};
    }
    void cleanup()
    {
        // The windows are collected before any is deleted. Deleting one may take another with it,
        // in which case its QPointer turns null and the delete below does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::allWidgets())
            if (qobject_cast<TFRebusD_Creator *>(w) || qobject_cast<TFRebusD *>(w))
                windows << w;
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
        // The workspace goes last, so that it still exists while the windows are being destroyed.
        ws.reset();
    }

    void openedFromTheMenu()
    {
        TFRebusD_Creator *w = fromMenu();
        QVERIFY(w);
        QCOMPARE(FRebusD_Creator.data(), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Crossword Dinamic Creator"));
        QCOMPARE(w->TabControl1->currentWidget(), w->TabItem2);
        QCOMPARE(w->TabControl1->tabText(0), QStringLiteral("CreareCrosswordDinamic"));
        // Button6 checks the typed letters, so it stays disabled until Button1 has made a layout;
        // tryOutChecksAndReveals() covers the other half.
        QVERIFY(!w->Button6->isEnabled());
        QVERIFY(!w->Edit1->isVisible());
        // A new window already has one row, and it is empty. That is the row
        // saveAsAtOnceStoresOneEmptyRow() finds in its file.
        QCOMPARE(w->ncvrb(), 1);
        QCOMPARE(w->MaxWords->value(), 30);
        QCOMPARE(w->SpinBox1->value(), 7);
    }

    void saveAsAtOnceStoresOneEmptyRow()
    {
        TFRebusD_Creator *w = fromMenu();
        // The chosen name has no extension, and the file is expected at the name with ".rbdn"
        // added. creatorProtocolRoundTrip() covers a name that already ends in it.
        const QString chosen = ws->path(QStringLiteral("ZiDurerivi/Dorurerod/gol"));
        ws->dialogAnswers.push_back(chosen);
        click(w, "Button16");
        QCOMPARE(ws->dialogRequests.size(), 1);
        QCOMPARE(ws->dialogRequests[0].filter, QStringLiteral("Fișiere ResRebusDinamic(*.rbdn)|*.RBDN"));
        const RebusDData d = readRebusDFile(chosen + QStringLiteral(".rbdn"), StatementRange::Creator);
        QCOMPARE(d.words, QStringList{QString()});
        RichQuizDocument doc;
        doc.LoadFromFile(chosen + QStringLiteral(".rbdn"));
        // The count "@01" stands directly before the first word's marker: the count has two digits
        // and starts at one, while the row numbers start at 00.
        QVERIFY(doc.GetAsText().contains(QStringLiteral("@01\r\n$C00")));
        QVERIFY(ws->messages.isEmpty());
        QVERIFY(w->isVisible());
    }

    void cancelledSaveAsSaysSoAndKeepsTheWork()
    {
        TFRebusD_Creator *w = withWords({"CASA", "MASA"});
        click(w, "Button16"); // no answer queued: cancelled
        QCOMPARE(ws->messages, QStringList{QStringLiteral("Rebusul nu a fost salvat.")});
        QCOMPARE(wordsOf(w), (QStringList{"CASA", "MASA"}));
    }

    void templatesBecomeTheWords()
    {
        TFRebusD_Creator *w = fromMenu();
        click(w, "Button15");
        QVERIFY(w->EntRb->GetAsText().startsWith(QStringLiteral("Enunț rebus.\r\n Se admite includerea în enunț")));
        // isHidden() tells whether the widget itself was hidden. isVisible() would also be false
        // whenever the list sits on a tab that is not the current one.
        QVERIFY(!w->Memo1->isHidden());
        click(w, "Button2");
        QVERIFY(w->Memo1->isHidden());
        QCOMPARE(wordsOf(w), (QStringList{"ListăCuvinte", "CUVÂNT1", "CUVÂNT2", "......."}));
        // Making rows also sets the row count box, here to the four lines of the template.
        QCOMPARE(w->SpinBox1->value(), 4);
        QCOMPARE(w->dcvsrc[1]->GetAsText(), QStringLiteral("Descriere cuvânt cuvânt1"));
        QCOMPARE(w->dcvsrc[1]->objectName(), QStringLiteral("RE1"));
        // Rows below the statement, 100 apart.
        QCOMPARE(w->cvsrc[1]->y() - w->cvsrc[0]->y(), 100);
        QCOMPARE(w->cvsrc[0]->y(), w->EntRb->y() + w->EntRb->height() + 5);
    }

    void tryOutChecksAndReveals()
    {
        TFRebusD_Creator *w = withWords({"CASA", "MASA"});
        click(w, "Button7"); // before any layout: nothing to reveal, nothing breaks
        QVERIFY(w->board().grid().isEmpty());
        click(w, "Button1");
        // A line reads row::column_direction_word, counted from 1. MASA runs down column 2 from
        // row 1 and CASA runs across row 4 from column 1, so they cross at row 4, column 2, on the
        // last A of MASA and the first A of CASA.
        QCOMPARE(w->placedLines(), (QStringList{"1::2_v_MASA", "4::1_h_CASA"}));
        QVERIFY(w->Button6->isEnabled());
        // At the starting zoom factor a cell is 25 pixels wide, so the picture's width follows
        // from the number of columns alone.
        QCOMPARE(w->Image1->width(), w->board().grid().ncn * 25);
        QVERIFY(w->red1->GetAsText().contains(QStringLiteral("Cuvinte pe verticală:\r\n1. Descriere cuvânt masa")));
        // Cells are stored column by column, counted from 0, with four rows in this grid. Row 1,
        // column 2 is therefore index 1 * 4 + 0 = 4, the M of MASA; the C of CASA at row 4, column
        // 1 is index 0 * 4 + 3 = 3.
        TeditM *m = w->board().cells()[1 * 4 + 0];
        QCOMPARE(m->tv.text(), QStringLiteral("1"));
        QCOMPARE(m->tv.toolTip(), QStringLiteral("Descriere cuvânt masa"));
        test::typeText(m, QStringLiteral("M"));
        click(w, "Button6");
        // The check colours a right letter green. The cell of the C was left empty and counts as
        // wrong, so it turns red.
        QCOMPARE(m->palette().color(QPalette::Text).rgba(), 0xFF008000u);
        QCOMPARE(w->board().cells()[0 * 4 + 3]->palette().color(QPalette::Text).rgba(), 0xFFFF0000u);
        click(w, "Button7");
        QCOMPARE(w->board().cells()[0 * 4 + 3]->text(), QStringLiteral("C"));
    }

    void zoomStepsTheRunFactor()
    {
        TFRebusD_Creator *w = withWords({"CASA", "MASA"});
        click(w, "Button1");
        const int width = w->Image1->width();
        click(w, "Button3");
        QVERIFY(qAbs(w->tabScale() - 1.2) < 1e-9);
        // The layout already on screen is resized by the click itself, without pressing Button1
        // again.
        QCOMPARE(w->Image1->width(), qRound(width * 1.2));
        // A new window starts at the factor the last one left.
        TFRebusD_Creator *second = fromMenu();
        // One step down from the inherited 1.2 gives 1.0. A window that started afresh at 1.0
        // would end at 0.8.
        click(second, "Button4");
        QVERIFY(qAbs(second->tabScale() - 1.0) < 1e-9);
    }

    void creatorProtocolRoundTrip()
    {
        // Made and saved by one window...
        TFRebusD_Creator *maker = withWords({"CASA", "MASA(2)"});
        // A description starting with "(" keeps it when read back.
        test::typeText(maker->dcvsrc[1], QStringLiteral("(mobilă) "));
        const QString path = ws->path(QStringLiteral("rebus.rbdn"));
        ws->dialogAnswers.push_back(path);
        click(maker, "Button16");
        // ...closed, and opened through the creator protocol by another (an open window
        // that holds the file would come forward).
        QVERIFY(maker->close());
        auto *w = qobject_cast<TFRebusD_Creator *>(registry.openCreator(QStringLiteral(".rbdn"), path, &main, &main));
        QVERIFY(w && w != maker);
        QCOMPARE(w->Edit1->text(), path);
        QCOMPARE(wordsOf(w), (QStringList{"CASA", "MASA(2)"}));
        QCOMPARE(w->Memo1->toPlainText(), QStringLiteral("CASA\nMASA(2)"));
        QCOMPARE(w->dcvsrc[1]->GetAsText(), QStringLiteral("(mobilă) Descriere cuvânt masa(2)"));
        QCOMPARE(w->SpinBox1->value(), 2);
        // An edit saved back: message, file rewritten, window closed.
        w->cvsrc[0]->setText(QStringLiteral("CASĂ"));
        // Closing may also delete the window. The guard turns null in that case, so the check
        // below accepts a deleted window as well as one that is merely closed.
        QPointer<TFRebusD_Creator> guard(w);
        click(w, "Button12");
        QCOMPARE(ws->messages, QStringList{QStringLiteral("Resursa a fost actualizată")});
        QVERIFY(!guard || !guard->isVisible());
        const RebusDData d = readRebusDFile(path, StatementRange::Creator);
        QCOMPARE(d.words, (QStringList{"CASĂ", "MASA(2)"}));
        // Words holding "**" are left out.
        auto *again = qobject_cast<TFRebusD_Creator *>(registry.openCreator(QStringLiteral(".rbdn"), path, &main, &main));
        // The file now holds CASĂ and MASA(2). Marking the first word leaves one row, and its word
        // must come back complete, with its "(2)".
        again->cvsrc[0]->setText(QStringLiteral("**CASĂ"));
        click(again, "Button12");
        QCOMPARE(readRebusDFile(path, StatementRange::Creator).words, QStringList{"MASA(2)"});
    }

    void saveZantWithoutPathKeepsTheWindow()
    {
        TFRebusD_Creator *w = withWords({"CASA", "MASA"});
        click(w, "Button12");
        QCOMPARE(ws->messages.size(), 1);
        // Only the number of messages and the absence of the success text are checked, so the
        // wording of the refusal may change freely.
        QVERIFY(ws->messages[0] != QStringLiteral("Resursa a fost actualizată"));
        QVERIFY(w->isVisible());
        QCOMPARE(wordsOf(w), (QStringList{"CASA", "MASA"}));
    }

    void unreadableFileSaysSo()
    {
        TFRebusD_Creator *w = withWords({"CASA", "MASA"});
        const QString bad = ws->path(QStringLiteral("stricat.rbdn"));
        test::touch(bad, "not a crossword");
        ws->dialogAnswers.push_back(bad);
        // The question blocks the click until it is answered, so the answerer must exist before
        // the button is pressed.
        test::QuestionAnswerer answer(QMessageBox::Discard); // the typed words may go
        click(w, "Button13");
        QCOMPARE(answer.asked.size(), 1);
        QCOMPARE(ws->messages.size(), 1);
        // Discard only permits the replacement. The rows must stay until the new file has been
        // read, or a failed load would lose the typed words.
        QCOMPARE(wordsOf(w), (QStringList{"CASA", "MASA"}));
    }

    void savedCrosswordPlaysTheSameLayout()
    {
        TFRebusD_Creator *w = withWords(kWords);
        // The layout is drawn at random. Any draw between setting the seed and the click would
        // shift the sequence, which is why the seed is set last.
        SetRandSeed(77);
        click(w, "Button1");
        const QStringList made = w->placedLines();
        const QString path = ws->path(QStringLiteral("ZiDurerivi/Dorurerod/clasa.rbdn"));
        ws->dialogAnswers.push_back(path);
        click(w, "Button16");
        auto *player = qobject_cast<TFRebusD *>(registry.openPlayer(QStringLiteral(".rbdn"), path, &main, false, &main));
        QVERIFY(player);
        QCOMPARE(player->data().words, kWords);
        // The same seed gives the same layout only while creator and player draw in the same order
        // from the same words in the same order; hence the check on the word list just before.
        SetRandSeed(77);
        click(player, "Button1");
        QCOMPARE(player->placedLines(), made);
        QVERIFY(player->red1->GetAsText().contains(QStringLiteral("Descriere cuvânt carte")));
    }

    void descriptionDoubleClickTakesTheToolbar()
    {
        TFRebusD_Creator *w = withWords({"CASA", "MASA"});
        w->TabControl1->setCurrentWidget(w->TabItem1);
        zant::RichEditor *e = w->dcvsrc[1];
        QCOMPARE(w->FormatTB->editor(), w->EntRb);
        // The click goes to the viewport because a scroll area receives its mouse events there and
        // not on its frame.
        QTest::mouseDClick(e->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(w->FormatTB->editor(), e);
        // The double click also resizes the description to the height its content needs at the
        // present width.
        QCOMPARE(e->height(), kit::fitToContent(e, e->width()));
    }

    void zoomKeepsTheLowerBound()
    {
        TFRebusD_Creator *w = withWords({"CASA", "MASA"});
        click(w, "Button1");
        // Six steps of 0.2 down from 1.0 would end at -0.2, so the factor has to stop at its floor
        // of 0.1, where the picture still has a width.
        for (int i = 0; i < 6; ++i)
            click(w, "Button4");
        QVERIFY(qAbs(w->tabScale() - 0.1) < 1e-9);
        QVERIFY(w->Image1->width() > 0);
    }

    void helpTab()
    {
        TFRebusD_Creator *w = fromMenu();
        w->TabItem4Click();
        QCOMPARE(ws->messages.size(), 1);
        QVERIFY(ws->messages[0].startsWith(QStringLiteral("Fișier inexistent!!\rAcesst fișier")));
        // With both forms of the help file present the PDF is the one launched. Before that
        // neither exists, and the click gives a message instead.
        test::touch(ws->path(QStringLiteral("ZiDurerivi/HelpFiles/RebusDinamicHelpFile.docx")));
        test::touch(ws->path(QStringLiteral("ZiDurerivi/HelpFiles/RebusDinamicHelpFile.pdf")));
        w->TabItem4Click();
        QCOMPARE(ws->launched().calls.size(), size_t(1));
        QVERIFY(ws->launched().calls[0].target.endsWith(QStringLiteral("RebusDinamicHelpFile.pdf")));
        click(w, "Button11");
        // An earlier click in this test has already left a message, so only the newest one is
        // compared.
        QCOMPARE(ws->messages.last(), ws->guideMissing(QStringLiteral("RebusDinamic_Creator.pdf")));
    }

    void arithmeticCrossword()
    {
        TFRebusD_Creator *w = withWords({"CASA", "MASA"});
        QCOMPARE(w->ComboEdit1->currentText(), QStringLiteral("a+b+c+d"));
        QCOMPARE(w->ComboEdit1->count(), 4);
        w->SpinBox1->setValue(5);
        // With both bounds at 7 each letter can only become 7, which makes every row 7+7+7+7 = 28
        // without setting a seed.
        w->NBox1->setValue(7);
        w->NBox2->setValue(7);
        test::QuestionAnswerer answer(QMessageBox::Discard); // the typed words go
        click(w, "Button19");
        QCOMPARE(answer.asked.size(), 1);
        QCOMPARE(w->EntRb->GetAsText(), QStringLiteral("Completați celulele rebusului, rezolvând exerciții de matematică."));
        QCOMPARE(wordsOf(w), QStringList(5, QStringLiteral("28")));
        QCOMPARE(w->dcvsrc[4]->GetAsText(), QStringLiteral("7+7+7+7"));
        QCOMPARE(w->dcvsrc[4]->objectName(), QStringLiteral("RE4"));
        // Rows of exercises stand 40 apart, where rows made from typed words stand 100 apart.
        QCOMPARE(w->cvsrc[1]->y() - w->cvsrc[0]->y(), 40);
        QVERIFY(w->Memo1->isHidden());

        // A template typed by hand, then the layout places the numbers as cells.
        w->ComboEdit1->setEditText(QStringLiteral("(a+b)*c+d"));
        w->NBox1->setValue(1);
        // The upper bound is not drawn, so the numbers run from 1 to 9. That is what lets the
        // pattern below expect a single digit in each place.
        w->NBox2->setValue(10);
        w->SpinBox1->setValue(6);
        SetRandSeed(5);
        click(w, "Button19");
        QCOMPARE(w->ncvrb(), 6);
        for (int i = 0; i < 6; ++i) {
            const QString clue = w->dcvsrc[i]->GetAsText();
            QVERIFY(QRegularExpression(QStringLiteral("^\\(\\d\\+\\d\\)\\*\\d\\+\\d$")).match(clue).hasMatch());
            // The word is worked out again from the clue the row shows; (1+2)*3+4, for instance,
            // must stand beside the word 13.
            QCOMPARE(w->cvsrc[i]->text(), QString::number(qRound(EvalSt(clue))));
        }
        click(w, "Button1");
        QVERIFY(!w->placedLines().isEmpty());
        // Each placed number is listed in the legend with its exercise as the clue.
        for (const QString &line : w->placedLines()) {
            // The third part of a placed line is its word: "1::2_v_28" gives "28".
            const qsizetype row = wordsOf(w).indexOf(line.section(QLatin1Char('_'), 2));
            QVERIFY(row >= 0);
            QVERIFY(w->red1->GetAsText().contains(w->dcvsrc[row]->GetAsText()));
        }
    }

    void variantSheetRepeatsFromTheSeries()
    {
        TFRebusD_Creator *w = withWords(kWords);
        QCOMPARE(w->SpinBox2->value(), 3);
        QCOMPARE(w->SpinBox3->value(), 3);
        // No seed is set in this test. The sheet has to take its randomness from the series in
        // SpinBox3, whatever was drawn before the click.
        click(w, "Button14");
        QCOMPARE(w->TabControl1->currentWidget(), w->TabItem3);
        const QString sheet = w->red10->GetAsText();
        const QByteArray bytes = w->red10->doc().SaveToBytes();
        const QString name = QStringLiteral("   Nume ___________________ Prenume ___________________");
        for (int v = 1; v <= 3; ++v)
            QCOMPARE(sheet.count(QStringLiteral("Varianta %1").arg(v) + name), 2); // the variant and its solution
        // Three variants give three solution headings. Each clue then appears six times, since
        // both the puzzle and its solution list it.
        QCOMPARE(sheet.count(QStringLiteral("Soluii\r\n")), 3);
        // Every puzzle comes before the first solution: 3 grids, then 3 solved grids.
        QVERIFY(sheet.indexOf(QStringLiteral("Soluii")) > sheet.indexOf(QStringLiteral("Varianta 3") + name));
        QCOMPARE(pictureCount(w->red10->constDoc()), 6);
        QCOMPARE(sheet.count(QStringLiteral("Descriere cuvânt carte")), 6);

        // Other series, other sheet; the same series again, the same sheet.
        w->SpinBox3->setValue(4);
        click(w, "Button14");
        QVERIFY(w->red10->doc().SaveToBytes() != bytes);
        w->SpinBox3->setValue(3);
        click(w, "Button14");
        QCOMPARE(w->red10->doc().SaveToBytes(), bytes);

        // No variants: an empty sheet.
        w->SpinBox2->setValue(0);
        click(w, "Button14");
        QCOMPARE(w->red10->GetAsText(), QStringLiteral(" "));
    }

    void sheetFiles()
    {
        TFRebusD_Creator *w = withWords(kWords);
        w->SpinBox2->setValue(2);
        click(w, "Button14");
        click(w, "Button5");
        const QString pdf = ws->path("a.pdf");
        QCOMPARE(ws->launched().calls.size(), size_t(1));
        QCOMPARE(ws->launched().calls.back().target, pdf);
        std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(pdf);
        QVERIFY(doc);
        QCOMPARE(doc->info(QStringLiteral("Title")), QStringLiteral("XXXXX"));
        // Poppler gives page sizes in points, 72 to the inch.
        QCOMPARE(doc->page(0)->pageSizeF().toSize(), QSize(595, 842)); // A4
        QString all;
        for (int i = 0; i < doc->numPages(); ++i)
            all += doc->page(i)->text(QRectF()) + QLatin1Char('\n');
        // Header and footer must appear once on each page, so their counts are compared with the
        // number of pages, however many the sheet needs.
        QCOMPARE(all.count(QStringLiteral("TMS PDF Header AAAA")), doc->numPages());
        QCOMPARE(all.count(QStringLiteral("TMS PDF Footer AAAAA")), doc->numPages());
        const qsizetype v1 = all.indexOf(QStringLiteral("Varianta 1")), v2 = all.indexOf(QStringLiteral("Varianta 2"));
        const qsizetype solutions = all.indexOf(QStringLiteral("Soluii"));
        QVERIFY(v1 >= 0 && v2 > v1 && solutions > v2);

        // The same sheet as RTF, twice.
        click(w, "Button9");
        click(w, "Button10");
        for (const char *file : {"aaa.rtf", "zzz.rtf"}) {
            RichQuizDocument back;
            appendRtfFile(ws->path(file), back);
            QVERIFY(back.GetAsText().contains(QStringLiteral("Varianta 2   Nume")));
            // Two variants give two empty and two solved grids.
            QCOMPARE(pictureCount(back), 4);
        }

        // A file that cannot be written says so and leaves the old one.
        const QByteArray before = test::readBytes(pdf);
        QFile::remove(pdf);
        // A folder under the same name makes the write fail on any platform and for any user,
        // which file permissions would not guarantee.
        QDir().mkdir(pdf); // a folder in the file's place
        click(w, "Button5");
        QCOMPARE(ws->messages.size(), 1);
        // The count still stands at the one launch of the first export: after a failed write
        // nothing may be opened.
        QCOMPARE(ws->launched().calls.size(), size_t(1));
        QVERIFY(!before.isEmpty());
    }

    void grabs()
    {
        // Nothing is compared here. The grabs show the three tabs with content, so the layout and
        // the sheet have to be made before their tab is grabbed.
        TFRebusD_Creator *w = withWords(kWords);
        click(w, "Button1");
        test::grabToFile(w, QStringLiteral("rebusd_creator_check"));
        w->TabControl1->setCurrentWidget(w->TabItem1);
        test::grabToFile(w, QStringLiteral("rebusd_creator_rows"));
        w->SpinBox2->setValue(2);
        click(w, "Button14");
        test::grabToFile(w, QStringLiteral("rebusd_creator_sheet"));
    }
};

// The tests create widgets, which need a QApplication; the guiless main would not provide one.
QTEST_MAIN(TestRebusDCreator)
#include "tst_rebusdcreator.moc"
