#pragma once
// The arithmetic of the resource summary: the extension of a resource line, whether
// a line counts for a kind of the type list, the count per kind, the listing of a
// kind and the page pair a listed line leads to. No widgets.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zant::shell {

// The text from the line's last "." to its end; empty when the line has no "." or a
// "\" or ":" stands after that dot ("p004\Lecture.pdf" -> ".pdf", "a.b\c" -> "").
QString summaryExtension(const QString &line);

// A line counts for a kind (a type-list item "label|masks") when it has an extension
// and that extension occurs in the item's text, compared with case.
bool countsForKind(const QString &line, const QString &kind);

struct KindCount {
    QString kind;
    int count = 0;
};

// One row per kind, in type-list order, with the number of lines that count for it.
QList<KindCount> countKinds(const QStringList &kinds, const QStringList &lines);
// The rows whose count is not zero, in the same order.
QList<KindCount> shownKinds(const QStringList &kinds, const QStringList &lines);

// The line with its first parenthesised part cut out when the first ")" comes after
// the first "(": "p004A17(0.25;0.4)cells.pdf" -> "p004A17cells.pdf".
QString withoutFirstParentheses(const QString &line);
// The lines that count for the kind, each without its first parenthesised part; an
// empty kind lists nothing.
QStringList listKind(const QString &kind, const QStringList &lines);

// The page pair of a listed line: (characters 2 to 4 as a page number + 2) div 2;
// nothing when those characters are not a page number.
std::optional<int> pagePairOfLine(const QString &line);

} // namespace zant::shell
