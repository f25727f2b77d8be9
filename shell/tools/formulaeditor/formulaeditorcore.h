#pragma once
// What the formula editor window decides without widgets: the crop of a captured
// formula picture.

#include <QImage>

namespace zant::shell {

// The strip at the right of a capture that the crop never looks at, and how far
// right of the left edge found the kept picture starts.
inline constexpr int kCaptureIgnoredRight = 80;
inline constexpr int kCaptureLeftShift = 15;

// The formula editor's crop: TrimBmp that ignores the rightmost 80 pixel columns
// and starts 15 pixels right of the left edge it finds. A capture too small to
// scan, or without content, comes back uncropped; never an empty rectangle.
QImage cropCapture(const QImage &capture);

} // namespace zant::shell
