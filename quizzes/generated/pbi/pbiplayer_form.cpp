// The controls of TFPBI and their layout.
#include "pbiplayer.h"

#include "quizzes/generated/common/formparts.h"
#include "shared/core/appcontext.h"
#include "shared/keys/keyhandlers.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

using namespace zant::generated;

// Creates the controls and sets the raw pointers declared in the header, which have no initial
// value. It must therefore run before anything else in the constructor uses a control. The tabs
// are later addressed by index, so the order of the addTab calls is part of the contract: 0 holds
// the data, 1 is the player, 2 is the sheet.
void TFPBI::createForm()
{
    setWindowTitle(QStringLiteral("Form1"));
    resize(1272, 800);
    auto *top = new QVBoxLayout(this);
    TabControl1 = zant::named<QTabWidget>("TabControl1", this);
    top->addWidget(TabControl1);

    // "Creare PBI": the data holders, never shown.
    TabItem1 = zant::named<QWidget>("TabItem1");
    auto *holder = new QVBoxLayout(TabItem1);
    // Richedit1 receives the file as loaded, and Red1 the statement taken out of it by the parser.
    Richedit1 = zant::named<zant::RichEditor>("Richedit1", TabItem1);
    Red1 = zant::named<zant::RichEditor>("Red1", TabItem1);
    holder->addWidget(Richedit1);
    holder->addWidget(Red1);
    TabControl1->addTab(TabItem1, QStringLiteral("Creare PBI"));

    // "GeneratorProbleme": the player.
    TabItem4 = zant::named<QWidget>("TabItem4");
    auto *playLayout = new QVBoxLayout(TabItem4);
    V = zant::named<QWidget>("V", TabItem4);
    // The fixed height keeps the bar compact; the scroll area below takes the remaining space.
    V->setFixedHeight(93);
    auto *grid = new QGridLayout(V);
    grid->setContentsMargins(4, 4, 4, 4);
    Button24 = button(V, "Button24", QStringLiteral("Resetare"));
    Button30 = button(V, "Button30", QStringLiteral("Zoom   -"));
    Button23 = button(V, "Button23", QStringLiteral("Zom  +"));
    Button32 = button(V, "Button32", QStringLiteral("Verificare"));
    Button33 = button(V, "Button33", QStringLiteral("RCorect"));
    Label11 = zant::named<QLabel>("Label11", QStringLiteral("DimFormula"), V);
    // The value goes to the renderer as its size index, which runs from 1 to 9.
    SpinBox5 = spin(V, "SpinBox5", 1, 9, 5);
    Label12 = zant::named<QLabel>("Label12", QStringLiteral("TProcesare"), V);
    // Counts units of 0.432 s. With the browser renderer, 3 gives 3 x 432 + 30000 = 31296 ms as
    // the longest wait for the page.
    SpinBox6 = spin(V, "SpinBox6", 1, 9, 3);
    Edit5 = zant::named<QLineEdit>("Edit5", QStringLiteral("Expresie Pascal Validă"), V);
    Button27 = button(V, "Button27", QStringLiteral("Verificare Expresii Pascal"));
    Label9 = zant::named<QLabel>("Label9", QStringLiteral("Label1"), V);
    Button28 = button(V, "Button28", QStringLiteral("Ajutor Expresii Pascal"));
    Button29 = button(V, "Button29", QStringLiteral("Help PBICreator"));
    Button12 = button(V, "Button12", QStringLiteral("Incarca PBI"));
    Button26 = button(V, "Button26", QStringLiteral("Button26"));
    int col = 0;
    // The casts give the braced list one element type, without which it would not compile. The
    // nine controls fill columns 0 to 8 of the first row.
    for (QWidget *w : {static_cast<QWidget *>(Button24), static_cast<QWidget *>(Button30),
                       static_cast<QWidget *>(Button23), static_cast<QWidget *>(Button32),
                       static_cast<QWidget *>(Button33), static_cast<QWidget *>(Label11),
                       static_cast<QWidget *>(SpinBox5), static_cast<QWidget *>(Label12),
                       static_cast<QWidget *>(SpinBox6)})
        grid->addWidget(w, 0, col++);
    // The second row spans columns to line up with the first: 0 to 2 here, then 3 to 4, 5 to 6, 7
    // to 8, and 9 alone.
    grid->addWidget(Edit5, 1, 0, 1, 3);
    grid->addWidget(Button27, 1, 3, 1, 2);
    grid->addWidget(Label9, 1, 5, 1, 2);
    grid->addWidget(Button28, 1, 7, 1, 2);
    grid->addWidget(Button29, 1, 9);
    grid->addWidget(Button12, 0, 10);
    grid->addWidget(Button26, 1, 10);
    // Column 11 is empty and takes the spare width, which keeps the controls together at the left.
    grid->setColumnStretch(11, 1);
    playLayout->addWidget(V);
    ScrollBox1 = zant::named<QScrollArea>("ScrollBox1", TabItem4);
    Panel11 = zant::named<QWidget>("Panel11");
    // The scroll area takes ownership of the panel, which was created without a parent.
    ScrollBox1->setWidget(Panel11);
    // The panel must keep the size that draw() and the zoom give it; a resizable one would be
    // fitted to the viewport instead.
    ScrollBox1->setWidgetResizable(false);
    Red2 = zant::named<zant::RichEditor>("Red2", Panel11);
    Red2->setReadOnly(true);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(14);
    Red2->setFont(f);
    // Placed by hand and not by a layout, since draw() resizes the editor to its content. The
    // panel is 10 larger each way, the same margin draw() keeps.
    Red2->setGeometry(0, 0, 590, 600);
    Panel11->resize(600, 610);
    playLayout->addWidget(ScrollBox1, 1);
    TabControl1->addTab(TabItem4, QStringLiteral("GeneratorProbleme"));

    // "Generator Subiecte": the sheet of variants (teacher).
    TabItem2 = zant::named<QWidget>("TabItem2");
    auto *sheetLayout = new QVBoxLayout(TabItem2);
    QHBoxLayout *row = nullptr;
    // barOn returns the bar together with its row layout, and tie unpacks both.
    std::tie(Panel8, row) = barOn(TabItem2, "Panel8", 4, 2, 4, 2);
    Panel8->setFixedHeight(41);
    auto *label3 = zant::named<QLabel>("Label3", QStringLiteral("NrVariante"), Panel8);
    SpinBox3 = spin(Panel8, "SpinBox3", 1, 100, 3);
    Button17 = button(Panel8, "Button17", QStringLiteral("OK"));
    Label4 = zant::named<QLabel>("Label4", QStringLiteral("0"), Panel8);
    auto *label10 = zant::named<QLabel>("Label10", QStringLiteral("DimFormula"), Panel8);
    // Draws read SpinBox5, not this box; a change made here reaches them through the mirroring set
    // up in the constructor.
    SpinBox7 = spin(Panel8, "SpinBox7", 1, 9, 5);
    auto *label13 = zant::named<QLabel>("Label13", QStringLiteral("TProcesare       "), Panel8);
    SpinBox8 = spin(Panel8, "SpinBox8", 1, 9, 5);
    Button34 = button(Panel8, "Button34", QStringLiteral("Salvare PDF"));
    addAll(row, {label3, SpinBox3, Button17, Label4, label10, SpinBox7, label13, SpinBox8, Button34});
    row->addStretch(1);
    sheetLayout->addWidget(Panel8);
    red12 = zant::named<zant::RichEditor>("red12", TabItem2);
    // The same width as the statement editor in the player at scale 1.
    red12->setMaximumWidth(590);
    QFont sheetFont(QStringLiteral("Times New Roman"));
    sheetFont.setPixelSize(14);
    red12->setFont(sheetFont);
    zant::attachPasteHandler(red12);
    sheetLayout->addWidget(red12, 1);
    // Working buffers for Button17Click: parented to the tab so they are deleted with it, but in
    // no layout and hidden.
    red10 = zant::named<zant::RichEditor>("red10", TabItem2);
    Red11 = zant::named<zant::RichEditor>("Red11", TabItem2);
    red10->hide();
    Red11->hide();
    TabControl1->addTab(TabItem2, QStringLiteral("Generator Subiecte"));

    // Creation steps.
    TabControl1->setTabVisible(0, false);
    // Stays hidden until the fourth check after a draw, and each new draw hides it again.
    Button33->hide();
    zant::attachEditKD(Edit5);
    TabControl1->setCurrentWidget(TabItem4);
    // Index 2 is the sheet tab. Its controls exist for everyone, so code may use them without
    // asking for the role; only the tab's visibility depends on it.
    TabControl1->setTabVisible(2, zant::appContext().isTeacher());
    // Both buttons remain connected though hidden. Loading does not need them, since loadClicked()
    // calls Button26Click directly.
    Button12->hide();
    Button26->hide();
}
