#pragma once
// The "VadoRovazu" tab of the open-ended task windows: the formula text with the
// sample formula, a button that opens the program's formula editor window (or the
// outside formula editor program of the settings) and, in the player, the "MathJax"
// button that opens the MathJax tutorial page.

class QWidget;

namespace zant::openend {

// The sample formula the tab starts with.
extern const char *const kSampleFormula;

// A new tab page for owner; withMathJax adds the "MathJax" button.
QWidget *makeVadoRovazu(QWidget *owner, bool withMathJax);

} // namespace zant::openend
