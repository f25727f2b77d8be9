/*
 * Builds a hanging-spring apparatus out of canvas pictures and redraws it for each new hanging.
 * The constructor makes the stand the parent of the scale, the spring and the weight, and the
 * weight the parent of its tag, so each is placed in its parent's coordinates. hang() sizes the
 * spring before it places the weight, because the weight's top is computed from the spring's new
 * height.
 */
#include "springstand.h"

#include "apparatus.h"

#include <QGraphicsScene>

namespace zant::labs::physics {

using zant::instruments::LabPicture;
using zant::instruments::LabText;

SpringStand::SpringStand(QGraphicsScene *scene, const SpringStandLayout &layout)
{
    Image2 = new LabPicture;
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setSize(layout.stand);
    Image2->setPicture(standPicture(layout.stand, layout.spring.x() + layout.springWidth / 2, layout.spring.y()));
    Image2->setScaleXY(layout.standScale);
    scene->addItem(Image2);
    Image3 = new LabPicture(Image2);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setSize(layout.scale.size());
    Image3->setPosition(layout.scale.topLeft());
    Image1 = new LabPicture(Image2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setSize(QSizeF(layout.springWidth, 3 * 50));
    Image1->setPosition(layout.spring);
    Image4 = new LabPicture(Image2);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setSize(layout.weight);
    Image4->setPicture(weightPicture(layout.weight));
    // hang() scales and places the weight but does not show it, so that is left to the caller.
    Image4->hide();
    Text1 = new LabText(QStringLiteral("500"), Image4);
    Text1->setObjectName(QStringLiteral("Text1"));
    QFont font = Text1->font();
    font.setPixelSize(20);
    font.setBold(true);
    Text1->setFont(font);
}

void SpringStand::hang(const SpringHanging &hanging, double thickness, SpringPointer pointer)
{
    Image1->setSize(QSizeF(Image1->width(), hanging.pictureHeight));
    DrawArcSinV(springBitmap, Image1->size(), 5, thickness, pointer);
    Image1->setPicture(springBitmap);
    const double s = hanging.weightScale;
    Image4->setScaleXY(s);
    Image4->setPosition(QPointF(weightLeft(Image1->position().x(), Image1->width(), s, Image4->width()),
                                weightTop(Image1->position().y(), Image1->height())));
    centreTag();
}

void SpringStand::centreTag()
{
    // The tag is centred in the part of the weight from 30 below its top to 4 above its bottom: a
    // tag 25 high on the default weight of 123 gets y = 30 + (123 - 34 - 25) / 2 = 62.
    Text1->setPosition(QPointF((Image4->width() - Text1->width()) / 2,
                               30 + (Image4->height() - 34 - Text1->height()) / 2));
}

} // namespace zant::labs::physics
