/*
 * Loads a column-sorting quiz, lays it out, lets the student drag items onto columns and marks the
 * result. Button3Click reads the file and rebuilds every box; eventFilter then turns the mouse
 * events of the item boxes into ItemDown, ItemMove, ItemUp and ItemDblClick. Where an item sits is
 * recorded only by its parent widget: Panel1 for the pool, an entry of pnl for a column.
 * Button9Click walks the layouts of those areas and compares each item's home column, kept in its
 * object name, with the area's index. m_nqs2, q, pnl and R are rebuilt together, and the drop code
 * relies on their sizes agreeing.
 */
#include "columnsortplayer.h"

#include "columnsortformat.h"
#include "quizzes/text/common/creatorkit.h"
#include "shared/core/paths.h"
#include "shared/core/random.h"
#include "shared/kit/kitcore.h"
#include "shared/richedit/richeditor.h"
#include "shared/richdoc/richfragmentsdoc.h"
#include "shared/ui/messages.h"
#include "shared/ui/screen.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// Being a QPointer, it turns null by itself once the window is destroyed.
QPointer<TFTestSCC> FTestSCC;

using namespace zant;
using zant::columnsort::Reader;

namespace {
constexpr int kColumnWidth = 200;
constexpr int kAreaHeight = 2500;
constexpr QRgb kEven = 0xFFFAFAD2;
constexpr QRgb kOdd = 0xFFFFFFE0;
constexpr QRgb kAqua = 0xFF00FFFF;
constexpr QRgb kLime = 0xFF00FF00;
constexpr QRgb kHotPink = 0xFFFF69B4;
constexpr int kLastSpanOverhang = 50; // a drop span is 250 wide, a column 200
constexpr int kPoolMargin = 5; // between the pool and the window's edges
constexpr int kPoolGap = 6;    // between two items of the pool

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text)
{
    auto *btn = textquiz::makeButton(parent, name, text);
    QFont f = btn->font();
    f.setPixelSize(20);
    btn->setFont(f);
    return btn;
}

int contentHeight(RichEditor *e, int width)
{
    return kit::fitToContent(e, width);
}
} // namespace

// The colour is kept in the palette's Base role, where background() reads it back, so loading and
// checking both paint through here.
void TFTestSCC::VopsireRich(RichEditor *editor, QRgb colour)
{
    RichQuizDocument &d = editor->doc();
    for (int i = 0; i < d.count(); ++i)
        if (d.element(i).isTextRun())
            d.editElement(i).SetColorC(0);
    QPalette p = editor->palette();
    p.setColor(QPalette::Base, QColor::fromRgba(colour));
    editor->setPalette(p);
    editor->ClearSelection();
}

QRgb TFTestSCC::background(const RichEditor *editor)
{
    return editor->palette().color(QPalette::Base).rgba();
}

TFTestSCC::TFTestSCC(QWidget *parent)
    : TextQuizPlayer(zoomFactor(), parent)
{
    setObjectName(QStringLiteral("FTestSCC"));
    setWindowTitle(QStringLiteral("Test Sortare Cuvinte Coloane"));
    resize(1174, 537);
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    Button3 = makeButton(ToolBar1, "Button3", QStringLiteral("Resetare"));
    Button9 = makeButton(ToolBar1, "Button9", QStringLiteral("Verificare"));
    Button1 = makeButton(ToolBar1, "Button1", QStringLiteral("Zoom +"));
    Button2 = makeButton(ToolBar1, "Button2", QStringLiteral("Zoom -"));
    Button7 = makeButton(ToolBar1, "Button7", QStringLiteral("DeschideTest"));
    Button8 = makeButton(ToolBar1, "Button8", QStringLiteral("Resetare"));
    Button7->hide();
    Button8->hide();
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->installEventFilter(this);
    RichEdit3 = new RichEditor(Panel1);
    RichEdit3->setObjectName(QStringLiteral("RichEdit3"));
    QFont sf = RichEdit3->font();
    sf.setPixelSize(14);
    RichEdit3->setFont(sf);
    RichEdit3->hide();
    m_zoom.addPanel(Panel1);

    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(Button3); });
    connect(Button9, &QPushButton::clicked, this, &TFTestSCC::Button9Click);
    connect(Button1, &QPushButton::clicked, this, &TFTestSCC::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFTestSCC::Button2Click);
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(Button7); });
    connect(Button8, &QPushButton::clicked, this, &TFTestSCC::Button8Click);
}

void TFTestSCC::resizeEvent(QResizeEvent *)
{
    // The window's area, or its scrolled content on a screen too small for it.
    const QSize area = zant::layoutArea(this);
    int x = 4;
    int h = 32;
    for (QPushButton *btn : {Button3, Button9, Button1, Button2})
        h = qMax(h, btn->sizeHint().height());
    // Each button is as wide as its caption needs but at least 90, so translated or enlarged text
    // is not cut off. The hidden Button7 and Button8 get no place in the row.
    for (QPushButton *btn : {Button3, Button9, Button1, Button2}) {
        const int w = qMax(90, btn->sizeHint().width() + 10);
        btn->setGeometry(x, 4, w, h);
        x += w + 6;
    }
    const int top = qMax(40, h + 8);
    ToolBar1->setGeometry(0, 0, area.width(), top);
    // While zoomed, the panel may grow here but never shrinks below the size it already has; at
    // scale 1.0 the next statement fits it exactly to the space under the toolbar.
    Panel1->setGeometry(0, top, qMax(area.width(), Panel1->width()), qMax(area.height() - top, Panel1->height()));
    if (m_zoom.scale() == 1.0)
        Panel1->resize(area.width(), area.height() - top);
}

// Compares parents only, so it holds as long as ItemUp and ItemDblClick reparent an item whenever
// it changes place.
int TFTestSCC::columnOf(const RichEditor *item) const
{
    for (size_t i = 0; i < pnl.size(); ++i)
        if (item->parentWidget() == pnl[i])
            return int(i);
    return -1;
}

void TFTestSCC::freeBuild()
{
    // Items go first: one dropped on a column is a child of its area, so deleting the areas before
    // would delete it too and leave a dangling pointer in R to be deleted again. The unused null
    // slot of each row is harmless to delete.
    textquiz::deleteAll(R);
    textquiz::deleteAll(q);
    textquiz::deleteAll(pnl);
}

// Loading and resetting are the same work: both read the file again and build all boxes anew.
void TFTestSCC::Button7Click(QObject *)
{
    Button3Click(this);
}

void TFTestSCC::Button3Click(QObject *)
{
    guarded(this, [&] {
        RichEdit3->show();
        // Read and check the file first: a file that cannot be read, or is not a
        // column-sorting quiz, leaves the previous quiz as it was.
        const int n = qMax(0, loadWork(columnsort::damagedFileMessage(), columnsort::readCount));
        b = false;
        // All positions below are in unscaled panel units; code that later reads a widget's
        // position has to divide it by the zoom scale, as ItemUp does.
        m_zoom.withDesignScale([&] {
            const int panelWidth = Panel1->width();
            RichEdit3->Clear();
            columnsort::readStatement(m_work, RichEdit3->doc(), Reader::Player);
            RichEdit3->setGeometry(0, 0, panelWidth, contentHeight(RichEdit3, panelWidth));
            // ItemUp indexes q and pnl up to m_nqs2, so the count has to change together with the
            // lists rebuilt below.
            m_nqs2 = n;
            freeBuild();
            // S is the lower edge of the statement; everything else is placed from it.
            const int S = RichEdit3->y() + RichEdit3->height();
            std::vector<PoolDraw> draws;
            for (int c = 0; c < n; ++c) {
                auto *area = new QWidget(Panel1);
                area->setObjectName(QStringLiteral("Pn%1").arg(c));
                auto *layout = new QVBoxLayout(area);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->setSpacing(0);
                layout->setAlignment(Qt::AlignTop);
                const QRgb colour = c % 2 == 1 ? kOdd : kEven;
                kit::setFill(area, colour);
                area->setGeometry(200 * c + 5, 0, kColumnWidth, kAreaHeight);
                area->show();
                pnl.push_back(area);

                auto *header = new RichEditor(Panel1);
                header->setObjectName(QStringLiteral("header%1").arg(c));
                header->setFrameShape(QFrame::NoFrame);
                columnsort::readHeader(m_work, c, header->doc(), Reader::Player);
                // Trimmed before the height is measured, since contentHeight fits the box to what
                // the document holds at that moment.
                trimRC(header->doc());
                header->setGeometry(200 * c + 5, S + 5, kColumnWidth, contentHeight(header, kColumnWidth));
                VopsireRich(header, colour);
                header->show();
                header->raise();
                q.push_back(header);

                // The row has 11 places but only the first kItemSlots are filled; the last stays
                // null, hence the null test when the items are raised.
                std::array<RichEditor *, 11> row{};
                for (int j = 0; j < columnsort::kItemSlots; ++j) {
                    auto *it = new RichEditor(Panel1);
                    // The name carries the right answer: the digit after "Re" is the item's own
                    // column, which Button9Click reads back. "Re3_7" is item 7 of column 3. One
                    // digit is enough because the count is read as a single character, so c is at
                    // most 8.
                    it->setObjectName(QStringLiteral("Re%1_%2").arg(c).arg(j));
                    textquiz::makeStill(it);
                    it->setFrameShape(QFrame::NoFrame);
                    // The mouse events of a scrolling editor arrive at its viewport, so the filter
                    // sits there and eventFilter goes up to the editor.
                    it->viewport()->installEventFilter(this);
                    it->viewport()->setCursor(Qt::PointingHandCursor);
                    columnsort::readItem(m_work, c, j, it->doc(), Reader::Player);
                    const bool shown = columnsort::isShownItem(it->doc());
                    const int top = S + 5 + Random(500);
                    const int left = 200 * n + Random(250) + 10;
                    it->setGeometry(left, top, kColumnWidth, contentHeight(it, kColumnWidth));
                    VopsireRich(it, kAqua);
                    it->setVisible(shown);
                    // Empty slots keep a hidden editor, so item(c, j) is valid for each slot, but
                    // they stay out of the draws and take no room in the pool.
                    if (shown)
                        draws.push_back({it, QPoint(left, top)});
                    row[size_t(j)] = it;
                }
                R.push_back(row);
            }
            // The areas were created at y 0; now that the header heights are known, each goes
            // right under its own header. With S = 100 and a header 30 high, the header stands at
            // 105 and the area at 136.
            for (int c = 0; c < n; ++c) {
                q[size_t(c)]->move(q[size_t(c)]->x(), S + 5);
                pnl[size_t(c)]->move(pnl[size_t(c)]->x(), q[size_t(c)]->y() + q[size_t(c)]->height() + 1);
            }
            // Areas and headers of later columns were created after the items of earlier ones and
            // would otherwise cover them while they are dragged.
            for (auto &row : R)
                for (RichEditor *e : row)
                    if (e)
                        e->raise();
            // The pool starts beyond the strip where a drop still counts for the last
            // column, so that an item merely clicked there stays in the pool.
            layoutPool(QPoint(200 * n + 10 + kLastSpanOverhang, S + 5), draws);
        });
    });
}

void TFTestSCC::layoutPool(const QPoint &topLeft, const std::vector<PoolDraw> &draws)
{
    // The items of the pool stand in the order of their random draws, top down in
    // columns right of the column areas, inside the part of the panel in view and
    // none covering another.
    const double s = m_zoom.scale();
    const int visibleWidth = int(width() / s);
    const int visibleHeight = int((height() - Panel1->y()) / s);
    // The corners of a QRect built from two points are inclusive, hence the extra -1. At scale 1
    // in a window 1174 wide, the last pixel of the pool is 1168, which leaves 5 free.
    const QRect pool(topLeft, QPoint(visibleWidth - kPoolMargin - 1, visibleHeight - kPoolMargin - 1));
    stackPool(pool, draws, kPoolGap);
}

// Only items lying in a column's layout are painted; those in the pool keep their colour. A
// verdict colour stays on an item that is taken out again, until the next check or reset.
void TFTestSCC::Button9Click()
{
    for (size_t i = 0; i < pnl.size(); ++i) {
        auto *layout = pnl[i]->layout();
        for (int k = 0; k < layout->count(); ++k) {
            auto *it = qobject_cast<RichEditor *>(layout->itemAt(k)->widget());
            if (!it)
                continue;
            const QString name = it->objectName();
            // An item named "Re3_7" turns lime in area 3 and hot pink in any other.
            const bool own = name.size() > 2 && name.at(2).digitValue() == int(i);
            VopsireRich(it, own ? kLime : kHotPink);
        }
    }
}

void TFTestSCC::Button1Click()
{
    m_zoom.step(+0.1);
}

void TFTestSCC::Button2Click()
{
    m_zoom.step(-0.1);
}

// Remembers the point of the item that was grabbed; ItemMove keeps that point under the pointer.
void TFTestSCC::ItemDown(RichEditor *item, QPointF pos)
{
    b = true;
    m_press = pos;
    item->raise();
}

void TFTestSCC::ItemMove(RichEditor *item, QPointF pos)
{
    // An item already in a column is held by its layout and cannot be dragged; it has to be taken
    // out by a double click first.
    if (!b || item->parentWidget() != Panel1)
        return;
    const QPointF d = pos - m_press;
    // m_press is not updated, because pos is relative to the item, which moves along. Pressed at x
    // 10 with the pointer now at 14, the item moves by 4 and the pointer is at 10 in it again.
    item->move(item->x() + qRound(d.x()), item->y() + qRound(d.y()));
}

// Judges the drop by the item's left edge, not by the pointer, and leaves the item where it is
// when no column matches.
void TFTestSCC::ItemUp(RichEditor *item)
{
    if (item->parentWidget() == Panel1) {
        const double x = item->x() / m_zoom.scale();
        const int n = m_nqs2;
        int target = -1;
        if (x < 250.0 * n) {
            for (int i = 0; i < n; ++i) {
                const double L = q[size_t(i)]->x() / m_zoom.scale();
                // Spans are 250 wide but columns only 200 apart, so neighbours overlap and the
                // later column wins: x = 220 lies in 5..255 and in 205..455 and gives column 1.
                // With three columns the last span ends at 655, just short of the pool's start at
                // 660.
                if (L < x && x < L + 250)
                    target = i;
            }
        }
        if (target >= 0) {
            QWidget *area = pnl[size_t(target)];
            item->setFixedHeight(item->height()); // lined up at its own height
            item->setParent(area);
            area->layout()->addWidget(item);
            // Changing the parent hides a widget, so it must be shown again.
            item->show();
        }
    }
    b = false;
}

void TFTestSCC::ItemDblClick(RichEditor *item)
{
    const int col = columnOf(item);
    // Taken before the parent changes, since setParent moves the widget to (0, 0).
    const QPoint place = item->pos();
    if (col >= 0)
        pnl[size_t(col)]->layout()->removeWidget(item);
    setWindowTitle(item->objectName() + QStringLiteral("   ") +
                   (col >= 0 ? QStringLiteral("Pn%1").arg(col) : QStringLiteral("Panel1")));
    const int h = item->height();
    // Lifts the fixed height ItemUp set, so that the box can be sized freely again.
    item->setMinimumHeight(0);
    item->setMaximumHeight(QWIDGETSIZE_MAX);
    item->resize(250, h);
    b = false;
    if (col >= 0) {
        // Back onto the panel at the same coordinates, now counted on the panel.
        item->setParent(Panel1);
        // An item at the left edge of its area lands at x 0, outside the first span, which starts
        // after 5; the release that ends the double click therefore does not drop it back.
        item->move(place);
        item->show();
    }
}

// Watches Panel1 and the viewports of the items. Events of the panel only end a drag and travel
// on.
bool TFTestSCC::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (watched == Panel1) {
        if (t == QEvent::MouseMove || t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
            t == QEvent::MouseButtonDblClick)
            b = false;
        return QWidget::eventFilter(watched, event);
    }
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease &&
        t != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    auto *item = qobject_cast<RichEditor *>(static_cast<QWidget *>(watched)->parentWidget());
    if (!item)
        return QWidget::eventFilter(watched, event);
    auto *me = static_cast<QMouseEvent *>(event);
    guarded(this, [&] {
        if (t == QEvent::MouseButtonPress && me->button() == Qt::LeftButton)
            ItemDown(item, me->position());
        else if (t == QEvent::MouseMove)
            ItemMove(item, me->position());
        else if (t == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton)
            ItemUp(item);
        else if (t == QEvent::MouseButtonDblClick)
            ItemDblClick(item);
    });
    // Swallowed, so the editor itself never places a caret or selects text, not even for buttons
    // that trigger no handler.
    return true;
}

