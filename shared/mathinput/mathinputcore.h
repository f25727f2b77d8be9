#pragma once
// What the formula-input field decides without widgets: where its pages lie in the
// data folder, the page that draws a formula for a capture, and the LaTeX quick
// reference that the formula editors show as their help.

#include <QString>

namespace zant::mathinput {

// The folder of MathLive and of the field's page in the data folder.
QString mathLiveFolder();
// The page of the field (zant-mathfield.html in that folder).
QString editorPagePath();

// The width and height, in page pixels, of the picture a capture draws at scale 1.
inline constexpr int kCaptureWidth = 800;
inline constexpr int kCaptureHeight = 300;
// The font size of the formula, in the field and in a capture (page pixels).
inline constexpr int kFormulaFontPx = 24;

// A page for FormulaBrowser::loadPage that draws latex with MathLive's static
// renderer, black on white, 20 pixels in from the left and 10 from the top, all
// times scale, and signals zantTypesetDone() once its fonts are loaded and the
// formula is laid out. mathLiveAddress is the address the browser reaches
// mathLiveFolder() by. The browser is meant to be kCaptureWidth x kCaptureHeight
// times scale.
QString capturePage(const QString &latex, const QString &mathLiveAddress, double scale = 1.0);

// The LaTeX quick reference as plain HTML (no script, nothing loaded); below it a
// link to tutorialAddress, which the user may follow in the default browser.
QString quickReferenceHtml(const QString &tutorialAddress);

} // namespace zant::mathinput
