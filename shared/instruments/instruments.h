#pragma once
// The school drawing instruments as lab-canvas controls: millimetre paper,
// a ruler graduated in millimetres and a protractor graduated in degrees. One
// `Frequency` (pixels per millimetre, 3 by default) ties paper and ruler together.

#include "instrumentgeometry.h"
#include "labcanvas.h"

#include <QPen>
#include <array>

namespace zant::instruments {

// Millimetre paper: grid lines every `Frequency` pixels from the centre outward,
// the two axes stronger. The labs size it to fill a tab and put the other
// instruments and their pictures on it as children.
class TPlotHmm : public LabItem {
    Q_OBJECT
public:
    explicit TPlotHmm(QGraphicsItem *parent = nullptr);

    float Frequency() const { return FFrequency; }
    // A different value is stored (at least 0.05) and repainted; an equal one changes nothing.
    void SetFrequency(float value);
    // Stored only; the drawing does not use it. At least Frequency, then at least 0.05.
    float Marks() const { return FMarks; }
    void SetMarks(float value);
    // The grid pen; setting copies the given pen's settings into the paper's own.
    QPen LineFill() const { return FLineFill; }
    void SetLineFill(const QPen &pen);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    float FMarks = 10;
    float FFrequency = kDefaultFrequency;
    QPen FLineFill;
};

// The ruler: yellow with red millimetre ticks at top and bottom and the
// centimetre numbers between them. Created 1200 x 25 at (100, 100).
class TRiglaMM : public LabPicture {
    Q_OBJECT
public:
    explicit TRiglaMM(QGraphicsItem *parent = nullptr);

    float Frequency() const { return FFrequency; }
    void SetFrequency(float value);
    // The font of the centimetre numbers.
    void setFont(const QFont &font);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    float FFrequency = 0; // set to 3 by the constructor
    QFont m_font;
};

// The protractor: a 400 x 200 picture of the degree scale drawn once at creation,
// centred on the middle of its bottom edge, with the degree labels 0 to 180 as
// child text controls ("0" and "180" hidden) turned along the radius.
class TRaportor : public LabPicture {
    Q_OBJECT
public:
    explicit TRaportor(QGraphicsItem *parent = nullptr);

    float L = kProtractorWidth;
    float H = kProtractorHeight;
    int pb = 0; // kept for the labs; the instrument does not use it
    std::array<LabText *, 19> tx{};
};

} // namespace zant::instruments
