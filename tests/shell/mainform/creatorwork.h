#pragma once
// What the tests of the creators' unsaved work share on a demo session: opening a
// builder of the "Resource builders" menu (empty, or with its demo sample loaded),
// reaching its controls as a user would, putting work into it and telling whether that
// work is still there.

#include "shared/kit/unsavedwork.h"
#include "shared/ui/dialogs.h"
#include "tests/shell/mainform/demosession.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

class QAbstractButton;

namespace zant::shell::test {

// A teacher's demo session for each test function, with every kind registered, the
// program's settings in a folder of the test's own, shown messages recorded and file
// dialogs answered from a queue (an empty queue cancels them).
class CreatorSession {
public:
    void initTestCase();
    void cleanupTestCase();
    void init(int spreads);
    void cleanup();
    QString file(const QString &rel) const { return m_session.file(rel); }

    QStringList messages;
    std::deque<QString> answers;
    QList<zant::FileDialogRequest> requests;

private:
    QTemporaryDir m_config;
    DemoSession m_session;
};

// Opens the builder of the menu entry `component` and returns its window (nullptr when
// it did not open). With a sample (a file name of the demo samples) it is then loaded
// through the window's own load button, its open dialog answered by `answers`.
QWidget *openBuilder(const QString &component);
QWidget *openBuilderWithSample(const QString &component, const QString &sample, std::deque<QString> &answers);

// The demo sample of a creator's kind ("" when there is none).
QString sampleOf(const QString &windowClass);

// Brings the page (of a tab control) that holds w to the front, as a user would.
void showPageOf(QWidget *w);

// The editors of a window that a user could type into (on any page of its tab
// controls): text editors first, then line boxes, each in the window's order.
QList<QWidget *> typingTargets(QWidget *window);

// Types into the window's editors until its work counts as unsaved; the editor typed
// into last (the test fails when none was found).
QWidget *editSomething(QWidget *window);
// The same without failing: nullptr when nothing typed counts as unsaved (what the
// editors hold is nothing its file keeps).
QWidget *typeSomething(QWidget *window);

// The buttons of a window that do something when pressed: push and tool buttons,
// not the tick and option boxes (those are choices) nor the parts of a tab bar,
// toolbar or grid. Each with a name that tells it apart.
QList<QAbstractButton *> actionButtons(QWidget *window);
QString buttonName(QAbstractButton *b);

// Shows the page of the window's button `name` and, when it is still not there to
// press, presses the window's other buttons until it is (not those that the guard's
// table names: they save, load or replace the work).
QAbstractButton *reachButton(QWidget *window, const QString &name);

// Every replacing button of every builder of the "Resource builders" menu.
struct ReplacingRow {
    QString component;
    QString windowClass;
    zant::kit::ReplacingButton button;
};
QList<ReplacingRow> replacingRows();

// Work put into a creator by hand: every control of its work (workControls) that a
// user could change gets a mark typed at its end, a tick toggled, another entry
// chosen, a grid cell a mark added. What each control then holds is remembered;
// lost() names the controls whose mark is gone or whose choice changed.
class TypedWork {
public:
    // Puts work into the controls of window that `wanted` lets through and that were
    // not filled yet; returns how many it changed.
    int fill(QWidget *window, const std::function<bool(QWidget *)> &wanted = {});
    // The controls (by name) whose typed work is no longer in the window.
    QStringList lost(QWidget *window) const;

private:
    struct Expect {
        QPointer<QWidget> control;
        QString name;
        QString mark;  // typed text that must stay in it
        QString exact; // else, what it must hold
    };
    QList<Expect> m_expected;
    QList<QPointer<QWidget>> m_filled;
    int m_count = 0;
};

// What every control of a window's work holds, to tell that nothing changed.
QStringList workSnapshot(QWidget *window);

// Closes every modal dialog other than the unsaved-work question (whose answer
// belongs to QuestionAnswerer) as its Cancel would, and every top-level window
// that opens while it lives, the watched window aside.
class DialogCloser : public QObject {
public:
    explicit DialogCloser(QWidget *keep);
    // Closes the windows opened since it was made (the timer does it too).
    void sweep();
    QStringList closed; // the titles of what it closed

private:
    QPointer<QWidget> m_keep;
    QList<QPointer<QWidget>> m_before;
    QTimer m_timer;
};

} // namespace zant::shell::test
