#pragma once
// Shuffling a list box's items, as the table quiz does before showing them.

class QListWidget;

namespace zant {

// Reseeds the program-wide generator from the clock, then, for i from count - 1
// down to 0, swaps item i with item Random(count - 1); finally selects all items
// (which only takes effect in a multi-selection list). The last position is never
// drawn, so two items always end exchanged.
void RndMixLBox(QListWidget *box);

} // namespace zant
