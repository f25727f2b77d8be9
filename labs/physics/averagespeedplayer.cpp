/*
 * Runs the average speed window: tilting the trough, starting and stopping a run, and filling the
 * lab work panel. Both starts go through reset(), which stops the timers, settles g and puts the
 * body back at the top, and then take the start moment ti. Timer1 places the body from the time
 * since ti and the acceleration a, while Timer2 shows the same elapsed time as a stopwatch. The
 * placing methods depend on one another, since the post is placed from the trough's position and
 * the tilt.
 */
#include "averagespeedplayer.h"

#include "averagespeed.h"
#include "labseed.h"
#include "shared/core/numtext.h"
#include "shared/kit/windowkit.h"
#include "shared/ui/messages.h"
#include "shared/ui/screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <cmath>

namespace zant::labs::physics {

TFLab_01_07::TFLab_01_07(QWidget *parent)
    : PhysicsLabWindow(QStringLiteral("FLab_01_07"),
                       QStringLiteral(" lucrare de laborator „Determinarea vitezei medii a unui mobil” "
                                      "(Fizica 7a, pag. 20) "),
                       QSize(1300, 544), parent)
{
    buildForm();
    TMSFNCGrid1->hide();
    Panel1->hide();
    Label11->hide();
    fig = 0;
    // Runs the full layout once the controls exist and fig is set, without waiting for a real
    // resize.
    resizeEvent(nullptr);
}

void TFLab_01_07::placeTrough()
{
    const double canvasHeight = canvas->height();
    // Leaves exactly the Stop button's height free under the level trough.
    Uluc->setPosition(QPointF(19, canvasHeight - Uluc->height() - Button3->height()));
    const QPointF rightEnd = Uluc->mapToScene(QPointF(Uluc->width(), Uluc->height()));
    Button3->move(int(rightEnd.x()) - Button3->width() / 2, int(rightEnd.y()));
    Label2->setGeometry(Button3->x() - 90, Button3->y(), 85, Button3->height());
}

void TFLab_01_07::placePost()
{
    // The left end rises by width * sin(tilt): a height of 300 on a 1200 pixel trough lifts the
    // post's top by 300. Needs the trough's current position, so placeTrough goes first.
    Rec2->setPosition(QPointF(68, Uluc->position().y() + Uluc->height()
                                      - Uluc->width() * std::sin(fig * M_PI / 180) + 10));
}

void TFLab_01_07::placePanel()
{
    // The window's area, or its scrolled content on a screen too small for it.
    const QSize area = zant::layoutArea(this);
    Panel1->move(area.width() - Panel1->width() - 30, 45);
    Panel1->raise();
}

void TFLab_01_07::drawBody()
{
    const auto radius = zant::TryStrToFloat(Edit1->text());
    if (!radius)
        return; // a start reports the bad radius
    const double w = bodyWidth(*radius);
    corp->setSize(QSizeF(w, w));
    corp->setRotationAngle(0);
    // Coordinates are the trough's own, so -w rests the body on the upper edge at any tilt.
    corp->setPosition(QPointF(0, -w));
    // The mark runs from the centre to the rim and, as a child of the body, makes its turning
    // visible.
    Line1->setSize(QSizeF(w / 2, 1.5));
    Line1->setPosition(QPointF(w / 2, w / 2));
}

void TFLab_01_07::reset()
{
    Timer1->stop();
    Timer2->stop();
    if (RadioButton1->isChecked()) {
        g = zant::StrToFloat(Edit3->text());
        Label5->show();
        Edit3->show();
    } else {
        // Each reset in the lab work mode draws a new g around the name's g0.
        const LabGravity lg = drawLabGravity(Edit4->text());
        g0 = lg.g0;
        g = lg.g;
        Label5->hide();
        Edit3->hide();
        Label2->setText(QStringLiteral("0"));
    }
    zant::StrToFloat(Edit1->text()); // a bad radius stops here
    drawBody();
}

void TFLab_01_07::Button5Click()
{
    zant::guarded(this, [&] { reset(); });
}

void TFLab_01_07::Button1Click()
{
    zant::guarded(this, [&] {
        // Goes first because computeRun needs the g settled here, and because a run in progress
        // has to stop before ti changes.
        reset();
        Label5->setVisible(RadioButton1->isChecked());
        Edit3->setVisible(RadioButton1->isChecked());
        ti = now();
        // The last argument is the current ic, which stays in force when the shape box holds a
        // text outside the known three.
        const SpeedRun run = computeRun(SpinBox1->value(), Uluc->width(), zant::StrToFloat(Edit1->text()),
                                        ComboEdit1->currentText(), g, ic);
        fir = run.fir;
        r = run.r;
        m = run.m;
        ic = run.ic;
        a = run.a;
        Label11->setText(vmedText(run.vmed));
        // A level trough gives no acceleration, so the body would never arrive; the timers stay
        // off.
        if (SpinBox1->value() != 0) {
            Timer1->start();
            Timer2->start();
        }
        Uluc->update();
        Label1->show();
        Label2->hide();
        Button3->hide();
    });
}

void TFLab_01_07::Button6Click()
{
    zant::guarded(this, [&] {
        Label2->setText(QStringLiteral("0"));
        reset();
        ti = now();
        if (SpinBox1->value() != 0) {
            Timer1->start();
            Timer2->start();
        }
        Uluc->update();
        // The manual start shows the stopwatch and its Stop button, which the automatic start
        // hides.
        Label2->show();
        Button3->show();
    });
}

void TFLab_01_07::Button3Click()
{
    Timer1->stop();
    Timer2->stop();
}

void TFLab_01_07::Timer1Timer()
{
    const double t = now() - ti;
    // The place comes from the total elapsed time, not from added steps, so late or missed ticks
    // do not change the motion.
    const BodyMotion motion = motionAt(a, t, Uluc->width(), corp->width());
    corp->setRotationAngle(motion.angle);
    corp->setPosition(QPointF(motion.x, corp->position().y()));
    if (motion.arrived) {
        // Timer2 keeps running here: the stopwatch waits for the Stop button or a reset, so the
        // user's own reaction ends the timing.
        Timer1->stop();
        QApplication::beep();
        Q_EMIT beeped();
    }
    Label1->setText(zant::FloatToStr(motion.shownTime));
}

void TFLab_01_07::Timer2Timer()
{
    Label2->setText(zant::FloatToStr(roundTo(now() - ti, 3)));
}

void TFLab_01_07::SpinBox1Change()
{
    h = SpinBox1->value();
    l = Uluc->width();
    // A height of 300 over a length of 1200 gives about 14.5 degrees. fig has to be set before
    // placePost, which reads it.
    fig = tiltDegrees(h, l);
    Uluc->setRotationAngle(fig);
    Uluc->bringToFront();
    placePost();
    Label3->setText(heightText(SpinBox1->value()));
}

bool TFLab_01_07::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SpinBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Right || key == Qt::Key_Left) {
            // Left and Right step the height; returning true keeps the key from also moving the
            // text cursor in the box. setValue holds the result within the box's range.
            SpinBox1->setValue(SpinBox1->value() + (key == Qt::Key_Right ? 1 : -1));
            return true;
        }
    }
    return PhysicsLabWindow::eventFilter(watched, event);
}

void TFLab_01_07::RadioButton1Change()
{
    // With a name other than the default the g field is hidden first; RadioButton2Change shows it
    // again if Experiment is on.
    if (Edit4->text() != defaultName()) {
        Label5->hide();
        Edit3->hide();
    }
    if (RadioButton2->isChecked()) {
        placePanel();
        Panel1->show();
    } else {
        Panel1->hide();
    }
}

void TFLab_01_07::RadioButton2Change()
{
    if (Edit4->text() != defaultName()) {
        Label5->hide();
        Edit3->hide();
    }
    if (RadioButton1->isChecked()) {
        Panel1->hide();
        placePanel();
        Label5->show();
        Edit3->show();
    }
}

void TFLab_01_07::Button4Click()
{
    const int n = SpinBox2->value();
    GridSpec spec;
    spec.rows = n + 2;
    spec.columns = 5;
    spec.columnWidth = 80;
    // Five columns of 80 with 3 pixels added to each, plus 3 more, make 418, the width the form
    // gives the first table.
    spec.width = (80 + 3) * 5 + 3;
    spec.header = {QStringLiteral("Nr.crt"), QStringLiteral("d,m"), QStringLiteral("t,s"),
                   QStringLiteral("Vm,m/s"), QStringLiteral("ΔVm, m/s)")};
    spec.meansSpan = 3;
    spec.at = QPoint(5, 75);
    QTableWidget *grid = rebuildResultsGrid(Panel1, TMSFNCGrid1, spec);
    fitPanelToGrid(Panel1, grid, 55);
    // The check button's row follows the table's bottom edge, which changes with the number of
    // measurements.
    Panel2->move(5, grid->geometry().bottom() + 8);
    // Comes after the fit because the panel's place is worked out from its width.
    placePanel();
}

void TFLab_01_07::Button8Click()
{
    toggleShown(Label11);
}

void TFLab_01_07::Switch1Switch()
{
    zant::kit::setStayOnTop(this, Switch1->isChecked());
}

} // namespace zant::labs::physics
