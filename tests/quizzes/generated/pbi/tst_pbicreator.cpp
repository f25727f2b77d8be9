// The cloned-problem creator driven through its widgets: the tables with "OK", insert
// and delete, the calculator, the preview with a fake formula renderer and draggable
// answer boxes, "Criptare", "Save As", "Save ZANT" through the creator protocol, and a
// problem made here and played by the player on a fixed seed; the formula editor page
// "VadoRovazu" and the hidden page "TabItem4".
#include "quizzes/generated/pbi/pbicreator.h"
#include "quizzes/generated/pbi/pbiplayer.h"

#include "shared/core/random.h"
#include "shared/kit/kindregistry.h"
#include "shared/mathinput/mathfieldview.h"
#include "shared/richedit/richeditor.h"
#include "tests/quizzes/generated/pbi/dragbox.h"
#include "tests/shared/mathinput/mathfieldtest.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QWebEngineView>

#include <poppler-qt6.h>

void zantRegisterPBI(zant::kit::KindRegistry &r);

using namespace zant;
using namespace zant::pbi;

namespace {
// Pictures of a fixed size, and what was asked of it.
class FakeRenderer : public FormulaRenderer {
public:
    QStringList *seen;
    int *size;
    FakeRenderer(QStringList *s, int *z) : seen(s), size(z) {}
    QList<QImage> render(const QStringList &latex, int sizeIndex, int) override
    {
        *seen = latex;
        *size = sizeIndex;
        QList<QImage> out;
        for (qsizetype i = 0; i < latex.size(); ++i) {
            QImage img(40, 20, QImage::Format_ARGB32);
            img.fill(Qt::blue);
            out << img;
        }
        return out;
    }
};

QString cellText(QTableWidget *g, int r, int c)
{
    return g->item(r, c) ? g->item(r, c)->text() : QString();
}

void setCell(QTableWidget *g, int r, int c, const QString &t)
{
    g->setItem(r, c, new QTableWidgetItem(t));
}
} // namespace

const auto click = zant::test::clickButton;

class TestPbiCreator : public QObject {
    Q_OBJECT
    std::unique_ptr<test::Workspace> ws;
    QWidget main;
    kit::KindRegistry registry;
    QStringList seenLatex;
    int seenSize = 0;

    TFPBICreator *withFake()
    {
        auto *w = new TFPBICreator(nullptr, std::make_unique<FakeRenderer>(&seenLatex, &seenSize));
        w->show();
        return w;
    }
    void doubleClickRow(QTableWidget *g, int row)
    {
        if (!g->item(row, 0))
            setCell(g, row, 0, QString());
        g->scrollToItem(g->item(row, 0));
        const QPoint at = g->visualItemRect(g->item(row, 0)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }
    // A small problem typed into the tables.
    void fill(TFPBICreator *w)
    {
        w->Red1->Clear();
        w->Red1->AddText(QStringLiteral("Ana are K00 mere și primește K01. F00 Câte are? R00"));
        w->SpinBox1->setValue(2);
        click(w, "Button3");
        setCell(w->sg1, 1, 2, QStringLiteral("I"));
        setCell(w->sg1, 2, 2, QStringLiteral("I"));
        w->SpinBox2->setValue(1);
        click(w, "Button8");
        setCell(w->sg2, 1, 1, QStringLiteral("K00+K01"));
        setCell(w->sg2, 1, 3, QStringLiteral("N"));
        w->SpinBox4->setValue(1);
        click(w, "Button20");
        setCell(w->sg3, 1, 1, QStringLiteral("x+-K00"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        zantRegisterPBI(registry);
        main.resize(1300, 900);
    }
    void init() { ws = std::make_unique<test::Workspace>(4242); }
    void cleanup()
    {
        QList<QPointer<QWidget>> windows;
        for (QWidget *w : QApplication::allWidgets())
            if (qobject_cast<TFPBICreator *>(w) || qobject_cast<TFPBI *>(w))
                windows << w;
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
        ws.reset();
    }

    void openedFromTheMenu()
    {
        auto *w = qobject_cast<TFPBICreator *>(registry.openWindow(QStringLiteral("MenuItem14"), &main));
        QVERIFY(w);
        QCOMPARE(FPBICreator.data(), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(w->TabControl1->tabText(0), QStringLiteral("Creare PBI"));
        QVERIFY(w->Red1->GetAsText().startsWith(QStringLiteral(" Enunțul problemei în care datele numerice")));
        QVERIFY(w->Red1->GetAsText().endsWith(QStringLiteral("nu utilizați caracterul K (kiriliță)")));
        QCOMPARE(w->sg1->rowCount(), 4);
        QCOMPARE(w->sg2->rowCount(), 3);
        QCOMPARE(w->sg3->rowCount(), 1);
        QCOMPARE(cellText(w->sg2, 0, 3), QStringLiteral("TRezultat(N/Z)"));
        QCOMPARE(w->SpinBox1->value(), 3);
        QCOMPARE(w->SpinBox2->value(), 2);
        QCOMPARE(w->SpinBox4->value(), 0);
        QVERIFY(w->Edit3->isHidden());
        QVERIFY(w->Richedit1->isHidden());
    }

    void okButtonsSetTheDefaults()
    {
        TFPBICreator *w = withFake();
        setCell(w->sg1, 1, 2, QStringLiteral("I"));
        click(w, "Button3");
        QCOMPARE(cellText(w->sg1, 3, 0), QStringLiteral("K02"));
        QCOMPARE(cellText(w->sg1, 2, 1), QStringLiteral("randR(1,10)"));
        QCOMPARE(cellText(w->sg1, 1, 2), QStringLiteral("I")); // types stay
        QCOMPARE(w->sg1->columnWidth(1), 350);
        // With three results the third expression stays as it was.
        w->SpinBox2->setValue(3);
        w->sg2->setRowCount(4);
        setCell(w->sg2, 3, 1, QStringLiteral("K00*K01"));
        click(w, "Button8");
        QCOMPARE(cellText(w->sg2, 1, 1), QStringLiteral("2*(K00+K01)-K02"));
        QCOMPARE(cellText(w->sg2, 2, 1), QStringLiteral("K02-(K00+K01)/K02"));
        QCOMPARE(cellText(w->sg2, 3, 1), QStringLiteral("K00*K01"));
        QCOMPARE(cellText(w->sg2, 3, 0), QStringLiteral("R02"));
        QCOMPARE(cellText(w->sg2, 3, 2), QStringLiteral("0"));
        w->SpinBox4->setValue(2);
        click(w, "Button20");
        QCOMPARE(cellText(w->sg3, 1, 1), QStringLiteral("x^2+y^2+0+K00"));
        QCOMPARE(cellText(w->sg3, 2, 0), QStringLiteral("F01"));
        const int width = w->sg3->columnWidth(1);
        click(w, "Button28");
        QCOMPARE(w->sg3->columnWidth(1), width + 10);
        click(w, "Button14");
        QCOMPARE(w->sg1->columnWidth(1), 340);
    }

    void insertAndDeleteNeverRenumber()
    {
        TFPBICreator *w = withFake();
        click(w, "Button3");
        click(w, "Button1"); // no selection: nothing changes
        QCOMPARE(w->sg1->rowCount(), 4);
        doubleClickRow(w->sg1, 2);
        QCOMPARE(w->Edit1->text(), QStringLiteral("2"));
        click(w, "Button1");
        QCOMPARE(w->sg1->rowCount(), 3);
        QCOMPARE(cellText(w->sg1, 1, 0), QStringLiteral("K00"));
        QCOMPARE(cellText(w->sg1, 2, 0), QStringLiteral("K02"));
        QCOMPARE(w->SpinBox1->value(), 2);
        QCOMPARE(w->Edit1->text(), QStringLiteral("-1"));
        doubleClickRow(w->sg1, 1);
        click(w, "Button9");
        QCOMPARE(w->sg1->rowCount(), 4);
        QCOMPARE(cellText(w->sg1, 2, 0), QString());
        QCOMPARE(cellText(w->sg1, 3, 0), QStringLiteral("K02"));
        QCOMPARE(w->SpinBox1->value(), 3);
        // The results grid keeps its own selection and shows it as the caption.
        doubleClickRow(w->sg2, 2);
        QCOMPARE(w->windowTitle(), QStringLiteral("2"));
        QCOMPARE(w->selectedResultRow(), 2);
        QCOMPARE(w->selectedRow(), -1);
    }

    void calculator_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("shown");
        QTest::newRow("arithmetic") << "2+3*4" << "14";
        QTest::newRow("real") << "1/4" << "0.25";
        QTest::newRow("empty") << "" << "";
    }
    void calculator()
    {
        QFETCH(QString, expr);
        QFETCH(QString, shown);
        TFPBICreator *w = withFake();
        w->Edit100->setText(expr);
        click(w, "Button2");
        QCOMPARE(w->Label1->text(), shown);
    }

    void previewDrawsAndBoxesKeepTheirPlace()
    {
        TFPBICreator *w = withFake();
        fill(w);
        SetRandSeed(7);
        click(w, "Button4");
        const QString shown = w->Red2->GetAsText();
        const QStringList k = w->drawState().k;
        QVERIFY(shown.startsWith(QStringLiteral("Ana are ") + k[0] + QStringLiteral(" mere și primește ") + k[1]));
        QVERIFY(shown.contains(QStringLiteral("R00=____________ ")));
        QVERIFY(!shown.contains(QStringLiteral("F00")));
        QCOMPARE(seenSize, 5);
        QCOMPARE(seenLatex, QStringList{QStringLiteral("x-") + k[0]});
        QCOMPARE(cellText(w->sg2, 1, 2), QString::number(k[0].toInt() + k[1].toInt()));
        QCOMPARE(w->answerBoxes().size(), 1);
        TNComboEdit *box = w->answerBoxes()[0];
        QCOMPARE(box->text(), QStringLiteral("R00"));
        QCOMPARE(box->size(), QSize(200, 18));
        // Dragged to a new place, it stays there through the next preview...
        const QPoint start = box->pos();
        zant::test::dragBox(box, QPoint(40, 30));
        const QPoint moved = box->pos();
        QCOMPARE(moved, start + QPoint(40, 30));
        click(w, "Button4");
        QCOMPARE(w->answerBoxes()[0]->pos(), moved);
        // ...and "Criptare" writes it.
        click(w, "Button7");
        const PbiProblem read = readPbif(w->Richedit1->doc());
        QCOMPARE(read.positions.size(), 1);
        QCOMPARE(read.positions[0], QPointF(moved));
        QCOMPARE(read.constants.size(), 2);
        QCOMPARE(read.formulas[0].latex, QStringLiteral("x+-K00 ")); // the reader keeps the blank before "Z$"
    }

    void previewDiffersFromThePlayer_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QString>("latex");
        QTest::newRow("player") << int(InstanceMode::Player) << "R00=___________ x" << "a+ -3";
        QTest::newRow("preview") << int(InstanceMode::Preview) << "R00=____________ x" << "a-3";
    }
    void previewDiffersFromThePlayer()
    {
        QFETCH(int, mode);
        QFETCH(QString, blank);
        QFETCH(QString, latex);
        PbiProblem p;
        p.constants = {{"K00", "-3", ""}};
        p.results = {{"R00", "K00", "0", ""}};
        p.formulas = {{"F00", "a+ K00"}};
        PbiDraw d;
        drawValues(p, d);
        RichQuizDocument doc;
        doc.AddText(QStringLiteral("R00 x"));
        insertResultBlanks(doc, p, InstanceMode(mode));
        QCOMPARE(doc.GetAsText(), blank);
        QCOMPARE(formulaTexts(p, d, InstanceMode(mode)), QStringList{latex});
    }

    void creatorProtocolRoundTrip()
    {
        TFPBICreator *maker = withFake();
        fill(maker);
        const QString path = ws->path(QStringLiteral("problema.pbif"));
        ws->dialogAnswers.push_back(ws->path(QStringLiteral("problema")));
        click(maker, "Button6");
        QCOMPARE(ws->dialogRequests.last().filter, QStringLiteral("Fișiere PBI(*.pbif)|*.PBIF"));
        auto *w = qobject_cast<TFPBICreator *>(registry.openCreator(QStringLiteral(".pbif"), path, &main, &main));
        QVERIFY(w);
        QCOMPARE(w->Edit3->text(), path);
        QCOMPARE(w->SpinBox1->value(), 2);
        QCOMPARE(cellText(w->sg1, 2, 0), QStringLiteral("K01"));
        QCOMPARE(cellText(w->sg2, 1, 1), QStringLiteral("K00+K01 "));
        QCOMPARE(cellText(w->sg2, 1, 3), QStringLiteral("N"));
        QCOMPARE(cellText(w->sg3, 1, 1), QStringLiteral("x+-K00 "));
        QVERIFY(w->Red1->GetAsText().startsWith(QStringLiteral("Ana are K00 mere și primește K01. F00 Câte are? R00")));
        setCell(w->sg1, 1, 1, QStringLiteral("randR(2,9)"));
        QPointer<TFPBICreator> guard(w);
        click(w, "Button32");
        QCOMPARE(ws->messages, QStringList{QStringLiteral("Resursa a fost actualizată")});
        QVERIFY(!guard || !guard->isVisible());
        QCOMPARE(readPbifFile(path).constants[0].expr, QStringLiteral("randR(2,9) "));
    }

    void failuresKeepTheWork()
    {
        TFPBICreator *w = withFake();
        fill(w);
        click(w, "Button32"); // from the menu: no path
        QCOMPARE(ws->messages.size(), 1);
        QVERIFY(ws->messages[0] != QStringLiteral("Resursa a fost actualizată"));
        QVERIFY(w->isVisible());
        click(w, "Button6"); // cancelled
        QCOMPARE(ws->messages.last(), QStringLiteral("Problema nu a fost salvată."));
        const QString bad = ws->path(QStringLiteral("rau.pbif"));
        test::touch(bad, "nothing of a problem");
        ws->dialogAnswers.push_back(bad);
        click(w, "Button12");
        QCOMPARE(ws->messages.size(), 3);
        QCOMPARE(cellText(w->sg2, 1, 1), QStringLiteral("K00+K01"));
        // A constant that never satisfies its type: the preview stops with a message and
        // the previous instance stays.
        click(w, "Button4");
        const QString before = w->Red2->GetAsText();
        setCell(w->sg1, 1, 1, QStringLiteral("0.5"));
        click(w, "Button4");
        QCOMPARE(ws->messages.size(), 4);
        QCOMPARE(w->Red2->GetAsText(), before);
    }

    void madeHerePlayedThere()
    {
        TFPBICreator *w = withFake();
        fill(w);
        setCell(w->sg3, 1, 0, QString()); // no formulas in the player's run
        w->SpinBox4->setValue(0);
        w->Red1->Clear();
        w->Red1->AddText(QStringLiteral("Ana are K00 mere și primește K01. Câte are? R00"));
        const QString path = ws->path(QStringLiteral("joc.pbif"));
        ws->dialogAnswers.push_back(path);
        click(w, "Button6");
        SetRandSeed(99);
        PbiProblem expected = readPbifFile(path);
        PbiDraw d;
        drawValues(expected, d);
        SetRandSeed(99);
        auto *player = qobject_cast<TFPBI *>(registry.openPlayer(QStringLiteral(".pbif"), path, &main, false, &main));
        QVERIFY(player);
        QCOMPARE(player->drawState().k[0], d.k[0]);
        QCOMPARE(player->drawState().k[1], d.k[1]);
        QCOMPARE(player->problem().results[0].value, expected.results[0].value);
        QVERIFY(player->Red2->GetAsText().startsWith(QStringLiteral("Ana are ") + d.k[0]));
    }

    void sheetOfVariants()
    {
        TFPBICreator *w = withFake();
        fill(w);
        const QString dots = QString(57, QLatin1Char('.')) + QLatin1Char(' ');
        QCOMPARE(w->TabControl1->tabText(1), QStringLiteral("Generator Subiecte"));
        QVERIFY(w->RadioButton1->isChecked());
        // No variants: the separator and the empty key.
        w->SpinBox3->setValue(0);
        click(w, "Button17");
        QCOMPARE(w->red12->GetAsText(), QStringLiteral(" \r\n") + dots + QStringLiteral("\r\nRezultate:\r\n "));

        // Text: each statement with its result lines, then the key with the values.
        w->SpinBox3->setValue(2);
        click(w, "Button17");
        QCOMPARE(w->Label4->text(), QStringLiteral("2"));
        const QString sheet = w->red12->GetAsText();
        const QString last = cellText(w->sg2, 1, 2);
        const QStringList k = w->drawState().k;
        QVERIFY(sheet.startsWith(QStringLiteral("Varianta 1\r\nAna are ")));
        const qsizetype v2 = sheet.indexOf(QStringLiteral("Varianta 2\r\nAna are ") + k[0]);
        QVERIFY(v2 > 0);
        QVERIFY(sheet.mid(0, v2).endsWith(QStringLiteral("\r\nR00=\r\n\r\n") + dots + QStringLiteral("\r\n")));
        const qsizetype key = sheet.indexOf(QStringLiteral("Rezultate:"));
        QVERIFY(key > v2);
        QVERIFY(sheet.endsWith(QStringLiteral("Varianta 2\r\nR00=") + last + QStringLiteral("\r\n") + dots
                               + QStringLiteral("\r\n ")));
        QCOMPARE(sheet.count(QStringLiteral("Varianta 1")), 2);
        // The whole sheet is at size 16; the last variant stays in the preview.
        for (const auto &e : w->red12->constDoc().elements())
            if (e->kind() == ElementKind::Text)
                QCOMPARE(e->FontSize(), 16);
        QVERIFY(w->Red2->GetAsText().startsWith(QStringLiteral("Ana are ") + k[0]));

        // Pictures: the preview as shown, the key still as text.
        w->RadioButton2->click();
        click(w, "Button17");
        int pictures = 0;
        for (const auto &e : w->red12->constDoc().elements())
            pictures += e->kind() == ElementKind::Picture;
        QCOMPARE(pictures, 2);
        QVERIFY(!w->red12->GetAsText().contains(QStringLiteral("Ana are")));
        QVERIFY(w->red12->GetAsText().contains(QStringLiteral("Varianta 2\r\nR00=") + cellText(w->sg2, 1, 2)));

        // The PDF goes to the program's own Temp folder and is opened.
        click(w, "Button22");
        const QString pdf = ws->path("Temp/bbb.pdf");
        QCOMPARE(ws->launched().calls.back().target, pdf);
        std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(pdf);
        QVERIFY(doc);
        QCOMPARE(doc->page(0)->pageSizeF(), QSizeF(590, 500));
        QString all;
        for (int i = 0; i < doc->numPages(); ++i)
            all += doc->page(i)->text(QRectF()) + QLatin1Char('\n');
        QCOMPARE(all.count(QStringLiteral("TMS PDF Header")), doc->numPages());
        QVERIFY(all.indexOf(QStringLiteral("Varianta 2")) > all.indexOf(QStringLiteral("Varianta 1")));
        QVERIFY(all.contains(QStringLiteral("Rezultate:")));
        QVERIFY(ws->messages.isEmpty());
    }

    void sheetStopsAtADrawThatFails()
    {
        TFPBICreator *w = withFake();
        fill(w);
        // A constant whose condition never holds: the draw gives up with its message.
        setCell(w->sg1, 1, 1, QStringLiteral("2.5"));
        w->SpinBox3->setValue(2);
        click(w, "Button17");
        QCOMPARE(ws->messages.size(), 1);
        QCOMPARE(w->Label4->text(), QStringLiteral("1"));
    }

    void formulaPageEditsTheFormula()
    {
        auto *w = qobject_cast<TFPBICreator *>(registry.openWindow(QStringLiteral("MenuItem14"), &main));
        QVERIFY(w);
        QCOMPARE(w->TabControl1->count(), 4);
        QCOMPARE(w->TabControl1->tabText(2), QStringLiteral("VadoRovazu"));
        QCOMPARE(w->TabControl1->widget(2), w->TabItem3);
        QCOMPARE(w->TabControl1->currentIndex(), 0);
        QCOMPARE(w->MathEd1->objectName(), QStringLiteral("MathEd1"));
        QCOMPARE(w->Button23->objectName(), QStringLiteral("Button23"));
        QCOMPARE(w->TMSWB->objectName(), QStringLiteral("TMSWB"));
        QCOMPARE(w->Button31->text(), QStringLiteral("Button31"));

        // The field, its keyboards and "MathJax": the quick reference, whose link
        // only a click sends to the browser.
        test::checkFormulaTab(w->TabControl1, w->TabItem3, true);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(ws->launched().calls.empty());
        Q_EMIT w->TMSWB->anchorClicked(QUrl(QStringLiteral("https://example.org/mathjax")));
        QCOMPARE(ws->launched().calls.size(), size_t(1));
        // "Button31" does nothing.
        const QString before = w->TMSWB->toHtml();
        click(w, "Button31");
        QCOMPARE(w->TMSWB->toHtml(), before);
        QCOMPARE(w->MathEd1->Math(), QStringLiteral("2+\\alpha"));
        QVERIFY(ws->messages.isEmpty());
    }

    void testPageStaysHidden()
    {
        TFPBICreator *w = withFake();
        const int index = w->TabControl1->indexOf(w->TabItem4);
        QCOMPARE(index, 3);
        QCOMPARE(w->TabControl1->tabText(index), QStringLiteral("TabItem4"));
        QVERIFY(!w->TabControl1->isTabVisible(index));
        QVERIFY(!w->red50->isVisible());
    }

    void grabs()
    {
        TFPBICreator *w = withFake();
        fill(w);
        click(w, "Button4");
        test::grabToFile(w, QStringLiteral("pbi_creator"));
        w->SpinBox3->setValue(2);
        click(w, "Button17");
        w->TabControl1->setCurrentWidget(w->TabItem2);
        test::grabToFile(w, QStringLiteral("pbi_creator_sheet"));
        w->TabControl1->setCurrentWidget(w->TabItem3);
        QVERIFY(test::waitFieldReady(w->MathEd1));
        test::typeInField(w->MathEd1, QString());
        w->MathEd1->setKeyboardVisible(true);
        QTRY_VERIFY_WITH_TIMEOUT(test::evaluate(w->MathEd1->view(), QStringLiteral("mathVirtualKeyboard.visible"))
                                         .toBool() &&
                                     test::evaluate(w->MathEd1->view(), QStringLiteral("document.getAnimations().length"))
                                             .toInt() == 0,
                                 test::kFieldWaitMs);
        click(w, "Button23");
        test::grabToFile(w, QStringLiteral("pbi_creator_vadorovazu"));
    }
};

QTEST_MAIN(TestPbiCreator)
#include "tst_pbicreator.moc"
