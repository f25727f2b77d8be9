#include "summarycore.h"

#include "shell/resources/resourcelists.h"

namespace zant::shell {

QString summaryExtension(const QString &line)
{
    const qsizetype dot = line.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    const QString ext = line.mid(dot);
    if (ext.contains(QLatin1Char('\\')) || ext.contains(QLatin1Char(':')))
        return QString();
    return ext;
}

bool countsForKind(const QString &line, const QString &kind)
{
    const QString ext = summaryExtension(line);
    return !ext.isEmpty() && kind.contains(ext, Qt::CaseSensitive);
}

QList<KindCount> countKinds(const QStringList &kinds, const QStringList &lines)
{
    QList<KindCount> rows;
    rows.reserve(kinds.size());
    for (const QString &kind : kinds) {
        KindCount row{kind, 0};
        for (const QString &line : lines)
            row.count += countsForKind(line, kind);
        rows << row;
    }
    return rows;
}

QList<KindCount> shownKinds(const QStringList &kinds, const QStringList &lines)
{
    QList<KindCount> rows;
    for (const KindCount &row : countKinds(kinds, lines))
        if (row.count != 0)
            rows << row;
    return rows;
}

QString withoutFirstParentheses(const QString &line)
{
    const qsizetype open = line.indexOf(QLatin1Char('('));
    const qsizetype close = line.indexOf(QLatin1Char(')'));
    if (open < 0 || close <= open)
        return line;
    return line.left(open) + line.mid(close + 1);
}

QStringList listKind(const QString &kind, const QStringList &lines)
{
    QStringList listed;
    if (kind.isEmpty())
        return listed;
    for (const QString &line : lines)
        if (countsForKind(line, kind))
            listed << withoutFirstParentheses(line);
    return listed;
}

std::optional<int> pagePairOfLine(const QString &line)
{
    const int page = linePage(line);
    if (page < 0)
        return std::nullopt;
    return (page + 2) / 2;
}

} // namespace zant::shell
