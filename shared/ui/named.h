#pragma once
// Builds the controls of a window under their field names: every control made from a
// form description carries its field name as its objectName, so tests and other
// windows find it by that name.
//
//   Button1 = zant::named<QPushButton>("Button1", QStringLiteral("Exit"), TopBar);
//   MenuItem3 = zant::namedAction(DespreMenu, QStringLiteral("Despre ZANT"), "MenuItem3");

#include <QAction>
#include <QAnyStringView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QString>
#include <utility>

namespace zant {

// A new W built from args (as `new W(args...)`), named name ("Button1", or a built
// name such as QStringLiteral("irs%1").arg(n)).
template <typename W, typename... Args>
W *named(QAnyStringView name, Args &&...args)
{
    W *w = new W(std::forward<Args>(args)...);
    w->setObjectName(name.toString());
    return w;
}

// A push button with the caption text, named name, that Enter does not press as the
// window's default button.
inline QPushButton *namedButton(QAnyStringView name, const QString &text, QWidget *parent)
{
    auto *b = named<QPushButton>(name, text, parent);
    b->setAutoDefault(false);
    return b;
}

// A new action of menu with the caption text, named name.
inline QAction *namedAction(QMenu *menu, const QString &text, QAnyStringView name)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(name.toString());
    return a;
}

// A new sub-menu of a menu or menu bar with the caption text; the menu and the action
// that opens it are both named name.
template <typename Parent>
QMenu *namedMenu(Parent *parent, const QString &text, QAnyStringView name)
{
    QMenu *m = parent->addMenu(text);
    m->setObjectName(name.toString());
    m->menuAction()->setObjectName(name.toString());
    return m;
}

} // namespace zant
