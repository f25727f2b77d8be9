#pragma once
// The column-sorting quiz file (".sccx"): a rich quiz document holding the statement,
// the column count "Q$n", per column its header between "I$c" and "I$c&", a column
// note "CN$c_m" and its items between "CL$c_k" and "CL$c_k&", then "&&&". An item's
// right answer is the column under whose markers it is stored.

#include "shared/richdoc/richquizdocument.h"

#include <vector>

namespace zant::columnsort {

// The readers take the count as one character, so a quiz holds at most 9 columns; a
// column holds at most 10 items.
constexpr int kMaxColumns = 9;
constexpr int kItemSlots = 10;

// Whose reading: the player's ranges exclude their end; the creator copies with the
// inclusive LoadRED up to end - 1 and keeps each item's closing blank.
enum class Reader { Player, Creator };

struct ColumnRef {
    RichQuizDocument *header = nullptr;
    std::vector<RichQuizDocument *> items; // the item boxes, in order
};

// Clears work and writes the document with the count nqs and the given columns. Each
// header and item is first passed through trimRC (which changes the given documents);
// an item whose text is blank is not written and item numbers have no gaps.
void buildSccx(RichQuizDocument &work, RichQuizDocument &statement, int nqs, const std::vector<ColumnRef> &columns);
// The two steps of buildSccx: every header and item through trimRC, then the document
// written from the columns as they stand.
void trimColumns(const std::vector<ColumnRef> &columns);
void writeSccx(RichQuizDocument &work, RichQuizDocument &statement, int nqs, const std::vector<ColumnRef> &columns);

// The message for a file that is damaged or cut short.
QString damagedFileMessage();
// The count: the one character behind the first "Q$". Throws FormatError without "Q$",
// ConvertError when that character is not a digit and FormatError(damagedFileMessage())
// without the closing "&&&".
int readCount(const RichQuizDocument &work);
// The statement [0, Find("Q$") - 2). The creator leaves out the closing blank the
// writer added, so loading and saving again does not grow the statement.
void readStatement(RichQuizDocument &work, RichQuizDocument &target, Reader reader);
// The header of column c; empty when a marker is missing.
void readHeader(RichQuizDocument &work, int c, RichQuizDocument &target, Reader reader);
// Item k of column c; empty (absent) when a marker is missing. Returns whether a range
// was copied (the creator copies only ranges of at least two positions).
bool readItem(RichQuizDocument &work, int c, int k, RichQuizDocument &target, Reader reader);

// Whether the player shows an item: its text is neither empty nor a single line break.
bool isShownItem(const RichQuizDocument &item);

} // namespace zant::columnsort
