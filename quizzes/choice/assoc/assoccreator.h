#pragma once
// The teachers' window of the word association quiz: a statement, the counts and sizes of
// the board, the board of item editors with their circles and lines, and the ".ascv" file
// loaded and saved. The board belongs to each window.

#include "quizzes/choice/assoc/assocboard.h"
#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTextBrowser;
class QToolButton;

namespace zant {
class RichEditor;
namespace kit {
class FormatToolBar;
}
namespace mathinput {
class MathFieldView;
}
} // namespace zant

class TFTestAsociereCV_Creator : public QWidget, public zant::kit::QuizCreator {
    Q_OBJECT
public:
    explicit TFTestAsociereCV_Creator(QWidget *parent = nullptr);
    ~TFTestAsociereCV_Creator() override;

    QLineEdit *pathBox() override { return Edit1; }
    void pathBoxDoubleClicked(QObject *sender) override;
    std::optional<SavedForm> savedForm() override;

    zant::choice::AssocBoard &board() { return m_board; }
    // The quiz the window holds: the statement and the items as the editors show them
    // (double blanks collapsed), with the board's numbers.
    zant::choice::AscvQuiz assemble();

    QTabWidget *PageControl1 = nullptr;
    QWidget *TestCreator = nullptr;
    QWidget *VadoRovazu = nullptr;
    QLabel *Label2 = nullptr;
    QSpinBox *SpinBox5 = nullptr;
    QPushButton *Button2 = nullptr; // OK
    QLabel *Label1 = nullptr;
    QSpinBox *SpinBox1 = nullptr;
    QLabel *Label5 = nullptr;
    QSpinBox *SpinBox2 = nullptr;
    QLabel *Label4 = nullptr;
    QSpinBox *SpinBox3 = nullptr;
    QLabel *Label3 = nullptr;
    QSpinBox *SpinBox4 = nullptr;
    QPushButton *Button6 = nullptr; // Confirmare
    QPushButton *Button7 = nullptr; // Help
    QPushButton *Button1 = nullptr; // Reset
    QPushButton *Button5 = nullptr; // Incarcare
    QPushButton *Button3 = nullptr; // Criptare
    QPushButton *Button4 = nullptr; // Save As
    QPushButton *Button8 = nullptr; // Save ZANT
    QToolButton *Image1 = nullptr;  // formula editor
    QToolButton *Image2 = nullptr;  // character map
    zant::kit::FormatToolBar *RedTBar = nullptr;
    zant::RichEditor *red1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    zant::instruments::LabCanvas *Panel3 = nullptr;
    zant::RichEditor *red0 = nullptr;
    zant::RichEditor *red2 = nullptr;
    zant::mathinput::MathFieldView *TMSFNCWXVadoRovazu1 = nullptr;
    QPushButton *MathJax = nullptr;
    QTextBrowser *TMSWB = nullptr;

    void FormCreate();
    void Button2Click();
    void Button6Click();
    void Button1Click();
    void Button3Click();
    void Button4Click();
    void Button8Click();
    void Button5Click();
    void Edit1DblClick();
    void Button7Click();
    void Image1Click();
    void Image2Click();

private:
    // The quiz with each editor's fragment as `fragment` makes it (an empty editor: an
    // empty fragment); an editor gone: throws, or with `partial` an empty fragment.
    zant::choice::AscvQuiz assemble(const std::function<zant::choice::Fragment(zant::RichEditor &)> &fragment,
                                    bool partial);
    void readBoardNumbers();
    void showBoardNumbers();
    // Builds the board; contents from quiz (or the placeholder texts), handlers on request.
    void buildBoard(const zant::choice::AscvQuiz *quiz, bool handlers);
    zant::choice::AssocBoard m_board{zant::choice::SnapStyle::Creator};
};

extern QPointer<TFTestAsociereCV_Creator> FTestAsociereCV_Creator;
