/*
 * Builds the pad window and links its parts by signals: the picture reports mouse positions, which
 * become the window title, and the button whitens the bitmap again. The bitmap belongs to the
 * picture widget, but the form creates and fills it.
 */
#include "form1.h"

#include "coordpad_core.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

double ssc = 0;
QPointer<TForm1> Form1;

TPadImage::TPadImage(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
}

void TPadImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(QPointF(0, 0), bitmap);
}

void TPadImage::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF pos = e->position();
    // During a drag Qt keeps sending moves from outside the widget; these are dropped.
    if (pos.x() >= 0 && pos.y() >= 0 && pos.x() < width() && pos.y() < height())
        Q_EMIT mouseMoved(pos);
}

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(622, 556);

    Image1 = new TPadImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(112, 8, coordpad::kPictureSide, coordpad::kPictureSide);

    Button1 = new QPushButton(QStringLiteral("Clear"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->move(8, 8);
    Button1->resize(80, 22);

    connect(Image1, &TPadImage::mouseMoved, this, &TForm1::Image1MouseMove);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    // Must follow the creation of Image1, whose bitmap it sets.
    FormCreate();
}

void TForm1::FormCreate()
{
    const QScreen *screen = this->screen();
    ssc = screen ? screen->devicePixelRatio() : 0;
    const double scale = coordpad::effectiveScale(ssc);
    Image1->bitmap = QImage(coordpad::bitmapSize(ssc), QImage::Format_ARGB32);
    // With the ratio set, 750 pixels at scale 1.5 are drawn across 500 logical units.
    Image1->bitmap.setDevicePixelRatio(scale);
    Image1->bitmap.fill(QColor::fromRgba(0xFFFFFFFF));
}

void TForm1::Image1MouseMove(QPointF pos)
{
    setWindowTitle(coordpad::positionCaption(pos.x(), pos.y(), QLocale().decimalPoint().at(0)));
}

void TForm1::Button1Click()
{
    Image1->bitmap.fill(QColor::fromRgba(0xFFFFFFFF));
    // Filling the image does not repaint the widget, so a repaint is requested.
    Image1->update();
}
