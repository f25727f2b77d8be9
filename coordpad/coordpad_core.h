#pragma once
// The coordinate pad's rules that need no window: the picture's pixel size at a
// screen scale and the caption text of a mouse position.

#include <QSize>
#include <QString>

namespace coordpad {

inline constexpr int kPictureSide = 500;

// A missing screen scale (0 or less) counts as 1.
double effectiveScale(double screenScale);
// Round(500 * scale) by Round(500 * scale), halves to even.
QSize bitmapSize(double screenScale);
// "x : y" in the general number format, with the given decimal separator.
QString positionCaption(double x, double y, QChar decimalPoint = QLatin1Char('.'));

} // namespace coordpad
