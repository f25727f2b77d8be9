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

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace zant::labs::physics {

class LabClock;

// A lab work's window: caption, client size, deleted when closed, its clock.
class PhysicsLabWindow : public QWidget {
    Q_OBJECT
public:
    PhysicsLabWindow(const QString &caption, const QSize &client, QWidget *parent = nullptr);
    ~PhysicsLabWindow() override;

    // The clock the animations read; tests install a ManualLabClock.
    void setClock(std::shared_ptr<LabClock> clock);
    double now() const;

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
