#pragma once
// The file a creator window holds: what that file held on disk when the window last
// loaded or saved it. Every save over a held file that changed on disk since then
// (another window or program wrote it) asks before it overwrites, whatever leads to
// the save; opening a file that a creator window already holds brings that window
// forward.

#include <QList>

class QAbstractButton;
class QString;
class QWidget;

namespace zant::kit {

// Records what file holds on disk now (its size, modification time and a hash of its
// bytes, or that it does not exist) as what window last loaded or saved.
void stampHeldFile(QWidget *window, const QString &file);

// True when file may be written by window: it is what the window last loaded or saved
// (or the window never did), it was deleted since (a save writes it again), or the user
// answers "Da" to the question (a modal box named "OverwriteChangedFileQuestion",
// titled with the window's title) that it was changed, or made, on disk meanwhile.
// "Nu", Escape or the box's close: false, nothing is to be written.
bool mayOverwriteHeldFile(QWidget *window, const QString &file);

// Every save of window passes the check of the saving helper (shared/core/filecommits.h):
// from a press of one of saveButtons to its click, whatever leads to it (the button, the
// close question's "Save", the program's end), each file about to be written that the
// window holds is let through by mayOverwriteHeldFile, asked once a click; a refusal
// makes the save fail with SaveDeclined, the file left as it is on disk. A file written
// while no window saves is checked against every window that holds it.
void checkSavesOverHeldFiles(QWidget *window, const QList<QAbstractButton *> &saveButtons);

// The open creator window whose work is the file (compared as the same file on disk),
// or nullptr.
QWidget *creatorHolding(const QString &file);

// True when both paths name the same file on disk (without regard to case where it
// exists, links followed).
bool sameFileOnDisk(const QString &a, const QString &b);

} // namespace zant::kit
