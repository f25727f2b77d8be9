#pragma once
// The board the association creator and player share, on the lab canvas: per row a left
// and a right rich editor (proxied into the scene), a left circle, a right circle that the
// user drags onto a right item, and a line that follows it from the left circle. The
// arithmetic is assocformat.h's; this class holds the controls and the drag.

#include "quizzes/choice/assoc/assocformat.h"
#include "shared/instruments/labcanvas.h"

#include <QColor>
#include <QPointer>
#include <QRgb>

#include <functional>
#include <vector>

class QGraphicsProxyWidget;
class QSplitter;

namespace zant {
class RichEditor;
}

namespace zant::choice {

// A 10 x 10 circle with a tag (TCircle).
class TCircle : public instruments::LabItem {
    Q_OBJECT
public:
    explicit TCircle(QGraphicsItem *parent = nullptr);
    QString TagString;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};

// A line whose stroke runs along the top side of its 5 high box; its width is its length,
// its rotation angle its direction, turning about (0, 0.5) (TLine).
class TLine : public instruments::LabItem {
    Q_OBJECT
public:
    explicit TLine(QGraphicsItem *parent = nullptr);
    QString TagString;
    QRgb strokeColour() const { return m_stroke; }
    void setStrokeColour(QRgb argb);
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRgb m_stroke = 0xFF000000;
};

class AssocBoard {
public:
    explicit AssocBoard(SnapStyle style) : m_style(style) {}
    ~AssocBoard();

    // The board's numbers (nit, wreds, wredd, Hred, dItem); 0 before the first build.
    int nit = 0;
    BoardSizes sizes{0, 0, 0, 0};

    std::vector<QPointer<RichEditor>> reds, redd;
    std::vector<QPointer<QGraphicsProxyWidget>> redsItem, reddItem;
    std::vector<QPointer<TCircle>> crs, crd;
    std::vector<QPointer<TLine>> lns;

    // The drag: the circle being dragged, the last pointer position, a drag running.
    QPointer<TCircle> cc;
    double sxp = 0, syp = 0;
    bool b = false;

    // Run after a drop (the creator moves the focus).
    std::function<void()> afterDrop;

    // Frees every control of the board (wherever it stands) and empties the arrays.
    void clear();
    // Frees the old board and builds nit rows on panel with the present sizes; each
    // editor pair is handed to prepare (texts, handlers, contents) right after placing.
    void build(instruments::LabCanvas *panel, int rows,
               const std::function<void(int i, RichEditor *left, RichEditor *right)> &prepare);
    // Lays the rows out again from the present sizes, the right column unshuffled; the
    // circles and lines collapse on the left circles. Tags and texts stay.
    void relayout();
    // Shuffles the right column (RndArrayOfInteger); circles back, lines collapsed. The
    // player also turns the lines black and gives the right circles the hand cursor.
    void shuffle();
    // Colours every line green or red from its tag (the player's check).
    void check();

    // The drag handlers on a right circle; scenePos is the pointer's position.
    void MDown(TCircle *circle, QPointF scenePos);
    void MMove(QPointF scenePos);
    void MUp(TCircle *circle);
    bool CinredA(TCircle *circle, RichEditor *editor);
    void Dline(TCircle *c1, TCircle *c2, TLine *line);

    QRectF editorRect(int i, bool right) const;
    int row(const TCircle *circle) const;

private:
    void placeRow(int i, int rightRow);
    SnapStyle m_style;
};

// The statement over the board, as both windows show them: a vertical splitter `Splitter1`
// on parent holding the statement editor `red1` (14 px text) above the board's canvas
// `Panel3` (in window's background), the canvas taking what the splitter gains and
// boardHeight high at first.
struct StatementOverBoard {
    QSplitter *splitter = nullptr;
    RichEditor *statement = nullptr;
    instruments::LabCanvas *canvas = nullptr;
};
StatementOverBoard statementOverBoard(QWidget *window, QWidget *parent, int boardHeight);

} // namespace zant::choice
