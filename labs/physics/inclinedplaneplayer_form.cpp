// The controls and the scene of the inclined plane lab work.
#include "inclinedplane.h"
#include "inclinedplaneplayer.h"
#include "shared/ui/screen.h"

#include <QGraphicsProxyWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTimer>

namespace zant::labs::physics {

using zant::instruments::LabItem;
using zant::instruments::LabPicture;
using zant::instruments::LabText;

namespace {
// Pixels taken off the window's top and bottom; the canvas gets the height between them. The
// results panel also takes its y from the first one: 45 + 5 = 50.
constexpr int kToolBarHeight = 45;
constexpr int kStatusBarHeight = 22;

// The range goes in before the value because a new QSpinBox stops at 99 and setValue clamps, so
// the 1000 wanted for sbm1 would end up as 99. The box has no parent yet; the caller must give it
// one or embed it.
QSpinBox *spinBox(const QString &name, int max, int value)
{
    auto *s = new QSpinBox;
    s->setObjectName(name);
    s->setRange(0, max);
    s->setValue(value);
    return s;
}

// A box that sits in the drawing, carried (and turned) with its item.
void embed(QWidget *box, LabItem *item, const QPointF &at, const QSize &size)
{
    // The box must still be without a parent here, since a proxy takes only a top-level widget.
    // The proxy then owns the box and the item owns the proxy, so all three are deleted together.
    box->resize(size);
    auto *proxy = new QGraphicsProxyWidget(item);
    proxy->setWidget(box);
    proxy->setPos(at);
}

// Position and size are in the parent's coordinates, so children of PLI count from its top-left
// corner and a negative y lies above the plane. The outline stays the LabShape default, 1 px
// black, unless the caller changes it.
LabShape *shape(LabShape::Kind kind, LabItem *parent, const QString &name, const QSizeF &size, const QPointF &at,
                const QColor &fill)
{
    auto *s = new LabShape(kind, parent);
    s->setObjectName(name);
    s->setSize(size);
    s->setPosition(at);
    s->setFill(fill);
    return s;
}
} // namespace

// Makes the widgets and the scene first and connects the signals last, so that the starting values
// set along the way run none of the slots.
void TFLab_05_07::buildForm()
{
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto *bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(6, 4, 6, 4);
    auto *button2 = makeButton(ToolBar1, QStringLiteral("Button2"), QStringLiteral("Resetare"));
    auto *button3 = makeButton(ToolBar1, QStringLiteral("Button3"), QStringLiteral("ÎnclinarePlan(Grade)"));
    // The box beside the tilt button stops at 89 degrees, so a vertical plane cannot be entered.
    SpinBox3 = spinBox(QStringLiteral("SpinBox3"), 89, 10);
    SpinBox3->setParent(ToolBar1);
    Label1 = makeLabel(ToolBar1, QStringLiteral("Label1"), QStringLiteral("g (m/s^2)="));
    Label1->setMinimumWidth(125);
    Edit1 = makeEdit(ToolBar1, QStringLiteral("Edit1"), QStringLiteral("9.81"));
    Edit1->setFixedWidth(60);
    // One validator, owned by the window, serves both number boxes. It refuses signs, exponents
    // and the decimal comma while typing: "9.81" passes, "9,81" cannot be typed.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this);
    Edit1->setValidator(digits);
    auto *label2 = makeLabel(ToolBar1, QStringLiteral("Label2"), QStringLiteral("μ="));
    Edit2 = makeEdit(ToolBar1, QStringLiteral("Edit2"), QStringLiteral("0.0"));
    Edit2->setFixedWidth(60);
    Edit2->setValidator(digits);
    auto *button1 = makeButton(ToolBar1, QStringLiteral("Button1"), QStringLiteral("Rigla"));
    auto *button5 = makeButton(ToolBar1, QStringLiteral("Button5"), QStringLiteral("Tabelul"));
    for (QWidget *w : std::initializer_list<QWidget *>{button2, button3, SpinBox3, Label1, Edit1, label2, Edit2,
                                                        button1, button5})
        bar->addWidget(w);
    bar->addStretch(1);

    canvas = makeLabCanvas(this);
    StatusBar1 = new QWidget(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setAutoFillBackground(true);

    // The plane and what stands on it.
    PLI = new LabShape(LabShape::Rectangle);
    PLI->setObjectName(QStringLiteral("PLI"));
    PLI->setFill(QColor(0xFFD2B48Cu));
    PLI->setStroke(QColor(0xFF8B5A2Bu), 1);
    PLI->setRotationCenter(QPointF(1, 0.5));
    // The scale takes the width at each paint, so it follows the plane when resizeEvent resizes
    // it.
    PLI->setOverlay([](QPainter &p, const QSizeF &s) { paintPlaneScale(p, s.width()); });
    canvas->labScene()->addItem(PLI);
    // The wheel's centre lies on the plane's top edge, at (66 + 30, -30 + 30) = (96, 0). Its top
    // is then at y -30, where the rope Fir1 runs, and its left edge at x 66, beside the hanging
    // rope Fir2.
    Circle1 = shape(LabShape::Ellipse, PLI, QStringLiteral("Circle1"), QSizeF(60, 60), QPointF(66, -30),
                    QColor(0xFF7FFF00u));
    Circle1->setRotationCenter(QPointF(0.5, 0.5));
    auto *spoke = shape(LabShape::Rectangle, Circle1, QStringLiteral("Rectangle2"), QSizeF(60, 4), QPointF(0, 28),
                        QColor(0xFF2E6B00u));
    spoke->setStroke(Qt::transparent, 0);
    Fir1 = shape(LabShape::Rectangle, PLI, QStringLiteral("Fir1"), QSizeF(433, 4), QPointF(0, -30),
                 QColor(0xFFDEB887u));
    Fir1->setStroke(Qt::transparent, 0);
    Fir2 = shape(LabShape::Rectangle, PLI, QStringLiteral("Fir2"), QSizeF(100, 4), QPointF(68, -272),
                 QColor(0xFFDEB887u));
    Fir2->setStroke(Qt::transparent, 0);
    Fir2->setRotationCenter(QPointF(0, 0.5));
    Fir2->setRotationAngle(90);
    // The bucket is a child of the hanging rope, at its far end (x 100, the rope's length). Its
    // -90 cancels the rope's 90, so it stands upright relative to the plane, and y 26, half its
    // width of 52, centres it across the rope.
    CRec = shape(LabShape::RoundedRectangle, Fir2, QStringLiteral("CRec"), QSizeF(52, 75), QPointF(100, 26),
                 QColor(0xFFF0F0F0u));
    CRec->setCornerRadius(6);
    CRec->setRotationCenter(QPointF(0, 0));
    CRec->setRotationAngle(-90);
    // The filling starts with no height on the bucket's bottom edge, y 75. To stay on the bottom
    // it must move up by what it grows: height 30 needs y 45.
    Rectangle3 = shape(LabShape::Rectangle, CRec, QStringLiteral("Rectangle3"), QSizeF(52, 0), QPointF(0, 75),
                       QColor(0xFF0000FFu));
    SpinBox1 = spinBox(QStringLiteral("SpinBox1"), 1000, 0);
    embed(SpinBox1, CRec, QPointF(-4, 80), QSize(62, 24));
    Corp = shape(LabShape::Rectangle, PLI, QStringLiteral("Corp"), QSizeF(150, 50), QPointF(309, -50),
                 QColor(0xFFCD853Fu));
    // The mass boxes start at 1000 and 0, and the texts beside them must say the same, because
    // sbmChange is not connected yet and does not run for these values.
    sbm1 = spinBox(QStringLiteral("sbm1"), 1000, 1000);
    embed(sbm1, Corp, QPointF(4, 24), QSize(66, 22));
    Text1 = new LabText(QStringLiteral("1000 g"), Corp);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setPosition(QPointF(78, 26));
    Corp2 = shape(LabShape::Rectangle, Corp, QStringLiteral("Corp2"), QSizeF(125, 33), QPointF(14, -32),
                  QColor(0xFFA0522Du));
    sbm2 = spinBox(QStringLiteral("sbm2"), 1000, 0);
    embed(sbm2, Corp2, QPointF(3, 5), QSize(62, 22));
    Text2 = new LabText(QStringLiteral("0 g"), Corp2);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setColour(Qt::white);
    Text2->setPosition(QPointF(70, 8));
    shape(LabShape::Rectangle, PLI, QStringLiteral("Rectangle1"), QSizeF(13, 18), QPointF(137, -18),
          QColor(0xFF606060u));
    // The dynamometer and the body are hidden on their own as well as through PLI, so showing the
    // plane again does not bring them back; each needs its own show.
    dnmh = new TDNMetruH(PLI);
    dnmh->hide();
    Corp->hide();
    PLI->hide();

    // The ruler.
    Rgla = new LabPicture;
    Rgla->setObjectName(QStringLiteral("Rgla"));
    Rgla->setSize(QSizeF(50, 700));
    Rgla->setPosition(QPointF(152, 48));
    QImage ruler(50, 700, QImage::Format_ARGB32_Premultiplied);
    ruler.fill(Qt::transparent);
    {
        // The block ends the painter, and with it the drawing, before the image is handed to the
        // picture.
        QPainter p(&ruler);
        p.setRenderHint(QPainter::TextAntialiasing);
        paintPlaneRuler(p, 50, 700);
    }
    Rgla->setPicture(ruler);
    Rgla->setHitTest(true);
    Rgla->setCursor(Qt::SizeHorCursor);
    Rgla->hide();
    canvas->labScene()->addItem(Rgla);

    // The results panel.
    Panel1 = makeResultsPanel(this, QSize(677, 330));
    Panel1->move(300, kToolBarHeight + 5);
    // Fills SpinBox2 and the base class's Edit4 through references; seedFromNameBox reads Edit4,
    // so it can be called only after this.
    QPushButton *button4 = makeMeasurementRow(Panel1, QStringLiteral("Button4"), 200, SpinBox2, Edit4);
    Panel6 = new QWidget(Panel1);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setGeometry(5, 38, 660, 30);
    auto *button7 = makeButton(Panel6, QStringLiteral("Button7"), QStringLiteral("Verificare"));
    button7->setGeometry(0, 0, 100, 28);
    Label16 = makeLabel(Panel6, QStringLiteral("Label16"), QString());
    Label16->setGeometry(110, 0, 300, 28);
    // A hidden first grid. rebuildResultsGrid deletes the grid it is given and passes its object
    // name on, so reach the grid through the QPointer and keep no raw copy.
    TMSFNCGrid1 = new QTableWidget(Panel1);
    TMSFNCGrid1->setObjectName(QStringLiteral("TMSFNCGrid1"));
    TMSFNCGrid1->setGeometry(5, 75, 667, 220);
    TMSFNCGrid1->hide();
    Panel1->hide();

    Timer1 = makeFrameTimer(this, QStringLiteral("Timer1"));

    connect(button2, &QPushButton::clicked, this, &TFLab_05_07::Button2Click);
    connect(button3, &QPushButton::clicked, this, &TFLab_05_07::Button3Click);
    connect(button1, &QPushButton::clicked, this, &TFLab_05_07::Button1Click);
    connect(button5, &QPushButton::clicked, this, &TFLab_05_07::Button5Click);
    connect(button4, &QPushButton::clicked, this, &TFLab_05_07::Button4Click);
    connect(button7, &QPushButton::clicked, this, &TFLab_05_07::Button7Click);
    connect(SpinBox1, &QSpinBox::valueChanged, this, &TFLab_05_07::SpinBox1Change);
    connect(sbm1, &QSpinBox::valueChanged, this, &TFLab_05_07::sbmChange);
    connect(sbm2, &QSpinBox::valueChanged, this, &TFLab_05_07::sbmChange);
    connect(Timer1, &QTimer::timeout, this, &TFLab_05_07::Timer1Timer);
    connect(Rgla, &LabItem::mousePressed, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF at) {
        rulerDrag = true;
        xp = at.x();
        yp = at.y();
    });
    // The pointer position is relative to the ruler, so its distance from the pressed point is the
    // step to move. Pressed at x 20 and now at 27, a ruler at 152 goes to 159, which brings the
    // pointer back to 20 on it. The y is kept, so the ruler slides only sideways.
    connect(Rgla, &LabItem::mouseMoved, this, [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF at) {
        if (rulerDrag)
            Rgla->setPosition(QPointF(Rgla->position().x() + at.x() - xp, Rgla->position().y()));
    });
    connect(Rgla, &LabItem::mouseReleased, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF) {
        rulerDrag = false;
    });
}

void TFLab_05_07::resizeEvent(QResizeEvent *event)
{
    PhysicsLabWindow::resizeEvent(event);
    // A resize that comes before buildForm finds nothing to lay out.
    if (!ToolBar1)
        return;
    // The window's area, or its scrolled content on a screen too small for it.
    const QSize area = zant::layoutArea(this);
    // Must come before the plane is placed, which reads the canvas's new height. For an area 700
    // high the canvas gets 700 - 45 - 22 = 633 and the plane's top goes to 603.
    layOutBars(ToolBar1, canvas, StatusBar1, area, kToolBarHeight, kStatusBarHeight);
    // The plane is docked to the bottom of the scene, above the status bar.
    PLI->setSize(QSizeF(area.width(), 30));
    PLI->setPosition(QPointF(0, canvas->height() - 30));
}

} // namespace zant::labs::physics
