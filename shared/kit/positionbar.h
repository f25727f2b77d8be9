#pragma once
// The position bar of the windows that play a recording: a slider in milliseconds
// that a timer moves while the recording plays.

#include <QtGlobal>

class QSlider;
class QTimer;

namespace zant::kit {

// Sets the bar's maximum to a duration in milliseconds (kept within int).
void setBarDuration(QSlider *bar, qint64 ms);

// One tick of the bar's timer: the bar takes the position; once the position has
// reached the known duration the timer stops and the bar goes back to 0.
void followPosition(qint64 position, qint64 duration, QSlider *bar, QTimer *timer);

} // namespace zant::kit
