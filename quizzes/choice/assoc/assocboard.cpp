/*
 * Creates the rows of an association board, lays them out and follows the user's drags. build
 * makes the controls and connects each right circle to MDown, MMove and MUp. On release CinredA
 * snaps the circle onto a right item and gives it that item's name as a tag, then Dline redraws
 * the line and joins both circles' tags on it, and check colours the line from that text. Controls
 * are held in QPointers, so one that has been deleted elsewhere reads as null and is skipped.
 */
#include "quizzes/choice/assoc/assocboard.h"

#include "shared/richedit/richeditor.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QPainter>
#include <QSplitter>

namespace zant::choice {

using instruments::LabItem;

TCircle::TCircle(QGraphicsItem *parent) : LabItem(parent)
{
    setSize(QSizeF(kCircleSize, kCircleSize));
}

void TCircle::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(Qt::white);
    // The half pixel inset keeps the 1 wide outline inside the item's box, where it is not cut
    // off.
    painter->drawEllipse(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5));
}

TLine::TLine(QGraphicsItem *parent) : LabItem(parent)
{
    // A line starts with no length and stays invisible until Dline gives it one.
    setSize(QSizeF(0, kLineHeight));
    setRotationCenter(QPointF(0, 0.5));
    setHitTest(false);
    setAcceptHoverEvents(true); // the hint
}

void TLine::setStrokeColour(QRgb argb)
{
    m_stroke = argb;
    update();
}

void TLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // A collapsed line draws nothing; otherwise a dot could show at the left circle.
    if (width() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // Flat caps end the stroke exactly at the line's length; square or round ones would stick out
    // past it.
    painter->setPen(QPen(QColor::fromRgba(m_stroke), kLineStroke, Qt::SolidLine, Qt::FlatCap));
    painter->drawLine(QPointF(0, kLineStroke / 2), QPointF(width(), kLineStroke / 2));
}

// The controls live in the scene and not in the board, so they have to be freed here. This also
// ends the connections whose lambdas point to this board.
AssocBoard::~AssocBoard()
{
    clear();
}

void AssocBoard::clear()
{
    // The drag is dropped first, so no handler works on a circle that is about to go.
    b = false;
    cc = nullptr;
    // Deleting a proxy also deletes the editor inside it, so reds and redd are only emptied below
    // and never deleted themselves.
    for (auto *list : {&redsItem, &reddItem})
        for (const auto &p : *list)
            delete p.data();
    for (auto *list : {&crs, &crd})
        for (const auto &p : *list)
            delete p.data();
    for (const auto &p : lns)
        delete p.data();
    reds.clear();
    redd.clear();
    redsItem.clear();
    reddItem.clear();
    crs.clear();
    crd.clear();
    lns.clear();
}

// sizes must be set before this call, since placeRow reads it for each row. prepare may be empty.
void AssocBoard::build(instruments::LabCanvas *panel, int rows,
                       const std::function<void(int, RichEditor *, RichEditor *)> &prepare)
{
    clear();
    nit = rows;
    QGraphicsScene *scene = panel->labScene();
    for (int i = 0; i < rows; ++i) {
        auto *left = new RichEditor;
        left->setObjectName(QStringLiteral("Rs%1").arg(i));
        auto *right = new RichEditor;
        right->setObjectName(QStringLiteral("Rd%1").arg(i));
        // The items take the board's sizes, however small.
        left->setMinimumSize(1, 1);
        right->setMinimumSize(1, 1);
        // The editors are made without a parent because a scene takes only top-level widgets; the
        // proxy then owns its editor.
        QGraphicsProxyWidget *lp = scene->addWidget(left);
        QGraphicsProxyWidget *rp = scene->addWidget(right);
        lp->setZValue(0);
        rp->setZValue(-1); // sent to the back
        reds.push_back(left);
        redd.push_back(right);
        redsItem.push_back(lp);
        reddItem.push_back(rp);

        auto *cl = new TCircle;
        cl->setObjectName(QStringLiteral("crs%1").arg(i));
        // The left tag is fixed for the life of the circle. The right circle gets its tag in
        // CinredA, when it is dropped on an item.
        cl->TagString = QStringLiteral("Rs%1").arg(i);
        cl->setHitTest(false);
        cl->setZValue(2);
        auto *cr = new TCircle;
        cr->setObjectName(QStringLiteral("crd%1").arg(i));
        cr->setZValue(3); // brought to the front
        auto *ln = new TLine;
        ln->setObjectName(QStringLiteral("lns%1").arg(i));
        ln->setZValue(1);
        scene->addItem(cl);
        scene->addItem(cr);
        scene->addItem(ln);
        crs.push_back(cl);
        crd.push_back(cr);
        lns.push_back(ln);
        // Placing comes before prepare, so the callback finds the editors at their final size.
        placeRow(i, i);
        if (prepare)
            prepare(i, left, right);

        // The circle is the context object, so the connection ends with it. Scene positions are
        // used because the circle moves under the pointer, which would upset positions measured
        // from the circle itself.
        QObject::connect(cr, &LabItem::mousePressed, cr, [this, cr](Qt::MouseButton, Qt::KeyboardModifiers, QPointF) {
            MDown(cr, cr->lastScenePos());
        });
        QObject::connect(cr, &LabItem::mouseMoved, cr, [this, cr](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF) {
            MMove(cr->lastScenePos());
        });
        QObject::connect(cr, &LabItem::mouseReleased, cr,
                         [this, cr](Qt::MouseButton, Qt::KeyboardModifiers, QPointF) { MUp(cr); });
    }
}

// i picks the controls and rightRow the place of the right item. Both circles get the same
// position, so the right one covers the left until it is dragged away.
void AssocBoard::placeRow(int i, int rightRow)
{
    const size_t k = size_t(i);
    if (redsItem[k])
        redsItem[k]->setGeometry(leftItemRect(sizes, i));
    if (reddItem[k])
        reddItem[k]->setGeometry(rightItemRect(sizes, rightRow));
    const QPointF c = leftCirclePos(sizes, i);
    if (crs[k])
        crs[k]->setPosition(c);
    if (crd[k])
        crd[k]->setPosition(c);
    if (lns[k]) {
        lns[k]->setSize(QSizeF(0, kLineHeight));
        lns[k]->setRotationCenter(QPointF(0, 0.5));
        // The line's box starts on the left circle's centre.
        lns[k]->setPosition(c + QPointF(kCircleSize / 2, kCircleSize / 2));
    }
}

void AssocBoard::relayout()
{
    // Passing i twice puts each right item back beside its left one and so undoes a shuffle.
    for (int i = 0; i < int(lns.size()); ++i)
        placeRow(i, i);
}

void AssocBoard::shuffle()
{
    // xx[k] is the new place of right item k, counted from 0.
    const std::vector<int> xx = RndArrayOfInteger(0, nit - 1);
    for (int i = 0; i < int(lns.size()) && i < int(xx.size()); ++i) {
        const size_t k = size_t(i);
        if (reddItem[k]) {
            QRectF r = reddItem[k]->geometry();
            // Only the height changes: with sizes.h = 60 and xx[k] = 2 the top moves to 125. The
            // editor keeps its object name, so a tag still tells which item it is wherever it
            // stands.
            r.moveTop(xx[k] * sizes.h + 5);
            reddItem[k]->setGeometry(r);
        }
        if (crd[k] && crs[k]) {
            crd[k]->setPosition(crs[k]->position());
            if (m_style == SnapStyle::Player)
                crd[k]->setCursor(Qt::PointingHandCursor);
        }
        if (lns[k]) {
            lns[k]->setSize(QSizeF(0, kLineHeight));
            if (m_style == SnapStyle::Player)
                lns[k]->setStrokeColour(0xFF000000);
        }
    }
}

void AssocBoard::check()
{
    // The verdict rests on the text that Dline wrote, such as Rs2:Rd0, and not on where the
    // circles lie.
    for (const auto &ln : lns)
        if (ln)
            ln->setStrokeColour(lineMatches(ln->TagString) ? 0xFF008000 : 0xFFFF0000);
}

// Remembers the pointer and not the circle's corner, so the circle can be gripped at any point
// without jumping.
void AssocBoard::MDown(TCircle *circle, QPointF scenePos)
{
    cc = circle;
    circle->bringToFront();
    sxp = scenePos.x();
    syp = scenePos.y();
    b = true;
}

void AssocBoard::MMove(QPointF scenePos)
{
    if (!b || !cc)
        return;
    // The circle moves by the step since the last event: a pointer going from 100 to 108 shifts it
    // by 8. Storing the new position right after keeps that step from being added twice.
    cc->setPosition(cc->position() + QPointF(scenePos.x() - sxp, scenePos.y() - syp));
    sxp = scenePos.x();
    syp = scenePos.y();
    const int i = row(cc);
    if (i >= 0)
        Dline(crs[size_t(i)], cc, lns[size_t(i)]);
}

void AssocBoard::MUp(TCircle *circle)
{
    // Any release ends the drag: the pressed circle holds the pointer until it is let go.
    b = false;
    // Each right editor is offered the circle; CinredA acts on the one it snaps onto.
    for (const auto &e : redd)
        CinredA(circle, e);
    const int i = cc ? row(cc) : -1;
    // Drawn after the snap, so the line ends at the final position and picks up the new tag.
    if (i >= 0)
        Dline(crs[size_t(i)], cc, lns[size_t(i)]);
    if (afterDrop)
        afterDrop();
}

// Returns true if the circle was snapped and tagged. A null argument, an editor that is not in
// redd or a deleted item gives false and leaves the circle alone.
bool AssocBoard::CinredA(TCircle *circle, RichEditor *editor)
{
    if (!circle || !editor)
        return false;
    // The editor's index also finds its proxy, because redd and reddItem are filled together. A
    // failed search gives redd.size(), which the next test catches.
    const int i = int(std::find(redd.begin(), redd.end(), editor) - redd.begin());
    if (i >= int(redd.size()) || !reddItem[size_t(i)])
        return false;
    const QRectF r = reddItem[size_t(i)]->geometry();
    if (!snapsOnto(circle->position(), r))
        return false;
    circle->setPosition(snappedPos(r, m_style));
    circle->TagString = editor->objectName();
    return true;
}

void AssocBoard::Dline(TCircle *c1, TCircle *c2, TLine *line)
{
    if (!c1 || !c2 || !line)
        return;
    // Corners serve as well as centres here, since both circles have the same size. The start of
    // the line is not set, as placeRow has already put it on the left circle.
    const LineGeometry g = lineBetween(c1->position(), c2->position());
    line->setRotationAngle(g.angle);
    line->setSize(QSizeF(g.length, kLineHeight));
    // Circles tagged Rs0 and Rd2 give Rs0:Rd2. Before the first drop the right part is empty,
    // which leaves Rs0: on the line.
    line->TagString = c1->TagString + QLatin1Char(':') + c2->TagString;
    line->setToolTip(line->TagString);
}

QRectF AssocBoard::editorRect(int i, bool right) const
{
    const auto &items = right ? reddItem : redsItem;
    // An index out of range or a deleted item gives an empty rectangle.
    return i >= 0 && i < int(items.size()) && items[size_t(i)] ? items[size_t(i)]->geometry() : QRectF();
}

// Only right circles are searched, and -1 means no match. Callers test for null first, since a
// null pointer would match a row whose circle has been deleted.
int AssocBoard::row(const TCircle *circle) const
{
    for (size_t i = 0; i < crd.size(); ++i)
        if (crd[i] == circle)
            return int(i);
    return -1;
}

StatementOverBoard statementOverBoard(QWidget *window, QWidget *parent, int boardHeight)
{
    StatementOverBoard v;
    v.splitter = new QSplitter(Qt::Vertical, parent);
    v.splitter->setObjectName(QStringLiteral("Splitter1"));
    v.statement = new RichEditor;
    v.statement->setObjectName(QStringLiteral("red1"));
    QFont f = v.statement->font();
    f.setPixelSize(14);
    v.statement->setFont(f);
    v.canvas = new instruments::LabCanvas;
    v.canvas->setObjectName(QStringLiteral("Panel3"));
    // The colour is read once here; a later palette change of the window does not reach the
    // canvas.
    v.canvas->setBackgroundBrush(window->palette().window());
    // Both widgets are made without a parent and pass to the splitter here. The order counts: the
    // canvas becomes index 1, which the stretch factor below refers to.
    v.splitter->addWidget(v.statement);
    v.splitter->addWidget(v.canvas);
    v.splitter->setStretchFactor(1, 1);
    v.splitter->setSizes({64, boardHeight});
    return v;
}

} // namespace zant::choice
