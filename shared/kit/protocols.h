#pragma once
// The two protocols through which the main window drives the quiz windows. A
// player or creator window implements one of these interfaces beside QWidget; the
// windows themselves do not derive from each other.

#include <QString>

class QLineEdit;
class QObject;

namespace zant::kit {

// A player shows the quiz file named by its public field ffile. The opener sets
// ffile, places and shows the window, then calls the load button's click handler
// directly (the button is not clicked on screen).
class QuizPlayer {
public:
    virtual ~QuizPlayer() = default;
    QString ffile; // full path of the file to show
    // The load button's click handler; sender is the main window, or the icon for
    // the players that the Parts call so.
    virtual void loadClicked(QObject *sender) = 0;
};

// A creator edits the quiz file named by its path box: the box's double click
// loads it, the save-back button writes it to the same path.
class QuizCreator {
public:
    virtual ~QuizCreator() = default;
    virtual QLineEdit *pathBox() = 0;
    // The path box's double-click handler: loads the file named by its text.
    virtual void pathBoxDoubleClicked(QObject *sender) = 0;
};

} // namespace zant::kit
