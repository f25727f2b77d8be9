#pragma once
// TFTabelTest: the table quiz player. Shows the statement with the table picture,
// lays the cells over it, computes a fresh variant at every reset and marks the
// student's answers; a teacher can stack pictures of several variants.

#include "quizzes/tables/table/tableengine.h"
#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QGraphicsView;
#include <QLineEdit>
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace zant {
class RichEditor;
class PlacedControlDrag;
}

// Run-wide state of the table players: the zoom factor lasts for the run.
struct TableRunState {
    double z = 1.0;
};

class TFTabelTest : public QWidget, public zant::kit::QuizPlayer {
    Q_OBJECT
public:
    explicit TFTabelTest(QWidget *parent = nullptr);
    ~TFTabelTest() override;

    void loadClicked(QObject *sender) override;

    // Controls (objectNames as the fields).
    QPushButton *Button6 = nullptr;  // "Reset"
    QPushButton *Button1 = nullptr;  // "Verificare"
    QPushButton *Button3 = nullptr;  // "Zoom - "
    QPushButton *Button4 = nullptr;  // "Zoom +"
    QPushButton *Button2 = nullptr;  // "CEFont +"
    QPushButton *Button5 = nullptr;  // "CEFont -"
    QPushButton *Button10 = nullptr; // "FNC Keyboard"
    QPushButton *Button8 = nullptr;  // "GeneratorVariante"
    QLineEdit *Edit1 = nullptr;      // superscript digits
    QPushButton *Button13 = nullptr; // "RaspunsCorect"
    QPushButton *Button9 = nullptr;  // "Resetare0" (load, hidden)
    QPushButton *IncarcareTest = nullptr;
    QGraphicsView *view = nullptr;   // shows Panel1 scaled
    QWidget *Panel1 = nullptr;
    zant::RichEditor *red1 = nullptr;
    zant::RichEditor *red2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPlainTextEdit *Memo4 = nullptr;
    QWidget *Panel_KB = nullptr;
    QWidget *Panel2 = nullptr;
    QSpinBox *SpinBox1 = nullptr;
    QPushButton *StartGenerator = nullptr;
    zant::RichEditor *redG = nullptr;

    // The cells in file order and their kinds.
    const std::vector<QPointer<QLineEdit>> &cells() const { return ce; }
    const zant::tables::TableEngine &engine() const { return m_engine; }
    double zoom() const;

    // Handlers.
    void Button9Click();  // load
    void Button6Click();  // reset
    void Button1Click();  // check
    void Button13Click(); // reveal
    void zoomBy(double step);
    void cellFontBy(int step);
    void Button10Click(); // keyboard panel
    void Button8Click();  // variant panel
    void StartGeneratorClick();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void buildForm();
    void buildKeyboard();
    void reset();
    void applyZoom();
    void fitPanel();

    std::vector<QPointer<QLineEdit>> ce;
    std::vector<zant::tables::CellKind> m_kinds;
    zant::tables::TableEngine m_engine;
    zant::PlacedControlDrag *m_kbDrag = nullptr;
    int m_cellFont = 14;
};

// The newest player window.
extern QPointer<TFTabelTest> FTabelTest;
