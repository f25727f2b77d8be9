#pragma once
// The polygon lab: millimetre paper with a ruler and a protractor on two lab tabs,
// the worksheet tabs, the hanging-polygon tab and the theory view. This file holds
// the frame and the instruments; the pictures and worksheets fill its tabs.

#include "labs/common/labbench.h"
#include "shared/instruments/instruments.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QDoubleSpinBox;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QLabel;
namespace zant {
class RichEditor;
}

class TFPolygonLab : public QWidget {
    Q_OBJECT
public:
    explicit TFPolygonLab(QWidget *parent = nullptr);
    ~TFPolygonLab() override;

    // The lab canvas that carries the paper; it moves between the two lab tabs.
    zant::instruments::LabCanvas *canvas() const { return m_canvas; }

    // Window state shared by the polygon-lab tabs.
    zant::labs::LabInstruments ins; // the paper, ruler and protractor with their drags
    zant::instruments::TPlotHmm *g1 = nullptr;
    zant::instruments::TRiglaMM *rgl = nullptr;
    zant::instruments::TRaportor *rpt = nullptr;
    zant::instruments::LabPicture *plg = nullptr;
    zant::instruments::LabPicture *plg2 = nullptr;
    QList<zant::instruments::LabText *> txts;
    zant::labs::DragState &drag = ins.drag; // cc, ppf, brgl, brpt, bc
    bool bgr = true;
    qint32 op = 1;
    double zz = 1.0;
    bool centru = false;

    // Handlers (named as the controls' events).
    void Button1Click();
    void Button25Click();
    void Button3Click();
    void Button4Click();
    void Button27Click();
    void Button5Click();
    void Button20Click();
    void Button23Click();
    void SpinBox2Change();
    void SpinBox5Change();
    void Button6Click();
    void Button12Click();
    void Button30Click();
    void SpinBox6Change();
    void SpinBox10Change();
    void SpinBox9Change();
    void Button26Click();
    void Button33Click();
    void Button15Click();
    void Button21Click();
    void TabItem1Click();
    void TabItem2Click();
    void SpinBox5KeyDown(double turn);
    void SpinBox10KeyDown(double turn);
    void SpinBox2KeyDown(double turn);
    void SpinBox3KeyDown(double turn);
    void GmmDC();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void buildTabs();
    QWidget *makeLabTab(const char *name, QWidget **canvasHost);
    void parentPaperTo(QWidget *tab);
    void setRulerVisibleOn(QWidget *tab);
    void onTabChanged(int index);

    QTabWidget *TabControl1 = nullptr;
    QTabWidget *TabControl2 = nullptr;
    QWidget *TabItem1 = nullptr, *tTabItem2 = nullptr, *TabItem2 = nullptr, *TabItem5 = nullptr,
            *TabItem7 = nullptr, *TabItem6 = nullptr, *TabItem3 = nullptr, *TabItem4 = nullptr;
    QWidget *m_host1 = nullptr, *m_host2 = nullptr; // canvas holders of the two lab tabs
    zant::instruments::LabCanvas *m_canvas = nullptr;
    QWidget *m_paperTab = nullptr;
    QWidget *Panel5 = nullptr, *Panel11 = nullptr;
    QDoubleSpinBox *SpinBox2 = nullptr, *SpinBox3 = nullptr, *SpinBox5 = nullptr, *SpinBox6 = nullptr,
                   *SpinBox9 = nullptr, *SpinBox10 = nullptr;
    zant::RichEditor *red10 = nullptr, *red2 = nullptr, *red11 = nullptr;
    int m_lastTab = -1;
};

extern QPointer<TFPolygonLab> FPolygonLab;
