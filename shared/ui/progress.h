#pragma once
// Long steps made of parts (a sheet of many variants): a progress dialog that appears
// once the step has taken half a second and lets the user cancel it.

#include <QString>
#include <functional>

class QWidget;

namespace zant {

// How long a step runs before its progress dialog appears.
inline constexpr int kProgressDelayMs = 500;

// Reports that part i (1 to the count) starts.
using PartProgress = std::function<void(int part)>;

// Runs work, which calls the progress it is given as each part starts, under a window-
// modal progress dialog of parent. Cancelling stops the work at the next part it starts
// (by unwinding out of work); the result is then false, and work must leave nothing
// half done behind it (build into copies, write after the step).
bool runWithProgress(QWidget *parent, const QString &label, int parts,
                     const std::function<void(const PartProgress &progress)> &work);

} // namespace zant
