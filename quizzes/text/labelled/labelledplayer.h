#pragma once
// TFTestLabeledText: the labelled-text player. Shows the statement read-only with the
// label boxes over it at their stored places; "Verificare" colours each box green or
// red, "R.Corect" (from the fourth check on) fills in the right answers, "Resetare"
// empties the boxes and shuffles their lists, the zoom scales the statement and the
// boxes together.

#include "labelbox.h"
#include "shared/kit/protocols.h"
#include "shared/richdoc/richquizdocument.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <vector>

class QGraphicsView;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zant {
class RichEditor;
class PlacedControlDrag;
}

class TFTestLabeledText : public QWidget, public zant::kit::QuizPlayer {
    Q_OBJECT
public:
    explicit TFTestLabeledText(QWidget *parent = nullptr);

    void loadClicked(QObject *sender) override { Button9Click(sender); }

    void Button9Click(QObject *sender); // load (hidden "Resetare0")
    void Button6Click();                // Resetare
    void Button1Click();                // Verificare
    void Button11Click();               // R.Corect
    void Button3Click();                // Zoom -
    void Button4Click();                // Zoom +
    void Button8Click();                // WindowsVK
    void Button10Click();               // symbol picker
    void Image1DblClick();
    void Image2DblClick();

    // The run-wide zoom factor of the kind (1.0 when the program starts).
    static double &zoomFactor();
    // The scale this window's panel shows (1 until its first zoom press).
    double scale() const { return m_scale; }

    int n() const { return int(ce.size()); }
    zant::labelled::TNComboEdit *box(int i) const { return ce[size_t(i)]; }
    QString rightAnswer(int i) const { return rrcr.value(i); }
    int checks() const { return ninc; }
    zant::RichEditor *statementView() const { return red1; }
    QGraphicsView *panelView() const { return view; }

    QWidget *ToolBar1;
    QLabel *Image1, *Image2;
    QPushButton *Button6, *Button1, *Button3, *Button4, *Button8, *Button10, *Button11;
    QPushButton *Button9, *IncarcareTest, *CEFontPlus, *CEFontMinus;
    QWidget *Panel1;
    zant::RichEditor *red1;
    QPlainTextEdit *Memo1;
    QGroupBox *GroupBox2;
    QPlainTextEdit *Memo4;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void freeBoxes();
    void fitPanel();
    void applyScale();

    zant::RichQuizDocument red2; // the whole file, as loaded
    QGraphicsView *view;
    zant::PlacedControlDrag *m_press;
    std::vector<QPointer<zant::labelled::TNComboEdit>> ce;
    QStringList rrcr;
    int ninc = 0;
    double m_scale = 1.0;
};

extern QPointer<TFTestLabeledText> FTestLabeledText;
