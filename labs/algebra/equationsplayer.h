#pragma once
// The linear-system exercise generator: variants of systems built backwards from
// an integer solution, typeset as formula pictures, with the solutions after the
// last variant; and a self-assessment tab with one small system.

#include "labs/algebra/labformulas.h"
#include "labs/algebra/matrixroutines.h"

#include <QPointer>
#include <QWidget>

class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
namespace zant {
class RichEditor;
}

class TFAlgebraSisEc1 : public QWidget {
    Q_OBJECT
public:
    explicit TFAlgebraSisEc1(QWidget *parent = nullptr);
    ~TFAlgebraSisEc1() override;

    zant::algebra::LinearSystem sys; // a, s, b of the last system
    int nec = 2;
    int vv = 0;
    QImage pp; // the last formula picture

    void Button10Click(); // "GenerareVariante"
    void Button2Click();  // "Resetare GV"
    void Button1Click();  // one self-assessment system

private:
    void FormCreate();
    void buildSystemText();

    QTabWidget *TabControl1 = nullptr;
    zant::RichEditor *s1red = nullptr, *s2red = nullptr, *red1 = nullptr, *red2 = nullptr, *RedA = nullptr,
                     *redS = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QDoubleSpinBox *SpinBox3 = nullptr, *SpinBox1 = nullptr, *Spb1 = nullptr;
    QLabel *Label7 = nullptr;
    zant::algebra::LabFormulas m_formulas;
};

extern QPointer<TFAlgebraSisEc1> FAlgebraSisEc1;
