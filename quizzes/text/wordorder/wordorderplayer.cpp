#include "wordorderplayer.h"

#include "wordorderformat.h"
#include "quizzes/text/common/creatorkit.h"
#include "shared/core/paths.h"
#include "shared/core/random.h"
#include "shared/core/textfile.h"
#include "shared/ui/messages.h"

#include <QGraphicsScene>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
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
        const QPolygonF shape = item->mapToScene(item->boundingRect());
        region += QRegion(shape.toPolygon());
    }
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
    const int w = width();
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
    StatusBar1->setGeometry(0, height() - 60, w, 60);
    m_layer->setGeometry(rect());
    m_layer->updateMask();
}

void TFOrdCuvProp::setYMax()
{
    m_yMax = Panel1->y() + Panel1->height();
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
            const int left = zant::Random(width() - 120);
            const int top = m_yMax + zant::Random(int(std::lround(statusTop - m_yMax - 25)));
            t->setPosition(QPointF(left, top));
        }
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
    m_layer->updateMask();
}

void TFOrdCuvProp::Button3Click()
{
    for (int i = 0; i < m_ntc; ++i)
        lbls[size_t(i)]->setRotationAngle(0);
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
    m_layer->updateMask();
}

void TFOrdCuvProp::Button6Click()
{
    // A font keeps at least 2 pixels.
    const int size = qMax(2, Memo2->font().pixelSize() - 2);
    Memo2->setFont(pixelFont(size));
    for (Tile *t : lbls)
        t->setFont(pixelFont(size));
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
