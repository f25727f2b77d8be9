#pragma once
// Unsaved work of a creator window: closing a creator whose quiz was edited since it
// was last loaded or saved asks "Save / Discard / Cancel", and so does closing the
// main window while such a creator is open. Nothing is asked where nothing would be
// lost: an untouched creator, one just saved, a player.
//
// The kit attaches a guard to every creator it opens (KindRegistry::openCreator and
// the builders of openWindow), found by the window's class in one table that names
// the creator's own buttons: its save-back ("Save ZANT"), its "Save As", its load and
// the buttons that replace the work with a new one. The guard needs nothing else from
// the creator:
// - the work is what the window's editors hold (line edits, text and rich editors,
//   spin boxes, tick and option boxes, combo boxes, lists and grids), leaving out the
//   path box, read-only editors and editors the window hides; the work is modified
//   when it differs from what it held when last loaded or saved;
// - a save is done only when the click on a save button committed the file it saves
//   to: the file answered in its save dialog, else (the save-back) the path box's
//   file. That file is then the work's file. A load (or a double click on the path
//   box) that changes the work makes it the saved work, its file the work's file;
// - a new, a load or a double click on the path box asks the same question first
//   when the work would be lost (the spin boxes that set up a new work aside);
//   Cancel, or a save that was not done, keeps everything as it is;
// - "Save" in the question writes the work's file through the save-back (the path
//   box names it for that click); without a file or a save-back it clicks "Save As", whose
//   dialog proposes the work's file. The window closes (or the work is replaced) only
//   when that save was done.

#include <QString>

class QWidget;

namespace zant::kit {

enum class SaveAnswer { Save, Discard, Cancel };

// The unsaved-work question: a modal box named "SaveChangesQuestion" with "Save",
// "Discard" and "Cancel" (Escape and the box's close answer Cancel). Windows that keep
// their own watch over their work (a player's answer) ask it too.
SaveAnswer askSaveChanges(QWidget *parent, const QString &title, const QString &text);

// The buttons of a creator that the guard uses (object names; empty: none).
struct CreatorButtons {
    const char *windowClass;
    const char *saveBack;
    const char *saveAs;
    const char *load;
    const char *replace; // the buttons that make a new work, separated by spaces
};

// The row of windowClass in the creators' button table, or nullptr.
const CreatorButtons *creatorButtons(const QString &windowClass);

// Attaches the unsaved-work guard to a creator window of class windowClass (nothing
// for a class not in the table); the work it holds now counts as saved.
void guardUnsavedWork(QWidget *window, const QString &windowClass);

// True when window carries a guard and its work differs from the saved work.
bool hasUnsavedWork(QWidget *window);

// The close of the main window: asks every open creator with unsaved work, in turn.
// False when one answer was Cancel or a save did not happen (everything stays open
// then); true when the program may end, the discarded work then no longer asked for.
bool mayCloseAllCreators();

} // namespace zant::kit
