#include "answerrows.h"

#include <algorithm>

namespace zant::truefalse {

std::vector<AnswerRow> answerRows(const std::vector<int> &itemHeights, int answerHeight)
{
    std::vector<AnswerRow> rows;
    int top = 0;
    for (const int h : itemHeights) {
        const int row = std::max(h, answerHeight);
        rows.push_back({top, top + (row - answerHeight) / 2, top, h});
        top += row;
    }
    return rows;
}

int answerColumnHeight(const std::vector<int> &itemHeights, int answerHeight)
{
    int height = 0;
    for (const int h : itemHeights)
        height += std::max(h, answerHeight);
    return height;
}

} // namespace zant::truefalse
