#pragma once
// TFTestOID_CreatorFMX: the idea-order creator. The statement, the number of ideas (1
// to 9) and one tab per idea in its right order; saved as ".oidx".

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

class TFTestOID_CreatorFMX : public QWidget, public zant::kit::QuizCreator {
    Q_OBJECT
public:
    explicit TFTestOID_CreatorFMX(QWidget *parent = nullptr);

    QLineEdit *pathBox() override { return Edit1; }
    void pathBoxDoubleClicked(QObject *sender) override;

    QString ffile, ApInDir;

    void Button2Click(); // ÎncărcareTest
    void Button1Click(); // Test Nou
    void Button4Click(); // OK
    void Button3Click(); // Save As
    void Button5Click(); // Help
    void Button6Click(); // Save ZANT
    void Image1Click();
    void Image2Click();

    void buildDocument();
    zant::RichQuizDocument &workDocument() { return RichEditor3; }
    const zant::textquiz::ItemTabs &ideas() const { return *m_ideas; }
    zant::RichEditor *statementEditor() const { return RichEditor1; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadFile();

    QWidget *ToolBar1, *Panel1, *Panel2;
    QPushButton *Button2, *Button1, *Button4, *Button3, *Button5, *Button6;
    QLabel *Label1, *Image1, *Image2;
    QSpinBox *SpinBox1;
    zant::kit::FormatToolBar *ftbar;
    zant::RichEditor *RichEditor1;
    QLineEdit *Edit1;
    QSplitter *Splitter1;
    QTabWidget *TbControl;
    zant::RichQuizDocument RichEditor3; // the work document
    std::unique_ptr<zant::textquiz::ItemTabs> m_ideas;
    QString m_saveName;
};

extern QPointer<TFTestOID_CreatorFMX> FTestOID_CreatorFMX;
