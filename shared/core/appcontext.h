#pragma once
// What the shell tells the shared services about the running program. The shell
// fills it at start (and whenever the start form changes it); the shared code reads
// it and never reaches into the shell's windows.

#include "shared/core/role.h"

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace zant {

struct AppContext {
    Role role = Role::Teacher;
    QString profile = QStringLiteral("Real");  // "Real" or "Uman"
    double scsc = 1.0;                         // screen scale; pasted pictures are divided by it
    QString nsdir;                             // the student's folder
    // The formula picture last captured in the formula editor window (Ctrl+B).
    std::function<QImage()> formulaPicture;
    // Shows the symbol picker for the given window.
    std::function<void(QWidget *)> showSymbolPicker;
    // Shows the program's own formula editor window.
    std::function<void(QWidget *)> showFormulaEditor;
    // The outside formula editor program of the settings grid (empty when none).
    std::function<QString()> formulaEditorProgram;
    // The main window, owner of the windows it opens (unset or null before start-up).
    std::function<QWidget *()> mainWindow;

    bool isStudent() const { return role == Role::Student; }
    bool isTeacher() const { return role == Role::Teacher; }
};

AppContext &appContext();

} // namespace zant
