#pragma once
// TFLab_04_07: the liquid density lab work. A cube hangs on a spring dynamometer
// beside a force scale, in air or lowered into a graduated cylinder; the student
// reads the weights and the displaced volume and computes the liquid's density
// with the calculator; "DateControl" shows the model's values.

#include "labframe.h"
#include "liquiddensity.h"

#include <QPointer>
#include <QTableWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QSpinBox;

namespace zant::labs::physics {

class TFLab_04_07 : public PhysicsLabWindow {
    Q_OBJECT
public:
    explicit TFLab_04_07(QWidget *parent = nullptr);
    ~TFLab_04_07() override;

    DensityModel model;
    DensityMeasurement last;
    QPointF p1;
    QPointF p2;

    zant::instruments::LabPicture *Image2 = nullptr;
    zant::instruments::LabPicture *Image1 = nullptr;
    zant::instruments::LabPicture *Image3 = nullptr;
    zant::instruments::LabPicture *Image4 = nullptr;
    zant::instruments::LabPicture *Image5 = nullptr;
    zant::instruments::LabPicture *Image6 = nullptr;
    LabShape *Fld = nullptr;

public Q_SLOTS:
    void Button4Click();
    void Button9Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button7Click();
    void SpinBox1Change();
    void ScrollBar1Change();

private:
    void buildForm();
    void placePanel1();
    void label(const char *name, const QString &text);

    QImage springBitmap;
    QImage scaleBitmap;
    QImage cylinderBitmap;
    QSpinBox *SpinBox1 = nullptr;
    QSpinBox *SpinBox2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QLineEdit *Edit8 = nullptr;
    QRadioButton *RB1 = nullptr;
    QRadioButton *RB2 = nullptr;
    QScrollBar *ScrollBar1 = nullptr;
    QWidget *Panel2 = nullptr;
    QWidget *Panel3 = nullptr;
    QWidget *CalcPanel = nullptr;
    QPointer<QTableWidget> &Grid1 = TMSFNCGrid1; // this lab work's name for the results grid
    std::unique_ptr<zant::kit::ZoomHost> panelZoom;
};

// The newest window opened from the menu.
extern QPointer<TFLab_04_07> FLab_04_07;

} // namespace zant::labs::physics
