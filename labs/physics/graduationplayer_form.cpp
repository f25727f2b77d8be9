// The controls of the dynamometer graduation lab work and their places.
#include "graduationplayer.h"

#include "shared/kit/windowkit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>

namespace zant::labs::physics {

// Builds from the outside in: the toolbar, the canvas with its stand, then the results panel with
// its grid. The buttons, spin boxes and radio buttons are connected near the end, so values set
// while building do not run slots that need widgets not yet made.
void TFLab_02_07::buildForm()
{
    QHBoxLayout *bar = makeApparatusToolBar(this, 6);
    // The toolbar's controls are children of the widget that owns the layout, and join the layout
    // together in the loop below.
    QWidget *toolBar = bar->parentWidget();
    auto *button4 = makeButton(toolBar, QStringLiteral("Button4"), QStringLiteral("Resetare\nexperiment"));
    button4->setFixedSize(80, 45);
    auto *button1 = makeButton(toolBar, QStringLiteral("Button1"), QStringLiteral("OK"));
    button1->setFixedSize(45, 45);
    auto *button3 = makeButton(toolBar, QStringLiteral("Button3"), QStringLiteral("Rigla"));
    button3->hide();
    // The helper fills in SpinBox1 and Label4, which Button1Click later shows or hides.
    QWidget *mass = makeMassColumn(toolBar, SpinBox1, &Label4);
    QWidget *grav = makeGravityColumn(toolBar, Edit3);
    Label1 = makeLabel(toolBar, QStringLiteral("Label1"), QString());
    // The label starts empty and its text changes with the mass; the minimum width keeps its
    // neighbours from shifting for short texts.
    Label1->setMinimumWidth(95);
    QWidget *panel5 = makeInstallationPanel(toolBar);
    // The names given here are looked up again below with findChild, so Button7 and ScrollBar1
    // must be spelled the same in both places.
    QWidget *tableView = makeViewPanel(toolBar, QStringLiteral("TableView"), QStringLiteral("Label16"),
                                       QStringLiteral("Tabel Rezultate"), QStringLiteral("Button7"),
                                       {{QStringLiteral("Label9"), QStringLiteral("Zoom"), QStringLiteral("ScrollBar1"), true}});
    // The constructor hides this panel, but its boxes stay in use: Button4Click writes the drawn
    // constant into them and Button1Click reads it back.
    Panel2 = makeSpringSettings(toolBar, Edit1, Edit2);
    for (QWidget *w : std::initializer_list<QWidget *>{button4, button1, mass, grav, Label1, panel5, tableView, Panel2})
        bar->addWidget(w);
    bar->addStretch(1);

    canvas = makeInstallationTabs(this, QStringLiteral("Instalația"), QRect(0, 65, 1200, 535));
    // The results panel becomes a child of the canvas's own tab page, so it can be placed beside
    // the apparatus.
    QWidget *tab1 = canvas->parentWidget();

    SpringStandLayout layout;
    layout.scale = QRectF(381, 120, 175, 625);
    layout.spring = QPointF(382, 123);
    // The stand puts its items into the canvas's scene, so the canvas has to exist before it.
    stand = std::make_unique<SpringStand>(canvas->labScene(), layout);
    stand->Image3->setHitTest(true);
    // The cross cursor marks the area where eventFilter takes a double click as a new mark.
    stand->Image3->setCursor(Qt::CrossCursor);

    Panel1 = makeResultsPanel(tab1, QSize(563, 330));
    makeLabel(Panel1, QStringLiteral("Label6"), QStringLiteral("Nr subdiviziuni"))->setGeometry(5, 3, 120, 20);
    SpinBox2 = new QSpinBox(Panel1);
    SpinBox2->setObjectName(QStringLiteral("SpinBox2"));
    // The lower limit of 1 keeps a zero count from reaching DrawSBD.
    SpinBox2->setRange(1, 10);
    SpinBox2->setValue(10);
    SpinBox2->setGeometry(5, 25, 60, 26);
    Edit4 = makeNameBox(Panel1, QStringLiteral("Edit4"));
    Edit4->setGeometry(75, 25, 170, 26);
    auto *button5 = makeButton(Panel1, QStringLiteral("Button5"), QStringLiteral("Creare subdiviziuni"));
    button5->setGeometry(252, 25, 150, 26);
    auto *button2 = makeButton(Panel1, QStringLiteral("Button2"), QStringLiteral("Resetare Diviziuni"));
    button2->setGeometry(407, 25, 150, 26);
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(5, 58, 150, 267);
    auto *group = new QGroupBox(QStringLiteral("Limite de măsurare și eroarea"), Panel1);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(162, 58, 395, 62);
    auto *limits = new QHBoxLayout(group);
    limits->setContentsMargins(6, 4, 6, 4);
    const char *labels[][2] = {{"Label2", "Fo"}, {"Label3", "Fmin"}, {"Label8", "Fmax"}, {"Label7", "ΔF"}};
    for (int i = 0; i < 4; ++i) {
        // The captions are decoded as UTF-8 because the Greek delta is outside Latin-1; the object
        // names are plain ASCII.
        limits->addWidget(makeLabel(group, QString::fromLatin1(labels[i][0]), QString::fromUtf8(labels[i][1])));
        // The boxes are named Edit5 to Edit8 in the order of the captions, so Fo gets Edit5 and ΔF
        // gets Edit8.
        auto *box = makeEdit(group, QStringLiteral("Edit%1").arg(5 + i), QString());
        box->setFixedWidth(50);
        limits->addWidget(box);
    }
    auto *button8 = makeButton(Panel1, QStringLiteral("Button8"), QStringLiteral("Determinarea ponderei unui corp de probă"));
    button8->setGeometry(162, 126, 290, 28);
    auto *button9 = makeButton(Panel1, QStringLiteral("Button9"), QStringLiteral("Verificare"));
    button9->setGeometry(457, 126, 100, 28);
    // Holds the radio buttons and the grid; Button8Click rebuilds the grid inside it.
    Panel3 = new QWidget(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(162, 160, 395, 165);
    RB1 = new QRadioButton(QStringLiteral("Corp1"), Panel3);
    RB2 = new QRadioButton(QStringLiteral("Corp2"), Panel3);
    RB3 = new QRadioButton(QStringLiteral("Corp3"), Panel3);
    // Button4Click reaches this group through RB1->group() to clear all three choices, so the
    // buttons must stay in it.
    auto *bodies = new QButtonGroup(this);
    bodies->setObjectName(QStringLiteral("BodyGroup"));
    int y = 5;
    for (QRadioButton *rb : {RB1, RB2, RB3}) {
        // The object name is derived from the caption, so changing a caption means changing this
        // test too.
        rb->setObjectName(rb->text() == QLatin1String("Corp1") ? QStringLiteral("RB1")
                          : rb->text() == QLatin1String("Corp2") ? QStringLiteral("RB2") : QStringLiteral("RB3"));
        rb->setGeometry(0, y, 64, 24);
        bodies->addButton(rb);
        y += 30;
    }
    // The grid as prepared at creation; the student's table is the one Button8 makes.
    TMSFNCGrid1 = new QTableWidget(4, 4, Panel3);
    TMSFNCGrid1->setObjectName(QStringLiteral("TMSFNCGrid1"));
    TMSFNCGrid1->horizontalHeader()->hide();
    TMSFNCGrid1->verticalHeader()->hide();
    // Starts at x = 66, just right of the 64-pixel radio buttons, with the place and width
    // Button8Click uses for its own grid.
    TMSFNCGrid1->setGeometry(66, 3, 228, 130);
    const QStringList first = {QStringLiteral("Corp"), QStringLiteral("P, N"), QStringLiteral("ΔP, N")};
    for (int c = 0; c < 3; ++c)
        setCellText(TMSFNCGrid1, 0, c, first[c]);
    // A new table has no items; this cell exists because the loop above has just filled it.
    TMSFNCGrid1->item(0, 0)->setTextAlignment(Qt::AlignCenter);
    for (int r = 1; r <= 3; ++r)
        setCellText(TMSFNCGrid1, r, 0, QStringLiteral("Corpul %1").arg(r));
    // Width 0 hides the fourth column, which receives the true weights. Button4Click tests this
    // width to tell whether they are on show.
    const int widths[] = {60, 50, 50, 0};
    for (int c = 0; c < 4; ++c)
        TMSFNCGrid1->setColumnWidth(c, widths[c]);
    // Wraps Panel1 once its children have their places; Button7Click and ScrollBar1Change use it
    // without a null test, so it precedes the connections.
    panelZoom = std::make_unique<zant::kit::ZoomHost>(Panel1);

    ScrollBar1 = tableView->findChild<QScrollBar *>(QStringLiteral("ScrollBar1"));
    ScrollBar4 = panel5->findChild<QScrollBar *>(QStringLiteral("ScrollBar4"));
    // The callback makes the results panel follow when the view of the installation changes.
    wireInstallationView(panel5, stand->Image2, [this] { placePanel1(); });

    connect(button1, &QPushButton::clicked, this, &TFLab_02_07::Button1Click);
    connect(button4, &QPushButton::clicked, this, &TFLab_02_07::Button4Click);
    connect(tableView->findChild<QPushButton *>(QStringLiteral("Button7")), &QPushButton::clicked, this,
            &TFLab_02_07::Button7Click);
    connect(button2, &QPushButton::clicked, this, &TFLab_02_07::Button2Click);
    connect(button5, &QPushButton::clicked, this, &TFLab_02_07::Button5Click);
    connect(button8, &QPushButton::clicked, this, &TFLab_02_07::Button8Click);
    connect(button9, &QPushButton::clicked, this, &TFLab_02_07::Button9Click);
    // Fires for values set by code as well, so choosing a test body also passes through
    // SpinBox1Change.
    connect(SpinBox1, &QSpinBox::valueChanged, this, &TFLab_02_07::SpinBox1Change);
    connect(SpinBox2, &QSpinBox::valueChanged, this, &TFLab_02_07::SpinBox1Change);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TFLab_02_07::ScrollBar1Change);
    for (QRadioButton *rb : {RB1, RB2, RB3})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            // Changing the choice toggles two buttons, one off and one on. Reacting only to the
            // one switched on hangs the body once, and clearing the choices in a reset hangs
            // nothing.
            if (on)
                Button1Click();
        });
    // Double clicks arrive as scene events, so the filter sits on the scene; it uses canvas and
    // stand, which both exist by now.
    canvas->labScene()->installEventFilter(this);
}

} // namespace zant::labs::physics
