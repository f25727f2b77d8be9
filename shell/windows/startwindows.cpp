#include "startwindows.h"

QPointer<TFSelText> FSelText;
TFSelText::TFSelText(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FSelText"));
}

QPointer<TFFsymbol> FFsymbol;
TFFsymbol::TFFsymbol(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FFsymbol"));
}

QPointer<TFVadoRovazu> FVadoRovazu;
TFVadoRovazu::TFVadoRovazu(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FVadoRovazu"));
}
