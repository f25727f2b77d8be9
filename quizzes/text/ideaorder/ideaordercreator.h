#pragma once
// TFTestOID_CreatorFMX: the idea-order creator. The statement, the number of ideas (1
// to 9) and one tab per idea in its right order; saved as ".oidx".

#include "quizzes/text/common/creatorkit.h"
#include "quizzes/text/common/textcreator.h"

#include <QPointer>
#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;

class TFTestOID_CreatorFMX : public zant::textquiz::ItemTabsCreator {
    Q_OBJECT
public:
    explicit TFTestOID_CreatorFMX(QWidget *parent = nullptr);

    void pathBoxDoubleClicked(QObject *sender) override;

    void Button2Click(); // ÎncărcareTest
    void Button1Click(); // Test Nou
    void Button4Click(); // OK
    void Button3Click(); // Save As
    void Button5Click(); // Help
    void Button6Click(); // Save ZANT
    void Image1Click() override;

    // Tidies the statement and the ideas in their editors, then builds the work document.
    void buildDocument() override;
    const zant::textquiz::ItemTabs &ideas() const { return *m_items; }

protected:
    // The statement and the first SpinBox1 ideas in their order (both save buttons).
    void buildQuiz(zant::RichQuizDocument &doc) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadFile();

    QWidget *ToolBar1;
    QPushButton *Button2, *Button1, *Button4, *Button3, *Button5, *Button6;
    QLabel *Label1;
    QTabWidget *TbControl;
};

extern QPointer<TFTestOID_CreatorFMX> FTestOID_CreatorFMX;
