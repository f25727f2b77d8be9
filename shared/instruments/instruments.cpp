/*
 * Implements the paper, the ruler and the protractor as lab controls. Paper and ruler keep their
 * properties and draw from them at each paint; their setters end in repaint, which also tells
 * listeners that the look has changed. The protractor instead draws its scale once into its
 * picture and carries its labels as child items.
 */
#include "instruments.h"
#include "shared/ui/named.h"


#include <QPainter>

namespace zant::instruments {

TPlotHmm::TPlotHmm(QGraphicsItem *parent)
    : LabItem(parent)
    , FLineFill(QColor(kPaperLineColour), 1, Qt::SolidLine)
{
    setObjectName(QStringLiteral("TPlotHmm"));
}

void TPlotHmm::SetFrequency(float value)
{
    // The comparison uses the value as given, before the minimum is applied.
    if (value == FFrequency)
        return;
    FFrequency = qMax(value, kMinFrequency);
    repaint();
}

void TPlotHmm::SetMarks(float value)
{
    if (value == FMarks)
        return;
    // With Frequency 3, a value of 2 is stored as 3.
    FMarks = qMax(qMax(value, FFrequency), kMinFrequency);
    repaint();
}

void TPlotHmm::SetLineFill(const QPen &pen)
{
    FLineFill = pen;
    repaint();
}

void TPlotHmm::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    paintPaper(*painter, size(), FFrequency, FLineFill);
}

TRiglaMM::TRiglaMM(QGraphicsItem *parent)
    : LabPicture(parent)
    , m_font(defaultLabFont())
{
    setObjectName(QStringLiteral("TRiglaMM"));
    setSize(QSizeF(1200, 25));
    QImage picture(1200, 25, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    setPicture(picture);
    setPosition(QPointF(100, 100));
    // FFrequency starts at 0, so the setter does not take this for an unchanged value, and the
    // pitch is stored.
    SetFrequency(kDefaultFrequency);
}

void TRiglaMM::SetFrequency(float value)
{
    if (value == FFrequency)
        return;
    FFrequency = qMax(value, kMinFrequency);
    repaint();
}

void TRiglaMM::setFont(const QFont &font)
{
    m_font = font;
    repaint();
}

void TRiglaMM::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The ruler draws itself from its properties; its picture is never shown.
    paintRuler(*painter, size(), FFrequency, m_font);
}

TRaportor::TRaportor(QGraphicsItem *parent)
    : LabPicture(parent)
{
    setObjectName(QStringLiteral("TRaportor"));
    // L and H already hold their initial values here, since member initialisers run before the
    // constructor's body.
    setSize(QSizeF(L, H));
    setPicture(protractorPicture());
    setPosition(QPointF(200, 200));
    for (int k = 0; k <= 18; ++k) {
        // Passing this as parent makes the label move and turn with the protractor, which also
        // deletes it.
        auto *label = zant::named<LabText>(QStringLiteral("tx%1").arg(k), QString::number(k * 10), this);
        // Mouse events over a label go through to the items beneath it.
        label->setHitTest(false);
        const QPointF centre = protractorPoint(k * 10, kProtractorLabelRadius);
        // A position is the top-left corner, so half the label's size is taken off to centre it on
        // the scale point. The size comes from the text, which must therefore be set first.
        label->setPosition(centre - QPointF(label->width() / 2, label->height() / 2));
        label->setRotationAngle(protractorLabelAngle(k * 10));
        tx[size_t(k)] = label;
    }
    // Hidden labels stay in the array, so tx[k] remains the label of k x 10 degrees.
    tx[0]->setVisible(false);
    tx[18]->setVisible(false);
}

} // namespace zant::instruments
