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
    ppf = item ? item->lastScenePos() : ppf;
    cc = item;
    if (item)
        item->bringToFront();
}

void DragState::move(LabItem *sender, bool flag)
{
    if (!flag || !cc || !sender)
        return;
    const QPointF now = sender->lastScenePos();
    cc->setPosition(cc->position() + (now - ppf));
    ppf = now;
}

namespace {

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
    s->setDecimals(decimals);
    s->setRange(min, max);
    s->setSingleStep(step);
    s->setValue(value);
    s->setKeyboardTracking(false);
    return s;
}

} // namespace zant::labs
