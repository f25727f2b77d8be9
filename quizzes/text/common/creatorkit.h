#pragma once
// What the text quiz windows share: their buttons and picture buttons, the creators'
// rows of item tabs (a tab, its rich editor "rit"k and an optional check box "ckb"k per
// slot, shown up to a count) and the save-back step of the creator protocol.

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zant {
class RichEditor;
class RichQuizDocument;
namespace kit {
class FormatToolBar;
}
} // namespace zant

namespace zant::textquiz {

// Ten (or count) slots on a tab widget; tab k is captioned captionPrefix + (k + 1).
class ItemTabs {
public:
    struct Slot {
        QWidget *tab = nullptr;
        RichEditor *editor = nullptr;
        QCheckBox *check = nullptr; // only when a check box caption was given
    };

    // Builds the slots, each editor with RedKD, the pasted-picture handler and the
    // format toolbar's double click; every tab starts hidden.
    ItemTabs(QTabWidget *tabs, int count, const QString &captionPrefix, kit::FormatToolBar *toolbar,
             const QString &checkCaption = QString());

    int size() const { return int(m_slots.size()); }
    const Slot &slot(int k) const { return m_slots[size_t(k)]; }
    RichEditor *editor(int k) const { return m_slots[size_t(k)].editor; }
    // Shows the first n tabs and hides the others.
    void showFirst(int n);
    bool isShown(int k) const;

private:
    QTabWidget *m_tabs;
    std::vector<Slot> m_slots;
};

// A push button showing text, with objectName name.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &text);
// A picture button of a toolbar ("√x", "Ω"), with objectName name: its text centred in
// a box, under a pointing hand; with a tool tip where tip is given, side x side pixels
// where side is given.
QLabel *makePicture(QWidget *parent, const char *name, const QString &text, const QString &tip = QString(),
                    int side = 0);
// A statement view that keeps the size it is given: 14-pixel text (its document's
// too) and no scroll bars.
void setUpStatementView(RichEditor *statement);
// Starts the outside editor VadoRovazu (Editor.exe of the workspace's
// "\DUVuzi\DUVuzi\RsZT_E\ExeS\" folder), or says "VadoRovazu application not found".
void startVadoRovazu(QWidget *parent);

// Deletes every widget of a list of widgets, or of a list of rows of widgets, and
// empties the list (the boxes of a build, before the next one).
template <typename List>
void deleteAll(List &widgets)
{
    for (auto &w : widgets) {
        if constexpr (std::is_pointer_v<std::decay_t<decltype(w)>>)
            delete w;
        else
            for (auto *x : w)
                delete x;
    }
    widgets.clear();
}

// Calls handler when w is clicked with the left button (the pictures of the toolbars).
void onClick(QWidget *w, std::function<void()> handler);

// A copy of doc that a save (or what a save would write) is built from, leaving doc and
// its editor as they are: its content and colours as copyContent copies them. Where the
// editor's caret, selection and scroll stood is no part of the work and is left out,
// so the file does not change when only the caret moved.
std::unique_ptr<RichQuizDocument> workCopy(const RichQuizDocument &doc);

// The save-back button: writes doc to the path box's path, then shows the message and
// closes the window. A failed write is reported and the window stays open with its work.
void saveBack(QWidget *window, RichQuizDocument &doc, const QString &path, const QString &message);

} // namespace zant::textquiz
