#pragma once
// TFLab_05_07: the inclined plane lab work. A body on a plane hangs on the hook of
// the spring dynamometer; a rope over the pulley runs down to a bucket. Loading the
// bucket stretches the spring until it carries the force that moves the body, and
// the body climbs the plane at constant speed; the student fills the table of works
// and "Verificare" shows the expected efficiency.

#include "dnmetruh.h"
#include "labframe.h"

#include <QPointer>
#include <QTableWidget>

class QLabel;
class QLineEdit;
class QSpinBox;
class QTimer;

namespace zant::labs::physics {

class TFLab_05_07 : public PhysicsLabWindow {
    Q_OBJECT
public:
    explicit TFLab_05_07(QWidget *parent = nullptr);

    double g = 0;
    double m1 = 0;
    double m2 = 0;
    double alfa = 0;
    double alfar = 0;
    double miu = 0;

    LabShape *PLI = nullptr;
    LabShape *Circle1 = nullptr;
    LabShape *Fir1 = nullptr;
    LabShape *Fir2 = nullptr;
    LabShape *CRec = nullptr;
    LabShape *Rectangle3 = nullptr;
    LabShape *Corp = nullptr;
    LabShape *Corp2 = nullptr;
    zant::instruments::LabText *Text1 = nullptr;
    zant::instruments::LabText *Text2 = nullptr;
    zant::instruments::LabPicture *Rgla = nullptr;
    TDNMetruH *dnmh = nullptr;
    QTimer *Timer1 = nullptr;
    // The boxes that sit in the drawing: the bucket's pull and the two masses.
    QSpinBox *SpinBox1 = nullptr;
    QSpinBox *sbm1 = nullptr;
    QSpinBox *sbm2 = nullptr;

public Q_SLOTS:
    void Button2Click();
    void Button3Click();
    void Button1Click();
    void Button5Click();
    void Button4Click();
    void Button7Click();
    void SpinBox1Change();
    void sbmChange();
    void Timer1Timer();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildForm();
    void ropesFollow();
    double pn() const;

    QWidget *ToolBar1 = nullptr;
    QWidget *StatusBar1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label16 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QSpinBox *SpinBox2 = nullptr;
    QSpinBox *SpinBox3 = nullptr;
    QWidget *Panel6 = nullptr;
    bool rulerDrag = false;
    double xp = 0;
    double yp = 0;
    double lastTick = 0;
};

// The newest window opened from the menu.
extern QPointer<TFLab_05_07> FLab_05_07;

} // namespace zant::labs::physics
