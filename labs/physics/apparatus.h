#pragma once
// Pictures of the apparatus the spring lab works show, drawn by the program: the
// stand with its arm, the slotted weight with its hook, the blank scale.

#include <QImage>
#include <QSize>

namespace zant::labs::physics {

// A stand: base plate, upright rod and an arm along the top from which the spring
// hangs at x = springX (picture pixels); armY is the arm's lower edge.
QImage standPicture(const QSize &size, double springX, double armY);
// A slotted weight with its hook at the top centre.
QImage weightPicture(const QSize &size);

} // namespace zant::labs::physics

namespace zant::labs::physics {

// The rod the body hangs from, and the marked cube.
QImage rodPicture(const QSize &size);
QImage cubePicture(const QSize &size);

} // namespace zant::labs::physics
