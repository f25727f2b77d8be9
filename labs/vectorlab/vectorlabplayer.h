/*
 * Declares the lab window with its working state public and its widgets private. Handlers have no
 * parameters or take a turn or the arrow concerned, because FormCreate connects them through
 * lambdas and not by name. The instruments belong to ins, and g1, rgl, rpt and drag are just
 * shorter ways to reach into it.
 */
#pragma once
// The vector lab: lettered arrows on millimetre paper with a ruler and a
// protractor, and the tab that writes worksheets of vector problems.

#include "labs/common/labbench.h"
#include "labs/vectorlab/vectorgeometry.h"
#include "shared/instruments/instruments.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QDoubleSpinBox;
class QLabel;
class QTabWidget;
namespace zant {
class RichEditor;
}

class TFVectoriLab : public QWidget {
    Q_OBJECT
public:
    explicit TFVectoriLab(QWidget *parent = nullptr);
    ~TFVectoriLab() override;

    zant::instruments::LabCanvas *canvas() const { return m_canvas; }

    // Must stay declared before drag, which is bound to a part of it when the window is
    // constructed.
    zant::labs::LabInstruments ins; // the paper, ruler and protractor with their drags
    // These three are null until FormCreate has run ins.create.
    zant::instruments::TPlotHmm *g1 = nullptr;
    zant::instruments::TRiglaMM *rgl = nullptr;
    zant::instruments::TRaportor *rpt = nullptr;
    // vv[i] is an arrow and txts[i] its letter. Button7Click rebuilds both lists, so pointers
    // taken from them do not outlast the next click.
    QList<zant::instruments::LabPicture *> vv;
    QList<zant::instruments::LabText *> txts;
    int nv = 0;
    zant::labs::DragState &drag = ins.drag; // cc, ppf, brgl, brpt, bc
    // The arrow pressed last; it turns null when that arrow is deleted.
    QPointer<zant::instruments::LabItem> corp;
    // True while the paper has the frequency set by the first click of Button1Click.
    bool bgr = false;
    // The last problem (Button24).
    zant::vectorlab::VectorProblem problem;

    void Button1Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button9Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void Button20Click();
    void Button23Click();
    void Button24Click();
    void SpinBox2Change();
    void SpinBox5Change();
    void SpinBox6Change();
    void SpinBox2KeyDown(double turn);
    void SpinBox3KeyDown(double turn);
    void SpinBox5KeyDown(double turn);
    void SpinBox6KeyDown(double turn);
    void CorpMD(zant::instruments::LabPicture *sender);
    void CorpMM(zant::instruments::LabPicture *sender);
    void CorpMU(zant::instruments::LabPicture *sender);
    void MouseUp();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    // Both sheet buttons end here: true from Button13Click, false from Button14Click.
    void writeSheet(bool liceu);
    void addPicture(zant::RichEditor *editor, const QImage &picture);

    QTabWidget *TabControl1 = nullptr;
    QWidget *TabItem1 = nullptr, *TabItem2 = nullptr, *TabItem3 = nullptr, *TabItem4 = nullptr;
    zant::instruments::LabCanvas *m_canvas = nullptr;
    QDoubleSpinBox *SpinBox2 = nullptr, *SpinBox3 = nullptr, *SpinBox4 = nullptr, *SpinBox5 = nullptr,
                   *SpinBox6 = nullptr, *SpinBox7 = nullptr, *SpinBox8 = nullptr, *SpinBox13 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Image2 = nullptr;
    zant::RichEditor *red10 = nullptr, *red2 = nullptr, *red11 = nullptr;
};

// Check for null before use, since closing may or may not destroy the window.
extern QPointer<TFVectoriLab> FVectoriLab;
