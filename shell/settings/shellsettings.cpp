#include "shellsettings.h"

#include "shared/core/settings.h"

#include <QSettings>

namespace zant::shell {

QSettings &settingsFile()
{
    return zant::programSettings();
}

namespace {
QSettings &store()
{
    return settingsFile();
}

int intSetting(const char *key, int fallback, int lo, int hi)
{
    bool ok = false;
    const int v = store().value(QLatin1String(key)).toInt(&ok);
    return ok && v >= lo && v <= hi ? v : fallback;
}
} // namespace

uint8_t textbookShift()
{
    return static_cast<uint8_t>(intSetting("textbook/shift", kDefaultTextbookShift, 1, 255));
}

uint16_t rosterOffset()
{
    return static_cast<uint16_t>(intSetting("roster/offset", kDefaultRosterOffset, 1, 65535));
}

QString imageEditorCommand()
{
    return store().value(QStringLiteral("commands/imageEditor")).toString();
}

QString browserCommand()
{
    return store().value(QStringLiteral("commands/browser")).toString();
}

} // namespace zant::shell
