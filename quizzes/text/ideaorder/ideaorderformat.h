#pragma once
// The idea-order quiz file (".oidx"): a rich quiz document holding the idea count as
// one digit, then part 0 (the statement) and parts 1..N (the ideas in their right
// order), each between "@Ek" and "&Ek" marker lines.

#include "shared/richdoc/richquizdocument.h"

#include <vector>

namespace zant::ideaorder {

// The creator's spin box stops at 9 ideas; the count is stored as one digit.
constexpr int kMaxIdeas = 9;

// Clears work and writes the document. Each part is first trimmed of its trailing
// elements without text up to a picture (DDD keeping pictures, which changes the given
// documents: a picture that ends a part is content); each idea then ends
// with one blank, added only when it does not end with one already, so saving again
// does not grow the ideas.
void buildOidx(RichQuizDocument &work, RichQuizDocument &statement, const std::vector<RichQuizDocument *> &ideas);
// That first step alone (done again, it changes nothing more).
void tidyParts(RichQuizDocument &statement, const std::vector<RichQuizDocument *> &ideas);

// The message for a file that is damaged or cut short.
QString damagedFileMessage();
// The count: the first character of the text. Throws FormatError for a document
// without text, ConvertError when that character is not a digit and
// FormatError(damagedFileMessage()) when the last part's end marker is missing.
int readCount(const RichQuizDocument &work);
// Part k (0 = statement) into target, cleared first; a missing marker gives an empty part.
void readPart(RichQuizDocument &work, int k, RichQuizDocument &target);

} // namespace zant::ideaorder
