#pragma once
// The boxes that a page's script opens (alert, confirm, prompt). A page may loop
// on them, copy the wording of the program's own questions or ask for a password:
// so each box blocks only the window the page shows in, says plainly that the
// page (not the program) is asking, and from the third box of a page on it offers
// to silence that page; a silenced page's calls return at once.

#include <QDialog>
#include <QPointer>

#include <memory>

class QCheckBox;
class QLineEdit;
class QWidget;

namespace zant::web {

// One box of a page's script, named "PageScriptBox": a dialog of `window`, its
// texts plain; "OK" and, for a question, "Anulează" (the default is "OK", as
// the engine's own box; Escape answers "Anulează"). No Qt modality: that would
// block the window's parents too (the main window of a tool window); the boxes
// block their page's window themselves (PageScriptBoxes). It is as tall as its
// texts, and it shows over its window (centred on it, on its screen), active,
// its first control focused.
class PageScriptBox : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Alert, Confirm, Prompt };

    PageScriptBox(Kind kind, const QString &message, const QString &value, bool offerSilence, QWidget *window);

    // The text typed (Prompt), and whether the user asked to silence the page.
    QString value() const;
    bool silence() const;
    // Centred over its window, within the window's screen.
    void placeOverWindow();
    // Brings the box forward over its window, active, its control focused.
    void bringForward();

protected:
    void showEvent(QShowEvent *event) override;

private:

    QLineEdit *m_value = nullptr;
    QCheckBox *m_silence = nullptr;
};

// The boxes of one page, from the time the program showed it: counted, and none
// once the user silenced the page. With no window to show in, a call answers
// at once, as a silenced page's (nothing shown, a question answered "Anulează");
// so does a call while a box of the page is open.
// While a box waits, the page's window takes no input (a click on it brings the
// box forward) and the window system's close of it is refused; every other
// window of the program stays usable. A box whose window closes, or whose page
// goes (deleteAfterBox), closes as cancelled.
class PageScriptBoxes {
public:
    // Boxes a page shows before they offer to silence it.
    static constexpr int kFreeBoxes = 2;

    void alert(QWidget *window, const QString &message);
    bool confirm(QWidget *window, const QString &message);
    bool prompt(QWidget *window, const QString &message, const QString &value, QString *result);
    // The page opens a window of its own that is no script box (a file chooser):
    // counted as one of its boxes; false, and nothing is to open, when the page is
    // silenced.
    bool admit();
    // The program shows another page: the count starts again.
    void reset();
    bool silenced() const { return m_state->silenced; }
    // A window the page opens that is no script box (its file chooser, admitted
    // first), shown now and waited for as a box: non-modal, its page's window
    // blocked, closed as cancelled when its window or the page goes. True when it
    // was accepted; false at once, nothing shown, while a box waits. The dialog may
    // be gone on return (its window went).
    bool wait(QWidget *window, QDialog *dialog);
    // True while a box waits for its answer.
    bool asking() const { return m_state->open; }
    // When a box waits: closes it as cancelled and deletes `page` soon after the
    // box's call has returned (the engine's call that asked is still under way,
    // on the page); true then. False, and nothing done, when no box waits.
    bool deleteAfterBox(QObject *page);

private:
    // Shows the box and waits for its answer; false when it was not answered OK
    // (or not shown).
    bool ask(PageScriptBox::Kind kind, QWidget *window, const QString &message, const QString &value,
             QString *result);

    // Shared with a box that is open, so that a page closed meanwhile leaves
    // nothing dangling.
    struct State {
        int shown = 0;
        bool silenced = false;
        bool open = false;
        QPointer<QDialog> box;
        QPointer<QObject> deleteAfter;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();

    // Shows the dialog over window, blocks that window's input and waits for the
    // answer; true when it was accepted.
    static bool waitFor(const std::shared_ptr<State> &state, QWidget *window, QDialog *dialog);
};

} // namespace zant::web
