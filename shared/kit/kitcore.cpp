#include "kitcore.h"

#include <QStringList>

namespace zant::kit {

QString qtFilter(const QString &filter)
{
    if (filter.isEmpty())
        return QString();
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i < parts.size(); i += 2) {
        const QString desc = parts.at(i).trimmed();
        QString pattern = i + 1 < parts.size() ? parts.at(i + 1).trimmed() : QStringLiteral("*");
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        pattern = pattern.simplified();
        if (desc.endsWith(QLatin1Char(')')) && desc.contains(QLatin1Char('('))) {
            out << desc;
        } else {
            const QString d = desc.isEmpty() ? pattern : desc;
            out << d + QStringLiteral(" (") + pattern + QLatin1Char(')');
        }
    }
    return out.join(QStringLiteral(";;"));
}

QString withExtension(const QString &name, const QString &ext)
{
    if (ext.isEmpty() || name.contains(ext))
        return name;
    return name + ext;
}

QString withExtension(const QString &name, const QString &test, const QString &ext)
{
    if (ext.isEmpty() || (!test.isEmpty() && name.contains(test)))
        return name;
    return name + ext;
}

QString guideMissingMessage(const QString &guideFile)
{
    return guideFile + QStringLiteral(" is missing in the \\RODave\\Helps\\ folder");
}

QPoint screenCentredPos(const QSize &screen, const QSize &window)
{
    // C++ integer division truncates toward zero, as the formula asks.
    return QPoint((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2);
}

double clampZoom(double factor)
{
    return factor < kMinZoom ? kMinZoom : factor;
}

} // namespace zant::kit
