/*
 * Computes the pad's bitmap size and caption text without keeping state. A scale of 1.5 gives 750
 * by 750 pixels, and 0 falls back to 500 by 500.
 */
#include "coordpad_core.h"

#include "shared/core/numtext.h"

namespace coordpad {

double effectiveScale(double screenScale)
{
    return screenScale > 0 ? screenScale : 1.0;
}

QSize bitmapSize(double screenScale)
{
    const double s = effectiveScale(screenScale);
    const int side = int(zant::Round(kPictureSide * s));
    return {side, side};
}

QString positionCaption(double x, double y, QChar decimalPoint)
{
    QString sx = zant::FloatToStr(x);
    QString sy = zant::FloatToStr(y);
    // With a comma, 1.5 and 2 become "1,5 : 2".
    if (decimalPoint != QLatin1Char('.')) {
        sx.replace(QLatin1Char('.'), decimalPoint);
        sy.replace(QLatin1Char('.'), decimalPoint);
    }
    return sx + QStringLiteral(" : ") + sy;
}

} // namespace coordpad
