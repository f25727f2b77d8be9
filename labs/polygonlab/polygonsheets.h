#pragma once
// The polygon lab's worksheets as rich documents: the irregular-polygon and the
// rectilinear-figure variants (seeded by their series, so a series comes out the
// same every time) with their answers at the end, and the problems a teacher
// composes by hand. Exported with the shared PDF export. No widgets.

#include "polygonshapes.h"
#include "shared/rtf/richpdf.h"

#include <QSize>
#include <QStringList>

#include <functional>

namespace zant {
class RichQuizDocument;
}

namespace zant::polygonlab {

// Who the variants are for: numbered, or titled with the names of a class list.
struct VariantTitles {
    bool personal = false;
    QStringList names;
    // "Varianta i", with " (name)" when personal; a variant beyond the list keeps
    // the numbered title.
    QString title(int i) const;
};

// The page header of a series: 'Probleme randomizate: "Poligoane" Seria: s:n'.
QString sheetHeader(double series, const QString &sides);

// A worksheet under construction: the sheet, the variant being built and the
// answers (the lab's editors red10 or red10_1, red2 and red11).
struct SheetDocs {
    RichQuizDocument &sheet;
    RichQuizDocument &variant;
    RichQuizDocument &answers;
};

struct IrregularSheetOptions {
    int variants = 3;
    double series = 1;
    double sides = 3;
    int figureSize = 650;              // the figure's box in the document
    QSize workSize = QSize(500, 500);  // the working picture the figure is drawn on
    VariantTitles titles;
};

// The last figure of a sheet (the window keeps its measurements).
struct SheetFigure {
    TPolygon p;
    MomentResult m;
};

// Seeds the generator with Round(series + sides), then writes the variants into
// the sheet and the answers after them. progress(i) is called as variant i starts.
// Returns the last figure.
SheetFigure buildIrregularSheet(SheetDocs docs, const IrregularSheetOptions &o,
                                const std::function<void(int)> &progress = {});

struct RectilinearSheetOptions {
    int variants = 3;
    double series = 3;
    int sides = 4;
    int size = 550; // the working picture's side and the figure's box in the document
    VariantTitles titles;
};

// Seeds the generator with Round(series), then writes the variants and the answers.
SheetFigure buildRectilinearSheet(SheetDocs docs, const RectilinearSheetOptions &o,
                                  const std::function<void(int)> &progress = {});

// A picture added to a document at its size fitted into box x box.
void addFittedPicture(RichQuizDocument &doc, const QImage &picture, int box);

// ---- The manual worksheet --------------------------------------------------------------

// The measurements of a hand-made polygon in millimetres (area and moment with the
// sign of the vertex order).
struct ManualMeasures {
    double prm = 0, s = 0, xc = 0, yc = 0, ic = 0;
    QStringList memo() const; // "P[mm]=..   S[mm^2]=..", "Xc=..   Yc=..", "Ic=.."
};
ManualMeasures manualMeasures(const TPolygon &ppM);

// Appends problem number `nov` of `sides` sides with its picture (fitted to 550 x 550)
// to the sheet and its answers (the memo lines) to the answer document.
void addManualProblem(RichQuizDocument &sheet, RichQuizDocument &answers, int nov, const QString &sides,
                      const QImage &picture, const QStringList &memo);

// The manual worksheet's picture: the grid on white, the outline of the polygon
// and a dot at each vertex.
QImage manualPicture(QSize size, const TPolygon &ppM);

// The PDF settings of the worksheets: A4, Arial, margins 20, 50, 20, 50, header and
// footer margins 20, 5, 20, 5, page numbers "%d", the series' header.
RichPdfSettings sheetPdfSettings(const QString &header);

} // namespace zant::polygonlab
