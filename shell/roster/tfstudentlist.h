#pragma once
// The roster window: the teacher's name and e-mail and the class's students,
// written scrambled to the student package's "List.txt".

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFStudentList : public QWidget {
    Q_OBJECT
public:
    explicit TFStudentList(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;

    void FormCreate();
    void Button1Click();

    // The roster file the window writes.
    static QString rosterFile();
};

extern QPointer<TFStudentList> FStudentList;
