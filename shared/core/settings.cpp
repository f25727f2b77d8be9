#include "settings.h"

#include <QSettings>

namespace zant {

QSettings &programSettings()
{
    static QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZANT"),
                       QStringLiteral("Zant"));
    return s;
}

} // namespace zant
