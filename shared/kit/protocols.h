#pragma once
// The two protocols through which the main window drives the quiz windows. A
// player or creator window implements one of these interfaces beside QWidget; the
// windows themselves do not derive from each other.

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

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

    // What a save of the work would write now, made by the kind's own format writer
    // into memory: each file or package member it writes, by its name in the package
    // (a single-file format: the one entry named ""), with its bytes. It changes
    // nothing in the window, shows nothing and writes nothing; a work that the save
    // would refuse is still written out as far as the writer can. std::nullopt: the
    // creator cannot tell (the unsaved-work guard then reads its controls).
    using SavedForm = QMap<QString, QByteArray>;
    virtual std::optional<SavedForm> savedForm() { return std::nullopt; }
};

} // namespace zant::kit
