// The label answer box of both windows: its list's geometry at construction and when
// opened, which lists open, the player's shuffle at every opening, and how a choice
// reaches the box.
#include "quizzes/text/labelled/labelbox.h"
#include "shared/core/random.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QListWidget>
#include <QTest>

using zant::labelled::TNComboEdit;

using V = zant::labelled::TNComboEdit::Variant;

namespace {

// A box placed on a host as the windows place it.
struct Placed {
    QWidget host;
    TNComboEdit *box;
    // The box is created before host.show(), so it becomes visible together with its host; a child
    // added after that call needs its own show(). The host owns the box, and a test may still
    // delete the box first, because Qt then takes it off the host's child list.
    explicit Placed(V v, const QStringList &choices)
    {
        host.resize(400, 300);
        box = new TNComboEdit(&host, v);
        box->move(30, 40);
        box->setChoices(choices);
        host.show();
    }
};

// Takes its list by value, so the caller's order is untouched. Comparing two sorted lists ignores
// the shuffle but still notices a lost, added or doubled item.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

class tst_LabelBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void construction_data();
    void construction();
    void opening_data();
    void opening();
    void listOpensOverTheNeighbours();
    void playerShufflesAtEveryOpening();
    void creatorChoiceClosesTheList();
    void playerChoiceKeepsTheListOpen();
    void playerListClosesWhenTheBoxLosesTheFocus();
    void tallBoxOpensItsListInsideIt();
    void listGoesWithItsBox();
};

void tst_LabelBox::construction_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QRect>("list");
    QTest::addColumn<int>("itemHeight");
    QTest::addRow("creator") << int(V::Creator) << QRect(0, 22, 100, 3) << TNComboEdit::kStartFontSize + 1;
    QTest::addRow("player") << int(V::Player) << QRect(0, 18, 100, 0) << TNComboEdit::kStartFontSize + 2;
}

void tst_LabelBox::construction()
{
    QFETCH(int, variant);
    QFETCH(QRect, list);
    QFETCH(int, itemHeight);
    QWidget owner;
    TNComboEdit b(&owner, V(variant));
    QCOMPARE(b.size(), QSize(100, 22));
    QCOMPARE(b.listGeometry(), list);
    QCOMPARE(b.listItemHeight(), itemHeight);
    QVERIFY(!b.listShown());
    // The mask leaves just the horizontal flag, so a vertical alignment set on the box does not
    // matter here.
    QCOMPARE(b.alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

void tst_LabelBox::opening_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("height");
    const int ci = TNComboEdit::kStartFontSize + 1;
    const int pi = TNComboEdit::kStartFontSize + 2;
    // The expected height is the number of items times the item height plus a margin per row: 1
    // for the creator, 3 for the player. With one item the list stays closed, yet its geometry is
    // still set, for example to pi + 3 in the player.
    QTest::addRow("creator, three items") << int(V::Creator) << QStringList{"a", "b", "c"} << true << 3 * (ci + 1);
    QTest::addRow("creator, word and the empty item")
        << int(V::Creator) << QStringList{"apa", ""} << true << 2 * (ci + 1);
    QTest::addRow("creator, one item") << int(V::Creator) << QStringList{"apa"} << false << ci + 1;
    QTest::addRow("player, three items") << int(V::Player) << QStringList{"a", "b", "c"} << true << 3 * (pi + 3);
    QTest::addRow("player, one item") << int(V::Player) << QStringList{"apa"} << false << pi + 3;
    QTest::addRow("player, none") << int(V::Player) << QStringList{} << false << 0;
}

void tst_LabelBox::opening()
{
    QFETCH(int, variant);
    QFETCH(QStringList, choices);
    QFETCH(bool, shown);
    QFETCH(int, height);
    Placed p(V(variant), choices);
    QTest::mouseDClick(p.box, Qt::LeftButton);
    QCOMPARE(p.box->listShown(), shown);
    // The list is 100 wide at construction and 200 wide once the box is double-clicked, also in
    // the rows where it does not open.
    QCOMPARE(p.box->listGeometry().width(), 200);
    QCOMPARE(p.box->listGeometry().height(), height);
    QCOMPARE(sorted(p.box->choices()), sorted(choices));
}

void tst_LabelBox::listOpensOverTheNeighbours()
{
    Placed p(V::Creator, {"a", "b", "c"});
    // The neighbour covers the rows from y 70 and the list starts at y 62, so the point (35, 75)
    // belongs to both. The neighbour is created after the box and would lie above it by default,
    // so the list has to come to the front when it opens.
    auto *neighbour = new TNComboEdit(&p.host, V::Creator);
    neighbour->move(30, 70);
    neighbour->show();
    QTest::mouseDClick(p.box, Qt::LeftButton);
    // The list lies under the box's top edge + 22, in the box's parent, above the neighbour.
    QCOMPARE(p.box->LBox->parentWidget(), &p.host);
    QCOMPARE(p.box->LBox->geometry().topLeft(), QPoint(30, 40 + 22));
    QCOMPARE(p.host.childAt(35, 75), p.box->LBox->viewport());
}

void tst_LabelBox::playerShufflesAtEveryOpening()
{
    const QStringList items{"unu", "doi", "trei", "patru", "cinci", "șase"};
    Placed p(V::Player, items);
    // The seed is set right before the opening so that the shuffle starts from a known state. The
    // second opening goes on with the same random sequence without a new seed, and that is why its
    // order differs from the first.
    zant::SetRandSeed(7);
    QTest::mouseDClick(p.box, Qt::LeftButton);
    const QStringList first = p.box->choices();
    QTest::mouseDClick(p.box, Qt::LeftButton);
    const QStringList second = p.box->choices();
    QCOMPARE(sorted(first), sorted(items));
    QCOMPARE(sorted(second), sorted(items));
    QVERIFY(first != second);
    // The same seed gives the same order.
    Placed q(V::Player, items);
    // Repeating the order needs both the same seed and the same starting list, so a fresh box is
    // used instead of one already shuffled.
    zant::SetRandSeed(7);
    QTest::mouseDClick(q.box, Qt::LeftButton);
    QCOMPARE(q.box->choices(), first);
    // The creator's list keeps its order.
    Placed c(V::Creator, items);
    QTest::mouseDClick(c.box, Qt::LeftButton);
    QCOMPARE(c.box->choices(), items);
}

void tst_LabelBox::creatorChoiceClosesTheList()
{
    Placed p(V::Creator, {"apa", "foc", ""});
    p.box->setText(QStringLiteral("apa"));
    QTest::mouseDClick(p.box, Qt::LeftButton);
    QListWidget *list = p.box->LBox;
    // An item view gets its mouse events through its viewport, and visualItemRect() gives viewport
    // coordinates, so the click is sent there and not to the list itself. The same list pointer
    // serves the second opening below: closing hides the list and does not destroy it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(p.box->text(), QStringLiteral("foc"));
    QVERIFY(!p.box->listShown());
    // The empty item empties the box.
    QTest::mouseDClick(p.box, Qt::LeftButton);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QCOMPARE(p.box->text(), QString());
}

void tst_LabelBox::playerChoiceKeepsTheListOpen()
{
    Placed p(V::Player, {"Paris", "Roma"});
    p.box->setFocus();
    QTest::mouseDClick(p.box, Qt::LeftButton);
    QListWidget *list = p.box->LBox;
    // Read after the opening, because the shuffle decides which word stands in the second row.
    const QString second = list->item(1)->text();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(p.box->text(), second);
    QVERIFY(p.box->listShown());
}

void tst_LabelBox::playerListClosesWhenTheBoxLosesTheFocus()
{
    Placed p(V::Player, {"Paris", "Roma"});
    QTest::mouseDClick(p.box, Qt::LeftButton);
    QVERIFY(p.box->listShown());
    // The event is sent straight to the box, so the test does not depend on the window being
    // active or on a second widget that could take the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(p.box, &out);
    QVERIFY(!p.box->listShown());
}

void tst_LabelBox::tallBoxOpensItsListInsideIt()
{
    for (V v : {V::Creator, V::Player}) {
        Placed p(v, {"a", "b"});
        p.box->resize(90, 40);
        QTest::mouseDClick(p.box, Qt::LeftButton);
        // The offset is fixed and does not follow the box's height: a box from y 40 that is 40
        // high gets its list at 62 in the creator and 58 in the player, both inside the box.
        QCOMPARE(p.box->LBox->geometry().top(), 40 + (v == V::Creator ? 22 : 18));
    }
}

void tst_LabelBox::listGoesWithItsBox()
{
    Placed p(V::Creator, {"a", "b"});
    QTest::mouseDClick(p.box, Qt::LeftButton);
    // The list is a child of the host and not of the box, so Qt's parent rule would leave it alive
    // when the box goes. The QPointer turns null when the box takes its list with it.
    QPointer<QListWidget> list = p.box->LBox;
    p.box->move(100, 120);
    QCOMPARE(list->geometry().topLeft(), QPoint(100, 142));
    delete p.box;
    QVERIFY(list.isNull());
}

QTEST_MAIN(tst_LabelBox)
#include "tst_labelbox.moc"
