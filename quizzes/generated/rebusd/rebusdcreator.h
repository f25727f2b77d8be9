#pragma once
// TFRebusD_Creator: the teacher's editor of dynamic crosswords. A statement, a word list
// and one description per word; "StartRebus" lays the words out with the engine of the
// player and shows the grid and the legend to try the crossword; "Save As" and, for a
// file opened through the creator protocol, "Save ZANT" write the ".rbdn" file. The window
// also makes arithmetic crosswords ("Creare Rebus Mate") and printable sheets of variants
// repeatable from a series number ("StartGenerare"), written as "a.pdf", "aaa.rtf" and
// "zzz.rtf" in the current directory.

#include "crosswordboard.h"

#include "shared/kit/protocols.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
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

namespace zant {
class RichEditor;
class RichQuizDocument;
namespace kit {
class FormatToolBar;
class ZoomHost;
} // namespace kit
} // namespace zant

// The state every creator window shares for the whole run.
struct RebusDCreatorState {
    double zm = 1.0; // zoom factor of the tab "Verificare/Salvare"
};

class TFRebusD_Creator : public QWidget, public zant::kit::QuizCreator {
    Q_OBJECT
public:
    explicit TFRebusD_Creator(QWidget *parent = nullptr);
    ~TFRebusD_Creator() override;

    QLineEdit *pathBox() override { return Edit1; }
    void pathBoxDoubleClicked(QObject *) override { Edit1DblClick(); }
    std::optional<SavedForm> savedForm() override;

    // Handlers.
    void Button15Click(); // "EditareEnunț/ListaCuvinte": templates
    void Button2Click();  // "EditareCuvinte/Descrieri": word rows from the list
    void Button13Click(); // "IncarcareRebusD(*.rbdn)"
    void Edit1DblClick(); // the creator protocol's load
    void Button1Click();  // "StartRebus"
    void Button6Click();  // "Verificare"
    void Button7Click();  // "Rezolvare Corecta"
    void Button3Click();  // "Zoom +"
    void Button4Click();  // "Zoom -"
    void Button16Click(); // "Save As"
    void Button12Click(); // "Save ZANT"
    void Button11Click(); // "Help"
    void TabItem4Click(); // the tab "Help"
    void Button19Click(); // "Creare Rebus Mate": the arithmetic crossword
    void Button14Click(); // "StartGenerare": the sheet of variants
    void Button5Click();  // "Vizualizare *.pdf": "a.pdf", then opened
    void Button9Click();  // the sheet as RTF to "aaa.rtf"
    void Button10Click(); // the sheet as RTF to "zzz.rtf"

    static RebusDCreatorState &shared();
    int ncvrb() const { return int(cvsrc.size()); }
    const zant::rebusd::CrosswordBoard &board() const { return *m_board; }
    const QStringList &placedLines() const { return m_lines; }
    QImage solutionPicture() const { return m_image4; }
    double tabScale() const { return m_scale; }

    // The word rows: word box i and description editor i.
    QList<QLineEdit *> cvsrc;
    QList<zant::RichEditor *> dcvsrc;

    // Controls.
    QTabWidget *TabControl1;
    QWidget *TabItem1, *TabItem2, *TabItem3, *TabItem4;
    QPushButton *Button15, *Button2, *Button13, *Button11;
    QSpinBox *SpinBox1;
    zant::kit::FormatToolBar *FormatTB;
    QToolButton *Image2, *Image3;
    QScrollArea *ScrollBox1;
    QWidget *ScrollPanel;
    zant::RichEditor *EntRb;
    QPlainTextEdit *Memo1;
    QPushButton *Button1, *Button3, *Button4, *Button6, *Button7, *Button16, *Button12;
    QToolButton *SB1, *SB2;
    QLineEdit *Edit1;
    QScrollArea *ScrollBox2;
    QWidget *Panel2, *Image1;
    zant::RichEditor *red1;
    QLabel *Label1, *Label2;
    QSpinBox *MaxWords;
    // The arithmetic generator and the sheet of variants.
    QComboBox *ComboEdit1;
    QSpinBox *NBox1, *NBox2;
    QLabel *Label3, *Label4;
    QPushButton *Button19;
    QSpinBox *SpinBox2, *SpinBox3;
    QPushButton *Button14, *Button5, *Button9, *Button10;
    zant::RichEditor *red10;
    // Hidden working controls.
    zant::RichEditor *RedRBS, *red20;
    QPlainTextEdit *mMemo1, *Memo2, *Memo3, *Memo5;
    QLabel *CountLbl, *Image4;
    QSpinBox *MinWordSize, *MaxWordSize, *HSizeedt, *VSizeedt;

private:
    void createForm();
    void freeRows();
    void addRow(int i, const QString &word, bool fromFile, int height = 100);
    void layoutRows();
    void buildDocument();
    // Builds the file's document into out from statement, the words and descriptions.
    void writeDocument(zant::RichQuizDocument &out, zant::RichQuizDocument &statement,
                       const std::vector<zant::RichQuizDocument *> &descriptions) const;
    void readFile(const QString &path);
    void applyScale();
    void RedbClick(zant::RichEditor *editor);
    std::vector<zant::RichQuizDocument *> descriptions() const;

    zant::rebusd::CrosswordBoard *m_board = nullptr;
    QStringList m_lines;
    QImage m_image4;
    std::unique_ptr<zant::kit::ZoomHost> m_zoom;
    double m_scale = 1.0;
    bool m_busy = false; // a layout or a read is running: commands wait
    bool m_generating = false; // a sheet of variants is being made
    int WH = 25;
};

extern QPointer<TFRebusD_Creator> FRebusD_Creator;
