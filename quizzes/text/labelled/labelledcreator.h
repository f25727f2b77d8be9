#pragma once
// TFLabeledTextCreator: the teacher's editor of labelled-text quizzes. The statement is
// written in red1, one label line per box in Memo4 ("right word;alternative;..."),
// "CreareEtichete" puts one box per line on the statement, the teacher drags each box
// onto its place and sizes it, and the quiz is saved as a ".lbtt" file.

#include "labelbox.h"
#include "labelledformat.h"
#include "shared/kit/protocols.h"
#include "shared/richdoc/richquizdocument.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSplitter;

namespace zant {
class RichEditor;
class PlacedControlDrag;
namespace kit {
class FormatToolBar;
}
} // namespace zant

class TFLabeledTextCreator : public QWidget, public zant::kit::QuizCreator {
    Q_OBJECT
public:
    explicit TFLabeledTextCreator(QWidget *parent = nullptr);
    ~TFLabeledTextCreator() override;

    QLineEdit *pathBox() override { return Edit1; }
    void pathBoxDoubleClicked(QObject *sender) override { Edit1DblClick(sender); }
    // The ".lbtt" a save would write: a box without a label line gets an empty one.
    std::optional<SavedForm> savedForm() override;

    void Button2Click();  // CreareEtichete
    void Button4Click();  // ComboEdW +
    void Button5Click();  // ComboEdW -
    void Button11Click(); // ComboEdH +
    void Button10Click(); // ComboEdH -
    void Button3Click();  // Save As
    void Button7Click();  // Save ZANT
    void Button1Click();  // Incarca
    void Edit1DblClick(QObject *sender);
    void TestNouClick();
    void Button6Click();  // Help
    void Image1Click();
    void Image2Click();
    // The arrow keys that the focused control leaves: they repeat the focused size button.
    void FormKeyDown(int key);

    int n() const { return int(ce.size()); }
    zant::labelled::TNComboEdit *box(int i) const { return ce[size_t(i)]; }
    zant::labelled::TNComboEdit *currentBox() const { return gob; }
    zant::RichEditor *statementEditor() const { return red1; }
    // The label lines as the memo holds them.
    QStringList labelLines() const;
    QString saveName() const { return m_saveName; }

    QWidget *ToolBar1;
    QLabel *Image1, *Image2;
    zant::kit::FormatToolBar *ftbar;
    QPushButton *TestNou, *Button3, *Button7, *Button1, *Button10, *Button11, *Button5, *Button4, *Button6;
    QLineEdit *Edit1;
    QSplitter *Splitter2; // between the two sides
    QScrollArea *ScrollBox1;
    QLabel *Label1;
    QSplitter *Splitter1; // under the statement editor
    zant::RichEditor *red1;
    QGroupBox *GroupBox2;
    QLabel *Label2;
    QPlainTextEdit *Memo4;
    QPushButton *Button8, *Button2;
    QPlainTextEdit *Memo5;
    QPlainTextEdit *Memo1;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void freeBoxes();
    zant::labelled::TNComboEdit *newBox(bool editKeys);
    // The label lines, each ended by ";".
    QStringList completedLines() const;
    // One box line per box: its place and size and its label line (an empty one beyond
    // the lines given).
    std::vector<zant::labelled::LabelBoxLine> boxLines(const QStringList &lines) const;
    // The quiz of the boxes and a copy of the statement, written into doc.
    void writeQuiz(zant::RichQuizDocument &doc, const std::vector<zant::labelled::LabelBoxLine> &boxes) const;
    // Builds the file's document in red2; false (with a message) when it cannot be built.
    bool buildDocument();
    void loadFile(const QString &path, bool editKeys);
    void growStatement();
    void setStatementHeight(int h);

    zant::RichQuizDocument red2; // the file, as built or loaded
    std::vector<QPointer<zant::labelled::TNComboEdit>> ce;
    QPointer<zant::labelled::TNComboEdit> gob;
    zant::PlacedControlDrag *m_drag = nullptr;
    QString m_saveName; // the name the save dialog proposes
};

extern QPointer<TFLabeledTextCreator> FLabeledTextCreator;
