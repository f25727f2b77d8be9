#pragma once
// The screen the windows are placed on, and fitting a window to it.
//
// The available area is the primary screen's work area (without task bars), or
// 1280 x 800 when the program runs without a screen. A window keeps its design size
// whenever that size, with its frame, fits the area; on a smaller screen fitToScreen
// gives it the area's size and puts its content in a scroll area, so every control
// stays reachable. The frame (title bar and borders) is placed inside the area too.

#include <QEvent>
#include <QMargins>
#include <QRect>
#include <QSize>

class QScrollArea;
class QWidget;

namespace zant {

// The area windows may occupy, in screen coordinates.
QRect availableArea();
// The size of availableArea().
QSize screenSize();
// Replaces the screen's available area (tests that play a laptop or a large screen);
// an invalid rect returns to the real screen.
void setAvailableArea(const QRect &area);

// The frame the window system draws around a window of this program: the frame
// that the window manager reports for w once it has one, else the owner window's
// real frame once it is shown, else room for a title bar.
QMargins windowFrameAllowance(const QWidget *w);
// Replaces the reported frames by one frame for every window (tests that play a
// window manager's title bar and borders); null margins return to the reported ones.
void setWindowFrame(const QMargins &frame);

// The width a window needs for its whole title in the window manager's title bar,
// with the bar's icon and buttons.
int titleWidth(const QWidget *w);

// Moves the top-level window w, framed by `frame`, where its frame lies inside the
// available area; a frame larger than the area keeps its top-left corner (the title
// bar) inside. A shown window is placed by its client area; one not shown yet by its
// position, which is the frame's for a window (QWidget::move), unless it already has
// a native window of its own: a window manager may have unframed it since, so it gets
// its client area's place.
void keepInArea(QWidget *w, const QMargins &frame);

// Fits the top-level window w, with the frame `frame` around it, to the available
// area. When w's size with its frame fits, its size stays and the result is null.
// Otherwise w's layout and child controls move into a scroll area (objectName
// "FitScroll") whose content keeps the design size (or the layout's minimum size,
// when w has a layout), and w gets the largest size that fits. A part marked by
// keepWholeWhenFitted has the other pages of its tab widget scroll on their own
// (scroll areas "FitPageScroll") first. In both cases the
// frame, title bar included, is moved inside the area where it would stick out.
// Call it once, after w has its design size, controls and place, before it is
// shown; the one-argument form takes windowFrameAllowance(w) and, once w is shown
// and the window manager's real frame is known, fits and places w again by it (and
// fits it anew when it grew meanwhile, e.g. in its own show handler).
QScrollArea *fitToScreen(QWidget *w, const QMargins &frame);
QScrollArea *fitToScreen(QWidget *w);

// The event a window gets right after fitToScreen has resized it (its controls have
// their new sizes then): the size is the screen's, not the user's.
QEvent::Type windowFittedEvent();

// Marks part, a page of a tab widget, as one that shows whole without scrolling its
// window (a page whose controls would be cut by a scrolled window, such as the
// formula field and its keyboards): when fitToScreen fits the window, the other pages
// of the tab widget scroll on their own, so the window is no larger than this page
// and the rest of it need.
void keepWholeWhenFitted(QWidget *part);

// Makes fitting one rule for every window of the program: from now on each window
// (main windows, tool windows, dialogs, message boxes) is fitted by fitToScreen the
// first time it is shown, before it goes on screen, unless it was fitted already.
// A window the program has not placed (moved) by then is placed too: a dialog or
// message box centred over the window that raised it (its parent's window, else the
// active window), any other window in the middle of the area; either is then moved
// only as far as it must to lie inside the area. A message box is at least as wide
// as its title needs (titleWidth).
// Popups, tool tips, maximized or full-screen windows (the window system sizes those)
// and widgets embedded in a graphics scene are left alone. The program's start and
// the tests' support call it once, with the application made; calling it again does
// nothing.
void fitEveryWindow();

// The size a window's own layout code fills: the scrolled content's size when
// fitToScreen wrapped w, otherwise w's own size. A window that places its controls
// in resizeEvent reads this instead of width() and height().
QSize layoutArea(const QWidget *w);

} // namespace zant
