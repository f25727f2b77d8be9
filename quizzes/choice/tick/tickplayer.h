#pragma once
// The students' windows of the three tick quizzes: the statement read-only with the item
// boxes over it; the student ticks answers and "Verificare" colours the result as the
// kind asks. One class, TickPlayer, with one thin class per kind for its name. The item
// controls of the newest load and the zoom are shared by the windows of a kind
// (TickPlayerState), held by QPointer.

#include "quizzes/choice/tick/tickformat.h"
#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace zant {
class RichEditor;
namespace kit {
class PlayerZoom;
}
} // namespace zant

class TickPlayer : public QWidget, public zant::kit::QuizPlayer {
    Q_OBJECT
public:
    TickPlayer(zant::choice::TickKind kind, QWidget *parent = nullptr);
    ~TickPlayer() override;
    zant::choice::TickKind kind() const { return m_kind; }

    // The protocol's load button: "Resetare" for odd one out, the hidden Button6 otherwise.
    void loadClicked(QObject *sender) override;
    double scale() const;

    QWidget *Toolbar = nullptr;
    QPushButton *Button1 = nullptr; // "Resetare"
    QPushButton *Button7 = nullptr; // "Verificare"
    QPushButton *Button4 = nullptr; // "Zoom  -"
    QPushButton *Button5 = nullptr; // "Zoom  +"
    QPushButton *Button2 = nullptr; // "X"
    QPushButton *Button6 = nullptr; // load, hidden
    QPushButton *Button3 = nullptr; // "InarcaTest", hidden
    QScrollArea *Scroll = nullptr;
    QWidget *Panel1 = nullptr;
    zant::RichEditor *red1 = nullptr;
    zant::RichEditor *red0 = nullptr;
    QPlainTextEdit *Memo3 = nullptr;

    void FormCreate();
    void Button6Click();
    void Button1Click();
    void Button7Click();
    void Button4Click();
    void Button5Click();
    void Button2Click();

private:
    void build(const zant::choice::TickQuiz &quiz);
    zant::choice::TickKind m_kind;
    std::unique_ptr<zant::kit::PlayerZoom> m_zoom;
};

class TFTestExIntrus : public TickPlayer {
    Q_OBJECT
public:
    explicit TFTestExIntrus(QWidget *parent = nullptr);
};
class TFTestBifeazaRC : public TickPlayer {
    Q_OBJECT
public:
    explicit TFTestBifeazaRC(QWidget *parent = nullptr);
};
class TFTestBifeazaRaspunsuriC : public TickPlayer {
    Q_OBJECT
public:
    explicit TFTestBifeazaRaspunsuriC(QWidget *parent = nullptr);
};

extern QPointer<TFTestExIntrus> FTestExIntrus;
extern QPointer<TFTestBifeazaRC> FTestBifeazaRC;
extern QPointer<TFTestBifeazaRaspunsuriC> FTestBifeazaRaspunsuriC;
