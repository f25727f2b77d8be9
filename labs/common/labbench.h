#pragma once
// What the lab windows with drawing instruments share: the drag of a control on
// the lab canvas, the arrow keys of the rotation boxes, the zoom floor and the
// small builders of named controls.

#include "shared/instruments/labcanvas.h"

#include <QPointF>
#include <QPointer>
#include <functional>

class QAbstractSpinBox;
class QDoubleSpinBox;
class QPushButton;
class QWidget;

namespace zant::labs {

using instruments::LabItem;

// Dragging: a press stores the pointer and the control, a move shifts the control
// by the pointer's travel since the last step, a release ends it. The pointer is
// taken in scene coordinates, which are the canvas' own pixels, so the travel is
// the travel on screen.
struct DragState {
    QPointF ppf;               // pointer at the last step
    QPointer<LabItem> cc;      // the control being moved
    bool brgl = false;         // the ruler is dragged
    bool brpt = false;         // the protractor is dragged
    bool bc = false;           // a picture is dragged

    // Mouse down on `item`: ppf, cc, front; the caller sets its flag.
    void press(LabItem *item);
    // Mouse move reported by `sender`: when `flag`, cc moves.
    void move(LabItem *sender, bool flag);
    void clearFlags() { brgl = brpt = bc = false; }
};

// Arrow keys in a rotation box call turn(degrees): Right +1, Up +0.1, Left -1,
// Down -0.1. With `consume` the key does nothing else (the instrument's own
// angle box, which the turn writes back); otherwise the box still steps its own
// value.
void bindArrowKeys(QAbstractSpinBox *box, std::function<void(double)> turn, bool consume);

// A zoom factor changed by `step`, never below 0.1.
double zoomStep(double factor, double step);

// A push button named `name` with `caption`.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption);
// A spin box named `name`: range, value, step and decimals.
QDoubleSpinBox *makeSpin(QWidget *parent, const char *name, double min, double max, double value,
                         double step = 1, int decimals = 0);

} // namespace zant::labs
