#pragma once
// TFLab_02_07: the dynamometer graduation lab work. Known masses hang on a spring
// of the student's hidden constant beside a blank scale; double clicks mark the
// pointer's place with the force, the interval between the first two marks is
// divided into subdivisions, and three test bodies of hidden weight are weighed
// on the graduated scale; "Verificare" shows their weights.

#include "graduation.h"
#include "labframe.h"
#include "springstand.h"

#include <QPointer>
#include <QTableWidget>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;

namespace zant::labs::physics {

class TFLab_02_07 : public PhysicsLabWindow {
    Q_OBJECT
public:
    explicit TFLab_02_07(QWidget *parent = nullptr);
    ~TFLab_02_07() override;

    GraduationSpring spring;
    TestWeights weights;
    double g = 0;
    double lastK = 0;
    double l0 = 0;
    QPointF p1;
    QPointF p2;
    bool TGr = false;

    std::unique_ptr<SpringStand> stand;
    // The marks memo's lines.
    QStringList memoLines() const;

public Q_SLOTS:
    void Button1Click();
    void Button4Click();
    void Button7Click();
    void Button2Click();
    void Button5Click();
    void Button8Click();
    void Button9Click();
    void SpinBox1Change();
    void Image3DblClick();
    void ScrollBar1Change();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void placePanel1();
    int chosenBody() const;

    QSpinBox *SpinBox1 = nullptr;
    QSpinBox *SpinBox2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label4 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QRadioButton *RB1 = nullptr;
    QRadioButton *RB2 = nullptr;
    QRadioButton *RB3 = nullptr;
    QScrollBar *ScrollBar1 = nullptr;
    QScrollBar *ScrollBar4 = nullptr;
    QWidget *Panel2 = nullptr;
    QWidget *Panel3 = nullptr;
    std::unique_ptr<zant::kit::ZoomHost> panelZoom;
};

// The newest window opened from the menu.
extern QPointer<TFLab_02_07> FLab_02_07;

} // namespace zant::labs::physics
