#pragma once
// The linear-system exercise generator: variants of systems built backwards from
// an integer solution, typeset as formula pictures, with the solutions after the
// last variant; and a self-assessment tab with one small system.

#include "labs/algebra/generatorpanel.h"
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

class TFAlgebraSisEc1 : public zant::algebra::GeneratorWindow {
    Q_OBJECT
public:
    explicit TFAlgebraSisEc1(QWidget *parent = nullptr);
    ~TFAlgebraSisEc1() override;

    zant::algebra::LinearSystem sys; // a, s, b of the last system
    QImage pp; // the last formula picture

    void Button10Click() override; // "GenerareVariante"
    void Button2Click() override;  // "Resetare GV", the sheet repainted
    void Button1Click();  // one self-assessment system

private:
    void FormCreate();
    void buildSystemText();

    QTabWidget *TabControl1 = nullptr;
    zant::RichEditor *RedA = nullptr, *redS = nullptr;
};

extern QPointer<TFAlgebraSisEc1> FAlgebraSisEc1;
