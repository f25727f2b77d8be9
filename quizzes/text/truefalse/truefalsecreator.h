#pragma once
// TFTestAsFCreator: the true-or-false creator. The statement, the number of items (1 to
// 9), one tab per item with its editor and its "true" check box; saved as ".asfx".

#include "quizzes/text/common/creatorkit.h"
#include "shared/kit/protocols.h"
#include "shared/richdoc/richquizdocument.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;

namespace zant {
class RichEditor;
namespace kit {
class FormatToolBar;
}
} // namespace zant

class TFTestAsFCreator : public QWidget, public zant::kit::QuizCreator {
    Q_OBJECT
public:
    explicit TFTestAsFCreator(QWidget *parent = nullptr);

    QLineEdit *pathBox() override { return Edit1; }
    void pathBoxDoubleClicked(QObject *sender) override;

    QString ffile, ApInDir;
    QString fmathEd; // the outside formula editor, set by the menu entry that opens the window

    void Button1Click(); // OK
    void Button2Click(); // New Quiz
    void Button3Click(); // Load Quiz
    void Button4Click(); // Save  As
    void Button6Click(); // Save ZANT
    void HelpClick();    // Help
    void Button5Click(); // Resetare (hidden): distributes the work document
    void Image1Click();
    void Image2Click();

    // Builds the work document from the editors (both save buttons).
    void buildDocument();
    zant::RichQuizDocument &workDocument() { return Richedit1; }
    const zant::textquiz::ItemTabs &items() const { return *m_items; }
    zant::RichEditor *statementEditor() const { return RichEditor1; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadFile(const QString &path);

    QWidget *Panel1, *Panel2, *Panel3;
    QLabel *Image1, *Image2, *Label1, *Label2;
    zant::kit::FormatToolBar *ftbar;
    QPushButton *Button2, *Button3, *Button4, *Button6, *Help, *Button5, *Button1;
    zant::RichEditor *RichEditor1;
    QLineEdit *Edit1;
    QSplitter *Splitter1;
    QSpinBox *SpinBox1;
    QTabWidget *TabControl1;
    zant::RichQuizDocument Richedit1;      // the work document
    zant::RichQuizDocument RichEditorTemp; // scratch for one flag character
    std::unique_ptr<zant::textquiz::ItemTabs> m_items;
    QString m_saveName; // the save dialog's file name
};

extern QPointer<TFTestAsFCreator> FTestAsFCreator;
