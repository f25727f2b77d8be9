// The controls and apparatus of the liquid density lab work and their places.
#include "apparatus.h"
#include "liquiddensityplayer.h"

#include "labseed.h"
#include "shared/core/numtext.h"
#include "shared/kit/windowkit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

namespace zant::labs::physics {

using zant::instruments::LabPicture;

// Builds from the outside in: tool bar, canvas, apparatus, results panel, control data. Signals
// are connected last, so setting initial values runs none of the slots while members are still
// null. The constructor calls it once, before anything else uses the widgets.
void TFLab_04_07::buildForm()
{
    QHBoxLayout *bar = makeApparatusToolBar(this, 6);
    QWidget *toolBar = bar->parentWidget();
    auto *button4 = makeButton(toolBar, QStringLiteral("Button4"), QStringLiteral("Resetare"));
    button4->setFixedSize(80, 45);
    auto *button9 = makeButton(toolBar, QStringLiteral("Button9"), QStringLiteral("Random"));
    button9->setFixedSize(65, 45);
    auto *button1 = makeButton(toolBar, QStringLiteral("Button1"), QStringLiteral("OK"));
    button1->setFixedSize(45, 45);
    auto *modes = new QWidget(toolBar);
    auto *modeLayout = new QGridLayout(modes);
    modeLayout->setContentsMargins(0, 0, 0, 0);
    RB1 = new QRadioButton(QStringLiteral("Aer"), modes);
    RB1->setObjectName(QStringLiteral("RB1"));
    RB1->setChecked(true);
    RB2 = new QRadioButton(QStringLiteral("Fluid"), modes);
    RB2->setObjectName(QStringLiteral("RB2"));
    // Makes the two modes exclusive, so checking RB1 in Button9Click also clears RB2, which is
    // what Button1Click reads.
    auto *group = new QButtonGroup(this);
    group->addButton(RB1);
    group->addButton(RB2);
    modeLayout->addWidget(RB1, 0, 0);
    modeLayout->addWidget(RB2, 1, 0);
    // Edit3, and Edit1 and Edit2 on the next line, are passed to the helpers to be filled; the
    // slots use them without a null check.
    QWidget *grav = makeGravityColumn(toolBar, Edit3);
    Panel2 = makeSpringSettings(toolBar, Edit1, Edit2);
    QWidget *panel5 = makeInstallationPanel(toolBar);
    QWidget *tableView = makeViewPanel(toolBar, QStringLiteral("TableView"), QStringLiteral("Label16"),
                                       QStringLiteral("Tabel Rezultate"), QString(),
                                       {{QStringLiteral("Label9"), QStringLiteral("Zoom"), QStringLiteral("ScrollBar1"), true}});
    auto *button7 = makeButton(toolBar, QStringLiteral("Button7"), QStringLiteral("DateControl"));
    button7->setFixedHeight(45);
    for (QWidget *w : std::initializer_list<QWidget *>{button4, button9, button1, modes, grav, Panel2, panel5, tableView,
                                                        button7})
        bar->addWidget(w);
    bar->addStretch(1);

    canvas = makeInstallationTabs(this, QStringLiteral("Instala"), QRect(0, 65, 1200, 535));
    // The panels made below are children of this tab as well, so they lie over the canvas instead
    // of scrolling or scaling with the scene.
    QWidget *tab1 = canvas->parentWidget();

    // The apparatus: stand, spring, rod with the cube, force scale, cylinder with the liquid.
    const QSize standSize(616, 909);
    // The stand is the root of the apparatus. The other pictures are its descendants, so their
    // positions are in its pixels, the units measureDensity uses, and the 0.9 scale shrinks them
    // all together.
    Image2 = new LabPicture;
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setSize(standSize);
    // 378 + 137 / 2.0 = 446.5 is the middle of the spring picture, and 120 is its top edge.
    Image2->setPicture(standPicture(standSize, 378 + 137 / 2.0, 120));
    Image2->setScaleXY(0.9);
    canvas->labScene()->addItem(Image2);
    Image1 = new LabPicture(Image2);
    Image1->setObjectName(QStringLiteral("Image1"));
    // 150 is the spring's rest length, 3000 * 0.05. A measurement changes the height and leaves
    // the width alone.
    Image1->setSize(QSizeF(137, 150));
    Image1->setPosition(QPointF(378, 120));
    Image4 = new LabPicture(Image2);
    Image4->setObjectName(QStringLiteral("Image4"));
    // The sizes here and for the cube and cylinder, and the 378 and 120 offsets, repeat the
    // defaults of DensityApparatus. Button1Click passes no sizes of its own, so a change in one
    // place needs the same change in the other.
    Image4->setSize(QSizeF(25, 301));
    Image4->setPosition(QPointF(450, 264));
    Image4->setPicture(rodPicture(QSize(25, 301)));
    // A child of the rod, so the cube moves and hides with it, and bodyX and bodyY count from the
    // rod's corner.
    Image5 = new LabPicture(Image4);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setSize(QSizeF(100, 100));
    Image5->setPosition(QPointF(-11, 351));
    Image5->setPicture(cubePicture(QSize(100, 100)));
    Image3 = new LabPicture(Image2);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setSize(QSizeF(196, 729));
    // The same corner as the spring, so a y on the scale is also a distance below the spring's
    // top. The force mark relies on this.
    Image3->setPosition(QPointF(378, 120));
    Image3->setHitTest(true);
    Image6 = new LabPicture(Image2);
    Image6->setObjectName(QStringLiteral("Image6"));
    Image6->setSize(QSizeF(245, 600));
    Image6->setPosition(QPointF(325, 364));
    // A child of the cylinder: the liquid travels with it, and its y counts from the cylinder's
    // top.
    Fld = new LabShape(LabShape::Rectangle, Image6);
    Fld->setObjectName(QStringLiteral("Fld"));
    Fld->setFill(QColor(0xFF00FFFFu));
    Fld->setStroke(Qt::transparent, 0);
    // QColor built from a plain RGB number ignores the alpha byte, so the transparency that lets
    // the scale show through comes from here.
    Fld->setOpacity(0.5);
    Fld->setSize(QSizeF(245, 250));
    Fld->setPosition(QPointF(0, 180));

    // The results panel with the calculator.
    Panel1 = makeResultsPanel(tab1, QSize(510, 330));
    // SpinBox2, the number of measurements that Button3Click reads, is filled in by this helper.
    QPushButton *button3 = makeMeasurementRow(Panel1, QStringLiteral("Button3"), 210, SpinBox2, Edit4);
    const char *calc[][3] = {{"Label10", "Po", "Edit5"}, {"Label11", "P", "Edit6"}, {"Label12", "Vd", "Edit7"}};
    // Pointers to the members let one loop create and store all three boxes; the groups start at x
    // 5, 110 and 215.
    QLineEdit **boxes[] = {&Edit5, &Edit6, &Edit7};
    int x = 5;
    for (int i = 0; i < 3; ++i) {
        makeLabel(Panel1, QString::fromLatin1(calc[i][0]), QString::fromLatin1(calc[i][1]))->setGeometry(x, 42, 25, 22);
        *boxes[i] = makeEdit(Panel1, QString::fromLatin1(calc[i][2]), QString());
        (*boxes[i])->setGeometry(x + 25, 40, 70, 26);
        x += 105;
    }
    // The button and its result sit in a strip of their own, so Button3Click can move both below a
    // new grid with one call. Until then the strip takes the grid's place at y 75.
    CalcPanel = new QWidget(Panel1);
    CalcPanel->setObjectName(QStringLiteral("CalcPanel"));
    CalcPanel->setGeometry(5, 75, 500, 32);
    auto *button2 = makeButton(CalcPanel, QStringLiteral("Button2"), QStringLiteral("Calculare ro fluid (g/dm^3)"));
    button2->setGeometry(0, 3, 220, 26);
    Edit8 = makeEdit(CalcPanel, QStringLiteral("Edit8"), QString());
    Edit8->setReadOnly(true);
    Edit8->setGeometry(228, 3, 200, 26);
    // Has to exist before the connections below, since the table button and the zoom bar both
    // dereference it.
    panelZoom = std::make_unique<zant::kit::ZoomHost>(Panel1);

    // The control data, hidden until "DateControl".
    Panel3 = new QWidget(tab1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setAutoFillBackground(true);
    Panel3->setGeometry(5, 5, 330, 200);
    auto *data = new QGridLayout(Panel3);
    data->setContentsMargins(6, 6, 6, 6);
    data->setVerticalSpacing(2);
    data->addWidget(makeLabel(Panel3, QStringLiteral("Label3"), QStringLiteral("m (g)")), 0, 0);
    SpinBox1 = new QSpinBox(Panel3);
    SpinBox1->setObjectName(QStringLiteral("SpinBox1"));
    // setValue clamps to this range. Size factors stay below 2.3, so at the reset values the mass
    // stays under about 487 g and fits.
    SpinBox1->setRange(0, 10000);
    data->addWidget(SpinBox1, 0, 1);
    // label() finds these by object name, so a value shown through it needs its name in this list,
    // and the loop's 13 has to match the list's length.
    const char *names[] = {"Label1", "Label2", "Label24", "Label19", "Label20", "Label22", "Label23",
                           "Label8", "Label14", "Label15", "Label17", "Label18", "Label7"};
    int row = 1;
    for (int i = 0; i < 13; ++i) {
        QLabel *l = makeLabel(Panel3, QString::fromLatin1(names[i]), QString());
        l->setMinimumWidth(150);
        // Fills two columns from row 1, below the mass box: Label1 and Label2 share row 1, and the
        // thirteenth, Label7, stands alone in row 7.
        data->addWidget(l, row, i % 2);
        if (i % 2 == 1)
            ++row;
    }

    // makeViewPanel created the bar under this name. It has to be found before its signal is
    // connected below.
    ScrollBar1 = tableView->findChild<QScrollBar *>(QStringLiteral("ScrollBar1"));
    // Panel1 is placed relative to the stand picture, so the view controls get a callback that
    // places it again.
    wireInstallationView(panel5, Image2, [this] { placePanel1(); });
    connect(button4, &QPushButton::clicked, this, &TFLab_04_07::Button4Click);
    connect(button9, &QPushButton::clicked, this, &TFLab_04_07::Button9Click);
    connect(button1, &QPushButton::clicked, this, &TFLab_04_07::Button1Click);
    connect(button2, &QPushButton::clicked, this, &TFLab_04_07::Button2Click);
    connect(button3, &QPushButton::clicked, this, &TFLab_04_07::Button3Click);
    connect(button7, &QPushButton::clicked, this, &TFLab_04_07::Button7Click);
    // Also reached from code: Button1Click sets the mass and the force label follows through this
    // connection.
    connect(SpinBox1, &QSpinBox::valueChanged, this, &TFLab_04_07::SpinBox1Change);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TFLab_04_07::ScrollBar1Change);
    connect(Image2, &zant::instruments::LabItem::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF local) { label("Label7", zant::FloatToStr(roundTo(local.y(), 2))); });
    // Wherever the press lands, the mark starts at the spring's lower end: a spring 278 pixels
    // long gives (55, 278), with x 55 where the ticks begin.
    connect(Image3, &zant::instruments::LabItem::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF) { p1 = QPointF(55, Image1->height()); });
    // The mark is drawn at p1 from the press; the release point is just stored in p2. The bitmap
    // is kept, so marks from several measurements stay side by side for comparison.
    connect(Image3, &zant::instruments::LabItem::mouseReleased, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF at) {
                p2 = at;
                DrawForceMark(scaleBitmap, Image3->size(), p1);
                Image3->setPicture(scaleBitmap);
            });
}

} // namespace zant::labs::physics
