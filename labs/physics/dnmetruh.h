#pragma once
// TDNMetruH: the horizontal spring dynamometer as a lab canvas control. A ring at
// the left, the coil whose length is the control's width (30 pixels per newton),
// the housing `image5` with its scale, an invisible hook handle `image8`, and the
// rod `rct` carrying the hook ring `cr2` that a load is hung from.

#include "dynamometer.h"
#include "labframe.h"

namespace zant::labs::physics {

class TDNMetruH : public zant::instruments::LabPicture {
    Q_OBJECT
public:
    explicit TDNMetruH(QGraphicsItem *parent = nullptr);

    double Pn() const { return m.fpn; }
    void SetPn(double x);
    double dph() const { return m.fdph; }
    void SetDph(double x);
    const DnmModel &model() const { return m; }

    zant::instruments::LabPicture *image5 = nullptr;
    zant::instruments::LabItem *image8 = nullptr;
    LabShape *cr1 = nullptr;
    LabShape *rct = nullptr;
    LabShape *cr2 = nullptr;

    // The handlers of the two handles, X in the handle's own coordinates.
    void hookPress(double X);
    void hookMove(double X);
    void hookRelease();
    void housingPress(double X);
    void housingMove(double X);
    void housingRelease();

private:
    void apply(); // width, coil, rod and handle from the model

    DnmModel m;
    QImage coil;
    QImage housing;
    double xf = 0;
    double yf = 0;
};

} // namespace zant::labs::physics
