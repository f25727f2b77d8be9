#pragma once
// The symbol picker: French letters, superscripts, subscripts and blocks of Unicode
// symbols as small read-only cells; a double click copies a cell's character to
// the clipboard. Created once at start-up and reused for the whole run.

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabWidget;

class TFFsymbol : public QWidget {
    Q_OBJECT
public:
    explicit TFFsymbol(QWidget *parent = nullptr);

    QTabWidget *TabControl1 = nullptr;
    QWidget *TabItem1 = nullptr;
    QWidget *TabItem2 = nullptr;
    QWidget *TabItem3 = nullptr;
    QWidget *TabItem4 = nullptr;
    QWidget *TabItem5 = nullptr;
    QWidget *TabItem6 = nullptr;
    QSplitter *Splitter1 = nullptr;
    QWidget *Panel1 = nullptr;
    QWidget *Panel2 = nullptr;
    QSplitter *Splitter2 = nullptr;
    QPushButton *Button1 = nullptr;
    QLabel *TMSWB = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *StatusLabel = nullptr;
    // Appended to while the cells are built; nothing reads it afterwards.
    QString mathss;

    // The cell's whole text selected and copied to the clipboard.
    void edDblClick(QLineEdit *sender);
    // "MoreUnicodeSymbols": the Unicode symbol charts in the browser.
    void Button1Click();

    // The address of the symbol charts page.
    static QString symbolChartsAddress();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void FormCreate();
    QWidget *cellParent(const QString &name) const;
};

extern QPointer<TFFsymbol> FFsymbol;

// Shows the symbol picker (created when there is none) as a child window of the
// caller's window, or on its own without a caller. The picker keeps its tab and
// cells; when the caller's window closes, the picker is handed back to no owner.
void showSymbolPicker(QWidget *caller);
