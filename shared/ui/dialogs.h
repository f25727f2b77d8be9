#pragma once
// Open and save dialogs through one seam, so tests answer them without a modal
// loop. Filters are written the way the quiz windows keep them ("Desc|*.EXT",
// several pairs joined by "|"); an empty answer means the user cancelled.

#include <QString>
#include <functional>

class QWidget;

namespace zant {

enum class FileDialogKind { Open, Save, Folder };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString title;
    QString directory; // initial folder
    QString fileName;  // preset file name
    QString filter;    // "Desc|*.EXT|..." (empty: every file)
};

// Asks for a file; "" when cancelled. A save answer gets defaultExt appended
// when the chosen name does not already hold it (defaultExt with its dot; empty:
// nothing appended).
QString askOpenFileName(QWidget *parent, const FileDialogRequest &request);
QString askSaveFileName(QWidget *parent, const FileDialogRequest &request,
                        const QString &defaultExt = QString());
QString askFolder(QWidget *parent, const FileDialogRequest &request);

// Replaces the dialogs (tests); an empty function restores the real ones.
using FileDialogHook = std::function<QString(QWidget *parent, const FileDialogRequest &)>;
void setFileDialogHook(FileDialogHook hook);

} // namespace zant
