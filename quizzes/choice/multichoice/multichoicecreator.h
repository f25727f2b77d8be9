#pragma once
// TFTestARscCreator: the teacher's window that composes a multiple-choice quiz (a general
// statement, items of up to nine answers with their correct ticks) and writes it as ".arcx".
// The items live in this window's own controls; nothing is shared with other creators.

#include "quizzes/choice/multichoice/multichoiceformat.h"
#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolButton;

namespace zant {
class RichEditor;
namespace kit {
class FormatToolBar;
}
} // namespace zant

class TFTestARscCreator : public QWidget, public zant::kit::QuizCreator {
    Q_OBJECT
public:
    static constexpr int kRows = 10;

    explicit TFTestARscCreator(QWidget *parent = nullptr);
    ~TFTestARscCreator() override;

    QLineEdit *pathBox() override { return Edit1; }
    void pathBoxDoubleClicked(QObject *sender) override;
    std::optional<SavedForm> savedForm() override;

    // The controls of one item, built by "Creare Test Nou" and by loading.
    struct Item {
        QWidget *tab = nullptr;         // tits
        QScrollArea *scbx = nullptr;    // framed scroll box filling the tab
        QWidget *box = nullptr;         // the scroll box's surface
        QSpinBox *sb = nullptr;         // "sb" + i, answer count
        QPushButton *bt = nullptr;      // "bt" + i, shows the answer rows
        zant::RichEditor *rede = nullptr; // item statement
        std::array<zant::RichEditor *, kRows> redits{};
        std::array<QCheckBox *, kRows> chbx{};
    };
    const std::vector<Item> &items() const { return m_items; }
    int nit = 0;

    // The quiz as the controls hold it (after the clean-up of encoding).
    zant::choice::ArcxQuiz quizFromControls();

    // Controls of the form.
    QWidget *Panel2 = nullptr;
    QWidget *Panel1 = nullptr;
    QSpinBox *SpinBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button5 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QToolButton *Image1 = nullptr;
    QToolButton *Image2 = nullptr;
    zant::kit::FormatToolBar *ftbar = nullptr;
    zant::RichEditor *red1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    QTabWidget *TabControl1 = nullptr;
    zant::RichEditor *RedV = nullptr;
    zant::RichEditor *RedT = nullptr;
    QStatusBar *StatusBar1 = nullptr;

    // Handlers.
    void FormCreate();
    void Button1Click();
    void BtClick(int item);
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void Panel2Click();
    void Button6Click();
    void Edit1DblClick();
    void Button4Click();
    void Image1Click();
    void Image2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The quiz with each editor's fragment as `fragment` makes it.
    zant::choice::ArcxQuiz quizOf(const std::function<zant::choice::Fragment(zant::RichEditor &)> &fragment);
    void buildForm();
    void freeItems();
    void buildItems(int n, bool withKeys);
    zant::RichEditor *newEditor(QWidget *parent, bool withKeys);
    void loadFile(const QString &fileName, bool withKeys);
    bool saveAs(const QString &directory);

    std::vector<Item> m_items;
};

extern QPointer<TFTestARscCreator> FTestARscCreator;
