#include "wordorderplayer.h"

#include "wordorderformat.h"
#include "quizzes/text/common/creatorkit.h"
#include "shared/core/paths.h"
#include "shared/core/random.h"
#include "shared/core/textfile.h"
#include "shared/ui/messages.h"
#include "shared/ui/screen.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPainterPath>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

QPointer<TFOrdCuvProp> FOrdCuvProp;

using zant::wordorder::kMaxWords;

namespace {
QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, int fontPx)
{
    QPushButton *b = zant::textquiz::makeButton(parent, name, text);
    if (fontPx > 0) {
        QFont f = b->font();
        f.setPixelSize(fontPx);
        b->setFont(f);
    }
    return b;
}

QFont pixelFont(int px)
{
    QFont f;
    f.setPixelSize(qMax(1, px));
    return f;
}
} // namespace

// ---- tiles ---------------------------------------------------------------------------------

QRectF TOrdTile::wordRect() const
{
    const qreal word = qMin(width(), QFontMetricsF(font()).horizontalAdvance(text()) + 4);
    return QRectF((width() - word) / 2, 0, word, height());
}

QPainterPath TOrdTile::shape() const
{
    QPainterPath path;
    path.addRect(wordRect());
    return path;
}

// ---- tile layer ---------------------------------------------------------------------------

TOrdTileLayer::TOrdTileLayer(TFOrdCuvProp *owner)
    : LabCanvas(owner)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("TileLayer"));
    setBackgroundBrush(owner->palette().window());
    setMouseTracking(true);
}

void TOrdTileLayer::updateMask()
{
    QRegion region;
    for (QGraphicsItem *item : scene()->items()) {
        if (!item->isVisible())
            continue;
        region += QRegion(item->mapToScene(item->shape()).toFillPolygon().toPolygon());
    }
    // The buttons stay above the tiles: a tile dragged over one never hides it.
    for (const QRect &button : m_owner->buttonRects())
        region -= button;
    // What the tiles leave must be painted again by the controls under it. Qt repaints
    // only the window's own background there: an opaque control (the answer line)
    // would keep the tile's picture, a ghost copy of the tile.
    repaintUnder(m_shown - region);
    m_shown = region;
    if (region.isEmpty()) {
        hide();
        return;
    }
    setMask(region);
    show();
    raise();
}

void TOrdTileLayer::repaintUnder(const QRegion &uncovered)
{
    QWidget *window = parentWidget();
    if (uncovered.isEmpty() || !window)
        return;
    const QRegion inWindow = uncovered.translated(pos());
    window->update(inWindow);
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w == this || isAncestorOf(w) || !w->isVisible())
            continue;
        const QRegion own = inWindow.translated(-w->mapTo(window, QPoint(0, 0))) & w->rect();
        if (!own.isEmpty())
            w->update(own);
    }
}

void TOrdTileLayer::mousePressEvent(QMouseEvent *event)
{
    zant::guarded(this, [&] {
        auto *tile = dynamic_cast<TFOrdCuvProp::Tile *>(itemAt(event->position().toPoint()));
        if (tile && event->button() == Qt::LeftButton)
            m_owner->MDN(tile, event->globalPosition());
    });
}

void TOrdTileLayer::mouseMoveEvent(QMouseEvent *event)
{
    zant::guarded(this, [&] { m_owner->MMV(event->globalPosition()); });
}

void TOrdTileLayer::mouseReleaseEvent(QMouseEvent *event)
{
    zant::guarded(this, [&] {
        if (event->button() != Qt::LeftButton)
            return;
        auto *tile = dynamic_cast<TFOrdCuvProp::Tile *>(itemAt(event->position().toPoint()));
        m_owner->MUP(tile);
    });
}

// ---- window -------------------------------------------------------------------------------

TFOrdCuvProp::TFOrdCuvProp(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FOrdCuvProp"));
    setWindowTitle(QStringLiteral("Test: Ordonare Cuvinte în propoziții (*.ocpx)"));
    resize(844, 438);
    buildForm();

    Button8->hide();
    Button9->hide();
    Button2->hide();
    m_rotC = 0;
    FSize = 18;
    Memo2->setPlainText(QStringLiteral(" "));
    Label1->clear();
    setYMax();
}

void TFOrdCuvProp::buildForm()
{
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    Button10 = makeButton(ToolBar1, "Button10", QStringLiteral("Reset "), 16);
    Button1 = makeButton(ToolBar1, "Button1", QStringLiteral("Verificare"), 16);
    Label1 = new QLabel(ToolBar1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(pixelFont(18));
    Button8 = makeButton(ToolBar1, "Button8", QStringLiteral("Help"), 16);
    Button4 = makeButton(ToolBar1, "Button4", QStringLiteral(" X "), 0);
    Button2 = makeButton(ToolBar1, "Button2", QStringLiteral("Resetare"), 0);
    Button9 = makeButton(ToolBar1, "Button9", QStringLiteral("Deschide"), 0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    Label2 = new QLabel(Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Panel3 = new QWidget(Panel1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Memo2 = new QPlainTextEdit(Panel1);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setFont(pixelFont(18));
    Memo2->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    StatusBar1 = new QWidget(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    Button6 = makeButton(StatusBar1, "Button6", QStringLiteral("Z-"), 16);
    Button5 = makeButton(StatusBar1, "Button5", QStringLiteral("Z+"), 16);
    Button7 = makeButton(StatusBar1, "Button7", QStringLiteral("Rot -45..45"), 16);
    Button3 = makeButton(StatusBar1, "Button3", QStringLiteral("Rot 0"), 16);
    Button6->setGeometry(8, 12, 60, 36);
    Button5->setGeometry(74, 12, 60, 36);
    Button7->setGeometry(150, 12, 130, 36);
    Button3->setGeometry(286, 12, 80, 36);

    // The file's lines, out of sight.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 5000, 200, 50);

    m_layer = new TOrdTileLayer(this);
    for (int i = 0; i < kTiles; ++i) {
        auto *t = new Tile(QStringLiteral(" "));
        t->setObjectName(QStringLiteral("lbls%1").arg(i));
        t->setFont(pixelFont(22));
        t->setSize(QSizeF(500, t->height()));
        t->setPosition(QPointF(-600, 0));
        t->setCursor(Qt::PointingHandCursor);
        t->hide();
        m_layer->labScene()->addItem(t);
        lbls[size_t(i)] = t;

        auto *rb = new QRadioButton(Panel3);
        rb->setObjectName(QStringLiteral("rbs%1").arg(i));
        rb->move(-5000, 5);
        rbs[size_t(i)] = rb;
    }
    m_layer->hide();

    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(ToolBar1), Panel1, Panel3,
                       static_cast<QWidget *>(Memo2->viewport()), StatusBar1, Memo1->viewport()})
        w->installEventFilter(this);

    connect(Button10, &QPushButton::clicked, this, &TFOrdCuvProp::Button10Click);
    connect(Button1, &QPushButton::clicked, this, &TFOrdCuvProp::Button1Click);
    connect(Button8, &QPushButton::clicked, this, &TFOrdCuvProp::Button8Click);
    connect(Button7, &QPushButton::clicked, this, &TFOrdCuvProp::Button7Click);
    connect(Button3, &QPushButton::clicked, this, &TFOrdCuvProp::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &TFOrdCuvProp::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TFOrdCuvProp::Button6Click);
    connect(Button4, &QPushButton::clicked, this, &TFOrdCuvProp::Button4Click);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
}

void TFOrdCuvProp::resizeEvent(QResizeEvent *)
{
    // The window's area, or its scrolled content on a screen too small for it.
    const QSize area = zant::layoutArea(this);
    const int w = area.width();
    ToolBar1->setGeometry(0, 0, w, 48);
    Button10->setGeometry(6, 6, 90, 36);
    Button1->setGeometry(102, 6, 120, 36);
    Label1->move(232, 10);
    Label1->adjustSize();
    Button4->setGeometry(w - 50, 6, 44, 36);
    Button8->setGeometry(w - 130, 6, 74, 36);
    Panel1->setGeometry(0, 48, w, 136);
    Label2->setGeometry(8, 0, w - 16, 23);
    Panel3->setGeometry(0, 23, w, 41);
    Memo2->setGeometry(0, 64, w, 136 - 64);
    StatusBar1->setGeometry(0, area.height() - 60, w, 60);
    m_layer->setGeometry(QRect(QPoint(0, 0), area));
    m_layer->updateMask();
}

void TFOrdCuvProp::setYMax()
{
    m_yMax = Panel1->y() + Panel1->height();
}

QList<QRect> TFOrdCuvProp::buttonRects() const
{
    QList<QRect> rects;
    for (const QPushButton *b : {Button10, Button1, Button8, Button4, Button6, Button5, Button7, Button3}) {
        if (b->isVisibleTo(this))
            rects << QRect(m_layer->mapFromGlobal(b->mapToGlobal(QPoint(0, 0))), b->size());
    }
    return rects;
}

void TFOrdCuvProp::keepTilesUsable()
{
    const QSize window = zant::layoutArea(this);
    const QRectF area(0, m_yMax, window.width(), window.height() - m_yMax);
    QList<QRectF> buttons;
    for (const QRect &r : buttonRects())
        buttons << QRectF(r).adjusted(-2, -2, 2, 2);
    QList<QPolygonF> placed;
    auto clear = [&](const QPolygonF &word, qreal top) {
        const QRectF box = word.boundingRect();
        // The tile's top stays below the answer panel: a click on it never answers.
        if (top < m_yMax || !area.contains(box))
            return false;
        for (const QRectF &b : buttons)
            if (box.intersects(b) && word.intersects(QPolygonF(b)))
                return false;
        for (const QPolygonF &other : placed)
            if (box.intersects(other.boundingRect()) && word.intersects(other))
                return false;
        return true;
    };
    constexpr qreal kStep = 6;
    const int rings = int(std::ceil(qMax(area.width(), area.height()) / kStep)) + 1;
    for (int i = 0; i < kTiles; ++i) {
        Tile *t = lbls[size_t(i)];
        if (!t->isVisible())
            continue;
        const QPolygonF here = t->wordOnWindow();
        if (!clear(here, t->position().y())) {
            // The nearest clear place, ring by ring around the tile's own.
            bool found = false;
            for (int r = 1; r <= rings && !found; ++r) {
                QList<QPoint> ring;
                for (int k = -r; k <= r; ++k) {
                    ring << QPoint(k, -r) << QPoint(k, r);
                    if (qAbs(k) != r)
                        ring << QPoint(-r, k) << QPoint(r, k);
                }
                std::stable_sort(ring.begin(), ring.end(), [](const QPoint &a, const QPoint &b) {
                    return QPoint::dotProduct(a, a) < QPoint::dotProduct(b, b);
                });
                for (const QPoint &d : ring) {
                    const QPointF shift = QPointF(d) * kStep;
                    if (clear(here.translated(shift), t->position().y() + shift.y())) {
                        t->setPosition(t->position() + shift);
                        found = true;
                        break;
                    }
                }
            }
            if (!found) {
                // No clear place is left: the tile at least stays in sight.
                const QRectF box = here.boundingRect();
                const qreal dx = qMax(area.left() - box.left(), qMin(0.0, area.right() - box.right()));
                const qreal dy = qMax(qMax(area.top() - box.top(), m_yMax - t->position().y()),
                                      qMin(0.0, area.bottom() - box.bottom()));
                t->setPosition(t->position() + QPointF(dx, dy));
            }
        }
        placed << t->wordOnWindow();
    }
}

void TFOrdCuvProp::readProps()
{
    const zant::wordorder::WordOrderQuiz quiz = zant::wordorder::readQuiz(m_lines);
    props = quiz.sentences;
    m_np = int(props.size());
    Label2->setText(quiz.statement);
}

void TFOrdCuvProp::Button2Click(QObject *)
{
    zant::guarded(this, [&] {
        // Read first: a file that cannot be read leaves the window as it was.
        const QStringList lines =
            zant::wordorder::readOcpx(zant::readWhole(zant::resolveCase(ffile)));
        Button10->setEnabled(true);
        setYMax();
        Button8->hide();
        Label1->show();
        m_lines = lines;
        Memo1->setPlainText(lines.join(QLatin1Char('\n')));
        for (Tile *t : lbls) {
            t->setText(QString());
            t->setSize(QSizeF(300, t->height()));
            t->setRotationAngle(0);
            t->hide();
        }
        readProps();
        Label1->clear();
        Memo2->setPlainText(QStringLiteral(" "));
        for (int i = 0; i < kTiles; ++i) {
            QRadioButton *rb = rbs[size_t(i)];
            if (i < m_np) {
                rb->setText(QStringLiteral("P%1").arg(i + 1));
                rb->adjustSize();
                rb->move(50 * i + 5, 5);
                rb->show();
            } else {
                rb->move(-5000, 5);
            }
        }
        if (m_np > 0)
            rbs[0]->setChecked(true);
        m_layer->updateMask();
    });
}

void TFOrdCuvProp::Button10Click()
{
    zant::guarded(this, [&] {
        Memo2->clear();
        Button8->hide();
        Label1->setText(QString());
        Label1->show();
        setYMax();
        for (QRadioButton *rb : rbs)
            rb->hide();
        readProps();
        for (int i = 0; i < m_np; ++i)
            rbs[size_t(i)]->show();
        if (m_np == 0) {
            // No sentence to lay out.
            for (Tile *t : lbls)
                t->hide();
            m_ntc = 0;
            m_prop.clear();
            m_layer->updateMask();
            return;
        }
        int index = 0;
        for (int i = 0; i < m_np; ++i)
            if (rbs[size_t(i)]->isChecked())
                index = i;
        m_prop = props.at(index);
        m_vv = zant::wordorder::PropToCuv(m_prop);
        m_ntc = int(qMin<qsizetype>(m_vv.size(), kMaxWords));
        for (Tile *t : lbls)
            t->hide();
        const int statusTop = StatusBar1->y();
        for (int i = 0; i < m_ntc; ++i) {
            Tile *t = lbls[size_t(i)];
            t->show();
            t->bringToFront();
            t->setText(m_vv.at(i));
            t->setRotationAngle(0);
            const int left = zant::Random(zant::layoutArea(this).width() - 120);
            const int top = m_yMax + zant::Random(int(std::lround(statusTop - m_yMax - 25)));
            t->setPosition(QPointF(left, top));
        }
        keepTilesUsable();
        m_layer->updateMask();
    });
}

void TFOrdCuvProp::Button1Click()
{
    if (zant::wordorder::isCorrect(Memo2->toPlainText(), m_prop)) {
        Label1->setText(QStringLiteral("Corect"));
        Label1->setStyleSheet(QStringLiteral("color: #008000"));
    } else {
        Label1->setText(QStringLiteral("InCorect"));
        Label1->setStyleSheet(QStringLiteral("color: #FF0000"));
        ++m_ninc;
    }
    Label1->adjustSize();
    if (m_ninc >= 5) {
        Button8->show();
        Label1->hide();
    }
}

void TFOrdCuvProp::Button8Click()
{
    Memo2->setPlainText(m_prop);
    m_ninc = 0;
    Button8->hide();
}

void TFOrdCuvProp::Button7Click()
{
    for (int i = 0; i < m_ntc; ++i)
        lbls[size_t(i)]->setRotationAngle(zant::Random(88) - 44);
    keepTilesUsable();
    m_layer->updateMask();
}

void TFOrdCuvProp::Button3Click()
{
    for (int i = 0; i < m_ntc; ++i)
        lbls[size_t(i)]->setRotationAngle(0);
    keepTilesUsable();
    m_layer->updateMask();
}

void TFOrdCuvProp::Button5Click()
{
    const int size = Memo2->font().pixelSize() + 2;
    Memo2->setFont(pixelFont(size));
    for (Tile *t : lbls) {
        t->setFont(pixelFont(size));
        t->setSize(QSizeF(500, t->height()));
    }
    keepTilesUsable();
    m_layer->updateMask();
}

void TFOrdCuvProp::Button6Click()
{
    // A font keeps at least 2 pixels.
    const int size = qMax(2, Memo2->font().pixelSize() - 2);
    Memo2->setFont(pixelFont(size));
    for (Tile *t : lbls)
        t->setFont(pixelFont(size));
    keepTilesUsable();
    m_layer->updateMask();
}

void TFOrdCuvProp::Button4Click()
{
    hide();
}

void TFOrdCuvProp::MDN(Tile *tile, const QPointF &screenPos)
{
    m_cc = tile;
    m_pp = screenPos;
    m_b = true;
}

void TFOrdCuvProp::MMV(const QPointF &screenPos)
{
    if (!m_b || !m_cc)
        return;
    m_cc->setPosition(m_cc->position() + (screenPos - m_pp));
    m_pp = screenPos;
    m_layer->updateMask();
}

void TFOrdCuvProp::MUP(Tile *)
{
    if (m_b && m_cc && m_yMax > m_cc->position().y()) {
        Memo2->setPlainText(Memo2->toPlainText() + m_cc->text() + QLatin1Char(' '));
        m_cc->hide();
    }
    m_b = false;
    m_layer->updateMask();
}

void TFOrdCuvProp::mousePressEvent(QMouseEvent *event)
{
    m_b = false; // a click on the free area ends any drag
    QWidget::mousePressEvent(event);
}

bool TFOrdCuvProp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove && m_b)
        MMV(static_cast<QMouseEvent *>(event)->globalPosition());
    else if (event->type() == QEvent::MouseButtonPress && watched == Memo1->viewport())
        m_b = false;
    return QWidget::eventFilter(watched, event);
}
