// The cloned-problem player driven through its widgets: opened through the kind
// registry, a seeded draw shown with its answer boxes, checking by value text, the
// check counter, zoom, the expression check, help, the teacher's sheet of variants and
// one instance typeset through the real formula pictures.
#include "quizzes/generated/pbi/pbiplayer.h"

#include "shared/core/numtext.h"
#include "shared/core/random.h"
#include "shared/eval/evalexp.h"
#include "shared/kit/kindregistry.h"
#include "shared/richedit/richeditor.h"
#include "tests/support/testsupport.h"

#include <QLabel>
#include <poppler-qt6.h>
#include <QPushButton>
#include <QSpinBox>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>
#include <QTest>

// Declared here by hand because no header is included for it. It has to run on a registry before
// openPlayer can turn a ".pbif" path into a TFPBI window.
void zantRegisterPBI(zant::kit::KindRegistry &r);

using namespace zant;
using namespace zant::pbi;

namespace {
// The second result is named "Dublu" while the statement marks its place with R01. The player
// therefore has to find results by their place in the list and show them by name. The first
// position has y 0, meaning no stored height, and the second is a full point, so both ways of
// placing a box are covered.
PbiProblem twoResults()
{
    PbiProblem p;
    p.statement->AddText(QStringLiteral("Ana are K00 mere și primește K01. Câte are? R00 Cât e dublul? R01"));
    p.constants = {{"K00", "randR(1,10)", "I"}, {"K01", "randR(1,5)", "I"}};
    p.results = {{"R00", "K00+K01", "0", "N"}, {"Dublu", "2*(K00+K01)", "0", "N"}};
    p.positions = {QPointF(50, 0), QPointF(300, 120)};
    return p;
}

// Goes through a real file, so every test that opens a problem also exercises the reading side of
// the format.
void save(const PbiProblem &p, const QString &path)
{
    RichQuizDocument doc;
    buildPbif(doc, p);
    doc.SaveToFile(path);
}

// The verdict on an answer is carried by the palette's text colour, so the checks compare that as
// an ARGB value: 0xFF008000 is green, 0xFFFF0000 is red.
QRgb colour(QLineEdit *e) { return e->palette().color(QPalette::Text).rgba(); }
} // namespace

const auto click = zant::test::clickButton;

// The registry and the parent window live for the whole run, while the workspace is replaced for
// each test. Player windows are made per test and must be gone before the workspace they read from
// is dropped.
class TestPbiPlayer : public QObject {
    Q_OBJECT
    std::unique_ptr<test::Workspace> ws;
    QWidget main;
    kit::KindRegistry registry;

    // Writes to the same path on each call, so a second call in one test overwrites the file but
    // leaves the first window open. The cast yields null when the registry returns nothing or
    // another kind of window.
    TFPBI *open(const PbiProblem &p = twoResults())
    {
        const QString path = ws->path(QStringLiteral("problema.pbif"));
        save(p, path);
        return qobject_cast<TFPBI *>(registry.openPlayer(QStringLiteral(".pbif"), path, &main, false, &main));
    }

private Q_SLOTS:
    void initTestCase()
    {
        zantRegisterPBI(registry);
        main.resize(1300, 900);
    }
    void init()
    {
        ws = std::make_unique<test::Workspace>(31337);
        // The zoom factor is static and grows with each new window. Without this reset the
        // expected 1.1 after one open would depend on how many windows earlier tests had made.
        TFPBI::shared() = PbiPlayerState{};
    }
    void cleanup()
    {
        // The windows are gathered first and held by QPointer, because deleting one could take
        // another with it. Such an entry turns null, and deleting null does nothing.
        QList<QPointer<TFPBI>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TFPBI *>(w))
                windows << p;
        for (const QPointer<TFPBI> &w : windows)
            delete w.data();
        ws.reset();
    }

    void openedThroughTheRegistry()
    {
        // Fixes the draw so that a failure can be repeated. The expected texts are still computed
        // from the drawn constants, so another seed would do as well.
        SetRandSeed(555);
        TFPBI *w = open();
        QVERIFY(w);
        QCOMPARE(FPBI.data(), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(w->TabControl1->currentWidget(), w->TabItem4);
        QVERIFY(!w->TabControl1->isTabVisible(0));
        QVERIFY(!w->Button26->isVisible() && !w->Button12->isVisible() && !w->Button33->isVisible());
        // The instance: values the test computes from the formulas.
        const PbiDraw &d = w->drawState();
        const double k0 = StrToFloat(d.k[0]), k1 = StrToFloat(d.k[1]);
        // The upper bound of randR is exclusive: randR(1,10) must stay below 10 and randR(1,5)
        // below 5.
        QVERIFY(k0 >= 1 && k0 < 10 && k1 >= 1 && k1 < 5);
        QCOMPARE(w->problem().results[0].value, FloatToStr(k0 + k1));
        QCOMPARE(w->problem().results[1].value, FloatToStr(2 * (k0 + k1)));
        // Constants are replaced by their drawn text and each result mark by its name, an equals
        // sign and a blank to fill in. R01 comes out as "Dublu=", the name of the second result.
        QCOMPARE(w->Red2->GetAsText(),
                 QStringLiteral("Ana are %1 mere și primește %2. Câte are? R00=___________ Cât e dublul? "
                                "Dublu=___________  ")
                     .arg(d.k[0], d.k[1]));
        QCOMPARE(w->answerBoxes().size(), 2);
        // A box without a stored y goes under the content; a stored one where it was put.
        QCOMPARE(w->answerBoxes()[0]->x(), 50);
        QCOMPARE(w->answerBoxes()[1]->pos(), QPoint(300, 120));
        QCOMPARE(w->answerBoxes()[0]->size(), QSize(200, 18));
        // The draw set the panel's scale to 1; the window's creation had raised z.
        QCOMPARE(TFPBI::shared().z, 1.1);
        QCOMPARE(w->panelScale(), 1.0);
    }

    void missingFileOpensEmpty()
    {
        // A path that does not exist still gives a window, with no text, no boxes and no message.
        // Callers cannot take a non-null window as proof that a problem was loaded.
        QWidget *w = registry.openPlayer(QStringLiteral(".pbif"), ws->path("nu_exista.pbif"), &main, false, &main);
        auto *p = qobject_cast<TFPBI *>(w);
        QVERIFY(p);
        QVERIFY(p->answerBoxes().isEmpty());
        QCOMPARE(p->Red2->GetAsText(), QString());
        QVERIFY(ws->messages.isEmpty());
    }

    void checkingByValueText()
    {
        TFPBI *w = open();
        const auto boxes = w->answerBoxes();
        const QString expected = w->problem().results[0].value;
        // An answer may be an expression: for an expected 7 this types "(7*3)/3", which evaluates
        // to 21/3 = 7 and has the same value text.
        QTest::keyClicks(boxes[0], QStringLiteral("(") + expected + QStringLiteral("*3)/3"));
        click(w, "Button32");
        QCOMPARE(colour(boxes[0]), 0xFF008000u);
        QCOMPARE(colour(boxes[1]), QColor(Qt::black).rgba()); // empty: untouched
        boxes[0]->clear();
        // Both answers are wrong for any draw. The constants are at least 1, so the first result
        // is at least 2 and the second at least 4.
        QTest::keyClicks(boxes[0], QStringLiteral("0.5"));
        QTest::keyClicks(boxes[1], QStringLiteral("1"));
        click(w, "Button32");
        QCOMPARE(colour(boxes[0]), 0xFFFF0000u);
        QCOMPARE(colour(boxes[1]), 0xFFFF0000u);
        boxes[1]->clear();
        click(w, "Button32");
        QCOMPARE(colour(boxes[1]), 0xFFFF0000u); // emptied: stays red
    }

    void fourthCheckOffersTheAnswers()
    {
        // The check button counts its clicks even when all boxes are empty. Three clicks leave the
        // answers button hidden and the fourth shows it.
        TFPBI *w = open();
        for (int i = 1; i <= 3; ++i)
            click(w, "Button32");
        QVERIFY(!w->Button33->isVisible());
        click(w, "Button32");
        QCOMPARE(w->ninc(), 4);
        QVERIFY(w->Button33->isVisible());
        click(w, "Button33");
        QCOMPARE(w->answerBoxes()[1]->text(), w->problem().results[1].value);
        // A new draw hides the button, empties the boxes and sets the count to 0. The three checks
        // that follow prove the reset: had the count stayed at 4, the button would come back at
        // once.
        click(w, "Button24");
        QVERIFY(!w->Button33->isVisible());
        QCOMPARE(w->ninc(), 0);
        QCOMPARE(w->answerBoxes()[1]->text(), QString());
        for (int i = 1; i <= 3; ++i)
            click(w, "Button32");
        QVERIFY(!w->Button33->isVisible());
    }

    void zoomSharedFactor()
    {
        // The shared factor moves by 0.1: 1.1 after the first window, 1.2 after the click. The
        // draw had left the panel at scale 1, so sizes grow by the full 1.2 and not by 1.2/1.1:
        // the box at (300, 120) goes to (360, 144) and its width from 200 to 240.
        TFPBI *w = open();
        QCOMPARE(TFPBI::shared().z, 1.1);
        const int width = w->Red2->width();
        click(w, "Button23");
        QCOMPARE(TFPBI::shared().z, 1.2);
        QCOMPARE(w->Red2->width(), qRound(width * 1.2));
        QCOMPARE(w->answerBoxes()[1]->pos(), QPoint(qRound(300 * 1.2), qRound(120 * 1.2)));
        QCOMPARE(w->answerBoxes()[1]->width(), qRound(200 * 1.2));
        TFPBI *w2 = open();
        QCOMPARE(TFPBI::shared().z, 1.3); // one step per new window
        QCOMPARE(w2->panelScale(), 1.0);  // the draw set the scale back to 1
        // Twelve steps bring 1.3 down to 0.1, and the other eight must change nothing, so the
        // factor cannot reach zero. QCOMPARE allows for the rounding that repeated steps of 0.1
        // leave in a double.
        for (int i = 0; i < 20; ++i)
            click(w2, "Button30");
        QCOMPARE(TFPBI::shared().z, 0.1);
    }

    // Results are shown with 15 significant digits. An empty box gives an empty label and a name
    // the evaluator doesn't know gives INF; neither may raise a message.
    void expressionCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addRow("fraction") << "2/3" << "0.666666666666667";
        QTest::addRow("empty box") << "" << "";
        QTest::addRow("unknown name") << "abc" << "INF";
    }
    void expressionCheck()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        TFPBI *w = open();
        w->Edit5->setText(text);
        click(w, "Button27");
        QCOMPARE(w->Label9->text(), shown);
        QVERIFY(ws->messages.isEmpty());
    }

    void evaluatorHelp()
    {
        TFPBI *w = open();
        click(w, "Button28");
        QCOMPARE(ws->messages, QStringList{EvalExpHelp()});
    }

    void kindHelp()
    {
        TFPBI *w = open();
        click(w, "Button29");
        QCOMPARE(ws->messages.size(), 1);
        QVERIFY(ws->messages[0].startsWith(QStringLiteral("Fișier inexistent!!\rAcesst fișier")));
        // With both files present the .doc must win over the .docx. Creating only one of them
        // would not show the order of preference.
        test::touch(ws->path("ZiDurerivi/HelpFiles/PBIHelpFile.doc"));
        test::touch(ws->path("ZiDurerivi/HelpFiles/PBIHelpFile.docx"));
        click(w, "Button29");
        QCOMPARE(ws->launched().calls.back().target, ws->path("ZiDurerivi/HelpFiles/PBIHelpFile.doc"));
    }

    void damagedFileKeepsTheProblem()
    {
        TFPBI *w = open();
        const QString before = w->Red2->GetAsText();
        RichQuizDocument bad;
        // The text after "Q$" should be a whole number, so "zz" makes the reading fail partway
        // through the file.
        bad.AddMultiLineText(QStringLiteral("S \r\nQ$zz\r\nW$00\r\nF$00"));
        bad.SaveToFile(ws->path("bad.pbif"));
        w->ffile = ws->path("bad.pbif");
        // Reads the path from ffile, which is why that is set first. A failed load must report the
        // error and leave the old problem whole, both the text on screen and the constants in
        // memory.
        w->loadClicked(&main);
        QCOMPARE(ws->messages, QStringList{"'zz' is not a valid integer value"});
        QCOMPARE(w->Red2->GetAsText(), before);
        QCOMPARE(w->problem().constants.size(), 2);
    }

    void neverHoldingProblemIsBounded()
    {
        PbiProblem p;
        p.statement->AddText(QStringLiteral("S"));
        // The formula has no constants, so each new draw gives -1 again and the condition on the
        // result never holds. The player has to give up after its limit, name it in one message
        // and show no answer boxes.
        p.results = {{"R00", "-1", "0", "N"}};
        TFPBI *w = open(p);
        QCOMPARE(ws->messages.size(), 1);
        QVERIFY(ws->messages[0].contains(QStringLiteral("10000")));
        QVERIFY(w->answerBoxes().isEmpty());
    }

    void roleShowsTheSheetTab()
    {
        QVERIFY(open()->TabControl1->isTabVisible(2));
        // The role changes between the two windows, and the second one shows the tab's state for a
        // student. The first window stays open until cleanup.
        ws->setStudent();
        QVERIFY(!open()->TabControl1->isTabVisible(2));
    }

    void sheetOfVariants()
    {
        TFPBI *w = open();
        w->SpinBox3->setValue(2);
        click(w, "Button17");
        QCOMPARE(w->Label4->text(), QStringLiteral("2"));
        const QString sheet = w->red12->GetAsText();
        // The dotted rulings differ by place. After the first variant there are 114 dots (2 × 57)
        // in one run, while the last one before the results has two runs of 57 with a space
        // between them.
        const QString dots57(57, QLatin1Char('.'));
        QVERIFY(sheet.startsWith(QStringLiteral("Varianta 1\r\nAna are ")));
        QVERIFY(sheet.contains(QString(114, QLatin1Char('.')) + QStringLiteral(" \r\nVarianta 2\r\n")));
        QVERIFY(sheet.contains(dots57 + QLatin1Char(' ') + dots57 + QStringLiteral("\r\nRezultate:")));
        // Making the sheet leaves its last variant as the player's current problem, so the results
        // listed for variant 2 can be compared with problem().
        QVERIFY(sheet.contains(QStringLiteral("Varianta 2\r\nR00=") + w->problem().results[0].value
                               + QStringLiteral("\r\nDublu=") + w->problem().results[1].value));
        // The mirrors of the formula boxes.
        w->SpinBox7->setValue(8);
        QCOMPARE(w->SpinBox5->value(), 8);
        w->SpinBox6->setValue(2);
        QCOMPARE(w->SpinBox8->value(), 2);
        click(w, "Button34");
        const QString pdf = ws->path("Temp/bbb.pdf");
        QCOMPARE(ws->launched().calls.back().target, pdf);
        std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(pdf);
        QVERIFY(doc);
        QVERIFY(doc->numPages() >= 1);
        QCOMPARE(doc->page(0)->pageSizeF(), QSizeF(590, 500));
        // The text of all pages is joined because the sheet may break anywhere. The order of the
        // three headings is then checked by their offsets, and a missing heading gives -1 and
        // fails.
        QString all;
        for (int i = 0; i < doc->numPages(); ++i)
            all += doc->page(i)->text(QRectF()) + QLatin1Char('\n');
        QVERIFY(all.contains(QStringLiteral("TMS PDF Header")));
        QVERIFY(all.contains(QStringLiteral("TMS PDF Footer")));
        const qsizetype v1 = all.indexOf(QStringLiteral("Varianta 1")), v2 = all.indexOf(QStringLiteral("Varianta 2"));
        const qsizetype results = all.indexOf(QStringLiteral("Rezultate:"));
        QVERIFY(v1 >= 0 && v2 > v1 && results > v2);
    }

    void typesetsRealFormulaPictures()
    {
        PbiProblem p;
        p.statement->AddText(QStringLiteral("Calculați F00 pentru x = K00. R00"));
        p.constants = {{"K00", "randR(2,9)", "I"}};
        p.results = {{"R00", "K00*K00", "0", "N"}};
        p.formulas = {{"F00", "x^2 + \\frac{K00}{2}"}};
        TFPBI *w = open(p);
        QVERIFY2(ws->messages.isEmpty(), qPrintable(ws->messages.join('\n')));
        int pictures = 0;
        // F00 must become exactly one picture in the document. The lower bounds on its size rule
        // out an empty one, and the kind check is what makes the static_cast valid.
        for (const auto &e : w->Red2->constDoc().elements())
            if (e->kind() == ElementKind::Picture) {
                ++pictures;
                const auto &pic = static_cast<const TPictureElement &>(*e);
                QVERIFY(pic.PictureWidth() > 10 && pic.PictureHeight() > 5);
            }
        QCOMPARE(pictures, 1);
        QVERIFY(!w->Red2->GetAsText().contains(QLatin1String("F00")));
    }

    // The demo sample's blanks make its statement two lines long ("R01=___" on the
    // second); the answer boxes stand under every line of text the student reads,
    // also after a new draw.
    void answerBoxesLeaveTheStatementReadable()
    {
        const QString path = ws->path(QStringLiteral("problema_clonata.pbif"));
        QVERIFY(QFile::copy(QStringLiteral(ZANT_SOURCE_DIR "/scripts/demo-samples/problema_clonata.pbif"), path));
        // Opens the copied sample directly, since open() would write its own problem to another
        // path.
        auto *w = qobject_cast<TFPBI *>(registry.openPlayer(QStringLiteral(".pbif"), path, &main, false, &main));
        QVERIFY(w);
        for (int draw = 0; draw < 2; ++draw) {
            QCOMPARE(w->answerBoxes().size(), 2);
            QVERIFY(w->Red2->GetAsText().contains(QStringLiteral("R01=___________")));
            QList<QRect> lines; // the text lines in the editor's viewport
            QTextDocument *doc = w->Red2->document();
            const QPoint scroll(w->Red2->horizontalScrollBar()->value(), w->Red2->verticalScrollBar()->value());
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
                const QRectF block = doc->documentLayout()->blockBoundingRect(b);
                for (int i = 0; i < b.layout()->lineCount(); ++i) {
                    const QTextLine line = b.layout()->lineAt(i);
                    // Blank lines are left out: a box may stand over them without hiding anything.
                    if (b.text().mid(line.textStart(), line.textLength()).trimmed().isEmpty())
                        continue;
                    // A line's rectangle is relative to its block, so the block's corner is added
                    // and the scroll offset taken away to reach viewport coordinates.
                    // toAlignedRect rounds outwards, so an overlap of part of a pixel still
                    // counts.
                    lines << line.rect().translated(block.topLeft()).toAlignedRect().translated(-scroll);
                }
            }
            // Guards the sample itself: with a single line of text the overlap check would no
            // longer cover the case it is meant for.
            QVERIFY(lines.size() >= 2);
            for (const TNComboEdit *box : w->answerBoxes()) {
                // Geometries are relative to the parent, so the comparison with the lines holds
                // only while the boxes are children of the viewport.
                QCOMPARE(box->parentWidget(), w->Red2->viewport());
                for (const QRect &line : std::as_const(lines))
                    QVERIFY2(!box->geometry().intersects(line),
                             qPrintable(QStringLiteral("box at %1,%2 over a line at %3")
                                            .arg(box->x()).arg(box->y()).arg(line.y())));
                QVERIFY(QRect(QPoint(0, 0), w->Red2->viewport()->size()).contains(box->geometry()));
            }
            if (draw == 0)
                test::grabToFile(w, QStringLiteral("pbi_player_demo"));
            click(w, "Button24");
        }
    }

    void grabs()
    {
        TFPBI *w = open();
        // One half is below any possible first result, so this box turns red, while the second
        // gets its exact value and turns green. The picture shows both colours.
        QTest::keyClicks(w->answerBoxes()[0], QStringLiteral("1/2"));
        QTest::keyClicks(w->answerBoxes()[1], w->problem().results[1].value);
        click(w, "Button32");
        // The scale goes into the file name so that runs at different pixel ratios keep separate
        // pictures.
        const QString scale = QString::number(w->devicePixelRatioF());
        test::grabToFile(w, QStringLiteral("pbi_player_") + scale);
        w->TabControl1->setCurrentIndex(2);
        click(w, "Button17");
        test::grabToFile(w, QStringLiteral("pbi_sheet_") + scale);
    }
};

QTEST_MAIN(TestPbiPlayer)
#include "tst_pbiplayer.moc"
