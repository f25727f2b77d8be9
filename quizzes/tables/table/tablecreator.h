#pragma once
// TFTabelTestCreator: the teacher's editor of table quizzes. Generates one formula line
// per cell of a grid, lays the cells over the statement's table picture, previews a
// variant and saves the ".ctbl" file.

#include "quizzes/tables/table/tableengine.h"
#include "quizzes/tables/table/tableformat.h"
#include "shared/kit/protocols.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
#include <QLineEdit>
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace zant {
class RichEditor;
class PlacedControlDrag;
}

class TFTabelTestCreator : public QWidget, public zant::kit::QuizCreator {
    Q_OBJECT
public:
    explicit TFTabelTestCreator(QWidget *parent = nullptr);
    ~TFTabelTestCreator() override;

    QLineEdit *pathBox() override { return Edit4; }
    void pathBoxDoubleClicked(QObject *sender) override;
    std::optional<SavedForm> savedForm() override;

    QTabWidget *TabControl1 = nullptr;
    QToolButton *Image1 = nullptr;
    QToolButton *Image2 = nullptr;
    QWidget *FFtbar = nullptr;
    QPushButton *TestNou = nullptr;
    QPushButton *Button1 = nullptr;  // "Incarca *.ctbl"
    QPushButton *Button3 = nullptr;  // "Save As"
    QPushButton *Button17 = nullptr; // "Save ZANT"
    QCheckBox *CheckBox2 = nullptr;  // "HWCelula"
    QCheckBox *CheckBox1 = nullptr;  // "XYCelula"
    QPushButton *Button11 = nullptr; // "HC +"
    QPushButton *Button10 = nullptr; // "HC -"
    QPushButton *Button4 = nullptr;  // "WC +"
    QPushButton *Button5 = nullptr;  // "WC -"
    QPushButton *Button18 = nullptr; // up
    QPushButton *Button19 = nullptr; // down
    QPushButton *Button20 = nullptr; // right
    QPushButton *Button21 = nullptr; // left
    QPushButton *Button9 = nullptr;  // "VerificareTest"
    QSpinBox *SpinBox1 = nullptr;    // "Coloane"
    QSpinBox *SpinBox2 = nullptr;    // "Randuri"
    QPushButton *Button12 = nullptr; // "OK"
    QLineEdit *Edit2 = nullptr;      // "HCelula"
    QLineEdit *Edit3 = nullptr;      // "WCelula"
    QPushButton *Button6 = nullptr;  // "Help" (labelled-text help file)
    QPushButton *Button16 = nullptr; // "Help" (guide)
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *Layout1 = nullptr;
    zant::RichEditor *red1 = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *Label2 = nullptr; // "Vizualizare Test"
    zant::RichEditor *red1m = nullptr;
    QPlainTextEdit *Memo4 = nullptr;
    QPushButton *Button2 = nullptr; // "Creare Celule Tabel"
    QPlainTextEdit *Memo5 = nullptr;
    QLineEdit *Edit1 = nullptr;      // calculator expression
    QPushButton *Button7 = nullptr;  // "CalcExpPascal"
    QLabel *Label1 = nullptr;        // calculator result
    QPlainTextEdit *Memo1 = nullptr; // hidden header and cell lines
    zant::RichEditor *red2 = nullptr;
    QLineEdit *Edit4 = nullptr;      // path box

    const std::vector<QPointer<QLineEdit>> &cells() const { return ce; }
    const std::vector<QPointer<QLineEdit>> &valueBoxes() const { return cce; }
    QPointF rememberedPosition(int i) const { return cep[size_t(i)]; }
    double cellWidth() const { return wce; }
    double cellHeight() const { return hce; }
    QLineEdit *lastPressed() const { return gob; }
    const zant::tables::TableEngine &engine() const { return m_engine; }

    void Button12Click(); // OK
    void Button2Click();  // Creare Celule Tabel
    void Button9Click();  // VerificareTest
    void Button1Click();  // Incarca *.ctbl
    void Button3Click();  // Save As
    void Button17Click(); // Save ZANT
    void TestNouClick();
    void Button7Click();  // CalcExpPascal
    void Button6Click();  // labelled-text help
    void sizeBy(int dw, int dh);
    void nudge(int dx, int dy);

private:
    void buildForm();
    void relayoutDesign();
    void newStatement();
    void clearCells();
    QLineEdit *makeCell(const QString &text, double x, double y, double w, double h, int fontPixels);
    QLineEdit *makeValueBox(const QString &text, int x, int y, int w, int h);
    void loadFile(const QString &path);
    // Builds the document in red2; false when nothing is to be written.
    bool buildDocument();
    // The cell lines of the file: columns x rows of them (a cell or a formula missing
    // gives an empty place or line).
    std::vector<zant::tables::TableCellLine> cellLines() const;
    // Builds the file's document into work from statement (which gets the blank every
    // save adds) and the cells; false when the statement is empty and refuse is set.
    bool writeDocument(zant::RichQuizDocument &statement, zant::RichQuizDocument &work, bool refuse = true) const;
    QStringList formulaLines() const;

    std::vector<QPointer<QLineEdit>> ce;
    std::vector<QPointer<QLineEdit>> cce;
    std::array<QPointF, zant::tables::kMaxCells> cep;
    double wce = 0;
    double hce = 0;
    QPointer<QLineEdit> gob;
    zant::tables::TableEngine m_engine;
    zant::PlacedControlDrag *m_drag = nullptr;
    QString m_saveName; // preset name of the "Save As" dialog
};

extern QPointer<TFTabelTestCreator> FTabelTestCreator;
