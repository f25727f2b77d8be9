#pragma once
// Unsaved work of a creator window: closing a creator whose quiz was edited since it
// was last loaded or saved asks "Save / Discard / Cancel", and so does closing the
// main window while such a creator is open. Nothing is asked where nothing would be
// lost: an untouched creator, one just saved, a player.
//
// The kit attaches a guard to every creator it opens (KindRegistry::openCreator and
// the builders of openWindow), found by the window's class in one table that names
// the creator's own buttons: its save-back ("Save ZANT"), its "Save As" and its
// loads. The guard needs nothing else from the creator:
// - the work is what the window's editors hold (line edits, text and rich editors,
//   spin boxes, tick and option boxes, combo boxes, lists and grids), leaving out the
//   path box, read-only editors and editors the window hides; the work is modified
//   when it differs from what it held when last loaded or saved;
// - a click on a save button that commits a file, or on a load button (or a double
//   click on the path box) that changes the work, makes the current work the saved one;
// - "Save" in the question clicks the save-back when the path box names a file, else
//   "Save As"; the window closes only when that click committed a file.

#include <QString>

class QWidget;

namespace zant::kit {

// The buttons of a creator that the guard uses (object names; empty: none).
struct CreatorButtons {
    const char *windowClass;
    const char *saveBack;
    const char *saveAs;
    const char *load;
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
