#pragma once
// The program's start-up: the start form, the only window shown, with the main window
// and the settings behind it; closing the start form ends the program.

namespace zant::shell {

enum class Edition { Teacher, Student };

// Creates the start form, the main window and the settings, and shows the start form.
// The other windows of the program (read-aloud, roster, summary, symbol picker, the
// labs, formula editor, archiver) are built hidden the first time they are wanted.
// Needs a QApplication.
void startUp(Edition edition);
// Frees the windows that were built, in the reverse order (after the event loop ended).
void shutDown();
// Start-up, event loop, shut-down; the program's exit code.
int runZant(int argc, char **argv, Edition edition);

} // namespace zant::shell
