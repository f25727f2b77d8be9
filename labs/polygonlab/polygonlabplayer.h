#pragma once
// The polygon lab: millimetre paper with a ruler and a protractor on two lab tabs,
// the worksheet tabs, the hanging-polygon tab and the theory view. This file holds
// the frame and the instruments; the pictures and worksheets fill its tabs.

#include "labs/common/labbench.h"
#include "polygonsheets.h"
#include "shared/instruments/instruments.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;
class QTimer;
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

    // The current polygon picture (workbench and catalogue): vertices in the
    // picture's pixels, its measurements in pixels, the press that may drag it.
    zant::polygonlab::TPolygon pp;
    double prm = 0, s = 0, xcc = 0, ycc = 0, icc = 0, mi3 = 0;
    QPointer<zant::instruments::LabPicture> corp;
    QRgb clpx = 0;
    zant::instruments::LabItem *ox = nullptr, *oy = nullptr;

    // The hanging plate.
    zant::instruments::LabItem *Rect1 = nullptr;   // the board
    zant::instruments::LabItem *Circle1 = nullptr; // the pin
    QPointer<zant::instruments::LabPicture> plgAct;
    float Alfa = 0;
    double doc = 0;
    double t = 0;
    bool drLV = false;
    double splg = 0;
    QTimer *Timer1 = nullptr;

    // The working picture the worksheet figures are drawn on (Image2).
    QSize image2Size{500, 500};
    // The last irregular worksheet figure and the last rectilinear or manual one.
    double prmP = 0, ssp = 0, xcp = 0, ycp = 0, icp = 0;
    double prmpM = 0, spM = 0, xcpM = 0, ycpM = 0, icpM = 0;
    int nv = 0;

    // The manual worksheet.
    int nvpM = 0;
    QList<zant::instruments::LabText *> shs;
    zant::polygonlab::TPolygon ppM;
    zant::labs::DragState dragM; // the marker drag: ccM, ppfM and bcM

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

    // Workbench and catalogue.
    void Button45Click();
    void Button9Click();
    void Button46Click();
    void Button34Click();
    void ComboBox3Change();
    void Button35Click();
    void PlgMD(zant::instruments::LabPicture *sender, QPointF local);
    void PlgMM(zant::instruments::LabItem *sender, QPointF local);
    void PlgMU(zant::instruments::LabPicture *sender);
    void plgDC(zant::instruments::LabPicture *sender);

    // Hanging plate.
    void Button41Click();
    void Switch1Switch();
    void PlgDrPlus(zant::instruments::LabPicture *picture);
    void Timer1Timer();
    void TabItem4Click();

    // Irregular polygon worksheets.
    void RadioButton1Change();
    void RadioButton2Change();
    void Button37Click();
    void Button13Click();
    void Button16Click();
    void Button17Click();
    void BButton19Click();

    // Rectilinear figure worksheets.
    void RadioButton3Change();
    void Button40Click();
    void Button36Click();
    void Button38Click();
    void Button39Click();

    // Manual worksheet.
    void Button14Click();
    void Button31Click();
    void Button19Click();
    void Button42Click();
    void CorpMMD(zant::instruments::LabText *marker);
    void MMM();
    void CorpMMU(zant::instruments::LabText *marker);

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
    void buildWorkbenchControls(QWidget *toolBar1, QWidget *toolBar2, QWidget *toolBar3);
    void buildPhysTab();
    void buildIrregularTab();
    void buildRectilinearTab();
    void buildManualTab();
    void newPlate(double side);
    void finishPlate(QPlainTextEdit *memoBox, bool singleLengths);
    void hangingTest(zant::instruments::LabPicture *picture);
    void savePdf(zant::RichEditor *editor, const QString &header, const QString &file);
    QImage figureShot(const QImage &figure);
    void createMarkers(const std::vector<QPointF> &places);
    void writeMarkersToGrid();
    bool readGrid(std::vector<QPointF> &cells);
    void markerReleased();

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

public:
    // Controls the polygon-lab tabs read and write.
    QDoubleSpinBox *SpinBox4 = nullptr;
    QComboBox *ComboBox3 = nullptr;
    QPushButton *Button34 = nullptr;
    QPlainTextEdit *Memo2 = nullptr, *Memo3 = nullptr;
    QLabel *Label11 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QCheckBox *Switch1 = nullptr;
    zant::instruments::LabCanvas *boardCanvas = nullptr;
    QLabel *Image2 = nullptr;
    QButtonGroup *radioGroup = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr,
                 *RadioButton4 = nullptr;
    QDoubleSpinBox *SpinBox7 = nullptr, *SpinBox1 = nullptr, *SpinBox8 = nullptr, *SpinBox11 = nullptr;
    QDoubleSpinBox *SpinBox14 = nullptr, *SpinBox16 = nullptr, *SpinBox13 = nullptr, *SpinBox15 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QLabel *Label3 = nullptr, *Label6 = nullptr;
    QWidget *Panel8 = nullptr, *Panel12 = nullptr;
    QPlainTextEdit *Memo6 = nullptr, *Memo5 = nullptr, *Memo7 = nullptr;
    zant::RichEditor *red10_1 = nullptr, *red1 = nullptr, *red1_r = nullptr;
    QString header1, header2; // the page headers of the two generated sheets
    zant::instruments::LabCanvas *manualCanvas = nullptr;
    zant::instruments::LabPicture *Image4 = nullptr;
    QTableWidget *sg1 = nullptr;
    QPushButton *Button42 = nullptr;
    // Number of the next hand-made problem: counts for the whole run, across windows.
    inline static int nov = 0;
};

extern QPointer<TFPolygonLab> FPolygonLab;
