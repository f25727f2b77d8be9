#pragma once
// The Python console: a script written, loaded or saved in the code editor runs in
// the embedded Python 3 interpreter; what it prints fills the output memo. One
// console may be open at a time; closing it ends its interpreter session. A typed
// script that was not saved is asked for before a close, a load or the program's end
// lose it.


#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QSplitter;

namespace zant::shell {
class PythonEngine;
}

class TFPyInter : public QWidget {
    Q_OBJECT
public:
    // Throws AppError when another console's engine is running.
    explicit TFPyInter(QWidget *parent = nullptr);
    ~TFPyInter() override;

    QPushButton *Button2 = nullptr; // "Load script..."
    QPushButton *Button1 = nullptr; // "Execute script"
    QPushButton *Button3 = nullptr; // "Save script..."
    QPushButton *Button4 = nullptr; // "Stop script"
    QPlainTextEdit *MMemo = nullptr;
    QSplitter *Splitter1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    zant::shell::PythonEngine *PythonEngine1 = nullptr;
    QString ffile; // public; nothing sets or reads it

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    static QString scriptFilter();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    void runFinished(const QString &error);
    // "Save script...": true when the file was written.
    bool saveScript();
    void releaseEngine();
    // The script as last loaded or saved: what differs from it is unsaved work.
    QString m_savedScript;
};

extern QPointer<TFPyInter> FPyInter;

namespace zant::kit {
class KindRegistry;
}
// Installs the console for the "PythonInterpreter" menu entry.
void zantRegisterPython(zant::kit::KindRegistry &r);
