#include "listmix.h"

#include "shared/core/random.h"

#include <QListWidget>

namespace zant {

void RndMixLBox(QListWidget *box)
{
    Randomize();
    const int count = box->count();
    box->setUpdatesEnabled(false);
    for (int i = count - 1; i >= 0; --i) {
        const int j = Random(count - 1);
        if (i == j)
            continue;
        const int lo = std::min(i, j);
        const int hi = std::max(i, j);
        QListWidgetItem *high = box->takeItem(hi);
        QListWidgetItem *low = box->takeItem(lo);
        box->insertItem(lo, high);
        box->insertItem(hi, low);
    }
    box->setUpdatesEnabled(true);
    box->selectAll();
}

} // namespace zant
