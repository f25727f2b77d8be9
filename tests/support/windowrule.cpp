// Compiled into every test that uses the tests' support: the program's rule that fits
// every window to the screen holds in the tests as it does in the program, installed
// as the application starts.
#include "shared/ui/screen.h"

#include <QCoreApplication>

namespace {
void installWindowRule()
{
    zant::fitEveryWindow();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installWindowRule)
