#pragma once
// The hanging-spring apparatus on the lab canvas, shared by the spring lab works:
// the stand picture `Image2` carrying the scale or ruler `Image3`, the spring
// `Image1` and the weight `Image4` with its tag `Text1`.

#include "springdrawing.h"
#include "springlab.h"

#include "shared/instruments/labcanvas.h"

namespace zant::labs::physics {

struct SpringStandLayout {
    QSize stand{573, 848};
    double standScale = 0.9;
    QRectF scale;            // Image3 in the stand's coordinates
    QPointF spring;          // Image1's top-left
    double springWidth = 137;
    QSize weight{109, 123};
};

class SpringStand {
public:
    SpringStand(QGraphicsScene *scene, const SpringStandLayout &layout);

    zant::instruments::LabPicture *Image2 = nullptr;
    zant::instruments::LabPicture *Image3 = nullptr;
    zant::instruments::LabPicture *Image1 = nullptr;
    zant::instruments::LabPicture *Image4 = nullptr;
    zant::instruments::LabText *Text1 = nullptr;

    // Draws the spring for a hanging (k > 0): picture height, the coil with 5
    // turns and thickness `thickness`, the weight under the pointer at its scale.
    void hang(const SpringHanging &hanging, double thickness, SpringPointer pointer);
    // The bitmaps behind the pictures (the scale's marks accumulate in scaleBitmap).
    QImage springBitmap;
    QImage scaleBitmap;
    void showScale() { Image3->setPicture(scaleBitmap); }
    // Centres the tag on the weight (after its text changed).
    void centreTag();
};

} // namespace zant::labs::physics
