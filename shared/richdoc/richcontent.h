#pragma once
// The content of a rich document as a save keeps it, apart from what only the editor
// showing it holds: for telling whether a work changed without touching its editors.

#include "shared/richdoc/richquizdocument.h"

namespace zant {

// Copies the content of doc, with its font, tabs and notes, into the empty document
// `to`, leaving out the caret, the selection and the scroll position; doc is left as
// it is.
void copyContent(const RichQuizDocument &doc, RichQuizDocument &to);

} // namespace zant
