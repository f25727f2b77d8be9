#pragma once
// The size of the screen the windows are placed on: the primary screen's available
// area, or 1280 x 800 when the program runs without a screen.

#include <QSize>

namespace zant {

QSize screenSize();

} // namespace zant
