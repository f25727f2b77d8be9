/*
 * Reads a cloned-problem file into a hidden editor, parses it into m_problem, then draws instances
 * from it and checks the typed answers. Loading runs in a chain: Button26Click loads,
 * Button12Click parses, Button24Click calls draw(), which shows the instance in Red2 and lays the
 * answer boxes over it. draw() also serves the sheet of variants, so both ways show and store an
 * instance alike. m_busy is set while a draw runs, and commands that test it return at once, so
 * they are dropped and not queued. The zoom factor is shared by the player windows.
 */
#include "pbiplayer.h"

#include "pbirenderer.h"
#include "pbisheet.h"

#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/eval/evalexp.h"
#include "shared/keys/keyhandlers.h"
#include "shared/kit/kitcore.h"
#include "shared/kit/windowkit.h"
#include "shared/richdoc/richfragmentsdoc.h"
#include "shared/richedit/richeditor.h"
#include "shared/rtf/richpdf.h"
#include "shared/ui/messages.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

using namespace zant::pbi;

// The QPointer turns null by itself when the window is destroyed, so test it before use.
QPointer<TFPBI> FPBI;

namespace {
constexpr QRgb kGreen = 0xFF008000;
constexpr QRgb kRed = 0xFFFF0000;
const QString kStatementSeparator = QString(114, QLatin1Char('.')) + QLatin1Char(' ');
const QString kResultsSeparator = QString(57, QLatin1Char('.')) + QLatin1Char(' ') + QString(57, QLatin1Char('.'));

// Clears a flag when a handler leaves, also through an exception.
struct BusyScope {
    bool &flag;
    // The destructor clears the flag whatever it held before, so scopes must not nest: callers
    // test the flag first and return when it is set.
    explicit BusyScope(bool &f) : flag(f) { flag = true; }
    ~BusyScope() { flag = false; }
};
} // namespace

TNComboEdit::TNComboEdit(QWidget *parent) : QLineEdit(parent)
{
    resize(400, height());
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

// The box has no parent yet. The caller places it in an editor, and until then owns it.
TNComboEdit *TNComboEdit::answerBox(int i)
{
    auto *box = new TNComboEdit;
    box->setObjectName(QStringLiteral("ce%1").arg(i));
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(16);
    f.setBold(true);
    box->setFont(f);
    box->resize(200, 18);
    return box;
}

// The base handler runs first, so a double click still selects text as in an ordinary edit box.
// Raising then uncovers a box that a neighbour overlaps.
void TNComboEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    raise();
}

PbiPlayerState &TFPBI::shared()
{
    return zant::kit::runState<PbiPlayerState>();
}

// The order matters: createForm() sets the control pointers that the zoom host and the connections
// use, and applyScale() needs m_zoom. No answer boxes exist yet, so the first scaling touches the
// panel alone.
TFPBI::TFPBI(QWidget *parent, std::unique_ptr<FormulaRenderer> renderer)
    : QWidget(parent), m_renderer(std::move(renderer))
{
    if (!m_renderer)
        m_renderer = std::make_unique<BrowserFormulaRenderer>();
    createForm();
    m_zoom = std::make_unique<zant::kit::ZoomHost>(Panel11);
    // Each new window starts 0.1 above the factor the previous one left.
    shared().z = zant::kit::clampZoom(shared().z + 0.1);
    // With the shared factor at its initial 1.0, the first window opens at 1.1.
    applyScale(shared().z);

    connect(Button26, &QPushButton::clicked, this, [this] { Button26Click(this); });
    connect(Button12, &QPushButton::clicked, this, [this] { Button12Click(); });
    connect(Button24, &QPushButton::clicked, this, [this] { Button24Click(); });
    connect(Button32, &QPushButton::clicked, this, [this] { Button32Click(); });
    connect(Button33, &QPushButton::clicked, this, [this] { Button33Click(); });
    connect(Button23, &QPushButton::clicked, this, [this] { Button23Click(); });
    connect(Button30, &QPushButton::clicked, this, [this] { Button30Click(); });
    connect(Button27, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button28, &QPushButton::clicked, this, [this] { Button13Click(); });
    connect(Button29, &QPushButton::clicked, this, [this] { Button16Click(); });
    connect(Button17, &QPushButton::clicked, this, [this] { Button17Click(); });
    connect(Button34, &QPushButton::clicked, this, [this] { Button34Click(); });
    // The formula size and wait boxes of the two tabs mirror each other.
    connect(SpinBox5, &QSpinBox::valueChanged, SpinBox7, &QSpinBox::setValue);
    // The mutual connections do not loop: QSpinBox emits valueChanged only when the value really
    // changes, so the echo stops at the box that started it.
    connect(SpinBox7, &QSpinBox::valueChanged, SpinBox5, &QSpinBox::setValue);
    connect(SpinBox6, &QSpinBox::valueChanged, SpinBox8, &QSpinBox::setValue);
    connect(SpinBox8, &QSpinBox::valueChanged, SpinBox6, &QSpinBox::setValue);
}

// Defined here because the header only forward-declares ZoomHost, and unique_ptr needs the
// complete type to delete it.
TFPBI::~TFPBI() = default;

// m_zoom is null until the constructor has built the form, hence the fallback to 1.
double TFPBI::panelScale() const
{
    return m_zoom ? m_zoom->factor() : 1.0;
}

void TFPBI::Button26Click(QObject *)
{
    if (ffile.isEmpty() || !QFileInfo::exists(ffile))
        return; // a missing file leaves the window as created
    const bool loaded = zant::guarded(this, [&] { Richedit1->LoadQuizFile(ffile, damagedFileMessage()); });
    if (loaded)
        Button12Click();
}

void TFPBI::Button12Click()
{
    if (m_busy)
        return;
    // A document that does not follow the markers is reported and the window keeps the
    // problem and the instance it had.
    const bool read = zant::guarded(this, [&] {
        // Parsing goes into a local first, so an exception leaves m_problem untouched. The move
        // happens only after the whole document has been read.
        PbiProblem p = readPbif(Richedit1->doc(), TypeFields::GandY);
        m_problem = std::move(p);
        Red1->Clear();
        Red1->LoadFromBytes(m_problem.statement->SaveToBytes());
        // The constants' value texts belong to the previous problem, so the draw state starts
        // empty again.
        m_draw = PbiDraw{};
    });
    if (read)
        Button24Click();
}

// Builds a new instance on copies and commits at the end, so an exception from drawing or
// rendering leaves m_problem and m_draw at the previous instance. The caller's display may then be
// half built and must be discarded.
void TFPBI::drawInto(zant::RichQuizDocument &display)
{
    PbiProblem trial;
    trial.constants = m_problem.constants;
    trial.results = m_problem.results;
    trial.formulas = m_problem.formulas;
    trial.statement = std::make_unique<zant::RichQuizDocument>();
    // The statement is held by a unique_ptr and cannot be copied by assignment, so its content
    // goes through bytes.
    trial.statement->LoadFromBytes(m_problem.statement->SaveToBytes());
    PbiDraw state = m_draw;
    // Values come first: the statement and the formula texts both substitute what this call writes
    // into state.
    drawValues(trial, state);
    buildStatement(display, trial, state);
    if (!trial.formulas.isEmpty()) {
        const QList<QImage> pictures = m_renderer->render(formulaTexts(trial, state), SpinBox5->value(),
                                                          SpinBox6->value());
        insertFormulaPictures(display, trial, pictures);
    }
    // Everything succeeded: the instance replaces the previous one.
    m_problem.results = trial.results;
    // The statement in m_problem is not replaced. It keeps its constant and formula IDs, so the
    // next draw can substitute into it again.
    m_draw = state;
}

void TFPBI::applyScale(double factor)
{
    m_zoom->setFactor(factor);
    // The boxes follow the factor the host reports, so they stay in step with the panel.
    const double f = m_zoom->factor();
    for (int i = 0; i < m_boxes.size() && i < m_boxDesign.size(); ++i) {
        const QRect d = m_boxDesign[i];
        // Scaling starts from the stored scale 1 rectangle, not the current one, so rounding
        // errors do not add up over repeated zooming. At 1.1 a 200 x 18 box becomes 220 x 20 and
        // its 16 px font 18 px.
        m_boxes[i]->setGeometry(qRound(d.x() * f), qRound(d.y() * f), qRound(d.width() * f), qRound(d.height() * f));
        QFont font = m_boxes[i]->font();
        // QFont rejects a pixel size of 0 or less.
        font.setPixelSize(std::max(1, qRound(16 * f)));
        m_boxes[i]->setFont(font);
    }
}

// Replaces the answer boxes with one per result. It must run at scale 1 with the final statement
// in Red2, because the content height is measured here and the geometry is kept as the design for
// later zooming.
void TFPBI::placeAnswerBoxes()
{
    qDeleteAll(m_boxes);
    m_boxes.clear();
    m_boxDesign.clear();
    const int contentHeight = Red2->ContentHeight();
    for (int i = 0; i < m_problem.results.size(); ++i) {
        auto *box = TNComboEdit::answerBox(i);
        const QPointF stored = i < m_problem.positions.size() ? m_problem.positions[i] : QPointF(50, 0);
        int x = qRound(stored.x());
        // Without a stored height the boxes stack under the text 30 apart: with content 200 high,
        // at 200, 230 and 260.
        int y = contentHeight + 30 * i;
        // A stored y of 0 means that no height was set; the stored x is used either way.
        if (stored.y() != 0)
            y = qRound(stored.y());
        zant::attachEditKD(box);
        Red2->placeControl(box, x, y);
        box->show();
        m_boxes << box;
        m_boxDesign << box->geometry();
    }
}

void TFPBI::Button24Click()
{
    draw();
}

bool TFPBI::draw()
{
    if (m_busy)
        return false;
    return zant::guarded(this, [&] {
        BusyScope busy(m_busy);
        m_ninc = 0;
        Button33->hide();
        // Back to scale 1 before anything is measured or placed. shared().z is not changed, so the
        // next zoom click steps from that value and not from 1.
        applyScale(1.0);
        zant::RichQuizDocument display;
        drawInto(display);
        Red2->hide();
        Red2->Clear();
        Red2->LoadFromBytes(display.SaveToBytes());
        Red2->show();
        // The blanks first: a label and its blank can make the statement a line
        // longer, and the answer boxes go under the statement as it is shown.
        insertResultBlanks(Red2->doc(), m_problem);
        // The blanks were written straight into the document, so the view is brought up to date
        // before placeAnswerBoxes() measures it.
        Red2->syncView();
        placeAnswerBoxes();
        // Content height plus 35 per box, and never less than what shows every box at its
        // stored place.
        int height = std::max(50, Red2->ContentHeight() + 35 * int(m_boxes.size()));
        // Content 300 high with two boxes gives 370. A box 18 high stored at y 400 raises that to
        // 423.
        for (const TNComboEdit *box : std::as_const(m_boxes))
            height = std::max(height, box->y() + box->height() + 5);
        Red2->resize(590, height);
        Panel11->resize(Red2->width() + 10, Red2->height() + 10);
        // Comes last, when the panel, the editor and the boxes have their final sizes at scale 1.
        m_zoom->capture();
    });
}

void TFPBI::Button32Click()
{
    if (m_busy)
        return;
    zant::guarded(this, [&] {
        // Counted before the answers are read, so a check with empty boxes, or one stopped by an
        // unreadable answer, counts too.
        ++m_ninc;
        for (int i = 0; i < m_boxes.size(); ++i) {
            TNComboEdit *box = m_boxes[i];
            // The evaluator takes no empty text. A skipped box keeps the colour it had.
            if (box->text().isEmpty())
                continue;
            const QString expected = i < m_problem.results.size() ? m_problem.results[i].value : QString();
            QPalette p = box->palette();
            // An answer the evaluator cannot read throws here: the boxes after it are not coloured
            // in this check, and the test below is not reached.
            p.setColor(QPalette::Text, QColor::fromRgba(answerIsRight(box->text(), expected) ? kGreen : kRed));
            box->setPalette(p);
        }
        if (m_ninc > 3)
            Button33->show();
    });
}

void TFPBI::Button33Click()
{
    if (m_busy)
        return;
    // Only the text changes; each box keeps the colour of its last check.
    for (int i = 0; i < m_boxes.size() && i < m_problem.results.size(); ++i)
        m_boxes[i]->setText(m_problem.results[i].value);
}

void TFPBI::Button23Click()
{
    // The factor is stored for later windows too, but only this window is rescaled now.
    shared().z = zant::kit::clampZoom(shared().z + 0.1);
    applyScale(shared().z);
}

void TFPBI::Button30Click()
{
    shared().z = zant::kit::clampZoom(shared().z - 0.1);
    applyScale(shared().z);
}

void TFPBI::Button2Click()
{
    zant::guarded(this, [&] {
        // The evaluator takes no empty text: an empty box shows an empty result.
        Label9->setText(Edit5->text().isEmpty() ? QString() : zant::FloatToStr(zant::EvalSt(Edit5->text())));
    });
}

void TFPBI::Button13Click()
{
    zant::showMessage(this, zant::EvalExpHelp());
}

void TFPBI::Button16Click()
{
    zant::guarded(this, [&] {
        // The last existing of .docx, .doc, .rtf, .pdf is opened.
        for (const char *ext : {".pdf", ".rtf", ".doc", ".docx"})
            if (zant::kit::openHelpFile(this, QStringLiteral("PBIHelpFile") + QLatin1String(ext)))
                return;
        zant::showMessage(this, QStringLiteral("Fișier inexistent!!\r"
                                               "Acesst fișier trebuie să fie stocat în mapa \\ZiDurerivi\\HelpFles\\ "
                                               "cu numele: PBItHelpFile de tpul *.doc,*.docx,*.rtf sau *.pdf\r"
                                               "Exemplu: PBIHelpFile.pdf"));
    });
}

// Writes the sheet by calling draw() once per variant: statements gather in red10, answers in
// Red11, and both are joined in red12. The player tab is left showing the last variant drawn.
void TFPBI::Button17Click()
{
    if (m_busy)
        return;
    zant::guarded(this, [&] {
        red12->Clear();
        // Read once, so changing the box during the run does not alter the number of variants.
        const int nv = SpinBox3->value();
        red10->Clear();
        Red11->Clear();
        Red11->AddText(QStringLiteral("Rezultate:"));
        Red11->AddLineBreak();
        for (int v = 1; v <= nv; ++v) {
            QCoreApplication::processEvents();
            Label4->setText(QString::number(v));
            red10->AddText(QStringLiteral("Varianta ") + QString::number(v));
            red10->AddLineBreak();
            if (!draw()) {
                red12->Clear(); // the sheet stops at the variant that failed
                return;
            }
            zant::MergeRED(Red2->doc(), red10->doc());
            red10->AddLineBreak();
            red10->AddText(kStatementSeparator);
            red10->AddLineBreak();
            Red11->AddText(QStringLiteral("Varianta ") + QString::number(v));
            Red11->AddLineBreak();
            // draw() has just committed these results, so they belong to the statement merged
            // above.
            for (const PbiResult &r : m_problem.results) {
                Red11->AddText(r.id + QStringLiteral("=") + r.value);
                Red11->AddLineBreak();
            }
            Red11->AddText(kResultsSeparator);
            Red11->AddLineBreak();
        }
        red12->Clear();
        // All statements come first and the answers after them, so the answers form a closing part
        // of the sheet.
        zant::MergeRED(red10->doc(), red12->doc());
        red12->AddLineBreak();
        red12->AddText(kResultsSeparator);
        red12->AddLineBreak();
        zant::MergeRED(Red11->doc(), red12->doc());
        red12->SelectAll();
        red12->SetSelFontSize(16);
        red12->ClearSelection();
    });
}

void TFPBI::Button34Click()
{
    zant::guarded(this, [&] {
        zant::RichPdfSettings s = sheetPdfSettings();
        s.defaultFont = {QStringLiteral("Times New Roman"), 14, false};
        s.pageNumberFont = {QStringLiteral("Times New Roman"), 14, false};
        // Saves red12 as it stands, including edits made after the sheet was generated.
        saveSheetPdf(red12->constDoc(), s);
    });
}
