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
    // Ctrl+B: asks the formula editor window for the picture of the formula it shows
    // now and returns at once. `done` gets the picture once it is drawn (later, from the
    // event loop), or a null picture and the reason when it could not be drawn in time;
    // it is not called once `requester` is gone. Throws when the request is refused
    // (the window's scale box holds no number).
    using FormulaPictureDone = std::function<void(const QImage &picture, const QString &error)>;
    std::function<void(QObject *requester, FormulaPictureDone done)> formulaPicture;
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
