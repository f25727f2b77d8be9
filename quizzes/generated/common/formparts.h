#pragma once
// The small builders the forms of the generated kinds (cloned problems, dynamic crossword)
// are written with, beside zant::named: a push button that never acts as the default
// button, a spin box with its range and value, a bar with its row, a row filled with
// controls in order.

#include "shared/ui/named.h"

#include <QString>

#include <initializer_list>
#include <utility>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QSpinBox;
class QWidget;

namespace zant::generated {

// A push button `name` on parent that Enter never presses; pixelSize > 0 sets its font size.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, int pixelSize = 0);
// A spin box `name` on parent holding value in [low, high].
QSpinBox *spin(QWidget *parent, const char *name, int low, int high, int value);
// A bar `name` on host and its left-to-right row, with these margins.
std::pair<QWidget *, QHBoxLayout *> barOn(QWidget *host, const char *name, int left, int top, int right,
                                          int bottom);
// Adds the widgets to row, in this order.
void addAll(QBoxLayout *row, std::initializer_list<QWidget *> widgets);

} // namespace zant::generated
