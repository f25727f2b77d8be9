#pragma once
// TFTestAsFCreator: the true-or-false creator. The statement, the number of items (1 to
// 9), one tab per item with its editor and its "true" check box; saved as ".asfx".

#include "quizzes/text/common/creatorkit.h"
#include "quizzes/text/common/textcreator.h"

#include <QPointer>
#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;

class TFTestAsFCreator : public zant::textquiz::ItemTabsCreator {
    Q_OBJECT
public:
    explicit TFTestAsFCreator(QWidget *parent = nullptr);

    void pathBoxDoubleClicked(QObject *sender) override;

    QString fmathEd; // the outside formula editor, set by the menu entry that opens the window

    void Button1Click(); // OK
    void Button2Click(); // New Quiz
    void Button3Click(); // Load Quiz
    void Button4Click(); // Save  As
    void Button6Click(); // Save ZANT
    void HelpClick();    // Help
    void Button5Click(); // Resetare (hidden): distributes the work document
    void Image1Click() override;

    const zant::textquiz::ItemTabs &items() const { return *m_items; }

protected:
    // The statement, a count of SpinBox1 items and their ticks (both save buttons).
    void buildQuiz(zant::RichQuizDocument &doc) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadFile(const QString &path);

    QWidget *Panel3;
    QLabel *Label1, *Label2;
    QPushButton *Button2, *Button3, *Button4, *Button6, *Help, *Button5, *Button1;
    QTabWidget *TabControl1;
    zant::RichQuizDocument RichEditorTemp; // scratch for one flag character
};

extern QPointer<TFTestAsFCreator> FTestAsFCreator;
