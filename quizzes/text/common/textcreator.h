#pragma once
// TextQuizCreator: what the true-or-false, idea-order and column-sorting creators are
// built on. The statement editor with the hidden path box Edit1 on it, the work
// document the quiz file is built in (a file is loaded into it with loadChecked, so
// it is read whole and checked before any box changes), the load dialog, and "Save
// As" and the save-back button, each writing the work document built from the boxes.

#include "quizzes/text/common/loadchecked.h"
#include "shared/kit/protocols.h"
#include "shared/richdoc/richquizdocument.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QSpinBox;
class QSplitter;

namespace zant {
class RichEditor;
struct FileDialogRequest;
namespace kit {
class FormatToolBar;
}
} // namespace zant

namespace zant::textquiz {

class TextQuizCreator : public QWidget, public kit::QuizCreator {
    Q_OBJECT
public:
    QLineEdit *pathBox() override { return Edit1; }

    QString ApInDir; // the load dialog's folder

    // Builds the work document from the boxes (before each save): buildQuiz into it.
    virtual void buildDocument();
    RichQuizDocument &workDocument() { return m_work; }

    // What a save would write now: the quiz built from the boxes, as one file.
    std::optional<SavedForm> savedForm() override;

protected:
    explicit TextQuizCreator(QWidget *parent = nullptr);

    // Writes the kind's quiz file, as the boxes hold it, into doc (cleared first),
    // built from copies of the editors (workCopy): the window stays as it is.
    virtual void buildQuiz(RichQuizDocument &doc) = 0;

    // The statement editor: 14-pixel text, the hidden path box Edit1 on it (its double
    // click loads the file it names), RedKD, pasted pictures and the format toolbar.
    void setUpStatement(RichEditor *statement, kit::FormatToolBar *toolbar);
    // The load dialog on ApInDir: the path chosen, empty when cancelled.
    QString askQuizFile(const QString &title, const QString &filter);
    // "Save As": asks for a path, then writes the work document built from the boxes
    // there; built BeforeAsking, the building's tidying of the boxes happens even when
    // the dialog is then cancelled.
    enum class BuildWhen { AfterAsking, BeforeAsking };
    void saveCopy(const FileDialogRequest &request, const QString &extension, BuildWhen when = BuildWhen::AfterAsking);
    // The save-back button: writes the work document built from the boxes to the path
    // box's path, shows message and closes the window.
    void saveToPathBox(const QString &message);

    QLineEdit *Edit1 = nullptr;
    RichQuizDocument m_work; // the work document
};

class ItemTabs;

// ItemTabsCreator: the creators of a statement and a number of items, each item on a
// tab of its own (true or false, idea order). Panel1 holds the picture buttons Image1
// ("√x") and Image2 ("Ω", the character map) and the format toolbar ftbar; Splitter1
// holds Panel2 with the statement editor RichEditor1 over the items' tabs; SpinBox1
// holds the number of items shown.
class ItemTabsCreator : public TextQuizCreator {
    Q_OBJECT
public:
    ~ItemTabsCreator() override;

    QString ffile;

    RichEditor *statementEditor() const { return RichEditor1; }
    virtual void Image1Click() = 0;
    void Image2Click(); // the character map

protected:
    explicit ItemTabsCreator(QWidget *parent = nullptr);

    // Panel1 with Image1, Image2 and ftbar.
    void buildToolPanel();
    // Splitter1 with Panel2 and the statement editor RichEditor1 in it (setUpStatement,
    // formatted by a double click); the caller lays out Panel2.
    void buildStatementPanel();
    // The OK button: shows the first SpinBox1 tabs.
    void showChosenCount();
    // Copies (workCopy) of the first SpinBox1 items' documents to build the quiz from;
    // items receives their addresses.
    std::vector<std::unique_ptr<RichQuizDocument>> copyItems(std::vector<RichQuizDocument *> &items) const;

    QWidget *Panel1 = nullptr, *Panel2 = nullptr;
    QLabel *Image1 = nullptr, *Image2 = nullptr;
    kit::FormatToolBar *ftbar = nullptr;
    RichEditor *RichEditor1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    QSpinBox *SpinBox1 = nullptr;
    std::unique_ptr<ItemTabs> m_items;
    QString m_saveName; // the save dialog's file name
};

} // namespace zant::textquiz
