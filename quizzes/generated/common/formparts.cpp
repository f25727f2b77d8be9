/*
 * Small builders that create named controls on a given parent and return them ready for a layout.
 */
#include "quizzes/generated/common/formparts.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

namespace zant::generated {

QPushButton *button(QWidget *parent, const char *name, const QString &caption, int pixelSize)
{
    auto *b = zant::namedButton(name, caption, parent);
    if (pixelSize > 0) {
        QFont f = b->font();
        f.setPixelSize(pixelSize);
        b->setFont(f);
    }
    return b;
}

QSpinBox *spin(QWidget *parent, const char *name, int low, int high, int value)
{
    auto *s = zant::named<QSpinBox>(name, parent);
    // The range goes first because setValue clamps to the range in force: with QSpinBox's default
    // of 0 to 99, a value of 150 would be stored as 99.
    s->setRange(low, high);
    s->setValue(value);
    return s;
}

std::pair<QWidget *, QHBoxLayout *> barOn(QWidget *host, const char *name, int left, int top, int right,
                                          int bottom)
{
    auto *bar = zant::named<QWidget>(name, host);
    // Constructing the row on bar installs it as bar's layout, so bar owns it.
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(left, top, right, bottom);
    return {bar, row};
}

void addAll(QBoxLayout *row, std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets)
        row->addWidget(w);
}

} // namespace zant::generated
