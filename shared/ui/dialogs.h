#pragma once
// Open and save dialogs through one seam, so tests answer them without a modal
// loop. Filters are written the way the quiz windows keep them ("Desc|*.EXT",
// several pairs joined by "|"); an empty answer means the user cancelled.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace zant {

enum class FileDialogKind { Open, Save, Folder };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString title;
    QString directory; // initial folder
    QString fileName;  // preset file name
    QString filter;    // "Desc|*.EXT|..." (empty: every file)
    // Blocks only the parent's window (a web page's file chooser), not every
    // window of the program; its texts in Romanian.
    bool windowModal = false;
    // With windowModal: how the dialog (non-modal then) waits for its answer, true
    // when accepted; its window is blocked by the caller (a web page's boxes do
    // so), since Qt's window modality would block the parent's parents too. The
    // dialog may be gone when it returns. Empty: the dialog is window-modal.
    std::function<bool(QDialog *)> waitInWindow;
};

// The name a save answer becomes before the file is written (a caller's own
// extension rule).
using SaveNameRule = std::function<QString(const QString &answer)>;

// Asks for a file; "" when cancelled.
QString askOpenFileName(QWidget *parent, const FileDialogRequest &request);
// Asks for one or more files; none when cancelled. A hook's answer names them
// one a line.
QStringList askOpenFileNames(QWidget *parent, const FileDialogRequest &request);
// Asks for a file to save; "" when cancelled. defaultExt (with its dot; empty:
// none) is the dialog's default suffix, so a name typed without an extension
// gets it in the dialog. The answer then becomes the name written: defaultExt
// appended when the name does not hold it anywhere (kit::withExtension), or what
// `rule` makes of it when one is given. Before the dialog closes it asks whether
// to replace the file that will really be replaced: that final name, found
// without regard to case ("quiz.txt" replaces an existing "Quiz.txt"); "No"
// keeps the dialog open.
QString askSaveFileName(QWidget *parent, const FileDialogRequest &request,
                        const QString &defaultExt = QString(), const SaveNameRule &rule = {});
QString askFolder(QWidget *parent, const FileDialogRequest &request);

// Watches the file dialogs asked while it lives: what each answered (a save's final
// name; empty when cancelled). Given a proposal, each save dialog asked meanwhile
// proposes that file (its folder and its name) in place of the caller's.
class FileDialogWatch {
public:
    explicit FileDialogWatch(const QString &proposal = QString());
    ~FileDialogWatch();
    FileDialogWatch(const FileDialogWatch &) = delete;
    FileDialogWatch &operator=(const FileDialogWatch &) = delete;

    struct Answer {
        FileDialogKind kind;
        QString path;
    };
    // The last answer of a dialog of that kind; nullptr when none was asked.
    const Answer *last(FileDialogKind kind) const;

private:
    friend struct FileDialogWatches;
    QString m_proposal;
    QList<Answer> m_answers;
};

// Replaces the dialogs (tests), questions and all: the hook's answer is taken as
// the user's final one. An empty function restores the real dialogs.
using FileDialogHook = std::function<QString(QWidget *parent, const FileDialogRequest &)>;
void setFileDialogHook(FileDialogHook hook);

} // namespace zant
