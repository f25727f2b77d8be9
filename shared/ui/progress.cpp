#include "progress.h"

#include <QProgressDialog>

namespace zant {

namespace {
// Thrown through work when the user cancelled; never leaves runWithProgress.
struct StepCancelled {};
} // namespace

bool runWithProgress(QWidget *parent, const QString &label, int parts,
                     const std::function<void(const PartProgress &progress)> &work)
{
    QProgressDialog dialog(label, QStringLiteral("Anulare"), 0, qMax(1, parts), parent);
    dialog.setObjectName(QStringLiteral("stepProgress"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(kProgressDelayMs);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setValue(0);
    const PartProgress progress = [&dialog](int part) {
        // A window-modal dialog handles its events here, the cancel button's included.
        dialog.setValue(qBound(0, part - 1, dialog.maximum()));
        if (dialog.wasCanceled())
            throw StepCancelled{};
    };
    try {
        work(progress);
    } catch (const StepCancelled &) {
        return false;
    }
    return true;
}

} // namespace zant
