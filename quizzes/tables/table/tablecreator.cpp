/*
 * Edits a table quiz whose cells are separate line edits laid over the statement in red1. Index i
 * ties together a formula line in Memo4, a cell in ce, a value box in cce and a position in cep.
 * Button12Click writes formulas and positions, Button2Click makes cells and boxes from them, and
 * Button9Click evaluates the formulas and fills the preview in red1m. loadFile fills the same set
 * from a file. Both save buttons go through buildDocument, which checks that the counts agree and
 * leaves the result in red2.
 */
#include "quizzes/tables/table/tablecreator.h"

#include "shared/core/launcher.h"
#include "shared/core/numtext.h"
#include "shared/core/paths.h"
#include "shared/eval/evalexp.h"
#include "shared/kit/filesteps.h"
#include "shared/kit/savedform.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

using namespace zant;
using namespace zant::tables;

QPointer<TFTabelTestCreator> FTabelTestCreator;

namespace {

const QString kStartFolder = QStringLiteral("\\ZiDurerivi\\Dorurerod\\");
// Button9Click adds this to a cell's y when it places the value box, because the box lies in
// Panel1 and not in red1.
constexpr int kLabelHeight = 17; // "Vizualizare Test"

QString tooManyCells(int n)
{
    return QStringLiteral("Un tabel are cel mult %1 celule (acum %2).").arg(kMaxCells).arg(n);
}

} // namespace

TFTabelTestCreator::TFTabelTestCreator(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FTabelTestCreator"));
    // Gives each index a position from the start, since Button2Click can read cep before
    // Button12Click or a load has filled it.
    cep.fill(QPointF(100, 100));
    buildForm();
    // Needs CheckBox1, so buildForm must have run.
    m_drag = new PlacedControlDrag(this, PlacedControlDrag::Mode::MoveWhenChecked);
    m_drag->setCondition(CheckBox1);
    // Remembers the pressed cell for sizeBy and lifts it above cells that overlap it.
    m_drag->setOnPress([this](QWidget *w) {
        gob = qobject_cast<QLineEdit *>(w);
        w->raise();
    });
    TabControl1->setCurrentIndex(0);
    newStatement();
    relayoutDesign();
}

TFTabelTestCreator::~TFTabelTestCreator() = default;

void TFTabelTestCreator::newStatement()
{
    red1->Clear();
    red1->AddText(QStringLiteral("Enunț Test !!!!"));
    for (int i = 0; i < 4; ++i)
        red1->AddLineBreak();
}

// Places Panel1 6 pixels below red1 and makes it tall enough for the preview and the lowest value
// box. QRect's bottom() is y + height - 1, hence the + 1: a box at y 17 with height 30 has its
// bottom at 46 and needs a panel 47 high. Layout1 comes last because it is measured from the new
// Panel1. Call this after anything that resizes red1 or moves the boxes.
void TFTabelTestCreator::relayoutDesign()
{
    const int top = red1->geometry().bottom() + 6;
    const int width = std::max(600, red1->width());
    int bottom = red1m->geometry().bottom();
    for (const auto &b : cce)
        if (b)
            bottom = std::max(bottom, b->geometry().bottom());
    Panel1->setGeometry(0, top, std::max(width, red1m->width()), bottom + 1);
    Layout1->resize(std::max(width, Panel1->width()), Panel1->geometry().bottom() + 1);
}

// Creating, checking and saving all take their lines from here, so index i means the same formula
// in each of them.
QStringList TFTabelTestCreator::formulaLines() const
{
    return MemoClearVids(Memo4->toPlainText().split(QLatin1Char('\n')));
}

// The vectors hold QPointers, which own nothing, so clearing them alone would leave the old
// widgets on screen. Deleting a null pointer does nothing, so an entry whose widget is already
// gone does no harm.
void TFTabelTestCreator::clearCells()
{
    for (auto &c : ce)
        delete c.data();
    for (auto &b : cce)
        delete b.data();
    ce.clear();
    cce.clear();
    gob = nullptr;
}

QLineEdit *TFTabelTestCreator::makeCell(const QString &text, double x, double y, double w, double h, int fontPixels)
{
    auto *e = new QLineEdit(text);
    // Numbered by the size before push_back, so the first cell is ce0 and the name matches the
    // index.
    e->setObjectName(QStringLiteral("ce%1").arg(ce.size()));
    e->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(fontPixels);
    e->setFont(f);
    e->setToolTip(text);
    red1->placeControl(e, qRound(x), qRound(y));
    e->resize(qRound(w), qRound(h));
    m_drag->attach(e);
    ce.push_back(e);
    return e;
}

QLineEdit *TFTabelTestCreator::makeValueBox(const QString &text, int x, int y, int w, int h)
{
    auto *b = new QLineEdit(text, Panel1);
    b->setObjectName(QStringLiteral("cce%1").arg(cce.size()));
    b->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    b->setGeometry(x, y, w, h);
    // A child added to a parent that is already visible stays hidden until it is shown.
    b->show();
    cce.push_back(b);
    return b;
}

// Prepares formulas, positions and cell size, but makes no cells; Button2Click does that.
void TFTabelTestCreator::Button12Click()
{
    guarded(this, [&] {
        const int cols = SpinBox1->value();
        const int rows = SpinBox2->value();
        // cep has exactly kMaxCells entries, so a larger table would write past its end.
        if (cols * rows > kMaxCells) {
            showMessage(this, tooManyCells(cols * rows));
            return;
        }
        Memo4->clear();
        QStringList lines;
        int m = 0;
        // Goes down each column in turn, the order used for every index here. Two columns of three
        // rows give the right-hand sides 0+0, 0+1, 0+2, 1+0, 1+1, 1+2.
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r)
                lines << QStringLiteral("K%1=%2+%3").arg(IntToStrM(m++)).arg(c).arg(r);
        Memo4->setPlainText(lines.join(QLatin1Char('\n')));
        const int w = StrToInt(Edit3->text());
        const int h = StrToInt(Edit2->text());
        wce = w;
        hce = h;
        // i / rows is the column and i % rows the row. With 3 rows and cells of 50 by 20, cell 4
        // is in column 1, row 1, at (150, 120). With no rows the loop does not run, so nothing is
        // divided by zero.
        for (int i = 0; i < cols * rows; ++i)
            cep[size_t(i)] = QPointF(100 + (i / rows) * wce, 100 + (i % rows) * hce);
    });
}

// Makes one cell for each formula line, whatever columns times rows gives; a difference shows up
// in buildDocument.
void TFTabelTestCreator::Button2Click()
{
    guarded(this, [&] {
        // rows is a divisor below, so it must not be 0.
        const int rows = std::max(1, SpinBox2->value());
        const QStringList lines = formulaLines();
        if (lines.size() > kMaxCells) {
            showMessage(this, tooManyCells(int(lines.size())));
            return;
        }
        // Written back so that the lines on screen match the cell indices.
        Memo4->setPlainText(lines.join(QLatin1Char('\n')));
        clearCells();
        for (int i = 0; i < lines.size(); ++i) {
            const QString &line = lines[i];
            // The part before "=" names the cell: "K1=2+3" gives a cell reading K1. A line without
            // "=" becomes the cell's text as a whole, and its value box stays empty.
            const int eq = int(line.indexOf(QLatin1Char('=')));
            const QString name = eq < 0 ? line : line.left(eq);
            makeCell(name, cep[size_t(i)].x(), cep[size_t(i)].y(), wce, hce, 16);
            // Boxes ignore cep and form a plain grid from (10, 10): with 3 rows and cells of 50 by
            // 20, box 4 is at (60, 30). Button9Click later moves them to match the cells.
            makeValueBox(eq < 0 ? QString() : name, qRound(10 + (i / rows) * wce),
                         qRound(10 + (i % rows) * hce), qRound(wce), qRound(hce));
        }
        relayoutDesign();
    });
}

// CheckBox2 chooses between all cells and the last one pressed; with none pressed, nothing
// happens. Sizes stop at 0, so a width of 3 changed by -5 becomes 0.
void TFTabelTestCreator::sizeBy(int dw, int dh)
{
    const auto apply = [dw, dh](QLineEdit *c) {
        if (c)
            c->resize(std::max(0, c->width() + dw), std::max(0, c->height() + dh));
    };
    if (CheckBox2->isChecked()) {
        for (const auto &c : ce)
            apply(c);
    } else {
        apply(gob);
    }
}

// Moves all cells whatever the check boxes say. The value boxes follow at the next Button9Click,
// and cep at the next buildDocument.
void TFTabelTestCreator::nudge(int dx, int dy)
{
    for (const auto &c : ce)
        if (c)
            c->move(c->x() + dx, c->y() + dy);
}

void TFTabelTestCreator::Button9Click()
{
    guarded(this, [&] {
        const QStringList lines = formulaLines();
        m_engine.evaluate(lines, TableVariant::Creator);
        // The three lists can differ in length when formulas were edited after the cells were
        // made, so the loop ends with the shortest.
        for (int i = 0; i < lines.size() && i < int(ce.size()) && i < int(cce.size()); ++i) {
            QLineEdit *c = ce[size_t(i)];
            QLineEdit *b = cce[size_t(i)];
            if (!c || !b)
                continue;
            // The cell's present text decides what the preview shows: an answer cell gets an empty
            // box, a hidden one no visible box, and others the computed value.
            const CellKind kind = cellKind(c->text());
            b->setText(kind == CellKind::Answer ? QString() : m_engine.displayValue(i));
            b->setGeometry(c->x(), c->y() + kLabelHeight, c->width(), c->height());
            b->setReadOnly(true);
            b->setVisible(kind != CellKind::Hidden);
            b->raise();
        }
        red1->resize(red1->width(), std::max(red1->ContentHeight() + 2 * red1->frameWidth() + 4, 20));
        red1m->Clear();
        MergeRED(red1->doc(), red1m->doc(), MergeTrailer::Blank);
        // Works on red1m, the copy, so the statement in red1 keeps its own text for the next
        // preview. The height is taken afterwards because the substitution can change how much
        // room the text needs.
        substituteStatement(red1m->doc(), m_engine.k, int(lines.size()));
        red1m->resize(red1->width(), std::max(red1m->ContentHeight() + 2 * red1m->frameWidth() + 4, 20));
        relayoutDesign();
    });
}

void TFTabelTestCreator::loadFile(const QString &path)
{
    // Read the whole file before touching the window: a damaged file changes nothing.
    RichQuizDocument statement;
    loadQuizFile(red2->doc(), path, damagedFileMessage());
    const TableQuizFile quiz = readTableDocument(red2->doc(), statement);

    Memo4->clear();
    red1->Clear();
    MergeRED(statement, red1->doc(), MergeTrailer::Nothing);
    red1->resize(quiz.header.W, quiz.header.H);
    // Columns and rows are optional in the header; where one is missing, its spin box keeps its
    // value.
    if (quiz.header.cols)
        SpinBox1->setValue(*quiz.header.cols);
    if (quiz.header.rows)
        SpinBox2->setValue(*quiz.header.rows);
    clearCells();
    QStringList formulas;
    const int font = red1->doc().FontSize() > 0 ? red1->doc().FontSize() : 14;
    for (size_t i = 0; i < quiz.cells.size(); ++i) {
        const TableCellLine &c = quiz.cells[i];
        makeCell(c.text, c.X, c.Y, c.W, c.H, font);
        // Shows the first three characters of the formula, so "K01=0+1" gives K01.
        makeValueBox(c.formula.left(3), qRound(c.X), qRound(c.Y), qRound(c.W), qRound(c.H));
        cep[i] = QPointF(c.X, c.Y);
        // Overwritten on each pass, so the last cell's size ends up in wce, hce and the two size
        // boxes. A file without cells leaves the earlier size.
        wce = c.W;
        hce = c.H;
        formulas << c.formula;
    }
    Memo4->setPlainText(formulas.join(QLatin1Char('\n')));
    Edit3->setText(QString::number(Round(wce)));
    Edit2->setText(QString::number(Round(hce)));
    relayoutDesign();
}

void TFTabelTestCreator::pathBoxDoubleClicked(QObject *)
{
    guarded(this, [&] {
        const QString path = Edit4->text();
        // Presets the name in the "Save As" dialog; loading through Button1Click leaves the preset
        // alone.
        m_saveName = QFileInfo(path).fileName();
        loadFile(path);
    });
}

void TFTabelTestCreator::Button1Click()
{
    guarded(this, [&] {
        const QString path = askOpenFileName(
            this, {FileDialogKind::Open, QString(), appPath(kStartFolder), QString(),
                   QStringLiteral("*.ctbl|*.CTBL;*.ctbl")});
        if (path.isEmpty())
            return; // cancelled: the window keeps its quiz and its cell size
        loadFile(path);
    });
}

std::vector<TableCellLine> TFTabelTestCreator::cellLines() const
{
    const int n = SpinBox1->value() * SpinBox2->value();
    const QStringList formulas = formulaLines();
    std::vector<TableCellLine> lines;
    for (int i = 0; i < n && i < kMaxCells; ++i) {
        const QLineEdit *c = i < int(ce.size()) ? ce[size_t(i)].data() : nullptr;
        TableCellLine line;
        if (c)
            line = {double(c->x()), double(c->y()), double(c->width()), double(c->height()), c->text(), QString()};
        // value(i) gives an empty string past the end of the list, so a missing formula needs no
        // test of its own.
        line.formula = formulas.value(i);
        lines.push_back(line);
    }
    return lines;
}

bool TFTabelTestCreator::writeDocument(RichQuizDocument &statement, RichQuizDocument &work, bool refuse) const
{
    return buildTableDocument(statement, int(Round(red1->width())), int(Round(red1->height())), SpinBox1->value(),
                              SpinBox2->value(), cellLines(), work, refuse);
}

// An empty statement ends this without a message, while the other refusals tell the user why.
// Memo1 is cleared first, so after a refusal it does not show the lines of an earlier build.
bool TFTabelTestCreator::buildDocument()
{
    Memo1->clear();
    const int cols = SpinBox1->value();
    const int rows = SpinBox2->value();
    const int n = cols * rows;
    const QStringList formulas = formulaLines();
    if (red1->GetAsText().isEmpty())
        return false;
    if (n > kMaxCells) {
        showMessage(this, tooManyCells(n));
        return false;
    }
    // Surplus cells or formulas are allowed and not written: with 2 columns and 3 rows, the first
    // 6 are saved.
    if (n > int(ce.size()) || n > formulas.size()) {
        showMessage(this, QStringLiteral("Coloane × Randuri = %1, dar testul are %2 celule și %3 formule. "
                                         "Apăsați „Creare Celule Tabel” înainte de salvare.")
                              .arg(n).arg(ce.size()).arg(formulas.size()));
        return false;
    }
    // Remembers where the cells were dragged, so a later Button2Click makes them again in the same
    // places.
    for (int i = 0; i < n; ++i)
        cep[size_t(i)] = QPointF(ce[size_t(i)]->x(), ce[size_t(i)]->y());
    const bool built = writeDocument(red1->doc(), red2->doc());
    // Keeps the text before the first "$$$$", or the whole text if there is none.
    if (built)
        Memo1->setPlainText(red2->GetAsText().section(QStringLiteral("$$$$"), 0, 0).trimmed());
    return built;
}

std::optional<zant::kit::QuizCreator::SavedForm> TFTabelTestCreator::savedForm()
{
    return kit::documentForm(red2->constDoc(), [&](RichQuizDocument &out) {
        // Works on a copy of red1, because writing adds a blank to the statement it is given. The
        // copy lives until the call ends. refuse is false, so an empty statement still yields a
        // document.
        writeDocument(*kit::copyOfDocument(red1->constDoc()), out, false);
    });
}

void TFTabelTestCreator::Button17Click()
{
    guarded(this, [&] {
        if (!buildDocument())
            return;
        kit::saveBack(
            this, Edit4, QStringLiteral("Testul nu are un fișier în care să fie salvat."),
            [&](const QString &path) { red2->SaveToFile(path); }, QStringLiteral("Resursa a fost actualizată"));
    });
}

void TFTabelTestCreator::Button3Click()
{
    guarded(this, [&] {
        if (!buildDocument())
            return;
        const QString path = kit::askSaveAs(this, appPath(kStartFolder), m_saveName,
                                            QStringLiteral("Fișiere (*.ctbl)|*.CTBL;*.ctbl"), QStringLiteral(".ctbl"),
                                            QStringLiteral("Testul nu a fost salvat."));
        if (!path.isEmpty())
            red2->SaveToFile(path);
    });
}

// Cells and boxes are moved out of sight, not deleted, so ce and cce keep their entries until the
// next clearCells.
void TFTabelTestCreator::TestNouClick()
{
    newStatement();
    for (const auto &c : ce)
        if (c)
            c->move(-1000, c->y());
    for (const auto &b : cce)
        if (b)
            b->move(-1000, b->y());
}

void TFTabelTestCreator::Button7Click()
{
    guarded(this, [&] { Label1->setText(FloatToStr(EvalSt(Edit1->text()))); });
}

void TFTabelTestCreator::Button6Click()
{
    guarded(this, [&] {
        QString found;
        // There is no break, so the last match wins: with both a .docx and a .pdf present, the
        // .pdf opens.
        for (const char *ext : {".docx", ".doc", ".rtf", ".pdf"}) {
            const QString p = resolveCase(
                appPath(QStringLiteral("\\ZiDurerivi\\HelpFiles\\LabeledTextHelpFile") + QLatin1String(ext)));
            if (QFileInfo::exists(p))
                found = p;
        }
        if (found.isEmpty()) {
            showMessage(this, QStringLiteral("Fișier inexistent!!\nAcesst fișier trebuie să fie stocat în mapa "
                                             "\\ZiDurerivi\\HelpFles\\ cu numele: LabeledTextHelpFile de tpul "
                                             "*.doc,*.docx,*.rtf sau *.pdf\nExemplu: LabeledTextHelpFile.pdf"));
            return;
        }
        launcher().openDocument(found);
    });
}
