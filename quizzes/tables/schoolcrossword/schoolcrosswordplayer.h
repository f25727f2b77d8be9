#pragma once
// TFReduvUreduz: the school crossword player. Loads the ".rbsc" file named by ffile,
// shows the statement, the numbered descriptions and the empty grid, checks the
// typed letters, offers the solution from the fourth check on, and zooms the text and
// the grid with run-wide factors.

#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QToolButton;
class QVBoxLayout;

namespace zant {
class RichEditor;
namespace crosscell {
class CellGrid;
}
namespace kit {
class PlayerZoom;
}
} // namespace zant

// The state every school crossword player shares for the run: the text size and the
// grid zoom.
struct SchoolPlayerState {
    int zf = 12;
    double zr = 1.0;
};

class TFReduvUreduz : public QWidget, public zant::kit::QuizPlayer {
    Q_OBJECT
public:
    explicit TFReduvUreduz(QWidget *parent = nullptr);
    ~TFReduvUreduz() override;

    void loadClicked(QObject *sender) override { Button5Click(sender); }
    static SchoolPlayerState &shared();

    // Handlers.
    void Button5Click(QObject *sender); // "Incarcare": load ffile
    void Button2Click();                // "CreareItemi"
    void Button3Click();                // "VizualizareRebus"
    void Button6Click();                // "Verificare"
    void Button4Click();                // "RezolvareCorecta"
    void Button7Click();                // "Resetare"
    void Button1Click();                // "FontZoom +"
    void Button8Click();                // "FontZoom -"
    void Button9Click();                // "RebusZoom +"
    void Button10Click();               // "RebusZoom -"

    // What the window holds.
    int checks() const { return ninc; }
    const zant::crosscell::CellGrid &grid() const { return *m_grid; }
    QChar solution(int column, int row) const;
    double gridScale() const;

    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7, *Button8, *Button9,
        *Button10;
    QComboBox *ColorColoana, *ColorCelula;
    QToolButton *SB1, *SB2;
    QWidget *Panel2, *Panel3, *Panel10, *Image1;
    QScrollArea *ScrollBox1, *GridBox;
    QLineEdit *Edit2;
    zant::RichEditor *EntRebSc, *red2;
    std::vector<QLineEdit *> cvhRS;
    std::vector<zant::RichEditor *> dcvhrs;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createForm();
    void fontStep(bool statementToo);

    zant::crosscell::CellGrid *m_grid = nullptr;
    std::unique_ptr<zant::kit::PlayerZoom> m_zoom;
    std::vector<QString> CHRS; // column-major, one character per cell
    QWidget *m_rows = nullptr; // inside ScrollBox1
    int ninc = 0;
};

extern QPointer<TFReduvUreduz> FReduvUreduz;
