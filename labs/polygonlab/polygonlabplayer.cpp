/*
 * Builds the polygon lab window and drives the millimetre paper, ruler and protractor on it. The
 * constructor runs the whole setup: controls are built and wired first, then the one canvas is
 * created, filled with the instruments and placed in a lab tab. Both lab tabs share that canvas,
 * so scale, visibility and drag flags carry over when it moves between their hosts. Button and
 * spin box handlers act directly on the shared instruments, while double clicks on the canvas come
 * in through an event filter. The theory view is a second tab widget that takes the place of the
 * first.
 */
#include "polygonlabplayer.h"

#include "polygongeometry.h"
#include "shared/core/appcontext.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/messages.h"

#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace zant::instruments;
using zant::labs::makeButton;
using zant::labs::makeSpin;

// A QPointer turns null by itself when the window is destroyed, so users of this global must test
// it before each use.
QPointer<TFPolygonLab> FPolygonLab;

namespace {

// The horizontal row is installed here because add() casts the bar's layout to QHBoxLayout without
// checking it.
QWidget *toolBar(QWidget *parent, const char *name)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QString::fromLatin1(name));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    return bar;
}

// Valid just for bars made by toolBar(), since the static_cast trusts the layout type. Adding to
// the row also reparents the control to the bar, whatever parent it was built with.
void add(QWidget *bar, QWidget *control)
{
    static_cast<QHBoxLayout *>(bar->layout())->addWidget(control);
}

// The picture of the centroid formulas on the theory tab.
QImage centroidFormulas()
{
    // The size 767 by 282 is repeated in the geometry of Image3 in buildTabs(); change both
    // together or the label crops the picture or leaves a gap.
    QImage image(767, 282, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(22);
    p.setFont(font);
    p.setPen(Qt::black);
    const QStringList lines = {
        QStringLiteral("Aria:  S = ½ · Σ (xᵢ·yᵢ₊₁ − xᵢ₊₁·yᵢ)"),
        QStringLiteral("Centrul de greutate:"),
        QStringLiteral("   x꜀ = 1/(6S) · Σ (xᵢ + xᵢ₊₁)(xᵢ·yᵢ₊₁ − xᵢ₊₁·yᵢ)"),
        QStringLiteral("   y꜀ = 1/(6S) · Σ (yᵢ + yᵢ₊₁)(xᵢ·yᵢ₊₁ − xᵢ₊₁·yᵢ)"),
        QStringLiteral("Momentul de inerție polar:  I꜀ = Σ (Iᵢ + Sᵢ·dᵢ²)"),
    };
    // Baselines start at 40 and step by 48, so the fifth line sits at 40 + 4 · 48 = 232, inside
    // the image height of 282. A sixth would land at 280 and lose its descenders.
    int y = 40;
    for (const QString &line : lines) {
        p.drawText(20, y, line);
        y += 48;
    }
    return image;
}

} // namespace

TFPolygonLab::TFPolygonLab(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FPolygonLab"));
    setWindowTitle(QStringLiteral("PolygonLab"));
    resize(1044, 612);
    move(0, 45);
    FormCreate();
}

TFPolygonLab::~TFPolygonLab() = default;

// Makes a tab with an empty, margin-free column and a separate host for the canvas, returned
// through canvasHost. The host is not put in the column here: the caller must add its tool bars
// first and the host last, with the stretch, so that the paper fills what remains. The tab has no
// parent until addTab() takes it over.
QWidget *TFPolygonLab::makeLabTab(const char *name, QWidget **canvasHost)
{
    auto *tab = new QWidget;
    tab->setObjectName(QString::fromLatin1(name));
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *host = new QWidget(tab);
    host->setObjectName(QString::fromLatin1(name) + QStringLiteral("Area"));
    auto *fill = new QVBoxLayout(host);
    fill->setContentsMargins(0, 0, 0, 0);
    *canvasHost = host;
    return tab;
}

// Creates the controls, then the tab pages, then the signal connections. The order matters: the
// connections capture buttons and boxes that must already exist, and FormCreate() uses members
// such as red2, Panel8 and Button42 as soon as this returns, so they have to be set by then.
void TFPolygonLab::buildTabs()
{
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);

    auto *Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    auto *panelRow = new QHBoxLayout(Panel1);
    panelRow->setContentsMargins(6, 4, 6, 4);
    auto *Button21 = makeButton(Panel1, "Button21", QStringLiteral("Laborator"));
    auto *Button15 = makeButton(Panel1, "Button15", QStringLiteral("Teorie"));
    panelRow->addWidget(Button21);
    panelRow->addWidget(Button15);
    // These buttons are never added to the row and are hidden at once, so they exist as named
    // children of the panel without taking space.
    for (const char *hidden : {"Button24", "Button14_12", "Button43"})
        makeButton(Panel1, hidden, QString::fromLatin1(hidden))->hide();
    auto *Edit2 = new QLineEdit(Panel1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->hide();
    panelRow->addStretch();
    top->addWidget(Panel1);
    connect(Button21, &QPushButton::clicked, this, [this] { Button21Click(); });
    connect(Button15, &QPushButton::clicked, this, [this] { Button15Click(); });

    TabControl1 = new QTabWidget(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    // Eight captions share the window's width.
    TabControl1->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 5px; }"));
    top->addWidget(TabControl1, 1);

    // "LaboratorPoligoane": two tool bars over the paper.
    TabItem1 = makeLabTab("TabItem1", &m_host1);
    auto *ToolBar1 = toolBar(TabItem1, "ToolBar1");
    auto *ToolBar2 = toolBar(TabItem1, "ToolBar2");
    auto *Button1 = makeButton(ToolBar1, "Button1", QStringLiteral("GrilaMM"));
    auto *Button3 = makeButton(ToolBar1, "Button3", QStringLiteral("Zoom +"));
    auto *Button4 = makeButton(ToolBar1, "Button4", QStringLiteral("Zoom -"));
    auto *Button5 = makeButton(ToolBar1, "Button5", QStringLiteral("Raportor"));
    auto *Button20 = makeButton(ToolBar1, "Button20", QStringLiteral("RZ+"));
    auto *Button23 = makeButton(ToolBar1, "Button23", QStringLiteral("RZ-"));
    SpinBox2 = makeSpin(ToolBar1, "SpinBox2", 0, 100, 50);
    SpinBox5 = makeSpin(ToolBar1, "SpinBox5", -360, 360, 0, 1, 1);
    SpinBox5->setToolTip(QStringLiteral("Rotire Raportor"));
    // Button6, SpinBox6, Button12 and SpinBox10 are built on ToolBar1 but listed for ToolBar2
    // below; adding them to that row moves them to the second bar.
    auto *Button6 = makeButton(ToolBar1, "Button6", QStringLiteral("RotireRigră"));
    SpinBox6 = makeSpin(ToolBar1, "SpinBox6", -360, 360, 0, 1, 1);
    auto *Button12 = makeButton(ToolBar1, "Button12", QStringLiteral("Rigla"));
    SpinBox10 = makeSpin(ToolBar1, "SpinBox10", -360, 360, 0, 0.1, 1);
    SpinBox10->setToolTip(QStringLiteral("Rotire Riglă"));
    auto *Button26 = makeButton(ToolBar1, "Button26", QStringLiteral("Cifre Control"));
    auto *Button2 = makeButton(ToolBar1, "Button2", QStringLiteral("Vectori"));
    for (QWidget *w : std::initializer_list<QWidget *>{Button1, Button3, Button4, Button5, Button20, Button23,
                                                       SpinBox2, SpinBox5, Button26, Button2})
        add(ToolBar1, w);
    static_cast<QHBoxLayout *>(ToolBar1->layout())->addStretch();
    auto *Button8 = makeButton(ToolBar2, "Button8", QStringLiteral("GrilaMM"));
    auto *Button10 = makeButton(ToolBar2, "Button10", QStringLiteral("Zoom +"));
    auto *Button11 = makeButton(ToolBar2, "Button11", QStringLiteral("Zoom -"));
    SpinBox3 = makeSpin(ToolBar2, "SpinBox3", 0, 100, 50);
    auto *rotationLabel = new QLabel(QStringLiteral("Rotire poligon"), ToolBar2);
    SpinBox9 = makeSpin(ToolBar2, "SpinBox9", -360, 360, 0, 1, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{Button8, Button10, Button11, Button6, SpinBox6, Button12,
                                                       SpinBox10, SpinBox3, rotationLabel, SpinBox9})
        add(ToolBar2, w);
    static_cast<QHBoxLayout *>(ToolBar2->layout())->addStretch();
    // The column's order is the order on screen: two bars, then the host, whose stretch of 1 gives
    // it the leftover height.
    auto *col1 = static_cast<QVBoxLayout *>(TabItem1->layout());
    col1->addWidget(ToolBar1);
    col1->addWidget(ToolBar2);
    col1->addWidget(m_host1, 1);

    // "Laborator Patrulatere": one tool bar over the paper.
    TabItem2 = makeLabTab("TabItem2", &m_host2);
    auto *ToolBar3 = toolBar(TabItem2, "ToolBar3");
    auto *Button25 = makeButton(ToolBar3, "Button25", QStringLiteral("GrilaMM"));
    auto *Button27 = makeButton(ToolBar3, "Button27", QStringLiteral("Zoom +"));
    auto *Button28 = makeButton(ToolBar3, "Button28", QStringLiteral("Zoom -"));
    auto *Button30 = makeButton(ToolBar3, "Button30", QStringLiteral("Rigla"));
    auto *Button33 = makeButton(ToolBar3, "Button33", QStringLiteral("Cifre Control"));
    auto *Button32 = makeButton(ToolBar3, "Button32", QStringLiteral("Teorie"));
    for (QWidget *w : std::initializer_list<QWidget *>{Button25, Button27, Button28, Button30, Button33, Button32})
        add(ToolBar3, w);
    static_cast<QHBoxLayout *>(ToolBar3->layout())->addStretch();
    auto *col2 = static_cast<QVBoxLayout *>(TabItem2->layout());
    col2->addWidget(ToolBar3);
    col2->addWidget(m_host2, 1);

    // The measurement memos over the paper.
    Panel5 = new QWidget(m_host1);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setGeometry(760, 10, 260, 220);
    Memo2 = new QPlainTextEdit(Panel5);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setGeometry(0, 0, 260, 220);
    Panel11 = new QWidget(m_host2);
    Panel11->setObjectName(QStringLiteral("Panel11"));
    Panel11->setGeometry(520, 10, 260, 220);
    Memo3 = new QPlainTextEdit(Panel11);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setGeometry(0, 0, 260, 220);

    // These pages start without a parent and get no layout here; the tab widget takes ownership
    // when addTab() is called further down.
    auto plainTab = [](const char *name) {
        auto *tab = new QWidget;
        tab->setObjectName(QString::fromLatin1(name));
        return tab;
    };
    tTabItem2 = plainTab("tTabItem2");
    TabItem5 = plainTab("TabItem5");
    TabItem7 = plainTab("TabItem7");
    TabItem6 = plainTab("TabItem6");
    auto *listColumn = new QVBoxLayout(TabItem6);
    auto *memo4 = new QPlainTextEdit(TabItem6);
    memo4->setObjectName(QStringLiteral("Memo4"));
    memo4->setPlainText(QStringLiteral("Popescu Ana\nIonescu Mihai\nVasilescu Ștefan\nRădulescu Ioana"));
    listColumn->addWidget(memo4);
    TabItem3 = plainTab("TabItem3");
    Image2 = new QLabel(TabItem3);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(0, 0, 500, 500);
    auto *memo1 = new QPlainTextEdit(TabItem3);
    memo1->setObjectName(QStringLiteral("Memo1"));
    memo1->setGeometry(510, 0, 300, 300);
    TabItem4 = plainTab("TabItem4");

    // The builders run after the tool bars and empty pages exist, and before the pages join
    // TabControl1. What they create must be ready for FormCreate().
    buildWorkbenchControls(ToolBar1, ToolBar2, ToolBar3);
    buildIrregularTab();
    buildRectilinearTab();
    buildManualTab();
    buildPhysTab();

    // The order of these calls fixes the tab positions, but the rest of the code finds a tab by
    // its widget through indexOf() or widget(), so reordering them does not break the visibility
    // or click handling.
    TabControl1->addTab(TabItem1, QStringLiteral("LaboratorPoligoane"));
    TabControl1->addTab(tTabItem2, QStringLiteral("Subiecte RandomizatePoligoane"));
    TabControl1->addTab(TabItem2, QStringLiteral("Laborator Patrulatere"));
    TabControl1->addTab(TabItem5, QStringLiteral("SubiecteRandomiratePatrulatere"));
    TabControl1->addTab(TabItem7, QStringLiteral("SubiecteRandomizateManual"));
    TabControl1->addTab(TabItem6, QStringLiteral("Lista Studenti"));
    TabControl1->addTab(TabItem3, QStringLiteral("TabItem3"));
    TabControl1->addTab(TabItem4, QStringLiteral("PhysLab"));

    // The theory view.
    TabControl2 = new QTabWidget(this);
    TabControl2->setObjectName(QStringLiteral("TabControl2"));
    auto *TabItem8 = plainTab("TabItem8");
    auto *image3 = new QLabel(TabItem8);
    image3->setObjectName(QStringLiteral("Image3"));
    image3->setPixmap(QPixmap::fromImage(centroidFormulas()));
    image3->setGeometry(10, 10, 767, 282);
    auto *Edit1 = new QLineEdit(TabItem8);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setText(QStringLiteral("https://ro.wikipedia.org/wiki/Centru_de_greutate"));
    Edit1->setGeometry(10, 300, 500, 26);
    auto *TabItem9 = plainTab("TabItem9");
    TabControl2->addTab(TabItem8, QStringLiteral("TabItem8"));
    TabControl2->addTab(TabItem9, QStringLiteral("TabItem9"));
    TabControl2->setCurrentWidget(TabItem9);
    top->addWidget(TabControl2, 1);

    // The two lab tabs have their own buttons, but some share a handler: Button1 with Button8,
    // Button3 with Button10, and Button4 with Button11 and Button28. A change in such a handler
    // affects each button bound to it.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button25, &QPushButton::clicked, this, [this] { Button25Click(); });
    for (QPushButton *b : {Button3, Button10})
        connect(b, &QPushButton::clicked, this, [this] { Button3Click(); });
    for (QPushButton *b : {Button4, Button11, Button28})
        connect(b, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button27, &QPushButton::clicked, this, [this] { Button27Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button20, &QPushButton::clicked, this, [this] { Button20Click(); });
    connect(Button23, &QPushButton::clicked, this, [this] { Button23Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button12, &QPushButton::clicked, this, [this] { Button12Click(); });
    connect(Button30, &QPushButton::clicked, this, [this] { Button30Click(); });
    connect(Button26, &QPushButton::clicked, this, [this] { Button26Click(); });
    connect(Button33, &QPushButton::clicked, this, [this] { Button33Click(); });
    // Binds a box to a member handler without passing the new value on, so the handler reads the
    // box itself. valueChanged also fires when code calls setValue() with a different number, not
    // just when the user types.
    auto changed = [this](QDoubleSpinBox *box, void (TFPolygonLab::*handler)()) {
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, handler] { (this->*handler)(); });
    };
    changed(SpinBox2, &TFPolygonLab::SpinBox2Change);
    changed(SpinBox3, &TFPolygonLab::SpinBox2Change);
    changed(SpinBox5, &TFPolygonLab::SpinBox5Change);
    changed(SpinBox6, &TFPolygonLab::SpinBox6Change);
    changed(SpinBox10, &TFPolygonLab::SpinBox10Change);
    changed(SpinBox9, &TFPolygonLab::SpinBox9Change);
    // The instrument's own angle box takes the turn once; the other boxes also step.
    zant::labs::bindArrowKeys(SpinBox5, [this](double t) { SpinBox5KeyDown(t); }, true);
    zant::labs::bindArrowKeys(SpinBox9, [this](double t) { SpinBox5KeyDown(t); }, false);
    zant::labs::bindArrowKeys(SpinBox10, [this](double t) { SpinBox10KeyDown(t); }, true);
    zant::labs::bindArrowKeys(SpinBox2, [this](double t) { SpinBox2KeyDown(t); }, false);
    zant::labs::bindArrowKeys(SpinBox3, [this](double t) { SpinBox3KeyDown(t); }, false);
    // tabBarClicked reports mouse clicks, also on the tab that is already current, but not changes
    // made by setCurrentWidget(). A click on the empty part of the bar gives index -1, for which
    // widget() returns null and no branch matches.
    connect(TabControl1->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        zant::guarded(this, [&] {
            QWidget *tab = TabControl1->widget(index);
            if (tab == TabItem1)
                TabItem1Click();
            else if (tab == TabItem2)
                TabItem2Click();
            else if (tab == TabItem4)
                TabItem4Click();
        });
    });
}

// Runs once, from the constructor. Controls come first, then the canvas, then the instruments,
// then the pictures added to the canvas scene; each step uses what the one before it created.
void TFPolygonLab::FormCreate()
{
    buildTabs();
    TabControl2->hide();
    Panel5->hide();
    Panel11->hide();
    // The page stays in the tab widget, so its Image2 and Memo1 still exist; just its tab is
    // hidden. showEvent() does not list it, so it stays hidden for every user.
    TabControl1->setTabVisible(TabControl1->indexOf(TabItem3), false);
    red2->hide();
    red11->hide();
    Label11->hide();
    Panel8->hide();
    Panel12->hide();
    Memo7->hide();
    Button42->setEnabled(false);

    // Created without a parent; the first parentPaperTo() call puts it in a host, which then owns
    // it.
    m_canvas = new LabCanvas;
    m_canvas->setObjectName(QStringLiteral("LabCanvas"));
    m_canvas->setMouseTracking(true);
    ins.create(m_canvas, QPointF(300, 100), this);
    // Plain aliases of the instruments held in ins. They are null before ins.create() and must be
    // set again if the instruments are ever recreated.
    g1 = ins.g1;
    rgl = ins.rgl;
    rpt = ins.rpt;
    bgr = true;
    parentPaperTo(TabItem1);
    // Mouse events of a graphics view arrive at its viewport, not at the view itself, so the
    // filter has to sit there.
    m_canvas->viewport()->installEventFilter(this);

    // The polygon pictures wait off-screen until a polygon is drawn.
    plg = new LabPicture;
    plg->setObjectName(QStringLiteral("plg"));
    plg2 = new LabPicture;
    plg2->setObjectName(QStringLiteral("plg2"));
    for (LabPicture *pic : {plg, plg2}) {
        m_canvas->labScene()->addItem(pic);
        pic->setPosition(QPointF(-1000, 0));
    }
    // A pool of 20 empty labels that belong to plg and so move with it. They are kept hidden and
    // reused through txts rather than created for each polygon, so an index into txts must stay
    // below 20.
    for (int i = 0; i < 20; ++i) {
        auto *label = new LabText(QString(), plg);
        label->setPosition(QPointF(-1000, 0));
        label->setVisible(false);
        txts.append(label);
    }
    // For a student this page is hidden in showEvent(), and Qt then moves the selection to another
    // visible tab.
    TabControl1->setCurrentWidget(TabItem7);
}

// Puts the single canvas in the host of the given tab: TabItem2 means m_host2, anything else means
// m_host1. It does not switch the current tab, so callers use it when that tab is already in
// front.
void TFPolygonLab::parentPaperTo(QWidget *tab)
{
    QWidget *host = tab == TabItem2 ? m_host2 : m_host1;
    // Skipped when the canvas is already in this host. On a move, addWidget() changes the parent,
    // which can leave the canvas hidden, hence show(). It also lands on top of its new siblings,
    // so the panel living in this host must be raised or the paper would cover it.
    if (m_canvas->parentWidget() != host) {
        host->layout()->addWidget(m_canvas);
        m_canvas->show();
        for (QWidget *panel : {Panel5, Panel11})
            if (panel && panel->parentWidget() == host)
                panel->raise();
    }
    m_paperTab = tab;
}

// The role is read on every show, not once at construction, so a window that is hidden and shown
// again follows the current user. The same call both hides and restores the four worksheet tabs.
void TFPolygonLab::showEvent(QShowEvent *event)
{
    const bool student = zant::appContext().isStudent();
    for (QWidget *tab : {tTabItem2, TabItem5, TabItem6, TabItem7})
        TabControl1->setTabVisible(TabControl1->indexOf(tab), !student);
    QWidget::showEvent(event);
}

// The three editors are emptied on close, so their text is gone if the same window object is shown
// again.
void TFPolygonLab::closeEvent(QCloseEvent *event)
{
    red10->Clear();
    red2->Clear();
    red11->Clear();
    QWidget::closeEvent(event);
}

// Sees each event of the canvas viewport before the view does. Returning true swallows the event;
// otherwise it goes on to the view.
bool TFPolygonLab::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on the paper itself sends it to the back and ends every drag.
    if (watched == m_canvas->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *me = static_cast<QMouseEvent *>(event);
        // itemAt() gives the topmost item under the pointer, so the paper is matched just where no
        // instrument or picture covers it. A label on the polygon counts as the polygon, through
        // isAncestorOf().
        QGraphicsItem *item = m_canvas->itemAt(me->position().toPoint());
        if (item == g1)
            GmmDC();
        else if (plg && item && (item == plg || plg->isAncestorOf(item))) {
            // Taken here: the view would pass it on as a second press that starts a drag.
            plgDC(plg);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- instruments ---------------------------------------------------------------

void TFPolygonLab::Button1Click()
{
    parentPaperTo(TabItem1);
    bgr = !bgr;
    g1->SetFrequency(bgr ? 30000 : 3);
}

void TFPolygonLab::Button25Click()
{
    // Bitwise NOT undoes itself: 1 becomes -2, and -2 becomes 1 again, so op alternates between
    // two values. Only opacity changes, so the setVisible(true) in the tab click handlers does not
    // bring back a paper made transparent here.
    op = ~op;
    parentPaperTo(TabItem2);
    // 1 shows the paper, -2 (any value below 0) makes it transparent.
    g1->setOpacity(op < 0 ? 0.0 : std::min<double>(op, 1.0));
}

// The ruler copies the scale from the paper instead of using zz, so that its divisions keep
// matching the grid. Any new zoom path has to update both.
void TFPolygonLab::Button3Click()
{
    zz = zz + 0.1;
    g1->setScaleXY(zz);
    rgl->setScaleXY(g1->scaleXY());
}

void TFPolygonLab::Button4Click()
{
    // Zooming out goes through zoomStep() instead of a plain subtraction; the ruler then follows
    // the paper as in Button3Click().
    zz = zant::labs::zoomStep(zz, -0.1);
    g1->setScaleXY(zz);
    rgl->setScaleXY(g1->scaleXY());
}

void TFPolygonLab::Button27Click()
{
    // Steps from the paper's present scale, both axes alike: 1.0 becomes 1.2. The ruler and plg2
    // take the same scale so they stay in proportion, and the paper is then resized to the
    // viewport.
    g1->setScaleXY(g1->scaleXY() + QPointF(0.2, 0.2));
    rgl->setScaleXY(g1->scaleXY());
    plg2->setScaleXY(g1->scaleXY());
    g1->setSize(m_canvas->viewport()->size());
}

void TFPolygonLab::Button5Click()
{
    ins.toggleInFront(rpt);
}

void TFPolygonLab::Button20Click()
{
    ins.scaleProtractorBy(0.1);
}

void TFPolygonLab::Button23Click()
{
    ins.scaleProtractorBy(-0.1);
}

void TFPolygonLab::SpinBox2Change()
{
    ins.scaleProtractorFromBox(SpinBox2->value());
}

void TFPolygonLab::SpinBox5Change()
{
    rpt->setRotationAngle(SpinBox5->value());
}

void TFPolygonLab::Button6Click()
{
    ins.toggleInFront(rgl);
}

// There is one ruler for both tabs, so hiding it from one tab hides it on the other too. The drag
// flags are cleared so that a drag begun before the click does not go on with the ruler in its new
// state.
void TFPolygonLab::setRulerVisibleOn(QWidget *tab)
{
    rgl->setVisible(!rgl->isVisible());
    parentPaperTo(tab);
    rgl->bringToFront();
    drag.clearFlags();
}

void TFPolygonLab::Button12Click()
{
    setRulerVisibleOn(TabItem1);
}

void TFPolygonLab::Button30Click()
{
    setRulerVisibleOn(TabItem2);
}

// SpinBox6 and SpinBox10 both set the ruler's absolute angle, and neither updates the other, so
// the box changed last decides.
void TFPolygonLab::SpinBox6Change()
{
    rgl->setRotationAngle(SpinBox6->value());
}

void TFPolygonLab::SpinBox10Change()
{
    rgl->setRotationAngle(SpinBox10->value());
    rgl->update();
    rgl->bringToFront();
}

void TFPolygonLab::SpinBox9Change()
{
    // Turns the polygon picture; its vertices in pp stay as they are.
    plg->setRotationAngle(SpinBox9->value());
}

void TFPolygonLab::Button26Click()
{
    Panel5->raise();
    Panel5->setVisible(!Panel5->isVisible());
}

void TFPolygonLab::Button33Click()
{
    Panel11->raise();
    Panel11->setVisible(!Panel11->isVisible());
    Panel11->move(int(plg->position().x() + plg->width() + 5), Panel11->y());
}

void TFPolygonLab::Button15Click()
{
    TabControl1->hide();
    TabControl2->show();
}

void TFPolygonLab::Button21Click()
{
    TabControl1->show();
    TabControl2->hide();
}

// Brings the paper back to a known state on each click of the tab: on this host, visible, and with
// frequency 3 whatever bgr says.
void TFPolygonLab::TabItem1Click()
{
    parentPaperTo(TabItem1);
    g1->setVisible(true);
    g1->SetFrequency(3);
}

void TFPolygonLab::TabItem2Click()
{
    parentPaperTo(TabItem2);
    g1->setVisible(true);
    g1->SetFrequency(3);
}

// ins.turn() rotates the protractor and its result goes into the box. If that changes the value,
// valueChanged runs SpinBox5Change(), which sets the protractor from the box, so box and
// instrument agree.
void TFPolygonLab::SpinBox5KeyDown(double turn)
{
    SpinBox5->setValue(ins.turn(rpt, turn));
}

// Works as SpinBox5KeyDown() does, for the ruler, and then redraws it and lifts it above the other
// items.
void TFPolygonLab::SpinBox10KeyDown(double turn)
{
    SpinBox10->setValue(ins.turn(rgl, turn));
    rgl->update();
    rgl->bringToFront();
}

void TFPolygonLab::SpinBox2KeyDown(double turn)
{
    // The returned angle is dropped because SpinBox2 holds the protractor's scale, not its
    // rotation.
    ins.turn(rpt, turn);
}

void TFPolygonLab::SpinBox3KeyDown(double turn)
{
    ins.turn(rgl, turn);
}

// Called by eventFilter() for a double click on the bare paper. The first press of that double
// click may have started a drag, so the flags are cleared; otherwise the paper could keep
// following the mouse.
void TFPolygonLab::GmmDC()
{
    g1->sendToBack();
    drag.clearFlags();
}
