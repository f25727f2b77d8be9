/*
 * Runs the editor window for problems whose numbers are drawn at random: a statement, three tables
 * for constants, results and formulas, and a preview. The tables are the working copy;
 * problemFromControls turns them into a PbiProblem that buildPbif writes into the hidden Richedit1
 * before a save, and readDocument goes the other way after a load. Button4Click draws one instance
 * into m_draw, Red2 and the value column of sg2, and Button17Click repeats it to make a sheet of
 * variants. m_positions carries the places of the answer boxes between previews and files.
 */
#include "pbicreator.h"

#include "pbiplayer.h"
#include "pbirenderer.h"
#include "pbisheet.h"

#include "quizzes/generated/common/formparts.h"
#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/eval/evalexp.h"
#include "shared/keys/keyhandlers.h"
#include "shared/kit/filesteps.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/savedform.h"
#include "shared/kit/windowkit.h"
#include "shared/mathinput/formulatab.h"
#include "shared/mathinput/mathfieldview.h"
#include "shared/richdoc/richfragmentsdoc.h"
#include "shared/richedit/redkd.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QGridLayout>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zant::pbi;
using namespace zant::generated;

// A QPointer turns null by itself when its window is destroyed, which matters because the window
// deletes itself on close.
QPointer<TFPBICreator> FPBICreator;

namespace {
const QString kFilter = QStringLiteral("Fișiere PBI(*.pbif)|*.PBIF");

// Holds the flag true for one scope and clears it in the destructor, so an exception in the middle
// of a preview releases it too. It doesn't restore an earlier value, so it must be created only
// while the flag is false; Button4Click tests m_busy just before.
struct Busy {
    bool &flag;
    explicit Busy(bool &f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
};

// The real headers are hidden and row 0 holds the captions as ordinary cells. Data therefore
// starts at row 1, rows counts the caption row, and the number of entries is rowCount() - 1
// throughout this class.
QTableWidget *grid(QWidget *parent, const char *name, const QStringList &headers, int rows)
{
    auto *g = zant::named<QTableWidget>(name, rows, int(headers.size()), parent);
    g->horizontalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(25);
    g->verticalHeader()->setMinimumSectionSize(10);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int c = 0; c < headers.size(); ++c)
        g->setItem(0, c, new QTableWidgetItem(headers[c]));
    return g;
}
} // namespace

TFPBICreator::TFPBICreator(QWidget *parent, std::unique_ptr<FormulaRenderer> renderer)
    : QWidget(parent), m_renderer(std::move(renderer))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The fallback guarantees that m_renderer is set by the time a preview needs it.
    if (!m_renderer)
        m_renderer = std::make_unique<BrowserFormulaRenderer>(1.0);
    // Has to come first: the rest of the constructor attaches to and connects the controls it
    // creates.
    createForm();
    m_drag = new zant::PlacedControlDrag(this);
    zant::attachRedKD(Red1);
    zant::attachEditKD(Edit100);
    FTBar->attach(Red1);
    fillGuide();

    // The function is captured by value, so the temporary lambdas passed below live on inside the
    // connection after the constructor returns. Each call goes through zant::guarded with this
    // window.
    auto on = [this](QPushButton *b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [this, f] { zant::guarded(this, f); });
    };
    on(Button12, [this] { Button12Click(); });
    on(Button2, [this] { Button2Click(); });
    on(Button13, [this] { Button13Click(); });
    on(Button16, [this] { Button16Click(); });
    on(Button3, [this] { Button3Click(); });
    on(Button8, [this] { Button8Click(); });
    on(Button20, [this] { Button20Click(); });
    on(Button14, [this] { widen(sg1, -10); });
    on(Button15, [this] { widen(sg1, 10); });
    on(Button18, [this] { widen(sg2, -10); });
    on(Button19, [this] { widen(sg2, 10); });
    on(Button21, [this] { widen(sg3, -10); });
    on(Button28, [this] { widen(sg3, 10); });
    on(Button9, [this] { insertRow(sg1); });
    on(Button11, [this] { insertRow(sg2); });
    on(Button29, [this] { insertRow(sg3); });
    on(Button1, [this] { deleteRow(sg1); });
    on(Button10, [this] { deleteRow(sg2); });
    on(Button30, [this] { deleteRow(sg3); });
    on(Button4, [this] { Button4Click(); });
    on(Button7, [this] { Button7Click(); });
    on(Button6, [this] { Button6Click(); });
    on(Button32, [this] { Button32Click(); });
    on(Button17, [this] { Button17Click(); });
    on(Button22, [this] { Button22Click(); });
    on(Button23, [this] { Button23Click(); });
    on(Button31, [this] { Button31Click(); });
    for (QTableWidget *g : {sg1, sg2, sg3})
        connect(g, &QTableWidget::cellDoubleClicked, this, [this, g](int row, int) { cellDoubleClicked(g, row); });
    connect(Image1, &QToolButton::clicked, this, [this] {
        zant::guarded(this, [&] { zant::kit::openFormulaEditor(this, zant::kit::formulaEditorProgram()); });
    });
    connect(Image2, &QToolButton::clicked, this, [this] { zant::guarded(this, [&] { zant::kit::openCharacterMap(this); }); });
    zant::kit::onDoubleClick(Edit3, [this] { Edit3DblClick(); });
}

TFPBICreator::~TFPBICreator() = default;

void TFPBICreator::createForm()
{
    setWindowTitle(QStringLiteral("Form1"));
    resize(1004, 800);
    auto *top = new QVBoxLayout(this);
    TabControl1 = zant::named<QTabWidget>("TabControl1", this);
    top->addWidget(TabControl1);
    // Created without a parent; addTab gives the page to the tab widget, which then owns it.
    TabItem1 = zant::named<QWidget>("TabItem1");
    TabControl1->addTab(TabItem1, QStringLiteral("Creare PBI"));
    auto *columns = new QHBoxLayout(TabItem1);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Redactare Enunț Problemă"), TabItem1));
    FTBar = zant::named<zant::kit::FormatToolBar>("FTBar", TabItem1);
    head->addWidget(FTBar);
    Image1 = zant::named<QToolButton>("Image1", TabItem1);
    Image1->setText(QStringLiteral("∑"));
    Image2 = zant::named<QToolButton>("Image2", TabItem1);
    Image2->setText(QStringLiteral("Ω"));
    head->addWidget(Image1);
    head->addWidget(Image2);
    head->addStretch(1);
    left->addLayout(head);
    Red1 = zant::named<zant::RichEditor>("Red1", TabItem1);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(14);
    Red1->setFont(f);
    zant::attachPasteHandler(Red1);
    left->addWidget(Red1, 2);

    // One table with its count, "OK", width, insert and delete buttons and its
    // "Selected Row" box.
    auto table = [&](QTableWidget *g, QSpinBox *count, const QString &countCaption, QPushButton *ok,
                     QPushButton *minus, QPushButton *plus, QPushButton *ins, QPushButton *del, QLineEdit *sel) {
        // Only lays out controls the caller has already made, so the grids, spin boxes, buttons
        // and line edits must exist before the three calls below.
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(countCaption, TabItem1));
        for (QWidget *w : std::initializer_list<QWidget *>{count, ok, minus, plus, ins, del})
            row->addWidget(w);
        row->addWidget(new QLabel(QStringLiteral("Selected Row"), TabItem1));
        sel->setReadOnly(true);
        sel->setFixedWidth(40);
        row->addWidget(sel);
        row->addStretch(1);
        left->addLayout(row);
        left->addWidget(g, 1);
    };
    // The row totals 4, 3 and 1 include the caption row and so agree with the starting values 3, 2
    // and 0 of the spin boxes below.
    sg1 = grid(TabItem1, "sg1", {"ID Constante", "Expresii Pascal", "TipExpresie(R/I)"}, 4);
    sg1->setColumnWidth(1, 300);
    sg2 = grid(TabItem1, "sg2", {"ID Constante", "Expresii Pascal", "Rezultate", "TRezultat(N/Z)"}, 3);
    sg2->setColumnWidth(1, 350);
    sg2->setColumnWidth(2, 75);
    sg3 = grid(TabItem1, "sg3", {"ID Formula", "LaTexCod"}, 1);
    SpinBox1 = spin(TabItem1, "SpinBox1", 0, 999, 3);
    SpinBox2 = spin(TabItem1, "SpinBox2", 0, 999, 2);
    SpinBox4 = spin(TabItem1, "SpinBox4", 0, 999, 0);
    Button3 = button(TabItem1, "Button3", QStringLiteral("OK"));
    Button8 = button(TabItem1, "Button8", QStringLiteral("OK"));
    Button20 = button(TabItem1, "Button20", QStringLiteral("OK"));
    Button14 = button(TabItem1, "Button14", QStringLiteral("WExpresie -"));
    Button15 = button(TabItem1, "Button15", QStringLiteral("WExpresie +"));
    Button18 = button(TabItem1, "Button18", QStringLiteral("WExpresie -"));
    Button19 = button(TabItem1, "Button19", QStringLiteral("WExpresie +"));
    Button21 = button(TabItem1, "Button21", QStringLiteral("WExpresie -"));
    Button28 = button(TabItem1, "Button28", QStringLiteral("WExpresie +"));
    Button9 = button(TabItem1, "Button9", QStringLiteral("InsertRow"));
    Button11 = button(TabItem1, "Button11", QStringLiteral("InsertRow"));
    Button29 = button(TabItem1, "Button29", QStringLiteral("InsertRow"));
    Button1 = button(TabItem1, "Button1", QStringLiteral("DeleteRow"));
    Button10 = button(TabItem1, "Button10", QStringLiteral("DeleteRow"));
    Button30 = button(TabItem1, "Button30", QStringLiteral("DeleteRow"));
    Edit1 = zant::named<QLineEdit>("Edit1", TabItem1);
    Edit2 = zant::named<QLineEdit>("Edit2", TabItem1);
    Edit5 = zant::named<QLineEdit>("Edit5", TabItem1);
    table(sg1, SpinBox1, QStringLiteral("Nr. Constante"), Button3, Button14, Button15, Button9, Button1, Edit1);
    table(sg2, SpinBox2, QStringLiteral("Nr Rezultate"), Button8, Button18, Button19, Button11, Button10, Edit2);
    table(sg3, SpinBox4, QStringLiteral("Nr.Formule"), Button20, Button21, Button28, Button29, Button30, Edit5);

    auto *bar = new QGridLayout;
    Button12 = button(TabItem1, "Button12", QStringLiteral("Incarca PBI"));
    Button4 = button(TabItem1, "Button4", QStringLiteral("Verificare Generator"));
    Button7 = button(TabItem1, "Button7", QStringLiteral("Criptare"));
    Button6 = button(TabItem1, "Button6", QStringLiteral("Save As"));
    Button32 = button(TabItem1, "Button32", QStringLiteral("Save ZANT"));
    Button16 = button(TabItem1, "Button16", QStringLiteral("Help PBICreator"));
    bar->addWidget(Button12, 0, 0);
    bar->addWidget(Button4, 0, 1);
    bar->addWidget(Button7, 0, 2);
    bar->addWidget(Button6, 1, 0);
    bar->addWidget(Button32, 1, 1);
    bar->addWidget(Button16, 1, 2);
    bar->addWidget(new QLabel(QStringLiteral("TProcesare"), TabItem1), 2, 0);
    // Button4Click passes this value on to the formula renderer.
    SpinBox6 = spin(TabItem1, "SpinBox6", 1, 9, 3);
    bar->addWidget(SpinBox6, 2, 1);
    right->addLayout(bar);
    right->addWidget(new QLabel(QStringLiteral("Calculator Expresii Pascal"), TabItem1));
    auto *calc = new QHBoxLayout;
    Edit100 = zant::named<QLineEdit>("Edit100", QStringLiteral("Expresie Pascal Validă"), TabItem1);
    Label1 = zant::named<QLabel>("Label1", QStringLiteral("0"), TabItem1);
    calc->addWidget(Edit100, 1);
    calc->addWidget(Label1);
    right->addLayout(calc);
    auto *calcButtons = new QHBoxLayout;
    Button2 = button(TabItem1, "Button2", QStringLiteral("Verificare Expresii Pascal"));
    Button13 = button(TabItem1, "Button13", QStringLiteral("Ajutor Expresii Pascal"));
    calcButtons->addWidget(Button2);
    calcButtons->addWidget(Button13);
    right->addLayout(calcButtons);
    Red2 = zant::named<zant::RichEditor>("Red2", TabItem1);
    QFont f2 = Red2->font();
    f2.setPixelSize(14);
    Red2->setFont(f2);
    right->addWidget(Red2, 1);

    // "Generator Subiecte": the sheet of variants for a class test.
    TabItem2 = zant::named<QWidget>("TabItem2");
    TabControl1->addTab(TabItem2, QStringLiteral("Generator Subiecte"));
    auto *sheetLayout = new QVBoxLayout(TabItem2);
    auto *sheetBar = new QHBoxLayout;
    sheetBar->addWidget(new QLabel(QStringLiteral("NrVariante"), TabItem2));
    SpinBox3 = spin(TabItem2, "SpinBox3", 0, 100, 3);
    Button17 = button(TabItem2, "Button17", QStringLiteral("OK"));
    Label4 = zant::named<QLabel>("Label4", QStringLiteral("0"), TabItem2);
    RadioButton1 = zant::named<QRadioButton>("RadioButton1", QStringLiteral("text"), TabItem2);
    RadioButton2 = zant::named<QRadioButton>("RadioButton2", QStringLiteral("Image"), TabItem2);
    // Both radio buttons have TabItem2 as parent, so Qt makes them exclude each other without a
    // button group. Button17Click looks at RadioButton2 alone to choose between picture and text.
    RadioButton1->setChecked(true);
    Button22 = button(TabItem2, "Button22", QStringLiteral("Vizualizare PDF"));
    for (QWidget *w : std::initializer_list<QWidget *>{SpinBox3, Button17, Label4, RadioButton1, RadioButton2, Button22})
        sheetBar->addWidget(w);
    sheetBar->addStretch(1);
    sheetLayout->addLayout(sheetBar);
    red12 = zant::named<zant::RichEditor>("red12", TabItem2);
    QFont sheetFont(QStringLiteral("Times New Roman"));
    sheetFont.setPixelSize(14);
    red12->setFont(sheetFont);
    red12->setFixedWidth(590);
    sheetLayout->addWidget(red12, 1, Qt::AlignLeft);
    // Working documents for Button17Click: red10 collects the variants and Red11 their results.
    // Both stay hidden and are merged into red12 at the end.
    red10 = zant::named<zant::RichEditor>("red10", red12);
    Red11 = zant::named<zant::RichEditor>("Red11", red12);
    for (zant::RichEditor *e : {red10, Red11, red12})
        zant::attachPasteHandler(e);
    red10->hide();
    Red11->hide();

    // "VadoRovazu": the formula editor beside the browser of the quick reference.
    const zant::mathinput::FormulaTab formulaTab =
        zant::mathinput::addFormulaTab(TabControl1, this, {"TabItem3", "MathEd1", "Button23", "TMSWB"});
    TabItem3 = formulaTab.page;
    MathEd1 = formulaTab.field;
    Button23 = formulaTab.mathJax;
    TMSWB = formulaTab.pane;
    Button31 = button(TabItem3, "Button31", QStringLiteral("Button31"));
    formulaTab.buttons->insertWidget(1, Button31);

    // "TabItem4": a test page, hidden when the window is made and never shown. Only
    // its editor red50 (with the picture paste) is here; nothing reaches its buttons.
    TabItem4 = zant::named<QWidget>("TabItem4");
    TabControl1->addTab(TabItem4, QStringLiteral("TabItem4"));
    auto *hiddenLayout = new QVBoxLayout(TabItem4);
    red50 = zant::named<zant::RichEditor>("red50", TabItem4);
    zant::attachPasteHandler(red50);
    hiddenLayout->addWidget(red50);
    TabControl1->setTabVisible(TabControl1->indexOf(TabItem4), false);

    // Holds the document in file form. Loads read into it and saves write from it, while the user
    // edits only Red1 and the tables.
    Richedit1 = zant::named<zant::RichEditor>("Richedit1", this);
    Richedit1->hide();
    zant::attachPasteHandler(Richedit1);
    // Carries a file path rather than user input: Edit3DblClick loads from it and Button32Click
    // saves to it.
    Edit3 = zant::named<QLineEdit>("Edit3", this);
    Edit3->hide();
}

void TFPBICreator::Button23Click()
{
    zant::mathinput::showQuickReference(TMSWB);
}

void TFPBICreator::Button31Click() {}

// Writes the instructions into the statement editor itself. Until the user replaces them or a file
// is loaded they are the problem's statement, and a preview or save made then includes them.
void TFPBICreator::fillGuide()
{
    Red1->Clear();
    Red1->AddText(QStringLiteral(" Enunțul problemei în care datele numerice care urmează să fie generate în mod aleatoriu "));
    Red1->AddText(QStringLiteral("se notează prin K00, K01, K02...K99."));
    Red1->AddLineBreak();
    Red1->AddText(QStringLiteral(" Formulele se notează prin F00, F01 "));
    Red1->AddText(QStringLiteral("Ex1. Calculați valuarea numerică a expresiei:(2*(K00+K01)-K02)"));
    Red1->AddLineBreak();
    Red1->AddText(QStringLiteral("Ex2. Calculați valuarea numerică a expresiei:(K02-(K00+K01)/K02)"));
    Red1->AddLineBreak();
    Red1->AddText(QStringLiteral(" În enunț pot fi incluse imagini preluate din fișiere sau utilizând CtrlC...CtrlV"));
    Red1->AddLineBreak();
    Red1->AddText(QStringLiteral(" În enunț pot fi incluse formule F02"));
    Red1->AddLineBreak();
    Red1->AddText(QStringLiteral(" ATenție!!! Pentru tastarea constantelor K00...., nu utilizați caracterul K (kiriliță)"));
}

// ---- tables ------------------------------------------------------------------------

QString TFPBICreator::cell(QTableWidget *g, int row, int column) const
{
    // QTableWidget creates no item for a cell nobody has filled, so a missing item is normal, for
    // example in a freshly inserted row. It reads as empty text, as does a position past the end
    // of the table.
    const QTableWidgetItem *item = row < g->rowCount() && column < g->columnCount() ? g->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

// Writes outside the table are dropped without notice. Button8Click relies on this: with a count
// of 1 there is no row 2, and its second sample expression simply goes nowhere.
void TFPBICreator::setCell(QTableWidget *g, int row, int column, const QString &text)
{
    if (row >= g->rowCount() || column >= g->columnCount())
        return;
    if (QTableWidgetItem *item = g->item(row, column))
        item->setText(text);
    else
        g->setItem(row, column, new QTableWidgetItem(text));
}

// The extra row is the caption row, so a count of 0 leaves the captions alone. Growing or
// shrinking happens at the bottom, and the remaining rows keep their contents.
void TFPBICreator::setRows(QTableWidget *g, int count)
{
    g->setRowCount(std::max(0, count) + 1);
}

QSpinBox *TFPBICreator::countBox(QTableWidget *g) const
{
    return g == sg1 ? SpinBox1 : g == sg2 ? SpinBox2 : SpinBox4;
}

QLineEdit *TFPBICreator::selectedBox(QTableWidget *g) const
{
    return g == sg1 ? Edit1 : g == sg2 ? Edit2 : Edit5;
}

// Returned by reference so that insertRow and deleteRow can reset the selection to -1 after using
// it.
int &TFPBICreator::selection(QTableWidget *g)
{
    return g == sg2 ? m_selR : m_sel; // the constants and the formulas share one
}

// Resets the constants to the number in SpinBox1. The ids and expressions of existing rows are
// overwritten, while the type column keeps what it held.
void TFPBICreator::Button3Click()
{
    const int n = SpinBox1->value();
    setRows(sg1, n);
    sg1->setColumnWidth(1, 350);
    for (int i = 1; i <= n; ++i) {
        setCell(sg1, i, 0, QStringLiteral("K") + zant::IntToStrM(i - 1));
        setCell(sg1, i, 1, QStringLiteral("randR(1,10)"));
    }
    // A first draw of the values, each row using the values of the rows above it.
    for (int i = 1; i <= n; ++i) {
        QString expr = cell(sg1, i, 1);
        for (int q = 1; q < i; ++q)
            expr.replace(cell(sg1, q, 0), m_draw.k[q - 1]);
        if (i - 1 < 100)
            m_draw.k[i - 1] = QString::number(zant::Round(zant::EvalSt(expr)));
    }
}

// Resets the ids and values for the number in SpinBox2. Only the first two expressions are
// replaced by samples; an expression from row 3 on survives, and so does the type column.
void TFPBICreator::Button8Click()
{
    const int n = SpinBox2->value();
    setRows(sg2, n);
    sg2->setColumnWidth(1, 250);
    for (int i = 1; i <= n; ++i) {
        setCell(sg2, i, 0, QStringLiteral("R") + zant::IntToStrM(i - 1));
        setCell(sg2, i, 2, QStringLiteral("0"));
    }
    setCell(sg2, 1, 1, QStringLiteral("2*(K00+K01)-K02"));
    setCell(sg2, 2, 1, QStringLiteral("K02-(K00+K01)/K02"));
}

// Overwrites both columns of each formula row with a sample that refers to the constant of the
// same number, so formula 1 names the first constant and formula 2 the second.
void TFPBICreator::Button20Click()
{
    const int n = SpinBox4->value();
    setRows(sg3, n);
    for (int i = 1; i <= n; ++i) {
        setCell(sg3, i, 0, QStringLiteral("F") + zant::IntToStrM(i - 1));
        setCell(sg3, i, 1, QStringLiteral("x^2+y^2+") + QString::number(i - 1) + QStringLiteral("+K") + zant::IntToStrM(i - 1));
    }
}

// Column 1 is the expression column in all three tables. The width stops at 0: a column 5 wide
// narrowed by 10 becomes 0, not -5.
void TFPBICreator::widen(QTableWidget *g, int step)
{
    g->setColumnWidth(1, std::max(0, g->columnWidth(1) + step));
}

// Records the row that the insert and delete buttons of this table will act on. A double click on
// the caption row is recorded as 0, which both of them refuse.
void TFPBICreator::cellDoubleClicked(QTableWidget *g, int row)
{
    selection(g) = row;
    selectedBox(g)->setText(QString::number(row));
    if (g == sg2)
        setWindowTitle(QString::number(row));
    g->clearSelection();
    // Marks the clicked row and the one below it, stopping at the last row. With 4 rows, clicking
    // row 1 marks rows 1 and 2, and clicking row 3 marks row 3 alone.
    g->setRangeSelected(QTableWidgetSelectionRange(row, 0, std::min(row + 1, g->rowCount() - 1), g->columnCount() - 1),
                        true);
}

// Adds an empty row below the selected one. In a table of 4 rows with row 2 selected, the new row
// is row 3, the table has 5 rows and its count box shows 4. Without a valid selection the table
// stays as it is and only the "Selected Row" box is rewritten.
void TFPBICreator::insertRow(QTableWidget *g)
{
    int &sel = selection(g);
    if (sel > 0 && sel < g->rowCount()) {
        g->insertRow(sel + 1);
        countBox(g)->setValue(g->rowCount() - 1);
        // The spin box clamps at 999, so the table is fitted to the box's value rather than to its
        // own count. From 1000 rows an insert gives 1001, the box stays at 999 and the last row is
        // cut off again.
        setRows(g, countBox(g)->value());
        // The selection is used up, so the next insert or delete needs a new double click.
        sel = -1;
    }
    selectedBox(g)->setText(QString::number(sel));
}

// Removes the selected row and brings the count box into line: 4 rows with row 2 selected become 3
// rows and a count of 2. Requiring sel > 0 protects the caption row, and a second press does
// nothing to the table because the selection is then -1.
void TFPBICreator::deleteRow(QTableWidget *g)
{
    int &sel = selection(g);
    if (sel > 0 && sel < g->rowCount()) {
        g->removeRow(sel);
        countBox(g)->setValue(g->rowCount() - 1);
        setRows(g, countBox(g)->value());
        sel = -1;
    }
    selectedBox(g)->setText(QString::number(sel));
}

// ---- the problem and its file ------------------------------------------------------

PbiProblem TFPBICreator::problemFromControls(bool byCountBoxes) const
{
    PbiProblem p;
    // Copied through bytes, so the problem has its own statement and later edits in Red1 don't
    // reach it.
    p.statement->LoadFromBytes(Red1->SaveToBytes());
    // Saves count by the spin boxes, the preview by the rows present. The two differ when a spin
    // box has been changed but its "OK" not pressed; rows the table lacks come back from cell() as
    // empty text.
    const int nk = byCountBoxes ? SpinBox1->value() : sg1->rowCount() - 1;
    const int nr = byCountBoxes ? SpinBox2->value() : sg2->rowCount() - 1;
    const int nf = byCountBoxes ? SpinBox4->value() : sg3->rowCount() - 1;
    for (int i = 1; i <= nk; ++i)
        p.constants << PbiConstant{cell(sg1, i, 0), cell(sg1, i, 1), cell(sg1, i, 2)};
    for (int i = 1; i <= nr; ++i)
        p.results << PbiResult{cell(sg2, i, 0), cell(sg2, i, 1), cell(sg2, i, 2), cell(sg2, i, 3)};
    for (int i = 1; i <= nf; ++i)
        p.formulas << PbiFormula{cell(sg3, i, 0), cell(sg3, i, 1)};
    p.positions = m_positions;
    return p;
}

// Lays the current places of the preview boxes over the stored ones, where index i belongs to
// result i. With five stored positions and three boxes, the first three are replaced and the last
// two kept. The member isn't changed; storeBoxPositions does that.
QList<QPointF> TFPBICreator::boxPositions() const
{
    QList<QPointF> positions = m_positions;
    for (int i = 0; i < m_boxes.size(); ++i) {
        // Pads with (0, 0), the value the preview takes as having no stored place, so that index i
        // exists before it is assigned.
        while (positions.size() <= i)
            positions << QPointF(0, 0);
        positions[i] = QPointF(m_boxes[i]->x(), m_boxes[i]->y());
    }
    return positions;
}

void TFPBICreator::storeBoxPositions()
{
    m_positions = boxPositions();
}

// What a save writes: counts from the spin boxes and positions from the live boxes. It is const
// and leaves m_positions alone, so savedForm can call it without altering the window's state.
PbiProblem TFPBICreator::savedProblem() const
{
    PbiProblem p = problemFromControls(true);
    p.positions = boxPositions();
    return p;
}

// Builds from the same savedProblem as Button7Click but into the document handed to the lambda, so
// Richedit1 is left untouched. Both must keep using the same source, or this form would no longer
// match what a save writes.
std::optional<zant::kit::QuizCreator::SavedForm> TFPBICreator::savedForm()
{
    return zant::kit::documentForm(Richedit1->constDoc(),
                                   [&](zant::RichQuizDocument &out) { buildPbif(out, savedProblem()); });
}

void TFPBICreator::Button7Click()
{
    // Every result gets the place of its box in the last preview; a result without a
    // box keeps the place read from the file (0:0 when none was read).
    storeBoxPositions();
    buildPbif(Richedit1->doc(), savedProblem());
    // buildPbif changed the document directly, so the editor's view has to be brought up to date
    // with it.
    Richedit1->syncView();
}

void TFPBICreator::Button6Click()
{
    if (m_busy)
        return;
    // Runs before the dialog, so cancelling still leaves Richedit1 and m_positions refreshed; only
    // the file isn't written.
    Button7Click();
    const QString path = zant::kit::askSaveAs(this, QString(), m_saveName, kFilter, QStringLiteral(".pbif"),
                                              QStringLiteral("Problema nu a fost salvată."));
    if (path.isEmpty())
        return;
    Richedit1->doc().SaveToFile(path);
}

void TFPBICreator::Button32Click()
{
    if (m_busy)
        return;
    Button7Click();
    // A window opened from the menu has no path: SaveToFile refuses it and the window
    // stays open with its work.
    Richedit1->doc().SaveToFile(Edit3->text());
    zant::showMessage(this, QStringLiteral("Resursa a fost actualizată"));
    close();
}

// Fills the statement, spin boxes and tables from the document in Richedit1, which the caller must
// have loaded first. Count boxes and row counts are set from the same lists, so they agree
// afterwards whatever they held before. The caller picks how type fields are read: Button12Click
// passes GandY and Edit3DblClick YOnly.
void TFPBICreator::readDocument(TypeFields types)
{
    PbiProblem p = readPbif(Richedit1->doc(), types);
    Red1->Clear();
    Red1->doc().LoadFromBytes(p.statement->SaveToBytes());
    Red1->syncView();
    SpinBox1->setValue(int(p.constants.size()));
    SpinBox2->setValue(int(p.results.size()));
    SpinBox4->setValue(int(p.formulas.size()));
    setRows(sg1, int(p.constants.size()));
    setRows(sg2, int(p.results.size()));
    setRows(sg3, int(p.formulas.size()));
    for (int i = 0; i < p.constants.size(); ++i) {
        // The + 1 steps over the caption row: list entry 0 goes to table row 1.
        setCell(sg1, i + 1, 0, p.constants[i].id);
        setCell(sg1, i + 1, 1, p.constants[i].expr);
        setCell(sg1, i + 1, 2, p.constants[i].type);
    }
    for (int i = 0; i < p.results.size(); ++i) {
        setCell(sg2, i + 1, 0, p.results[i].id);
        setCell(sg2, i + 1, 1, p.results[i].expr);
        // The value column starts at 0 after a load; the next preview puts the drawn results
        // there.
        setCell(sg2, i + 1, 2, QStringLiteral("0"));
        setCell(sg2, i + 1, 3, p.results[i].type);
    }
    for (int i = 0; i < p.formulas.size(); ++i) {
        setCell(sg3, i + 1, 0, p.formulas[i].id);
        setCell(sg3, i + 1, 1, p.formulas[i].latex);
    }
    m_positions = p.positions;
}

void TFPBICreator::Button12Click()
{
    if (m_busy)
        return;
    const QString path =
        zant::askOpenFileName(this, {zant::FileDialogKind::Open, QString(), ApInDir, QString(), QStringLiteral("Fișiere PBI(*.pbif)|*.PBIf")});
    if (path.isEmpty())
        return; // cancelled: the tables stay
    // A file that cannot be read leaves the tables as they were.
    auto doc = std::make_unique<zant::RichQuizDocument>();
    loadQuizFile(*doc, path, damagedFileMessage());
    // A trial read whose result is dropped: a failure here comes before Richedit1 is cleared. It
    // has to use the same TypeFields as the readDocument call below, or it would be testing a
    // different reading.
    readPbif(*doc, TypeFields::GandY);
    Richedit1->Clear();
    Richedit1->LoadFromFile(path);
    readDocument(TypeFields::GandY);
}

void TFPBICreator::Edit3DblClick()
{
    // This handler is connected through onDoubleClick and not through the constructor's helper, so
    // it calls guarded itself.
    zant::guarded(this, [&] {
        if (m_busy)
            return;
        // Button6Click offers this name in its save dialog.
        m_saveName = Edit3->text();
        auto doc = std::make_unique<zant::RichQuizDocument>();
        loadQuizFile(*doc, Edit3->text(), damagedFileMessage());
        readPbif(*doc, TypeFields::YOnly);
        Richedit1->Clear();
        Richedit1->LoadFromFile(Edit3->text());
        readDocument(TypeFields::YOnly);
    });
}

// ---- the preview -------------------------------------------------------------------

void TFPBICreator::Button4Click()
{
    if (m_busy)
        return; // a preview waits for its formulas: commands wait for it
    Busy busy(m_busy);
    // Must run before the old boxes are deleted below: it keeps the places the user dragged them
    // to, and the new boxes are put back there.
    storeBoxPositions();
    PbiProblem p = problemFromControls(false);
    // Drawing works on a copy. If drawing, building the statement or rendering throws, m_draw, the
    // table, Red2 and the old boxes still show the previous instance.
    PbiDraw state = m_draw;
    drawValues(p, state);
    // The whole page is put together in this local document and shown only when complete. The
    // statement comes first, because the blanks and the formula pictures are inserted into it.
    zant::RichQuizDocument display;
    buildStatement(display, p, state);
    insertResultBlanks(display, p, InstanceMode::Preview);
    // A problem without formulas skips the renderer altogether.
    if (!p.formulas.isEmpty()) {
        const QList<QImage> pictures = m_renderer->render(formulaTexts(p, state, InstanceMode::Preview), 5,
                                                          SpinBox6->value());
        insertFormulaPictures(display, p, pictures);
    }
    // The draw succeeded: it replaces the previous instance.
    m_draw = state;
    // Button17Click reads this column back after each preview to write the list of results, so the
    // values must be in place before this method returns.
    for (int i = 0; i < p.results.size(); ++i)
        setCell(sg2, i + 1, 2, p.results[i].value);
    Red2->Clear();
    Red2->LoadFromBytes(display.SaveToBytes());
    Red2->syncView();
    qDeleteAll(m_boxes);
    // qDeleteAll frees the boxes but leaves their pointers in the list. Without the clear,
    // boxPositions would read deleted boxes.
    m_boxes.clear();
    // Measured after the new text is loaded, so that boxes without a stored place land below it.
    const int contentHeight = Red2->ContentHeight();
    for (int i = 0; i < p.results.size(); ++i) {
        auto *box = TNComboEdit::answerBox(i);
        box->setText(p.results[i].id);
        const QPointF stored = i < m_positions.size() ? m_positions[i] : QPointF(0, 0);
        int x = 0;
        // Default places run down the left edge, 30 apart: with content 200 high the boxes go to Y
        // 200, 230 and 260.
        int y = contentHeight + 30 * i;
        // Y alone decides whether a place is stored. A position of (40, 0) therefore counts as
        // none, and its X is ignored too.
        if (stored.y() != 0) {
            x = qRound(stored.x());
            y = qRound(stored.y());
        }
        Red2->placeControl(box, x, y);
        // Makes the box draggable; boxPositions later reads where it was left.
        m_drag->attach(box);
        box->show();
        m_boxes << box;
    }
}

// ---- sheet of variants -------------------------------------------------------------

namespace {
// The separator line of the creator's sheet: 57 full stops and a blank.
const QString kSheetSeparator = QString(57, QLatin1Char('.')) + QLatin1Char(' ');
} // namespace

// Makes each variant by running the ordinary preview, so afterwards m_draw, Red2 and the value
// column of sg2 hold the last variant. Variants and results are gathered in two documents, which
// puts all the results after the last variant. With 0 variants the sheet has just the "Rezultate:"
// heading and a separator.
void TFPBICreator::Button17Click()
{
    if (m_busy)
        return;
    const int n = SpinBox3->value();
    red10->Clear();
    Red11->Clear();
    Red11->AddText(QStringLiteral("Rezultate:"));
    Red11->AddLineBreak();
    // Counted by table rows, as the preview does, so each line written below has a value drawn for
    // it.
    const int results = sg2->rowCount() - 1;
    for (int v = 1; v <= n; ++v) {
        QCoreApplication::processEvents();
        Label4->setText(QString::number(v));
        red10->AddText(QStringLiteral("Varianta ") + QString::number(v));
        red10->AddLineBreak();
        // One instance drawn by the preview; a draw that cannot meet its conditions
        // stops the sheet unfinished with its message.
        Button4Click();
        if (RadioButton2->isChecked()) {
            // grab() renders the widget at its present size, so the window's size affects the
            // picture.
            red10->AddPicture(Red2->grab().toImage());
        } else {
            // The source comes first and the target second. The text form then gets one "id=" line
            // per result for the student to complete.
            zant::MergeRED(Red2->doc(), red10->doc());
            red10->AddLineBreak();
            for (int i = 1; i <= results; ++i) {
                red10->AddText(cell(sg2, i, 0) + QLatin1Char('='));
                red10->AddLineBreak();
            }
        }
        red10->AddLineBreak();
        red10->AddText(kSheetSeparator);
        red10->AddLineBreak();
        // The preview's draw also made the results: the value column holds them.
        Red11->AddText(QStringLiteral("Varianta ") + QString::number(v));
        Red11->AddLineBreak();
        for (int i = 1; i <= results; ++i) {
            Red11->AddText(cell(sg2, i, 0) + QLatin1Char('=') + cell(sg2, i, 2));
            Red11->AddLineBreak();
        }
        Red11->AddText(kSheetSeparator);
        Red11->AddLineBreak();
    }
    // red12 is touched only once all variants are done, so a draw that stops the loop leaves the
    // earlier sheet in place.
    red12->Clear();
    zant::MergeRED(red10->doc(), red12->doc());
    red12->AddLineBreak();
    red12->AddText(kSheetSeparator);
    red12->AddLineBreak();
    zant::MergeRED(Red11->doc(), red12->doc());
    // The size applies to the selection, so everything is selected first and released afterwards.
    red12->SelectAll();
    red12->SetSelFontSize(16);
    red12->ClearSelection();
}

// Exports red12 as it stands, including changes made by hand; no variant is drawn again.
void TFPBICreator::Button22Click()
{
    zant::RichPdfSettings s = sheetPdfSettings();
    s.defaultFont = {QStringLiteral("Tahoma"), 14, false};
    s.pageNumberFont = {QStringLiteral("Segoe UI"), 14, true};
    saveSheetPdf(red12->constDoc(), s);
}

// ---- calculator and help -----------------------------------------------------------

void TFPBICreator::Button2Click()
{
    // The evaluator takes no empty text: an empty box shows an empty result.
    Label1->setText(Edit100->text().isEmpty() ? QString() : zant::FloatToStr(zant::EvalSt(Edit100->text())));
}

void TFPBICreator::Button13Click()
{
    zant::showMessage(this, zant::EvalExpHelp());
}

void TFPBICreator::Button16Click()
{
    zant::kit::openGuide(this, QStringLiteral("PBI_Creator.pdf"));
}
