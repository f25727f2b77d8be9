/*
 * Builds static crosswords by hand and writes or reopens them. The grid holds letters, index
 * labels and square colours; two lists of rich editors hold the vertical and horizontal clues, and
 * a further editor the heading. These widgets are the work itself: writeDocument() gathers them
 * into one document, both for saving and for the form of the unsaved work, and readFile() fills
 * them from one. The hidden RedRS holds the document of a save or a load. The spin boxes are only
 * requests until a button acts on them, so a save or a load sets them to the true counts.
 */
#include "staticcrosswordcreator.h"

#include "quizzes/tables/staticcrossword/staticcrosswordformat.h"

#include "shared/core/errors.h"
#include "shared/core/paths.h"
#include "shared/crosscell/cellgrid.h"
#include "shared/crosscell/cellnavigation.h"
#include "shared/kit/filesteps.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/savedform.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

using zant::named;
using zant::crosscell::TeditM;
using namespace zant::staticcrossword;

QPointer<TFRebusSt_Creator> FRebusSt_Creator;

namespace {

const QString kFolder = QStringLiteral("\\ZiDurerivi\\Dorurerod");
const QString kSaveFilter = QStringLiteral("CrossWord Files(*.crws)|*.CRWS");
const QString kOpenFilter = QStringLiteral("Fișiere CrossWord(*.*)|*.*");
// EMDown() tells the upper and lower third of a cell by y = 10 and y = 20; another side needs
// other limits there.
constexpr int kCellSide = 30;
// The text of a cell without a letter. Button5Click() writes it and Button15Click() looks for
// exactly this text, so the two must agree.
const QString kBlank = QStringLiteral(" ");

QSpinBox *spin(QWidget *parent, const char *name, int min, int max, int value)
{
    auto *s = named<QSpinBox>(QLatin1String(name), parent);
    // The range comes first: QSpinBox clamps a value to the range in force when it is set.
    s->setRange(min, max);
    s->setValue(value);
    return s;
}

// A caption over a control.
QWidget *captioned(QWidget *parent, const QString &caption, QWidget *control)
{
    auto *box = new QWidget(parent);
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(new QLabel(caption, box));
    control->setParent(box);
    l->addWidget(control);
    return box;
}

// A list of editors stacked from the top inside a scroll box.
QWidget *stack(QScrollArea *box)
{
    auto *inner = new QWidget;
    auto *l = new QVBoxLayout(inner);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // The stretch takes the spare height, so the editors stay at the top with their own heights.
    // addClue() counts on it being the last item.
    l->addStretch(1);
    box->setWidgetResizable(true);
    box->setWidget(inner);
    return inner;
}

} // namespace

TFRebusSt_Creator::TFRebusSt_Creator(QWidget *parent) : QWidget(parent)
{
    // Closing deletes the window, and FRebusSt_Creator, being a QPointer, then reads as null.
    setAttribute(Qt::WA_DeleteOnClose);
    // createForm() has to come before the rest: the grid is built on Image2, and the connections
    // below need the buttons.
    createForm();
    zant::crosscell::CellStyle style = zant::crosscell::schoolCellStyle();
    style.cellFontSize = 18;
    m_grid = new zant::crosscell::CellGrid(this, Image2, style, kCellSide);
    connect(m_grid, &zant::crosscell::CellGrid::cellMouseDown, this, &TFRebusSt_Creator::EMDown);

    auto on = [this](QPushButton *b, void (TFRebusSt_Creator::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(Button5, &TFRebusSt_Creator::Button5Click);
    on(Button15, &TFRebusSt_Creator::Button15Click);
    on(Button16, &TFRebusSt_Creator::Button16Click);
    on(Button17, &TFRebusSt_Creator::Button17Click);
    on(Button14, &TFRebusSt_Creator::Button14Click);
    on(Button2, &TFRebusSt_Creator::Button2Click);
    connect(Image1, &QToolButton::clicked, this,
            [this] { zant::guarded(this, [&] { zant::kit::openCharacterMap(this); }); });
    connect(Image3, &QToolButton::clicked, this, [this] {
        zant::guarded(this, [&] {
            zant::kit::openFormulaEditor(this, zant::appPath(QStringLiteral("\\DUVuzi\\DUVuzi\\RsZT_E\\ExeS\\Editor.exe")));
        });
    });
    zant::kit::onDoubleClick(Edit2, [this] { Edit2DblClick(); });
}

TFRebusSt_Creator::~TFRebusSt_Creator() = default;

void TFRebusSt_Creator::createForm()
{
    setWindowTitle(QStringLiteral("RebusSt_Creator"));
    resize(1100, 628);
    zant::kit::setStayOnTop(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    TabControl1 = named<QTabWidget>("TabControl1", this);
    outer->addWidget(TabControl1);
    auto *page = named<QWidget>("CreareRebusStatic");
    TabControl1->addTab(page, QStringLiteral("CreareRebusStatic"));
    auto *top = new QVBoxLayout(page);
    top->setContentsMargins(2, 2, 2, 2);
    top->setSpacing(2);

    // Toolbar.
    auto *bar = named<QWidget>("ToolBar1", page);
    bar->setFixedHeight(33);
    auto *tb = new QHBoxLayout(bar);
    tb->setContentsMargins(0, 0, 0, 0);
    Image1 = named<QToolButton>("Image1", bar);
    Image1->setText(QStringLiteral("Ω"));
    Image1->setToolTip(QStringLiteral("Simboluri"));
    Image3 = named<QToolButton>("Image3", bar);
    Image3->setText(QStringLiteral("√x"));
    Image3->setToolTip(QStringLiteral("Editor.exe"));
    FormatTB = new zant::kit::FormatToolBar(bar);
    FormatTB->setObjectName(QStringLiteral("FormatTB"));
    Button2 = zant::namedButton("Button2", QStringLiteral("Help"), bar);
    tb->addWidget(Image1);
    tb->addWidget(Image3);
    tb->addWidget(FormatTB);
    tb->addWidget(Button2);
    tb->addStretch(1);
    top->addWidget(bar);

    // Command panel.
    Panel4 = named<QWidget>("Panel4", page);
    Panel4->setFixedHeight(59);
    auto *cmd = new QHBoxLayout(Panel4);
    cmd->setContentsMargins(0, 0, 0, 0);
    cmd->setSpacing(4);
    Button5 = zant::namedButton("Button5", QStringLiteral("CreareGrila"), Panel4);
    // SpinBox3 holds the rows and SpinBox2 the columns, while SpinBox5 counts the horizontal clues
    // and SpinBox4 the vertical ones. The values matter only when Button5Click() or
    // Button16Click() reads them; turning a box changes neither the grid nor the clues.
    SpinBox3 = spin(Panel4, "SpinBox3", 1, kMaxSide, 20);
    SpinBox2 = spin(Panel4, "SpinBox2", 1, kMaxSide, 20);
    Button15 = zant::namedButton("Button15", QStringLiteral("AjustareGrila"), Panel4);
    SpinBox5 = spin(Panel4, "SpinBox5", 0, kMaxClues, 0);
    SpinBox4 = spin(Panel4, "SpinBox4", 0, kMaxClues, 0);
    Button16 = zant::namedButton("Button16", QStringLiteral("CreareDsCuvinte"), Panel4);
    cmd->addWidget(Button5);
    cmd->addWidget(captioned(Panel4, QStringLiteral("Ln"), SpinBox3));
    cmd->addWidget(captioned(Panel4, QStringLiteral("Cl"), SpinBox2));
    cmd->addWidget(Button15);
    cmd->addWidget(captioned(Panel4, QStringLiteral("Nr Cv H"), SpinBox5));
    cmd->addWidget(captioned(Panel4, QStringLiteral("Nr Cv V"), SpinBox4));
    cmd->addWidget(Button16);

    auto *indices = named<QGroupBox>("GroupBox1", QStringLiteral("Creare Indici"), Panel4);
    auto *il = new QHBoxLayout(indices);
    il->setContentsMargins(2, 0, 2, 2);
    // EMDown() copies this text into the clicked cell as it stands. It does not count up, so each
    // new index has to be typed.
    Edit1 = named<QLineEdit>("Edit1", indices);
    Edit1->setText(QStringLiteral("1"));
    Edit1->setAlignment(Qt::AlignCenter);
    Edit1->setFixedWidth(40);
    Memo6 = named<QPlainTextEdit>("Memo6", indices);
    QFont small = Memo6->font();
    small.setPixelSize(8);
    Memo6->setFont(small);
    Memo6->setPlainText(QStringLiteral("1.Tastați indicele; 2. Apăsați tasta Ctrl;\n3.Clic cu mausul în colțul stânga-jos \n"
                                       "sau dreapta- sus al celulei."));
    Memo6->setReadOnly(true);
    Memo6->setFixedWidth(210);
    Memo6->setContentsMargins(0, 0, 0, 0);
    Memo6->document()->setDocumentMargin(1);
    Memo6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo6->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without scroll bars the memo is as tall as its lines, so none is cut.
    Memo6->setFixedHeight(qCeil(Memo6->document()->blockCount() * QFontMetricsF(small).lineSpacing()
                                + 2 * Memo6->document()->documentMargin())
                          + 2 * Memo6->frameWidth());
    il->addWidget(Edit1);
    il->addWidget(Memo6);
    cmd->addWidget(indices);

    const auto dir = zant::crosscell::createDirectionButtons(this);
    SB1 = static_cast<QToolButton *>(dir.SB1);
    SB2 = static_cast<QToolButton *>(dir.SB2);
    SB2->setParent(Panel4);
    SB1->setParent(Panel4);
    cmd->addWidget(SB2);
    cmd->addWidget(SB1);

    auto *colours = named<QGroupBox>("GroupBox2", QStringLiteral("CuloareCelulă (Alt +Click)"), Panel4);
    colours->setToolTip(QStringLiteral("Shift+Click colorează celula la fel ca Alt+Click."));
    auto *cl = new QHBoxLayout(colours);
    cl->setContentsMargins(2, 0, 2, 2);
    // A new grid is filled with the same kNewCellColour, so with this first choice a click paints
    // a square back to its starting colour.
    ColorCBx = zant::crosscell::createColourBox(colours, QStringLiteral("ColorCBx"), kNewCellColour);
    cl->addWidget(ColorCBx);
    cmd->addWidget(colours);
    cmd->addStretch(1);
    Button17 = zant::namedButton("Button17", QStringLiteral("SalvareRebusStatic"), Panel4);
    Button14 = zant::namedButton("Button14", QStringLiteral("ÎncarcareRebusStatic"), Panel4);
    auto *saveOpen = new QVBoxLayout;
    saveOpen->setSpacing(1);
    saveOpen->addWidget(Button17);
    saveOpen->addWidget(Button14);
    cmd->addLayout(saveOpen);
    // The panel grows where its controls need more than its height.
    Panel4->setFixedHeight(std::max(Panel4->height(), cmd->minimumSize().height()));
    top->addWidget(Panel4);

    // Left panel and grid.
    auto *split2 = named<QSplitter>("Splitter2", Qt::Horizontal, page);
    Panel5 = named<QWidget>("Panel5", split2);
    auto *p5 = new QVBoxLayout(Panel5);
    p5->setContentsMargins(0, 0, 0, 0);
    auto *split1 = named<QSplitter>("Splitter1", Qt::Vertical, Panel5);
    p5->addWidget(split1);
    Panel6 = named<QWidget>("Panel6", split1);
    auto *p6 = new QVBoxLayout(Panel6);
    p6->setContentsMargins(0, 0, 0, 0);
    p6->setSpacing(1);
    EnttRbss = named<zant::RichEditor>("EnttRbss", Panel6);
    EnttRbss->doc().SetFontSize(14);
    EnttRbss->setFixedHeight(57);
    Label3 = named<QLabel>("Label3", QStringLiteral("Vertical"), Panel6);
    ScrollBox2 = named<QScrollArea>("ScrollBox2", Panel6);
    m_vertical = stack(ScrollBox2);
    p6->addWidget(EnttRbss);
    p6->addWidget(Label3);
    p6->addWidget(ScrollBox2, 1);
    Panel7 = named<QWidget>("Panel7", split1);
    auto *p7 = new QVBoxLayout(Panel7);
    p7->setContentsMargins(0, 0, 0, 0);
    p7->setSpacing(1);
    Label4 = named<QLabel>("Label4", QStringLiteral("Orizontal"), Panel7);
    ScrollBox1 = named<QScrollArea>("ScrollBox1", Panel7);
    m_horizontal = stack(ScrollBox1);
    p7->addWidget(Label4);
    p7->addWidget(ScrollBox1, 1);
    split1->addWidget(Panel6);
    split1->addWidget(Panel7);
    split1->setSizes({240, 240});
    GridBox = named<QScrollArea>("GridBox", split2);
    Image2 = named<QWidget>("Image2");
    Image2->resize(820, 502);
    GridBox->setWidget(Image2);
    Edit2 = named<QLineEdit>("Edit2", Image2);
    split2->addWidget(Panel5);
    split2->addWidget(GridBox);
    split2->setSizes({217, 1100 - 217});
    split2->setStretchFactor(1, 1);
    top->addWidget(split2, 1);

    // RedRS and Memo4 are hidden working stores: RedRS holds the document being written or read,
    // Memo4 one descriptor line per cell of the last file loaded.
    RedRS = named<zant::RichEditor>("RedRS", this);
    Memo4 = named<QPlainTextEdit>("Memo4", this);
    for (QWidget *w : {static_cast<QWidget *>(Edit2), static_cast<QWidget *>(RedRS), static_cast<QWidget *>(Memo4)})
        w->hide();
    // The toolbar is tied to the hidden RedRS until a double click on the statement or a clue
    // hands it that editor.
    FormatTB->attach(RedRS);
    connect(EnttRbss, &zant::RichEditor::doubleClicked, this, [this] { editorDoubleClicked(EnttRbss); });
    zant::attachPasteHandler(EnttRbss);
}

// A double click does two things: it points the format toolbar at this editor and fits the
// editor's height to its text. An editor without text keeps its present height.
void TFRebusSt_Creator::editorDoubleClicked(zant::RichEditor *editor)
{
    FormatTB->attach(editor);
    if (!editor->GetAsText().isEmpty())
        editor->setFixedHeight(zant::kit::fitToContent(editor, editor->width()));
}

// ---- grid -------------------------------------------------------------------------

void TFRebusSt_Creator::Button5Click()
{
    zant::guarded(this, [&] {
        // The heading starts anew together with the grid, so text typed there is lost, while the
        // clue editors are left alone.
        EnttRbss->Clear();
        EnttRbss->AddText(QStringLiteral("EntetRebusS"));
        EnttRbss->AddLineBreak();
        Image2->resize(820, 502);
        // make() takes the columns, then the rows. No filter for places is given, unlike in the
        // school crossword, so cell() is used below without a null test.
        m_grid->make(SpinBox2->value(), SpinBox3->value(), kNewCellColour);
        for (int i = 0; i < m_grid->columns(); ++i)
            for (int j = 0; j < m_grid->rows(); ++j) {
                TeditM *cell = m_grid->cell(i, j);
                cell->setToolTip(QStringLiteral("s"));
                cell->setText(kBlank);
                // tv is the vertical index and th the horizontal one; both start as a space, like
                // the letter.
                cell->tv.setText(kBlank);
                cell->th.setText(kBlank);
                m_grid->setVisible(i, j, true);
            }
    });
}

void TFRebusSt_Creator::EMDown(TeditM *cell, int column, int row, Qt::KeyboardModifiers modifiers,
                               const QPointF &pos)
{
    zant::guarded(this, [&] {
        const QString label = Edit1->text();
        // Ctrl is tested apart from Alt and Shift, so one click with Ctrl and Shift can set an
        // index and paint the square.
        if (modifiers & Qt::ControlModifier) {
            // y = 5 sets the vertical index, y = 25 the horizontal one, and from 10 to 20
            // inclusive neither is set. The x position plays no part.
            const bool top = pos.y() < 10;
            const bool bottom = pos.y() > 20;
            // What a descriptor line could not give back is refused here.
            if ((top && (label.contains(QLatin1Char(':')) || label.contains(QLatin1Char('^')))) ||
                (bottom && label.contains(QLatin1Char('^'))))
                throw zant::UserError(QStringLiteral("Indicele nu poate conține „^”, iar cel vertical nici „:”."));
            // The check above throws before anything is changed, so a refused label leaves both
            // indices and the square's colour as they were.
            if (top)
                cell->tv.setText(label);
            if (bottom)
                cell->th.setText(label);
        }
        // Alt+click may belong to the window manager: Shift+click does the same.
        if (modifiers & (Qt::AltModifier | Qt::ShiftModifier))
            m_grid->setSquareColour(column, row, zant::crosscell::colourOf(ColorCBx));
    });
}

// Cuts blank columns off the right edge, then blank rows off the bottom. Letters alone decide:
// indices and colours in the cut part go with it, and blank columns or rows at the left, at the
// top or between letters stay. A 20 by 20 grid whose letters reach no further than column 11 and
// row 7, counted from 0, becomes 12 by 8.
void TFRebusSt_Creator::Button15Click()
{
    int C = m_grid->columns();
    int R = m_grid->rows();
    auto blank = [this](int c, int r) { return m_grid->cell(c, r)->text() == kBlank; };
    // An all-blank grid keeps its first cell.
    while (C > 1) {
        bool empty = true;
        for (int r = 0; r < R && empty; ++r)
            empty = blank(C - 1, r);
        if (!empty)
            break;
        --C;
    }
    while (R > 1) {
        bool empty = true;
        // Only the C columns that remain are looked at; those already cut were blank, so no letter
        // is missed.
        for (int c = 0; c < C && empty; ++c)
            empty = blank(c, R - 1);
        if (!empty)
            break;
        --R;
    }
    // Also the way out when there is no grid yet: both counts are 0 and neither loop runs.
    if (C == m_grid->columns() && R == m_grid->rows())
        return;
    m_grid->trim(C, R);
    SpinBox2->setValue(C);
    SpinBox3->setValue(R);
}

// ---- clues ------------------------------------------------------------------------

void TFRebusSt_Creator::clearClues()
{
    // Deleting a widget also takes it out of its layout, so the stretch remains and addClue() can
    // insert as before.
    qDeleteAll(cvvRs);
    qDeleteAll(cvhRS);
    cvvRs.clear();
    cvhRS.clear();
}

// Appends one clue editor to a list and returns it for the caller to fill. Saving follows the
// order in the vector, so clues must be added in their order; index goes only into the object
// name.
zant::RichEditor *TFRebusSt_Creator::addClue(bool vertical, int index)
{
    QWidget *inner = vertical ? m_vertical : m_horizontal;
    auto *editor = new zant::RichEditor(inner);
    editor->setObjectName(QStringLiteral("%1%2").arg(vertical ? QStringLiteral("cvvRs") : QStringLiteral("cvhRS")).arg(index));
    editor->setFixedHeight(40);
    auto *l = static_cast<QVBoxLayout *>(inner->layout());
    // Inserted before the trailing stretch, so the newest clue lies lowest.
    l->insertWidget(l->count() - 1, editor);
    editor->show();
    connect(editor, &zant::RichEditor::doubleClicked, this, [this, editor] { editorDoubleClicked(editor); });
    zant::attachPasteHandler(editor);
    (vertical ? cvvRs : cvhRS).push_back(editor);
    return editor;
}

void TFRebusSt_Creator::Button16Click()
{
    const int nv = SpinBox4->value();
    const int nh = SpinBox5->value();
    Label3->setText(QStringLiteral("Vertical:"));
    Label4->setText(QStringLiteral("Orizontal:"));
    // Both lists are replaced, so clue text typed before is lost. Counts of 2 vertical and 3
    // horizontal give vertical clues "1." and "2." and horizontal clues "1.", "2." and "3.", each
    // followed by three line breaks.
    clearClues();
    Label3->setVisible(nv > 0);
    for (int v = 0; v < nv; ++v) {
        zant::RichEditor *e = addClue(true, v);
        e->AddText(QString::number(v + 1) + QLatin1Char('.'));
        for (int k = 0; k < 3; ++k)
            e->AddLineBreak();
    }
    for (int h = 0; h < nh; ++h) {
        zant::RichEditor *e = addClue(false, h);
        e->AddText(QString::number(h + 1) + QLatin1Char('.'));
        for (int k = 0; k < 3; ++k)
            e->AddLineBreak();
    }
}

// ---- saving and opening -------------------------------------------------------------

void TFRebusSt_Creator::writeDocument(zant::RichQuizDocument &out, zant::RichQuizDocument &statement,
                                      const std::vector<zant::RichQuizDocument *> &vertical,
                                      const std::vector<zant::RichQuizDocument *> &horizontal, bool refuse) const
{
    // The grid and the editors as they are: the boxes may have been changed since.
    std::vector<CellDescriptor> cells;
    // Goes column by column, each from its top row. A descriptor carries no position, so the order
    // alone tells where it belongs: with 3 rows, entry 4 is column 1, row 1.
    for (int i = 0; i < m_grid->columns(); ++i)
        for (int j = 0; j < m_grid->rows(); ++j) {
            const TeditM *cell = m_grid->cell(i, j);
            cells.push_back({cell->text(), cell->tv.text(), cell->th.text(), m_grid->squareColour(i, j)});
        }
    buildStaticCrossword(out, statement, m_grid->columns(), m_grid->rows(), cells, vertical, horizontal, refuse);
}

// Gives the work as it stands without disturbing the editors: the statement and the clues are
// handed over as copies, since writeDocument() takes documents that it may change. refuse is false
// here, while Button17Click() leaves it at its default.
std::optional<zant::kit::QuizCreator::SavedForm> TFRebusSt_Creator::savedForm()
{
    return zant::kit::documentForm(RedRS->constDoc(), [&](zant::RichQuizDocument &out) {
        zant::kit::DocumentCopies vertical, horizontal;
        for (zant::RichEditor *e : cvvRs)
            vertical.add(e->constDoc());
        for (zant::RichEditor *e : cvhRS)
            horizontal.add(e->constDoc());
        writeDocument(out, *zant::kit::copyOfDocument(EnttRbss->constDoc()), vertical.pointers(),
                      horizontal.pointers(), false);
    });
}

void TFRebusSt_Creator::Button17Click()
{
    zant::guarded(this, [&] {
        Button17->setCursor(Qt::WaitCursor);
        // Gives the cursor back however the block ends, whether by saving, by a cancelled dialog
        // or by a throw.
        struct Restore {
            QWidget *w;
            ~Restore() { w->unsetCursor(); }
        } restore{Button17};
        if (m_grid->columns() == 0)
            throw zant::UserError(QStringLiteral("Nu există o grilă. Apăsați „CreareGrila”."));
        std::vector<zant::RichQuizDocument *> vertical, horizontal;
        for (zant::RichEditor *e : cvvRs)
            vertical.push_back(&e->doc());
        for (zant::RichEditor *e : cvhRS)
            horizontal.push_back(&e->doc());
        // The document is built before a path is asked for, so a work that is refused never gets
        // as far as the file dialog.
        RedRS->Clear();
        writeDocument(RedRS->doc(), EnttRbss->doc(), vertical, horizontal);
        // writeDocument() was given the editors' own documents here, not copies, so their views
        // are brought into step again.
        for (zant::RichEditor *e : cvvRs)
            e->syncView();
        for (zant::RichEditor *e : cvhRS)
            e->syncView();
        EnttRbss->syncView();
        // The boxes may have been turned since the grid and the clues were made; from here on they
        // show the counts that went into the document.
        SpinBox2->setValue(m_grid->columns());
        SpinBox3->setValue(m_grid->rows());
        SpinBox4->setValue(int(cvvRs.size()));
        SpinBox5->setValue(int(cvhRS.size()));
        const QString path = zant::kit::askSaveAs(this, zant::appPath(kFolder), m_saveName, kSaveFilter,
                                                  QStringLiteral(".crws"), QStringLiteral("Rebusul nu a fost salvat."));
        // An empty path means that the dialog was cancelled: RedRS has been rebuilt, but no file
        // is written.
        if (!path.isEmpty())
            RedRS->doc().SaveToFile(path);
    });
}

void TFRebusSt_Creator::readFile(const QString &path)
{
    RedRS->Clear();
    RedRS->LoadQuizFile(path, damagedFileMessage());
    // Read whole first: a file that fails leaves the grid and the clues as they were.
    StaticCrossword data = readStaticCrossword(RedRS->doc(), StatementRange::Creator);
    EnttRbss->Clear();
    EnttRbss->LoadFromBytes(data.statement->SaveToBytes());
    SpinBox2->setValue(data.columns);
    SpinBox3->setValue(data.rows);
    QStringList lines;
    for (const CellDescriptor &c : data.cells)
        lines << descriptorLine(c);
    Memo4->setPlainText(lines.join(QLatin1Char('\n')));
    Image2->resize(820, 502);
    m_grid->make(data.columns, data.rows, kNewCellColour);
    for (int i = 0; i < data.columns; ++i)
        for (int j = 0; j < data.rows; ++j) {
            const CellDescriptor &d = data.at(i, j);
            TeditM *cell = m_grid->cell(i, j);
            m_grid->setSquareColour(i, j, d.colour);
            cell->setText(d.letter);
            cell->tv.setText(d.vertical);
            cell->th.setText(d.horizontal);
            m_grid->setVisible(i, j, true);
        }
    SpinBox4->setValue(int(data.vertical.size()));
    SpinBox5->setValue(int(data.horizontal.size()));
    clearClues();
    // Clues from a file bring their whole text with them, so no number is added here, unlike in
    // Button16Click().
    for (size_t v = 0; v < data.vertical.size(); ++v)
        addClue(true, int(v))->LoadFromBytes(data.vertical[v]->SaveToBytes());
    for (size_t h = 0; h < data.horizontal.size(); ++h)
        addClue(false, int(h))->LoadFromBytes(data.horizontal[h]->SaveToBytes());
}

void TFRebusSt_Creator::Button14Click()
{
    zant::guarded(this, [&] {
        const QString path = zant::askOpenFileName(
            this, {zant::FileDialogKind::Open, QString(), zant::appPath(kFolder), QString(), kOpenFilter});
        if (path.isEmpty())
            return; // cancelled: nothing changes
        // m_saveName is left as it was, so the name offered at the next save does not follow the
        // file opened this way.
        readFile(path);
    });
}

void TFRebusSt_Creator::Edit2DblClick()
{
    zant::guarded(this, [&] {
        // The path in Edit2 also becomes the name that Button17Click() offers. It is stored before
        // reading and stays even when the file cannot be read.
        m_saveName = Edit2->text();
        readFile(Edit2->text());
    });
}

void TFRebusSt_Creator::Button2Click()
{
    zant::guarded(this, [&] { zant::kit::openGuide(this, QStringLiteral("RebusStatic_Creator.pdf")); });
}
