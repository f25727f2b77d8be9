/*
 * Builds the vector lab window in code and runs its two visible tabs. FormCreate lays out the
 * widgets, creates the paper, ruler and protractor through ins, then ties buttons and spin boxes
 * to the handlers. On the first tab, presses, moves and releases on an arrow pass through CorpMD,
 * CorpMM and CorpMU, which share the flags in drag with the instruments. On the second, writeSheet
 * seeds the random generator and calls Button24Click for each variant to fill problem, from which
 * the picture and the answers are then taken. red2 holds the opening of one variant, red11 gathers
 * the answers, and red10 receives both.
 */
#include "vectorlabplayer.h"

#include "shared/core/numtext.h"
#include "shared/core/random.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/messages.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

using namespace zant::instruments;
using zant::labs::makeButton;
using zant::labs::makeSpin;

// A QPointer turns null by itself when the window is destroyed, so test it before use.
QPointer<TFVectoriLab> FVectoriLab;

namespace {

// The layout is installed on bar by its constructor, so callers just add widgets to the returned
// row and a bar must not get a second layout.
QHBoxLayout *row(QWidget *bar)
{
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    return layout;
}

// The label gets no object name; a caller that needs to find or update it, as with Label3, names
// it and keeps the pointer.
QLabel *caption(QWidget *parent, const QString &text)
{
    return new QLabel(text, parent);
}

} // namespace

// FormCreate runs inside the constructor, so the pointers that the header sets to null are filled
// before a handler can be called from outside.
TFVectoriLab::TFVectoriLab(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FVectoriLab"));
    setWindowTitle(QStringLiteral("Form1"));
    resize(1028, 612);
    zant::kit::setStayOnTop(this);
    FormCreate();
}

// The widgets are freed through their Qt parents, so none is deleted by hand here.
TFVectoriLab::~TFVectoriLab() = default;

// The order matters: the canvas must exist before ins.create, and g1, rgl and rpt must be set
// before the signals are connected, because the handlers use them without a null test.
void TFVectoriLab::FormCreate()
{
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    auto *Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *panelRow = row(Panel1);
    auto *Button21 = makeButton(Panel1, "Button21", QStringLiteral("Laborator"));
    auto *Button22 = makeButton(Panel1, "Button22", QStringLiteral("SubiecteRandomizate"));
    auto *Button15 = makeButton(Panel1, "Button15", QStringLiteral("Teorie"));
    auto *Edit2 = new QLineEdit(Panel1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->hide();
    panelRow->addWidget(Button21);
    panelRow->addWidget(Button22);
    panelRow->addWidget(Button15);
    panelRow->addStretch();
    top->addWidget(Panel1);

    TabControl1 = new QTabWidget(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    top->addWidget(TabControl1, 1);

    // "Laborator": the tool bars over the paper.
    TabItem1 = new QWidget;
    TabItem1->setObjectName(QStringLiteral("TabItem1"));
    auto *labColumn = new QVBoxLayout(TabItem1);
    labColumn->setContentsMargins(0, 0, 0, 0);
    labColumn->setSpacing(0);
    auto *ToolBar2 = new QWidget(TabItem1);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    auto *bar = row(ToolBar2);
    auto *Button8 = makeButton(ToolBar2, "Button8", QStringLiteral("GrilaMM"));
    auto *Button7 = makeButton(ToolBar2, "Button7", QStringLiteral("Vectori"));
    SpinBox4 = makeSpin(ToolBar2, "SpinBox4", 1, 26, 3);
    auto *Button10 = makeButton(ToolBar2, "Button10", QStringLiteral("Zoom +"));
    auto *Button11 = makeButton(ToolBar2, "Button11", QStringLiteral("Zoom -"));
    auto *Button9 = makeButton(ToolBar2, "Button9", QStringLiteral("Notații"));
    auto *Panel2 = new QWidget(ToolBar2);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *protractorRow = row(Panel2);
    auto *Button5 = makeButton(Panel2, "Button5", QStringLiteral("Raportor"));
    auto *Button20 = makeButton(Panel2, "Button20", QStringLiteral("RZ+"));
    auto *Button23 = makeButton(Panel2, "Button23", QStringLiteral("RZ-"));
    SpinBox5 = makeSpin(Panel2, "SpinBox5", -360, 360, 0, 1, 1);
    // The list type is spelled out because buttons and spin boxes are different pointer types,
    // from which a plain braced list could not deduce one.
    for (QWidget *w : std::initializer_list<QWidget *>{Button5, Button20, Button23, SpinBox5})
        protractorRow->addWidget(w);
    auto *Panel3 = new QWidget(ToolBar2);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *rulerRow = row(Panel3);
    auto *Button12 = makeButton(Panel3, "Button12", QStringLiteral("Rigla"));
    SpinBox6 = makeSpin(Panel3, "SpinBox6", -360, 360, 0, 1, 1);
    rulerRow->addWidget(Button12);
    rulerRow->addWidget(SpinBox6);
    for (QWidget *w : std::initializer_list<QWidget *>{Button8, Button7, SpinBox4, Button10, Button11, Button9, Panel2, Panel3})
        bar->addWidget(w);
    bar->addStretch();
    labColumn->addWidget(ToolBar2);
    // The first tool bar lies under the second and never shows.
    auto *ToolBar1 = new QWidget(TabItem1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto *Button1 = makeButton(ToolBar1, "Button1", QStringLiteral("GrilaMM"));
    auto *Button3 = makeButton(ToolBar1, "Button3", QStringLiteral("Zoom +"));
    auto *Button4 = makeButton(ToolBar1, "Button4", QStringLiteral("Zoom -"));
    makeButton(ToolBar1, "Button2", QStringLiteral("Vectori"));
    auto *Button6 = makeButton(ToolBar1, "Button6", QStringLiteral("RotireRigră"));
    SpinBox2 = makeSpin(ToolBar1, "SpinBox2", 0, 100, 50);
    SpinBox3 = makeSpin(ToolBar1, "SpinBox3", 0, 100, 50);
    ToolBar1->hide();

    m_canvas = new LabCanvas(TabItem1);
    m_canvas->setObjectName(QStringLiteral("LabCanvas"));
    labColumn->addWidget(m_canvas, 1);

    // "Subiecte Randomizate": the worksheet generator.
    TabItem2 = new QWidget;
    TabItem2->setObjectName(QStringLiteral("TabItem2"));
    auto *sheetColumn = new QVBoxLayout(TabItem2);
    auto *ToolBar4 = new QWidget(TabItem2);
    ToolBar4->setObjectName(QStringLiteral("ToolBar4"));
    auto *sheetBar = row(ToolBar4);
    auto *Button13 = makeButton(ToolBar4, "Button13", QStringLiteral("GenerareVLiceu"));
    auto *Button14 = makeButton(ToolBar4, "Button14", QStringLiteral("GenerareVGimnaziu"));
    SpinBox7 = makeSpin(ToolBar4, "SpinBox7", 1, 1000, 3);
    SpinBox8 = makeSpin(ToolBar4, "SpinBox8", 0, 1000000, 3);
    SpinBox13 = makeSpin(ToolBar4, "SpinBox13", 10, 1000, 650);
    Label3 = caption(ToolBar4, QStringLiteral("0"));
    Label3->setObjectName(QStringLiteral("Label3"));
    auto *Button16 = makeButton(ToolBar4, "Button16", QStringLiteral("Vizualizare PDF"));
    auto *Button17 = makeButton(ToolBar4, "Button17", QStringLiteral("Vizualizare PDF"));
    Button17->hide();
    auto *Button18 = makeButton(ToolBar4, "Button18", QStringLiteral("Button18"));
    auto *Button019 = makeButton(ToolBar4, "Button019", QStringLiteral("Button019"));
    Button18->hide();
    Button019->hide();
    // The order of this list is the order on the bar. The hidden buttons are left out and so take
    // no room.
    for (QWidget *w : std::initializer_list<QWidget *>{Button13, Button14, caption(ToolBar4, QStringLiteral("Nr Variante")),
                                                       SpinBox7, caption(ToolBar4, QStringLiteral("Seria")), SpinBox8,
                                                       SpinBox13, Label3, Button16,
                                                       caption(ToolBar4, QStringLiteral("Salfare *.rtf; rte; txt"))})
        sheetBar->addWidget(w);
    sheetBar->addStretch();
    sheetColumn->addWidget(ToolBar4);
    // Three editors share the sheet work: red10 is the visible result, red2 is emptied and
    // refilled for each variant, and red11 collects answers until the end. The last two stay
    // hidden.
    red10 = new zant::RichEditor(TabItem2);
    red10->setObjectName(QStringLiteral("red10"));
    sheetColumn->addWidget(red10, 1);
    red2 = new zant::RichEditor(TabItem2);
    red2->setObjectName(QStringLiteral("red2"));
    red2->hide();
    red11 = new zant::RichEditor(TabItem2);
    red11->setObjectName(QStringLiteral("red11"));
    red11->hide();

    TabItem3 = new QWidget;
    TabItem3->setObjectName(QStringLiteral("TabItem3"));
    Image2 = new QLabel(TabItem3);
    Image2->setObjectName(QStringLiteral("Image2"));
    // This page has no layout, so the label keeps this fixed size even while its tab is hidden.
    // Button24Click reads it back and asks for a 400 x 400 picture.
    Image2->setGeometry(0, 0, 400, 400);
    auto *Memo1 = new QPlainTextEdit(TabItem3);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(410, 0, 400, 300);
    auto *Button24 = makeButton(TabItem3, "Button24", QStringLiteral("Button24"));
    Button24->move(410, 310);
    TabItem4 = new QWidget;
    TabItem4->setObjectName(QStringLiteral("TabItem4"));

    // The pages were made without a parent; addTab hands them over to the tab widget, which then
    // owns them.
    TabControl1->addTab(TabItem1, QStringLiteral("Laborator"));
    TabControl1->addTab(TabItem2, QStringLiteral("Subiecte Randomizate"));
    TabControl1->addTab(TabItem3, QStringLiteral("TabItem3"));
    TabControl1->addTab(TabItem4, QStringLiteral("TabItem4"));
    // Tabs 2 and 3 are counted from 0, so they are TabItem3 and TabItem4. Hiding a tab keeps its
    // page alive, and writeSheet still draws each problem through the label and memo on TabItem3.
    // A tab inserted before them would shift these numbers.
    TabControl1->setTabVisible(2, false);
    TabControl1->setTabVisible(3, false);
    TabControl1->setCurrentWidget(TabItem1);

    // The paper and the instruments.
    ins.create(m_canvas, QPointF(100, 100), this);
    // Shortcuts to the objects that ins has just made; calling ins.create again would mean setting
    // them again.
    g1 = ins.g1;
    rgl = ins.rgl;
    rpt = ins.rpt;
    connect(g1, &LabItem::mouseReleased, this, [this] { MouseUp(); });
    // Mouse events reach the viewport of a graphics view and not the view itself, so the filter
    // has to sit there for eventFilter to see the double click.
    m_canvas->viewport()->installEventFilter(this);

    // Ties a button to a member function and runs it through zant::guarded, so that the handlers
    // share one way of being called. The handler pointer is captured by value because the
    // connection outlives this call.
    auto clicked = [this](QPushButton *b, void (TFVectoriLab::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { zant::guarded(this, [&] { (this->*handler)(); }); });
    };
    // Buttons of the hidden and the shown tool bar are paired on the same handler: Button1 with
    // Button8, Button3 with Button10, Button4 with Button11.
    clicked(Button1, &TFVectoriLab::Button1Click);
    clicked(Button8, &TFVectoriLab::Button1Click);
    clicked(Button3, &TFVectoriLab::Button3Click);
    clicked(Button10, &TFVectoriLab::Button3Click);
    clicked(Button4, &TFVectoriLab::Button4Click);
    clicked(Button11, &TFVectoriLab::Button4Click);
    clicked(Button5, &TFVectoriLab::Button5Click);
    clicked(Button6, &TFVectoriLab::Button6Click);
    clicked(Button7, &TFVectoriLab::Button7Click);
    clicked(Button9, &TFVectoriLab::Button9Click);
    clicked(Button12, &TFVectoriLab::Button12Click);
    clicked(Button13, &TFVectoriLab::Button13Click);
    clicked(Button14, &TFVectoriLab::Button14Click);
    clicked(Button20, &TFVectoriLab::Button20Click);
    clicked(Button23, &TFVectoriLab::Button23Click);
    clicked(Button24, &TFVectoriLab::Button24Click);
    // The tab buttons switch by page pointer and not by index, so they keep working if the tabs
    // are reordered.
    connect(Button21, &QPushButton::clicked, this, [this] { TabControl1->setCurrentWidget(TabItem1); });
    connect(Button22, &QPushButton::clicked, this, [this] { TabControl1->setCurrentWidget(TabItem2); });
    for (QDoubleSpinBox *box : {SpinBox2, SpinBox3})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { SpinBox2Change(); });
    connect(SpinBox5, &QDoubleSpinBox::valueChanged, this, [this] { SpinBox5Change(); });
    connect(SpinBox6, &QDoubleSpinBox::valueChanged, this, [this] { SpinBox6Change(); });
    zant::labs::bindArrowKeys(SpinBox2, [this](double t) { SpinBox2KeyDown(t); }, false);
    zant::labs::bindArrowKeys(SpinBox3, [this](double t) { SpinBox3KeyDown(t); }, false);
    // For these two boxes the key handlers write the new angle back into the box. SpinBox2 and
    // SpinBox3 turn the same instruments without showing the angle.
    zant::labs::bindArrowKeys(SpinBox5, [this](double t) { SpinBox5KeyDown(t); }, true);
    zant::labs::bindArrowKeys(SpinBox6, [this](double t) { SpinBox6KeyDown(t); }, true);
}

// Empties the sheet editors before the base class handles the close. The arrows, the instruments
// and the last problem are not touched here.
void TFVectoriLab::closeEvent(QCloseEvent *event)
{
    red10->Clear();
    red2->Clear();
    red11->Clear();
    QWidget::closeEvent(event);
}

// Qt sends a double click in place of the second press, so it is caught here and treated like a
// release on the paper: the drag flags are cleared. The event is then passed on, so the canvas
// still handles it.
bool TFVectoriLab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_canvas->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // itemAt wants viewport coordinates, which is what a mouse event delivered to the viewport
        // carries. The comparison with g1 leaves out double clicks on an arrow or an instrument
        // lying on top.
        const auto *me = static_cast<QMouseEvent *>(event);
        if (m_canvas->itemAt(me->position().toPoint()) == g1)
            MouseUp();
    }
    return QWidget::eventFilter(watched, event);
}

// --- the arrows ------------------------------------------------------------------

void TFVectoriLab::Button7Click()
{
    // The old arrows go first, so a click replaces the set and never adds to it. corp is a
    // QPointer and turns null if its arrow is among them.
    for (LabPicture *picture : std::as_const(vv))
        delete picture; // its letter goes with it
    // Both lists hold plain pointers that now point to deleted objects, so they are emptied
    // together before anything else reads them.
    vv.clear();
    txts.clear();
    // The box stops at 26, which keeps the letters made below between A (65) and Z (65 + 25 = 90).
    nv = int(zant::Round(SpinBox4->value()));
    for (int i = 0; i < nv; ++i) {
        // The arrow is a child of the paper, so its position is in paper coordinates and it
        // follows the paper.
        auto *picture = new LabPicture(g1);
        picture->setObjectName(QStringLiteral("vector%1").arg(i));
        picture->setCursor(Qt::PointingHandCursor);
        const int x = zant::Random(500) + 100;
        const int y = zant::Random(500) + 100;
        picture->setPosition(QPointF(x, y));
        const int t = zant::Random(10);
        picture->setSize(QSizeF(15 * t + 15, 15));
        // The size and the sign are drawn separately. Adding 30 keeps the component away from 0,
        // and components come in multiples of 30: draws of 3 and 2 give dx = 120 and dy = 90.
        double dx = 30 * zant::Random(10) + 30;
        if (zant::Random(100) % 2 == 1)
            dx = -dx;
        double dy = 30 * zant::Random(10) + 30;
        if (zant::Random(100) % 2 == 1)
            dy = -dy;
        // atan2 keeps the quadrant, which a plain division would lose: (120, 90) gives about 36.9
        // degrees and (-120, 90) about 143.1.
        const double angle = std::atan2(dy, dx) * 180 / M_PI;
        // The box is as long as the vector, so dx = 120 and dy = 90 give a width of 150. This must
        // come before drawVect, which takes its length from the width, and before the letter is
        // placed from the right end.
        picture->setSize(QSizeF(std::sqrt(dx * dx + dy * dy), 15));
        picture->setPicture(zant::vectorlab::drawVect(int(zant::Round(picture->width())), 15));
        picture->setRotationAngle(angle);
        picture->setScaleXY(1);
        picture->bringToFront();
        // The letter is a child of the arrow: it moves, turns and is deleted with it.
        auto *label = new LabText(QString(QChar(65 + i)), picture);
        QFont font = label->font();
        font.setPixelSize(24);
        label->setFont(font);
        // Without this the letter could take the press meant for the arrow beneath it.
        label->setHitTest(false);
        label->setPosition(QPointF(picture->width() - 50, 0));
        // Beyond 90 degrees either way the arrow points left and would carry its letter upside
        // down. At 143.1 degrees the extra half turn brings the letter to 323.1, which reads
        // upright.
        if (std::abs(angle) > 90)
            label->setRotationAngle(180);
        // The lambdas keep a plain pointer to the arrow. That holds because Qt drops these
        // connections when the arrow, their sender, is deleted.
        connect(picture, &LabItem::mousePressed, this, [this, picture] { CorpMD(picture); });
        connect(picture, &LabItem::mouseMoved, this, [this, picture] { CorpMM(picture); });
        connect(picture, &LabItem::mouseReleased, this, [this, picture] { CorpMU(picture); });
        // vv and txts grow together, so index i names an arrow and its own letter in both lists.
        vv.append(picture);
        txts.append(label);
    }
}

// Each letter is flipped from its own state. Arrows made later by Button7Click start with their
// letters shown, whatever was chosen here before.
void TFVectoriLab::Button9Click()
{
    for (LabText *label : std::as_const(txts))
        label->setVisible(!label->isVisible());
}

// Starts an arrow drag: press takes note of the arrow, and bc stays set so that the moves that
// follow count as dragging until CorpMU clears it.
void TFVectoriLab::CorpMD(LabPicture *sender)
{
    drag.press(sender);
    corp = sender;
    drag.bc = true;
}

// Passing bc on lets move tell a drag from a pointer that merely passes over the arrow.
void TFVectoriLab::CorpMM(LabPicture *sender)
{
    // A ruler or protractor drag keeps its own target when it crosses an arrow.
    if (!drag.brgl && !drag.brpt)
        drag.cc = sender;
    drag.move(sender, drag.bc);
}

// Ends the drag and raises the arrow, so the one handled last lies above the arrows it overlaps.
void TFVectoriLab::CorpMU(LabPicture *sender)
{
    drag.bc = false;
    drag.brgl = false;
    sender->bringToFront();
}

// --- the instruments ---------------------------------------------------------------

void TFVectoriLab::Button1Click()
{
    // bgr records which of the two frequencies is set. It starts false, so the first click sets 3
    // and the next one 30000; code that calls SetFrequency elsewhere must keep bgr in step.
    if (bgr) {
        g1->SetFrequency(30000);
        bgr = false;
    } else {
        g1->SetFrequency(3);
        bgr = true;
    }
}

void TFVectoriLab::Button3Click()
{
    // The scale is read once and both axes grow by the same amount, so 1 becomes 1.2 and then 1.4:
    // the step is added, not multiplied.
    const QPointF s = g1->scaleXY();
    g1->setScaleXY(QPointF(s.x() + 0.2, s.y() + 0.2));
}

void TFVectoriLab::Button4Click()
{
    // Zooming out goes through zoomStep for each axis instead of a plain subtraction, so the
    // helper decides the resulting scale.
    const QPointF s = g1->scaleXY();
    g1->setScaleXY(QPointF(zant::labs::zoomStep(s.x(), -0.2), zant::labs::zoomStep(s.y(), -0.2)));
}

void TFVectoriLab::Button5Click()
{
    ins.toggleInFront(rpt);
}

void TFVectoriLab::Button6Click()
{
    ins.toggleInFront(rgl);
}

// Before the ruler is shown or hidden it goes back to its starting place and angle, and the drag
// flags are cleared so that a ruler drag cannot carry on after the jump. Button6Click leaves the
// whole toggle to ins.
void TFVectoriLab::Button12Click()
{
    rgl->setPosition(QPointF(100, 100));
    rgl->setRotationAngle(0);
    drag.clearFlags();
    rgl->setVisible(!rgl->isVisible());
}

void TFVectoriLab::Button20Click()
{
    ins.scaleProtractorBy(0.1);
}

void TFVectoriLab::Button23Click()
{
    ins.scaleProtractorBy(-0.1);
}

void TFVectoriLab::SpinBox2Change()
{
    ins.scaleProtractorFromBox(SpinBox2->value());
}

// Runs for typed values and also when SpinBox5KeyDown sets the box, so the protractor follows the
// box either way.
void TFVectoriLab::SpinBox5Change()
{
    rpt->setRotationAngle(SpinBox5->value());
}

void TFVectoriLab::SpinBox6Change()
{
    rgl->setRotationAngle(SpinBox6->value());
}

// The angle that turn returns is dropped on purpose: SpinBox2 holds a scale, and writing an angle
// into it would resize the protractor.
void TFVectoriLab::SpinBox2KeyDown(double turn)
{
    ins.turn(rpt, turn);
}

// turn rotates the protractor first, then the box takes the resulting angle. If that changes the
// box, valueChanged calls SpinBox5Change, which applies the box's value, limited to its range and
// decimals.
void TFVectoriLab::SpinBox5KeyDown(double turn)
{
    SpinBox5->setValue(ins.turn(rpt, turn));
}

void TFVectoriLab::SpinBox3KeyDown(double turn)
{
    ins.turn(rgl, turn);
}

// The same round trip as in SpinBox5KeyDown, with the ruler and SpinBox6Change.
void TFVectoriLab::SpinBox6KeyDown(double turn)
{
    SpinBox6->setValue(ins.turn(rgl, turn));
}

// Shared end of a drag for a release on the paper and for the double click caught in eventFilter.
void TFVectoriLab::MouseUp()
{
    drag.clearFlags();
}

// --- the worksheet ------------------------------------------------------------------

void TFVectoriLab::Button24Click()
{
    // The result is kept in problem because writeSheet reads it right after this call; each call
    // replaces the one before.
    problem = zant::vectorlab::drawProblem(Image2->width(), Image2->height());
    Image2->setPixmap(QPixmap::fromImage(problem.picture));
    // The memo has no field, so it is looked up by the object name given in FormCreate. Renaming
    // it there would make this lookup return null.
    auto *memo = findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    memo->setPlainText(problem.memo.join(QLatin1Char('\n')));
}

void TFVectoriLab::addPicture(zant::RichEditor *editor, const QImage &picture)
{
    // Fitted to the chosen size: a wider picture is shown 0.8 of it wide.
    const int s = int(zant::Round(SpinBox13->value()));
    // With 300 in the box, a picture 400 wide is scaled to 240, its height in proportion, while
    // one 300 wide stays as it is.
    QImage shown = picture;
    if (picture.width() > s)
        shown = picture.scaledToWidth(int(zant::Round(0.8 * s)), Qt::SmoothTransformation);
    editor->AddPicture(shown);
}

// Writes the number of variants set in SpinBox7 into red10 and puts the answers after the last
// one. liceu chooses between the two sets of statement, questions and answers; the drawing of the
// problem is the same for both.
void TFVectoriLab::writeSheet(bool liceu)
{
    namespace vl = zant::vectorlab;
    // Seeded once per sheet, before the first draw, so the variants continue one random sequence.
    // Seeding inside the loop would restart the sequence for each variant.
    zant::SetRandSeed(quint32(zant::Round(SpinBox8->value())));
    const int n = int(zant::Round(SpinBox7->value()));
    auto addLines = [](zant::RichEditor *editor, const QStringList &lines) {
        for (const QString &line : lines) {
            editor->AddText(line);
            editor->AddLineBreak();
        }
    };
    // Under a progress dialog; a cancel leaves the sheet editors as they were.
    zant::kit::buildSheetWithProgress(this, n, {red10, red11, red2}, [&](const auto &starts) {
        // An editor written in this body has to be in the list given to buildSheetWithProgress, or
        // a cancel could not put it back.
        red10->Clear();
        red11->Clear();
        for (int i = 1; i <= n; ++i) {
            // Called at the top of each round, before the variant's text is touched.
            starts(i);
            Label3->setText(QString::number(i));
            red2->Clear();
            // Lets the counter and the dialog repaint during the long loop. Other events can run
            // handlers here too, so the problem is drawn after this call and not before it.
            QCoreApplication::processEvents();
            // The title goes straight into red10 without a break of its own; the break that opens
            // red2 ends its line after the merge.
            red10->AddText(QStringLiteral("Varianta %1").arg(i));
            red2->AddLineBreak();
            red2->AddText(QStringLiteral("Se dau următorii vectori:"));
            red2->AddLineBreak();
            // Has to come before the picture, the statement and the answers, which all belong to
            // the problem drawn here.
            Button24Click();
            addPicture(red2, problem.picture);
            red2->AddLineBreak();
            red2->AddLineBreak();
            if (liceu) {
                red2->AddText(vl::liceuStatement(problem));
                // red2 must be complete at this point: it is merged behind the title, and the
                // questions are then added directly to red10.
                zant::MergeRED(*red2, *red10);
                red10->AddLineBreak();
                red10->AddLineBreak();
                addLines(red10, vl::liceuQuestions());
                // The answers take the number i, so they can be matched to their variant once they
                // stand apart from it.
                addLines(red11, vl::liceuAnswers(i, problem));
            } else {
                red2->AddText(vl::gimnaziuStatement());
                zant::MergeRED(*red2, *red10);
                red10->AddLineBreak();
                addLines(red10, vl::gimnaziuQuestions());
                for (int k = 0; k < 3; ++k)
                    red10->AddLineBreak();
                addLines(red11, vl::gimnaziuAnswers(i, problem));
                red11->AddLineBreak();
            }
        }
        // Merged once after the loop, so the answers of all variants stand together behind the
        // last set of questions.
        zant::MergeRED(*red11, *red10);
    });
}

void TFVectoriLab::Button13Click()
{
    writeSheet(true);
}

void TFVectoriLab::Button14Click()
{
    writeSheet(false);
}
