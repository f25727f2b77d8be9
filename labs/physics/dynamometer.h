#pragma once
// The horizontal spring dynamometer's rules without the canvas: the force Pn and
// the stretch dph, the spring's length (the control's width), where the rod and
// the hook handle stand, both drags, and its drawings (the coil and the housing's
// scale). Lengths are the control's pixels; 30 pixels per newton.

#include <QImage>
#include <QSizeF>

namespace zant::labs::physics {

class DnmModel {
public:
    static constexpr double La = 150;      // rest length
    static constexpr double PerNewton = 30; // pixels per newton

    double width = La;
    double fpn = 0;   // Pn
    double fdph = 0;  // dph
    double rodX = La; // the rod leaves the spring's right end
    double hookX = La; // the hook handle image8
    bool b = false;
    double xp = 0;
    int coilDraws = 1; // the constructor draws the coil once

    double forceLength() const { return La + PerNewton * fpn; }

    // Pn: a new force puts the spring back to rest; the same value changes nothing.
    bool setPn(double x);
    // dph: a stretch is accepted up to 30 Pn; the same value changes nothing.
    bool setDph(double x);

    // The hook's drag: the spring follows the mouse; on release it settles at the
    // force's length. The width never drops below La (a shorter spring has no coil).
    void hookPress(double X);
    void hookMove(double X);
    void hookRelease();
    // The housing's drag: the spring stretches until it carries the force, then the
    // whole instrument moves; returns how far the instrument moves along its own x.
    void housingPress(double X);
    double housingMove(double X);
    void housingRelease();

private:
    void setWidth(double w);
};

// The coil: n turns, thickness (at most 20), amplitude 22, the pointer at the right
// end; a picture 20 pixels long or less gets no coil.
void DrawArcSinH(QImage &bitmap, const QSizeF &size, int n, double thickness);
// The housing: 101 ticks from x = La every 3 pixels, lower marks every newton, the
// rounded outline.
void DrawHousingScale(QImage &bitmap, const QSizeF &size);

} // namespace zant::labs::physics
