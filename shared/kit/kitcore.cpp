#include "kitcore.h"

#include <QDir>
#include <QFileInfo>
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

QString guideMissingMessage(const QString &guideFile, const QString &folder)
{
    return guideFile + QStringLiteral(" is missing in the ") + folder + QStringLiteral(" folder");
}

QString noOpenerMessage(const QString &path)
{
    return QStringLiteral("Niciun program nu a putut deschide ghidul:\n%1\nGhidurile se deschid cu xdg-utils (xdg-open) "
                          "și un cititor de PDF; deschideți-l din acel folder.")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

QPoint screenCentredPos(const QSize &screen, const QSize &window)
{
    // C++ integer division truncates toward zero, as the formula asks.
    return QPoint((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2);
}

namespace {

// Tops for one column of boxes from `top`, `gap` apart, squeezed so that the last
// box ends at `bottom` when they are taller than the space.
QList<int> columnTops(const QList<QSize> &boxes, int top, int bottom, int gap)
{
    QList<int> tops;
    int y = 0;
    for (const QSize &b : boxes) {
        tops << y;
        y += b.height() + gap;
    }
    if (boxes.isEmpty())
        return tops;
    const int lastTop = tops.last();
    const int room = bottom - top - boxes.last().height(); // the highest top the last box may take
    if (lastTop > room && lastTop > 0) {
        const double squeeze = double(qMax(0, room)) / lastTop;
        for (int &t : tops)
            t = int(t * squeeze);
    }
    for (int &t : tops)
        t += top;
    return tops;
}

int widest(const QList<QSize> &boxes)
{
    int w = 0;
    for (const QSize &b : boxes)
        w = qMax(w, b.width());
    return w;
}

} // namespace

QList<QPoint> stackInColumns(const QRect &area, const QList<QSize> &sizes, int gap)
{
    QList<QPoint> corners;
    if (sizes.isEmpty())
        return corners;
    const int right = area.x() + area.width();  // one past the area
    const int bottom = area.y() + area.height();
    // The columns of the plain flow: a new column when the next box would pass the bottom.
    QList<QList<QSize>> columns(1);
    for (const QSize &s : sizes) {
        QList<QSize> &col = columns.last();
        int used = 0;
        for (const QSize &b : col)
            used += b.height() + gap;
        if (!col.isEmpty() && area.y() + used + s.height() > bottom)
            columns.append(QList<QSize>{});
        columns.last() << s;
    }
    int x = area.x();
    int span = 0;
    for (const QList<QSize> &col : columns) {
        span = x + widest(col) - area.x();
        x += widest(col) + gap;
    }
    if (span > area.width() && columns.size() > 1) {
        // Too many for the area: as many columns as fit side by side, dealt evenly.
        const int boxWidth = widest(sizes);
        const int fit = qMax(1, (area.width() + gap) / qMax(1, boxWidth + gap));
        const int n = int(sizes.size());
        const int perColumn = (n + fit - 1) / fit;
        columns.clear();
        for (int i = 0; i < n; i += perColumn)
            columns.append(sizes.mid(i, perColumn));
    }
    x = area.x();
    for (const QList<QSize> &col : columns) {
        const QList<int> tops = columnTops(col, area.y(), bottom, gap);
        for (int i = 0; i < col.size(); ++i) {
            // A box wider than the space left keeps to the area when it can.
            const int left = qMax(area.x(), qMin(x, right - col[i].width()));
            corners << QPoint(left, qMax(area.y(), tops[i]));
        }
        x += widest(col) + gap;
    }
    return corners;
}

double clampZoom(double factor)
{
    return factor < kMinZoom ? kMinZoom : factor;
}

} // namespace zant::kit
