// The list-box shuffle: a permutation of the items, all selected, and the fixed
// exchange of a two-item list.
#include "shared/fileutil/listmix.h"

#include <QListWidget>
#include <QTest>

using namespace zant;

class tst_ListMix : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyAndSingleListsStay();
    void twoItemsAlwaysExchange();
    void itemsArePermutedAndSelected();
};

static QStringList texts(const QListWidget &box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.item(i)->text();
    return out;
}

void tst_ListMix::emptyAndSingleListsStay()
{
    QListWidget box;
    RndMixLBox(&box);
    QCOMPARE(box.count(), 0);
    box.addItem("singur");
    RndMixLBox(&box);
    QCOMPARE(texts(box), QStringList{"singur"});
}

void tst_ListMix::twoItemsAlwaysExchange()
{
    QListWidget box;
    box.addItems({"a", "b"});
    for (int round = 0; round < 5; ++round) {
        RndMixLBox(&box);
        QCOMPARE(texts(box), round % 2 == 0 ? QStringList({"b", "a"}) : QStringList({"a", "b"}));
    }
}

void tst_ListMix::itemsArePermutedAndSelected()
{
    QListWidget box;
    box.setSelectionMode(QAbstractItemView::MultiSelection);
    const QStringList items{"1", "2", "3", "4", "5", "6", "7"};
    box.addItems(items);
    RndMixLBox(&box);
    QStringList after = texts(box);
    after.sort();
    QCOMPARE(after, items);
    QCOMPARE(box.selectedItems().size(), items.size());
}

QTEST_MAIN(tst_ListMix)
#include "tst_listmix.moc"
