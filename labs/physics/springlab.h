#pragma once
// The spring lab works without their windows: hanging a mass on a spring of
// noisy constant and natural length (graduation, spring constant, liquid density
// share it), the spring constant work's hidden constants and the cells its
// results table computes.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zant::labs::physics {

// Spring pictures are 3000 pixels per metre of spring length (3 per millimetre).
constexpr double kSpringPixelsPerMetre = 3000;

// One hanging: k = RandG(kMean, kSpread), then l0 = RandG(l0Mean, l0Spread) metres
// (both draws consume the generator also with a spread of 0); P = massG / 1000 g.
struct SpringHanging {
    double k = 0;
    double l0 = 0;
    double P = 0;
    double length = 0;       // l0 + P / k, metres (when k > 0)
    double pictureHeight = 0; // 3000 length, pixels
    double weightScale = 0;  // (massG / 1000)^(1/8)
    bool hangs = false;      // k > 0: the spring is drawn anew
};
SpringHanging hangSpring(double kMean, double kSpread, double l0Mean, double l0Spread, double massG, double g);
// Where the weight hangs under the pointer of a spring picture at (x, y) of width w
// and height h: y + h - 5, x + w / 2 - s weightWidth / 2.
double weightTop(double springY, double springHeight);
double weightLeft(double springX, double springWidth, double scale, double weightWidth);

// The spring constant work's hidden constants, drawn in this order.
struct SpringConstants {
    double l0mm = 0;
    double knpm = 0;
    double esk = 0;
    double esl0 = 0;
};
SpringConstants drawSpringConstants();
// "k=" knpm separator esk: "k=73+/-1.204" (student) or "k=73 +/- 1.204" (teacher).
QString springAnswer(const SpringConstants &c, const QString &separator);

// The results table of the spring constant work: rows of cell texts, row 0 the
// header, the last row the means. The cell (column, row) a double click computes,
// or nothing for a cell that computes nothing (the header row included). Throws
// ConvertError when a cell read does not hold a number.
std::optional<QString> springCell(const std::vector<QStringList> &cells, int column, int row, double g);
QStringList springTableHeader();

} // namespace zant::labs::physics
