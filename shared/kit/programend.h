#pragma once
// The program's end asks once for all the work it would lose. Every way the program
// ends (the main window's close, the start form's close, the PDF menu's "Load PDF" and
// "Save PDF", the desktop session's end) goes through mayEndProgram, which asks, in
// turn, every open window holding unsaved work: the creators (unsavedwork.h), then the
// windows that keep their own watch over their work (a pupil's answer in a player).
// Cancel keeps the program and all its windows as they were.

#include "unsavedwork.h"

#include <functional>

class QWidget;

namespace zant::kit {

// Asks "Save / Discard / Cancel" of every open window with unsaved work, one after
// the other. False, and the program goes on, when one answer was Cancel or a save was
// not done. Then beforeEnd runs (what must be done before the end, e.g. replacing the
// textbook): false from it keeps the program too, the discarded work still unsaved.
// True when the program may end: the discarded work is let go, so neither the end's
// closing windows nor a second call ask for it again.
bool mayEndProgram(const std::function<bool()> &beforeEnd = {});

// A window that keeps its own watch over its work (a player whose answer the pupil
// can save): unsaved() tells whether the work would be lost, save() saves it and
// tells whether it was saved (what it throws is shown, and the save is not done). Its close then asks the unsaved-work question, titled
// with its window title, text saying what is unsaved; Save runs save() (the window
// closes only when it was saved), Discard closes, Cancel keeps it open. The program's
// end asks it too. A window whose close only hides it (its work stays in it for the
// run: OnClose::Keeps) asks nothing on close; the program's end asks it, shown again,
// also while it is hidden.
enum class OnClose { Loses, Keeps };
void watchOwnWork(QWidget *window, const QString &text, std::function<bool()> unsaved,
                  std::function<bool()> save, OnClose onClose = OnClose::Loses);

// Before a button of a watched window replaces its work (a load, a new page, a new
// recording): asks the same question, saying `text`, when that work is unsaved. True
// when the replacement may go on: nothing unsaved, Discard, or Save and the save was
// done. Cancel, or a save that was not done, answers false and keeps everything as it is.
bool mayReplaceOwnWork(QWidget *window, const QString &text);

// The desktop session's end (log-out), as the session manager offers it: whether the
// program may ask the user, and how the end is cancelled.
struct SessionEnd {
    std::function<bool()> allowsInteraction;
    std::function<void()> release; // the user was asked; the session may go on
    std::function<void()> cancel;
};
// Asks as mayEndProgram where the session lets the program ask; Cancel cancels the
// session's end.
void answerSessionEnd(const SessionEnd &session);
// Answers the application's commitDataRequest by answerSessionEnd.
void followSessionEnd();

} // namespace zant::kit
