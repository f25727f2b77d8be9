#pragma once
// The file a creator window holds: what that file held on disk when the window last
// loaded or saved it. A save-back over a file that changed on disk since then (another
// window or program wrote it) asks before it overwrites; opening a file that a creator
// window already holds brings that window forward.

class QAbstractButton;
class QString;
class QWidget;

namespace zant::kit {

// Records what file holds on disk now (its size, modification time and a hash of its
// bytes) as what window last loaded or saved.
void stampHeldFile(QWidget *window, const QString &file);

// True when file may be written by window: it is what the window last loaded or saved
// (or the window never did), or the user answers "Da" to the question (a modal box
// named "OverwriteChangedFileQuestion", titled with the window's title) that it was
// changed on disk. "Nu", Escape or the box's close: false, nothing is to be written.
bool mayOverwriteHeldFile(QWidget *window, const QString &file);

// A click on the save-back button of window asks mayOverwriteHeldFile for the file its
// path box names first; "Nu" leaves the click undone.
void askBeforeOverwriting(QWidget *window, QAbstractButton *saveBack);

// The open creator window whose work is the file (compared as the same file on disk),
// or nullptr.
QWidget *creatorHolding(const QString &file);

} // namespace zant::kit
