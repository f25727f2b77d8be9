/*
 * Stacks a player's draggable controls in the pool and turns an editor into a still view of its
 * text.
 */
#include "textplayer.h"

#include "shared/kit/kitcore.h"
#include "shared/richedit/richeditor.h"

#include <algorithm>

namespace zant::textquiz {

TextQuizPlayer::TextQuizPlayer(double &zoomFactor, QWidget *parent)
    : QWidget(parent)
    , m_zoom(zoomFactor)
{
}

void TextQuizPlayer::stackPool(const QRect &pool, std::vector<PoolDraw> draws, int gap)
{
    // The random places decide only the order: a draw at x 300, y 40 comes before one at x 20, y
    // 90, and equal places keep the order they came in.
    std::stable_sort(draws.begin(), draws.end(), [](const PoolDraw &a, const PoolDraw &b) {
        return std::make_pair(a.at.y(), a.at.x()) < std::make_pair(b.at.y(), b.at.x());
    });
    QList<QSize> sizes;
    for (const PoolDraw &d : draws)
        sizes << d.item->size();
    const QList<QPoint> corners = kit::stackInColumns(pool, sizes, gap);
    for (size_t i = 0; i < draws.size(); ++i)
        draws[i].item->move(corners[int(i)]);
}

void makeStill(RichEditor *e)
{
    e->setReadOnly(true);
    e->setTextInteractionFlags(Qt::NoTextInteraction);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace zant::textquiz
