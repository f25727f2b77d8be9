#include "mediatime.h"

#include <algorithm>

namespace zant::media {

qint64 wholeSeconds(qint64 ms)
{
    return ms <= 0 ? 0 : ms / 1000;
}

QString clockText(qint64 seconds)
{
    seconds = std::max<qint64>(seconds, 0);
    const qint64 h = seconds / 3600;
    const qint64 n = (seconds / 60) % 60;
    const qint64 s = seconds % 60;
    return QStringLiteral("%1:%2:%3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(n, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

QString timeText(qint64 positionMs, qint64 durationMs)
{
    return clockText(wholeSeconds(positionMs)) + QStringLiteral(" / ")
        + clockText(wholeSeconds(durationMs));
}

QString addressFromPath(const QString &path)
{
    QString a = path;
    a.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return a;
}

QUrl urlFromAddress(const QString &address)
{
    if (address.isEmpty())
        return {};
    return QUrl::fromLocalFile(address);
}

qint64 steppedPosition(qint64 positionMs, qint64 deltaMs, qint64 durationMs)
{
    qint64 p = positionMs + deltaMs;
    if (durationMs > 0)
        p = std::min(p, durationMs);
    return std::max<qint64>(p, 0);
}

} // namespace zant::media
