#pragma once
// The frame every physics lab work is built on: the window's caption and size,
// the name box, the results grid that "Creare Tabel" makes anew (with its
// "Valori medii" row), the zoom and pan scroll bars, the check toggle, and the
// plain shapes the apparatus is drawn with on the lab canvas.

#include "shared/instruments/labcanvas.h"

#include <QPointer>
#include <QTableWidget>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace zant::kit {
class ZoomHost;
}

namespace zant::labs::physics {

class LabClock;

// A lab work's window: object name, caption, client size, deleted when closed, its
// clock; the lab canvas, the name box and the results panel with its grid that every
// lab work has.
class PhysicsLabWindow : public QWidget {
    Q_OBJECT
public:
    PhysicsLabWindow(const QString &objectName, const QString &caption, const QSize &client,
                     QWidget *parent = nullptr);
    ~PhysicsLabWindow() override;

    // The clock the animations read; tests install a ManualLabClock.
    void setClock(std::shared_ptr<LabClock> clock);
    double now() const;

    // The results grid ("Creare Tabel" makes it anew).
    QTableWidget *grid() const { return TMSFNCGrid1; }
    // The code sum of the last name that seeded the draws.
    uint32_t rsed = 0;

protected:
    // A name other than the preset one seeds the program's generator; rsed keeps
    // its code sum.
    void seedFromNameBox();

    zant::instruments::LabCanvas *canvas = nullptr;
    QLineEdit *Edit4 = nullptr;   // the name box
    QWidget *Panel1 = nullptr;    // the results panel
    QPointer<QTableWidget> TMSFNCGrid1;

private:
    std::shared_ptr<LabClock> m_clock;
};

// The name box preset to "Nume Prenume".
QLineEdit *makeNameBox(QWidget *parent, const QString &objectName);

// A results grid: row 0 the header, then the measurement rows; with meansSpan > 0
// the last row merges its first meansSpan columns into a right-aligned "Valori
// medii" at font size 18.
struct GridSpec {
    int rows = 0;        // all rows, the header included
    int columns = 0;
    int columnWidth = 80;
    int width = 0;
    QStringList header;
    int meansSpan = 0;
    bool numberRows = false; // column 0 of the measurement rows holds the row number
    QPoint at;
};
// Destroys the grid and makes a new one inside parent by spec; its height is the
// default row height times the rows plus 10.
QTableWidget *rebuildResultsGrid(QWidget *parent, QPointer<QTableWidget> &grid, const GridSpec &spec);
// The texts of a grid, row by row.
std::vector<QStringList> gridTexts(const QTableWidget *grid);
QString cellText(const QTableWidget *grid, int row, int column);
void setCellText(QTableWidget *grid, int row, int column, const QString &text);

// A horizontal zoom bar (1 to 100, at 50) or pan bar (1 to 800, at 400).
QScrollBar *makeZoomBar(QWidget *parent, const QString &objectName);
QScrollBar *makePanBar(QWidget *parent, const QString &objectName);

// "Verificare": shows a hidden answer, hides a shown one.
void toggleShown(QWidget *w);

// A label, a button and a line edit with their object names.
QLabel *makeLabel(QWidget *parent, const QString &objectName, const QString &text);
QPushButton *makeButton(QWidget *parent, const QString &objectName, const QString &text);
QLineEdit *makeEdit(QWidget *parent, const QString &objectName, const QString &text);

// A rectangle or circle on the lab canvas; an optional painter draws on top
// (a ruler, a scale).
class LabShape : public zant::instruments::LabItem {
    Q_OBJECT
public:
    enum Kind { Rectangle, Ellipse, RoundedRectangle, None };
    explicit LabShape(Kind kind, QGraphicsItem *parent = nullptr);
    void setFill(const QColor &fill);
    void setStroke(const QColor &stroke, qreal width = 1);
    void setCornerRadius(qreal r) { m_radius = r; update(); }
    void setOverlay(std::function<void(QPainter &, const QSizeF &)> overlay);
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    Kind m_kind;
    QColor m_fill = Qt::white;
    QColor m_stroke = Qt::black;
    qreal m_strokeWidth = 1;
    qreal m_radius = 0;
    std::function<void(QPainter &, const QSizeF &)> m_overlay;
};

} // namespace zant::labs::physics

namespace zant::labs::physics {

// A panel of view controls: a title over its "Resetare" button, then columns of a
// label over a zoom or pan scroll bar.
struct ViewBar {
    QString labelName;
    QString labelText;
    QString barName;
    bool zoom = false;
};
QWidget *makeViewPanel(QWidget *parent, const QString &objectName, const QString &titleName,
                       const QString &title, const QString &resetName, const QList<ViewBar> &bars);

// A label over a control, as one small column (a tool bar's "m (g)" over its box).
QWidget *labelledColumn(QWidget *parent, QLabel *label, QWidget *control);

} // namespace zant::labs::physics

namespace zant::labs::physics {

// Wires an installation view panel (bars "ScrollBar4" zoom, "ScrollBar5" and
// "ScrollBar6" pan, "Button6" reset) to the apparatus picture: the zoom bar scales
// it, the pan bars move it, the reset puts it at (0, 0) with scale 1 and the bars
// at rest. `after` runs after each change (placing a panel beside the picture).
// The installation's view panel `Panel5`: "Instalatia" over `Button6` "Resetare",
// "Zoom" `ScrollBar4`, "Deplasare H" `ScrollBar5`, "Deplasare V" `ScrollBar6`.
QWidget *makeInstallationPanel(QWidget *parent);
// A spring lab work's tab control: "Instalația"-style first tab holding a lab canvas
// that fills it, and an empty "Teorie" tab.
zant::instruments::LabCanvas *makeInstallationTabs(QWidget *window, const QString &firstTab, const QRect &geometry);
void wireInstallationView(QWidget *viewPanel, zant::instruments::LabItem *item,
                          std::function<void()> after = {});

} // namespace zant::labs::physics

namespace zant::labs::physics {

// The parts the lab works' forms share.

// A white lab canvas `LabCanvas`.
zant::instruments::LabCanvas *makeLabCanvas(QWidget *parent);
// Lays out a tool bar across the top of `area`, a status bar across its bottom and
// the canvas between them.
void layOutBars(QWidget *toolBar, QWidget *canvas, QWidget *statusBar, const QSize &area, int toolBarHeight,
                int statusBarHeight);
// An animation timer: every millisecond, precise.
QTimer *makeFrameTimer(QObject *owner, const QString &objectName);

// The tool bar `ToolBar1` (1200 x 65) of a lab work on the installation tabs: its
// controls in a row, 5 px from its edges, `spacing` apart.
QHBoxLayout *makeApparatusToolBar(QWidget *window, int spacing);
// "g (m/s^2)" (`Label5`) over the g box `Edit3` at 9.81, 65 wide.
QWidget *makeGravityColumn(QWidget *toolBar, QLineEdit *&edit);
// "m (g)" (`Label4`) over the mass box `SpinBox1` (0 to 10000).
QWidget *makeMassColumn(QWidget *toolBar, QSpinBox *&box, QLabel **label = nullptr);
// The hidden spring settings `Panel2`: the constant's mean `Edit1` ("50") and its
// spread `Edit2` ("0.1").
QWidget *makeSpringSettings(QWidget *toolBar, QLineEdit *&mean, QLineEdit *&spread);

// The results panel `Panel1`, filled with the window's background.
QWidget *makeResultsPanel(QWidget *parent, const QSize &size);
// The measurement count `SpinBox2`: 1 to 100, at 5.
QSpinBox *makeCountBox(QWidget *panel);
// The head row of a results panel: "Nr măsurători" (`Label6`), the count box,
// "Creare Tabel" (named `buttonName`) and the name box `Edit4`, `nameWidth` wide.
QPushButton *makeMeasurementRow(QWidget *panel, const QString &buttonName, int nameWidth, QSpinBox *&count,
                                QLineEdit *&nameBox);
// A results panel as wide as its grid plus 10 and at least `below` past its bottom.
void fitPanelToGrid(QWidget *panel, const QTableWidget *grid, int below);
// Moves a results panel 5 px right of the apparatus picture, at the top, in front.
void placeBeside(QWidget *panel, const zant::instruments::LabItem *apparatus);
// Runs `change` (it adds or replaces controls of a zoomed panel) at the design size,
// records the panel's new design and returns to the zoom.
void changeAtDesignSize(zant::kit::ZoomHost &zoom, const std::function<void()> &change);

} // namespace zant::labs::physics
