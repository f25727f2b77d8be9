#pragma once
// The headless rules the quiz, lab and tool windows share: dialog filters, the
// extension rule of "Save As", the guide message, the screen-centring formula and
// the stacking of a player's pool of items.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace zant::kit {

// Turns a filter kept as "Desc|*.EXT|Desc2|*.e1;*.e2" into the Qt form
// "Desc (*.EXT);;Desc2 (*.e1 *.e2)". A description that already ends with its
// pattern in brackets is kept as it is. An empty filter stays empty.
QString qtFilter(const QString &filter);

// The name with ext (".arcx") appended unless the name already holds ext anywhere,
// compared with regard to case (the rule every "Save As" of the quiz windows uses).
QString withExtension(const QString &name, const QString &ext);
// The same with a test text of its own: ext is appended unless the name holds test
// (the tick quizzes test "itrs" or "brsc" and append ".itrs" or ".brsc").
QString withExtension(const QString &name, const QString &test, const QString &ext);

// The message shown when a creator's guide is not in the help folder: "<guideFile> is
// missing in the <folder> folder", folder as the program looked in it.
QString guideMissingMessage(const QString &guideFile, const QString &folder);
// The message shown when a guide or help file is there but no program could open it:
// its full path, and what opening it needs.
QString noOpenerMessage(const QString &path);

// Top-left corner of a window centred on a screen: each difference of sizes halved
// with the remainder dropped toward zero (a window larger than the screen gets a
// negative corner).
QPoint screenCentredPos(const QSize &screen, const QSize &window);

// Top-left corners for boxes of the given sizes laid out inside `area` in the order
// given: top down in columns, `gap` apart, each column `gap` right of the widest box
// of the one before. When the area holds them all so, no box overlaps another and
// every box lies inside the area. When it does not, the boxes are dealt over as many
// columns as the area is wide enough for, and each column's boxes are drawn closer
// together so that the column ends at the area's bottom: boxes then overlap, but each
// keeps its top edge in view. A box larger than the area stands at its top or left.
QList<QPoint> stackInColumns(const QRect &area, const QList<QSize> &sizes, int gap);

// A zoom factor kept at its lower bound.
constexpr double kMinZoom = 0.1;
double clampZoom(double factor);

} // namespace zant::kit
