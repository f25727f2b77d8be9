/*
 * Moves, turns and scales the ruler and protractor on the lab paper, and builds named buttons and
 * spin boxes. Mouse events of the three items arrive at LabInstruments, whose handlers set or
 * clear a flag and leave the movement to one shared DragState. A drag needs a press first, to
 * store the item and the starting point, then moves, then a release that clears the flag. Arrow
 * keys take a separate path, through an event filter placed on a spin box.
 */
#include "labbench.h"

#include "labs/polygonlab/polygongeometry.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>

namespace zant::labs {

void DragState::press(LabItem *item)
{
    // With a null item the old point is kept and cc becomes null, which makes later moves do
    // nothing.
    ppf = item ? item->lastScenePos() : ppf;
    cc = item;
    if (item)
        item->bringToFront();
}

void DragState::move(LabItem *sender, bool flag)
{
    if (!flag || !cc || !sender)
        return;
    // The sender only supplies the pointer position; what moves is cc. The two differ when the
    // paper reports a move while an instrument is dragged.
    const QPointF now = sender->lastScenePos();
    cc->setPosition(cc->position() + (now - ppf));
    // Each event must start from the last point: from (10, 10) to (14, 9) shifts by (4, -1), and
    // without this line the next event would add that travel again.
    ppf = now;
}

void LabInstruments::create(instruments::LabCanvas *canvas, QPointF rulerPos, QObject *context)
{
    using instruments::LabItem;
    // The paper comes first because the protractor and the ruler are created as its children.
    g1 = new instruments::TPlotHmm;
    g1->setObjectName(QStringLiteral("g1"));
    canvas->labScene()->addItem(g1);
    canvas->setClientItem(g1);
    g1->SetFrequency(3);
    // The handlers capture this object, so it has to live as long as both the items and context
    // do; the connections end when context is destroyed.
    QObject::connect(g1, &LabItem::mouseMoved, context, [this] { g1MM(); });

    rpt = new instruments::TRaportor(g1);
    rpt->setObjectName(QStringLiteral("rpt"));
    rpt->setCursor(Qt::PointingHandCursor);
    rpt->setRotationCenter(QPointF(0.5, 1));
    rpt->setVisible(false);
    rpt->bringToFront();
    QObject::connect(rpt, &LabItem::mousePressed, context, [this] { RptMD(); });
    QObject::connect(rpt, &LabItem::mouseMoved, context, [this] { RptMM(rpt); });
    QObject::connect(rpt, &LabItem::mouseReleased, context, [this] { RptMU(); });

    rgl = new instruments::TRiglaMM(g1);
    rgl->setObjectName(QStringLiteral("rgl"));
    rgl->setCursor(Qt::PointingHandCursor);
    rgl->setPosition(rulerPos);
    rgl->setSize(QSizeF(500, 25));
    rgl->setRotationAngle(0);
    rgl->setVisible(false);
    QObject::connect(rgl, &LabItem::mousePressed, context, [this] { RglMD(); });
    QObject::connect(rgl, &LabItem::mouseMoved, context, [this] { RglMM(rgl); });
    QObject::connect(rgl, &LabItem::mouseReleased, context, [this] { RglMU(); });
}

void LabInstruments::RglMD()
{
    drag.press(rgl);
    drag.brgl = true;
}

void LabInstruments::RglMM(LabItem *sender)
{
    drag.move(sender, drag.brgl);
}

void LabInstruments::RglMU()
{
    // Clearing the flag is what ends the drag; cc keeps pointing to the ruler until the next
    // press.
    drag.brgl = false;
    rgl->bringToFront();
    g1->update();
}

void LabInstruments::RptMD()
{
    drag.press(rpt);
    drag.brpt = true;
}

void LabInstruments::RptMM(LabItem *sender)
{
    drag.move(sender, drag.brpt);
}

void LabInstruments::RptMU()
{
    drag.brpt = false;
    rpt->bringToFront();
}

void LabInstruments::g1MM()
{
    // The three calls share ppf, and a move that takes effect sets it to the current point. Should
    // two flags be set at once, the second call finds no travel left and the item is not shifted
    // twice.
    drag.move(g1, drag.bc);
    RglMM(g1);
    RptMM(g1);
}

void LabInstruments::toggleInFront(LabItem *item)
{
    item->setVisible(!item->isVisible());
    item->bringToFront();
}

void LabInstruments::scaleProtractorBy(double step)
{
    const double s = zoomStep(rpt->scaleXY().x(), step);
    rpt->setScaleXY(QPointF(s, s));
}

void LabInstruments::scaleProtractorFromBox(double value)
{
    // Box value 50 is scale 1 and 60 is scale 2; at 41 the formula reaches 0.1, and lower values
    // stay there, so the scale cannot become zero or negative.
    const double s = std::max(0.1, (value - 50) * 0.1 + 1);
    rpt->setScaleXY(QPointF(s, s));
}

double LabInstruments::turn(LabItem *item, double degrees)
{
    item->setRotationAngle(item->rotationAngle() + degrees);
    return item->rotationAngle();
}

namespace {

// Watches a spin box for arrow keys and hands the angle to a callback. As a child of the box it is
// deleted together with it, so the callback must stay valid for the life of the box.
class ArrowKeys : public QObject {
public:
    ArrowKeys(QAbstractSpinBox *box, std::function<void(double)> turn, bool consume)
        : QObject(box), m_turn(std::move(turn)), m_consume(consume)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const double turn = polygonlab::arrowKeyTurn(static_cast<QKeyEvent *>(event)->key());
        // Zero marks a key that is not an arrow; returning false lets the box handle it as usual,
        // so digits can still be typed.
        if (turn == 0)
            return false;
        m_turn(turn);
        return m_consume;
    }

private:
    std::function<void(double)> m_turn;
    bool m_consume;
};

} // namespace

void bindArrowKeys(QAbstractSpinBox *box, std::function<void(double)> turn, bool consume)
{
    box->installEventFilter(new ArrowKeys(box, std::move(turn), consume));
}

double zoomStep(double factor, double step)
{
    // A factor within rounding of the floor is the floor.
    const double next = factor + step;
    // Repeated steps such as 0.2 - 0.1 can end a hair above 0.1; the small margin maps them to
    // exactly 0.1.
    return next < 0.1 + 1e-9 ? 0.1 : next;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QDoubleSpinBox *makeSpin(QWidget *parent, const char *name, double min, double max, double value,
                         double step, int decimals)
{
    auto *s = new QDoubleSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    // Decimals come before the range because the spin box rounds its limits to the decimals in
    // force, and the range before the value because a value outside the current range is clamped.
    s->setDecimals(decimals);
    s->setRange(min, max);
    s->setSingleStep(step);
    s->setValue(value);
    // Typing then reports a value only on Enter or loss of focus, not at every digit.
    s->setKeyboardTracking(false);
    return s;
}

} // namespace zant::labs
