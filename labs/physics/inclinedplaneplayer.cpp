/*
 * Runs the inclined plane experiment: filling the bucket stretches the dynamometer, and once the
 * stretch matches the force a timer pulls the body along the plane. The force comes from pn(),
 * which reads the stored masses, gravity, angle and friction, so handlers update those members
 * before calling SetPn. Whatever moves the dynamometer or lengthens Fir2 must then call
 * ropesFollow to keep the ropes and the bucket joined. Elapsed time is measured from lastTick,
 * which is set before the timer starts.
 */
#include "inclinedplaneplayer.h"

#include "inclinedplane.h"
#include "labseed.h"
#include "shared/core/numtext.h"
#include "shared/ui/messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <cmath>

namespace zant::labs::physics {

TFLab_05_07::TFLab_05_07(QWidget *parent)
    : PhysicsLabWindow(QStringLiteral("FLab_05_07"),
                       QStringLiteral(" Lucrare de laborator „Determinarea lucrului forței active și rezistente”"
                                      "(Fizica 7a, pag. 126)"),
                       QSize(1000, 740), parent)
{
    buildForm();
    // No resize event has arrived during construction, so the handler is called by hand; it must
    // go on accepting a null event.
    resizeEvent(nullptr);
    // The window opens on the apparatus laid out as "Resetare" lays it, not on an
    // empty canvas.
    Button2Click();
}

double TFLab_05_07::pn() const
{
    return planeForce(m1, m2, g, alfar, miu);
}

void TFLab_05_07::ropesFollow()
{
    // Fir1 runs from the wheel's centre to the dynamometer: a wheel at x = 20, 40 wide, and a
    // dynamometer at x = 340 give 300 pixels.
    Fir1->setSize(QSizeF(dnmh->position().x() - Circle1->position().x() - Circle1->width() / 2, Fir1->height()));
    // The bucket sits at the far end of Fir2, so Fir2 must have its new width before this call.
    CRec->setPosition(QPointF(Fir2->width(), CRec->position().y()));
}

void TFLab_05_07::Button2Click()
{
    zant::guarded(this, [&] {
        // A reset also stops a motion under way: the body starts again from rest.
        Timer1->stop();
        seedFromNameBox();
        g = zant::StrToFloat(Edit1->text());
        PLI->show();
        miu = zant::StrToFloat(Edit2->text());
        dnmh->show();
        Corp->show();
        // If the box was not at 0 this runs SpinBox1Change, which shifts the dynamometer,
        // lengthens Fir2 and can start the timer. The places and sizes are therefore set after it.
        SpinBox1->setValue(0);
        // Needed when the box already stood at 0, since no signal is sent then.
        dnmh->SetDph(SpinBox1->value());
        dnmh->setPosition(QPointF(PLI->width() - 648 - 6, -55));
        Fir1->setPosition(QPointF(Circle1->position().x() + Circle1->width() / 2, Fir1->position().y()));
        Fir2->setSize(QSizeF(100, Fir2->height()));
        Fir2->setPosition(QPointF(Circle1->position().x(), 0));
        Fir2->setRotationAngle(90 - PLI->rotationAngle());
        ropesFollow();
        // Corp rides on the dynamometer's cr2. The parent is set before the position because the
        // position is relative to the parent.
        Corp->setParentItem(dnmh->cr2);
        Corp->setPosition(QPointF(dnmh->cr2->width() / 2, -Corp->height() / 2 + 6));
        m1 = sbm1->value();
        m2 = sbm2->value();
        dnmh->SetPn(pn());
        PLI->setRotationAngle(0);
        Fir2->setRotationAngle(90);
        Rgla->setPosition(QPointF(Rgla->position().x(), canvas->height() - Rgla->height()));
        Timer1->stop(); // emptying the bucket above may have asked for a motion
    });
}

void TFLab_05_07::Button3Click()
{
    zant::guarded(this, [&] {
        miu = zant::StrToFloat(Edit2->text());
        alfa = SpinBox3->value();
        // The items are turned in degrees, while pn() needs radians.
        alfar = alfa * M_PI / 180;
        PLI->setRotationAngle(alfa);
        // The two angles add up to 90, so a plane at 30 degrees puts the rope at 60.
        Fir2->setRotationAngle(90 - alfa);
        dnmh->SetDph(SpinBox1->value());
        ropesFollow();
        m1 = sbm1->value();
        m2 = sbm2->value();
        Text2->setText(QString::number(m2) + QStringLiteral("g"));
        // Comes last because pn() reads the miu, alfar and masses stored above.
        dnmh->SetPn(pn());
    });
}

void TFLab_05_07::SpinBox1Change()
{
    const int v = SpinBox1->value();
    dnmh->SetDph(v);
    dnmh->setPosition(dnmh->position() - QPointF(1, 0));
    Circle1->setRotationAngle(Circle1->rotationAngle() - 1);
    Label1->setText(zant::FloatToStr(30 * dnmh->Pn() + 150));
    // The box counts whole pixels, so the balance length is cut to a whole number: 1.35 N needs
    // 190.5 and 190 is enough. A running timer is left alone, because resetting lastTick would
    // lose the time since its last tick.
    if (dnmh->width() >= std::trunc(30 * dnmh->Pn() + 150) && !Timer1->isActive()) {
        lastTick = now();
        Timer1->start();
    }
    // The pixel added here matches the one ropesFollow takes off Fir1, so the total rope length
    // stays the same.
    Fir2->setSize(QSizeF(Fir2->width() + 1, Fir2->height()));
    ropesFollow();
    // The water rises half a pixel per unit, 60 giving 30, and stops at the bucket's height.
    const double fill = std::min(v / 2.0, CRec->height());
    Rectangle3->setSize(QSizeF(Rectangle3->width(), fill));
    // The fill is anchored at the bucket's bottom, so it grows upwards.
    Rectangle3->setPosition(QPointF(0, CRec->height() - fill));
}

void TFLab_05_07::sbmChange()
{
    zant::guarded(this, [&] {
        g = zant::StrToFloat(Edit1->text());
        m1 = sbm1->value();
        m2 = sbm2->value();
        Text2->setText(QString::number(m2) + QStringLiteral("g"));
        Text1->setText(QString::number(m1) + QStringLiteral("g"));
        // The new masses and gravity are combined with the angle and friction last stored, not
        // with what their boxes show now.
        dnmh->SetPn(pn());
    });
}

void TFLab_05_07::Timer1Timer()
{
    // Half a pixel per millisecond of the clock, whatever the timer's real rate;
    // the dynamometer stops at x = 150.
    const double t = now();
    // A tick 0.02 s after the last one gives 10 pixels.
    double travel = (t - lastTick) * kPlanePixelsPerSecond;
    lastTick = t;
    const double x = dnmh->position().x();
    // The last step is cut short, so at x = 155 a travel of 10 becomes 5. The outer max keeps a
    // dynamometer already past 150 from being pushed back.
    travel = std::max(0.0, std::min(travel, x - 150));
    dnmh->setPosition(QPointF(x - travel, dnmh->position().y()));
    Circle1->setRotationAngle(Circle1->rotationAngle() - 2 * travel);
    // Fir2 gains what Fir1 loses to the same travel.
    Fir2->setSize(QSizeF(Fir2->width() + travel, Fir2->height()));
    ropesFollow();
    if (dnmh->position().x() <= 150)
        Timer1->stop();
}

void TFLab_05_07::Button1Click()
{
    Rgla->setVisible(!Rgla->isVisible());
    Rgla->bringToFront();
}

void TFLab_05_07::Button5Click()
{
    toggleShown(Panel1);
    Panel1->raise();
}

void TFLab_05_07::Button4Click()
{
    const int n = SpinBox2->value();
    GridSpec spec;
    // One header row, n measurements and one closing row: n = 5 gives 7 rows, the last at index n
    // + 1.
    spec.rows = n + 2;
    spec.columns = 8;
    spec.columnWidth = 80;
    spec.width = (80 + 3) * 8 + 3;
    spec.header = {QStringLiteral("Nr.crt"), QStringLiteral("G, N"),  QStringLiteral("h, m"),  QStringLiteral("F, N"),
                   QStringLiteral("d, m"),   QStringLiteral("La, J"), QStringLiteral("Lr, J"), QStringLiteral("Lr/La")};
    spec.numberRows = true;
    spec.at = QPoint(5, 75);
    QTableWidget *grid = rebuildResultsGrid(Panel1, TMSFNCGrid1, spec);
    // The last row's first cell keeps the means' look, left empty.
    auto *last = new QTableWidgetItem;
    last->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = grid->font();
    f.setPixelSize(18);
    last->setFont(f);
    // The table takes ownership of the item.
    grid->setItem(n + 1, 0, last);
    fitPanelToGrid(Panel1, grid, 10);
}

void TFLab_05_07::Button7Click()
{
    zant::guarded(this, [&] {
        // Reads the angle and friction straight from their boxes, so the result does not wait for
        // Button3Click to store them.
        Label16->setText(zant::FloatToStr(planeEfficiency(SpinBox3->value(), zant::StrToFloat(Edit2->text()))));
    });
}

} // namespace zant::labs::physics
