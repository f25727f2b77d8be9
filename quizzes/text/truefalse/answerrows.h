#pragma once
// The player's answer column: beside each item editor an answer box and a mark. The
// items stand one under the other; each row is as tall as its item or the answer box,
// whichever is taller, so no answer box reaches above the column or into the next
// row, whatever the fonts measure at the screen's scale.

#include <vector>

namespace zant::truefalse {

struct AnswerRow {
    int itemTop = 0;   // the item editor's top, the row's top
    int answerTop = 0; // the answer box, centred in the row
    int markTop = 0;   // the mark stands beside the item, as tall as it
    int markHeight = 0;
};

// The rows from the top 0 for items of the given content heights and answer boxes of
// answerHeight; the column's height is the last row's bottom (answerColumnHeight).
std::vector<AnswerRow> answerRows(const std::vector<int> &itemHeights, int answerHeight);
int answerColumnHeight(const std::vector<int> &itemHeights, int answerHeight);

} // namespace zant::truefalse
