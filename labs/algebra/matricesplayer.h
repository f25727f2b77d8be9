#pragma once
// The matrix exercise generator: variants of two random matrices with the chosen
// tasks, typeset as formula pictures, and their solutions after the last variant.

#include "labs/algebra/generatorpanel.h"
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

class TFAlgebraMatrici1 : public zant::algebra::GeneratorWindow {
    Q_OBJECT
public:
    explicit TFAlgebraMatrici1(QWidget *parent = nullptr);
    ~TFAlgebraMatrici1() override;

    zant::algebra::Tmat m1, m2, r1, r2, r4;

    void Button10Click() override; // "GenerareVariante"
    void Button3Click();  // "MathJax"
    void Button9Click();  // the symbol map

private:
    void FormCreate();
    void fillStatements();
    void rebuildTasks(bool leadingBreak);
    QImage render(const QString &latex);

    std::array<QCheckBox *, 6> checks{};
};

extern QPointer<TFAlgebraMatrici1> FAlgebraMatrici1;
