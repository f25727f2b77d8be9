#pragma once
// The natural-numbers worksheets: variants of four exercises (numbers in words,
// class and order of a digit, comparing and ordering, approximating and rounding)
// written into a rich document, each exercise table drawn as a picture. No widgets
// (the tables are painted with QPainter; a QGuiApplication must exist).

#include "shared/rtf/richpdf.h"

#include <QImage>
#include <QSize>
#include <QStringList>

#include <functional>
#include <vector>

namespace zant {
class RichQuizDocument;
}

namespace zant::naturals {

// The picture size of a table snapshot: fitted to 500 pixels, then 100/166 of it.
QSize CalcWH(QSize snapshot);
// The size the picture enters the document with at scale s.
QSize scaledPictureSize(QSize snapshot, double scale);

// An exercise table: cell texts by row, column widths, row heights and merged cells.
struct SheetTable {
    std::vector<QStringList> rows; // rows[r][c]
    std::vector<int> widths;
    std::vector<int> heights;
    struct Span {
        int row, col, rows, cols;
    };
    std::vector<Span> spans;
    QImage render() const;
};

// The font of the tables and the sheet's text.
QFont sheetFont();

// Builds the sheet into doc (cleared first): `variants` variants whose exercises 1 and 2
// use numbers of `digits` digits, pictures at `scale`. progress(v) is called as each
// variant starts. Draws in the lesson's fixed order.
void buildWorksheet(RichQuizDocument &doc, int variants, int digits, double scale,
                    const std::function<void(int)> &progress = {});

// The PDF settings of the sheet ("a.pdf").
RichPdfSettings worksheetPdfSettings();

} // namespace zant::naturals
