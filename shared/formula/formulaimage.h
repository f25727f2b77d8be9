#pragma once
// Cutting a captured formula page into pictures and cropping them. Pure image
// work on QImage; "white" is exactly the opaque pixel 0xFFFFFFFF and the separator
// rules are exactly opaque red 0xFFFF0000.

#include <QImage>
#include <QList>

namespace zant::formula {

// The pictures list of the formula windows holds at most this many pictures.
inline constexpr int kMaxPictures = 50;
// The pixel column scanned for separator rules.
inline constexpr int kRuleColumn = 100;

// How a crop deviates from the plain one: the formula editor window ignores a
// strip at the right of its capture and starts its picture a little right of the
// left edge found.
struct TrimOptions {
    int ignoreRight = 0; // pixel columns at the right that are never scanned
    int leftShift = 0;   // the kept rectangle starts this far right of the left edge
};

// Returns the bitmap cropped to its content: the top and bottom rows and the right
// column that hold a non-white pixel (scanning from row 1 and column 1, leaving the
// last rows and columns out as the renderer's border), and the left edge kept
// where row 1 first turns white (normally column 0, so the left margin stays).
// A bitmap without content in the scanned area, or too small to scan, comes back
// as an unchanged copy; a null image gives a null image. Never throws.
QImage TrimBmp(const QImage &bitmap, const TrimOptions &options = {});

// Cuts the capture of a page of formulas at its red rules (pixel column 100):
// each rule, or the capture's bottom, closes a band from two rows below the
// previous cut to two rows above the rule. Band k goes into pictures[k] drawn
// enlarged by `enlargement` (1 in the creators, 1.1 in the problem player) and
// cropped with TrimBmp. Stops when fewer than 10 rows remain or when `limit`
// bands are cut (the limit is capped at kMaxPictures). The list grows as needed;
// entries beyond the bands cut are left as they were. Returns the index of the
// last picture stored, -1 when none was (null capture, limit below 1). A band
// without rows is stored as a null image. Never throws.
int ExtractPictureMM(const QImage &capture, QList<QImage> &pictures, int limit,
                     double enlargement = 1.0);

} // namespace zant::formula
