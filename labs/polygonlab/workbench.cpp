// The polygon pictures of the two lab tabs: the random polygon ("Poligon"), the
// shape catalogue, their measurement memos and what a picture does under the mouse.
#include "polygonlabplayer.h"

#include "polygonshapes.h"
#include "shared/core/numtext.h"
#include "shared/ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace zant::instruments;
using namespace zant::polygonlab;
using zant::labs::makeButton;
using zant::labs::makeSpin;

namespace {

// A 2-pixel line along the top or the left edge of its box: the corner mark at a
// picture's origin.
class CornerLine : public LabItem {
public:
    // The mark is left out of hit testing, so a press in the corner goes to the plate under it.
    CornerLine(bool top, QGraphicsItem *parent)
        : LabItem(parent)
        , m_top(top)
    {
        setSize(QSizeF(50, 50));
        setHitTest(false);
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        // A 2-pixel pen centred 1 pixel in covers 0 to 2, so the line stays inside the item's box.
        painter->setPen(QPen(Qt::black, 2));
        if (m_top)
            painter->drawLine(QPointF(0, 1), QPointF(width(), 1));
        else
            painter->drawLine(QPointF(1, 0), QPointF(1, height()));
    }

private:
    bool m_top;
};

// Expects a horizontal layout whose last item is the stretch. Each control lands just before that
// item, so successive calls give a left-to-right order.
void insertBeforeStretch(QWidget *bar, QWidget *control)
{
    auto *row = static_cast<QHBoxLayout *>(bar->layout());
    row->insertWidget(row->count() - 1, control);
}

} // namespace

void TFPolygonLab::buildWorkbenchControls(QWidget *toolBar1, QWidget *toolBar2, QWidget *toolBar3)
{
    SpinBox4 = makeSpin(toolBar1, "SpinBox4", 3, kMaxVertices, 4);
    auto *Button9 = makeButton(toolBar2, "Button9", QStringLiteral("Notații"));
    auto *Button45 = makeButton(toolBar1, "Button45", QStringLiteral("Poligon"));
    auto *Button46 = makeButton(toolBar2, "Button46", QStringLiteral("Centrul"));
    // SpinBox9 must already exist when this method runs, since it is configured here and not
    // created.
    SpinBox9->setToolTip(QStringLiteral("Rotire Poligon"));
    SpinBox9->setSingleStep(0.2);
    insertBeforeStretch(toolBar1, SpinBox4);
    insertBeforeStretch(toolBar1, Button45);
    insertBeforeStretch(toolBar2, Button9);
    insertBeforeStretch(toolBar2, Button46);
    connect(Button45, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button45Click(); }); });
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    connect(Button46, &QPushButton::clicked, this, [this] { Button46Click(); });

    ComboBox3 = new QComboBox(toolBar3);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->setMaxVisibleItems(10);
    ComboBox3->addItems(catalogueNames());
    // The list is filled and its index set before currentIndexChanged is connected below, so
    // building the tool bar does not draw a shape.
    ComboBox3->setCurrentIndex(0);
    Button34 = makeButton(toolBar3, "Button34", QStringLiteral("Poligon"));
    auto *Button35 = makeButton(toolBar3, "Button35", QStringLiteral("Notații"));
    for (QWidget *w : std::initializer_list<QWidget *>{ComboBox3, Button34, Button35})
        insertBeforeStretch(toolBar3, w);
    connect(Button34, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button34Click(); }); });
    connect(ComboBox3, &QComboBox::currentIndexChanged, this,
            [this] { zant::guarded(this, [&] { ComboBox3Change(); }); });
    connect(Button35, &QPushButton::clicked, this, [this] { Button35Click(); });
}

// Replaces the current picture by an empty plate of side x side on the paper.
void TFPolygonLab::newPlate(double side)
{
    delete plg; // its labels and corner lines go with it
    // The labels were children of the deleted plate, so their pointers must be dropped before a
    // handler walks the list again.
    txts.clear();
    plg = new LabPicture(g1);
    plg->setObjectName(QStringLiteral("plg"));
    // Reset only once plg points to the new plate, so a change handler that uses plg does not meet
    // the deleted one.
    SpinBox9->setValue(0);
    plg->setScaleXY(1);
    plg->setOpacity(0.5);
    plg->setSize(QSizeF(side, side));
    ox = new CornerLine(true, plg);
    oy = new CornerLine(false, plg);
}

// Measures pp into the memo, paints the plate and gives it its labels and handlers.
void TFPolygonLab::finishPlate(QPlainTextEdit *memoBox, bool singleLengths)
{
    // Both newPlate and the assignment of pp must come first: the measures are taken from pp, and
    // everything below is attached to plg.
    const Measurements ms = measure(pp, singleLengths);
    prm = ms.m.prm;
    s = ms.m.s;
    xcc = ms.m.xc;
    ycc = ms.m.yc;
    icc = ms.m.ic;
    mi3 = ms.mi3;
    memoBox->setPlainText(ms.memo.join(QLatin1Char('\n')));
    Label11->setText(centroidLabel(ms.m));
    Label11->adjustSize();

    plg->setPicture(platePicture(plg->size().toSize(), pp, centru, QPointF(xcc, ycc)));
    // The handlers capture this pointer by value, so they stay bound to their own picture when plg
    // is replaced later.
    LabPicture *picture = plg;
    connect(picture, &LabItem::mousePressed, this,
            [this, picture](Qt::MouseButton, Qt::KeyboardModifiers, QPointF local) { PlgMD(picture, local); });
    connect(picture, &LabItem::mouseMoved, this,
            [this, picture](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF local) { PlgMM(picture, local); });
    connect(picture, &LabItem::mouseReleased, this, [this, picture] { PlgMU(picture); });
    plg->setPosition(QPointF(100, 0));
    plg->bringToFront();

    QFont bold = defaultLabFont();
    bold.setBold(true);
    for (size_t i = 0; i < pp.size(); ++i) {
        // 65 is the letter A, so vertex 0 is labelled A and vertex 3 is labelled D.
        auto *label = new LabText(QString(QChar(65 + int(i))), plg);
        label->setFont(bold);
        label->setHitTest(false);
        // Centres the label on its vertex, after the bold font is set because the font decides the
        // size. A 12 x 16 label for vertex (100, 80) is placed at (94, 72).
        label->setPosition(QPointF(pp[i].x, pp[i].y) - QPointF(label->width() / 2, label->height() / 2));
        txts.append(label);
    }
}

void TFPolygonLab::Button45Click()
{
    const int n = int(zant::Round(SpinBox4->value()));
    newPlate(400);
    pp = workbenchPolygon(n);
    finishPlate(Memo2, false);
}

void TFPolygonLab::Button9Click()
{
    // Each label flips its own state; finishPlate creates them together, so they switch as a
    // group.
    for (LabText *label : std::as_const(txts))
        label->setVisible(!label->isVisible());
}

void TFPolygonLab::Button46Click()
{
    // Flips the flag without repainting. The plate on screen keeps its look, and finishPlate reads
    // the new value for the next one.
    centru = !centru;
}

void TFPolygonLab::Button34Click()
{
    newPlate(500);
    Button34->setText(ComboBox3->currentText());
    // The shape is computed for image2Size, while the plate itself has a side of 500.
    pp = catalogueShape(Button34->text(), image2Size.width(), image2Size.height());
    finishPlate(Memo3, true);
}

void TFPolygonLab::ComboBox3Change()
{
    Button34->setText(ComboBox3->currentText());
    Button34Click();
}

void TFPolygonLab::Button35Click()
{
    Button9Click();
}

void TFPolygonLab::PlgMD(LabPicture *sender, QPointF local)
{
    drag.press(sender);
    if (Circle1)
        Circle1->bringToFront();
    corp = sender;
    drag.bc = true;
    const QImage &bitmap = sender->picture();
    const QPoint at{int(local.x()), int(local.y())};
    // Remembers the colour under the press for PlgMM. A fully transparent pixel reads 0, and a
    // point outside the bitmap is set to 0, so neither can start a drag.
    clpx = bitmap.valid(at) ? bitmap.pixel(at) : 0;
}

void TFPolygonLab::PlgMM(LabItem *sender, QPointF local)
{
    drag.cc = sender;
    // Pixels are divided by 3 for display: a pointer at local (150, 60) shows xc=50 and yc=20.
    if (Switch1 && Switch1->isChecked())
        Edit3->setText(QStringLiteral("xc=") + zant::FloatToStr(local.x() / 3) + QStringLiteral("       yc=") +
                       zant::FloatToStr(local.y() / 3));
    // Moves only between PlgMD and PlgMU, and only if the press hit a painted pixel.
    if (drag.bc && clpx != 0)
        drag.move(sender, true);
}

void TFPolygonLab::PlgMU(LabPicture *sender)
{
    drag.bc = false;
    drag.brgl = false;
    sender->bringToFront();
    // The hanging test runs only for a picture released while it is a child of Rect1; elsewhere a
    // release just ends the drag.
    if (Rect1 && sender->parentItem() == Rect1)
        hangingTest(sender);
}

void TFPolygonLab::plgDC(LabPicture *sender)
{
    // Undoes the raise made by PlgMU, then clears the drag flags so that later mouse moves do not
    // carry the picture along.
    sender->sendToBack();
    drag.clearFlags();
}
