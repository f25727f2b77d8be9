#include "dialogs.h"

#include "shared/core/paths.h"
#include "shared/kit/kitcore.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace zant {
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
        : QFileDialog(parent, title, dir, filter), m_rule(std::move(rule))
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
            if (target.exists() && !target.isDir()
                && QMessageBox::warning(this, windowTitle(),
                                        QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                            .arg(target.fileName()),
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                       != QMessageBox::Yes)
                return;
        }
        QFileDialog::accept();
    }

private:
    SaveNameRule m_rule;
};

QString startPath(const FileDialogRequest &r)
{
    if (r.fileName.isEmpty())
        return r.directory;
    return r.directory.isEmpty() ? r.fileName : r.directory + QLatin1Char('/') + r.fileName;
}

QString ask(QWidget *parent, const FileDialogRequest &r)
{
    if (hook())
        return hook()(parent, r);
    const QString dir = startPath(r);
    const QString filter = kit::qtFilter(r.filter);
    switch (r.kind) {
    case FileDialogKind::Open:
        return QFileDialog::getOpenFileName(parent, r.title, dir, filter);
    case FileDialogKind::Save: // askSaveFileName shows its own dialog
        break;
    case FileDialogKind::Folder:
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
    return ask(parent, r);
}

QString askSaveFileName(QWidget *parent, const FileDialogRequest &request, const QString &defaultExt,
                        const SaveNameRule &rule)
{
    FileDialogRequest r = request;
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
    return answer.isEmpty() ? answer : finalName(answer);
}

QString askFolder(QWidget *parent, const FileDialogRequest &request)
{
    FileDialogRequest r = request;
    r.kind = FileDialogKind::Folder;
    return ask(parent, r);
}

} // namespace zant
