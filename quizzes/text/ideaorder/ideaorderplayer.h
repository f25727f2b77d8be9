#pragma once
// TFTestOID_FMX: the idea-order player. The statement at the top left, the ideas
// in the pool to the right of the answer column, in a random order; the student drags
// them one after the other into the answer column, where each snaps under the previous
// one. "Verificare" shows beside each placed idea a mark, green when it went to its
// right place in the order.

#include "quizzes/text/common/textplayer.h"

#include <QPointer>
#include <vector>

class QPushButton;

namespace zant {
class RichEditor;
}

class TFTestOID_FMX : public zant::textquiz::TextQuizPlayer {
    Q_OBJECT
public:
    explicit TFTestOID_FMX(QWidget *parent = nullptr);

    void loadClicked(QObject *sender) override { Button2Click(sender); }

    void Button2Click(QObject *sender); // Resetare: loads and lays out
    void Button4Click();                // Verificare
    void Button3Click();                // Z+
    void Button5Click();                // Z-

    // Drag of an idea, with pointer positions on the screen.
    void MDown(zant::RichEditor *idea, const QPointF &screenPos);
    void MMove(const QPointF &screenPos);
    void MUp(zant::RichEditor *idea);

    static double &zoomFactor() { return zant::textquiz::kindZoom<TFTestOID_FMX>(); }

    int ideaCount() const { return m_n; }
    zant::RichEditor *part(int k) const { return m_parts[size_t(k)]; }
    QWidget *mark(int k) const { return m_marks[size_t(k)]; }
    zant::RichEditor *guide() const { return RichEd; }
    QWidget *panel() const { return Panel2; }
    int placedCount() const { return m_placed; }
    int lastPlaced() const { return m_lastPlaced; }
    double statementBottom() const { return m_statementBottom; }
    double nextSlotTop() const { return m_nextSlot; }
    bool dragging() const { return m_dragging; }
    // Place of a control in the panel's design units (what it would be at scale 1).
    QPointF designPos(const QWidget *w) const;
    int designHeight(const QWidget *w) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setDesignGeometry(QWidget *w, double x, double y, int width, int height);
    void freeParts();
    void layoutPool(int scatterLeft, const std::vector<QPoint> &draws);

    QWidget *Panel1, *Panel2;
    QPushButton *Button2, *Button4, *Button3, *Button5, *TestNou;
    zant::RichEditor *RichEd;
    std::vector<zant::RichEditor *> m_parts;
    std::vector<QWidget *> m_marks;
    std::vector<bool> m_isPlaced;
    int m_n = 0;
    double m_statementBottom = 0;
    double m_nextSlot = 0;
    int m_placed = 0;
    int m_lastPlaced = 0;
    bool m_dragging = false;
    QPointer<zant::RichEditor> m_dragControl;
    QPointF m_lastMouse;
};

extern QPointer<TFTestOID_FMX> FTestOID_FMX;
