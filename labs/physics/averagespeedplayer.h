#pragma once
// TFLab_01_07: the average speed lab work. A ring, disc or sphere rolls down a
// tilted trough against the clock; a stopwatch, the trough's centimetre ruler and,
// in the lab work mode, a personal g drawn from the student's name, a results
// table and the expected average speed behind "Verificare".

#include "labframe.h"

#include <QPointer>
#include <QTableWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace zant::labs::physics {

class TFLab_01_07 : public PhysicsLabWindow {
    Q_OBJECT
public:
    explicit TFLab_01_07(QWidget *parent = nullptr);

    // The model's state, read by tests.
    double g = 0;
    double h = 0;
    double l = 1200;
    double fig = 0;
    double fir = 0;
    double r = 0;
    double m = 1;
    double ic = 0;
    double a = 0;
    double ti = 0;
    double g0 = 0; // the personal value of the lab work mode

    LabShape *Uluc = nullptr;
    LabShape *corp = nullptr;
    LabShape *Line1 = nullptr;
    LabShape *Rectangle1 = nullptr;
    LabShape *Rec2 = nullptr;
    LabShape *Circle1 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

public Q_SLOTS:
    void Button5Click();
    void Button1Click();
    void Button6Click();
    void Button3Click();
    void Timer1Timer();
    void Timer2Timer();
    void SpinBox1Change();
    void RadioButton1Change();
    void RadioButton2Change();
    void Button4Click();
    void Button8Click();
    void Switch1Switch();

Q_SIGNALS:
    // The body reached the stopper (the system beep).
    void beeped();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void reset();
    void drawBody();
    void placePost();
    void placeTrough();
    void placePanel();

    QWidget *ToolBar1 = nullptr;
    QWidget *StatusBar1 = nullptr;
    QPushButton *Button5 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QComboBox *ComboEdit1 = nullptr;
    QSpinBox *SpinBox1 = nullptr;
    QSpinBox *SpinBox2 = nullptr;
    QSpinBox *SpinBox3 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QCheckBox *Switch1 = nullptr;
    QWidget *Panel2 = nullptr;
};

// The newest window opened from the menu.
extern QPointer<TFLab_01_07> FLab_01_07;

} // namespace zant::labs::physics
