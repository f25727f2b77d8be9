#pragma once
// What the formula editor window decides without widgets: the crop of a captured
// formula picture, the keys of the editor's virtual keyboards and the quick
// reference shown as its help.

#include <QImage>
#include <QList>
#include <QString>

namespace zant::shell {

// The strip at the right of a capture that the crop never looks at, and how far
// right of the left edge found the kept picture starts.
inline constexpr int kCaptureIgnoredRight = 80;
inline constexpr int kCaptureLeftShift = 15;

// The formula editor's crop: TrimBmp that ignores the rightmost 80 pixel columns
// and starts 15 pixels right of the left edge it finds. A capture too small to
// scan, or without content, comes back uncropped; never an empty rectangle.
QImage cropCapture(const QImage &capture);

// One key of a virtual keyboard: the caption shown and the LaTeX it inserts.
struct MathKey {
    QString caption;
    QString latex;
};
struct MathKeyboard {
    QString name; // "numeric", "roman", "greek", "functions", "symbols", "LaTeX"
    QList<MathKey> keys;
};
QList<MathKeyboard> mathKeyboards();

// The help page: a short LaTeX quick reference written as plain HTML (no script,
// nothing loaded from elsewhere).
QString quickReferenceHtml();

} // namespace zant::shell
