#include "dialogs.h"
#include "messages.h"

#include "shared/core/paths.h"
#include "shared/kit/kitcore.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include <vector>

namespace zant {

// The watches alive, innermost last.
struct FileDialogWatches {
    static std::vector<FileDialogWatch *> &all()
    {
        static std::vector<FileDialogWatch *> watches;
        return watches;
    }
    // A save request with the innermost proposal in place of the caller's file.
    static FileDialogRequest proposed(FileDialogRequest r)
    {
        for (auto it = all().rbegin(); it != all().rend(); ++it)
            if (!(*it)->m_proposal.isEmpty()) {
                const QFileInfo file((*it)->m_proposal);
                r.directory = file.absolutePath();
                r.fileName = file.fileName();
                break;
            }
        return r;
    }
    static QString answered(FileDialogKind kind, const QString &answer)
    {
        for (FileDialogWatch *w : all())
            w->m_answers.append({kind, answer});
        return answer;
    }
};

FileDialogWatch::FileDialogWatch(const QString &proposal) : m_proposal(proposal.trimmed())
{
    FileDialogWatches::all().push_back(this);
}

FileDialogWatch::~FileDialogWatch() { std::erase(FileDialogWatches::all(), this); }

const FileDialogWatch::Answer *FileDialogWatch::last(FileDialogKind kind) const
{
    for (auto it = m_answers.crbegin(); it != m_answers.crend(); ++it)
        if (it->kind == kind)
            return &*it;
    return nullptr;
}

namespace {
FileDialogHook &hook()
{
    static FileDialogHook h;
    return h;
}

// The save dialog: it asks about the file that will really be replaced, the name
// that `rule` makes of the answer looked up without regard to case, instead of
// the answer itself. It is Qt's own dialog, so that this question is asked on
// every platform before the dialog closes.
class SaveDialog : public QFileDialog {
public:
    SaveDialog(QWidget *parent, const QString &title, const QString &dir, const QString &filter, SaveNameRule rule)
        : QFileDialog(parent, title, dir, filter), m_title(title), m_rule(std::move(rule))
    {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::DontConfirmOverwrite);
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.size() == 1 && !QFileInfo(files.first()).isDir()) {
            const QFileInfo target(resolveCase(m_rule(files.first())));
            if (target.exists() && !target.isDir() && !replaceAgreed(target.fileName()))
                return;
        }
        QFileDialog::accept();
    }

private:
    // Asks whether to replace the file `name`; "No" is the default answer. Titled as
    // the dialog was asked, else with the window that asked for the file.
    bool replaceAgreed(const QString &name)
    {
        QMessageBox box(QMessageBox::Warning, m_title.isEmpty() ? questionTitle(parentWidget()) : m_title,
                        QStringLiteral("%1 există deja.\nDoriți să îl înlocuiți?").arg(name),
                        QMessageBox::Yes | QMessageBox::No, this);
        nameButtonsInRomanian(&box);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    QString m_title;
    SaveNameRule m_rule;
};

QString startPath(const FileDialogRequest &r)
{
    if (r.fileName.isEmpty())
        return r.directory;
    return r.directory.isEmpty() ? r.fileName : r.directory + QLatin1Char('/') + r.fileName;
}

// A dialog that blocks only its parent's window, its own texts in Romanian; the
// files chosen (none when cancelled).
QStringList askInWindow(QWidget *parent, const FileDialogRequest &r, QFileDialog::FileMode mode)
{
    // On the heap: the parent's window may go while the dialog waits, and the
    // dialog with it.
    QPointer<QFileDialog> dialog = new QFileDialog(parent, r.title, startPath(r), kit::qtFilter(r.filter));
    dialog->setFileMode(mode);
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("Caută în:"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("Nume fișier:"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("Tipul fișierelor:"));
    dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Deschide"));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("Anulează"));
    bool accepted = false;
    if (r.waitInWindow) {
        accepted = r.waitInWindow(dialog);
    } else {
        dialog->setWindowModality(Qt::WindowModal);
        accepted = dialog->exec() == QDialog::Accepted;
    }
    const QStringList files = accepted && dialog ? dialog->selectedFiles() : QStringList();
    delete dialog.data();
    return files;
}

QString ask(QWidget *parent, const FileDialogRequest &r)
{
    if (hook())
        return hook()(parent, r);
    const QString dir = startPath(r);
    const QString filter = kit::qtFilter(r.filter);
    switch (r.kind) {
    case FileDialogKind::Open:
        if (r.windowModal)
            return askInWindow(parent, r, QFileDialog::ExistingFile).value(0);
        return QFileDialog::getOpenFileName(parent, r.title, dir, filter);
    case FileDialogKind::Save: // askSaveFileName shows its own dialog
        break;
    case FileDialogKind::Folder:
        if (r.windowModal)
            return askInWindow(parent, r, QFileDialog::Directory).value(0);
        return QFileDialog::getExistingDirectory(parent, r.title, r.directory);
    }
    return QString();
}
} // namespace

void setFileDialogHook(FileDialogHook h) { hook() = std::move(h); }

QString askOpenFileName(QWidget *parent, const FileDialogRequest &request)
{
    FileDialogRequest r = request;
    r.kind = FileDialogKind::Open;
    return FileDialogWatches::answered(r.kind, ask(parent, r));
}

QStringList askOpenFileNames(QWidget *parent, const FileDialogRequest &request)
{
    FileDialogRequest r = request;
    r.kind = FileDialogKind::Open;
    const QStringList files = hook() ? hook()(parent, r).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                              : r.windowModal ? askInWindow(parent, r, QFileDialog::ExistingFiles)
                                              : QFileDialog::getOpenFileNames(parent, r.title, startPath(r),
                                                                              kit::qtFilter(r.filter));
    FileDialogWatches::answered(r.kind, files.join(QLatin1Char('\n')));
    return files;
}

QString askSaveFileName(QWidget *parent, const FileDialogRequest &request, const QString &defaultExt,
                        const SaveNameRule &rule)
{
    FileDialogRequest r = FileDialogWatches::proposed(request);
    r.kind = FileDialogKind::Save;
    const SaveNameRule finalName = rule ? rule : SaveNameRule([defaultExt](const QString &answer) {
        return kit::withExtension(answer, defaultExt);
    });
    QString answer;
    if (hook()) {
        answer = hook()(parent, r);
    } else {
        SaveDialog dialog(parent, r.title, startPath(r), kit::qtFilter(r.filter), finalName);
        QString suffix = defaultExt;
        if (suffix.startsWith(QLatin1Char('.')))
            suffix.remove(0, 1);
        dialog.setDefaultSuffix(suffix);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            answer = dialog.selectedFiles().first();
    }
    return FileDialogWatches::answered(r.kind, answer.isEmpty() ? answer : finalName(answer));
}

QString askFolder(QWidget *parent, const FileDialogRequest &request)
{
    FileDialogRequest r = request;
    r.kind = FileDialogKind::Folder;
    return FileDialogWatches::answered(r.kind, ask(parent, r));
}

} // namespace zant
