#pragma once
// Marker reading on the plain text of a rich quiz document, shared by the text quiz
// formats (true or false, idea order, column sorting): the shared routines of
// shared/richdoc (Find, copyRange) under the names the formats use.

#include "shared/richdoc/richfragmentsdoc.h"

namespace zant::textquiz {

using zant::copyRange;
using zant::Find;

} // namespace zant::textquiz
