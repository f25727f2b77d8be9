#pragma once
// The matrix exercise generator: variants of two random matrices with the chosen
// tasks, typeset as formula pictures, and their solutions after the last variant.

#include "labs/algebra/labformulas.h"
#include "labs/algebra/matrixroutines.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
namespace zant {
class RichEditor;
}

class TFAlgebraMatrici1 : public QWidget {
    Q_OBJECT
public:
    explicit TFAlgebraMatrici1(QWidget *parent = nullptr);
    ~TFAlgebraMatrici1() override;

    zant::algebra::Tmat m1, m2, r1, r2, r4;
    int nec = 2;
    int vv = 0;
    const zant::algebra::LabFormulas &formulas() const { return m_formulas; }

    void Button10Click(); // "GenerareVariante"
    void Button2Click();  // "Resetare GV"
    void Button3Click();  // "MathJax"
    void Button9Click();  // the symbol map

private:
    void FormCreate();
    void fillStatements();
    void rebuildTasks(bool leadingBreak);
    QImage render(const QString &latex);

    zant::RichEditor *s1red = nullptr, *s2red = nullptr, *red1 = nullptr, *red2 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QDoubleSpinBox *SpinBox3 = nullptr, *SpinBox1 = nullptr, *Spb1 = nullptr;
    QLabel *Label7 = nullptr;
    std::array<QCheckBox *, 6> checks{};
    zant::algebra::LabFormulas m_formulas;
};

extern QPointer<TFAlgebraMatrici1> FAlgebraMatrici1;
