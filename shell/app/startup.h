#pragma once
// The program's start-up: the twelve windows in their fixed order, the start form
// the only one shown; closing the start form ends the program.

namespace zant::shell {

enum class Edition { Teacher, Student };

// Creates the windows in order (start form, main window, settings, read-aloud,
// roster, summary, symbol picker, polygon lab, vector lab, matrix generator,
// formula editor, archiver) and shows the start form. Needs a QApplication.
void startUp(Edition edition);
// Frees the windows in the reverse order (after the event loop ended).
void shutDown();
// Start-up, event loop, shut-down; the program's exit code.
int runZant(int argc, char **argv, Edition edition);

} // namespace zant::shell
