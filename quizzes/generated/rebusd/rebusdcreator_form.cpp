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

// Creates the controls behind the public pointer members, which have no initial values, so the
// constructor must call this before it makes the board, attaches the toolbar or adds a row. Within
// it, a panel has to exist before the controls placed on it. Signals are not connected here but in
// the constructor.
void TFRebusD_Creator::createForm()
{
    setWindowTitle(QStringLiteral("Crossword Dinamic Creator"));
    resize(1000, 700);
    auto *top = new QVBoxLayout(this);
    TabControl1 = zant::named<QTabWidget>("TabControl1", this);
    top->addWidget(TabControl1);

    // "CreareCrosswordDinamic": statement, word list and word rows.
    TabItem1 = zant::named<QWidget>("TabItem1");
    auto *createLayout = new QVBoxLayout(TabItem1);
    const auto [bar1, row1] = barOn(TabItem1, "Panel1", 2, 2, 2, 2);
    Button15 = button(bar1, "Button15", QStringLiteral("EditareEnunț/ListaCuvinte"));
    Button2 = button(bar1, "Button2", QStringLiteral("EditareCuvinte/Descrieri"));
    SpinBox1 = spin(bar1, "SpinBox1", 0, 999, 7);
    Button13 = button(bar1, "Button13", QStringLiteral("IncarcareRebusD(*.rbdn)"));
    Button11 = button(bar1, "Button11", QStringLiteral("Help"));
    Image2 = zant::named<QToolButton>("Image2", bar1);
    Image2->setText(QStringLiteral("Ω"));
    Image2->setToolTip(QStringLiteral("charmap"));
    Image3 = zant::named<QToolButton>("Image3", bar1);
    Image3->setText(QStringLiteral("∑"));
    Image3->setToolTip(QStringLiteral("Editor"));
    addAll(row1, {Button15, Button2, SpinBox1, Button13, Button11, Image2, Image3});
    row1->addStretch(1);
    // The arithmetic crossword: template, bounds and the button; the number of words is
    // SpinBox1.
    auto *mathPanel = zant::named<QWidget>("Panel5", bar1);
    auto *mathGrid = new QGridLayout(mathPanel);
    mathGrid->setContentsMargins(0, 0, 0, 0);
    mathGrid->setVerticalSpacing(0);
    Label3 = zant::named<QLabel>("Label3", QStringLiteral("ExpMateCuOp(+,-, (*,x))"), mathPanel);
    Label4 = zant::named<QLabel>("Label4", QStringLiteral("randomRange(v1,v2)"), mathPanel);
    ComboEdit1 = zant::named<QComboBox>("ComboEdit1", mathPanel);
    ComboEdit1->setEditable(true);
    ComboEdit1->addItems(zant::rebusd::mathTemplates());
    // Has to follow addItems: filling an empty combo box selects its first entry and would
    // overwrite the text. The starting template is not in the list, and since the box is editable
    // the teacher can type others as well.
    ComboEdit1->setEditText(QStringLiteral("a+b+c+d"));
    ComboEdit1->setMinimumWidth(130);
    NBox1 = spin(mathPanel, "NBox1", 0, 1000, 0);
    NBox2 = spin(mathPanel, "NBox2", 0, 1000, 1000);
    Button19 = button(mathPanel, "Button19", QStringLiteral("Creare Rebus Mate"));
    mathGrid->addWidget(Label3, 0, 0);
    // Spans two columns, so the label stands over both bounds, NBox1 and NBox2.
    mathGrid->addWidget(Label4, 0, 1, 1, 2);
    mathGrid->addWidget(ComboEdit1, 1, 0);
    mathGrid->addWidget(NBox1, 1, 1);
    mathGrid->addWidget(NBox2, 1, 2);
    mathGrid->addWidget(Button19, 1, 3);
    row1->addWidget(mathPanel);
    createLayout->addWidget(bar1);
    FormatTB = zant::named<zant::kit::FormatToolBar>("FormatTB", TabItem1);
    createLayout->addWidget(FormatTB);
    ScrollBox1 = zant::named<QScrollArea>("ScrollBox1", TabItem1);
    ScrollPanel = zant::named<QWidget>("ScrollPanel");
    ScrollBox1->setWidget(ScrollPanel);
    // The scroll area leaves the panel's size alone, so the scroll range is whatever layoutRows
    // sets. With automatic resizing the panel would be fitted to the view instead.
    ScrollBox1->setWidgetResizable(false);
    createLayout->addWidget(ScrollBox1, 1);
    EntRb = zant::named<zant::RichEditor>("EntRb", ScrollPanel);
    // ScrollPanel has no layout: addRow derives each row's place from this geometry, so moving or
    // resizing the statement shifts the rows built afterwards.
    EntRb->setGeometry(0, 0, 940, 60);
    QFont entFont = EntRb->font();
    entFont.setPixelSize(14);
    EntRb->setFont(entFont);
    zant::attachPasteHandler(EntRb);
    Memo1 = zant::named<QPlainTextEdit>("Memo1", ScrollPanel);
    // Starts at 65, where the first word row also begins (0+60+5), and is as wide as a word box,
    // so the list covers the word column. That is why Button15Click raises it and Button2Click
    // hides it before making rows.
    Memo1->setGeometry(0, 65, 200, 300);
    Memo1->hide();
    // The width is the statement's 940 plus 5, the same minimum layoutRows keeps.
    ScrollPanel->resize(945, 400);
    TabControl1->addTab(TabItem1, QStringLiteral("CreareCrosswordDinamic"));

    // "Verificare/Salvare": the try-out grid, the legend and saving.
    TabItem2 = zant::named<QWidget>("TabItem2");
    auto *checkLayout = new QVBoxLayout(TabItem2);
    const auto [bar2, row2] = barOn(TabItem2, "Panel3", 2, 2, 2, 2);
    Button1 = button(bar2, "Button1", QStringLiteral("StartRebus"));
    Button3 = button(bar2, "Button3", QStringLiteral("Zoom +"));
    Button4 = button(bar2, "Button4", QStringLiteral("Zoom -"));
    Button6 = button(bar2, "Button6", QStringLiteral("Verificare"));
    Button7 = button(bar2, "Button7", QStringLiteral("Rezolvare Corecta"));
    const auto dir = zant::crosscell::createDirectionButtons(this);
    // The casts are unchecked and rely on createDirectionButtons making tool buttons. They are
    // created on the window and then moved to the bar, where the row layout places them.
    SB1 = static_cast<QToolButton *>(dir.SB1);
    SB2 = static_cast<QToolButton *>(dir.SB2);
    SB1->setParent(bar2);
    SB2->setParent(bar2);
    Button16 = button(bar2, "Button16", QStringLiteral("Save As"), 18);
    Button12 = button(bar2, "Button12", QStringLiteral("Save ZANT"), 17);
    Edit1 = zant::named<QLineEdit>("Edit1", bar2);
    addAll(row2, {Button1, Button3, Button4, Button6, Button7, SB1, SB2, Button16, Button12, Edit1});
    row2->addStretch(1);
    checkLayout->addWidget(bar2);
    auto *area = new QHBoxLayout;
    red1 = zant::named<zant::RichEditor>("red1", TabItem2);
    // The legend keeps its width, so extra room in the window goes to the grid's scroll area.
    red1->setFixedWidth(193);
    zant::attachPasteHandler(red1);
    ScrollBox2 = zant::named<QScrollArea>("ScrollBox2", TabItem2);
    Panel2 = zant::named<QWidget>("Panel2");
    ScrollBox2->setWidget(Panel2);
    ScrollBox2->setWidgetResizable(false);
    Image1 = zant::named<QWidget>("Image1", Panel2);
    // A plain child widget paints its palette background only with this switched on. The white
    // then also becomes the ground of the pictures grabbed from Image1.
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
    TabItem3 = zant::named<QWidget>("TabItem3");
    auto *genLayout = new QVBoxLayout(TabItem3);
    const auto [bar3, row3] = barOn(TabItem3, "Panel4", 2, 2, 2, 2);
    Label1 = zant::named<QLabel>("Label1", QStringLiteral("TotalCuvinte"), bar3);
    Label2 = zant::named<QLabel>("Label2", QStringLiteral("Nr. Cuvinre Rebus"), bar3);
    // Only an upper wish: Button1Click lowers it to the number of rows for each layout without
    // changing the box, so 30 with seven rows lays out at most seven words.
    MaxWords = spin(bar3, "MaxWords", 0, 999, 30);
    auto *variantsLabel = zant::named<QLabel>("Label5", QStringLiteral("Nr Variante"), bar3);
    SpinBox2 = spin(bar3, "SpinBox2", 0, 100, 3);
    auto *seriesLabel = zant::named<QLabel>("Label6", QStringLiteral("Seria"), bar3);
    SpinBox3 = spin(bar3, "SpinBox3", 0, 1000000, 3);
    Button14 = button(bar3, "Button14", QStringLiteral("StartGenerare"));
    Button5 = button(bar3, "Button5", QStringLiteral("Vizualizare *.pdf"));
    Button9 = button(bar3, "Button9", QStringLiteral("Button9"));
    Button10 = button(bar3, "Button10", QStringLiteral("Button10"));
    addAll(row3, {Label1, Label2, MaxWords, variantsLabel, SpinBox2, seriesLabel, SpinBox3, Button14, Button5,
                  Button9, Button10});
    row3->addStretch(1);
    genLayout->addWidget(bar3);
    red10 = zant::named<zant::RichEditor>("red10", TabItem3);
    zant::attachPasteHandler(red10);
    genLayout->addWidget(red10, 1);
    TabControl1->addTab(TabItem3, QStringLiteral("Generator RebusD"));

    // The page stays empty. A click on its tab is caught by the constructor's tabBarClicked
    // connection, which opens the help file.
    TabItem4 = zant::named<QWidget>("TabItem4");
    TabControl1->addTab(TabItem4, QStringLiteral("Help"));

    // The hidden working controls.
    auto *hidden = zant::named<QWidget>("HiddenPanel", this);
    hidden->hide();
    RedRBS = zant::named<zant::RichEditor>("RedRBS", hidden);
    red20 = zant::named<zant::RichEditor>("red20", hidden);
    zant::attachPasteHandler(RedRBS);
    zant::attachPasteHandler(red20);
    mMemo1 = zant::named<QPlainTextEdit>("mMemo1", hidden);
    Memo2 = zant::named<QPlainTextEdit>("Memo2", hidden);
    Memo3 = zant::named<QPlainTextEdit>("Memo3", hidden);
    Memo5 = zant::named<QPlainTextEdit>("Memo5", hidden);
    CountLbl = zant::named<QLabel>("CountLbl", hidden);
    Image4 = zant::named<QLabel>("Image4", hidden);
    // These four feed LayoutParams on every layout. As they are never shown, the teacher cannot
    // change them, and word sizes 2 to 8 on a grid of 100 by 100 stay in force unless code sets
    // others.
    MinWordSize = spin(hidden, "MinWordSize", 1, 100, 2);
    MaxWordSize = spin(hidden, "MaxWordSize", 1, 100, 8);
    HSizeedt = spin(hidden, "HSizeedt", 1, 100, 100);
    VSizeedt = spin(hidden, "VSizeedt", 1, 100, 100);
    // Hidden but in use: it holds the path that Edit1DblClick loads, "Save As" starts from and
    // "Save ZANT" writes to.
    Edit1->hide();
    // Enabled by the first finished layout. Button7 stays enabled and relies on its handler's test
    // for an empty grid.
    Button6->setEnabled(false);
    // Works only once the page has been added to the tab widget, so it comes after the addTab
    // calls. The window thus opens on the try-out tab, not on the first one.
    TabControl1->setCurrentWidget(TabItem2);
}
