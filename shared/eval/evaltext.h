#pragma once
// Internal to the evaluator: the text rewrites of the whole expression and of each
// node's text, and the strict number grammar.

#include <cstdint>
#include <string>
#include <string_view>

namespace zant::evaltext {

using Str = std::u16string;
using View = std::u16string_view;

// Replaces every occurrence of from, left to right without overlaps.
void replaceAll(Str &s, View from, View to);
// Appends the decimal text of v.
void appendNumber(Str &out, int64_t v);

// Rewrites of the whole expression, in the order they run.
void rewriteFactorials(Str &s);
void rewriteAbsolutes(Str &s);
void applyRules(Str &s);

// The strict number grammar; true and the value when t is a plain number.
bool plainNumber(View t, double &value);

// One step of the periodic (mixed = false) or mixed number conversion; false when the
// first ")" of s does not close such a number. Throws ConvertError for a bad part.
bool convertFirstBracket(Str &s, bool mixed);
// A superscript character as its plain counterpart; any other character unchanged.
char16_t fromSuperscript(char16_t c);
// Every superscript integer written as "^(n)".
void rewriteSuperscriptIntegers(Str &s);

} // namespace zant::evaltext
