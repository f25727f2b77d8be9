#pragma once
// TFRebusC: the static crossword player. Loads the ".crws" file named by ffile, shows
// the statement and the clues beside the grid of letter cells (with their labels and
// colours), checks the typed letters and counts the errors, offers the solution from
// the fourth check on, zooms the whole page and saves a picture of it.

#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QGraphicsView;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace zant {
class RichEditor;
namespace crosscell {
class CellGrid;
}
} // namespace zant

// The zoom every static crossword player shares for the run.
struct StaticPlayerState {
    double zm = 1.0;
};

class TFRebusC : public QWidget, public zant::kit::QuizPlayer {
    Q_OBJECT
public:
    explicit TFRebusC(QWidget *parent = nullptr);
    ~TFRebusC() override;

    void loadClicked(QObject *sender) override { Button14Click(sender); }
    static StaticPlayerState &shared();

    // Handlers.
    void Button14Click(QObject *sender); // "RessetRebus": load ffile and start again
    void Button3Click();                 // "Verificare"
    void Button4Click();                 // "SoluțiaCorectă"
    void Button1Click();                 // "Zoom +"
    void Button2Click();                 // "Zoom -"
    void Button5Click();                 // "SalvareRebus(*.png)"

    int checks() const { return ninc; }
    const zant::crosscell::CellGrid &grid() const { return *m_grid; }
    QString stored(int c, int r) const; // mcr
    bool isFixed(int c, int r) const;   // an A/B cell
    double scale() const { return m_scale; }

    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button14;
    QLabel *Label1;
    QToolButton *SB1, *SB2;
    QTabWidget *TabControl1;
    QGraphicsView *View;
    QWidget *TabItem3, *Panel5, *Image2;
    QSplitter *Splitter1;
    zant::RichEditor *EnttRbss, *redRS, *redTemp;
    QPlainTextEdit *Memo4;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createForm();
    void fitPage();

    zant::crosscell::CellGrid *m_grid = nullptr;
    std::vector<QString> mcr; // column by column
    std::vector<bool> m_fixed;
    int ncn = 10;
    int nln = 10;
    int ninc = 0;
    double m_scale = 1.0; // the page's scale; zm is applied at the first zoom press
};

extern QPointer<TFRebusC> FRebusC;
