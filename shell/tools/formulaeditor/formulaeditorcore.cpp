#include "formulaeditorcore.h"

#include "shared/formula/formulaimage.h"

namespace zant::shell {

QImage cropCapture(const QImage &capture)
{
    return zant::formula::TrimBmp(capture, {kCaptureIgnoredRight, kCaptureLeftShift});
}

} // namespace zant::shell
