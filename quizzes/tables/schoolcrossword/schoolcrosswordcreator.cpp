/*
 * Builds the window in which a school crossword is written, previewed, saved and read back. The
 * key word in Edit2 decides the number of rows; Button2Click makes them as two parallel lists,
 * cvhRS for the answers and dcvhrs for the descriptions. Both save buttons first gather the
 * statement, key word and rows into the hidden editor red1 and then write that document to disk.
 * Reading goes through the second hidden editor, red2, with Button2Click passed along to make the
 * rows.
 */
#include "schoolcrosswordcreator.h"

#include "quizzes/tables/schoolcrossword/schoolcrosswordformat.h"
#include "quizzes/tables/schoolcrossword/schoolgrid.h"
#include "quizzes/tables/schoolcrossword/schoollayout.h"

#include "shared/core/paths.h"
#include "shared/crosscell/cellgrid.h"
#include "shared/crosscell/cellnavigation.h"
#include "shared/kit/filesteps.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/savedform.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/redkd.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"

#include <QComboBox>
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

QPointer<TFReduvUreduzCreator> FReduvUreduzCreator;

namespace {

const QString kSaveFilter = QStringLiteral("Fișiere RebusClasic(*.rbsc)|*.RBSC");
const QString kOpenFilter = QStringLiteral("School puzzle(*.rbsc)|*.RBSC");
const QString kFolder = QStringLiteral("\\ZiDurerivi\\Dorurerod");
// First width of the left part of the splitter. The rows inside it are laid out from the same
// number, less 30: 307 wide.
constexpr int kLeftWidth = 337;

} // namespace

SchoolCreatorState &TFReduvUreduzCreator::shared()
{
    return zant::kit::runState<SchoolCreatorState>();
}

TFReduvUreduzCreator::TFReduvUreduzCreator(QWidget *parent) : QWidget(parent)
{
    // Closing the window deletes it, rows and editors included, and the global QPointer then reads
    // null.
    setAttribute(Qt::WA_DeleteOnClose);
    // Has to come first: the grid needs Image1, and the connections below need the buttons it
    // creates.
    createForm();
    m_grid = makeGrid(this, Image1);
    m_zoom = std::make_unique<zant::kit::PlayerZoom>(shared().zr);
    m_zoom->addPanel(Image1);

    // Connects a button to a handler without arguments; the lambda drops the checked flag that
    // clicked carries.
    auto on = [this](QPushButton *b, void (TFReduvUreduzCreator::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(Button2, &TFReduvUreduzCreator::Button2Click);
    on(Button3, &TFReduvUreduzCreator::Button3Click);
    on(Button1, &TFReduvUreduzCreator::Button1Click);
    on(Button5, &TFReduvUreduzCreator::Button5Click);
    on(Button7, &TFReduvUreduzCreator::Button7Click);
    on(Button6, &TFReduvUreduzCreator::Button6Click);
    on(Button4, &TFReduvUreduzCreator::Button4Click);
    connect(Image2, &QToolButton::clicked, this,
            [this] { zant::guarded(this, [&] { zant::kit::openCharacterMap(this); }); });
    connect(Image3, &QToolButton::clicked, this, [this] {
        zant::guarded(this, [&] { zant::kit::openFormulaEditor(this, zant::kit::formulaEditorProgram()); });
    });
    // createForm hides Edit1, but its handler is also reached through pathBoxDoubleClicked.
    zant::kit::onDoubleClick(Edit1, [this] { Edit1DblClick(); });
}

TFReduvUreduzCreator::~TFReduvUreduzCreator() = default;

void TFReduvUreduzCreator::createForm()
{
    setWindowTitle(QStringLiteral("School puzzle Maker"));
    resize(1200, 628);
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);

    auto *bar = named<QWidget>("ToolBar1", this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    ftbar = new zant::kit::FormatToolBar(bar);
    ColorColoana = zant::crosscell::createColourBox(bar, QStringLiteral("ColorColoana"), 0xFF00FFFF);
    ColorCelula = zant::crosscell::createColourBox(bar, QStringLiteral("ColorCelula"), 0xFFFFFFFF);
    Image2 = named<QToolButton>("Image2", bar);
    Image2->setText(QStringLiteral("Ω"));
    Image2->setToolTip(QStringLiteral("Simboluri"));
    Image3 = named<QToolButton>("Image3", bar);
    Image3->setText(QStringLiteral("√x"));
    Image3->setToolTip(QStringLiteral("Editor de formule"));
    Button4 = zant::namedButton("Button4", QStringLiteral("Help"), bar);
    const auto dir = zant::crosscell::createDirectionButtons(this);
    // The casts are unchecked: they rely on createDirectionButtons making tool buttons.
    SB1 = static_cast<QToolButton *>(dir.SB1);
    SB2 = static_cast<QToolButton *>(dir.SB2);
    row->addWidget(ftbar);
    row->addWidget(named<QLabel>("Label1", QStringLiteral("CuloareColoană"), bar));
    row->addWidget(ColorColoana);
    row->addWidget(named<QLabel>("Label2", QStringLiteral("CuloareCelule"), bar));
    row->addWidget(ColorCelula);
    row->addWidget(Image2);
    row->addWidget(Image3);
    row->addWidget(Button4);
    // The bar becomes their parent and so deletes them, but they are left out of its layout and
    // stay hidden.
    for (QToolButton *b : {SB1, SB2}) {
        b->setParent(bar);
        b->hide();
    }
    row->addStretch(1);
    top->addWidget(bar);

    Panel2 = named<QWidget>("Panel2", this);
    auto *p2 = new QVBoxLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    Button2 = zant::namedButton("Button2", QStringLiteral("CreareItemi"), Panel2);
    Button3 = zant::namedButton("Button3", QStringLiteral("VizualizareRebus"), Panel2);
    Button1 = zant::namedButton("Button1", QStringLiteral("SaveAs"), Panel2);
    Button5 = zant::namedButton("Button5", QStringLiteral("Incarcare"), Panel2);
    Button7 = zant::namedButton("Button7", QStringLiteral("Salvare ZANT"), Panel2);
    Button6 = zant::namedButton("Button6", QStringLiteral("Zoom -"), Panel2);
    Edit1 = named<QLineEdit>("Edit1", Panel2);
    for (QPushButton *b : {Button2, Button3, Button1, Button5, Button7, Button6})
        buttons->addWidget(b);
    buttons->addWidget(Edit1);
    buttons->addStretch(1);
    p2->addLayout(buttons);
    EntRebSc = named<zant::RichEditor>("EntRebSc", Panel2);
    EntRebSc->setFixedHeight(90);
    p2->addWidget(EntRebSc);
    top->addWidget(Panel2);

    auto *split = named<QSplitter>("Splitter1", Qt::Horizontal, this);
    auto *left = named<QWidget>("Panel3", split);
    auto *l = new QVBoxLayout(left);
    l->setContentsMargins(0, 0, 0, 0);
    Edit2 = named<QLineEdit>("Edit2", left);
    ScrollBox1 = named<QScrollArea>("ScrollBox1", left);
    // Created without a parent, as the scroll area takes ownership in setWidget. It has no layout:
    // Button2Click places the rows by coordinates and must also set the height, or the scroll area
    // would not reach them.
    m_rows = new QWidget;
    m_rows->resize(kLeftWidth - 30, 10);
    ScrollBox1->setWidget(m_rows);
    l->addWidget(Edit2);
    l->addWidget(ScrollBox1, 1);
    GridBox = named<QScrollArea>("GridBox", split);
    // Also handed over to its scroll area, GridBox. Its size here is only a start; the constructor
    // passes it to makeGrid as the panel for the grid.
    Image1 = named<QWidget>("Image1");
    Image1->resize(10, 10);
    GridBox->setWidget(Image1);
    split->addWidget(left);
    split->addWidget(GridBox);
    // Starts at 337 and 863. With the stretch factor below, extra width goes to the grid side
    // while the rows keep theirs.
    split->setSizes({kLeftWidth, 1200 - kLeftWidth});
    split->setStretchFactor(1, 1);
    top->addWidget(split, 1);

    // Working editors that are in no layout: red1 receives the document to be saved, red2 the file
    // being read. Keeping them apart means that reading a file does not go through the document
    // last assembled.
    red1 = named<zant::RichEditor>("red1", this);
    red2 = named<zant::RichEditor>("red2", this);

    // Creation.
    zant::attachRedKD(EntRebSc);
    zant::attachPasteHandler(EntRebSc);
    ftbar->attach(EntRebSc);
    ftbar->bindOnDoubleClick(EntRebSc);
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(red1), static_cast<QWidget *>(red2)})
        w->hide();
    // No rows exist yet, so there is nothing to preview; Button2Click enables it.
    Button3->setEnabled(false);
    EntRebSc->Clear();
    EntRebSc->doc().SetFontSize(14);
    for (const QString &line :
         {QStringLiteral("Enunț rebus școlar. Textul poate fi redactat cu instrumentele din ToolBar"),
          QStringLiteral("Enunț rebus școlar. Pentru redactare, în prealabil realizați DblClick cu mouseul în "
                         "fereasrra editorului. "),
          QStringLiteral("Atenție!!! Dacă ultimul element în editoarele Testului este o imagine, după ea trebuie "
                         "să urmeze un simbol, de exempu un punct (.)")}) {
        EntRebSc->AddText(line);
        EntRebSc->AddLineBreak();
    }
    Edit2->setText(QStringLiteral("CUVÂNT_CHEIE"));
}

double TFReduvUreduzCreator::gridScale() const
{
    return m_zoom->scale();
}

// Throws away the rows with all that was typed in them and makes new ones, one per character of
// the key word. Row i starts at height 100 * i, with the answer box on the left and the
// description on the right.
void TFReduvUreduzCreator::Button2Click()
{
    // Deleting a widget also takes it out of m_rows, but not out of these vectors; they must be
    // cleared at once or they would hold dangling pointers.
    qDeleteAll(cvhRS);
    qDeleteAll(dcvhrs);
    cvhRS.clear();
    dcvhrs.clear();
    const QString key = Edit2->text();
    // 337 - 30 - 160 = 147. The answer box covers x from 5 to 155, the description starts at 160
    // and ends at 307, the full width of m_rows.
    const int width = kLeftWidth - 30 - 160;
    for (int i = 0; i < key.size(); ++i) {
        auto *editor = new zant::RichEditor(m_rows);
        editor->setObjectName(QStringLiteral("dcvhrs%1").arg(i));
        editor->setGeometry(160, 100 * i, width, 100);
        zant::attachRedKD(editor);
        zant::attachPasteHandler(editor);
        ftbar->bindOnDoubleClick(editor);
        editor->AddText(QString::number(i + 1) + QStringLiteral(". Descriere cuvânt ") + QString::number(i + 1));
        for (int k = 0; k < 3; ++k)
            editor->AddLineBreak();
        // A child added to a parent already on screen stays invisible until it is shown.
        editor->show();
        dcvhrs.push_back(editor);
        auto *box = new QLineEdit(m_rows);
        box->setObjectName(QStringLiteral("cvhRS%1").arg(i));
        box->setGeometry(5, 100 * i, 150, 100);
        box->setText(QStringLiteral("CUVÂNTUL_CHEIE") + QString::number(i + 1));
        box->show();
        cvhRS.push_back(box);
    }
    // Five letters give a height of 500; an empty key word gives the minimum of 10.
    m_rows->resize(kLeftWidth - 30, std::max(10, 100 * int(key.size())));
    Button3->setEnabled(true);
}

void TFReduvUreduzCreator::Button3Click()
{
    zant::guarded(this, [&] {
        // The key word can still be edited after the rows were made. Six letters over five rows
        // are refused here, before the layout is drawn, and the message gives both counts.
        if (Edit2->text().size() != qsizetype(cvhRS.size()))
            throw zant::UserError(QStringLiteral("Cuvântul cheie are %1 litere, dar sunt %2 cuvinte. "
                                                 "Apăsați „CreareItemi” pentru a face rândurile.")
                                      .arg(Edit2->text().size())
                                      .arg(cvhRS.size()));
        showLayout(*m_grid, *m_zoom, Image1, Edit2->text(), cvhRS, ColorCelula, ColorColoana);
    });
}

// The documents come from the caller, because assemble passes the live ones and savedForm passes
// copies. The key word and the answers are read from the boxes here in both cases.
void TFReduvUreduzCreator::writeDocument(zant::RichQuizDocument &out, zant::RichQuizDocument &statement,
                                         const std::vector<zant::RichQuizDocument *> &descriptions,
                                         bool refuse) const
{
    // Row order must be kept: answer i goes into the file beside description i.
    QStringList answers;
    for (QLineEdit *b : cvhRS)
        answers << b->text();
    buildSchoolCrossword(out, statement, Edit2->text(), answers, descriptions, refuse);
}

// Fills red1 from the live editors. With refuse left at true, a wrong number of rows throws from
// here, so the callers' later steps, saving included, do not run and red1 is left empty.
void TFReduvUreduzCreator::assemble()
{
    std::vector<zant::RichQuizDocument *> descriptions;
    for (zant::RichEditor *e : dcvhrs)
        descriptions.push_back(&e->doc());
    red1->Clear();
    writeDocument(red1->doc(), EntRebSc->doc(), descriptions);
    // The text was written into the document directly and not typed in the editor, so the view has
    // to be brought up to date.
    red1->syncView();
}

// Builds the document that a save would write, but from copies, so the editors on screen are not
// touched. It passes refuse as false: work in progress, such as a key word longer than the list of
// rows, must give a document and not an error.
std::optional<zant::kit::QuizCreator::SavedForm> TFReduvUreduzCreator::savedForm()
{
    return zant::kit::documentForm(red1->constDoc(), [&](zant::RichQuizDocument &out) {
        // Owns the copies while writeDocument uses the plain pointers to them, so it must live
        // until that call returns.
        zant::kit::DocumentCopies descriptions;
        for (zant::RichEditor *e : dcvhrs)
            descriptions.add(e->constDoc());
        writeDocument(out, *zant::kit::copyOfDocument(EntRebSc->constDoc()), descriptions.pointers(), false);
    });
}

void TFReduvUreduzCreator::Button1Click()
{
    zant::guarded(this, [&] {
        // Assembled before the dialog opens, so that work which cannot be saved is refused before
        // a file name is asked for.
        assemble();
        const QString path = zant::kit::askSaveAs(this, zant::appPath(kFolder), m_saveName, kSaveFilter,
                                                  QStringLiteral(".rbsc"), QStringLiteral("Rebusul nu a fost salvat."));
        // An empty path means that no file was chosen; nothing is written and the rows stay as
        // they are.
        if (!path.isEmpty())
            red1->doc().SaveToFile(path);
    });
}

void TFReduvUreduzCreator::Button7Click()
{
    zant::guarded(this, [&] {
        assemble();
        // A window opened from the menu has no path: SaveToFile refuses it and the
        // window stays open with its work.
        red1->doc().SaveToFile(Edit1->text());
        // Reached only when SaveToFile did not throw, so the window is not closed over a failed
        // save.
        zant::showMessage(this, QStringLiteral("Resursa a fost actualizată"));
        close();
    });
}

void TFReduvUreduzCreator::readFile(const QString &path)
{
    // Button2Click goes along as a callback because it counts the letters in Edit2: the file's key
    // word has to be there before the rows are made.
    readIntoWindow(red2, path, {EntRebSc, Edit2, cvhRS, dcvhrs, [this] { Button2Click(); }});
    // Puts the format bar back on the statement editor, as Button2Click deletes the row editors
    // that stood before.
    ftbar->attach(EntRebSc);
}

void TFReduvUreduzCreator::Button5Click()
{
    zant::guarded(this, [&] {
        const QString path =
            zant::askOpenFileName(this, {zant::FileDialogKind::Open, QString(), QString(), QString(), kOpenFilter});
        if (path.isEmpty())
            return; // cancelled: the work stays
        readFile(path);
    });
}

void TFReduvUreduzCreator::Edit1DblClick()
{
    zant::guarded(this, [&] {
        // Kept before reading, so the save dialog is offered this name even when the file cannot
        // be read.
        m_saveName = Edit1->text();
        readFile(Edit1->text());
    });
}

void TFReduvUreduzCreator::Button6Click()
{
    m_zoom->step(-0.1);
}

void TFReduvUreduzCreator::Button4Click()
{
    zant::guarded(this, [&] { zant::kit::openGuide(this, QStringLiteral("ReduvUreduz_Creator.pdf")); });
}
