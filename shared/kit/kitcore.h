#pragma once
// The headless rules the quiz, lab and tool windows share: dialog filters, the
// extension rule of "Save As", the guide message and the screen-centring formula.

#include <QPoint>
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

// The message shown when a creator's guide is not in the help folder.
QString guideMissingMessage(const QString &guideFile);

// Top-left corner of a window centred on a screen: each difference of sizes halved
// with the remainder dropped toward zero (a window larger than the screen gets a
// negative corner, as the original formula gives).
QPoint screenCentredPos(const QSize &screen, const QSize &window);

// A zoom factor kept at its lower bound.
constexpr double kMinZoom = 0.1;
double clampZoom(double factor);

} // namespace zant::kit
