#pragma once
// The resource summary window: how many resources of each kind the textbook holds on
// its pages and in its margins, the resources of a chosen kind, and a jump to the
// spread of a chosen one. Created at start and reused; closing hides it.
//
// It reads the main window's type lists and resource lists through `source` and moves
// the main window through `showPagePair`; both are set by the main window.

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QListWidget;
class QSplitter;
class QTabWidget;
class QTableWidget;

namespace zant::shell {
// What the summary counts: the two type lists and the three resource lists.
struct SummarySource {
    QStringList pageKinds;     // ComboEdit1's items
    QStringList marginKinds;   // ComboEdit30's items
    QStringList pageLines;     // ListBox3
    QStringList teacherMargin; // ListBoxP
    QStringList studentMargin; // ListBoxE
};
} // namespace zant::shell

class TFResZANT : public QWidget {
    Q_OBJECT
public:
    explicit TFResZANT(QWidget *parent = nullptr);

    std::function<zant::shell::SummarySource()> source;
    // Sets the main window's page pair and shows it.
    std::function<void(int pagePair)> showPagePair;

    QTabWidget *TabControl2 = nullptr;
    QWidget *TabItem5 = nullptr, *TabItem4 = nullptr, *TabItem1 = nullptr;
    QTableWidget *StringGrid4 = nullptr, *StringGrid5 = nullptr, *StringGrid6 = nullptr;
    QSplitter *Splitter1 = nullptr;
    QListWidget *ListBox4 = nullptr;
    // The work grids, never shown: row i counts item i of the type list.
    QTabWidget *TabControl1 = nullptr;
    QTableWidget *StringGrid1 = nullptr, *StringGrid2 = nullptr, *StringGrid3 = nullptr;

    static constexpr int kRows = 100;

    void FormCreate();
    // Recounts every kind from the lists as they are now.
    void FormActivate();
    void StringGrid4CellDblClick(int row);
    void StringGrid5CellDblClick(int row);
    void StringGrid3CellDblClick(int row); // bound to StringGrid6
    void ListBox4DblClick();
    void TabItem5Click();
    void TabItem4Click();
    void TabItem1Click();

protected:
    void changeEvent(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void listKind(QTableWidget *grid, int row, const QStringList &lines);
    void applyRole();

    zant::shell::SummarySource m_counted;
};

extern QPointer<TFResZANT> FResZANT;
