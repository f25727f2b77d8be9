#pragma once
// The "VadoRovazu" tab of the open-ended task windows: the formula editor (the
// formula-input field) beside a pane whose "MathJax" button shows, in the player, the
// LaTeX quick reference; in the creator the button has no action.

class QTabWidget;
class QWidget;

namespace zant::openend {

// Adds the tab to tabs of owner; withMathJax gives the "MathJax" button its action.
void addVadoRovazu(QTabWidget *tabs, QWidget *owner, bool withMathJax);

} // namespace zant::openend
