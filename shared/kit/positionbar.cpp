/*
 * Keeps a slider in step with a 64-bit millisecond position by clamping to int.
 */
#include "shared/kit/positionbar.h"

#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace zant::kit {

void setBarDuration(QSlider *bar, qint64 ms)
{
    bar->setMaximum(int(std::clamp<qint64>(ms, 0, INT_MAX)));
}

void followPosition(qint64 position, qint64 duration, QSlider *bar, QTimer *timer)
{
    bar->setValue(int(std::clamp<qint64>(position, 0, INT_MAX)));
    // A duration of 0 counts as unknown and never stops the timer.
    if (duration > 0 && position >= duration) {
        timer->stop();
        bar->setValue(0);
    }
}

} // namespace zant::kit
