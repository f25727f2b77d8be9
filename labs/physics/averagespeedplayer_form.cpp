// The controls of the average speed lab work and their places.
#include "averagespeed.h"
#include "averagespeedplayer.h"
#include "shared/ui/screen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

namespace zant::labs::physics {

namespace {
// resizeEvent hands both bar heights to layOutBars on each layout pass.
constexpr int kToolBarHeight = 40;
constexpr int kStatusBarHeight = 30;
} // namespace

// Creates the controls and scene items first and connects the signals last, so the starting values
// set along the way run none of the slots. Places that depend on the window's size are left to
// resizeEvent.
void TFLab_01_07::buildForm()
{
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto *bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(6, 4, 6, 4);
    Button5 = makeButton(ToolBar1, QStringLiteral("Button5"), QStringLiteral("Resetare"));
    Button1 = makeButton(ToolBar1, QStringLiteral("Button1"), QStringLiteral("Start1 (auto)"));
    Button6 = makeButton(ToolBar1, QStringLiteral("Button6"), QStringLiteral("Start2 (Manual)"));
    Label4 = makeLabel(ToolBar1, QStringLiteral("Label4"), QStringLiteral("R (mm)"));
    // The starting radius of 50 mm draws a body 60 pixels wide.
    Edit1 = makeEdit(ToolBar1, QStringLiteral("Edit1"), QStringLiteral("50"));
    Edit1->setFixedWidth(50);
    Label1 = makeLabel(ToolBar1, QStringLiteral("Label1"), QStringLiteral("0"));
    Label1->setMinimumWidth(50);
    ComboEdit1 = new QComboBox(ToolBar1);
    ComboEdit1->setObjectName(QStringLiteral("ComboEdit1"));
    // Being editable, the box may hold any text; momentOfInertia answers an unknown shape with the
    // previous value.
    ComboEdit1->setEditable(true);
    ComboEdit1->addItems({QStringLiteral("inel"), QStringLiteral("disc"), QStringLiteral("sfera")});
    ComboEdit1->setCurrentIndex(0);
    ComboEdit1->setMinimumWidth(80);
    Label5 = makeLabel(ToolBar1, QStringLiteral("Label5"), QStringLiteral("g (m/s^2)"));
    Edit3 = makeEdit(ToolBar1, QStringLiteral("Edit3"), QStringLiteral("9.81"));
    Edit3->setFixedWidth(55);
    Label8 = makeLabel(ToolBar1, QStringLiteral("Label8"), QStringLiteral("m (g)"));
    SpinBox3 = new QSpinBox(ToolBar1);
    SpinBox3->setObjectName(QStringLiteral("SpinBox3"));
    SpinBox3->setRange(0, 10000);
    RadioButton1 = new QRadioButton(QStringLiteral("Experiment"), ToolBar1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Lucrare Laborator"), ToolBar1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // The group keeps the two modes exclusive; reset() relies on this when it tests RadioButton1
    // alone.
    auto *group = new QButtonGroup(this);
    group->addButton(RadioButton1);
    group->addButton(RadioButton2);
    Switch1 = new QCheckBox(ToolBar1);
    Switch1->setObjectName(QStringLiteral("Switch1"));
    Label12 = makeLabel(ToolBar1, QStringLiteral("Label12"), QStringLiteral("OnTop"));
    for (QWidget *w : std::initializer_list<QWidget *>{Button5, Button1, Button6, Label4, Edit1, Label1, ComboEdit1,
                                                        Label5, Edit3, Label8, SpinBox3, RadioButton1, RadioButton2})
        bar->addWidget(w);
    // The stretch pushes the on-top switch and its label to the right end of the bar.
    bar->addStretch(1);
    bar->addWidget(Switch1);
    bar->addWidget(Label12);

    // Has to exist before the scene items and before the stopwatch and Stop button, which are its
    // child widgets.
    canvas = makeLabCanvas(this);

    StatusBar1 = new QWidget(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    auto *status = new QHBoxLayout(StatusBar1);
    status->setContentsMargins(6, 2, 6, 2);
    SpinBox1 = new QSpinBox(StatusBar1);
    SpinBox1->setObjectName(QStringLiteral("SpinBox1"));
    // The maximum of 500 stays below the trough's 1200 pixels, which keeps the argument of asin
    // under 1: the steepest tilt is about 24.6 degrees.
    SpinBox1->setRange(0, 500);
    // Lets the window's eventFilter turn the Left and Right keys into height steps.
    SpinBox1->installEventFilter(this);
    // The starting text is made here, since a box that begins at 0 sends no change for it.
    Label3 = makeLabel(StatusBar1, QStringLiteral("Label3"), heightText(0));
    Label3->setMinimumWidth(120);
    status->addWidget(SpinBox1);
    status->addWidget(Label3);
    status->addStretch(1);

    // The trough with its ruler, the body, the stopper; the post beside it.
    QGraphicsScene *scene = canvas->labScene();
    Uluc = new LabShape(LabShape::Rectangle);
    Uluc->setObjectName(QStringLiteral("Uluc"));
    // At 600 pixels per metre the trough is 2 m long.
    Uluc->setSize(QSizeF(1200, 40));
    Uluc->setFill(QColor(0xFFFFFF00u));
    Uluc->setStroke(QColor(0xFF808000u), 1);
    // The pivot is at the right end, so a tilt raises the left end, where the body starts.
    Uluc->setRotationCenter(QPointF(1, 0.5));
    // The ruler takes its width from the size passed to the callback, so it does not depend on the
    // 1200 above.
    Uluc->setOverlay([](QPainter &p, const QSizeF &s) { paintTroughRuler(p, s.width()); });
    scene->addItem(Uluc);
    // As a child of the trough the body tilts with it, and its position is measured along the
    // trough. drawBody gives it its size.
    corp = new LabShape(LabShape::Ellipse, Uluc);
    corp->setObjectName(QStringLiteral("corp"));
    corp->setFill(QColor(0xFFFF7F50u));
    corp->setStroke(QColor(0xFF8B3A1Au), 1);
    Line1 = new LabShape(LabShape::Rectangle, corp);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFill(Qt::black);
    Line1->setStroke(Qt::black, 0);
    Line1->setRotationCenter(QPointF(0, 0.5));
    Rectangle1 = new LabShape(LabShape::Rectangle, Uluc);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->setFill(QColor(0xFF0000FFu));
    Rectangle1->setSize(QSizeF(17, 300));
    // The stopper's left face lies at the trough's length, where the body's right edge ends up:
    // 1140 + 60. Its 300 pixels run from -260 to 40, flush with the trough's bottom.
    Rectangle1->setPosition(QPointF(1200, -260));
    Rec2 = new LabShape(LabShape::Rectangle);
    Rec2->setObjectName(QStringLiteral("Rec2"));
    Rec2->setFill(QColor(0xFFA0A0A0u));
    // placePost moves only the top. At the largest lift of 500 the foot is still 510 pixels below
    // the level trough's bottom edge.
    Rec2->setSize(QSizeF(20, 1000));
    Rec2->setPosition(QPointF(68, 0));
    scene->addItem(Rec2);
    Circle1 = new LabShape(LabShape::Ellipse, Rec2);
    Circle1->setObjectName(QStringLiteral("Circle1"));
    Circle1->setFill(QColor(0xFF606060u));
    Circle1->setSize(QSizeF(24, 24));
    // Centres the 24 pixel circle on the 20 pixel post, with its middle on the post's top edge.
    Circle1->setPosition(QPointF(-2, -12));

    // The stopwatch and its "Stop" below the trough's right end, which the tilt
    // does not move.
    Label2 = makeLabel(canvas, QStringLiteral("Label2"), QStringLiteral("0"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A widget on the canvas and not a scene item, so it stays upright; placeTrough gives it its
    // place.
    Button3 = makeButton(canvas, QStringLiteral("Button3"), QStringLiteral("Stop"));
    // placeTrough reads this size, both to leave room under the trough and to centre the button on
    // its end.
    Button3->setFixedSize(60, 25);

    // Two timers, so that the body can stop at the stopper while the stopwatch runs on.
    Timer1 = makeFrameTimer(this, QStringLiteral("Timer1"));
    Timer2 = makeFrameTimer(this, QStringLiteral("Timer2"));

    // The lab work panel.
    Panel1 = makeResultsPanel(this, QSize(441, 345));
    makeLabel(Panel1, QStringLiteral("Label7"), QStringLiteral("Nume Prenume"))->setGeometry(5, 5, 200, 18);
    Edit4 = makeNameBox(Panel1, QStringLiteral("Edit4"));
    Edit4->setGeometry(5, 25, 200, 26);
    makeLabel(Panel1, QStringLiteral("Label6"), QStringLiteral("Număr măsurători"))->setGeometry(215, 5, 130, 18);
    SpinBox2 = makeCountBox(Panel1);
    SpinBox2->setGeometry(215, 25, 70, 26);
    auto *button4 = makeButton(Panel1, QStringLiteral("Button4"), QStringLiteral("Creare Tabel"));
    button4->setGeometry(295, 25, 110, 26);
    // Holds the check button and the expected speed together, so Button4Click can move both under
    // a new table in one step.
    Panel2 = new QWidget(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(5, 300, 410, 40);
    auto *button8 = makeButton(Panel2, QStringLiteral("Button8"), QStringLiteral("Verificare"));
    button8->setGeometry(0, 5, 100, 30);
    // Stays empty until an automatic start writes the expected speed; the constructor hides it and
    // Button8Click toggles it.
    Label11 = makeLabel(Panel2, QStringLiteral("Label11"), QString());
    Label11->setGeometry(110, 5, 290, 30);
    // A first table for Button4Click to pass to rebuildResultsGrid; the constructor hides it.
    TMSFNCGrid1 = new QTableWidget(Panel1);
    TMSFNCGrid1->setObjectName(QStringLiteral("TMSFNCGrid1"));
    TMSFNCGrid1->setGeometry(5, 75, 418, 200);

    connect(Button5, &QPushButton::clicked, this, &TFLab_01_07::Button5Click);
    connect(Button1, &QPushButton::clicked, this, &TFLab_01_07::Button1Click);
    connect(Button6, &QPushButton::clicked, this, &TFLab_01_07::Button6Click);
    connect(Button3, &QPushButton::clicked, this, &TFLab_01_07::Button3Click);
    connect(button4, &QPushButton::clicked, this, &TFLab_01_07::Button4Click);
    connect(button8, &QPushButton::clicked, this, &TFLab_01_07::Button8Click);
    connect(Timer1, &QTimer::timeout, this, &TFLab_01_07::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TFLab_01_07::Timer2Timer);
    connect(SpinBox1, &QSpinBox::valueChanged, this, &TFLab_01_07::SpinBox1Change);
    connect(SpinBox3, &QSpinBox::valueChanged, this, &TFLab_01_07::SpinBox1Change);
    // A click changes both buttons of the group; their handlers run in this order.
    connect(RadioButton1, &QRadioButton::toggled, this, [this] {
        RadioButton1Change();
        // Goes second so that, back in Experiment mode, it can show the g field the first handler
        // may have hidden.
        RadioButton2Change();
    });
    connect(Switch1, &QCheckBox::toggled, this, &TFLab_01_07::Switch1Switch);
}

// The constructor calls this with a null event, so the event must not be read here.
void TFLab_01_07::resizeEvent(QResizeEvent *event)
{
    // The window's area, or its scrolled content on a screen too small for it.
    const QSize area = zant::layoutArea(this);
    PhysicsLabWindow::resizeEvent(event);
    // Until buildForm has run there is nothing to lay out.
    if (!ToolBar1)
        return;
    // The order matters: this sets the canvas height that placeTrough reads, and placePost in turn
    // reads the trough's position.
    layOutBars(ToolBar1, canvas, StatusBar1, area, kToolBarHeight, kStatusBarHeight);
    placeTrough();
    placePost();
    // Puts the body back at the start; during a run the next Timer1 tick moves it to its proper
    // place again.
    drawBody();
    placePanel();
}

} // namespace zant::labs::physics
