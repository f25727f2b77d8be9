#pragma once
// Windows built on first use: the start-up builds only the windows it shows.

#include <QPointer>

namespace zant {

// The window a run-wide pointer holds, built (and left hidden) the first time it is
// wanted.
template <typename Window>
Window *onDemand(QPointer<Window> &holder)
{
    if (!holder)
        holder = new Window;
    return holder.data();
}

} // namespace zant
