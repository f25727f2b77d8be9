#pragma once
// TFRebusD: the dynamic crossword player. It reads a ".rbdn" file named by ffile and,
// at each "Resetare", lays the words out afresh (CrosswordLayout), builds the grid of
// cells and the legend, lets the pupil type, check and reveal, zoom and save a picture
// of the grid.

#include "crosswordboard.h"
#include "rebusdformat.h"

#include "shared/kit/protocols.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace zant {
class RichEditor;
namespace crosscell {
class TeditM;
}
namespace kit {
class ZoomHost;
}
} // namespace zant

// The state every player window shares for the whole run.
struct RebusDPlayerState {
    int nrez = 0;    // failed checks, never reset
    double zm = 1.0; // zoom factor of the tab "Testare"
};

class TFRebusD : public QWidget, public zant::kit::QuizPlayer {
    Q_OBJECT
public:
    explicit TFRebusD(QWidget *parent = nullptr);
    ~TFRebusD() override;

    void loadClicked(QObject *sender) override { Button13Click(sender); }

    // Handlers (the buttons' clicks).
    void Button13Click(QObject *sender); // load ffile
    void Button1Click();                 // "Resetare"
    void Button6Click();                 // "Verificare"
    void Button7Click();                 // "Rezolvare Corecta"
    void Button3Click();                 // "Zoom +"
    void Button4Click();                 // "Zoom -"
    void SalvareClick();                 // "SalvareRebus(*.png)"
    void Button5Click();                 // "StartGenerator": the sheet of variants

    // What the window holds, for the variant sheets and the tests.
    const zant::rebusd::CrosswordGrid &grid() const { return m_board->grid(); }
    const QStringList &placedLines() const { return m_lines; }
    const QList<zant::crosscell::TeditM *> &cells() const { return m_board->cells(); }
    QImage solutionPicture() const { return m_image4; }
    const zant::rebusd::RebusDData &data() const { return *m_data; }
    static RebusDPlayerState &shared();

    // Controls.
    QPushButton *Button1, *Button3, *Button4, *Button6, *Button7, *Button13, *Salvare;
    QLabel *Label1, *CountLbl;
    QSpinBox *MaxWords, *MaxWordSize;
    QToolButton *SB1, *SB2;
    QTabWidget *TabControl1;
    QWidget *TabItem1, *TabItem2, *TabItem3, *Panel1;
    zant::RichEditor *red1, *EntRb, *red10, *red20;
    QPushButton *Button5;
    QLabel *Label2, *Label3;
    QSpinBox *SpinBox1;
    QSplitter *Splitter1;
    QScrollArea *ScrollBox2;
    QWidget *Panel2, *aImage1;
    QPlainTextEdit *Memo2, *Memo5;
    QLabel *Image4;

private:
    void createForm();
    void clearGrid();
    void applyScale();
    std::vector<zant::RichQuizDocument *> descriptionPointers() const;

    std::unique_ptr<zant::rebusd::RebusDData> m_data;
    zant::rebusd::CrosswordBoard *m_board = nullptr; // the cells of the grid
    QStringList m_lines;
    QImage m_image4;
    std::unique_ptr<zant::kit::ZoomHost> m_zoom;
    double m_scale = 1.0; // the tab's scale; zm is applied at the next zoom press
    bool m_busy = false;  // a layout is running: commands wait
    bool m_generating = false; // the sheet of variants is being built
    int WH = 30;
};

extern QPointer<TFRebusD> FRebusD;
