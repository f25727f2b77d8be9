#pragma once
// TFTestSCC: the column-sorting player. The statement on top, the columns side by side
// (a coloured header over a tall area), the items in the pool to the right in a random
// order; the student drags items onto columns, takes them out with a double click,
// and "Verificare" paints every item in a column lime (its own column) or hot pink.

#include "shared/kit/protocols.h"
#include "shared/kit/quizkit.h"
#include "shared/richdoc/richquizdocument.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

class QPushButton;

namespace zant {
class RichEditor;
}

class TFTestSCC : public QWidget, public zant::kit::QuizPlayer {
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
    static double &zoomFactor();

    int nqs2() const { return m_nqs2; }
    zant::RichEditor *statement() const { return RichEdit3; }
    zant::RichEditor *header(int c) const { return q[size_t(c)]; }
    QWidget *area(int c) const { return pnl[size_t(c)]; }
    zant::RichEditor *item(int c, int j) const { return R[size_t(c)][size_t(j)]; }
    QWidget *panel() const { return Panel1; }
    bool dragging() const { return b; }
    double scale() const { return m_zoom.scale(); }
    // The column area holding an item, -1 in the pool.
    int columnOf(const zant::RichEditor *item) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void freeBuild();
    // An item of the pool and the place its random draws gave it.
    struct PoolDraw {
        zant::RichEditor *item;
        QPoint at;
    };
    void layoutPool(const QPoint &topLeft, std::vector<PoolDraw> draws);

    QWidget *ToolBar1, *Panel1;
    QPushButton *Button3, *Button9, *Button1, *Button2, *Button7, *Button8;
    zant::RichEditor *RichEdit3;
    zant::RichQuizDocument RichEdit1; // the work document
    std::vector<zant::RichEditor *> q;
    std::vector<QWidget *> pnl;
    std::vector<std::array<zant::RichEditor *, 11>> R;
    int m_nqs2 = 0;
    bool b = false;
    QPointF m_press; // xp, yp
    zant::kit::PlayerZoom m_zoom;
};

extern QPointer<TFTestSCC> FTestSCC;
