#pragma once
// TFReduvUreduzCreator: the school crossword creator. The teacher writes the
// statement and the key word, makes one answer box and one description per key
// letter, previews the grid and saves the ".rbsc" file through a dialog or back to
// the path of the path box.

#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace zant {
class RichEditor;
class RichQuizDocument;
namespace crosscell {
class CellGrid;
}
namespace kit {
class FormatToolBar;
class PlayerZoom;
}
} // namespace zant

// The grid zoom every school crossword creator shares for the run.
struct SchoolCreatorState {
    double zr = 1.0;
};

class TFReduvUreduzCreator : public QWidget, public zant::kit::QuizCreator {
    Q_OBJECT
public:
    explicit TFReduvUreduzCreator(QWidget *parent = nullptr);
    ~TFReduvUreduzCreator() override;

    QLineEdit *pathBox() override { return Edit1; }
    void pathBoxDoubleClicked(QObject *) override { Edit1DblClick(); }
    std::optional<SavedForm> savedForm() override;
    static SchoolCreatorState &shared();

    // Handlers.
    void Button2Click(); // "CreareItemi"
    void Button3Click(); // "VizualizareRebus"
    void Button1Click(); // "SaveAs"
    void Button5Click(); // "Incarcare"
    void Button7Click(); // "Salvare ZANT"
    void Button6Click(); // "Zoom -"
    void Button4Click(); // "Help"
    void Edit1DblClick();

    const zant::crosscell::CellGrid &grid() const { return *m_grid; }
    double gridScale() const;

    zant::kit::FormatToolBar *ftbar;
    QComboBox *ColorColoana, *ColorCelula;
    QToolButton *Image2, *Image3, *SB1, *SB2;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7;
    QLineEdit *Edit1, *Edit2;
    zant::RichEditor *EntRebSc, *red1, *red2;
    QScrollArea *ScrollBox1, *GridBox;
    QWidget *Panel2, *Image1;
    std::vector<QLineEdit *> cvhRS;
    std::vector<zant::RichEditor *> dcvhrs;

private:
    void createForm();
    void readFile(const QString &path);
    void assemble();
    // Builds the file's document into out from statement, the key word, the answers
    // and descriptions; without refuse also a work the file cannot hold.
    void writeDocument(zant::RichQuizDocument &out, zant::RichQuizDocument &statement,
                       const std::vector<zant::RichQuizDocument *> &descriptions, bool refuse = true) const;

    zant::crosscell::CellGrid *m_grid = nullptr;
    std::unique_ptr<zant::kit::PlayerZoom> m_zoom;
    QWidget *m_rows = nullptr; // inside ScrollBox1
    QString m_saveName;        // the save dialog's preset name
};

extern QPointer<TFReduvUreduzCreator> FReduvUreduzCreator;
