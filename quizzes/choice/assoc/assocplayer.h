#pragma once
// The students' window of the word association quiz: the statement on top and the board
// below; the student drags each right circle onto the partner of its left item and
// "Verificare" colours the lines. The board of the newest load is shared by every window
// of the kind (a newer load frees an older window's board).

#include "quizzes/choice/assoc/assocboard.h"
#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QSplitter;

namespace zant {
class RichEditor;
}

class TFTestAsociereCv : public QWidget, public zant::kit::QuizPlayer {
    Q_OBJECT
public:
    explicit TFTestAsociereCv(QWidget *parent = nullptr);
    ~TFTestAsociereCv() override;

    // The protocol's load action: Button5, then Button1.
    void loadClicked(QObject *sender) override;
    // The board of the kind (shared by every player window).
    static zant::choice::AssocBoard &board();

    QWidget *Panel1 = nullptr;      // the top panel
    QPushButton *Button1 = nullptr; // "Reset"
    QPushButton *Button2 = nullptr; // "Verificare"
    QPushButton *Button5 = nullptr; // "Incarcare", hidden
    zant::RichEditor *red1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    zant::instruments::LabCanvas *Panel3 = nullptr;
    zant::RichEditor *red2 = nullptr;

    void FormCreate();
    void Button5Click();
    void Button1Click();
    void Button2Click();
};

extern QPointer<TFTestAsociereCv> FTestAsociereCv;
