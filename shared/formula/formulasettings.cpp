/*
 * Reads the formula settings, with a default for each address, and records the browser-emulation
 * value for the running program. The overloads without a parameter pass programSettings() to the
 * ones that take the settings, so both forms follow the same rules.
 */
#include "formulasettings.h"

#include "shared/core/errors.h"
#include "shared/core/settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace zant::formula {

QString defaultMathJaxAddress()
{
    return QUrl::fromLocalFile(QStringLiteral("/usr/share/javascript/mathjax/MathJax.js")).toString();
}

QString mathJaxAddress(const QSettings &settings)
{
    // Trimming comes before the empty test, so a value of blanks alone also falls back to the
    // local copy.
    const QString value = settings.value(QLatin1String(kMathJaxAddressKey)).toString().trimmed();
    return value.isEmpty() ? defaultMathJaxAddress() : value;
}

QString mathJaxAddress()
{
    return mathJaxAddress(programSettings());
}

bool SetPermissions(QSettings &settings)
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // Without a file name the key would name no program, so nothing is written.
    if (program.isEmpty())
        return false;
    const QString key = QLatin1String(kEmulationGroup) + QLatin1Char('/') + program;
    bool ok = false;
    const int current = settings.value(key).toInt(&ok);
    // An absent or non-numeric value leaves ok false and is therefore written over.
    if (ok && current == kEmulationValue)
        return false;
    settings.setValue(key, kEmulationValue);
    // setValue may only change the value in memory; sync writes it out now, so that the status
    // tested next covers the write.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw IoError(QStringLiteral("Setările nu au putut fi scrise: %1").arg(settings.fileName()));
    return true;
}

bool SetPermissions()
{
    return SetPermissions(programSettings());
}

QString mathJaxTutorialAddress()
{
    // The default stands in only for an absent key; a stored empty text is returned as it is.
    return programSettings()
        .value(QLatin1String(kMathJaxTutorialKey),
               QStringLiteral("https://math.meta.stackexchange.com/questions/5020/"
                              "mathjax-basic-tutorial-and-quick-reference"))
        .toString();
}

} // namespace zant::formula
