#pragma once
// The true-or-false quiz file (".asfx"): a rich quiz document holding the statement,
// the count marker "Q$NN" and per item "R$ii_b" + the item's content, then "E$ii_b"
// (NN and ii two digits, b the truth flag). The creator builds it in a work document;
// both windows take it apart by the reading rules below.

#include "shared/richdoc/richquizdocument.h"

#include <vector>

namespace zant::truefalse {

// The creator's spin box stops at 9 items.
constexpr int kMaxItems = 9;

// Whose reading: the player keeps the copied ranges as they are; the creator copies one
// position further into the statement's line break and removes the last element of
// each copy (the line break that ends it).
enum class Reader { Player, Creator };

// Clears work and writes the document: the statement, a line break and "Q$NN", then per
// item a line break, "R$ii_b", the item, a line break, "E$ii_b" and a line break.
// items.size() is N; flags[i] tells whether item i is true.
void buildAsfx(RichQuizDocument &work, RichQuizDocument &statement, const std::vector<RichQuizDocument *> &items,
               const std::vector<bool> &flags);

// The message for a file that is damaged or cut short.
QString damagedFileMessage();
// The count N: the two characters behind the first "Q$". Throws ConvertError when they
// are not a number, FormatError when the document has no "Q$" at all, and
// FormatError(damagedFileMessage()) when the last item's end marker is missing.
int readCount(const RichQuizDocument &work);
// The statement into target (cleared first).
void readStatement(RichQuizDocument &work, RichQuizDocument &target, Reader reader);
// Item i's content into target (cleared first); a missing marker gives an empty item.
void readItem(RichQuizDocument &work, int i, RichQuizDocument &target, Reader reader);
// Item i's flag: the last character of its "E$" marker, copied with equal bounds into
// scratch; true only when it is "1".
bool readFlag(RichQuizDocument &work, int i, RichQuizDocument &scratch);

} // namespace zant::truefalse
