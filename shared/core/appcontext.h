#pragma once
// What the shell tells the shared services about the running program. The shell
// fills it at start (and whenever the start form changes it); the shared code reads
// it and never reaches into the shell's windows.

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace zant {

struct AppContext {
    QString role = QStringLiteral("rivovore"); // "rivovore" (teacher) or "zeri" (student)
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

    bool isStudent() const { return role == QLatin1String("zeri"); }
};

AppContext &appContext();

} // namespace zant
