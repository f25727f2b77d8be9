#pragma once
// Following the example of a creator's guide in the real creator window, as a user
// reads it: the example's text and its numbered steps, the order in which a table of
// steps meets the example, and one run of an example with what a user does for its
// steps (typing into the named editors, clicking the named buttons, choosing files,
// dragging boxes), every question and message the window shows kept.
//
// The helpers check with QVERIFY/QCOMPARE; callers follow them with
//     if (QTest::currentTestFailed()) return;

#include "tests/support/testsupport.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

namespace zant::test {

// The example of a guide source: the lines after its "## Exemplu" heading, up to the
// next heading.
QString guideExample(const QString &source);

// The numbered steps of an example ("1. ..."), each as its range [first, end) of the
// example's text; a bulleted line belongs to the step above it.
struct TextRange {
    int first = 0;
    int end = 0;
};
QList<TextRange> numberedSteps(const QString &example);

class ExampleRun;

// One step of an example's table: the words of the example it stands for and what a
// user does for them (empty: nothing to do in the window, as for a remark).
struct GuideStep {
    QString words;
    std::function<void(ExampleRun &)> act;
};

// Puts the steps in the order the example gives their words. Fails the test unless
// each step's words stand in the example exactly once and every numbered step of the
// example holds the words of one step at least.
void orderByExample(const QString &example, std::vector<GuideStep> &steps);

// A creator window opened from its "Resource builders" entry, and what a user does in
// it. Questions about unsaved work are answered "Discard" and counted: once the user
// has done some work, a step that asks one fails, for the example then makes the user
// choose between keeping and losing it.
class ExampleRun {
public:
    ExampleRun(Workspace &ws, const QString &component);
    ~ExampleRun();

    Workspace &ws;
    QWidget *window() const { return m_window; }

    // Does the step and checks what it asked.
    void follow(const GuideStep &step);

    // The control named `name` in the window (also on a graphics scene of it), shown
    // and enabled as a user needs it; fails the test otherwise.
    QWidget *control(const QString &name) const;
    template <typename T>
    T *control(const QString &name) const
    {
        T *c = qobject_cast<T *>(control(name));
        if (!c && !QTest::currentTestFailed())
            QTest::qFail(qPrintable(QStringLiteral("control %1 is not of the expected kind").arg(name)), __FILE__,
                         __LINE__);
        return c;
    }

    // Replaces what the editor (a line, text or rich editor) holds by typing text.
    void type(const QString &editor, const QString &text);
    void type(QWidget *editor, const QString &text);
    // Types text at the end of what the editor holds.
    void typeAtEnd(const QString &editor, const QString &text);
    // Empties the editor (select all, Delete).
    void erase(const QString &editor);
    // Types the number into a spin box.
    void number(const QString &spinBox, int value);
    void click(const QString &button);
    void doubleClick(const QString &name);
    // A click at a place of a control, with the keys held (a crossword cell's corner).
    void clickAt(QWidget *control, const QPoint &at, Qt::KeyboardModifiers keys = Qt::NoModifier);
    // Types text where the focus is, as it is (a crossword cell takes its letter).
    void keys(QWidget *focused, const QString &text);
    // Clicks the tick box when it does not show `on`.
    void tick(const QString &box, bool on);
    // Clicks the tab of a tab control that carries the caption.
    void tab(const QString &tabs, const QString &caption);
    // Double-clicks a cell of a grid and types the text into its editor.
    void cell(const QString &grid, int row, int column, const QString &text);
    // The next file dialog answers `file` (under the workspace).
    void answerDialog(const QString &file);
    // The file dialog the click opens answers `file` (under the workspace).
    void choose(const QString &button, const QString &file);
    // The save dialog the click opens answers `name` (in the workspace); the file is
    // then written.
    void saveAs(const QString &button, const QString &name);
    // Pastes the picture on a line of its own at the end of the rich editor.
    void pastePicture(const QString &editor, const QImage &picture);
    // Drags the control with the mouse so that its top left lands on `to` (in its
    // parent's coordinates).
    void drag(QWidget *control, const QPoint &to);
    // The message was shown (and is taken off the list of messages still unexplained).
    void expectMessage(const QString &text);

    // The last file a save step wrote.
    QString saved() const { return m_saved; }

private:
    QPointer<QWidget> m_window;
    QuestionAnswerer m_answers{QMessageBox::Discard};
    bool m_worked = false; // the user has typed, ticked, chosen or pasted something
    QString m_saved;
};

// A picture for the examples: a grid of cols x rows cells (a table from a textbook),
// or a plain picture when both are 0.
QImage examplePicture(int cols, int rows, const QSize &cell = QSize(50, 20));

// Text compared as a reader sees it: runs of blanks and line breaks as one blank,
// none at either end.
QString seen(const QString &text);

} // namespace zant::test
