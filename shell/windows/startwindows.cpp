#include "startwindows.h"

QPointer<TFSelText> FSelText;
TFSelText::TFSelText(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FSelText"));
}
