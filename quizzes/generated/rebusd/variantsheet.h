#pragma once
// One variant of a dynamic crossword's printable sheet: the puzzle part (heading, legend,
// empty grid) goes to the sheet editor, the solution part ("Soluii", heading, legend,
// solved grid) to the solutions editor, which is appended to the sheet after the last
// variant. The player's and the creator's generators share it.

#include <QImage>

#include <functional>

class QWidget;

namespace zant {
class RichEditor;
class RichQuizDocument;
} // namespace zant

namespace zant::rebusd {

// The heading of variant v: "Varianta " + v + the name line.
QString variantHeading(int v);

// Adds variant v. The pictures are shown at their pixel size divided by the screen scale
// scsc, rounded; each editor ends the variant with breaksAfter line breaks.
void addSheetVariant(RichEditor &sheet, RichEditor &solutions, int v, RichQuizDocument &legend,
                     const QImage &grid, const QImage &solution, double scsc, int breaksAfter);

// What a window gives the sheet for each variant.
struct SheetSource {
    std::function<void(int v)> layout;     // lays out variant v afresh (grid, legend, solution)
    std::function<QImage()> grid;          // the empty grid just laid out
    std::function<QImage()> solution;      // its solution picture
};

// Makes the whole sheet of n variants: clears both editors, adds every variant with its
// solution kept aside, then appends the solutions to the sheet.
void buildVariantSheet(RichEditor &sheet, RichEditor &solutions, RichQuizDocument &legend, int n,
                       int breaksAfter, const SheetSource &source);

// A picture of what the widget shows; null for a widget of no size.
QImage snapshot(QWidget *w);

} // namespace zant::rebusd
