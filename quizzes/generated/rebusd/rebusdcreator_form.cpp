// The controls of TFRebusD_Creator and their layout.
#include "rebusdcreator.h"
#include "mathcrossword.h"

#include "quizzes/generated/common/formparts.h"
#include "shared/crosscell/cellnavigation.h"
#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zant::generated;

void TFRebusD_Creator::createForm()
{
    setWindowTitle(QStringLiteral("Crossword Dinamic Creator"));
    resize(1000, 700);
    auto *top = new QVBoxLayout(this);
    TabControl1 = named(new QTabWidget(this), "TabControl1");
    top->addWidget(TabControl1);

    // "CreareCrosswordDinamic": statement, word list and word rows.
    TabItem1 = named(new QWidget, "TabItem1");
    auto *createLayout = new QVBoxLayout(TabItem1);
    const auto [bar1, row1] = barOn(TabItem1, "Panel1", 2, 2, 2, 2);
    Button15 = button(bar1, "Button15", QStringLiteral("EditareEnunț/ListaCuvinte"));
    Button2 = button(bar1, "Button2", QStringLiteral("EditareCuvinte/Descrieri"));
    SpinBox1 = spin(bar1, "SpinBox1", 0, 999, 7);
    Button13 = button(bar1, "Button13", QStringLiteral("IncarcareRebusD(*.rbdn)"));
    Button11 = button(bar1, "Button11", QStringLiteral("Help"));
    Image2 = named(new QToolButton(bar1), "Image2");
    Image2->setText(QStringLiteral("Ω"));
    Image2->setToolTip(QStringLiteral("charmap"));
    Image3 = named(new QToolButton(bar1), "Image3");
    Image3->setText(QStringLiteral("∑"));
    Image3->setToolTip(QStringLiteral("Editor"));
    addAll(row1, {Button15, Button2, SpinBox1, Button13, Button11, Image2, Image3});
    row1->addStretch(1);
    // The arithmetic crossword: template, bounds and the button; the number of words is
    // SpinBox1.
    auto *mathPanel = named(new QWidget(bar1), "Panel5");
    auto *mathGrid = new QGridLayout(mathPanel);
    mathGrid->setContentsMargins(0, 0, 0, 0);
    mathGrid->setVerticalSpacing(0);
    Label3 = named(new QLabel(QStringLiteral("ExpMateCuOp(+,-, (*,x))"), mathPanel), "Label3");
    Label4 = named(new QLabel(QStringLiteral("randomRange(v1,v2)"), mathPanel), "Label4");
    ComboEdit1 = named(new QComboBox(mathPanel), "ComboEdit1");
    ComboEdit1->setEditable(true);
    ComboEdit1->addItems(zant::rebusd::mathTemplates());
    ComboEdit1->setEditText(QStringLiteral("a+b+c+d"));
    ComboEdit1->setMinimumWidth(130);
    NBox1 = spin(mathPanel, "NBox1", 0, 1000, 0);
    NBox2 = spin(mathPanel, "NBox2", 0, 1000, 1000);
    Button19 = button(mathPanel, "Button19", QStringLiteral("Creare Rebus Mate"));
    mathGrid->addWidget(Label3, 0, 0);
    mathGrid->addWidget(Label4, 0, 1, 1, 2);
    mathGrid->addWidget(ComboEdit1, 1, 0);
    mathGrid->addWidget(NBox1, 1, 1);
    mathGrid->addWidget(NBox2, 1, 2);
    mathGrid->addWidget(Button19, 1, 3);
    row1->addWidget(mathPanel);
    createLayout->addWidget(bar1);
    FormatTB = named(new zant::kit::FormatToolBar(TabItem1), "FormatTB");
    createLayout->addWidget(FormatTB);
    ScrollBox1 = named(new QScrollArea(TabItem1), "ScrollBox1");
    ScrollPanel = named(new QWidget, "ScrollPanel");
    ScrollBox1->setWidget(ScrollPanel);
    ScrollBox1->setWidgetResizable(false);
    createLayout->addWidget(ScrollBox1, 1);
    EntRb = named(new zant::RichEditor(ScrollPanel), "EntRb");
    EntRb->setGeometry(0, 0, 940, 60);
    QFont entFont = EntRb->font();
    entFont.setPixelSize(14);
    EntRb->setFont(entFont);
    zant::attachPasteHandler(EntRb);
    Memo1 = named(new QPlainTextEdit(ScrollPanel), "Memo1");
    Memo1->setGeometry(0, 65, 200, 300);
    Memo1->hide();
    ScrollPanel->resize(945, 400);
    TabControl1->addTab(TabItem1, QStringLiteral("CreareCrosswordDinamic"));

    // "Verificare/Salvare": the try-out grid, the legend and saving.
    TabItem2 = named(new QWidget, "TabItem2");
    auto *checkLayout = new QVBoxLayout(TabItem2);
    const auto [bar2, row2] = barOn(TabItem2, "Panel3", 2, 2, 2, 2);
    Button1 = button(bar2, "Button1", QStringLiteral("StartRebus"));
    Button3 = button(bar2, "Button3", QStringLiteral("Zoom +"));
    Button4 = button(bar2, "Button4", QStringLiteral("Zoom -"));
    Button6 = button(bar2, "Button6", QStringLiteral("Verificare"));
    Button7 = button(bar2, "Button7", QStringLiteral("Rezolvare Corecta"));
    const auto dir = zant::crosscell::createDirectionButtons(this);
    SB1 = static_cast<QToolButton *>(dir.SB1);
    SB2 = static_cast<QToolButton *>(dir.SB2);
    SB1->setParent(bar2);
    SB2->setParent(bar2);
    Button16 = button(bar2, "Button16", QStringLiteral("Save As"), 18);
    Button12 = button(bar2, "Button12", QStringLiteral("Save ZANT"), 17);
    Edit1 = named(new QLineEdit(bar2), "Edit1");
    addAll(row2, {Button1, Button3, Button4, Button6, Button7, SB1, SB2, Button16, Button12, Edit1});
    row2->addStretch(1);
    checkLayout->addWidget(bar2);
    auto *area = new QHBoxLayout;
    red1 = named(new zant::RichEditor(TabItem2), "red1");
    red1->setFixedWidth(193);
    zant::attachPasteHandler(red1);
    ScrollBox2 = named(new QScrollArea(TabItem2), "ScrollBox2");
    Panel2 = named(new QWidget, "Panel2");
    ScrollBox2->setWidget(Panel2);
    ScrollBox2->setWidgetResizable(false);
    Image1 = named(new QWidget(Panel2), "Image1");
    Image1->setAutoFillBackground(true);
    QPalette white = Image1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Image1->setPalette(white);
    Image1->resize(WH, WH); // 1 by 1 until the first layout
    Panel2->resize(10, 10);
    area->addWidget(red1);
    area->addWidget(ScrollBox2, 1);
    checkLayout->addLayout(area, 1);
    TabControl1->addTab(TabItem2, QStringLiteral("Verificare/Salvare"));

    // "Generator RebusD": the most words of a layout and the sheet of variants.
    TabItem3 = named(new QWidget, "TabItem3");
    auto *genLayout = new QVBoxLayout(TabItem3);
    const auto [bar3, row3] = barOn(TabItem3, "Panel4", 2, 2, 2, 2);
    Label1 = named(new QLabel(QStringLiteral("TotalCuvinte"), bar3), "Label1");
    Label2 = named(new QLabel(QStringLiteral("Nr. Cuvinre Rebus"), bar3), "Label2");
    MaxWords = spin(bar3, "MaxWords", 0, 999, 30);
    auto *variantsLabel = named(new QLabel(QStringLiteral("Nr Variante"), bar3), "Label5");
    SpinBox2 = spin(bar3, "SpinBox2", 0, 100, 3);
    auto *seriesLabel = named(new QLabel(QStringLiteral("Seria"), bar3), "Label6");
    SpinBox3 = spin(bar3, "SpinBox3", 0, 1000000, 3);
    Button14 = button(bar3, "Button14", QStringLiteral("StartGenerare"));
    Button5 = button(bar3, "Button5", QStringLiteral("Vizualizare *.pdf"));
    Button9 = button(bar3, "Button9", QStringLiteral("Button9"));
    Button10 = button(bar3, "Button10", QStringLiteral("Button10"));
    addAll(row3, {Label1, Label2, MaxWords, variantsLabel, SpinBox2, seriesLabel, SpinBox3, Button14, Button5,
                  Button9, Button10});
    row3->addStretch(1);
    genLayout->addWidget(bar3);
    red10 = named(new zant::RichEditor(TabItem3), "red10");
    zant::attachPasteHandler(red10);
    genLayout->addWidget(red10, 1);
    TabControl1->addTab(TabItem3, QStringLiteral("Generator RebusD"));

    TabItem4 = named(new QWidget, "TabItem4");
    TabControl1->addTab(TabItem4, QStringLiteral("Help"));

    // The hidden working controls.
    auto *hidden = named(new QWidget(this), "HiddenPanel");
    hidden->hide();
    RedRBS = named(new zant::RichEditor(hidden), "RedRBS");
    red20 = named(new zant::RichEditor(hidden), "red20");
    zant::attachPasteHandler(RedRBS);
    zant::attachPasteHandler(red20);
    mMemo1 = named(new QPlainTextEdit(hidden), "mMemo1");
    Memo2 = named(new QPlainTextEdit(hidden), "Memo2");
    Memo3 = named(new QPlainTextEdit(hidden), "Memo3");
    Memo5 = named(new QPlainTextEdit(hidden), "Memo5");
    CountLbl = named(new QLabel(hidden), "CountLbl");
    Image4 = named(new QLabel(hidden), "Image4");
    MinWordSize = spin(hidden, "MinWordSize", 1, 100, 2);
    MaxWordSize = spin(hidden, "MaxWordSize", 1, 100, 8);
    HSizeedt = spin(hidden, "HSizeedt", 1, 100, 100);
    VSizeedt = spin(hidden, "VSizeedt", 1, 100, 100);
    Edit1->hide();
    Button6->setEnabled(false);
    TabControl1->setCurrentWidget(TabItem2);
}
