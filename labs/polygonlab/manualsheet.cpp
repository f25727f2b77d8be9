// The tab "SubiecteRandomizateManual": the teacher places lettered markers on a
// grid picture (at random, by dragging, or by typing coordinates), the polygon and
// its measurements follow every change, and each finished problem is appended to
// the worksheet and its answers.
#include "polygonlabplayer.h"

#include "polygonsheets.h"
#include "shared/core/numtext.h"
#include "shared/core/random.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/messages.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zant::instruments;
using namespace zant::polygonlab;
using zant::labs::makeButton;
using zant::labs::makeSpin;

namespace {
// The picture, the canvas around it and the area rendered for the worksheet share this size in
// pixels; at 3 pixels per millimetre the sheet is 131 mm wide.
constexpr QSize kImage4Size(393, 500);
}

void TFPolygonLab::buildManualTab()
{
    auto *outer = new QVBoxLayout(TabItem7);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(TabItem7);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *content = new QWidget;
    scroll->setWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(8, 4, 8, 4);

    auto *ToolBar5 = new QWidget(content);
    ToolBar5->setObjectName(QStringLiteral("ToolBar5"));
    ToolBar5->setFixedHeight(57);
    auto *row = new QHBoxLayout(ToolBar5);
    row->setContentsMargins(0, 0, 0, 0);
    auto *Label12 = new QLabel(QStringLiteral("Nr.Laturi"), ToolBar5);
    Label12->setObjectName(QStringLiteral("Label12"));
    SpinBox15 = makeSpin(ToolBar5, "SpinBox15", 3, kMaxVertices, 3);
    auto *Button14 = makeButton(ToolBar5, "Button14", QStringLiteral("Start"));
    auto *Button31 = makeButton(ToolBar5, "Button31", QStringLiteral("Caalculator"));
    Button42 = makeButton(ToolBar5, "Button42", QStringLiteral("Button42"));
    // Column 0 holds the row titles, so vertex i is always found in column i + 1, with X in row 0
    // and Y in row 1.
    sg1 = new QTableWidget(2, 1, ToolBar5);
    sg1->setObjectName(QStringLiteral("sg1"));
    sg1->horizontalHeader()->setDefaultSectionSize(45);
    sg1->horizontalHeader()->hide();
    sg1->verticalHeader()->hide();
    sg1->verticalHeader()->setDefaultSectionSize(24);
    sg1->setItem(0, 0, new QTableWidgetItem(QStringLiteral("X,mm")));
    sg1->setItem(1, 0, new QTableWidgetItem(QStringLiteral("Y,mm")));
    for (QWidget *w : std::initializer_list<QWidget *>{Label12, SpinBox15, Button14, Button31, Button42})
        row->addWidget(w);
    row->addWidget(sg1, 1);
    column->addWidget(ToolBar5);

    auto *body = new QHBoxLayout;
    manualCanvas = new LabCanvas(content);
    manualCanvas->setObjectName(QStringLiteral("ManualCanvas"));
    manualCanvas->setFrameShape(QFrame::NoFrame);
    manualCanvas->setFixedSize(kImage4Size);
    manualCanvas->setMouseTracking(true);
    Image4 = new LabPicture;
    Image4->setObjectName(QStringLiteral("Image4"));
    manualCanvas->labScene()->addItem(Image4);
    manualCanvas->setClientItem(Image4);
    Image4->setSize(QSizeF(kImage4Size));
    Image4->setPicture(manualPicture(kImage4Size, {}));
    body->addWidget(manualCanvas, 0, Qt::AlignTop);
    auto *editors = new QVBoxLayout;
    red1 = new zant::RichEditor(content);
    red1->setObjectName(QStringLiteral("red1"));
    red1->SetSelFontSize(14);
    red1->setMinimumSize(353, 250);
    red1_r = new zant::RichEditor(content);
    red1_r->setObjectName(QStringLiteral("red1_r"));
    red1_r->SetSelFontSize(14);
    red1_r->setMinimumSize(353, 220);
    editors->addWidget(red1, 3);
    editors->addWidget(red1_r, 2);
    body->addLayout(editors, 1);
    column->addLayout(body, 1);
    // The memo is a child of the editor and belongs to no layout, so it lies over the editor at
    // this fixed place. It shows the current measurements, and Button42Click reads them back from
    // it.
    Memo7 = new QPlainTextEdit(red1);
    Memo7->setObjectName(QStringLiteral("Memo7"));
    Memo7->setGeometry(10, 10, 300, 90);
    for (const char *hidden : {"Button19", "Button7"})
        makeButton(content, hidden, QString::fromLatin1(hidden))->hide();

    connect(Button14, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button14Click(); }); });
    connect(Button31, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button31Click(); }); });
    connect(Button42, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button42Click(); }); });
    // The picture and each marker both report moves to MMM, and a release on either of them ends
    // in markerReleased.
    connect(Image4, &LabItem::mouseMoved, this, [this] { zant::guarded(this, [&] { MMM(); }); });
    connect(Image4, &LabItem::mouseReleased, this, [this] { zant::guarded(this, [&] { markerReleased(); }); });
}

// The markers A, B, ... at the given pixel places on the picture, replacing the old ones.
void TFPolygonLab::createMarkers(const std::vector<QPointF> &places)
{
    for (LabText *marker : std::as_const(shs))
        delete marker;
    shs.clear();
    // The drag state may still point to a marker that was just deleted, so it is cleared together
    // with the list.
    dragM = {};
    nvpM = int(places.size());
    // ppM gets one entry per marker here, which lets Button19Click write to it by index.
    ppM.assign(places.size(), PointS{});
    QFont font = defaultLabFont();
    font.setPixelSize(10);
    font.setBold(true);
    for (size_t i = 0; i < places.size(); ++i) {
        // 65 is the code of the letter A, so the marker with i = 2 reads C.
        auto *marker = new LabText(QString(QChar(65 + int(i))), Image4);
        marker->setObjectName(QStringLiteral("marker%1").arg(i));
        marker->setFont(font);
        marker->setColour(Qt::blue);
        marker->setSize(QSizeF(10, 10));
        marker->setCursor(Qt::PointingHandCursor);
        marker->setPosition(places[i]);
        connect(marker, &LabItem::mousePressed, this, [this, marker] { CorpMMD(marker); });
        connect(marker, &LabItem::mouseMoved, this, [this] { zant::guarded(this, [&] { MMM(); }); });
        connect(marker, &LabItem::mouseReleased, this,
                [this, marker] { zant::guarded(this, [&] { CorpMMU(marker); }); });
        shs.append(marker);
    }
    sg1->setColumnCount(nvpM + 1);
}

// Copies the marker positions to the table in millimetres: a marker at (150, 75) pixels is written
// as X 50 and Y 25. The vertex is the marker's position itself, not the middle of its 10-pixel
// box. The table owns its items and deletes the ones replaced here.
void TFPolygonLab::writeMarkersToGrid()
{
    sg1->setColumnCount(int(shs.size()) + 1);
    for (int i = 0; i < shs.size(); ++i) {
        const QPointF at = shs[i]->position();
        sg1->setItem(0, i + 1, new QTableWidgetItem(zant::FloatToStr(at.x() / 3)));
        sg1->setItem(1, i + 1, new QTableWidgetItem(zant::FloatToStr(at.y() / 3)));
    }
}

// Every vertex cell read as a number (millimetres); a cell that is not one is
// reported and nothing changes.
bool TFPolygonLab::readGrid(std::vector<QPointF> &cells)
{
    cells.clear();
    for (int i = 0; i < nvpM; ++i) {
        double v[2];
        for (int r = 0; r < 2; ++r) {
            const QTableWidgetItem *item = sg1->item(r, i + 1);
            // A cell that was never filled has no item and is treated as empty text.
            const QString text = item ? item->text() : QString();
            const std::optional<double> x = zant::TryStrToFloat(text);
            if (!x) {
                zant::showMessage(this, QStringLiteral("'%1' is not a valid floating point value").arg(text));
                // Cells read before the bad one stay in the vector, so a caller must not use it
                // after false; both callers return at once.
                return false;
            }
            v[r] = *x;
        }
        cells.emplace_back(v[0], v[1]);
    }
    return true;
}

// Starts a new problem with as many random vertices as the spin box asks for, each on the 15-pixel
// grid: a drawn 50 becomes 45 and a drawn 200 becomes 195.
void TFPolygonLab::Button14Click()
{
    // Button42Click disables this button after adding a problem, so that one problem is not
    // appended twice; a new start enables it again.
    Button42->setEnabled(true);
    zant::Randomize();
    const int n = int(zant::Round(SpinBox15->value()));
    std::vector<QPointF> places;
    for (int i = 0; i < n; ++i) {
        const double x = snap15(zant::RandomRange(50, 450));
        const double y = snap15(zant::RandomRange(50, 450));
        places.emplace_back(x, y);
    }
    // The order matters: the markers must exist before their places are written to the table, and
    // Button19Click measures what the table holds, not the markers.
    createMarkers(places);
    writeMarkersToGrid();
    Button19Click();
}

// Rebuilds the markers from the typed coordinates. The table is read first, so a bad cell leaves
// the old markers in place.
void TFPolygonLab::Button31Click()
{
    std::vector<QPointF> cells;
    if (!readGrid(cells))
        return;
    std::vector<QPointF> places;
    // Markers sit on whole pixels while the table keeps the typed value: 33.4 mm puts the marker
    // at 100, but Button19Click measures 100.2. The 15-pixel grid is not applied until
    // markerReleased runs.
    for (const QPointF &c : cells)
        places.emplace_back(double(zant::Round(c.x() * 3)), double(zant::Round(c.y() * 3)));
    createMarkers(places);
    Button19Click();
}

// The common last step of every change: reads the table, converts it to pixels in ppM, measures
// the polygon, and refreshes the memo and the picture. It needs createMarkers to have run for the
// same number of vertices, and a bad cell leaves the previous results standing.
void TFPolygonLab::Button19Click()
{
    std::vector<QPointF> cells;
    if (!readGrid(cells))
        return;
    for (size_t i = 0; i < cells.size(); ++i)
        ppM[i] = PointS{float(cells[i].x() * 3), float(cells[i].y() * 3)};
    const ManualMeasures m = manualMeasures(ppM);
    prmpM = m.prm;
    spM = m.s;
    xcpM = m.xc;
    ycpM = m.yc;
    icpM = m.ic;
    Memo7->setPlainText(m.memo().join(QLatin1Char('\n')));
    Image4->setPicture(manualPicture(kImage4Size, ppM));
}

void TFPolygonLab::CorpMMD(LabText *marker)
{
    dragM.press(marker);
    dragM.bc = true;
}

// Runs on every reported move, with or without a drag. Without one it only refreshes the table; a
// marker is moved only while bc is set and cc names one.
void TFPolygonLab::MMM()
{
    writeMarkersToGrid();
    if (!dragM.bc || !dragM.cc)
        return;
    dragM.move(dragM.cc, true);
    Button19Click();
}

// Ends a drag and puts all the markers, not only the dragged one, on the 15-pixel grid: 97 goes to
// 90 and 100 to 105. The table is written after the snap so that the measurement uses the final
// places.
void TFPolygonLab::markerReleased()
{
    dragM.bc = false;
    for (LabText *marker : std::as_const(shs))
        marker->setPosition(QPointF(snap15(marker->position().x()), snap15(marker->position().y())));
    writeMarkersToGrid();
    if (!shs.isEmpty())
        Button19Click();
}

void TFPolygonLab::CorpMMU(LabText *marker)
{
    // The marker handled last stays on top where markers overlap, so it can be picked up again.
    marker->bringToFront();
    markerReleased();
}

void TFPolygonLab::Button42Click()
{
    // The canvas is rendered rather than the picture copied, because the lettered markers are
    // separate items and are not part of Image4's bitmap.
    const QImage shot = manualCanvas->renderArea(QRectF(QPointF(0, 0), QSizeF(kImage4Size)));
    // Undoes the join in Button19Click, giving one list entry per line of measurements.
    QStringList memo = Memo7->toPlainText().split(QLatin1Char('\n'));
    addManualProblem(red1->doc(), red1_r->doc(), nov, zant::FloatToStr(SpinBox15->value()), shot, memo);
    ++nov;
    // The problem was added to the documents directly, so both editors are told to bring their
    // views up to date.
    red1->syncView();
    red1_r->syncView();
    Button42->setEnabled(false);
}
