#pragma once
// Marker reading on the plain text of a rich quiz document, shared by the text quiz
// formats (true or false, idea order, column sorting): finding a marker (the first
// occurrence wins) and cutting the range between two markers with a LoadRED variant.
// A range whose marker is missing, or whose ends are reversed, copies nothing: a
// damaged file gives empty parts, never a read outside the document.

#include "shared/richdoc/richfragmentsdoc.h"

namespace zant::textquiz {

// Position of the first occurrence of marker in the document's plain text, -1 when none.
int Find(const RichQuizDocument &doc, const QString &marker);

// LoadRED(source, target, p1, p2, options) when both ends lie inside the text and the
// variant copies at least one position; otherwise the target is only cleared.
// Returns whether something was copied.
bool copyRange(RichQuizDocument &source, RichQuizDocument &target, int p1, int p2,
               const LoadRedOptions &options);

} // namespace zant::textquiz
