// The tab "PhysLab": the current polygon picture hung on a pin turns into its rest
// position, and once it has settled a plumb line runs from the pin through the
// centroid.
#include "polygonlabplayer.h"

#include "polygonshapes.h"
#include "shared/ui/messages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace zant::instruments;
using namespace zant::polygonlab;

namespace {

// The fill of the board; the plumb line is drawn in it.
constexpr QRgb kBoardFill = 0xFFCCE0F5;

// A filled rectangle or circle on the lab canvas.
class Shape : public LabItem {
public:
    Shape(bool round, QColor fill, QGraphicsItem *parent = nullptr)
        : LabItem(parent)
        , m_round(round)
        , m_fill(fill)
    {
    }
    QColor fill() const { return m_fill; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(m_fill);
        if (m_round) {
            painter->setPen(QPen(Qt::black, 1));
            // Half a pixel is taken off each side so that the 1-pixel outline stays inside the
            // bounding rectangle.
            painter->drawEllipse(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5));
        } else {
            painter->setPen(Qt::NoPen);
            painter->drawRect(boundingRect());
        }
    }

private:
    bool m_round;
    QColor m_fill;
};

} // namespace

void TFPolygonLab::buildPhysTab()
{
    auto *column = new QVBoxLayout(TabItem4);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *ToolBar4 = new QWidget(TabItem4);
    ToolBar4->setObjectName(QStringLiteral("ToolBar4"));
    auto *row = new QHBoxLayout(ToolBar4);
    row->setContentsMargins(4, 2, 4, 2);
    auto *Button41 = zant::labs::makeButton(ToolBar4, "Button41", QStringLiteral("ResetPoligon"));
    Switch1 = new QCheckBox(ToolBar4);
    Switch1->setObjectName(QStringLiteral("Switch1"));
    Switch1->setToolTip(QStringLiteral("xc, yc"));
    Edit3 = new QLineEdit(ToolBar4);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setMinimumWidth(260);
    Label11 = new QLabel(ToolBar4);
    Label11->setObjectName(QStringLiteral("Label11"));
    row->addWidget(Button41);
    row->addWidget(Switch1);
    row->addWidget(Edit3);
    row->addWidget(Label11);
    row->addStretch();
    column->addWidget(ToolBar4);

    boardCanvas = new LabCanvas(TabItem4);
    boardCanvas->setObjectName(QStringLiteral("BoardCanvas"));
    boardCanvas->setMouseTracking(true);
    auto *board = new Shape(false, QColor::fromRgba(kBoardFill));
    board->setObjectName(QStringLiteral("Rect1"));
    boardCanvas->labScene()->addItem(board);
    boardCanvas->setClientItem(board);
    Rect1 = board;
    auto *pin = new Shape(true, Qt::black, board);
    pin->setObjectName(QStringLiteral("Circle1"));
    pin->setSize(QSizeF(9, 9));
    // The position is the pin's top-left corner, so the point a plate hangs from is the centre,
    // (604.5, 52.5).
    pin->setPosition(QPointF(600, 48));
    pin->setHitTest(false);
    Circle1 = pin;
    column->addWidget(boardCanvas, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One step per frame: the swing's 70 steps last a little over a second.
    Timer1->setInterval(16);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] { zant::guarded(this, [&] { Timer1Timer(); }); });
    connect(Button41, &QPushButton::clicked, this, [this] { Button41Click(); });
    connect(Switch1, &QCheckBox::toggled, this, [this] { Switch1Switch(); });
}

void TFPolygonLab::TabItem4Click()
{
    Button41Click();
}

// Moves the plate onto the board, unturned and at its top-left corner, and stops the timer, which
// drops a swing still under way. Opening the tab runs the same reset.
void TFPolygonLab::Button41Click()
{
    // Out of the paper's scene first; the board is another scene.
    if (plg->scene() && plg->scene() != Rect1->scene())
        plg->scene()->removeItem(plg);
    plg->setParentItem(Rect1);
    plg->setPosition(QPointF(0, 0));
    plg->setRotationCenter(QPointF(0.5, 0.5));
    plg->setRotationAngle(0);
    Timer1->stop();
}

void TFPolygonLab::Switch1Switch()
{
    Label11->setVisible(Switch1->isChecked());
}

// Hangs the plate if the pin lies on it: one pixel of the bitmap decides, and a hit sets the state
// that Timer1Timer works from (plgAct, splg, Alfa, doc and t). A miss leaves that state and the
// timer as they were.
void TFPolygonLab::hangingTest(LabPicture *picture)
{
    // The pin's top-left corner in the plate's bitmap.
    double dx = Circle1->position().x() - picture->position().x();
    double dy = Circle1->position().y() - picture->position().y();
    if (dx <= 0)
        dx = 1;
    if (dy <= 0)
        dy = 1;
    LabPicture *pressed = corp ? corp.data() : picture;
    const QPoint at{int(dx), int(dy)};
    // A place outside the bitmap reads as 0, the same as a fully transparent pixel, and so counts
    // as a miss.
    clpx = pressed->picture().valid(at) ? pressed->picture().pixel(at) : 0;
    if (clpx == 0)
        return;
    plgAct = picture;
    drLV = false;
    // The plate's mass follows its area in square millimetres.
    splg = std::abs(s) / 9;
    // With drLV false this finds the rest position and sets the pivot without drawing the plumb
    // line.
    PlgDrPlus(picture);
    t = 0;
    Timer1->start();
}

// Works out the rest position for the pin and makes the pin the point the plate turns about. It
// runs twice in a full hanging: before the swing and, with drLV set, after it.
void TFPolygonLab::PlgDrPlus(LabPicture *picture)
{
    // The pin's centre in the plate's own coordinates: a plate at (450, 0) gives px = 4.5 - (450 -
    // 600) = 154.5 and py = 4.5 - (0 - 48) = 52.5.
    const double px = Circle1->width() / 2 - (picture->position().x() - Circle1->position().x());
    const double py = Circle1->height() / 2 - (picture->position().y() - Circle1->position().y());
    const HangingRest rest = restOf(QPointF(px, py), QPointF(xcc, ycc));
    Alfa = rest.alfa;
    doc = rest.doc;
    if (drLV) {
        // The line is painted into the plate's own bitmap, so it belongs to the plate and turns
        // with it.
        QImage bitmap = picture->picture();
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The cast relies on buildPhysTab having stored a Shape in Rect1.
        painter.setPen(QPen(static_cast<Shape *>(Rect1)->fill(), 1));
        painter.drawLine(QPointF(px, py), rest.plumbEnd);
        painter.end();
        picture->setPicture(bitmap);
    }
    // The rotation centre is a fraction of the plate's size, so px = 154.5 on a plate 600 wide
    // gives 0.2575.
    picture->setRotationCenter(QPointF(px / picture->width(), py / picture->height()));
}

void TFPolygonLab::Timer1Timer()
{
    if (!plgAct) {
        Timer1->stop();
        return;
    }
    // The swing is rebuilt from the members on each tick and only its time is kept; without
    // writing t back, every tick would repeat the same step.
    Swing swing{Alfa, doc, splg, t};
    bool done = false;
    plgAct->setRotationAngle(swing.tick(done));
    t = swing.t;
    if (done) {
        Timer1->stop();
        // Must be set before the call, as it is what makes PlgDrPlus draw the line.
        drLV = true;
        PlgDrPlus(plgAct);
    }
}
