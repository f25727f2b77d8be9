/*
 * An edit box carries a list of choices that lives beside it as a sibling widget. A move or a
 * change of parent therefore ends in placeList, which turns m_list, kept relative to the box, into
 * the parent's coordinates. A double-click reaches EdDBC, which sizes the list from its item count
 * and shows it. The choice comes back through lbxcng or lbItemClick, whichever the constructor
 * connected for the variant.
 */
#include "labelbox.h"

#include "shared/core/random.h"

#include <QFocusEvent>
#include <QListWidget>
#include <QMouseEvent>

namespace zant::labelled {

TNComboEdit::TNComboEdit(QWidget *owner, Variant variant)
    : QLineEdit(owner)
    , m_variant(variant)
{
    // The owner only keeps the box until the window places it on the statement view.
    setWindowFlags(Qt::Widget);
    resize(100, 22);
    QFont f = font();
    f.setPixelSize(kStartFontSize);
    setFont(f);

    LBox = new QListWidget(this);
    LBox->setObjectName(QStringLiteral("LBox"));
    LBox->setFocusPolicy(Qt::NoFocus); // a click in the list leaves the focus in the box
    LBox->setUniformItemSizes(true);
    LBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (variant == Variant::Creator)
        LBox->hide();
    // The list is still empty here, so the numbers are 18, 14 and 0 for the player's top, item
    // height and height, and 22, 13 and 3 for the creator's. The top stays; EdDBC sets the height
    // again at each opening.
    const bool player = variant == Variant::Player;
    m_list = QRect(0, height() - (player ? 4 : 0), width(), 0);
    m_itemHeight = kStartFontSize + (player ? 2 : 1);
    const int count = LBox->count();
    m_list.setHeight(player ? count * m_itemHeight : count * (m_itemHeight + 1) + 3);

    if (player)
        connect(LBox, &QListWidget::itemClicked, this, &TNComboEdit::lbItemClick);
    else
        connect(LBox, &QListWidget::itemSelectionChanged, this, &TNComboEdit::lbxcng);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    placeList();
    if (player)
        LBox->hide();
}

// LBox is a QPointer, so it reads null if the common parent has already destroyed the list, and
// nothing is deleted twice.
TNComboEdit::~TNComboEdit()
{
    // The list may live beside the box; it goes with it.
    if (LBox && LBox->parent() != this)
        delete LBox.data();
}

void TNComboEdit::setChoices(const QStringList &choices)
{
    // Clearing may drop a selection; the blocker keeps that from reaching the choosing handlers.
    const QSignalBlocker block(LBox);
    LBox->clear();
    for (const QString &c : choices) {
        auto *item = new QListWidgetItem(c, LBox);
        item->setSizeHint(QSize(0, m_itemHeight));
    }
}

QStringList TNComboEdit::choices() const
{
    QStringList items;
    for (int i = 0; i < LBox->count(); ++i)
        items << LBox->item(i)->text();
    return items;
}

void TNComboEdit::setListWidth(int width)
{
    m_list.setWidth(width);
    placeList();
}

void TNComboEdit::setListItemHeight(int height)
{
    m_itemHeight = height;
    for (int i = 0; i < LBox->count(); ++i)
        LBox->item(i)->setSizeHint(QSize(0, height));
}

bool TNComboEdit::listShown() const
{
    return LBox->isVisibleTo(LBox->parentWidget());
}

void TNComboEdit::placeList()
{
    QWidget *host = parentWidget();
    if (host && LBox->parentWidget() != host) {
        // QWidget::setParent hides the widget it moves, so the shown state is read before and put
        // back after.
        const bool shown = !LBox->isHidden();
        LBox->setParent(host);
        LBox->setVisible(shown);
    }
    const QPoint origin = LBox->parentWidget() == this ? QPoint() : pos();
    LBox->setGeometry(m_list.translated(origin));
}

void TNComboEdit::EdDBC()
{
    const int count = LBox->count();
    if (m_variant == Variant::Player) {
        const QSignalBlocker block(LBox);
        // Rows swap texts in pairs, so the order changes but no choice is lost or doubled.
        for (int i = 0; i < count; ++i) {
            const int j = zant::Random(count);
            if (i == j)
                continue;
            const QString a = LBox->item(i)->text();
            LBox->item(i)->setText(LBox->item(j)->text());
            LBox->item(j)->setText(a);
        }
    }
    m_list.setWidth(200);
    // Three choices give the player 3 * (14 + 3) = 51 pixels at the starting item height, and the
    // creator 3 * (13 + 1) = 42.
    m_list.setHeight(count * (m_itemHeight + (m_variant == Variant::Player ? 3 : 1)));
    placeList();
    LBox->setVisible(count >= 2);
    raise();
    LBox->raise();
}

void TNComboEdit::hideList()
{
    LBox->hide();
}

void TNComboEdit::lbxcng()
{
    const QList<QListWidgetItem *> selected = LBox->selectedItems();
    if (selected.isEmpty())
        return;
    setText(selected.first()->text());
    LBox->hide();
}

void TNComboEdit::lbItemClick(QListWidgetItem *item)
{
    if (item)
        setText(item->text());
}

bool TNComboEdit::event(QEvent *event)
{
    // The base class handles the event first; the list then follows the box into its new parent.
    const bool done = QLineEdit::event(event);
    if (event->type() == QEvent::ParentChange)
        placeList();
    return done;
}

void TNComboEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    EdDBC();
}

void TNComboEdit::moveEvent(QMoveEvent *event)
{
    QLineEdit::moveEvent(event);
    placeList();
}

void TNComboEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The list takes no focus, so choosing from it does not end up here; leaving the box for
    // another control does.
    if (m_variant == Variant::Player)
        hideList();
}

} // namespace zant::labelled
