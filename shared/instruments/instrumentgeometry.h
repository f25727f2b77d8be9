#pragma once
// Geometry of the drawing instruments and of the lab canvas transforms, with the
// painting routines that draw them on any QPainter. The instruments' items only
// call these, so the marks can be checked without a scene.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

class QFont;
class QPainter;

namespace zant::instruments {

// Smallest grid and tick pitch, in pixels.
inline constexpr float kMinFrequency = 0.05f;
// The pitch the instruments start with: pixels per millimetre.
inline constexpr float kDefaultFrequency = 3.0f;
// The millimetre paper's line colour.
inline constexpr QRgb kPaperLineColour = 0xFF505050u;

// One line of the millimetre paper: its centre position across the line, its
// thickness and colour (alpha included).
struct PaperLine {
    Qt::Orientation orientation; // Vertical: position is an x; Horizontal: a y
    double position;
    double thickness;
    QColor colour;
    int index; // lines counted outward from the axis (0)
};

// The lines of a paper of `size` with grid pitch `frequency`, counted outward from
// the rounded centre (halves to even): the axes 1.5 wide in the full colour, the
// other lines 1 wide with the alpha multiplied by 0.5, by 0.75 on every fifth and
// by 1 on every tenth line. Each line is offset by half its thickness. The last
// pair lies at the first offset that reaches half the size. `frequency` below the
// minimum is taken as the minimum.
QList<PaperLine> paperLines(const QSizeF &size, float frequency, const QColor &colour);

// One tick of the ruler at x (before the half-pixel pen offset); number is the
// centimetre written under a 7-long tick, -1 for none.
struct RulerTick {
    double x;
    double length;
    int number;
};

// The ticks of a ruler `width` wide: one every `frequency` pixels while the
// previous tick lies before width - frequency; length 3, 5 on every fifth, 7 on
// every tenth but the first.
QList<RulerTick> rulerTicks(double width, float frequency);
// The rectangle a centimetre number is centred in.
QRectF rulerNumberRect(const RulerTick &tick, double height);

// The protractor picture's size and the radius of its degree labels.
inline constexpr int kProtractorWidth = 400;
inline constexpr int kProtractorHeight = 200;
inline constexpr float kProtractorLabelRadius = 125.0f;

// The point at `radius` on the protractor's scale at `degrees` (0 on the left, 180
// on the right, centre at the middle of the bottom edge), in single precision as
// the picture is drawn.
QPointF protractorPoint(int degrees, float radius);
// The inner end of the degree tick (outer end at radius 150): 140, 135 on every
// fifth degree, 130 on every tenth.
float protractorTickInnerRadius(int degrees);
// The turn of the label of `degrees`, so that it reads along the radius.
double protractorLabelAngle(int degrees);

// The local transform of a lab control: scaled about its top-left corner, then
// turned by `angle` degrees (clockwise on screen) about its rotation centre, given
// relative to its size and scaled with it. The position is applied after it.
QTransform controlTransform(const QSizeF &size, const QPointF &scale, double angle,
                            const QPointF &rotationCenter);

// Paints the millimetre paper of `size` with the pen's colour and style.
void paintPaper(QPainter &painter, const QSizeF &size, float frequency, const QPen &pen);
// Paints the ruler: yellow face, red ticks top and bottom, red centimetre numbers
// in `font`. The face, the bottom ticks and the numbers are painted at full
// opacity; the top ticks at the painter's opacity.
void paintRuler(QPainter &painter, const QSizeF &size, float frequency, const QFont &font);
// The protractor's scale: 181 degree ticks, the base line and the centre mark,
// black on a transparent 400 x 200 picture.
QImage protractorPicture();

} // namespace zant::instruments
