#pragma once
// TFPBICreator: the teacher's editor of cloned problems. The statement with the
// placeholders K00.., F00.., R00.., the tables of constants, results and formulas, the
// preview of one instance whose answer boxes can be dragged to their places, and the
// ".pbif" file assembled by "Criptare" and written by "Save As" or, for a file opened
// through the creator protocol, by "Save ZANT".

#include "pbigenerator.h"

#include "shared/kit/protocols.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QRadioButton;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class TNComboEdit;

namespace zant {
class PlacedControlDrag;
class RichEditor;
namespace kit {
class FormatToolBar;
}
namespace mathinput {
class MathFieldView;
}
} // namespace zant

class TFPBICreator : public QWidget, public zant::kit::QuizCreator {
    Q_OBJECT
public:
    // renderer: the formula pictures (null: the off-screen browser, no enlargement).
    explicit TFPBICreator(QWidget *parent = nullptr, std::unique_ptr<zant::pbi::FormulaRenderer> renderer = {});
    ~TFPBICreator() override;

    QLineEdit *pathBox() override { return Edit3; }
    void pathBoxDoubleClicked(QObject *) override { Edit3DblClick(); }
    std::optional<SavedForm> savedForm() override;

    // Handlers.
    void Button12Click(); // "Incarca PBI"
    void Edit3DblClick(); // the creator protocol's load
    void Button2Click();  // "Verificare Expresii Pascal"
    void Button13Click(); // "Ajutor Expresii Pascal"
    void Button16Click(); // "Help PBICreator"
    void Button3Click();  // "OK" of the constants
    void Button8Click();  // "OK" of the results
    void Button20Click(); // "OK" of the formulas
    void insertRow(QTableWidget *grid);  // "InsertRow" of a grid
    void deleteRow(QTableWidget *grid);  // "DeleteRow" of a grid
    void widen(QTableWidget *grid, int step); // "WExpresie -" / "WExpresie +"
    void cellDoubleClicked(QTableWidget *grid, int row);
    void Button4Click();  // "Verificare Generator": the preview
    void Button5Click();  // "Verificare Rezultate": the results step
    void Button7Click();  // "Criptare"
    void Button6Click();  // "Save As"
    void Button32Click(); // "Save ZANT"
    void Button17Click(); // "OK" of "Generator Subiecte": the sheet of variants
    void Button22Click(); // "Vizualizare PDF": the sheet as PDF, then opened
    void Button23Click(); // "MathJax": the LaTeX quick reference in TMSWB
    void Button31Click(); // "Button31": nothing

    const QList<TNComboEdit *> &answerBoxes() const { return m_boxes; }
    const QList<QPointF> &positions() const { return m_positions; }
    const zant::pbi::PbiDraw &drawState() const { return m_draw; }
    int selectedRow() const { return m_sel; }        // constants and formulas
    int selectedResultRow() const { return m_selR; } // results
    QString ApInDir; // initial folder of the open dialog

    // Controls.
    QTabWidget *TabControl1;
    QWidget *TabItem1, *TabItem2, *TabItem3, *TabItem4;
    zant::RichEditor *Red1, *Red2, *Richedit1;
    zant::kit::FormatToolBar *FTBar;
    QTableWidget *sg1, *sg2, *sg3;
    QSpinBox *SpinBox1, *SpinBox2, *SpinBox4, *SpinBox6;
    QLineEdit *Edit1, *Edit2, *Edit5, *Edit3, *Edit100;
    QLabel *Label1;
    QToolButton *Image1, *Image2;
    QPushButton *Button12, *Button2, *Button13, *Button16, *Button3, *Button8, *Button20, *Button14, *Button15,
        *Button18, *Button19, *Button21, *Button28, *Button9, *Button11, *Button29, *Button1, *Button10, *Button30,
        *Button4, *Button5, *Button7, *Button6, *Button32;
    // "Generator Subiecte".
    QSpinBox *SpinBox3;
    QPushButton *Button17, *Button22;
    QLabel *Label4;
    QRadioButton *RadioButton1, *RadioButton2;
    zant::RichEditor *red10, *Red11, *red12;
    // "VadoRovazu": the formula editor and a browser for the quick reference.
    zant::mathinput::MathFieldView *MathEd1;
    QTextBrowser *TMSWB;
    QPushButton *Button23, *Button31;
    // "TabItem4", hidden and never shown.
    zant::RichEditor *red50;

private:
    void createForm();
    void fillGuide();
    void setRows(QTableWidget *grid, int count);
    QSpinBox *countBox(QTableWidget *grid) const;
    QLineEdit *selectedBox(QTableWidget *grid) const;
    int &selection(QTableWidget *grid);
    QString cell(QTableWidget *grid, int row, int column) const;
    void setCell(QTableWidget *grid, int row, int column, const QString &text);
    // The problem the tables hold: rows 1..count of each grid (count: the count boxes
    // for writing, the grids' own rows for the preview).
    zant::pbi::PbiProblem problemFromControls(bool byCountBoxes) const;
    void readDocument(zant::pbi::TypeFields types);
    void storeBoxPositions();
    // The result places a save writes: each box's place in the last preview; a result
    // without a box keeps the place read from the file (0:0 when none was read).
    QList<QPointF> boxPositions() const;
    // The problem a save writes: the tables by their count boxes, the places above.
    zant::pbi::PbiProblem savedProblem() const;

    std::unique_ptr<zant::pbi::FormulaRenderer> m_renderer;
    zant::pbi::PbiDraw m_draw;
    QList<TNComboEdit *> m_boxes;
    QList<QPointF> m_positions; // cex, cey per result
    zant::PlacedControlDrag *m_drag = nullptr;
    QString m_saveName; // the save dialog's proposed name
    int m_sel = -1;     // constants and formulas
    int m_selR = 0;     // results
    bool m_busy = false;
};

extern QPointer<TFPBICreator> FPBICreator;
