#pragma once
// TFTestSCC: the column-sorting player. The statement on top, the columns side by side
// (a coloured header over a tall area), the items in the pool to the right in a random
// order; the student drags items onto columns, takes them out with a double click,
// and "Verificare" paints every item in a column lime (its own column) or hot pink.

#include "quizzes/text/common/textplayer.h"

#include <QPointer>
#include <array>
#include <vector>

class QPushButton;

namespace zant {
class RichEditor;
}

class TFTestSCC : public zant::textquiz::TextQuizPlayer {
    Q_OBJECT
public:
    explicit TFTestSCC(QWidget *parent = nullptr);

    void loadClicked(QObject *sender) override { Button7Click(sender); }

    void Button7Click(QObject *sender); // load: fires Button3
    void Button3Click(QObject *sender); // Resetare: the loader
    void Button9Click();                // Verificare
    void Button1Click();                // Zoom +
    void Button2Click();                // Zoom -
    void Button8Click() {}              // hidden, does nothing

    // Item handlers, with the pointer in the item's own coordinates.
    void ItemDown(zant::RichEditor *item, QPointF pos);
    void ItemMove(zant::RichEditor *item, QPointF pos);
    void ItemUp(zant::RichEditor *item);
    void ItemDblClick(zant::RichEditor *item);

    // Sets the editor's background (and clears the background of its text).
    static void VopsireRich(zant::RichEditor *editor, QRgb colour);
    static QRgb background(const zant::RichEditor *editor);
    static double &zoomFactor() { return zant::textquiz::kindZoom<TFTestSCC>(); }

    int nqs2() const { return m_nqs2; }
    zant::RichEditor *statement() const { return RichEdit3; }
    zant::RichEditor *header(int c) const { return q[size_t(c)]; }
    QWidget *area(int c) const { return pnl[size_t(c)]; }
    zant::RichEditor *item(int c, int j) const { return R[size_t(c)][size_t(j)]; }
    QWidget *panel() const { return Panel1; }
    bool dragging() const { return b; }
    // The column area holding an item, -1 in the pool.
    int columnOf(const zant::RichEditor *item) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void freeBuild();
    void layoutPool(const QPoint &topLeft, const std::vector<PoolDraw> &draws);

    QWidget *ToolBar1, *Panel1;
    QPushButton *Button3, *Button9, *Button1, *Button2, *Button7, *Button8;
    zant::RichEditor *RichEdit3;
    std::vector<zant::RichEditor *> q;
    std::vector<QWidget *> pnl;
    std::vector<std::array<zant::RichEditor *, 11>> R;
    int m_nqs2 = 0;
    bool b = false;
    QPointF m_press; // xp, yp
};

extern QPointer<TFTestSCC> FTestSCC;
