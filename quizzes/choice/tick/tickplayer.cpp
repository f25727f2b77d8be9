/*
 * Shows a saved tick quiz, lets the player tick answers and marks them. Button6Click reads and
 * decodes the file named by ffile, and build turns the result into boxes over the statement,
 * recording them with the correct flags in the TickPlayerState of the kind. Button7Click compares
 * the controls with those flags, and Button1Click starts over by loading the file again. That
 * state is looked up by kind rather than held by the window, so two windows of one kind would work
 * on the same lists.
 */
#include "quizzes/choice/tick/tickplayer.h"

#include "shared/kit/quizkit.h"
#include "quizzes/choice/tick/tickui.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/messages.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace zant;
using namespace zant::choice;
using namespace zant::kit;

// These pointers become null by themselves when the window is destroyed, which happens to the
// odd-one-out window on closing. Test them before use.
QPointer<TFTestExIntrus> FTestExIntrus;
QPointer<TFTestBifeazaRC> FTestBifeazaRC;
QPointer<TFTestBifeazaRaspunsuriC> FTestBifeazaRaspunsuriC;


// The order matters: widgets first, then FormCreate, which hides some of them, then the zoom,
// which registers panels that must exist. No quiz is loaded here.
TickPlayer::TickPlayer(TickKind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    setWindowTitle(kind == TickKind::OddOneOut ? QStringLiteral("Odd one out Quiz Maker(*.itr)")
                                               : QStringLiteral("Test Bifează Răspunsul Corect"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    Toolbar = new QWidget(this);
    Toolbar->setObjectName(QStringLiteral("ToolBar1"));
    Toolbar->setFixedHeight(33);
    setFill(Toolbar, 0xFFFFF8C0);
    auto *row = new QHBoxLayout(Toolbar);
    row->setContentsMargins(2, 2, 2, 2);
    auto button = [this, row](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, Toolbar);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("Resetare"));
    Button7 = button("Button7", QStringLiteral("Verificare"));
    Button4 = button("Button4", QStringLiteral("Zoom  -"));
    Button5 = button("Button5", QStringLiteral("Zoom  +"));
    Button6 = button("Button6", QStringLiteral("Button6"));
    Button3 = button("Button3", QStringLiteral("InarcaTest"));
    row->addStretch(1);
    Button2 = button("Button2", QStringLiteral("X"));
    outer->addWidget(Toolbar);

    Scroll = new QScrollArea(this);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    red1 = new RichEditor(Panel1);
    red1->setObjectName(QStringLiteral("red1"));
    // The page scrolls as a whole in Scroll, so the editor must not scroll by itself; build makes
    // it tall enough for the last box instead.
    red1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    red1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f = red1->font();
    f.setPixelSize(14);
    red1->setFont(f);
    attachPasteHandler(red1);
    red0 = new RichEditor(red1);
    red0->setObjectName(QStringLiteral("red0"));
    Memo3 = new QPlainTextEdit(this);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Scroll->setWidget(Panel1);
    outer->addWidget(Scroll, 1);

    connect(Button6, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button6Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button1Click(); }); });
    connect(Button7, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button7Click(); }); });
    connect(Button4, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button4Click(); }); });
    connect(Button5, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button5Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button2Click(); }); });

    resize(816, 633);
    // The same size as the defaults of TickHeader; build replaces it when a quiz is loaded.
    red1->setGeometry(0, 0, 670, 700);
    Panel1->resize(670, 700);
    FormCreate();
    // m_zoom is empty until this line, and scale, the zoom buttons and Button6Click dereference
    // it, so nothing called earlier, FormCreate included, may load a quiz.
    m_zoom = std::make_unique<PlayerZoom>(tickPlayerState(kind).z);
    m_zoom->addPanel(Panel1);
    // The item boxes are made as children of this host, so it is registered besides the panel
    // around it.
    m_zoom->addPanel(red1->controlHost());
}

TickPlayer::~TickPlayer() = default;

void TickPlayer::FormCreate()
{
    Memo3->hide();
    Button6->hide();
    Button3->hide();
    red1->setReadOnly(true);
    // red0 only holds the document that Button6Click loads and decodes, so the player never needs
    // to see it.
    red0->move(-2000, 0);
    red0->hide();
    // The odd-one-out window leaves when closed; the other two only hide.
    setAttribute(Qt::WA_DeleteOnClose, m_kind == TickKind::OddOneOut);
}

double TickPlayer::scale() const
{
    return m_zoom->scale();
}

// The odd-one-out kind goes through Button1Click because its boxes still need neutral titles and
// cleared ticks after build. For the other two, build has already cleared the ticks.
void TickPlayer::loadClicked(QObject *)
{
    guarded(this, [&] {
        if (m_kind == TickKind::OddOneOut)
            Button1Click();
        else
            Button6Click();
    });
}

void TickPlayer::Button6Click()
{
    // The whole file is read and checked before anything is freed or built.
    red0->LoadQuizFile(ffile, tickDamagedMessage());
    const TickQuiz quiz = decodeTick(red0->constDoc(), m_kind);
    // The header gives sizes in unzoomed pixels and build uses them directly, so it must run at
    // the design scale, not at the zoom the player has chosen.
    m_zoom->withDesignScale([&] { build(quiz); });
}

// Replaces the quiz on show. It expects a quiz that decodeTick has accepted, because the old boxes
// are deleted before the new ones are made.
void TickPlayer::build(const TickQuiz &quiz)
{
    TickPlayerState &s = tickPlayerState(m_kind);
    const TickHeader &h = quiz.header;
    s.nit = h.n;
    s.take(h);

    // An empty statement loads nothing, so without this call the text of the previous quiz would
    // stay.
    red1->Clear();
    if (!quiz.statement.isEmpty())
        red1->LoadFromBytes(quiz.statement);
    red1->ClearSelection();

    // The lists outlive a window, so their widgets may already be gone; the pointers are then null
    // and delete does nothing. Labels are children of their boxes and go first, and the lists are
    // emptied only after the widgets are deleted.
    for (auto &list : s.rb)
        for (auto &c : list)
            delete c.data();
    for (auto &l : s.lbs)
        delete l.data();
    for (auto &b : s.gb)
        delete b.data();
    s.gb.clear();
    s.lbs.clear();
    s.rc.clear();
    s.rb.clear();
    s.rbb.clear();
    s.cvr.clear();

    QWidget *host = red1->controlHost();
    const int n = int(quiz.items.size());
    for (int k = 0; k < n; ++k) {
        const TickItem &item = quiz.items[size_t(k)];
        const ReadBox r = buildReadBox(m_kind, host, item, h, k, true);
        QGroupBox *box = r.box;
        // Starts empty; Button7Click puts "!" here for an item left unanswered.
        auto *label = new QLabel(QString(), box);
        label->setObjectName(QStringLiteral("lbs%1").arg(k));
        QFont lf = label->font();
        lf.setPixelSize(22);
        label->setFont(lf);
        setTextColour(label, kCheckRed);
        label->resize(24, 26);
        QList<QPointer<QAbstractButton>> controls;
        QList<int> flags;
        // Controls and flags share the index j with the answers of the item. Button7Click relies
        // on that when it compares the two lists.
        for (int j = 0; j < int(item.answers.size()); ++j) {
            controls << r.controls[size_t(j)];
            flags << (item.answers[size_t(j)].correct ? 1 : 0);
        }
        // The mark stands at the top of the box, clear of the caption.
        label->move(qMax(0, box->width() - label->width()), 0);
        QList<QAbstractButton *> raw;
        for (auto &c : controls) {
            // An answer without text is hidden rather than left out, so the indexes stay in step
            // with the flags.
            c->setVisible(!c->text().isEmpty());
            raw << c;
        }
        if (m_kind != TickKind::OddOneOut)
            untickAll(raw);
        // One entry goes into each list per item, so k means the same item in all of them. The
        // caption is kept apart because the odd-one-out titles are overwritten later.
        s.gb << box;
        s.lbs << label;
        s.rc << item.caption;
        s.rb << controls;
        s.rbb << flags;
        s.cvr << int(item.answers.size());
    }
    // The first box keeps its place and each next one stands 5 pixels below the one before. With a
    // first box at y 40 and heights of 150, the others land at 195 and 350. Going upwards matters,
    // as each step reads the position just set.
    for (int k = 1; k < s.gb.size(); ++k)
        s.gb[k]->move(s.gb[k]->x(), s.gb[k - 1]->y() + s.gb[k - 1]->height() + 5);
    int bottom = 0;
    int right = 0;
    // Finds how far the boxes reach, with 10 pixels spare below: a last box at 350, 150 high,
    // gives a bottom of 510.
    for (auto &b : s.gb) {
        bottom = qMax(bottom, b->y() + b->height() + 10);
        right = qMax(right, b->x() + b->width());
    }
    red1->setReadOnly(true);
    // decodeTick accepts any whole number as a width, so the request, 630 for a box of 600, passes
    // through boundedGeometry first. The window is resized before pageWidth looks at the scroll
    // area.
    resize(boundedGeometry(h.boxWidth + 30, 100), height());
    // The statement fills the panel, as wide as the window shows it (the width the
    // creator's editor had would leave the page scrolling sideways over nothing), and
    // wider only where the boxes reach further.
    const int w = qMax(right, pageWidth(Scroll));
    // The taller of statement and boxes wins: 700 against a bottom of 510 stays 700, while a
    // bottom of 900 gives 900.
    red1->setGeometry(0, 0, w, qMax(boundedGeometry(h.statementHeight, 50), bottom));
    // The scroll area does not resize its widget, so the panel has to follow the editor or the
    // lower boxes could not be scrolled to.
    Panel1->resize(red1->size());
    // Qt does not show children added to a parent that is already visible, so a reload needs this
    // explicit call.
    for (auto &b : s.gb)
        b->show();
}

// Reloading gives new boxes, so colours, titles and marks from an earlier check vanish with the
// old ones. If the load throws, the steps below do not run. Tick-all stops early because build has
// already cleared its ticks.
void TickPlayer::Button1Click()
{
    Button6Click();
    TickPlayerState &s = tickPlayerState(m_kind);
    if (m_kind == TickKind::TickAll)
        return;
    for (int k = 0; k < s.gb.size(); ++k) {
        // The caption of an odd-one-out item tells about the intruder, so a neutral "Item 1"
        // covers it until a right answer is checked.
        if (m_kind == TickKind::OddOneOut && s.gb[k])
            s.gb[k]->setTitle(QStringLiteral("Item %1").arg(k + 1));
        QList<QAbstractButton *> raw;
        for (auto &c : s.rb[k])
            raw << c;
        untickAll(raw);
    }
}

// Marks each item in one of two ways. With one answer per item, the ticked control decides the
// colour. With tick-all, the box turns green only if every control agrees with its flag: flags 1,
// 0, 1 against ticks 1, 0, 0 differ at the last one and give red.
void TickPlayer::Button7Click()
{
    TickPlayerState &s = tickPlayerState(m_kind);
    for (int k = 0; k < s.gb.size(); ++k) {
        QGroupBox *box = s.gb[k];
        QLabel *label = s.lbs.value(k);
        if (!box)
            continue;
        bool right = true;
        // The mark is set first and cleared below once a ticked control is found, so only
        // unanswered items keep it.
        if (m_kind != TickKind::TickAll && label)
            label->setText(QStringLiteral("!"));
        for (int j = 0; j < s.rb[k].size(); ++j) {
            QAbstractButton *c = s.rb[k][j];
            if (!c)
                continue;
            // Takes away the colour of an earlier check, which would otherwise stay on an answer
            // the player has since left.
            setTextColour(c, kCheckBlack);
            const bool correct = s.rbb[k][j] == 1;
            if (m_kind == TickKind::TickAll) {
                if (c->isChecked() != correct)
                    right = false;
                continue;
            }
            if (!c->isChecked())
                continue;
            if (label)
                label->clear();
            setTextColour(c, correct ? kCheckGreen : kCheckRed);
            setTextColour(box, correct ? kCheckGreen : kCheckRed);
            // Only a right choice reveals the stored caption; a wrong one leaves the intruder
            // unexplained.
            if (m_kind == TickKind::OddOneOut)
                box->setTitle(correct ? QStringLiteral("Corect! ") + s.rc.value(k) : QStringLiteral("InCorect"));
        }
        if (m_kind == TickKind::TickAll)
            setTextColour(box, right ? kCheckGreen : kCheckRed);
    }
}

void TickPlayer::Button4Click()
{
    m_zoom->step(-0.1);
}

void TickPlayer::Button5Click()
{
    m_zoom->step(0.1);
}

// Closing destroys the odd-one-out window, as FormCreate asked, while the other two are hidden and
// can be shown again.
void TickPlayer::Button2Click()
{
    close();
}

// Like its two siblings, it fixes just the kind and the object name; the kind passed to the base
// picks the shared state and the way of marking.
TFTestExIntrus::TFTestExIntrus(QWidget *parent) : TickPlayer(TickKind::OddOneOut, parent)
{
    setObjectName(QStringLiteral("TFTestExIntrus"));
}
TFTestBifeazaRC::TFTestBifeazaRC(QWidget *parent) : TickPlayer(TickKind::TickOne, parent)
{
    setObjectName(QStringLiteral("TFTestBifeazaRC"));
}
TFTestBifeazaRaspunsuriC::TFTestBifeazaRaspunsuriC(QWidget *parent) : TickPlayer(TickKind::TickAll, parent)
{
    setObjectName(QStringLiteral("TFTestBifeazaRaspunsuriC"));
}
