// The controls of the spring constant lab work and their places.
#include "springlabplayer.h"

#include "shared/kit/windowkit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

namespace zant::labs::physics {

// Creates the controls, then connects them. The order matters: the canvas comes before the stand,
// Panel1 before its children and its zoom, and the tool bar's panels before the lookups by name.
// Widgets belong to their Qt parents, so the raw member pointers are not deleted here; only the
// stand and the zoom host are owned through unique_ptr.
void TFLab_03_07::buildForm()
{
    QHBoxLayout *bar = makeApparatusToolBar(this, 5);
    // The tool bar's controls take this widget as parent, which is what lets findChild reach the
    // scroll bars below.
    QWidget *toolBar = bar->parentWidget();
    auto *button4 = makeButton(toolBar, QStringLiteral("Button4"), QStringLiteral("Resetare"));
    button4->setFixedSize(80, 45);
    auto *button1 = makeButton(toolBar, QStringLiteral("Button1"), QStringLiteral("OK"));
    button1->setFixedSize(45, 45);
    auto *button3 = makeButton(toolBar, QStringLiteral("Button3"), QStringLiteral("Rigla"));
    button3->setFixedSize(50, 45);
    // SpinBox1, and Edit3 on the next line, are members handed over for the helpers to set;
    // Button1Click reads both.
    QWidget *mass = makeMassColumn(toolBar, SpinBox1);
    QWidget *grav = makeGravityColumn(toolBar, Edit3);
    QWidget *panel5 = makeInstallationPanel(toolBar);
    // The names given here are looked up again further down, so a renamed bar or button must be
    // changed in both places. These three bars act on the results panel, not on the installation.
    QWidget *panel4 = makeViewPanel(toolBar, QStringLiteral("Panel4"), QStringLiteral("Label7"), QStringLiteral("Tabel"),
                                    QStringLiteral("Button5"),
                                    {{QStringLiteral("Label1"), QStringLiteral("Zoom"), QStringLiteral("ScrollBar1"), true},
                                     {QStringLiteral("Label2"), QStringLiteral("Deplasare H"), QStringLiteral("ScrollBar2"), false},
                                     {QStringLiteral("Label3"), QStringLiteral("Deplasare V"), QStringLiteral("ScrollBar3"), false}});
    auto *panel2 = new QWidget(toolBar);
    panel2->setObjectName(QStringLiteral("Panel2"));
    auto *check = new QHBoxLayout(panel2);
    check->setContentsMargins(0, 0, 0, 0);
    auto *button9 = makeButton(panel2, QStringLiteral("Button9"), QStringLiteral("VerZeri"));
    Edit7 = makeEdit(panel2, QStringLiteral("Edit7"), QString());
    Edit7->setFixedWidth(100);
    Label15 = makeLabel(panel2, QStringLiteral("Label15"), QString());
    Label15->setMinimumWidth(105);
    check->addWidget(button9);
    check->addWidget(Edit7);
    check->addWidget(Label15);
    // The list's type is spelled out because it mixes QPushButton and QWidget pointers, from which
    // no common type is deduced. Its order is the order on the bar, left to right.
    for (QWidget *w : std::initializer_list<QWidget *>{button4, button1, button3, mass, grav, panel5, panel4, panel2})
        bar->addWidget(w);
    // The stretch takes up the spare width and keeps the controls together on the left.
    bar->addStretch(1);

    // The tabs begin 65 px down, under the tool bar, and 65 + 535 fills the window's height of
    // 600.
    canvas = makeInstallationTabs(this, QStringLiteral("Instala"), QRect(0, 65, 1200, 535));
    // The results panel gets the canvas's own parent, so it lies over the drawing and does not
    // move or zoom with the scene.
    QWidget *tab1 = canvas->parentWidget();

    SpringStandLayout layout;
    // Ruler and spring share the top y = 67, so lengths are read from the ruler's zero. At 3 px
    // per millimetre, 622 px show about 207 mm.
    layout.scale = QRectF(381, 67, 129, 622);
    layout.spring = QPointF(382, 67);
    stand = std::make_unique<SpringStand>(canvas->labScene(), layout);

    Panel1 = makeResultsPanel(tab1, QSize(577, 471));
    // 550 is also the base in ScrollBar2Change and Button5Click; the three must stay equal, or the
    // panel jumps sideways at the first pan.
    Panel1->move(550, 18);
    makeLabel(Panel1, QStringLiteral("Label6"), QStringLiteral("Nr măsurători"))->setGeometry(5, 5, 110, 20);
    SpinBox2 = makeCountBox(Panel1);
    SpinBox2->setGeometry(5, 28, 70, 26);
    // The name typed here is the one the reset seeds from; Edit7 in the tool bar is the separate
    // name for the teacher's check.
    Edit4 = makeNameBox(Panel1, QStringLiteral("Edit4"));
    Edit4->setGeometry(85, 28, 200, 26);
    auto *button2 = makeButton(Panel1, QStringLiteral("Button2"), QStringLiteral("Creare Tabel"));
    button2->setGeometry(295, 28, 110, 26);
    auto *panel6 = new QWidget(Panel1);
    panel6->setObjectName(QStringLiteral("Panel6"));
    panel6->setGeometry(415, 5, 160, 60);
    auto *button7 = makeButton(panel6, QStringLiteral("Button7"), QStringLiteral("Verificare"));
    button7->setGeometry(0, 0, 100, 26);
    Label16 = makeLabel(panel6, QStringLiteral("Label16"), QString());
    Label16->setGeometry(0, 30, 160, 26);
    // Stands in until Button2Click builds the real table; the constructor hides it, and it gets no
    // double click connection.
    TMSFNCGrid1 = new QTableWidget(Panel1);
    TMSFNCGrid1->setObjectName(QStringLiteral("TMSFNCGrid1"));
    TMSFNCGrid1->setGeometry(5, 75, 560, 220);
    Panel3 = new QWidget(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    // 300 is the grid's 75 + 220 plus a gap of 5, the same gap Button2Click keeps below a rebuilt
    // table.
    Panel3->setGeometry(5, 300, 400, 32);
    makeLabel(Panel3, QStringLiteral("Label8"), QStringLiteral("k="))->setGeometry(0, 3, 25, 26);
    Edit5 = makeEdit(Panel3, QStringLiteral("Edit5"), QString());
    // Right-aligned, so the value sits against the "+/-" beside it.
    Edit5->setAlignment(Qt::AlignRight);
    Edit5->setGeometry(28, 3, 100, 26);
    makeLabel(Panel3, QStringLiteral("Label9"), QStringLiteral("+/-"))->setGeometry(135, 3, 30, 26);
    Edit6 = makeEdit(Panel3, QStringLiteral("Edit6"), QString());
    Edit6->setGeometry(168, 3, 100, 26);
    // Edit1 and Edit2 carry the hidden k and its spread from reset to "OK", so they must exist
    // although the constructor hides them.
    Edit1 = makeEdit(Panel1, QStringLiteral("Edit1"), QString());
    Edit1->setGeometry(5, 440, 80, 26);
    Edit2 = makeEdit(Panel1, QStringLiteral("Edit2"), QString());
    Edit2->setGeometry(90, 440, 80, 26);
    // Has to exist before the bars are connected, since their slots use panelZoom without a check.
    panelZoom = std::make_unique<zant::kit::ZoomHost>(Panel1);

    // findChild searches nested panels too and returns null when no child has the name.
    ScrollBar1 = toolBar->findChild<QScrollBar *>(QStringLiteral("ScrollBar1"));
    ScrollBar2 = toolBar->findChild<QScrollBar *>(QStringLiteral("ScrollBar2"));
    ScrollBar3 = toolBar->findChild<QScrollBar *>(QStringLiteral("ScrollBar3"));
    ScrollBar4 = toolBar->findChild<QScrollBar *>(QStringLiteral("ScrollBar4"));
    ScrollBar5 = toolBar->findChild<QScrollBar *>(QStringLiteral("ScrollBar5"));
    ScrollBar6 = toolBar->findChild<QScrollBar *>(QStringLiteral("ScrollBar6"));

    connect(button1, &QPushButton::clicked, this, &TFLab_03_07::Button1Click);
    connect(button4, &QPushButton::clicked, this, &TFLab_03_07::Button4Click);
    connect(button7, &QPushButton::clicked, this, &TFLab_03_07::Button7Click);
    connect(button9, &QPushButton::clicked, this, &TFLab_03_07::Button9Click);
    connect(button2, &QPushButton::clicked, this, &TFLab_03_07::Button2Click);
    connect(button3, &QPushButton::clicked, this, &TFLab_03_07::Button3Click);
    // Uses the stand's Image2, so the stand must be built by now.
    wireInstallationView(panel5, stand->Image2);
    connect(toolBar->findChild<QPushButton *>(QStringLiteral("Button5")), &QPushButton::clicked, this,
            &TFLab_03_07::Button5Click);
    // Connected last, so values the bars receive while the form is built do not move or zoom the
    // panel.
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TFLab_03_07::ScrollBar1Change);
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &TFLab_03_07::ScrollBar2Change);
    connect(ScrollBar3, &QScrollBar::valueChanged, this, &TFLab_03_07::ScrollBar3Change);
}

} // namespace zant::labs::physics
