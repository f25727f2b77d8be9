/*
 * Builds the editing window for an association quiz and moves the quiz between its editors, an
 * AssocBoard and the ".ascv" format. The spin boxes feed m_board, buildBoard fills its row
 * editors, and the private assemble gathers the statement and both columns into an AscvQuiz that
 * writeAscv encodes. Loading runs the other way: a file goes into the hidden red2, decodeAscv
 * turns it into a quiz, and the statement, numbers and rows are replaced. The hidden red0 takes
 * the encoded quiz before it is saved. Board numbers have to be set before buildBoard runs, since
 * it takes the row count from m_board.
 */
#include "quizzes/choice/assoc/assoccreator.h"

#include "shared/core/errors.h"
#include "shared/richdoc/richcontent.h"
#include "shared/kit/filesteps.h"
#include "shared/kit/kitcore.h"
#include "shared/kit/quizkit.h"
#include "shared/mathinput/formulatab.h"
#include "shared/richdoc/richfragmentsdoc.h"
#include "shared/richedit/redkd.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace zant;
using namespace zant::choice;

QPointer<TFTestAsociereCV_Creator> FTestAsociereCV_Creator;

namespace {
const QString kGuide = QStringLiteral("AsociereCuvinre_Creator.pdf");
const QString kOpenFilter = QStringLiteral("Fișiere ASCV(*.ascv)|*.ASCV");
const QString kSaveFilter = QStringLiteral("Fișiere AlegeRaspunsCorect(*.ascv)|*.ASCV");
} // namespace

// Creates the widgets first and calls FormCreate last, because FormCreate uses red0, red1, red2,
// Edit1 and RedTBar.
TFTestAsociereCV_Creator::TFTestAsociereCV_Creator(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFTestAsociereCV_Creator"));
    setWindowTitle(QStringLiteral("TestAsociereCv_Creator"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    outer->addWidget(PageControl1);

    TestCreator = new QWidget;
    TestCreator->setObjectName(QStringLiteral("TestCreator"));
    PageControl1->addTab(TestCreator, QStringLiteral("TestCreator"));
    auto *page = new QVBoxLayout(TestCreator);
    page->setContentsMargins(2, 2, 2, 2);
    page->setSpacing(2);

    auto *row1 = new QHBoxLayout;
    auto *row2 = new QHBoxLayout;
    page->addLayout(row1);
    page->addLayout(row2);
    auto button = [this](const char *name, const QString &caption, QHBoxLayout *row) {
        auto *b = new QPushButton(caption, TestCreator);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    };
    auto labelled = [this, row1](const char *label, const QString &caption, const char *spin, int value, int max) {
        auto *l = new QLabel(caption, TestCreator);
        l->setObjectName(QString::fromLatin1(label));
        auto *s = new QSpinBox(TestCreator);
        s->setObjectName(QString::fromLatin1(spin));
        // A max of 0 keeps Qt's default range of 0 to 99, which SpinBox5 uses for the item count.
        // The range has to come before setValue: a spin box clamps its value, so 200 would
        // otherwise be stored as 99.
        if (max > 0)
            s->setRange(0, max);
        s->setValue(value);
        row1->addWidget(l);
        row1->addWidget(s);
        return std::pair{l, s};
    };
    std::tie(Label2, SpinBox5) = labelled("Label2", QStringLiteral("NR_itemi"), "SpinBox5", 3, 0);
    Button2 = button("Button2", QStringLiteral("OK"), row1);
    std::tie(Label1, SpinBox1) = labelled("Label1", QStringLiteral("W ItemL"), "SpinBox1", 200, 1000);
    std::tie(Label5, SpinBox2) = labelled("Label5", QStringLiteral("W ItemR"), "SpinBox2", 200, 1000);
    std::tie(Label4, SpinBox3) = labelled("Label4", QStringLiteral("H Item"), "SpinBox3", 50, 1000);
    std::tie(Label3, SpinBox4) = labelled("Label3", QStringLiteral("DD Items"), "SpinBox4", 200, 1000);
    Button6 = button("Button6", QStringLiteral("Confirmare"), row1);
    row1->addStretch(1);
    Button1 = button("Button1", QStringLiteral("Reset"), row1);

    Button7 = button("Button7", QStringLiteral("Help"), row2);
    Button5 = button("Button5", QStringLiteral("Incarcare"), row2);
    Button3 = button("Button3", QStringLiteral("Criptare"), row2);
    Button4 = button("Button4", QStringLiteral("Save As"), row2);
    Button8 = button("Button8", QStringLiteral("Save ZANT"), row2);
    auto icon = [this, row2](const char *name, const QString &text, const QString &tip) {
        auto *b = new QToolButton(TestCreator);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(tip);
        row2->addWidget(b);
        return b;
    };
    Image1 = icon("Image1", QStringLiteral("∑"), QStringLiteral("Editor de formule"));
    Image2 = icon("Image2", QStringLiteral("Ω"), QStringLiteral("Hartă de caractere"));
    RedTBar = new kit::FormatToolBar(TestCreator);
    RedTBar->setObjectName(QStringLiteral("RedTBar"));
    row2->addWidget(RedTBar);
    row2->addStretch(1);

    const StatementOverBoard view = statementOverBoard(this, TestCreator, 320);
    Splitter1 = view.splitter;
    red1 = view.statement;
    Panel3 = view.canvas;
    Edit1 = new QLineEdit(red1); // the path box, never shown
    Edit1->setObjectName(QStringLiteral("Edit1"));
    red0 = new RichEditor(Panel3);
    red0->setObjectName(QStringLiteral("red0"));
    red2 = new RichEditor(Panel3);
    red2->setObjectName(QStringLiteral("red2"));
    page->addWidget(Splitter1, 1);

    // "VadoRovazu": the formula editor; nothing of the window reads or writes it, and
    // its "MathJax" button has no action.
    const mathinput::FormulaTab formulaTab =
        mathinput::addFormulaTab(PageControl1, this, {"VadoRovazu", "TMSFNCWXVadoRovazu1", "MathJax", "TMSWB"});
    VadoRovazu = formulaTab.page;
    TMSFNCWXVadoRovazu1 = formulaTab.field;
    MathJax = formulaTab.mathJax;
    TMSWB = formulaTab.pane;

    // Each click goes through guarded, so an exception thrown in a handler ends as a message. The
    // handler pointer is captured by value because the connection outlives this call.
    auto on = [this](QPushButton *b, void (TFTestAsociereCV_Creator::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { guarded(this, [&] { (this->*handler)(); }); });
    };
    on(Button2, &TFTestAsociereCV_Creator::Button2Click);
    on(Button6, &TFTestAsociereCV_Creator::Button6Click);
    on(Button1, &TFTestAsociereCV_Creator::Button1Click);
    on(Button3, &TFTestAsociereCV_Creator::Button3Click);
    on(Button4, &TFTestAsociereCV_Creator::Button4Click);
    on(Button8, &TFTestAsociereCV_Creator::Button8Click);
    on(Button5, &TFTestAsociereCV_Creator::Button5Click);
    on(Button7, &TFTestAsociereCV_Creator::Button7Click);
    connect(Image1, &QToolButton::clicked, this, [this] { guarded(this, [&] { Image1Click(); }); });
    connect(Image2, &QToolButton::clicked, this, [this] { guarded(this, [&] { Image2Click(); }); });
    kit::onDoubleClick(Edit1, [this] { guarded(this, [&] { Edit1DblClick(); }); });
    m_board.afterDrop = [this] { SpinBox1->setFocus(); };

    resize(1096, 480);
    FormCreate();
}

TFTestAsociereCV_Creator::~TFTestAsociereCV_Creator() = default;

// Parks the work editors off the canvas, hides them along with the path box, and puts a
// placeholder in the statement. The toolbar starts on red0, as no item editor exists yet.
void TFTestAsociereCV_Creator::FormCreate()
{
    attachRedKD(red1);
    attachPasteHandler(red1);
    Edit1->hide();
    red1->Clear();
    red1->AddText(QStringLiteral("Enunt Test"));
    red0->move(-2000, 0);
    red2->move(-2000, 0);
    red0->hide();
    red2->hide();
    RedTBar->attach(red0);
}

// Copies the four sizes and leaves out SpinBox5: the handlers that change the count also rebuild
// the board, so a number typed there does not make m_board.nit disagree with the rows that exist.
void TFTestAsociereCV_Creator::readBoardNumbers()
{
    m_board.sizes = BoardSizes{double(SpinBox1->value()), double(SpinBox2->value()), double(SpinBox3->value()),
                               double(SpinBox4->value())};
}

void TFTestAsociereCV_Creator::showBoardNumbers()
{
    SpinBox5->setValue(m_board.nit);
    SpinBox1->setValue(int(m_board.sizes.wl));
    SpinBox2->setValue(int(m_board.sizes.wr));
    SpinBox3->setValue(int(m_board.sizes.h));
    SpinBox4->setValue(int(m_board.sizes.d));
}

// Has m_board build nit rows and fills each pair through the callback. With a quiz, both columns
// need at least nit entries, which holds after decodeAscv because it reads exactly header.n items
// per column. The callback keeps a bare pointer to the caller's local quiz, so it must not be
// called after that handler returns.
void TFTestAsociereCV_Creator::buildBoard(const AscvQuiz *quiz, bool handlers)
{
    m_board.build(Panel3, m_board.nit, [this, quiz, handlers](int i, RichEditor *left, RichEditor *right) {
        if (handlers) {
            for (RichEditor *e : {left, right}) {
                attachRedKD(e);
                attachPasteHandler(e);
            }
        }
        for (RichEditor *e : {left, right})
            RedTBar->bindOnDoubleClick(e);
        if (quiz) {
            const Fragment &l = quiz->left[size_t(i)];
            const Fragment &r = quiz->right[size_t(i)];
            // An empty fragment holds no document to load; the new editor simply stays empty.
            if (!l.isEmpty())
                left->LoadFromBytes(l);
            if (!r.isEmpty())
                right->LoadFromBytes(r);
        } else {
            left->AddText(QStringLiteral("Enunt stanga %1").arg(i));
            right->AddText(QStringLiteral("Enunt dreapta %1").arg(i));
        }
    });
}

// Starts a new board with placeholder texts, so what was typed in the previous rows is not carried
// over. The count and sizes go into m_board first because buildBoard reads the count there.
void TFTestAsociereCV_Creator::Button2Click()
{
    m_board.nit = SpinBox5->value();
    readBoardNumbers();
    buildBoard(nullptr, true);
}

void TFTestAsociereCV_Creator::Button6Click()
{
    readBoardNumbers();
    m_board.relayout();
}

void TFTestAsociereCV_Creator::Button1Click()
{
    m_board.shuffle();
}

// Trims the live editors, so double blanks also collapse on screen, and throws if an item editor
// is gone. The save handlers use this strict form; savedForm uses the tolerant one.
AscvQuiz TFTestAsociereCV_Creator::assemble()
{
    return assemble(
        [](RichEditor &e) {
            trimRC(e, TrimRcMode::CollapseOnly);
            return e.doc().isEmpty() ? Fragment() : e.doc().SaveToBytes();
        },
        false);
}

// Works on a copy of each document, so asking for the saved form leaves the editors' text
// untouched. A missing item editor becomes an empty fragment instead of an error.
std::optional<kit::QuizCreator::SavedForm> TFTestAsociereCV_Creator::savedForm()
{
    AscvQuiz quiz = assemble(
        [](RichEditor &e) {
            RichQuizDocument copy;
            copyContent(e.constDoc(), copy);
            trimRC(copy, TrimRcMode::CollapseOnly);
            return copy.isEmpty() ? Fragment() : copy.SaveToBytes();
        },
        true);
    // Columns of different lengths, which the save refuses, padded for the writer.
    const size_t rows = std::max(quiz.left.size(), quiz.right.size());
    // With 3 left and 2 right items, both columns become 3 long and the last right item is empty.
    // header.n needs no update here, since encodeAscv counts the left column again.
    quiz.left.resize(rows);
    quiz.right.resize(rows);
    return SavedForm{{QString(), writeAscv(quiz)}};
}

// Goes through reds and redd in index order, so right[i] stays the partner of left[i]. The
// fragment function decides whether the editors themselves are changed.
AscvQuiz TFTestAsociereCV_Creator::assemble(const std::function<Fragment(RichEditor &)> &fragment, bool partial)
{
    AscvQuiz quiz;
    quiz.statement = fragment(*red1);
    quiz.header = AscvHeader{m_board.nit, m_board.sizes.wl, m_board.sizes.wr, m_board.sizes.h, m_board.sizes.d};
    auto column = [&](std::vector<QPointer<RichEditor>> &editors, std::vector<Fragment> &out) {
        for (const QPointer<RichEditor> &e : editors) {
            // A QPointer turns null once its editor is destroyed. In partial mode an empty entry
            // holds the place, otherwise later items would move up a row and lose their partners.
            if (e)
                out.push_back(fragment(*e));
            else if (partial)
                out.emplace_back();
            else
                throw UserError(QStringLiteral("Tabla testului nu mai este întreagă: apăsați din nou „OK”."));
        }
    };
    column(m_board.reds, quiz.left);
    column(m_board.redd, quiz.right);
    quiz.header.n = int(quiz.left.size());
    return quiz;
}

void TFTestAsociereCV_Creator::Button3Click()
{
    const QByteArray bytes = writeAscv(assemble());
    red0->Clear();
    red0->LoadFromBytes(bytes);
}

void TFTestAsociereCV_Creator::Button4Click()
{
    // A failed assembly writes nothing: the exception reaches the handler's message.
    const QByteArray bytes = writeAscv(assemble());
    // red0 is filled before the dialog opens, so a quiz that cannot be encoded never asks for a
    // name; after a cancel red0 holds the quiz but no file is written.
    red0->Clear();
    red0->LoadFromBytes(bytes);
    FileDialogRequest req;
    req.kind = FileDialogKind::Save;
    req.title = Button4->text();
    req.directory = QDir::currentPath();
    req.filter = kSaveFilter;
    const QString name = askSaveFileName(this, req, QStringLiteral(".ascv"));
    if (name.isEmpty()) {
        showMessage(this, QStringLiteral("Salvare anulată: testul nu a fost scris."));
        return;
    }
    red0->SaveToFile(name);
}

void TFTestAsociereCV_Creator::Button8Click()
{
    kit::saveBack(
        this, Edit1, QStringLiteral("Testul nu are o resursă în care să fie salvat; folosiți Save As."),
        [this](const QString &path) {
            // Encoding comes first in the callback: if assemble or writeAscv throws, SaveToFile is
            // not reached and nothing here has written to path.
            const QByteArray bytes = writeAscv(assemble());
            red0->Clear();
            red0->LoadFromBytes(bytes);
            red0->SaveToFile(path);
        },
        QStringLiteral("Resursa a fost actualizată"));
}

void TFTestAsociereCV_Creator::Button5Click()
{
    readBoardNumbers();
    FileDialogRequest req;
    req.kind = FileDialogKind::Open;
    req.title = Button5->text();
    req.directory = QDir::currentPath();
    req.filter = kOpenFilter;
    red2->Clear();
    const QString name = askOpenFileName(this, req);
    if (name.isEmpty())
        return;
    red2->LoadQuizFile(name, ascvDamagedMessage());
    // Decoding before red1 is cleared means a damaged file throws while the statement and board
    // are still intact.
    const AscvQuiz quiz = decodeAscv(red2->doc());
    red1->Clear();
    if (!quiz.statement.isEmpty())
        red1->LoadFromBytes(quiz.statement);
    m_board.nit = quiz.header.n;
    m_board.sizes = BoardSizes{200, 200, 150, 5};
    showBoardNumbers();
    buildBoard(&quiz, false);
}

// Entry point for callers that know the window as a QuizCreator; it takes the same guarded route
// as a double click on Edit1, and the sender is not needed.
void TFTestAsociereCV_Creator::pathBoxDoubleClicked(QObject *)
{
    guarded(this, [&] { Edit1DblClick(); });
}

// Loads the file named in Edit1 without a dialog. Unlike Button5Click, it takes the column gap
// from the header, starts with a height of 50 and gives the rows the RedKD and paste handlers.
void TFTestAsociereCV_Creator::Edit1DblClick()
{
    red2->Clear();
    red2->LoadQuizFile(Edit1->text(), ascvDamagedMessage());
    const AscvQuiz quiz = decodeAscv(red2->doc());
    red1->Clear();
    if (!quiz.statement.isEmpty())
        red1->LoadFromBytes(quiz.statement);
    m_board.nit = quiz.header.n;
    m_board.sizes = BoardSizes{200, 200, 50, quiz.header.d};
    showBoardNumbers();
    buildBoard(&quiz, true);
}

void TFTestAsociereCV_Creator::Button7Click()
{
    kit::openGuide(this, kGuide);
}

void TFTestAsociereCV_Creator::Image1Click()
{
    kit::openFormulaEditor(this, kit::formulaEditorProgram());
}

void TFTestAsociereCV_Creator::Image2Click()
{
    kit::openCharacterMap(this);
}
