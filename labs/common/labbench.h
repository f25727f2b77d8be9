#pragma once
// What the lab windows with drawing instruments share: the drag of a control on
// the lab canvas, the arrow keys of the rotation boxes, the zoom floor and the
// small builders of named controls.

#include "shared/instruments/instruments.h"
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

// The paper, the ruler and the protractor of a lab tab with their drags; the
// handlers carry the names the labs give them.
class LabInstruments {
public:
    instruments::TPlotHmm *g1 = nullptr;
    instruments::TRiglaMM *rgl = nullptr;
    instruments::TRaportor *rpt = nullptr;
    DragState drag;

    // The paper as the canvas' client item at 3 pixels per millimetre; on it the
    // protractor (turning about the middle of its bottom edge, hidden, in front)
    // and the ruler at `rulerPos`, 500 x 25, unturned, hidden. Their pointer events
    // go to the handlers below; `context` holds the connections.
    void create(instruments::LabCanvas *canvas, QPointF rulerPos, QObject *context);

    void RglMD();
    void RglMM(LabItem *sender);
    void RglMU();
    void RptMD();
    void RptMM(LabItem *sender);
    void RptMU();
    // The pointer moves over the paper: a drag goes on outside its control.
    void g1MM();

    // Shows or hides an instrument and brings it to the front.
    static void toggleInFront(LabItem *item);
    // The protractor's scale (x and y alike) changed by step, at least 0.1.
    void scaleProtractorBy(double step);
    // The protractor's scale from a scale box: (value - 50) * 0.1 + 1, at least 0.1.
    void scaleProtractorFromBox(double value);
    // Turns an instrument by `degrees` and returns its new angle.
    static double turn(LabItem *item, double degrees);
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
