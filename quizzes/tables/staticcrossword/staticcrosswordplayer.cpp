/*
 * Builds the crossword window in code and runs the game in it. Button14Click reads the file named
 * by ffile and fills the clue panel, the letter cells and two arrays, mcr for the answers and
 * m_fixed for the A/B cells. Button3Click and Button4Click then work from what the last load left
 * in those arrays. Clue panel and grid form one page inside a graphics view; zooming sets the
 * view's transform, and fitPage works out the page size again, as it does after a load or a window
 * resize.
 */
#include "staticcrosswordplayer.h"

#include "quizzes/tables/staticcrossword/staticcrosswordformat.h"

#include "shared/core/textfile.h"
#include "shared/crosscell/cellgrid.h"
#include "shared/crosscell/cellnavigation.h"
#include "shared/kit/kitcore.h"
#include "shared/kit/filesteps.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/windowkit.h"
#include "shared/richdoc/richfragmentsdoc.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"

#include <QBuffer>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using zant::named;
using namespace zant::staticcrossword;

// Turns null by itself once the window is destroyed, which WA_DeleteOnClose brings about on
// closing.
QPointer<TFRebusC> FRebusC;

namespace {

// The grid is given the full 30, while fitPage counts kCellSide - 1, so 29 pixels, for each column
// and row.
constexpr int kCellSide = 30;
constexpr int kPanelWidth = 217;

// A fontSize of 0 leaves the button the font it was made with, as for Button5.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, int fontSize = 0)
{
    auto *b = zant::namedButton(QLatin1String(name), caption, parent);
    if (fontSize > 0) {
        QFont f = b->font();
        f.setPixelSize(fontSize);
        b->setFont(f);
    }
    return b;
}

} // namespace

StaticPlayerState &TFRebusC::shared()
{
    return zant::kit::runState<StaticPlayerState>();
}

// createForm has to run first: the widget members have no initial values, and the grid (placed on
// Image2) and the connections need them.
TFRebusC::TFRebusC(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    createForm();
    m_grid = new zant::crosscell::CellGrid(this, Image2, zant::crosscell::staticPlayerCellStyle(), kCellSide, 5);
    connect(Button14, &QPushButton::clicked, this, [this] { Button14Click(this); });
    // Serves the handlers without arguments. The inner lambda captures handler by value, because
    // the parameter is gone by the time a click arrives.
    auto on = [this](QPushButton *b, void (TFRebusC::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(Button3, &TFRebusC::Button3Click);
    on(Button4, &TFRebusC::Button4Click);
    on(Button1, &TFRebusC::Button1Click);
    on(Button2, &TFRebusC::Button2Click);
    on(Button5, &TFRebusC::Button5Click);
}

TFRebusC::~TFRebusC() = default;

void TFRebusC::createForm()
{
    setWindowTitle(QStringLiteral("EvaluatorRebusStatic"));
    resize(976, 628);
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);

    auto *bar = named<QWidget>("ToolBar1", this);
    bar->setFixedHeight(41);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    Button14 = button(bar, "Button14", QStringLiteral("RessetRebus"), 16);
    Button1 = button(bar, "Button1", QStringLiteral("Zoom +"), 16);
    Button2 = button(bar, "Button2", QStringLiteral("Zoom -"), 16);
    Button3 = button(bar, "Button3", QStringLiteral("Verificare"), 16);
    Label1 = named<QLabel>("Label1", QStringLiteral("ER ?"), bar);
    QFont lf = Label1->font();
    lf.setPixelSize(16);
    Label1->setFont(lf);
    Label1->setMinimumWidth(70);
    const auto dir = zant::crosscell::createDirectionButtons(this);
    SB1 = static_cast<QToolButton *>(dir.SB1);
    SB2 = static_cast<QToolButton *>(dir.SB2);
    SB1->setParent(bar);
    SB2->setParent(bar);
    Button5 = button(bar, "Button5", QStringLiteral("SalvareRebus(*.png)"));
    Button4 = button(bar, "Button4", QStringLiteral("SoluțiaCorectă"), 16);
    for (QWidget *w : {static_cast<QWidget *>(Button14), static_cast<QWidget *>(Button1),
                       static_cast<QWidget *>(Button2), static_cast<QWidget *>(Button3),
                       static_cast<QWidget *>(Label1), static_cast<QWidget *>(SB1), static_cast<QWidget *>(SB2)})
        row->addWidget(w);
    row->addStretch(1);
    row->addWidget(Button5);
    row->addWidget(Button4);
    top->addWidget(bar);

    // The page lives in a graphics view, so that the zoom scales the clue panel and the
    // grid together.
    TabControl1 = named<QTabWidget>("TabControl1", this);
    TabControl1->tabBar()->hide();
    TabControl1->setDocumentMode(true);
    auto *scene = new QGraphicsScene(this);
    View = named<QGraphicsView>("View", scene);
    View->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TabControl1->addTab(View, QString());
    top->addWidget(TabControl1, 1);

    // Made without a parent, because a scene can embed only a top-level widget; scene->addWidget
    // below wraps it in a proxy, which then owns it.
    TabItem3 = named<QWidget>("TabItem3");
    auto *page = new QHBoxLayout(TabItem3);
    page->setContentsMargins(0, 0, 0, 0);
    Splitter1 = named<QSplitter>("Splitter1", Qt::Horizontal, TabItem3);
    Panel5 = named<QWidget>("Panel5", Splitter1);
    auto *p5 = new QVBoxLayout(Panel5);
    p5->setContentsMargins(0, 0, 0, 0);
    EnttRbss = named<zant::RichEditor>("EnttRbss", Panel5);
    EnttRbss->doc().SetFontSize(14);
    p5->addWidget(EnttRbss);
    Image2 = named<QWidget>("Image2", Splitter1);
    Image2->setAutoFillBackground(true);
    Splitter1->addWidget(Panel5);
    Splitter1->addWidget(Image2);
    Splitter1->setSizes({kPanelWidth, 976 - kPanelWidth});
    Splitter1->setStretchFactor(1, 1);
    page->addWidget(Splitter1);
    TabItem3->resize(972, 628 - 45);
    scene->addWidget(TabItem3);

    // Hidden work areas: redRS holds the loaded file, redTemp one clue at a time and Memo4 the
    // descriptor lines. Button4 is hidden along with them, but Button3Click brings it back.
    redRS = named<zant::RichEditor>("redRS", this);
    redTemp = named<zant::RichEditor>("redTemp", this);
    Memo4 = named<QPlainTextEdit>("Memo4", this);
    for (QWidget *w :
         {static_cast<QWidget *>(Button4), static_cast<QWidget *>(redRS), static_cast<QWidget *>(redTemp),
          static_cast<QWidget *>(Memo4)})
        w->hide();
}

// Letters lie column by column: with nln = 10, column 2, row 3 is entry 23. The size test alone
// would not do, since row 12 of column 0 would read entry 12, which belongs to column 1. A place
// outside the grid gives an empty string, and so does any place before the first load, while mcr
// is empty.
QString TFRebusC::stored(int c, int r) const
{
    const size_t k = size_t(c) * size_t(nln) + size_t(r);
    return m_grid->contains(c, r) && k < mcr.size() ? mcr[k] : QString();
}

// Uses the index of stored(), so m_fixed must keep the size and order of mcr.
bool TFRebusC::isFixed(int c, int r) const
{
    const size_t k = size_t(c) * size_t(nln) + size_t(r);
    return m_grid->contains(c, r) && k < m_fixed.size() && m_fixed[k];
}

void TFRebusC::fitPage()
{
    // The page holds the whole grid beside the clue panel, at least the view's size.
    const QSize viewport = View->viewport()->size() - QSize(2, 2);
    // The view's size in page units: 602 pixels, less 2, at a scale of 1.2 make 500. Without the
    // division a page zoomed out would no longer fill the view.
    const QSize least(int(viewport.width() / m_scale), int(viewport.height() / m_scale));
    // Ten columns need 10 * 29 + 10 = 300 pixels, and ten rows 10 * 29 + 15 = 305.
    const int gridWidth = ncn * (kCellSide - 1) + 10;
    const int gridHeight = nln * (kCellSide - 1) + 15;
    Image2->setMinimumSize(gridWidth, gridHeight);
    // Takes the clue panel's present width, so a splitter the user has moved keeps its place;
    // kPanelWidth steps in if the splitter reports no panes. With 217 and ten columns the page is
    // at least 217 + 300 + 8 = 525 wide.
    TabItem3->resize(std::max(least.width(), Splitter1->sizes().value(0, kPanelWidth) + gridWidth + 8),
                     std::max(least.height(), gridHeight));
    // Set by hand, because a scene that finds its own rectangle grows with its items but does not
    // shrink again.
    View->scene()->setSceneRect(0, 0, TabItem3->width(), TabItem3->height());
}

void TFRebusC::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The view takes its new size once the layouts have run.
    QTimer::singleShot(0, this, [this] { fitPage(); });
}

// Also reached through loadClicked. Resetting ninc and hiding Button4 makes the player earn the
// solution again after a restart.
void TFRebusC::Button14Click(QObject *)
{
    zant::guarded(this, [&] {
        Button4->hide();
        ninc = 0;
        redRS->LoadQuizFile(ffile, damagedFileMessage());
        // Read whole first: a file that fails leaves the window as it was.
        StaticCrossword data = readStaticCrossword(redRS->doc(), StatementRange::Player);
        EnttRbss->Clear();
        EnttRbss->LoadFromBytes(data.statement->SaveToBytes());
        ncn = data.columns;
        nln = data.rows;
        QStringList lines;
        for (const CellDescriptor &c : data.cells)
            lines << descriptorLine(c);
        Memo4->setPlainText(lines.join(QLatin1Char('\n')));

        // Cells without a letter stay hidden and empty for the whole game: they are not made.
        m_grid->make(ncn, nln, kNewCellColour,
                     [&data](int c, int r) { return data.at(c, r).letter != QStringLiteral(" "); });
        // Sized from the new ncn and nln, and m_fixed from mcr, so that one index k serves both
        // arrays.
        mcr.assign(size_t(ncn) * size_t(nln), QString());
        m_fixed.assign(mcr.size(), false);
        for (int i = 0; i < ncn; ++i)
            for (int j = 0; j < nln; ++j) {
                const CellDescriptor &d = data.at(i, j);
                const size_t k = size_t(i) * size_t(nln) + size_t(j);
                // Must come before the null test: a place without a letter gets its " " here, and
                // Button3Click relies on that to skip places that have no cell.
                mcr[k] = d.letter;
                zant::crosscell::TeditM *cell = m_grid->cell(i, j);
                if (!cell)
                    continue;
                m_grid->setSquareColour(i, j, d.colour);
                cell->tv.setText(d.vertical);
                cell->th.setText(d.horizontal);
                m_grid->setVisible(i, j, true);
                // The vertical label marks a fixed cell. Its label becomes the cell's text, so the
                // small one is hidden, and the cell is disabled to keep the player from typing
                // over it.
                if (d.vertical == QStringLiteral("A") || d.vertical == QStringLiteral("B")) {
                    m_fixed[k] = true;
                    cell->setEnabled(false);
                    cell->setText(d.vertical);
                    cell->tv.hide();
                }
            }

        auto heading = [this](const QString &text) {
            EnttRbss->AddLineBreak();
            auto run = std::make_unique<zant::TTextElement>(text);
            run->SetFontName(QStringLiteral("Courier"));
            run->SetFontSize(14);
            run->SetFontStyle(zant::fsBold);
            EnttRbss->doc().appendElement(std::move(run));
            EnttRbss->AddLineBreak();
        };
        // Each clue is merged from a copy in redTemp, made by way of bytes, so the merge does not
        // touch the document held in the list.
        auto clues = [this](std::vector<DocPtr> &list) {
            for (DocPtr &clue : list) {
                redTemp->Clear();
                redTemp->LoadFromBytes(clue->SaveToBytes());
                zant::MergeRED(redTemp->doc(), EnttRbss->doc(), zant::MergeTrailer::BlankAndLineBreak);
            }
        };
        // Without vertical clues their heading is left out too; the horizontal heading is written
        // even above an empty list.
        if (!data.vertical.empty()) {
            heading(QStringLiteral("Cuvinte pe Verticală"));
            clues(data.vertical);
        }
        heading(QStringLiteral("Cuvinte pe Orizontală"));
        clues(data.horizontal);
        // Headings and clues went straight into the document, not through the editor, so the view
        // is brought up to date once, after the last of them.
        EnttRbss->syncView();
        fitPage();
    });
}

// The comparison is exact: an empty cell or a letter in the other case counts as an error where a
// letter is stored.
void TFRebusC::Button3Click()
{
    int er = 0;
    ++ninc;
    for (int i = 0; i < m_grid->columns(); ++i)
        for (int j = 0; j < m_grid->rows(); ++j) {
            // Fixed cells show their label; cells without a letter are never shown and
            // cannot be answered, so neither counts.
            if (isFixed(i, j) || stored(i, j) == QStringLiteral(" "))
                continue;
            // cell() can be null where no cell was made, but those places hold " " and were
            // skipped above.
            const bool right = m_grid->cell(i, j)->text() == stored(i, j);
            if (!right)
                ++er;
            m_grid->setLetterColour(i, j, right ? zant::kit::kCheckGreen : zant::kit::kCheckRed);
        }
    Label1->setText(QStringLiteral("Er= ") + QString::number(er));
    // ninc was raised at the top, so the fourth check since the load makes it 4 and shows the
    // solution button.
    if (ninc > 3)
        Button4->show();
}

// Replaces whatever the player typed; places where no cell was made give null and are passed over.
void TFRebusC::Button4Click()
{
    for (int i = 0; i < m_grid->columns(); ++i)
        for (int j = 0; j < m_grid->rows(); ++j)
            if (zant::crosscell::TeditM *cell = m_grid->cell(i, j))
                cell->setText(stored(i, j));
}

// The step starts from the shared zoom, not from this window's scale: if another player left zm at
// 1.4, a window still at 1.0 jumps to 1.6, within the limits of clampZoom. setTransform replaces
// the old transform, so steps do not multiply. fitPage comes last because it divides by m_scale.
void TFRebusC::Button1Click()
{
    shared().zm = zant::kit::clampZoom(shared().zm + 0.2);
    m_scale = shared().zm;
    View->setTransform(QTransform::fromScale(m_scale, m_scale));
    fitPage();
}

// Zooming out lets the view cover more page units, so fitPage has to widen the page to fill it.
void TFRebusC::Button2Click()
{
    shared().zm = zant::kit::clampZoom(shared().zm - 0.2);
    m_scale = shared().zm;
    View->setTransform(QTransform::fromScale(m_scale, m_scale));
    fitPage();
}

void TFRebusC::Button5Click()
{
    zant::guarded(this, [&] {
        // Taken before the file dialog opens. The picture holds what the view shows at that
        // moment, at its present zoom and scroll position.
        const QPixmap picture = TabControl1->grab();
        const QString path =
            zant::kit::askSaveAs(this, QString(), QString(), QStringLiteral("Fișiere PNG(*.png)|*.PNG"),
                                 QStringLiteral(".png"), QStringLiteral("Imaginea nu a fost salvată."));
        if (path.isEmpty())
            return;
        // The PNG is encoded in memory first, so saveWhole gets the finished bytes in one piece.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        zant::saveWhole(path, bytes);
    });
}
