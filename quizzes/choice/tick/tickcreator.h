#pragma once
// The teachers' windows of the three tick quizzes: a rich statement, a grid of captions
// and answers, item boxes built over the statement from the grid, ticks set in the boxes,
// and the file saved with the kind's extension. One class, TickCreator, with one thin class
// per kind for its name. The boxes belong to each window; run-wide values
// (TickCreatorState) are shared by the kind.

#include "quizzes/choice/tick/tickformat.h"
#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTableWidget;

namespace zant {
class RichEditor;
namespace kit {
class FormatToolBar;
}
} // namespace zant

class TickCreator : public QWidget, public zant::kit::QuizCreator {
    Q_OBJECT
public:
    TickCreator(zant::choice::TickKind kind, QWidget *parent = nullptr);
    ~TickCreator() override;
    zant::choice::TickKind kind() const { return m_kind; }

    QLineEdit *pathBox() override { return Edit1; }
    void pathBoxDoubleClicked(QObject *sender) override;
    std::optional<SavedForm> savedForm() override;

    // The quiz as the boxes hold it; UserError when no box is built.
    zant::choice::TickQuiz quizFromBoxes();

    zant::kit::FormatToolBar *ftbar = nullptr;
    QLineEdit *Edit1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    QWidget *Panel1 = nullptr;
    QWidget *Panel3 = nullptr;
    zant::RichEditor *red1 = nullptr;
    zant::RichEditor *red0 = nullptr;
    QPushButton *Button1 = nullptr;  // load
    QPushButton *Button10 = nullptr; // GBW-
    QPushButton *Button11 = nullptr; // GBW +
    QPushButton *Button12 = nullptr; // GBH-
    QPushButton *Button14 = nullptr; // GBH+
    QPushButton *Button3 = nullptr;  // Save As
    QPushButton *Button8 = nullptr;  // Save ZANT
    QPushButton *Button6 = nullptr;  // Help (guide)
    QGroupBox *GroupBox2 = nullptr;
    QWidget *Panel4 = nullptr;
    QSpinBox *SpinBox1 = nullptr;
    QSpinBox *SpinBox2 = nullptr;
    QPushButton *Button7 = nullptr;  // CreareTabelItemi
    QPushButton *Button2 = nullptr;  // Help (help file)
    QPushButton *Button9 = nullptr;  // WColoana -
    QPushButton *Button13 = nullptr; // WColoana +
    QPushButton *Button16 = nullptr; // Creare Test
    QTableWidget *sgrid1 = nullptr;
    QPlainTextEdit *Memo5 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPlainTextEdit *Memo3 = nullptr;
    QWidget *Panel2 = nullptr;       // "Doriți să creați un tabel nou?"
    QPushButton *Button4 = nullptr;  // Da
    QPushButton *Button5 = nullptr;  // Nu
    QString ffile;

    // The boxes of this window.
    std::vector<QGroupBox *> gb;
    std::vector<std::vector<QAbstractButton *>> rb;
    std::vector<int> cvr;
    int nit = 0;
    int m = 0;

    void FormCreate();
    void Button7Click();
    void Button4Click();
    void Button5Click();
    void Button9Click();
    void Button13Click();
    void Button16Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button14Click();
    void Button1Click();
    void Edit1DblClick();
    void Button3Click();
    void Button8Click();
    void Button6Click();
    void Button2Click();

private:
    // The quiz as the boxes hold it, with this statement (no box: no item), the boxes
    // left as they are.
    zant::choice::TickQuiz quizOf(const zant::choice::Fragment &statement) const;
    void buildForm();
    void freeBoxes();
    void stackBoxes(double firstY);
    void readQuiz(const QString &fileName, bool fromPathBox);
    void moveBoxes(int dy);
    zant::choice::TickKind m_kind;
};

class TFTestExIntrusCreator : public TickCreator {
    Q_OBJECT
public:
    explicit TFTestExIntrusCreator(QWidget *parent = nullptr);
};
class TFTestBifeaza1RC_Creator : public TickCreator {
    Q_OBJECT
public:
    explicit TFTestBifeaza1RC_Creator(QWidget *parent = nullptr);
};
class TFTestBifeazaRaspunsuriC_Creator : public TickCreator {
    Q_OBJECT
public:
    explicit TFTestBifeazaRaspunsuriC_Creator(QWidget *parent = nullptr);
};

extern QPointer<TFTestExIntrusCreator> FTestExIntrusCreator;
extern QPointer<TFTestBifeaza1RC_Creator> FTestBifeaza1RC_Creator;
extern QPointer<TFTestBifeazaRaspunsuriC_Creator> FTestBifeazaRaspunsuriC_Creator;
