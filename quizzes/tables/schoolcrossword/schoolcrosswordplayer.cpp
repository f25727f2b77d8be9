/*
 * Plays one school crossword in a window. A load reads the file through the hidden editor red2
 * into the statement, the key word box and the answer boxes, lays the grid out from those texts,
 * moves the solution letters into CHRS and blanks the cells for typing. Checking and solving then
 * go cell by cell through solution(), which relies on CHRS matching the current grid. Text size
 * and grid zoom live in a state shared for the run, and fontStep() restacks the descriptions when
 * the size or the panel's width changes.
 */
#include "schoolcrosswordplayer.h"

#include "quizzes/tables/schoolcrossword/schoolcrosswordformat.h"
#include "quizzes/tables/schoolcrossword/schoolgrid.h"
#include "quizzes/tables/schoolcrossword/schoollayout.h"

#include "shared/crosscell/cellgrid.h"
#include "shared/crosscell/cellnavigation.h"
#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

using zant::named;
using namespace zant::schoolcrossword;

QPointer<TFReduvUreduz> FReduvUreduz;

namespace {
constexpr int kLeftWidth = 337;
}

namespace {

// A label over a control, or two buttons one over the other.
QWidget *stacked(QWidget *parent, QWidget *upper, QWidget *lower)
{
    auto *box = new QWidget(parent);
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    upper->setParent(box);
    lower->setParent(box);
    l->addWidget(upper);
    l->addWidget(lower);
    return box;
}

} // namespace

SchoolPlayerState &TFReduvUreduz::shared()
{
    return zant::kit::runState<SchoolPlayerState>();
}

TFReduvUreduz::TFReduvUreduz(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // createForm() runs first: the grid and the zoom are built on Image1, and the connections need
    // the buttons it makes.
    createForm();
    m_grid = makeGrid(this, Image1);
    m_zoom = std::make_unique<zant::kit::PlayerZoom>(shared().zr);
    m_zoom->addPanel(Image1);

    auto on = [this](QPushButton *b, void (TFReduvUreduz::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(this); });
    on(Button2, &TFReduvUreduz::Button2Click);
    on(Button3, &TFReduvUreduz::Button3Click);
    on(Button6, &TFReduvUreduz::Button6Click);
    on(Button4, &TFReduvUreduz::Button4Click);
    on(Button7, &TFReduvUreduz::Button7Click);
    on(Button1, &TFReduvUreduz::Button1Click);
    on(Button8, &TFReduvUreduz::Button8Click);
    on(Button9, &TFReduvUreduz::Button9Click);
    on(Button10, &TFReduvUreduz::Button10Click);
}

// Defaulted here because the header only declares PlayerZoom, and the unique_ptr needs the
// complete type to delete it.
TFReduvUreduz::~TFReduvUreduz() = default;

void TFReduvUreduz::createForm()
{
    setWindowTitle(QStringLiteral("ReduvUREDUZ "));
    resize(1076, 628);
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);

    auto *bar = named<QWidget>("ToolBar1", this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    Button7 = zant::namedButton("Button7", QStringLiteral("Resetare"), bar);
    Button6 = zant::namedButton("Button6", QStringLiteral("Verificare"), bar);
    ColorColoana = zant::crosscell::createColourBox(bar, QStringLiteral("ColorColoana"), 0xFF00FFFF);
    ColorCelula = zant::crosscell::createColourBox(bar, QStringLiteral("ColorCelula"), 0xFFFFFFFF);
    Button1 = zant::namedButton("Button1", QStringLiteral("FontZoom +"), bar);
    Button8 = zant::namedButton("Button8", QStringLiteral("FontZoom -"), bar);
    Button9 = zant::namedButton("Button9", QStringLiteral("RebusZoom +"), bar);
    Button10 = zant::namedButton("Button10", QStringLiteral("RebusZoom -"), bar);
    Button4 = zant::namedButton("Button4", QStringLiteral("RezolvareCorecta"), bar);
    const auto dir = zant::crosscell::createDirectionButtons(this);
    SB1 = static_cast<QToolButton *>(dir.SB1);
    SB2 = static_cast<QToolButton *>(dir.SB2);
    Button5 = zant::namedButton("Button5", QStringLiteral("Incarcare"), bar);
    Button2 = zant::namedButton("Button2", QStringLiteral("CreareItemi"), bar);
    Button3 = zant::namedButton("Button3", QStringLiteral("VizualizareRebus"), bar);
    row->addWidget(Button7);
    row->addWidget(Button6);
    row->addWidget(stacked(bar, named<QLabel>("Label1", QStringLiteral("CuloareColoană")), ColorColoana));
    row->addWidget(stacked(bar, named<QLabel>("Label2", QStringLiteral("CuloareCelule")), ColorCelula));
    row->addWidget(stacked(bar, Button1, Button8));
    row->addWidget(stacked(bar, Button9, Button10));
    row->addWidget(Button4);
    // These controls start hidden: a load arrives through loadClicked(), and the handlers behind
    // the buttons call one another directly.
    for (QWidget *w : {static_cast<QWidget *>(SB1), static_cast<QWidget *>(SB2), static_cast<QWidget *>(Button5),
                       static_cast<QWidget *>(Button2), static_cast<QWidget *>(Button3)}) {
        w->setParent(bar);
        row->addWidget(w);
        w->hide();
    }
    row->addStretch(1);
    top->addWidget(bar);

    Panel2 = named<QWidget>("Panel2", this);
    auto *p2 = new QVBoxLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    EntRebSc = named<zant::RichEditor>("EntRebSc", Panel2);
    EntRebSc->setReadOnly(true);
    EntRebSc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    p2->addWidget(EntRebSc);
    top->addWidget(Panel2);

    auto *split = named<QSplitter>("Splitter1", Qt::Horizontal, this);
    Panel3 = named<QWidget>("Panel3", split);
    Panel3->setMinimumWidth(120);
    auto *p3 = new QVBoxLayout(Panel3);
    p3->setContentsMargins(0, 0, 0, 0);
    Edit2 = named<QLineEdit>("Edit2", Panel3);
    Edit2->hide();
    ScrollBox1 = named<QScrollArea>("ScrollBox1", Panel3);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // m_rows has no layout and the scroll area does not resize it, so fontStep() sets its size and
    // the place of each description by hand.
    m_rows = new QWidget;
    m_rows->resize(kLeftWidth - 4, 10);
    ScrollBox1->setWidget(m_rows);
    ScrollBox1->viewport()->installEventFilter(this);
    p3->addWidget(Edit2);
    p3->addWidget(ScrollBox1, 1);
    // Panel10 is hidden because its boxes hold the answers in plain text; showLayout() reads them
    // from there.
    Panel10 = named<QWidget>("Panel10", split);
    Panel10->hide();
    GridBox = named<QScrollArea>("GridBox", split);
    Image1 = named<QWidget>("Image1");
    Image1->resize(10, 10);
    GridBox->setWidget(Image1);
    split->addWidget(Panel3);
    split->addWidget(Panel10);
    split->addWidget(GridBox);
    split->setSizes({kLeftWidth, 0, 1076 - kLeftWidth});
    split->setStretchFactor(2, 1);
    top->addWidget(split, 1);

    // The hidden red2 takes the file first, so that the visible parts are filled only from a
    // document that could be read.
    red2 = named<zant::RichEditor>("red2", this);
    red2->hide();

    Button4->hide();
    EntRebSc->Clear();
    for (int i = 0; i < 2; ++i) {
        EntRebSc->AddText(QStringLiteral("Enunț rebus școlar"));
        EntRebSc->AddLineBreak();
    }
    Edit2->setText(QStringLiteral("Cuvântul Cheie"));
    Panel2->setFixedHeight(60);
}

double TFReduvUreduz::gridScale() const
{
    return m_zoom->scale();
}

QChar TFReduvUreduz::solution(int column, int row) const
{
    // CHRS is column-major, as Button3Click() fills it: with 3 rows, column 2, row 1 is entry 2 *
    // 3 + 1 = 7. A place outside the grid or an empty entry gives a null QChar.
    const size_t k = size_t(column) * size_t(m_grid->rows()) + size_t(row);
    return m_grid->contains(column, row) && k < CHRS.size() && !CHRS[k].isEmpty() ? CHRS[k][0] : QChar();
}

void TFReduvUreduz::Button5Click(QObject *)
{
    zant::guarded(this, [&] {
        // Button2Click() goes in as the row maker because the rows must exist before their texts
        // are set; cvhRS and dcvhrs are held by reference, so the new rows are the ones filled. A
        // throw here skips the lines below and so keeps the check count.
        readIntoWindow(red2, ffile, {EntRebSc, Edit2, cvhRS, dcvhrs, [this] { Button2Click(); }});
        ninc = 0;
        Button4->hide();
        Button3Click();
        // Each load thus raises the run-wide text size by one: from the initial 12, the first load
        // ends at 13.
        Button1Click();
    });
}

void TFReduvUreduz::Button2Click()
{
    // The vectors hold plain pointers, so the widgets are deleted before the lists are cleared.
    qDeleteAll(cvhRS);
    qDeleteAll(dcvhrs);
    cvhRS.clear();
    dcvhrs.clear();
    const QString key = Edit2->text();
    for (int i = 0; i < key.size(); ++i) {
        auto *editor = new zant::RichEditor(m_rows);
        editor->setObjectName(QStringLiteral("dcvhrs%1").arg(i));
        editor->setReadOnly(true);
        editor->AddText(QString::number(i + 1) + QStringLiteral(". Descriere cuvânt ") + QString::number(i + 1));
        editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        editor->show();
        dcvhrs.push_back(editor);
        auto *box = new QLineEdit(Panel10);
        box->setObjectName(QStringLiteral("cvhRS%1").arg(i));
        box->setGeometry(0, 50 * i, 150, 50);
        cvhRS.push_back(box);
    }
    Button3->setEnabled(true);
}

void TFReduvUreduz::Button3Click()
{
    zant::guarded(this, [&] {
        const SchoolLayout layout =
            showLayout(*m_grid, *m_zoom, Image1, Edit2->text(), cvhRS, ColorCelula, ColorColoana);
        // showLayout() has written the answers' letters into the cells. They are kept here, column
        // by column to suit solution(), and a space takes their place. Entries for "*" are stored
        // too, so the index stays regular where a place has no cell.
        CHRS.clear();
        for (int c = 0; c < m_grid->columns(); ++c)
            for (int r = 0; r < m_grid->rows(); ++r) {
                CHRS.push_back(QString(layout.at(c, r)));
                if (zant::crosscell::TeditM *cell = m_grid->cell(c, r))
                    cell->setText(QStringLiteral(" "));
            }
        fontStep(true);
    });
}

void TFReduvUreduz::fontStep(bool statementToo)
{
    // With statementToo the run's text size is applied to the statement and the descriptions
    // before they are fitted; without it the text sizes are left alone and only the stack is
    // redone for a new width.
    const int zf = shared().zf;
    auto apply = [zf](zant::RichEditor *editor) {
        editor->SelectAll();
        editor->SetSelFontSize(zf);
        editor->ClearSelection();
    };
    if (statementToo) {
        apply(EntRebSc);
        // With a window 628 high the upper limit is max(60, 209) = 209; the 60 also keeps it above
        // the lower limit of 24, as std::clamp requires.
        const int h = zant::kit::fitToContent(EntRebSc, std::max(100, EntRebSc->width()));
        // The statement takes its height, but leaves the grid room below it.
        Panel2->setFixedHeight(std::clamp(h, 24, std::max(60, height() / 3)));
    }
    // The descriptions stack from the top, each as high as its text.
    const int width = std::max(80, ScrollBox1->viewport()->width() - 4);
    // Two descriptions of heights 40 and 60 lie at y = 2 and y = 44, and m_rows ends up 106 high.
    int y = 2;
    for (zant::RichEditor *editor : dcvhrs) {
        if (statementToo)
            apply(editor);
        const int h = zant::kit::fitToContent(editor, width);
        editor->setGeometry(2, y, width - 4, h);
        y += h + 2;
    }
    m_rows->resize(width, y);
}

void TFReduvUreduz::Button6Click()
{
    // Right and wrong attempts count alike; a load or a reset returns the count to 0.
    ++ninc;
    for (int c = 0; c < m_grid->columns(); ++c)
        for (int r = 0; r < m_grid->rows(); ++r) {
            const zant::crosscell::TeditM *cell = m_grid->cell(c, r);
            if (!cell)
                continue; // a place of "*": nothing to answer
            const QChar s = solution(c, r);
            const QString text = cell->text();
            // An untouched cell holds a space and so counts as wrong, unless the solution there is
            // a space itself. Upper and lower case differ.
            const bool right = text.size() == 1 && text[0] == s;
            m_grid->setLetterColour(c, r, right ? zant::kit::kCheckGreen : zant::kit::kCheckRed);
        }
    if (ninc > 3)
        Button4->show();
}

void TFReduvUreduz::Button4Click()
{
    for (int c = 0; c < m_grid->columns(); ++c)
        for (int r = 0; r < m_grid->rows(); ++r)
            if (zant::crosscell::TeditM *cell = m_grid->cell(c, r))
                cell->setText(QString(solution(c, r)));
}

void TFReduvUreduz::Button7Click()
{
    ninc = 0;
    Button4->hide();
    // Rebuilds from the key word and answer boxes, not from the file. Colours picked in the two
    // colour boxes take effect here, since showLayout() reads them anew.
    Button3Click();
}

void TFReduvUreduz::Button1Click()
{
    ++shared().zf;
    fontStep(true);
}

void TFReduvUreduz::Button8Click()
{
    // The text keeps at least one unit.
    shared().zf = std::max(1, shared().zf - 1);
    fontStep(true);
}

void TFReduvUreduz::Button9Click()
{
    m_zoom->step(0.1);
}

void TFReduvUreduz::Button10Click()
{
    m_zoom->step(-0.1);
}

bool TFReduvUreduz::eventFilter(QObject *watched, QEvent *event)
{
    // A new viewport width changes how the descriptions wrap, so their heights and places are
    // worked out again. The event is not consumed and still reaches the viewport.
    if (event->type() == QEvent::Resize && ScrollBox1 && watched == ScrollBox1->viewport())
        fontStep(false);
    return QWidget::eventFilter(watched, event);
}
