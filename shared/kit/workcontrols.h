#pragma once
// What the work of a creator window is made of, as its unsaved-work guard reads it:
// the controls that hold it (line edits, text and rich editors, spin boxes, tick and
// option boxes, combo boxes, lists and grids, also those shown in a graphics view),
// what each of them holds, and the parts of it that the guard's table names.

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <utility>

class QAbstractItemView;
class QLineEdit;
class QModelIndex;
class QWidget;

namespace zant::kit {

// Object-name patterns of the guard's table ('*' for any text), each matching a whole
// name.
using NamePatterns = QList<QRegularExpression>;
NamePatterns namePatterns(const QStringList &patterns);

// True when w, or a control around it inside window (its parent; for a control shown
// in a graphics view, the view), is named by one of the patterns.
bool namedWithin(QWidget *window, QWidget *w, const NamePatterns &patterns);

// A part of the work: the controls its patterns name (every control when it has only
// "!" patterns) but those its "!" patterns name; the whole work without patterns.
class WorkScope {
public:
    explicit WorkScope(const QStringList &patterns = {});
    bool whole() const { return m_named.isEmpty() && m_left.isEmpty(); }
    bool contains(QWidget *window, QWidget *w) const;

private:
    NamePatterns m_named, m_left;
};

// The controls of a window that hold its work, leaving out its path box, read-only
// editors, editors the window hides and the controls that are no part of the work.
class WorkReader {
public:
    // aside: the controls that are no part of the work, "name" patterns or
    // "grid:column" for one column of a grid.
    WorkReader(QWidget *window, QLineEdit *pathBox, const QStringList &aside);

    // In the window's order; the spin boxes that set up a new work only withSetup.
    QList<QWidget *> controls(bool withSetup) const;
    static bool isSetup(const QWidget *w);
    // What a control holds, as text (a tick "1" or "0"; a grid its cells row by row),
    // and as the guard compares it (formatting and pictures of a rich editor too).
    QString text(QWidget *w) const;
    QByteArray digest(QWidget *w) const;

private:
    bool holdsWork(QWidget *w) const;
    QList<QModelIndex> cells(QAbstractItemView *view) const;

    QPointer<QWidget> m_window;
    QPointer<QLineEdit> m_pathBox;
    NamePatterns m_aside;
    QList<std::pair<NamePatterns, int>> m_asideColumns;
};

} // namespace zant::kit
