#include "screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace zant {

QSize screenSize()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().size() : QSize(1280, 800);
}

} // namespace zant
