#include "startwindows.h"

QPointer<TFSelText> FSelText;
TFSelText::TFSelText(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FSelText"));
}

QPointer<TFResZANT> FResZANT;
TFResZANT::TFResZANT(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FResZANT"));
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

QPointer<TFzipArhivator> FzipArhivator;
TFzipArhivator::TFzipArhivator(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FzipArhivator"));
}
