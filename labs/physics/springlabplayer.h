#pragma once
// TFLab_03_07: the spring constant lab work. Masses hang on a spring of the
// student's hidden constant beside a millimetre ruler; each "OK" is a noisy
// measurement; the results table computes extensions, weights, k and its mean
// and deviations on a double click; "VerZeri" lets the teacher check any name.

#include "labframe.h"
#include "springlab.h"
#include "springstand.h"

#include <QPointer>
#include <QTableWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace zant::labs::physics {

class TFLab_03_07 : public PhysicsLabWindow {
    Q_OBJECT
public:
    explicit TFLab_03_07(QWidget *parent = nullptr);
    ~TFLab_03_07() override;

    // The hidden constants of the last reset and the current hanging.
    SpringConstants constants;
    double g = 0;
    double l0 = 0;
    double lastK = 0;

    std::unique_ptr<SpringStand> stand;

public Q_SLOTS:
    void Button1Click();
    void Button4Click();
    void Button7Click();
    void Button9Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void ScrollBar1Change();
    void ScrollBar2Change();
    void ScrollBar3Change();
    void GridCellDblClick(int row, int column);

private:
    void buildForm();

    QTabWidget *TabControl1 = nullptr;
    QSpinBox *SpinBox1 = nullptr;
    QSpinBox *SpinBox2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QLabel *Label15 = nullptr;
    QLabel *Label16 = nullptr;
    QScrollBar *ScrollBar1 = nullptr;
    QScrollBar *ScrollBar2 = nullptr;
    QScrollBar *ScrollBar3 = nullptr;
    QScrollBar *ScrollBar4 = nullptr;
    QScrollBar *ScrollBar5 = nullptr;
    QScrollBar *ScrollBar6 = nullptr;
    QWidget *Panel3 = nullptr;
    std::unique_ptr<zant::kit::ZoomHost> panelZoom;
};

// The newest window opened from the menu.
extern QPointer<TFLab_03_07> FLab_03_07;

} // namespace zant::labs::physics
