#pragma once
// TNComboEdit: the answer box of the labelled-text quiz, a one-line edit lying over the
// statement with a hidden list of the label's choices (the right word first, then its
// alternatives). A double-click opens the list under the box; the creator's variant
// takes a chosen item and closes the list, the player's variant shuffles the list at
// every opening, takes a clicked item and keeps the list open.

#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QStringList>

class QListWidget;
class QListWidgetItem;

namespace zant::labelled {

class TNComboEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class Variant { Creator, Player };

    // The font size a box starts with (the list's first item height follows from it).
    static constexpr int kStartFontSize = 12;

    TNComboEdit(QWidget *owner, Variant variant);
    ~TNComboEdit() override;

    Variant variant() const { return m_variant; }

    // The list of choices: owned by the box and placed relative to its top-left corner.
    // It lies beside the box in the box's parent, so that an open list is drawn over the
    // box's lower edge and the neighbouring boxes instead of being cut at the box's edge.
    QPointer<QListWidget> LBox;

    void setChoices(const QStringList &choices);
    QStringList choices() const;
    // The list's place relative to the box (its top edge is fixed at construction).
    QRect listGeometry() const { return m_list; }
    void setListWidth(int width);
    int listItemHeight() const { return m_itemHeight; }
    void setListItemHeight(int height);
    bool listShown() const;

    // The double-click handler: opens the list when it holds two or more items.
    void EdDBC();
    void hideList();
    // The choosing handlers of the two variants.
    void lbxcng();                          // creator: selection change
    void lbItemClick(QListWidgetItem *item); // player: item click

protected:
    bool event(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void placeList();

    Variant m_variant;
    QRect m_list;
    int m_itemHeight = 0;
};

} // namespace zant::labelled
