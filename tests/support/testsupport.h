#pragma once
// What every window test shares: a workspace in a temporary current directory with
// the program's folder tree, the recording launcher, the message and file-dialog
// seams, a fixed generator seed and the role switch; finding named controls; and
// small file helpers.
//
// Helpers that check something use QVERIFY/QCOMPARE; callers follow them with
//     if (QTest::currentTestFailed()) return;
// so a failed check inside a helper stops the test.

#include "shared/core/launcher.h"
#include "shared/ui/dialogs.h"

#include <QByteArray>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>

namespace zant::test {

// How long a test waits for what a busy machine may be slow to do (a window shown,
// placed or closed, a focus moved): waits end as soon as their condition holds.
inline constexpr int kSlowWaitMs = 60000;

class Workspace {
public:
    // Makes the temporary folder the current directory, creates the folder tree,
    // installs a RecordingLauncher, a message sink, a file-dialog hook and sets the
    // generator seed; the role is the teacher's until setStudent().
    explicit Workspace(quint32 seed = 12345);
    ~Workspace();
    Workspace(const Workspace &) = delete;
    Workspace &operator=(const Workspace &) = delete;

    QString root() const { return m_dir.path(); }
    // An absolute path under the workspace ("a/b.txt" or "\\a\\b.txt").
    QString path(const QString &relative) const;

    // The messages shown since the start (or the last clearMessages()).
    QStringList messages;
    void clearMessages() { messages.clear(); }

    // Answers for the next file dialogs, in order; an empty answer cancels. With
    // no answer queued a dialog is cancelled. The requests are recorded.
    std::deque<QString> dialogAnswers;
    QList<zant::FileDialogRequest> dialogRequests;

    // What was launched.
    zant::RecordingLauncher &launched();

    // The message of a creator's Help when its guide is not in the workspace's help
    // folder: the guide's name and the folder's real path.
    QString guideMissing(const QString &guideFile) const;

    void setStudent(const QString &name = QStringLiteral("Ana"));
    void setTeacher();

private:
    QTemporaryDir m_dir;
    QString m_oldCwd;
    zant::RecordingLauncher *m_launcher = nullptr;
};

// A file-dialog hook that records each request and answers it with the next of
// `answers` (an empty queue cancels).
zant::FileDialogHook answerFileDialogsFrom(std::deque<QString> &answers, QList<zant::FileDialogRequest> &requests);

// Answers every question box named `boxName` that appears (by default the
// unsaved-work question, "Save / Discard / Cancel"), by clicking `answer` once that
// button can be pressed, and keeps the questions' texts and informative texts in
// order.
class QuestionAnswerer : public QObject {
public:
    explicit QuestionAnswerer(QMessageBox::StandardButton answer,
                              const QString &boxName = QStringLiteral("SaveChangesQuestion"));
    QMessageBox::StandardButton answer;
    QStringList asked;
    QStringList informed;

private:
    QTimer m_timer;
    // The box answered last: a click that a box still settling its place let
    // pass is made again, the box counted once.
    QPointer<QMessageBox> m_answered;
};

// The child of root with objectName name and type T; fails the test when missing.
template <typename T>
T *findControl(QObject *root, const QString &name)
{
    T *c = root ? root->findChild<T *>(name) : nullptr;
    if (!c)
        QTest::qFail(qPrintable(QStringLiteral("control %1 not found").arg(name)), __FILE__, __LINE__);
    return c;
}

// Clicks the push button of w named `name`; fails the test when there is none.
void clickButton(QWidget *w, const char *name);

// Types text into w with key events; characters beyond ASCII (Romanian letters) are
// sent as key events that carry their text, as a keyboard layout would send them.
void typeText(QWidget *w, const QString &text);

// Replaces what an editor holds by typing: focus, select all, delete, then the text.
void retype(QWidget *editor, const QString &text);

// File helpers.
void touch(const QString &path, const QByteArray &bytes = QByteArray());
QByteArray readBytes(const QString &path);
QStringList listNames(const QString &dir); // names in the folder, sorted

// Fails the test unless every box lies inside `view` and no two of them overlap
// (boxes and view in one coordinate system).
void checkInsideAndApart(const QList<QRect> &boxes, const QRect &view);

// Grabs a window at its size to /tmp/<name>.png (for looking at it); returns the path.
QString grabToFile(QWidget *w, const QString &name);

// The window drawn at a device pixel ratio, as a screen of that scale shows it, saved
// to /tmp/<name>.png; returns the path.
QString grabAt(QWidget *w, double ratio, const QString &name);

// How much of what w paints itself (its opaque pixels, no background) its window
// shows unchanged where w stands: 1 when w is seen whole, near 0 when it is clipped,
// covered or out of the window. `painted` receives the count of those pixels.
double shownShare(QWidget *w, int *painted = nullptr);

} // namespace zant::test
