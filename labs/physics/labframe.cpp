/*
 * Provides the base window of the lab works and the functions their forms are assembled from. The
 * window supplies the time for animations and seeds the draws from the name box, while the canvas,
 * name box and panel pointers stay null until a form fills them. The builders give each main
 * control a fixed object name, and wireInstallationView later finds the view controls by those
 * names, so names are part of the contract. The results grid is replaced, not edited, when its
 * shape changes, and the cell functions read and write whichever grid is current. LabShape draws
 * the plain parts of the apparatus.
 */
#include "labframe.h"

#include "labclock.h"
#include "labseed.h"
#include "shared/kit/windowkit.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

namespace zant::labs::physics {

// Starts with a running steady clock, so now() works before anyone calls setClock.
PhysicsLabWindow::PhysicsLabWindow(const QString &objectName, const QString &caption, const QSize &client,
                                   QWidget *parent)
    : QWidget(parent)
    , m_clock(std::make_shared<SteadyLabClock>())
{
    setObjectName(objectName);
    setWindowTitle(caption);
    resize(client);
    // Closing the window deletes it, so it must be made with new, and a pointer kept elsewhere
    // should be a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
}

PhysicsLabWindow::~PhysicsLabWindow() = default;

// The clock must not be null, as now() uses it unchecked. Two clocks count from different moments,
// so a time read before the change cannot be compared with one read after it.
void PhysicsLabWindow::setClock(std::shared_ptr<LabClock> clock)
{
    m_clock = std::move(clock);
}

double PhysicsLabWindow::now() const
{
    return m_clock->seconds();
}

// When seedFromName declines the name, rsed keeps the sum of the last name that did seed, or 0 if
// there was none.
void PhysicsLabWindow::seedFromNameBox()
{
    if (seedFromName(Edit4->text()))
        rsed = nameCodeSum(Edit4->text());
}

QLineEdit *makeNameBox(QWidget *parent, const QString &objectName)
{
    return makeEdit(parent, objectName, QStringLiteral("Nume Prenume"));
}

// The name is read before the old grid is deleted, so the new one can be found under it. Deleting
// also clears the QPointer, which is set again only at the end. Pointers to the old grid or its
// items are dead after this call.
QTableWidget *rebuildResultsGrid(QWidget *parent, QPointer<QTableWidget> &grid, const GridSpec &spec)
{
    const QString name = grid ? grid->objectName() : QStringLiteral("TMSFNCGrid1");
    delete grid.data();
    auto *g = new QTableWidget(spec.rows, spec.columns, parent);
    g->setObjectName(name);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->horizontalHeader()->setDefaultSectionSize(spec.columnWidth);
    g->horizontalHeader()->setMinimumSectionSize(0);
    // The row height comes from the new grid itself, since it depends on style and font. With 30
    // px rows, 7 rows give 7 * 30 + 10 = 220.
    const int rowHeight = g->verticalHeader()->defaultSectionSize();
    g->setGeometry(QRect(spec.at, QSize(spec.width, rowHeight * spec.rows + 10)));
    // Stops at the shorter of the columns and the header texts; columns left over get no item and
    // read as empty text.
    for (int c = 0; c < spec.columns && c < spec.header.size(); ++c) {
        auto *item = new QTableWidgetItem(spec.header.at(c));
        if (c == 0)
            item->setTextAlignment(Qt::AlignCenter);
        g->setItem(0, c, item);
    }
    // The means row gets no number: 7 rows with a means row are numbered 1 to 5, without one 1 to
    // 6.
    if (spec.numberRows)
        for (int r = 1; r < spec.rows - (spec.meansSpan > 0 ? 1 : 0); ++r)
            g->setItem(r, 0, new QTableWidgetItem(QString::number(r)));
    if (spec.meansSpan > 0) {
        const int last = spec.rows - 1;
        // A span of one column would merge nothing, so it is set only from two on. A merged area
        // shows the item of its first cell, which is why the text goes into column 0.
        if (spec.meansSpan > 1)
            g->setSpan(last, 0, 1, spec.meansSpan);
        auto *item = new QTableWidgetItem(QStringLiteral("Valori medii"));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = g->font();
        f.setPixelSize(18);
        item->setFont(f);
        g->setItem(last, 0, item);
    }
    // A child made after its parent is on screen stays hidden until it is shown.
    g->show();
    grid = g;
    return g;
}

// A missing grid, a cell without an item and an empty cell all give the same empty text.
QString cellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid ? grid->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

// An existing item is reused, which keeps its font and alignment; a new one belongs to the table.
// The grid must not be null and the cell must lie inside it.
void setCellText(QTableWidget *grid, int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

// Each line has as many entries as the grid has columns. Cells covered by a merged area count too,
// so the texts keep their column numbers; a null grid gives no lines.
std::vector<QStringList> gridTexts(const QTableWidget *grid)
{
    std::vector<QStringList> rows;
    if (!grid)
        return rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList line;
        for (int c = 0; c < grid->columnCount(); ++c)
            line << cellText(grid, r, c);
        rows.push_back(line);
    }
    return rows;
}

namespace {
// Range before value: a new scroll bar ends at 99, so a rest position of 400 would be clamped.
QScrollBar *makeBar(QWidget *parent, const QString &objectName, int max, int rest)
{
    auto *bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(objectName);
    bar->setRange(1, max);
    bar->setValue(rest);
    return bar;
}
} // namespace

// The rest positions, 50 here and 400 for the pan bars, are repeated in the reset of
// wireInstallationView and must change together with it.
QScrollBar *makeZoomBar(QWidget *parent, const QString &objectName)
{
    return makeBar(parent, objectName, 100, 50);
}

QScrollBar *makePanBar(QWidget *parent, const QString &objectName)
{
    return makeBar(parent, objectName, 800, 400);
}

// Asks isHidden, not isVisible: the latter is also false when only a parent is hidden, and the
// answer would then be shown again where it should be hidden.
void toggleShown(QWidget *w)
{
    w->setVisible(w->isHidden());
}

QLabel *makeLabel(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(objectName);
    return l;
}

QPushButton *makeButton(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    return b;
}

QLineEdit *makeEdit(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(objectName);
    return e;
}

LabShape::LabShape(Kind kind, QGraphicsItem *parent)
    : LabItem(parent)
    , m_kind(kind)
{
}

void LabShape::setFill(const QColor &fill)
{
    m_fill = fill;
    update();
}

void LabShape::setStroke(const QColor &stroke, qreal width)
{
    m_stroke = stroke;
    m_strokeWidth = width;
    update();
}

// The overlay runs at every repaint, so what it captures must live as long as the shape. An empty
// function removes it.
void LabShape::setOverlay(std::function<void(QPainter &, const QSizeF &)> overlay)
{
    m_overlay = std::move(overlay);
    update();
}

void LabShape::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // A pen draws half its width on each side of the line, so the outline is moved in by that half
    // to stay within the item. With a 2 px stroke a 60 px shape is drawn from 1 to 59 and covers 0
    // to 60.
    const QRectF r = boundingRect().adjusted(m_strokeWidth / 2, m_strokeWidth / 2, -m_strokeWidth / 2,
                                             -m_strokeWidth / 2);
    painter->setBrush(m_fill);
    // Width 0 needs NoPen, because Qt draws a pen of width 0 as a line one pixel wide.
    painter->setPen(m_strokeWidth > 0 ? QPen(m_stroke, m_strokeWidth) : QPen(Qt::NoPen));
    switch (m_kind) {
    case Rectangle:
        painter->drawRect(r);
        break;
    case Ellipse:
        painter->drawEllipse(r);
        break;
    case RoundedRectangle:
        painter->drawRoundedRect(r, m_radius, m_radius);
        break;
    // Draws no body, but the overlay below still runs.
    case None:
        break;
    }
    if (m_overlay)
        m_overlay(*painter, size());
}

} // namespace zant::labs::physics

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zant::labs::physics {

// Column 0 holds the title over the reset button, and each bar takes the next column with its
// label above it. An empty resetName leaves the button out; wireInstallationView needs one named
// "Button6".
QWidget *makeViewPanel(QWidget *parent, const QString &objectName, const QString &titleName,
                       const QString &title, const QString &resetName, const QList<ViewBar> &bars)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(objectName);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setHorizontalSpacing(4);
    QFont small = panel->font();
    small.setPixelSize(11);
    panel->setFont(small);
    grid->setVerticalSpacing(2);
    grid->addWidget(makeLabel(panel, titleName, title), 0, 0);
    if (!resetName.isEmpty())
        grid->addWidget(makeButton(panel, resetName, QStringLiteral("Resetare")), 1, 0);
    int column = 1;
    for (const ViewBar &b : bars) {
        QLabel *label = makeLabel(panel, b.labelName, b.labelText);
        QScrollBar *bar = b.zoom ? makeZoomBar(panel, b.barName) : makePanBar(panel, b.barName);
        bar->setMinimumWidth(62);
        grid->addWidget(label, 0, column);
        grid->addWidget(bar, 1, column);
        ++column;
    }
    return panel;
}

// Moves both widgets into the new box, which then owns them, so they may come without a parent.
QWidget *labelledColumn(QWidget *parent, QLabel *label, QWidget *control)
{
    auto *box = new QWidget(parent);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    label->setParent(box);
    control->setParent(box);
    v->addWidget(label);
    v->addWidget(control);
    return box;
}

} // namespace zant::labs::physics

namespace zant::labs::physics {

QWidget *makeInstallationPanel(QWidget *parent)
{
    return makeViewPanel(parent, QStringLiteral("Panel5"), QStringLiteral("Label13"), QStringLiteral("Instalatia"),
                         QStringLiteral("Button6"),
                         {{QStringLiteral("Label10"), QStringLiteral("Zoom"), QStringLiteral("ScrollBar4"), true},
                          {QStringLiteral("Label11"), QStringLiteral("Deplasare H"), QStringLiteral("ScrollBar5"), false},
                          {QStringLiteral("Label12"), QStringLiteral("Deplasare V"), QStringLiteral("ScrollBar6"), false}});
}

zant::instruments::LabCanvas *makeInstallationTabs(QWidget *window, const QString &firstTab, const QRect &geometry)
{
    auto *tabs = new QTabWidget(window);
    tabs->setObjectName(QStringLiteral("TabControl1"));
    tabs->setGeometry(geometry);
    auto *tab1 = new QWidget;
    tab1->setObjectName(QStringLiteral("TabItem1"));
    tabs->addTab(tab1, firstTab);
    auto *tab2 = new QWidget;
    tab2->setObjectName(QStringLiteral("TabItem2"));
    tabs->addTab(tab2, QStringLiteral("Teorie"));
    auto *canvas = makeLabCanvas(tab1);
    auto *fill = new QHBoxLayout(tab1);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(canvas);
    return canvas;
}

// The panel must contain all three bars and the button under these names, since they are used
// without a check. The connections end with the panel, and the QPointer lets the controls outlive
// the picture: they then move nothing, but `after` still runs.
void wireInstallationView(QWidget *viewPanel, zant::instruments::LabItem *item, std::function<void()> after)
{
    auto *zoom = viewPanel->findChild<QScrollBar *>(QStringLiteral("ScrollBar4"));
    auto *panX = viewPanel->findChild<QScrollBar *>(QStringLiteral("ScrollBar5"));
    auto *panY = viewPanel->findChild<QScrollBar *>(QStringLiteral("ScrollBar6"));
    auto *reset = viewPanel->findChild<QPushButton *>(QStringLiteral("Button6"));
    QPointer<zant::instruments::LabItem> target(item);
    auto done = [after] {
        if (after)
            after();
    };
    QObject::connect(zoom, &QScrollBar::valueChanged, viewPanel, [=](int v) {
        if (target)
            target->setScaleXY(zoomOf(v));
        done();
    });
    QObject::connect(panX, &QScrollBar::valueChanged, viewPanel, [=](int v) {
        if (target)
            target->setPosition(QPointF(panOf(v), target->position().y()));
        done();
    });
    QObject::connect(panY, &QScrollBar::valueChanged, viewPanel, [=](int v) {
        if (target)
            target->setPosition(QPointF(target->position().x(), panOf(v)));
        done();
    });
    QObject::connect(reset, &QPushButton::clicked, viewPanel, [=] {
        // With the bars' signals blocked, setting them does not run the handlers above, so the
        // picture is placed once and `after` runs once instead of up to four times.
        const QSignalBlocker b1(zoom), b2(panX), b3(panY);
        zoom->setValue(50);
        panX->setValue(400);
        panY->setValue(400);
        if (target) {
            target->setPosition(QPointF(0, 0));
            target->setScaleXY(1);
        }
        done();
    });
}

} // namespace zant::labs::physics

namespace zant::labs::physics {

zant::instruments::LabCanvas *makeLabCanvas(QWidget *parent)
{
    auto *canvas = new zant::instruments::LabCanvas(parent);
    canvas->setObjectName(QStringLiteral("LabCanvas"));
    canvas->setBackgroundBrush(Qt::white);
    return canvas;
}

// The canvas gets what the bars leave, so the area must be higher than the two bars together.
void layOutBars(QWidget *toolBar, QWidget *canvas, QWidget *statusBar, const QSize &area, int toolBarHeight,
                int statusBarHeight)
{
    toolBar->setGeometry(0, 0, area.width(), toolBarHeight);
    statusBar->setGeometry(0, area.height() - statusBarHeight, area.width(), statusBarHeight);
    canvas->setGeometry(0, toolBarHeight, area.width(), area.height() - toolBarHeight - statusBarHeight);
}

// Comes back stopped; the caller connects and starts it. Ticks can come late, so elapsed time has
// to be taken from now(), not from counting ticks.
QTimer *makeFrameTimer(QObject *owner, const QString &objectName)
{
    auto *timer = new QTimer(owner);
    timer->setObjectName(objectName);
    timer->setInterval(1);
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}

// Returns the layout, not the tool bar; the widget is its parentWidget().
QHBoxLayout *makeApparatusToolBar(QWidget *window, int spacing)
{
    auto *toolBar = new QWidget(window);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setGeometry(0, 0, 1200, 65);
    auto *bar = new QHBoxLayout(toolBar);
    bar->setContentsMargins(5, 5, 5, 5);
    bar->setSpacing(spacing);
    return bar;
}

QWidget *makeGravityColumn(QWidget *toolBar, QLineEdit *&edit)
{
    edit = makeEdit(nullptr, QStringLiteral("Edit3"), QStringLiteral("9.81"));
    edit->setFixedWidth(65);
    return labelledColumn(toolBar, makeLabel(nullptr, QStringLiteral("Label5"), QStringLiteral("g (m/s^2)")), edit);
}

// The box starts at 0, and the title is handed out only if the caller passes a place for it.
QWidget *makeMassColumn(QWidget *toolBar, QSpinBox *&box, QLabel **label)
{
    box = new QSpinBox;
    box->setObjectName(QStringLiteral("SpinBox1"));
    box->setRange(0, 10000);
    QLabel *title = makeLabel(nullptr, QStringLiteral("Label4"), QStringLiteral("m (g)"));
    if (label)
        *label = title;
    return labelledColumn(toolBar, title, box);
}

// Leaves hiding the panel to the caller.
QWidget *makeSpringSettings(QWidget *toolBar, QLineEdit *&mean, QLineEdit *&spread)
{
    auto *panel = new QWidget(toolBar);
    panel->setObjectName(QStringLiteral("Panel2"));
    auto *row = new QHBoxLayout(panel);
    mean = makeEdit(panel, QStringLiteral("Edit1"), QStringLiteral("50"));
    spread = makeEdit(panel, QStringLiteral("Edit2"), QStringLiteral("0.1"));
    row->addWidget(mean);
    row->addWidget(spread);
    return panel;
}

QWidget *makeResultsPanel(QWidget *parent, const QSize &size)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAutoFillBackground(true);
    panel->resize(size);
    return panel;
}

QSpinBox *makeCountBox(QWidget *panel)
{
    auto *box = new QSpinBox(panel);
    box->setObjectName(QStringLiteral("SpinBox2"));
    box->setRange(1, 100);
    box->setValue(5);
    return box;
}

// Places its parts by fixed coordinates, without a layout. The row ends at 290 + nameWidth, 490
// for a name box of 200, so the panel must be at least that wide.
QPushButton *makeMeasurementRow(QWidget *panel, const QString &buttonName, int nameWidth, QSpinBox *&count,
                                QLineEdit *&nameBox)
{
    makeLabel(panel, QStringLiteral("Label6"), QStringLiteral("Nr măsurători"))->setGeometry(5, 8, 100, 20);
    count = makeCountBox(panel);
    count->setGeometry(105, 5, 60, 26);
    QPushButton *button = makeButton(panel, buttonName, QStringLiteral("Creare Tabel"));
    button->setGeometry(172, 5, 110, 26);
    nameBox = makeNameBox(panel, QStringLiteral("Edit4"));
    nameBox->setGeometry(290, 5, nameWidth, 26);
    return button;
}

// The width follows the grid both ways, but the height only grows. A grid at y 75, 220 high, has
// its bottom at 294; with `below` 10 the panel needs 304, and one already 330 high stays so.
void fitPanelToGrid(QWidget *panel, const QTableWidget *grid, int below)
{
    panel->resize(grid->width() + 10, std::max(panel->height(), grid->geometry().bottom() + below));
}

void placeBeside(QWidget *panel, const zant::instruments::LabItem *apparatus)
{
    // The width counts as scaled on screen: a picture at x 20, 400 wide at scale 1.5, puts the
    // panel at 20 + 600 + 5 = 625.
    panel->move(int(apparatus->position().x() + apparatus->width() * apparatus->scaleXY().x() + 5), 5);
    panel->raise();
}

// `change` can give its geometry in design pixels because the factor is 1 while it runs. The
// capture must come before the zoom returns: at factor 2 a 100 px control would be recorded as 200
// and then enlarged again.
void changeAtDesignSize(zant::kit::ZoomHost &zoom, const std::function<void()> &change)
{
    const double factor = zoom.factor();
    zoom.setFactor(1);
    change();
    zoom.capture();
    zoom.setFactor(factor);
}

} // namespace zant::labs::physics
