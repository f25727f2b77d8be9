#pragma once
// The HTML editor: an HTML and JavaScript text in a memo, run in the embedded
// browsers or in the default browser, saved as an ".htxt" resource.

#include "shared/core/textfile.h"
#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;

namespace zant::web {
class LocalWebView;
}

class TFHTMLEditor : public QWidget, public zant::kit::QuizPlayer {
    Q_OBJECT
public:
    explicit TFHTMLEditor(QWidget *parent = nullptr);

    QPushButton *Button8 = nullptr;  // "Load (*,htxt)"
    QPushButton *Button10 = nullptr; // "Save (*.htxt)"
    QPushButton *Button6 = nullptr;  // "Save (*.txt, *.html)", no action
    QPushButton *Button2 = nullptr;  // "TutorialHTML/JS"
    QPushButton *Button9 = nullptr;  // "HTML Tutorial (rom)"
    QWidget *Panel1 = nullptr;
    QPushButton *Button7 = nullptr;  // "Resset"
    QPushButton *Button4 = nullptr;  // "Run in Default  WB"
    QPushButton *Button3 = nullptr;  // "RomDiacriticiToCodHTML"
    QPlainTextEdit *Memo1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    QTabWidget *TabControl1 = nullptr;
    QWidget *TabItem1 = nullptr; // "FMX WB"
    QWidget *TabItem2 = nullptr; // "EDGE WB"
    QPushButton *Button1 = nullptr; // "Run in FMX WB"
    QPushButton *Button5 = nullptr; // "Run in EDGE FNC  WB"
    zant::web::LocalWebView *WB = nullptr;
    zant::web::LocalWebView *EDGEWB = nullptr;

    void loadClicked(QObject *) override { Button7Click(); }

    void Button7Click();  // "Resset": the memo := the file ffile, unsaved work asked for first
    void Button8Click();  // "Load (*,htxt)", unsaved work asked for first
    void Button10Click(); // "Save (*.htxt)"
    void Button1Click();  // "Run in FMX WB"
    void Button5Click();  // "Run in EDGE FNC  WB"
    void Button4Click();  // "Run in Default  WB"
    void Button3Click();  // "RomDiacriticiToCodHTML"
    void Button2Click();
    void Button9Click();

    static QString htxtFilter();
    static QString javaScriptTutorialAddress();
    static QString romanianHtmlTutorialAddress();

private:
    // The folder the memo's page reads from: the folder of ffile ("" when none).
    QString pageFolder() const;
    void buildForm();
    QStringList memoLines() const;
    // The memo := the file ffile, which counts as saved.
    void loadFfile();
    // "Save (*.htxt)": true when the file was written.
    bool saveHtxt();
    // The memo's text as last loaded or saved: what differs from it is unsaved work.
    QString m_savedText;
    // The encoding the memo's text was last loaded in (Utf8 before any load).
    zant::TextEncoding m_loadedEncoding = zant::TextEncoding::Utf8;
};

extern QPointer<TFHTMLEditor> FHTMLEditor;
