#pragma once
// TFPBI: the cloned-problem player. It reads the ".pbif" file named by ffile, draws an
// instance (PbiGenerator steps, formula pictures through a FormulaRenderer), shows the
// statement with one answer box per result, checks the answers by their value text and
// offers the expected answers from the fourth check after each draw. A teacher also
// gets the tab "Generator Subiecte", which writes a sheet of variants.

#include "pbigenerator.h"

#include "shared/kit/protocols.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;

namespace zant {
class RichEditor;
namespace kit {
class ZoomHost;
}
} // namespace zant

// An answer box: an edit box whose double click brings it in front of the others.
class TNComboEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNComboEdit(QWidget *parent = nullptr);
    // Answer box i as the player and the creator's preview place it: "ce" + i, bold
    // 16 px Courier New, 200 x 18.
    static TNComboEdit *answerBox(int i);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// What every player window shares for the whole run.
struct PbiPlayerState {
    double z = 1.0; // zoom factor of the problem panel
};

class TFPBI : public QWidget, public zant::kit::QuizPlayer {
    Q_OBJECT
public:
    // renderer: the formula pictures (null: the off-screen browser).
    explicit TFPBI(QWidget *parent = nullptr, std::unique_ptr<zant::pbi::FormulaRenderer> renderer = {});
    ~TFPBI() override;

    void loadClicked(QObject *sender) override { Button26Click(sender); }

    void Button26Click(QObject *sender); // load ffile when it exists
    void Button12Click();                // read the loaded document, then draw
    void Button24Click();                // "Resetare": one draw
    void Button32Click();                // "Verificare"
    void Button33Click();                // "RCorect"
    void Button23Click();                // "Zom  +"
    void Button30Click();                // "Zoom   -"
    void Button2Click();                 // "Verificare Expresii Pascal"
    void Button13Click();                // "Ajutor Expresii Pascal"
    void Button16Click();                // "Help PBICreator"
    void Button17Click();                // "OK": the sheet of variants

    static PbiPlayerState &shared();
    const zant::pbi::PbiProblem &problem() const { return m_problem; }
    const zant::pbi::PbiDraw &drawState() const { return m_draw; }
    const QList<TNComboEdit *> &answerBoxes() const { return m_boxes; }
    int ninc() const { return m_ninc; }
    double panelScale() const;

    // Controls.
    QTabWidget *TabControl1;
    QWidget *TabItem1, *TabItem4, *TabItem2, *V, *Panel11, *Panel8;
    QScrollArea *ScrollBox1;
    zant::RichEditor *Richedit1, *Red1, *Red2, *red10, *Red11, *red12;
    QPushButton *Button24, *Button30, *Button23, *Button32, *Button33, *Button27, *Button28, *Button29, *Button12,
        *Button26, *Button17, *Button34;
    QLabel *Label11, *Label12, *Label9, *Label4;
    QSpinBox *SpinBox5, *SpinBox6, *SpinBox3, *SpinBox7, *SpinBox8;
    QLineEdit *Edit5;

private:
    void createForm();
    bool draw(); // one draw; false when it failed (the message was shown)
    void drawInto(zant::RichQuizDocument &display);
    void placeAnswerBoxes();
    void Button34Click();
    void applyScale(double factor); // the problem panel and its answer boxes

    std::unique_ptr<zant::pbi::FormulaRenderer> m_renderer;
    zant::pbi::PbiProblem m_problem;
    zant::pbi::PbiDraw m_draw;
    QList<TNComboEdit *> m_boxes;
    QList<QRect> m_boxDesign; // the boxes' places at scale 1
    std::unique_ptr<zant::kit::ZoomHost> m_zoom;
    int m_ninc = 0;
    bool m_busy = false; // a draw is running: commands wait for it
};

extern QPointer<TFPBI> FPBI;
