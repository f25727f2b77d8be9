/*
 * Builds the About window, which stays on top and holds one centred label in a layout. Closing it
 * deletes the object, so a caller makes a new one each time and keeps no pointer.
 */
#include "tfdespre.h"
#include "shared/ui/named.h"

#include <QLabel>
#include <QVBoxLayout>

TFDespre::TFDespre(QWidget *owner) : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FDespre"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Despre ZANT"));
    Label1 = zant::named<QLabel>("Label1", this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setText(QStringLiteral("ZANT Zidovoz 4.0\n\nManual digital interactiv\n"
                                   "ediția profesorului (rivovore) și ediția elevului (zeri)"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(Label1);
    resize(420, 220);
}
