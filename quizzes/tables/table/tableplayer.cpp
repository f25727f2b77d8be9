/*
 * Runs a table quiz: a rich text statement with line edits laid over it, which the user fills in
 * and has marked. Button9Click reads the file named by ffile and builds the cells; reset evaluates
 * the formulas kept in Memo4 and shows fresh values; Button1Click colours the answers and
 * Button13Click fills in the right ones. ce, m_kinds and the engine's position arrays share one
 * index per cell, so they must be kept in step. The zoom factor lives in run-wide state, while the
 * cell font size belongs to the window.
 */
#include "quizzes/tables/table/tableplayer.h"

#include "shared/core/appcontext.h"
#include "shared/core/errors.h"
#include "shared/keys/keyhandlers.h"
#include "shared/kit/kitcore.h"
#include "shared/kit/statementview.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/messages.h"
#include "shared/ui/screen.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace zant;
using namespace zant::tables;

QPointer<TFTabelTest> FTabelTest;

namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kGreen = 0xFF008000u;
constexpr QRgb kRed = 0xFFFF0000u;

void setTextColour(QLineEdit *e, QRgb argb)
{
    // Changes the text role in a copy of the palette, so the background and selection colours stay
    // as they are.
    QPalette p = e->palette();
    p.setColor(QPalette::Text, QColor::fromRgba(argb));
    e->setPalette(p);
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

TFTabelTest::TFTabelTest(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FTabelTest"));
    setWindowTitle(QStringLiteral("Test: Completează Tabelul"));
    resize(1178, 634);
    buildForm();
    // Creation: hidden controls, an empty statement of four line breaks, the variant
    // generator for the teacher only.
    Button13->hide();
    Panel_KB->hide();
    Button9->hide();
    IncarcareTest->hide();
    red2->hide();
    Memo1->hide();
    Memo4->hide();
    Panel2->hide();
    for (int i = 0; i < 4; ++i)
        red1->AddLineBreak();
    Button8->setVisible(appContext().isTeacher());
    // The run-wide factor reaches this window's panel at its first zoom press.
}

TFTabelTest::~TFTabelTest() = default;

void TFTabelTest::buildForm()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setFixedHeight(41);
    auto *hb = new QHBoxLayout(bar);
    hb->setContentsMargins(4, 4, 4, 4);
    Button6 = makeButton(bar, "Button6", QStringLiteral("Reset"));
    Button1 = makeButton(bar, "Button1", QStringLiteral("Verificare"));
    Button3 = makeButton(bar, "Button3", QStringLiteral("Zoom - "));
    Button4 = makeButton(bar, "Button4", QStringLiteral("Zoom +"));
    Button2 = makeButton(bar, "Button2", QStringLiteral("CEFont +"));
    Button5 = makeButton(bar, "Button5", QStringLiteral("CEFont -"));
    Button10 = makeButton(bar, "Button10", QStringLiteral("FNC Keyboard"));
    Button8 = makeButton(bar, "Button8", QStringLiteral("GeneratorVariante"));
    Edit1 = new QLineEdit(QStringLiteral("⁰ ¹ ² ³ ⁴ ⁵ ⁶ ⁷ ⁸ ⁹"), bar);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    QFont f18 = Edit1->font();
    f18.setPixelSize(18);
    Edit1->setFont(f18);
    Edit1->setMinimumWidth(220);
    Button13 = makeButton(bar, "Button13", QStringLiteral("RaspunsCorect"));
    Button9 = makeButton(bar, "Button9", QStringLiteral("Resetare0"));
    IncarcareTest = makeButton(bar, "IncarcareTest", QStringLiteral("IncarcareTest"));
    for (QWidget *w : {static_cast<QWidget *>(Button6), static_cast<QWidget *>(Button1),
                       static_cast<QWidget *>(Button3), static_cast<QWidget *>(Button4),
                       static_cast<QWidget *>(Button2), static_cast<QWidget *>(Button5),
                       static_cast<QWidget *>(Button10), static_cast<QWidget *>(Button8),
                       static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Button9),
                       static_cast<QWidget *>(IncarcareTest)})
        hb->addWidget(w);
    hb->addStretch(1);
    hb->addWidget(Button13);

    // Panel1 (statement and cells) lives in a graphics view so that the zoom scales it
    // whole, pictures and cells together.
    const kit::StatementView statement = kit::makeStatementView(this, QSize(600, 207));
    Panel1 = statement.panel;
    red1 = statement.editor;
    view = statement.view;

    // red2, Memo1 and Memo4 hold data and are not for display: the loaded file, its header and
    // cell lines, and the formulas. They are in no layout and the constructor hides them.
    red2 = new RichEditor(this);
    red2->setObjectName(QStringLiteral("red2"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo4 = new QPlainTextEdit(this);
    Memo4->setObjectName(QStringLiteral("Memo4"));

    auto *vb = new QVBoxLayout(this);
    vb->setContentsMargins(0, 0, 0, 0);
    vb->setSpacing(0);
    vb->addWidget(bar);
    vb->addWidget(view, 1);

    buildKeyboard();

    // The variant panel, over the client area.
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAutoFillBackground(true);
    auto *pv = new QVBoxLayout(Panel2);
    auto *ptb = new QHBoxLayout;
    auto *lbl = new QLabel(QStringLiteral("NrVariante"), Panel2);
    SpinBox1 = new QSpinBox(Panel2);
    SpinBox1->setObjectName(QStringLiteral("SpinBox1"));
    SpinBox1->setRange(0, 100);
    SpinBox1->setValue(3);
    StartGenerator = makeButton(Panel2, "StartGenerator", QStringLiteral("Start Generator"));
    ptb->addWidget(lbl);
    ptb->addWidget(SpinBox1);
    ptb->addWidget(StartGenerator);
    ptb->addStretch(1);
    pv->addLayout(ptb);
    redG = new RichEditor(Panel2);
    redG->setObjectName(QStringLiteral("redG"));
    attachPasteHandler(redG);
    pv->addWidget(redG, 1);

    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button13, &QPushButton::clicked, this, [this] { Button13Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { zoomBy(-0.05); });
    connect(Button4, &QPushButton::clicked, this, [this] { zoomBy(0.05); });
    connect(Button2, &QPushButton::clicked, this, [this] { cellFontBy(1); });
    connect(Button5, &QPushButton::clicked, this, [this] { cellFontBy(-1); });
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(StartGenerator, &QPushButton::clicked, this, [this] { StartGeneratorClick(); });
}

void TFTabelTest::buildKeyboard()
{
    // A numeric keypad whose keys take no focus: each types into the focused cell.
    Panel_KB = new QFrame(this);
    Panel_KB->setObjectName(QStringLiteral("Panel_KB"));
    static_cast<QFrame *>(Panel_KB)->setFrameStyle(QFrame::Box);
    Panel_KB->setAutoFillBackground(true);
    Panel_KB->setGeometry(980, 60, 165, 233);
    auto *title = new QLabel(QStringLiteral("FNC_NumKeyBoard"), Panel_KB);
    title->setObjectName(QStringLiteral("KBTitle"));
    title->setGeometry(4, 2, 130, 22);
    auto *close = makeButton(Panel_KB, "KBClose", QStringLiteral("X"));
    // A click here must not take the focus from the cell being filled in.
    close->setFocusPolicy(Qt::NoFocus);
    close->setGeometry(137, 2, 24, 22);
    connect(close, &QPushButton::clicked, Panel_KB, &QWidget::hide);
    auto *KB = new QWidget(Panel_KB);
    KB->setObjectName(QStringLiteral("KB"));
    KB->setGeometry(2, 26, 161, 205);
    auto *grid = new QGridLayout(KB);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    struct Key {
        const char *text;
        int key;
    };
    // Listed in grid order, three to a row: entry n goes to row n / 3, column n % 3, so "0" (n =
    // 9) opens row 3 and "↵" (n = 14) ends row 4, with rows counted from 0.
    const Key keys[] = {{"7", Qt::Key_7}, {"8", Qt::Key_8}, {"9", Qt::Key_9}, {"4", Qt::Key_4},
                        {"5", Qt::Key_5}, {"6", Qt::Key_6}, {"1", Qt::Key_1}, {"2", Qt::Key_2},
                        {"3", Qt::Key_3}, {"0", Qt::Key_0}, {".", Qt::Key_Period}, {"-", Qt::Key_Minus},
                        {"+", Qt::Key_Plus}, {"←", Qt::Key_Backspace}, {"↵", Qt::Key_Return}};
    int n = 0;
    for (const Key &k : keys) {
        auto *b = new QPushButton(QString::fromUtf8(k.text), KB);
        b->setObjectName(QStringLiteral("KBKey%1").arg(n));
        b->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(b, n / 3, n % 3);
        const int key = k.key;
        // The arrow captions are labels, not input. Backspace and Return go out with empty text,
        // and the receiver acts on the key code.
        const QString text = (key == Qt::Key_Backspace || key == Qt::Key_Return) ? QString() : QString::fromUtf8(k.text);
        connect(b, &QPushButton::clicked, this, [key, text] {
            // Looked up at the click, since the focus moves between cells; null means no widget of
            // the application has the focus, and the key is dropped.
            QWidget *target = QApplication::focusWidget();
            if (!target)
                return;
            // sendEvent delivers at once and takes no ownership, so the events may live on the
            // stack. Press and release both go out, as from a real key, for handlers that wait for
            // either.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
            QApplication::sendEvent(target, &release);
        });
        ++n;
    }
    m_kbDrag = new PlacedControlDrag(this, PlacedControlDrag::Mode::Move);
    m_kbDrag->attach(Panel_KB);
    m_kbDrag->attach(title);
}

void TFTabelTest::resizeEvent(QResizeEvent *e)
{
    // The window's area, or its scrolled content on a screen too small for it.
    const QSize area = zant::layoutArea(this);
    QWidget::resizeEvent(e);
    // A hidden panel is skipped because Button8Click sets the same geometry when it shows the
    // panel.
    if (Panel2 && Panel2->isVisible())
        Panel2->setGeometry(0, view->y(), area.width() - 15, 1000);
}

double TFTabelTest::zoom() const
{
    return kit::runState<TableRunState>().z;
}

void TFTabelTest::applyZoom()
{
    // setTransform replaces the old matrix, so the factor is absolute and repeated calls do not
    // add up.
    view->setTransform(QTransform::fromScale(zoom(), zoom()));
}

void TFTabelTest::zoomBy(double step)
{
    // A reference into the run-wide state, so the assignment below stores the new factor there and
    // not in the window.
    auto &z = kit::runState<TableRunState>().z;
    z = kit::clampZoom(z + step);
    applyZoom();
}

void TFTabelTest::cellFontBy(int step)
{
    // A font's pixel size must be above 0, hence the floor of 1. The size is kept in m_cellFont so
    // that cells built by a later load get it as well.
    m_cellFont = std::max(1, m_cellFont + step);
    for (const auto &c : ce) {
        if (!c)
            continue;
        QFont f = c->font();
        f.setPixelSize(m_cellFont);
        c->setFont(f);
    }
}

void TFTabelTest::fitPanel()
{
    // Starts with the statement and grows to take in the cells, hidden ones too. Cell positions
    // are relative to red1, so red1's own position is added.
    QRect r = red1->geometry();
    for (const auto &c : ce)
        if (c)
            r |= QRect(red1->pos() + c->pos(), c->size());
    // QRect::right() is left + width - 1: a 600 wide rectangle at x 0 ends at 599, so 1 is added
    // to get the width back.
    Panel1->resize(r.right() + 1, r.bottom() + 1);
    if (view->scene())
        view->scene()->setSceneRect(0, 0, Panel1->width(), Panel1->height());
}

void TFTabelTest::loadClicked(QObject *)
{
    Button9Click();
}

void TFTabelTest::Button9Click()
{
    guarded(this, [&] {
        // Read the whole file first: a damaged file leaves the window as it was.
        RichQuizDocument statement;
        // red2 takes the whole file and statement its middle part. An exception from either call
        // leaves the lambda before red1, the cells or the formulas are changed.
        loadQuizFile(red2->doc(), ffile, damagedFileMessage());
        const TableQuizFile quiz = readTableDocument(red2->doc(), statement);

        Memo4->clear();
        red1->Clear();
        MergeRED(statement, red1->doc(), MergeTrailer::Nothing);
        red1->resize(quiz.header.W, quiz.header.H);
        QStringList head;
        head << headerLine(quiz.header.n, quiz.header.W, quiz.header.H, quiz.header.cols.value_or(0),
                           quiz.header.rows.value_or(0));
        for (const TableCellLine &c : quiz.cells)
            head << cellLine(c);
        Memo1->setPlainText(head.join(QLatin1Char('\n')));

        // The old line edits are deleted before the list is emptied, or they would stay on the
        // statement with nothing left to reach them by.
        for (auto &c : ce)
            delete c.data();
        ce.clear();
        m_kinds.clear();
        QStringList formulas;
        for (const TableCellLine &c : quiz.cells) {
            // Made without a parent; placeControl puts it on the statement. The name uses the size
            // before push_back, so the first cell is "ce0".
            auto *e = new QLineEdit(c.text);
            e->setObjectName(QStringLiteral("ce%1").arg(ce.size()));
            e->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
            e->setFrame(true);
            QFont f = e->font();
            f.setPixelSize(m_cellFont);
            e->setFont(f);
            red1->placeControl(e, qRound(c.X), qRound(c.Y));
            e->resize(qRound(c.W), qRound(c.H));
            attachEditKD(e);
            const CellKind kind = cellKind(c.text);
            // Answer cells can be typed in, the rest are read-only. A hidden cell is still created
            // and listed, because the indexes have to match the formula lines.
            e->setReadOnly(kind != CellKind::Answer);
            if (kind == CellKind::Answer)
                e->clear();
            e->setVisible(kind != CellKind::Hidden);
            e->raise();
            ce.push_back(e);
            m_kinds.push_back(kind);
            formulas << c.formula;
        }
        Memo4->setPlainText(formulas.join(QLatin1Char('\n')));
        reset();
    });
}

void TFTabelTest::reset()
{
    m_engine.nerr = 0;
    Button13->hide();
    // split on an empty text gives a list with one empty line, which the evaluation would refuse
    // for its missing cell number; an empty memo must yield no lines.
    const QStringList formulas = Memo4->toPlainText().isEmpty()
        ? QStringList()
        : Memo4->toPlainText().split(QLatin1Char('\n'));
    // k still holds the values of the previous run, and a line that refers to its own number
    // builds on them.
    m_engine.evaluate(formulas, TableVariant::Player);
    const QStringList values = m_engine.display(int(formulas.size()));
    for (size_t i = 0; i < ce.size() && int(i) < values.size(); ++i) {
        QLineEdit *c = ce[i];
        if (!c)
            continue;
        c->setText(values[int(i)]);
        // An answer cell ends up empty; the expected text stays in the engine's rct for marking.
        if (m_kinds[i] == CellKind::Answer)
            c->clear();
        setTextColour(c, kBlack);
    }
    // The height from the file gives way to what the content needs: 200 pixels of content with a
    // frame of 1 makes 200 + 2 + 4 = 206. fitPanel reads the new size, so it comes after.
    red1->resize(red1->width(), std::max(red1->ContentHeight() + 2 * red1->frameWidth() + 4, 1));
    fitPanel();
}

void TFTabelTest::Button6Click()
{
    guarded(this, [&] { reset(); });
}

void TFTabelTest::Button1Click()
{
    guarded(this, [&] {
        QStringList texts;
        for (const auto &c : ce)
            texts << (c ? c->text() : QString());
        const auto marks = m_engine.mark(texts, m_kinds);
        // A mark without a value belongs to a cell that is not an answer, and its colour stays.
        for (size_t i = 0; i < ce.size() && i < marks.size(); ++i)
            if (marks[i] && ce[i])
                setTextColour(ce[i], *marks[i] ? kGreen : kRed);
        if (m_engine.offersAnswers())
            Button13->show();
    });
}

void TFTabelTest::Button13Click()
{
    guarded(this, [&] {
        QStringList texts;
        for (const auto &c : ce)
            texts << (c ? c->text() : QString());
        const QStringList shown = m_engine.reveal(texts, m_kinds);
        // Just the texts change; the colours from the last check stay until the next check or
        // reset.
        for (size_t i = 0; i < ce.size(); ++i)
            if (ce[i] && m_kinds[i] == CellKind::Answer)
                ce[i]->setText(shown.value(int(i)));
    });
}

void TFTabelTest::Button10Click()
{
    Panel_KB->setVisible(!Panel_KB->isVisible());
    if (Panel_KB->isVisible())
        Panel_KB->raise();
}

void TFTabelTest::Button8Click()
{
    Panel2->setVisible(!Panel2->isVisible());
    Panel2->setGeometry(0, view->y(), zant::layoutArea(this).width() - 15, 1000);
    Panel2->raise();
}

void TFTabelTest::StartGeneratorClick()
{
    guarded(this, [&] {
        redG->Clear();
        const int count = SpinBox1->value();
        for (int v = 1; v <= count; ++v) {
            // reset evaluates the formulas again, so expressions with random can give new numbers
            // for the variant. It also clears typed answers and the count of failed checks, and
            // the window is left showing the last variant.
            reset();
            redG->AddText(QStringLiteral("Varianta %1").arg(v));
            redG->AddLineBreak();
            // grab draws red1 itself with the cells on it, not the zoomed view, so the zoom factor
            // has no effect on the picture.
            QImage picture = red1->grab().toImage();
            scalePastedBitmap(picture, appContext().scsc);
            redG->AddPicture(picture);
            redG->AddLineBreak();
        }
    });
}
