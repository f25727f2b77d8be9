/*
 * Shows an idea-order quiz and lets the student drag the ideas from a shuffled pool on the right
 * into an answer column under the statement. Button2Click loads the file and creates the editors;
 * the event filter then turns mouse events on an idea into MDown, MMove and MUp. A drop in the
 * column fixes the idea in the next slot and colours its hidden mark, which Button4Click reveals.
 * m_parts, m_marks and m_isPlaced share one index, with 0 for the statement. Places are reckoned
 * in unscaled design pixels and converted with the zoom.
 */
#include "ideaorderplayer.h"

#include "ideaorderformat.h"
#include "quizzes/text/common/creatorkit.h"
#include "shared/core/paths.h"
#include "shared/core/random.h"
#include "shared/kit/kitcore.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/screen.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

QPointer<TFTestOID_FMX> FTestOID_FMX;

using namespace zant;

namespace {
// Design pixels. The answer column runs from 30 to 30 + 611 = 641, and the pool starts 5 further
// right, at 646.
constexpr int kGuideLeft = 30;
constexpr int kGuideWidth = 611;
constexpr int kPartWidth = 600;
constexpr int kPoolMargin = 5; // between the pool and the window's edges
constexpr int kPoolGap = 6;    // between two ideas of the pool
} // namespace

TFTestOID_FMX::TFTestOID_FMX(QWidget *parent)
    : TextQuizPlayer(zoomFactor(), parent)
{
    setObjectName(QStringLiteral("FTestOID_FMX"));
    setWindowTitle(QStringLiteral("Test: Ordonare idei"));
    resize(843, 480);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Button2 = textquiz::makeButton(Panel1, "Button2", QStringLiteral("Resetare"));
    Button4 = textquiz::makeButton(Panel1, "Button4", QStringLiteral("Verificare"));
    Button3 = textquiz::makeButton(Panel1, "Button3", QStringLiteral("Z+"));
    Button5 = textquiz::makeButton(Panel1, "Button5", QStringLiteral("Z-"));
    TestNou = textquiz::makeButton(Panel1, "TestNou", QStringLiteral("TestNou"));
    TestNou->hide();
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // Without tracking, Qt sends a widget no move events while no button is held, and the filter
    // needs those from Panel2 to end a drag.
    Panel2->setMouseTracking(true);
    Panel2->installEventFilter(this);
    RichEd = new RichEditor(Panel2);
    RichEd->setObjectName(QStringLiteral("RichEd"));
    RichEd->setGeometry(kGuideLeft, 60, kGuideWidth, 100);
    RichEd->hide();
    m_zoom.addPanel(Panel2);

    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
    connect(Button4, &QPushButton::clicked, this, &TFTestOID_FMX::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &TFTestOID_FMX::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &TFTestOID_FMX::Button5Click);
    // Choosing a file only stores its path; the quiz on show changes when Button2Click next runs.
    connect(TestNou, &QPushButton::clicked, this, [this] {
        guarded(this, [&] {
            const QString path = askOpenFileName(this, {FileDialogKind::Open, QStringLiteral("TestNou"), QString(),
                                                        QString(), QStringLiteral("Fișiere OID(*.oidx)|*.OIDX")});
            if (!path.isEmpty())
                ffile = path;
        });
    });
}

void TFTestOID_FMX::resizeEvent(QResizeEvent *)
{
    // The window's area, or its scrolled content on a screen too small for it.
    const QSize area = zant::layoutArea(this);
    int x = 4;
    int h = 30;
    for (QPushButton *b : {Button2, Button4, Button3, Button5})
        h = qMax(h, b->sizeHint().height());
    for (QPushButton *b : {Button2, Button4, Button3, Button5}) {
        const int w = qMax(70, b->sizeHint().width() + 8);
        b->setGeometry(x, 4, w, h);
        x += w + 6;
    }
    const int top = qMax(41, h + 8);
    Panel1->setGeometry(0, 0, area.width(), top);
    // The playing area keeps its scaled size; it is at least as large as the window.
    Panel2->setGeometry(0, top, qMax(area.width(), Panel2->width()), qMax(area.height() - top, Panel2->height()));
}

// The way back from screen to design pixels: at scale 1.5 a control at x = 45 has design x = 30.
// setDesignGeometry does the opposite.
QPointF TFTestOID_FMX::designPos(const QWidget *w) const
{
    return QPointF(w->x(), w->y()) / m_zoom.scale();
}

int TFTestOID_FMX::designHeight(const QWidget *w) const
{
    return qRound(w->height() / m_zoom.scale());
}

void TFTestOID_FMX::setDesignGeometry(QWidget *w, double x, double y, int width, int height)
{
    const double s = m_zoom.scale();
    w->setGeometry(qRound(x * s), qRound(y * s), qRound(width * s), qRound(height * s));
}

// Deletes the editors and marks at once, then empties the lists so that no index leads to a dead
// widget. Button2Click has already cleared m_dragging, which keeps MMove and MUp off a deleted
// idea.
void TFTestOID_FMX::freeParts()
{
    for (RichEditor *e : m_parts)
        delete e;
    for (QWidget *m : m_marks)
        delete m;
    m_parts.clear();
    m_marks.clear();
    m_isPlaced.clear();
    m_n = 0;
}

void TFTestOID_FMX::Button2Click(QObject *)
{
    guarded(this, [&] {
        m_placed = 0;
        m_dragging = false;
        RichEd->hide();
        m_work.Clear();
        RichEd->Clear();
        const QString path = resolveCase(ffile);
        if (ffile.isEmpty() || !QFileInfo::exists(path))
            return; // the quiz shown before stays
        const int n = loadWork(ideaorder::damagedFileMessage(), ideaorder::readCount); // checked before anything is freed
        // Geometry set inside this block is in design pixels, which is why plain numbers such as
        // 30 and 10 appear without a scale.
        m_zoom.withDesignScale([&] {
            freeParts();
            m_n = qMax(0, n);
            // The statement.
            auto *st = new RichEditor(Panel2);
            st->setObjectName(QStringLiteral("part0"));
            textquiz::makeStill(st);
            ideaorder::readPart(m_work, 0, st->doc());
            st->setGeometry(30, 10, kPartWidth, 100);
            st->setGeometry(30, 10, kPartWidth, kit::fitToContent(st, kPartWidth));
            st->show();
            m_parts.push_back(st);
            // The statement needs no mark; this hidden one keeps m_marks[k] in step with idea k.
            auto *m0 = new QWidget(Panel2);
            m0->setObjectName(QStringLiteral("mark0"));
            m0->setGeometry(-800, 0, 20, 0);
            m0->hide();
            m_marks.push_back(m0);
            m_isPlaced.push_back(false);
            // The answer column.
            m_statementBottom = st->y() + st->height();
            // Both limits are kept in design pixels, so they still hold after the zoom is changed
            // halfway through a quiz.
            m_nextSlot = m_statementBottom + 5;
            RichEd->setGeometry(kGuideLeft, int(m_nextSlot), kGuideWidth, 1);
            const int scatterLeft = qRound(RichEd->x() + RichEd->width() + 5.0);
            // The empty first point stands for the statement, so that draws[k] belongs to idea k.
            std::vector<QPoint> draws{QPoint()};
            for (int k = 1; k <= m_n; ++k) {
                auto *idea = new RichEditor(Panel2);
                idea->setObjectName(QStringLiteral("part%1").arg(k));
                idea->setProperty("Tag", k);
                textquiz::makeStill(idea);
                idea->viewport()->setCursor(Qt::PointingHandCursor);
                // The draws settle the order in the pool, not the final place: tops of 320, 40 and
                // 410 put idea 2 first, then 1, then 3.
                const int top = Random(500);
                const int left = scatterLeft + Random(200);
                draws.push_back(QPoint(left, top));
                ideaorder::readPart(m_work, k, idea->doc());
                idea->setGeometry(left, top, kPartWidth, kit::fitToContent(idea, kPartWidth));
                // Mouse events reach a scrolling editor through its viewport, so the filter has to
                // sit there and not on the editor.
                idea->viewport()->installEventFilter(this);
                idea->show();
                m_parts.push_back(idea);
                auto *mark = new QWidget(Panel2);
                mark->setObjectName(QStringLiteral("mark%1").arg(k));
                // Waits left of the visible area until the idea is placed. Its height is the
                // idea's less 5, but not below 0.
                mark->setGeometry(-800, top - 25, 20, qMax(0, idea->height() - 5));
                mark->hide();
                m_marks.push_back(mark);
                m_isPlaced.push_back(false);
            }
            layoutPool(scatterLeft, draws);
        });
    });
}

void TFTestOID_FMX::layoutPool(int scatterLeft, const std::vector<QPoint> &draws)
{
    // The pool lies right of the answer column, so that an idea is placed only when
    // the student drags it there. The window grows to show whole ideas where the
    // screen allows; the ideas then stand in the order of their random draws, one
    // under the other, none covering another.
    const double s = m_zoom.scale();
    // The window itself is not zoomed, so design widths are multiplied by s for it and its visible
    // size is divided by s for the pool. At scale 1 this asks for 646 + 600 + 5 = 1251 pixels,
    // which leaves the pool 600 wide, just enough for one idea.
    kit::widenWithinScreen(this, qRound((scatterLeft + kPartWidth + kPoolMargin) * s));
    const int visibleWidth = int(width() / s);
    const int visibleHeight = int((height() - Panel2->y()) / s);
    const QRect pool(scatterLeft, kPoolMargin, qMax(1, visibleWidth - scatterLeft - kPoolMargin),
                     qMax(1, visibleHeight - 2 * kPoolMargin));
    std::vector<PoolDraw> pooled;
    for (int k = 1; k <= m_n; ++k)
        pooled.push_back({m_parts[size_t(k)], draws[size_t(k)]});
    stackPool(pool, pooled, kPoolGap);
    // Stacking has moved the ideas, so each mark's height on the panel is set again from its idea;
    // x stays out of view.
    for (int k = 1; k <= m_n; ++k)
        m_marks[size_t(k)]->move(m_marks[size_t(k)]->x(), m_parts[size_t(k)]->y() - 25);
}

// The colours were set as the ideas were dropped, so showing the marks is enough. Marks of ideas
// still in the pool stay out of view at their negative x, and an idea placed later shows its
// colour at once.
void TFTestOID_FMX::Button4Click()
{
    for (int k = 1; k <= m_n; ++k)
        m_marks[size_t(k)]->show();
}

void TFTestOID_FMX::Button3Click()
{
    m_zoom.step(+0.1);
}

void TFTestOID_FMX::Button5Click()
{
    m_zoom.step(-0.1);
}

// Takes screen positions because the idea moves under the pointer, which would shift positions
// measured inside it. An editor without a Tag gives k = 0 and cannot be dragged.
void TFTestOID_FMX::MDown(RichEditor *idea, const QPointF &screenPos)
{
    m_dragControl = idea;
    m_lastMouse = screenPos;
    // Any idea not yet placed can be dragged (a placed one stays in the column).
    const int k = idea->property("Tag").toInt();
    m_dragging = k > 0 && k < int(m_isPlaced.size()) && !m_isPlaced[size_t(k)];
}

void TFTestOID_FMX::MMove(const QPointF &screenPos)
{
    if (!m_dragging || !m_dragControl)
        return;
    // Dividing by the scale keeps the idea under the pointer: at scale 1.5 a move of 30 pixels is
    // 20 design pixels, drawn as 30 again.
    const QPointF delta = (screenPos - m_lastMouse) / m_zoom.scale();
    const QPointF p = designPos(m_dragControl) + delta;
    setDesignGeometry(m_dragControl, p.x(), p.y(), kPartWidth, designHeight(m_dragControl));
    m_lastMouse = screenPos;
}

void TFTestOID_FMX::MUp(RichEditor *idea)
{
    if (m_dragging && idea) {
        const QPointF p = designPos(idea);
        const double guideRight = kGuideLeft + kGuideWidth;
        // The idea's top left corner decides, not the pointer. Pool ideas start at 646, right of
        // the limit of 641, so a plain click there places nothing. An idea dropped elsewhere stays
        // where it was released and can be dragged again.
        if (p.y() > m_statementBottom && p.x() < guideRight) {
            const int k = idea->property("Tag").toInt();
            ++m_placed;
            m_lastPlaced = k;
            m_isPlaced[size_t(k)] = true;
            QWidget *mark = m_marks[size_t(k)];
            const int h = designHeight(idea);
            setDesignGeometry(mark, kGuideLeft - 25, m_nextSlot, 20, designHeight(mark));
            // The idea goes to the next free slot wherever in the column it was dropped, and the
            // slot then moves down by its height plus 1.
            setDesignGeometry(idea, kGuideLeft, m_nextSlot, kPartWidth, h);
            m_nextSlot += h + 1;
            // An idea is right when its number equals its turn: idea 2 is red if placed first and
            // green if placed second.
            kit::setFill(mark, m_placed == k ? kit::kCheckGreen : kit::kCheckRed);
        }
    }
    m_dragging = false;
}

bool TFTestOID_FMX::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (watched == Panel2) {
        if (t == QEvent::MouseMove)
            m_dragging = false; // the pointer reached bare Panel2
        return QWidget::eventFilter(watched, event);
    }
    // Painting, resizing and other events must go on to the editor, or it would stop working.
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto *idea = qobject_cast<RichEditor *>(static_cast<QWidget *>(watched)->parentWidget());
    if (!idea)
        return QWidget::eventFilter(watched, event);
    auto *me = static_cast<QMouseEvent *>(event);
    // Qt does not support exceptions leaving an event handler, so the drag code runs inside
    // guarded.
    guarded(this, [&] {
        if (t == QEvent::MouseButtonPress && me->button() == Qt::LeftButton)
            MDown(idea, me->globalPosition());
        else if (t == QEvent::MouseMove)
            MMove(me->globalPosition());
        else if (t == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton)
            MUp(idea);
    });
    // Consumes the mouse event, so the editor does not act on it as well; this includes presses of
    // other buttons.
    return true;
}
