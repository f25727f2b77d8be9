// The controls of TFRebusD and their layout.
#include "rebusdplayer.h"

#include "quizzes/generated/common/formparts.h"
#include "shared/core/appcontext.h"
#include "shared/crosscell/cellnavigation.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

using namespace zant::generated;

void TFRebusD::createForm()
{
    setWindowTitle(QStringLiteral("Rebus Dinamic Vizualizator"));
    resize(1000, 700);

    auto *top = new QVBoxLayout(this);
    const auto [bar, row] = barOn(this, "ToolBar1", 4, 4, 4, 4);
    Button1 = button(bar, "Button1", QStringLiteral("Resetare"));
    Button4 = button(bar, "Button4", QStringLiteral("Zoom -"));
    Button3 = button(bar, "Button3", QStringLiteral("Zoom +"));
    Button6 = button(bar, "Button6", QStringLiteral("Verificare"));
    Salvare = button(bar, "Salvare", QStringLiteral("SalvareRebus(*.png)"));
    Label1 = named(new QLabel(QStringLiteral("TotalCuvinte"), bar), "Label1");
    MaxWords = named(new QSpinBox(bar), "MaxWords");
    MaxWords->setRange(0, 1000);
    MaxWords->setValue(50);
    const auto dir = zant::crosscell::createDirectionButtons(this);
    SB1 = static_cast<QToolButton *>(dir.SB1);
    SB2 = static_cast<QToolButton *>(dir.SB2);
    SB1->setParent(bar);
    SB2->setParent(bar);
    Button7 = button(bar, "Button7", QStringLiteral("Rezolvare Corecta"));
    Button13 = button(bar, "Button13", QStringLiteral("IncarcareRebusD"));
    addAll(row, {Button1, Button4, Button3, Button6, Salvare, Label1, MaxWords, SB1, SB2, Button7, Button13});
    row->addStretch(1);
    top->addWidget(bar);

    TabControl1 = named(new QTabWidget(this), "TabControl1");
    top->addWidget(TabControl1, 1);

    // "Testare": the legend beside the grid.
    TabItem1 = named(new QWidget, "TabItem1");
    auto *testLayout = new QHBoxLayout(TabItem1);
    Splitter1 = named(new QSplitter(Qt::Horizontal, TabItem1), "Splitter1");
    red1 = named(new zant::RichEditor(Splitter1), "red1");
    red1->setReadOnly(true);
    zant::attachPasteHandler(red1);
    ScrollBox2 = named(new QScrollArea(Splitter1), "ScrollBox2");
    Panel2 = named(new QWidget, "Panel2");
    ScrollBox2->setWidget(Panel2);
    ScrollBox2->setWidgetResizable(false);
    aImage1 = named(new QWidget(Panel2), "aImage1");
    aImage1->resize(0, 0);
    aImage1->setAutoFillBackground(true);
    QPalette white = aImage1->palette();
    white.setColor(QPalette::Window, Qt::white);
    aImage1->setPalette(white);
    Panel2->resize(10, 10);
    Splitter1->addWidget(red1);
    Splitter1->addWidget(ScrollBox2);
    Splitter1->setSizes({185, 800});
    testLayout->addWidget(Splitter1);
    TabControl1->addTab(TabItem1, QStringLiteral("Testare"));

    // "CreareGeneratorRebus": the working area, never shown.
    TabItem2 = named(new QWidget, "TabItem2");
    auto *workLayout = new QVBoxLayout(TabItem2);
    EntRb = named(new zant::RichEditor(TabItem2), "EntRb");
    Memo2 = named(new QPlainTextEdit(TabItem2), "Memo2");
    Memo5 = named(new QPlainTextEdit(TabItem2), "Memo5");
    CountLbl = named(new QLabel(TabItem2), "CountLbl");
    MaxWordSize = named(new QSpinBox(TabItem2), "MaxWordSize");
    MaxWordSize->setRange(1, 100);
    MaxWordSize->setValue(8);
    Image4 = named(new QLabel(TabItem2), "Image4");
    addAll(workLayout, {EntRb, Memo2, Memo5, CountLbl, MaxWordSize, Image4});
    Memo5->hide();
    CountLbl->hide();
    TabControl1->addTab(TabItem2, QStringLiteral("CreareGeneratorRebus"));
    TabControl1->setTabVisible(1, false);
    TabControl1->setCurrentIndex(0);

    // "Generator Variante": the sheet of variants (teacher).
    TabItem3 = named(new QWidget, "TabItem3");
    auto *sheetLayout = new QVBoxLayout(TabItem3);
    QHBoxLayout *panelRow = nullptr;
    std::tie(Panel1, panelRow) = barOn(TabItem3, "Panel1", 4, 2, 4, 2);
    Label3 = named(new QLabel(QStringLiteral("NrV"), Panel1), "Label3");
    SpinBox1 = named(new QSpinBox(Panel1), "SpinBox1");
    SpinBox1->setRange(0, 100);
    SpinBox1->setValue(3);
    Button5 = button(Panel1, "Button5", QStringLiteral("StartGenerator"));
    Label2 = named(new QLabel(QStringLiteral("0"), Panel1), "Label2");
    addAll(panelRow, {Label3, SpinBox1, Button5, Label2});
    panelRow->addStretch(1);
    sheetLayout->addWidget(Panel1);
    red10 = named(new zant::RichEditor(TabItem3), "red10");
    sheetLayout->addWidget(red10, 1);
    red20 = named(new zant::RichEditor(TabItem3), "red20");
    red20->hide();
    TabControl1->addTab(TabItem3, QStringLiteral("Generator Variante"));
    const bool teacher = zant::appContext().isTeacher();
    Panel1->setVisible(teacher);
    TabControl1->setTabVisible(2, teacher);

    Button13->hide();
    Button7->hide();
}
