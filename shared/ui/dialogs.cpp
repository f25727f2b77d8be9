#include "dialogs.h"

#include "shared/kit/kitcore.h"

#include <QFileDialog>

namespace zant {
namespace {
FileDialogHook &hook()
{
    static FileDialogHook h;
    return h;
}

QString ask(QWidget *parent, const FileDialogRequest &r)
{
    if (hook())
        return hook()(parent, r);
    QString dir = r.directory;
    if (!r.fileName.isEmpty())
        dir = r.directory.isEmpty() ? r.fileName : r.directory + QLatin1Char('/') + r.fileName;
    const QString filter = kit::qtFilter(r.filter);
    switch (r.kind) {
    case FileDialogKind::Open:
        return QFileDialog::getOpenFileName(parent, r.title, dir, filter);
    case FileDialogKind::Save:
        return QFileDialog::getSaveFileName(parent, r.title, dir, filter);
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

QString askSaveFileName(QWidget *parent, const FileDialogRequest &request, const QString &defaultExt)
{
    FileDialogRequest r = request;
    r.kind = FileDialogKind::Save;
    const QString name = ask(parent, r);
    if (name.isEmpty() || defaultExt.isEmpty())
        return name;
    return kit::withExtension(name, defaultExt);
}

QString askFolder(QWidget *parent, const FileDialogRequest &request)
{
    FileDialogRequest r = request;
    r.kind = FileDialogKind::Folder;
    return ask(parent, r);
}

} // namespace zant
