/*
 * Shows a multiple-choice quiz and marks the student's ticks. Button2Click loads ffile into the
 * hidden RedT, decodes it and passes the quiz to build, which frees the previous items and lays
 * out the new ones from top to bottom; Button8Click then compares the check boxes with the stored
 * flags. The items live in the one ArcxPlayerState that the windows share, and its load number
 * tells whose items are current. build only measures the item texts: m_seen makes their editors
 * later and reports them through callbacks that fill Q and R.
 */
#include "quizzes/choice/multichoice/multichoiceplayer.h"

#include "shared/kit/quizkit.h"
#include "shared/kit/seeneditors.h"
#include "quizzes/choice/multichoice/multichoiceformat.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/messages.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace zant;
using namespace zant::choice;
using namespace zant::kit;

// A QPointer, so it turns null by itself when the window deletes itself on closing.
QPointer<TFTestARsC> FTestARsC;

ArcxPlayerState &arcxPlayerState()
{
    return kit::runState<ArcxPlayerState>();
}

namespace {
// The design width of the items before the window is laid out.
constexpr int kDesignItemsWidth = 900;

RichEditor *readOnlyEditor(QWidget *parent)
{
    auto *e = new RichEditor(parent);
    e->setReadOnly(true);
    e->setFrameShape(QFrame::NoFrame);
    // No scroll bars here: the editors are sized to their content, and the page around them does
    // the scrolling.
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return e;
}
} // namespace

TFTestARsC::TFTestARsC(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFTestARsC"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Test Alege răspunsuri corecte"));
    kit::setStayOnTop(this);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(33);
    auto *row = new QHBoxLayout(Panel2);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    auto button = [this, row](const char *name, const QString &caption, int px) {
        auto *b = new QPushButton(caption, Panel2);
        b->setObjectName(QString::fromLatin1(name));
        // A px of 0 keeps the button's default font.
        if (px > 0) {
            QFont f = b->font();
            f.setPixelSize(px);
            b->setFont(f);
        }
        row->addWidget(b);
        return b;
    };
    Button2 = button("Button2", QStringLiteral("Resetare"), 16);
    Button8 = button("Button8", QStringLiteral("Verificare"), 16);
    Button3 = button("Button3", QStringLiteral("Zoom +"), 0);
    Button5 = button("Button5", QStringLiteral("Zoom -"), 0);
    Button1 = button("Button1", QStringLiteral("IncarcareTest"), 0);
    Button4 = button("Button4", QStringLiteral("Reset"), 0);
    row->addStretch(1);
    outer->addWidget(Panel2);

    ScrollBox2 = new QScrollArea(this);
    ScrollBox2->setObjectName(QStringLiteral("ScrollBox2"));
    // Made without a parent because setWidget below hands it to ScrollBox2, which then owns it.
    ScrollPanel = new QWidget;
    ScrollPanel->setObjectName(QStringLiteral("ScrollPanel"));
    RichEdit3 = readOnlyEditor(ScrollPanel);
    RichEdit3->setObjectName(QStringLiteral("RichEdit3"));
    attachPasteHandler(RichEdit3);
    Splitter1 = new QFrame(ScrollPanel);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setFrameShape(QFrame::HLine);
    ScrollBox1 = new QWidget(ScrollPanel);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox2->setWidget(ScrollPanel);
    outer->addWidget(ScrollBox2, 1);
    RedT = new RichEditor(this);
    RedT->setObjectName(QStringLiteral("RedT"));

    m_zoom = std::make_unique<PlayerZoom>(arcxPlayerState().z);
    connect(Button2, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button2Click(); }); });
    connect(Button8, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button8Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button3Click(); }); });
    connect(Button5, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button5Click(); }); });
    resize(921, 537);
    FormCreate();
    RichEdit3->setGeometry(0, 0, 900, 89);
    Splitter1->setGeometry(0, 89, 900, 3);
    ScrollBox1->setGeometry(0, 92, kDesignItemsWidth, 10);
    ScrollPanel->resize(kDesignItemsWidth, 102);
    m_zoom->addPanel(ScrollPanel);
    m_zoom->addPanel(ScrollBox1);
    // The last callback tells m_seen whether this window's load is still the newest; it turns
    // false as soon as another window loads a quiz.
    m_seen = new SeenEditors(ScrollBox2, ScrollBox1,
                             {readOnlyEditor, [this] { return m_zoom->shownScale(); },
                              [this] { return arcxPlayerState().load == m_load; }});
}

// Defined here because the header only forward declares PlayerZoom, and the unique_ptr needs the
// complete type to delete it.
TFTestARsC::~TFTestARsC() = default;

void TFTestARsC::FormCreate()
{
    // Hidden explicitly, since Qt would otherwise show these children together with the window.
    Button4->hide();
    Button1->hide();
    RedT->hide();
}

double TFTestARsC::scale() const
{
    return m_zoom->scale();
}

void TFTestARsC::loadClicked(QObject *)
{
    guarded(this, [&] { Button2Click(); });
}

void TFTestARsC::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

void TFTestARsC::FormResize()
{
    // The statement follows the window's width; the items keep the width they were
    // built with, so the page scrolls sideways only as far as they reach.
    if (!RichEdit3 || !ScrollBox2)
        return;
    const int w = qMax(100, kit::pageWidth(ScrollBox2));
    // Only at scale 1.0, because the sizes set below are unscaled pixels. A statement 120 high
    // puts the splitter at 120 and the items at 123, and the panel grows to hold both.
    if (RichEdit3->width() != w && m_zoom->scale() == 1.0) {
        RichEdit3->resize(w, fitToContent(RichEdit3, w));
        Splitter1->setGeometry(0, RichEdit3->height(), w, 3);
        ScrollBox1->move(0, RichEdit3->height() + 3);
        ScrollPanel->resize(qMax(ScrollBox1->width(), w), ScrollBox1->y() + ScrollBox1->height());
    }
}

void TFTestARsC::Button2Click()
{
    // The whole file is read and checked before anything is freed or built.
    RedT->LoadQuizFile(ffile, arcxDamagedMessage());
    const ArcxQuiz quiz = decodeArcx(RedT->constDoc());
    RedT->SelectAll();
    // build positions everything in unscaled pixels, so it has to run inside withDesignScale.
    m_zoom->withDesignScale([&] { build(quiz); });
}

// Replaces the shared items with those of quiz. The lists in the state are indexed by item, and R,
// cr and v also by answer, so each pass of the loop must append exactly one entry to every list.
void TFTestARsC::build(const ArcxQuiz &quiz)
{
    ArcxPlayerState &s = arcxPlayerState();
    RichEdit3->Clear();
    RichEdit3->setReadOnly(true);
    if (!quiz.statement.isEmpty())
        RichEdit3->LoadFromBytes(quiz.statement);
    RichEdit3->ClearSelection();
    // The items are as wide as the page: nothing lies beside them to scroll to.
    const int width = qMax(100, kit::pageWidth(ScrollBox2));
    RichEdit3->setGeometry(0, 0, width, fitToContent(RichEdit3, width));
    Splitter1->setGeometry(0, RichEdit3->height(), width, 3);

    // Free the items of the previous load, whichever window shows them.
    for (auto &q : s.Q)
        delete q.data();
    // A control that already went away with its window reads as null here, and deleting null does
    // nothing.
    for (auto &r : s.ssh)
        delete r.data();
    for (auto &list : s.R)
        for (auto &r : list)
            delete r.data();
    for (auto &list : s.cr)
        for (auto &c : list)
            delete c.data();
    s.Q.clear();
    s.ssh.clear();
    s.R.clear();
    s.cr.clear();
    s.v.clear();
    s.nqst = int(quiz.items.size());

    // The items are built on a hidden panel and shown together at the end. Their text
    // editors are placed by their measured heights and made where they are seen.
    m_seen->clear();
    // The number is captured by value in the callbacks below. A callback left from an older load
    // finds a different number and writes nothing, as its indexes may not exist in the new lists.
    const int load = ++s.load;
    m_load = load;
    ScrollBox1->hide();
    QList<QWidget *> made;
    int y = 0;
    for (int i = 0; i < s.nqst; ++i) {
        const ArcxItem &item = quiz.items[size_t(i)];
        auto *rect = new QFrame(ScrollBox1);
        rect->setObjectName(QStringLiteral("ssh%1").arg(i));
        rect->setAutoFillBackground(true);
        const int qh = m_seen->measure(item.statement, width);
        // Only the text and its place are registered here. Q[i] is appended at the end of this
        // pass, so the callback may not run before then.
        m_seen->add(QStringLiteral("Q%1").arg(i), item.statement, QRect(0, y, width, qh),
                    [i, load](RichEditor *e) {
                        if (arcxPlayerState().load == load)
                            arcxPlayerState().Q[i] = e;
                    });
        y += qh + 5;
        QList<QPointer<RichEditor>> answers;
        QList<QPointer<QCheckBox>> boxes;
        QList<bool> flags;
        // firstY and total describe the strip beside the answers. A statement 40 high at y 0 gives
        // firstY 45; two answers 30 high each give total 60, so the rectangle starts at 45 and is
        // 55 high, and the next statement starts at 105.
        int firstY = y;
        int total = 0;
        for (int j = 0; j < int(item.answers.size()); ++j) {
            const QByteArray &content = item.answers[size_t(j)].content;
            auto *c = new QCheckBox(ScrollBox1);
            c->setObjectName(QStringLiteral("cr%1_%2").arg(i).arg(j));
            // The box is in no layout, so it must be given its size by hand; its height is used
            // just below.
            c->resize(c->sizeHint());
            // An answer is as high as its content, and never lower than its check box.
            const int h = qMax(m_seen->measure(content, width - 30), c->height() + 2);
            m_seen->add(QStringLiteral("R%1_%2").arg(i).arg(j), content, QRect(30, y, width - 30, h),
                        [i, j, load](RichEditor *e) {
                            if (arcxPlayerState().load == load)
                                arcxPlayerState().R[i][j] = e;
                        });
            c->move(10, y + 1);
            c->setChecked(false);
            y += h;
            total += h;
            // A null placeholder keeps the indexes of R in step with cr and v until the editor is
            // made.
            answers << nullptr;
            boxes << c;
            flags << item.answers[size_t(j)].correct;
            made << c;
        }
        // An item without answers has no place for its rectangle: it gets none.
        if (item.answers.empty())
            rect->hide();
        else
            rect->setGeometry(0, firstY, 30, qMax(1, total - 5));
        // Keeps the rectangle, 30 wide from x 0, behind the check boxes that stand on it at x 10.
        rect->lower();
        made << rect;
        s.Q << nullptr;
        s.ssh << rect;
        s.R << answers;
        s.cr << boxes;
        s.v << flags;
    }
    ScrollBox1->setGeometry(0, RichEdit3->height() + 3, width, qMax(10, y));
    ScrollPanel->resize(width, ScrollBox1->y() + ScrollBox1->height());
    for (QWidget *w : made)
        w->show();
    ScrollBox1->show();
    // The loop above also showed the rectangles that were hidden for lack of answers, so they are
    // hidden again.
    for (int i = 0; i < s.nqst; ++i)
        if (s.R[i].isEmpty() && s.ssh[i])
            s.ssh[i]->hide();
    // Comes last, when the geometry is final and the lists hold an entry for every index the
    // callbacks use.
    m_seen->update();
}

void TFTestARsC::Button8Click()
{
    ArcxPlayerState &s = arcxPlayerState();
    for (int i = 0; i < s.nqst && i < s.ssh.size(); ++i) {
        // An item is right only when each box agrees with its flag: with flags 1, 0, 1, ticking
        // just the first answer gives red, and so does ticking all three.
        bool right = true;
        for (int j = 0; j < s.cr[i].size(); ++j) {
            const QCheckBox *c = s.cr[i][j];
            if (c && c->isChecked() != s.v[i][j])
                right = false;
        }
        // An item without answers is left unmarked, although its comparison would come out as
        // right.
        if (QFrame *rect = s.ssh[i]; rect && !s.cr[i].isEmpty()) {
            rect->setVisible(true);
            setFill(rect, right ? kCheckGreen : kCheckRed);
        }
    }
}

void TFTestARsC::Button3Click()
{
    m_zoom->step(0.1);
}

void TFTestARsC::Button5Click()
{
    m_zoom->step(-0.1);
}
