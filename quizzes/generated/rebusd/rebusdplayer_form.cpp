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
    Label1 = zant::named<QLabel>("Label1", QStringLiteral("TotalCuvinte"), bar);
    MaxWords = zant::named<QSpinBox>("MaxWords", bar);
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

    TabControl1 = zant::named<QTabWidget>("TabControl1", this);
    top->addWidget(TabControl1, 1);

    // "Testare": the legend beside the grid.
    TabItem1 = zant::named<QWidget>("TabItem1");
    auto *testLayout = new QHBoxLayout(TabItem1);
    Splitter1 = zant::named<QSplitter>("Splitter1", Qt::Horizontal, TabItem1);
    red1 = zant::named<zant::RichEditor>("red1", Splitter1);
    red1->setReadOnly(true);
    zant::attachPasteHandler(red1);
    ScrollBox2 = zant::named<QScrollArea>("ScrollBox2", Splitter1);
    Panel2 = zant::named<QWidget>("Panel2");
    ScrollBox2->setWidget(Panel2);
    ScrollBox2->setWidgetResizable(false);
    aImage1 = zant::named<QWidget>("aImage1", Panel2);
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
    TabItem2 = zant::named<QWidget>("TabItem2");
    auto *workLayout = new QVBoxLayout(TabItem2);
    EntRb = zant::named<zant::RichEditor>("EntRb", TabItem2);
    Memo2 = zant::named<QPlainTextEdit>("Memo2", TabItem2);
    Memo5 = zant::named<QPlainTextEdit>("Memo5", TabItem2);
    CountLbl = zant::named<QLabel>("CountLbl", TabItem2);
    MaxWordSize = zant::named<QSpinBox>("MaxWordSize", TabItem2);
    MaxWordSize->setRange(1, 100);
    MaxWordSize->setValue(8);
    Image4 = zant::named<QLabel>("Image4", TabItem2);
    addAll(workLayout, {EntRb, Memo2, Memo5, CountLbl, MaxWordSize, Image4});
    Memo5->hide();
    CountLbl->hide();
    TabControl1->addTab(TabItem2, QStringLiteral("CreareGeneratorRebus"));
    TabControl1->setTabVisible(1, false);
    TabControl1->setCurrentIndex(0);

    // "Generator Variante": the sheet of variants (teacher).
    TabItem3 = zant::named<QWidget>("TabItem3");
    auto *sheetLayout = new QVBoxLayout(TabItem3);
    QHBoxLayout *panelRow = nullptr;
    std::tie(Panel1, panelRow) = barOn(TabItem3, "Panel1", 4, 2, 4, 2);
    Label3 = zant::named<QLabel>("Label3", QStringLiteral("NrV"), Panel1);
    SpinBox1 = zant::named<QSpinBox>("SpinBox1", Panel1);
    SpinBox1->setRange(0, 100);
    SpinBox1->setValue(3);
    Button5 = button(Panel1, "Button5", QStringLiteral("StartGenerator"));
    Label2 = zant::named<QLabel>("Label2", QStringLiteral("0"), Panel1);
    addAll(panelRow, {Label3, SpinBox1, Button5, Label2});
    panelRow->addStretch(1);
    sheetLayout->addWidget(Panel1);
    red10 = zant::named<zant::RichEditor>("red10", TabItem3);
    sheetLayout->addWidget(red10, 1);
    red20 = zant::named<zant::RichEditor>("red20", TabItem3);
    red20->hide();
    TabControl1->addTab(TabItem3, QStringLiteral("Generator Variante"));
    const bool teacher = zant::appContext().isTeacher();
    Panel1->setVisible(teacher);
    TabControl1->setTabVisible(2, teacher);

    Button13->hide();
    Button7->hide();
}
