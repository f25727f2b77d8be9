#pragma once
// TFRebusSt_Creator: the static crossword creator. The teacher draws the grid cell by
// cell (letters typed, Ctrl+click for the clue numbers, Alt+click or Shift+click for
// the colour), trims it, makes the clue editors and saves the ".crws" file through a
// dialog; a saved file opens again for editing.

#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace zant {
class RichEditor;
class RichQuizDocument;
namespace crosscell {
class CellGrid;
class TeditM;
}
namespace kit {
class FormatToolBar;
}
} // namespace zant

class TFRebusSt_Creator : public QWidget, public zant::kit::QuizCreator {
    Q_OBJECT
public:
    explicit TFRebusSt_Creator(QWidget *parent = nullptr);
    ~TFRebusSt_Creator() override;

    QLineEdit *pathBox() override { return Edit2; }
    void pathBoxDoubleClicked(QObject *) override { Edit2DblClick(); }
    std::optional<SavedForm> savedForm() override;

    // Handlers.
    void Button5Click();  // "CreareGrila"
    void Button15Click(); // "AjustareGrila"
    void Button16Click(); // "CreareDsCuvinte"
    void Button17Click(); // "SalvareRebusStatic"
    void Button14Click(); // "ÎncarcareRebusStatic"
    void Button2Click();  // "Help"
    void Edit2DblClick(); // the hidden path box
    // Mouse down on a cell: labels with Ctrl, the colour with Alt (or Shift).
    void EMDown(zant::crosscell::TeditM *cell, int column, int row, Qt::KeyboardModifiers modifiers, const QPointF &pos);

    const zant::crosscell::CellGrid &grid() const { return *m_grid; }

    QTabWidget *TabControl1;
    QToolButton *Image1, *Image3, *SB1, *SB2;
    zant::kit::FormatToolBar *FormatTB;
    QPushButton *Button2, *Button5, *Button14, *Button15, *Button16, *Button17;
    QSpinBox *SpinBox2, *SpinBox3, *SpinBox4, *SpinBox5;
    QLineEdit *Edit1, *Edit2;
    QPlainTextEdit *Memo6, *Memo4;
    QComboBox *ColorCBx;
    QLabel *Label3, *Label4;
    QScrollArea *ScrollBox1, *ScrollBox2, *GridBox;
    QWidget *Panel4, *Panel5, *Panel6, *Panel7, *Image2;
    zant::RichEditor *EnttRbss, *RedRS;
    std::vector<zant::RichEditor *> cvvRs; // vertical clues
    std::vector<zant::RichEditor *> cvhRS; // horizontal clues

private:
    void createForm();
    void readFile(const QString &path);
    zant::RichEditor *addClue(bool vertical, int index);
    void clearClues();
    void editorDoubleClicked(zant::RichEditor *editor);
    // Builds the file's document into out from the grid as it is, statement and the
    // clues; without refuse also a work the file cannot hold.
    void writeDocument(zant::RichQuizDocument &out, zant::RichQuizDocument &statement,
                       const std::vector<zant::RichQuizDocument *> &vertical,
                       const std::vector<zant::RichQuizDocument *> &horizontal, bool refuse = true) const;

    zant::crosscell::CellGrid *m_grid = nullptr;
    QWidget *m_vertical = nullptr;   // inside ScrollBox2
    QWidget *m_horizontal = nullptr; // inside ScrollBox1
    QString m_saveName;
};

extern QPointer<TFRebusSt_Creator> FRebusSt_Creator;
