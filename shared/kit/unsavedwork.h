#pragma once
// Unsaved work of a creator window: closing a creator whose quiz was edited since it
// was last loaded or saved asks "Save / Discard / Cancel", and so does the program's
// end while such a creator is open (programend.h). Nothing is asked where nothing would be
// lost: an untouched creator, one just saved, a player.
//
// The kit attaches a guard to every creator it opens (KindRegistry::openCreator and
// the builders of openWindow), found by the window's class in one table that names
// the creator's own buttons: its save-back ("Save ZANT"), its "Save As", its load,
// the buttons that replace the work (or a part of it) and the controls that are no
// part of it, and the creator's savedForm():
// - the work is modified when what a save would write now (savedForm(), each package
//   member compared by its bytes) differs from what it would have written when the
//   work was last loaded or saved. This is worked out only when a question may be
//   due (a close, a replacing button, the main window's close) and only once the work
//   was touched since then: input reached the window (or a window it owns), or the
//   program changed what one of its ticks, choices, line boxes or grids holds. The
//   window system sizing or showing an untouched window reads nothing: the work as
//   sized counts as saved, read when input first reaches the window;
// - the part of the work a button replaces is what the window's controls in that part
//   hold (line edits, text and rich editors, spin boxes, tick and option boxes, combo
//   boxes, lists and grids, also those shown in a graphics view), leaving out the path
//   box, read-only editors, editors the window hides and the controls that are no part
//   of the quiz (previews and try-outs the window fills itself, displays,
//   calculators); each control is modified when it differs from what it held when the
//   work was last loaded or saved. A creator that cannot tell its saved form is judged
//   by these controls as a whole;
// - a save is done only when the click on a save button committed the file it saves
//   to: the file answered in its save dialog, else (the save-back) the path box's
//   file. That file is then the work's file. A load (or a double click on the path
//   box) that changes the work makes it the saved work, its file the work's file;
// - a button that replaces typed or chosen work, a load or a double click on the path
//   box asks the same question first when the work is modified and, for a button that
//   replaces a part, the controls of that part were changed (the spin boxes that set
//   up a new work aside); Cancel, or a save that was not done, keeps everything as it
//   is. What a button that makes a new work puts into the window counts as saved, as
//   do the spin boxes that set it up: only what the user changes after that is
//   unsaved, and so is what was unsaved beside the part it replaced. A button that
//   rebuilds a part from the rest of the work (its product holds what the user typed)
//   leaves it unsaved;
// - "Save" in the question writes the work's file through the save-back (the path
//   box names it for that click); without a file or a save-back it clicks "Save As", whose
//   dialog proposes the work's file. The window closes (or the work is replaced) only
//   when that save was done.

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QEvent;
class QWidget;

namespace zant::kit {

enum class SaveAnswer { Save, Discard, Cancel };

// The unsaved-work question: a modal box named "SaveChangesQuestion" with "Save",
// "Discard" and "Cancel", written "Salvează", "Nu salva" and "Anulează" (Escape and
// the box's close answer Cancel), titled `title` (the title of the window it is about). Windows that keep
// their own watch over their work (a player's answer) ask it too.
SaveAnswer askSaveChanges(QWidget *parent, const QString &title, const QString &text);

// The buttons of a creator that the guard uses (object names; empty: none).
// A replacing button is written "name" when it replaces the whole work, or
// "name=pattern|pattern" when it replaces only the controls whose object name (or
// the name of a control around them) matches a pattern ('*' for any text); a
// pattern "!pattern" leaves the controls it names out of the part.
struct CreatorButtons {
    const char *windowClass;
    const char *saveBack;
    const char *saveAs;
    const char *load;
    const char *makeNew; // the buttons that make a new work, separated by spaces
    const char *rebuild; // the buttons that rebuild a part of the work from the rest
    // The controls that are no part of the work (previews and try-outs the window
    // fills itself, displays, calculators): name patterns as above, "grid:column" for
    // one column of a grid; separated by spaces.
    const char *aside;
};

// The row of windowClass in the creators' button table, or nullptr.
const CreatorButtons *creatorButtons(const QString &windowClass);

// A button that replaces work, and the part it replaces.
struct ReplacingButton {
    QString name;
    QStringList scope; // name patterns; empty: the whole work
    bool makesNew = false;
};

// The replacing buttons of a row: its new-work buttons, then its rebuilding ones.
QList<ReplacingButton> replacingButtons(const CreatorButtons &buttons);

// Attaches the unsaved-work guard to a creator window of class windowClass (nothing
// for a class not in the table); the work it holds now counts as saved.
void guardUnsavedWork(QWidget *window, const QString &windowClass);

// True when window carries a guard and its work differs from the saved work.
bool hasUnsavedWork(QWidget *window);

// The controls that hold the work of a guarded window as its guard reads them, the
// spin boxes that set up a new work aside (empty for a window without a guard), and
// what one of them holds as text (a tick "1" or "0"; a grid its cells row by row).
QList<QWidget *> workControls(QWidget *window);
QString workText(QWidget *window, QWidget *control);

// True when control lies within the scope of a replacing button of window.
bool withinScope(QWidget *window, QWidget *control, const QStringList &scope);

// The creator windows that carry a guard, in the order they were opened.
QList<QWidget *> guardedWindows();

// The file the work of a guarded window was last loaded from or saved to, else the
// file its path box names (empty for a window without a guard).
QString workFileOf(QWidget *window);

// The close question of a guarded window with unsaved work, asked now (the program's
// end asks it of every such window in turn): Save runs the creator's save and is
// answered Cancel when that save was not done; nothing else changes.
SaveAnswer askToCloseCreator(QWidget *window);

// The unsaved work of a guarded window is let go: it counts as saved from now on.
void letGoOfWork(QWidget *window);

// True when the event makes the button click: a left release over it while it is
// down, Space let go while it is down, Return or Enter on a default push button.
bool clicksButton(QAbstractButton *b, QEvent *e);

} // namespace zant::kit
