#include "cellnavigation.h"

#include "teditm.h"
#include "shared/ui/named.h"

#include <QButtonGroup>
#include <QRegularExpression>
#include <QToolButton>

namespace zant::crosscell {

namespace {

// Common to every variant. Only a printable character replaces a read-only
// cell's letter: releasing Shift or an arrow key must not blank it.
void takeKey(TeditM *cell, const QString &keyChar)
{
    if (cell->isReadOnly() && keyChar.size() == 1 && keyChar.at(0).isPrint())
        cell->setText(keyChar);
    cell->selectAll();
}

} // namespace

DirectionButtons createDirectionButtons(QWidget *window)
{
    auto *across = zant::named<QToolButton>("SB1", window);
    across->setText(QStringLiteral("H"));
    across->setCheckable(true);
    auto *down = zant::named<QToolButton>("SB2", window);
    down->setText(QStringLiteral("V"));
    down->setCheckable(true);
    auto *group = new QButtonGroup(window);
    group->setExclusive(true);
    group->addButton(across);
    group->addButton(down);
    across->setChecked(true);
    return {across, down};
}

Direction typingDirection(const QWidget *window)
{
    if (!window)
        return Direction::None;
    const auto *across = window->findChild<QAbstractButton *>(QStringLiteral("SB1"));
    const auto *down = window->findChild<QAbstractButton *>(QStringLiteral("SB2"));
    if (across && across->isChecked())
        return Direction::Across;
    if (down && down->isChecked())
        return Direction::Down;
    return Direction::None;
}

void advanceInGrid(TeditM *cell, const QString &keyChar, Direction direction, int columns, int rows)
{
    takeKey(cell, keyChar);
    if (!cell->objectName().startsWith(QLatin1Char('E')))
        return;
    static const QRegularExpression name(QStringLiteral("^ED_(\\d{1,6})_(\\d{1,6})$"));
    const QRegularExpressionMatch m = name.match(cell->objectName());
    if (!m.hasMatch())
        return;
    int x = m.captured(1).toInt();
    int y = m.captured(2).toInt();
    if (direction == Direction::Across && x < columns - 1)
        ++x;
    else if (direction == Direction::Down && y < rows - 1)
        ++y;
    else
        return;
    if (auto *next = cell->window()->findChild<TeditM *>(QStringLiteral("ED_%1_%2").arg(x).arg(y)))
        next->setFocus(Qt::OtherFocusReason);
}

void advanceInList(TeditM *cell, const QString &keyChar, Direction direction, const QList<QWidget *> &components,
                   int cellsPerColumn)
{
    takeKey(cell, keyChar);
    const qsizetype index = components.indexOf(cell);
    if (index < 0 || direction == Direction::None)
        return;
    const qsizetype next = index + (direction == Direction::Across ? cellsPerColumn : 1);
    if (next >= 0 && next < components.size() && components[next])
        components[next]->setFocus(Qt::OtherFocusReason);
}

} // namespace zant::crosscell
