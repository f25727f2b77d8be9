#pragma once
// TFTestARsC: the student's window of a multiple-choice quiz. It shows the general
// statement and every item with its answers and check boxes; "Verificare" marks each item
// green when all its ticks are right, red otherwise.
//
// The item controls of the newest load, the correct flags and the zoom factor are held
// once for the kind (ArcxPlayerState), as every window of the kind shares them: a load in
// a newer window frees an older window's items, and the older window's buttons then act
// on the newer items. The controls are held by QPointer, so nothing dangles. The text
// editors of the items are made where they are first seen (kit::SeenEditors): until
// then an item's Q and R entries are null.

#include "shared/kit/protocols.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QFrame;
class QPushButton;
class QScrollArea;

namespace zant {
class RichEditor;
namespace kit {
class PlayerZoom;
class SeenEditors;
}
namespace choice {
struct ArcxQuiz;
} // namespace choice
} // namespace zant

struct ArcxPlayerState {
    int nqst = 0;
    QList<QPointer<zant::RichEditor>> Q;        // item statements
    QList<QPointer<QFrame>> ssh;                // marking rectangles
    QList<QList<QPointer<zant::RichEditor>>> R; // answers
    QList<QList<QPointer<QCheckBox>>> cr;       // check boxes
    QList<QList<bool>> v;                       // correct flags
    double z = 1.0;
    int load = 0; // counts the loads: a window's unmade editors belong to its own load only
};
ArcxPlayerState &arcxPlayerState();

class TFTestARsC : public QWidget, public zant::kit::QuizPlayer {
    Q_OBJECT
public:
    explicit TFTestARsC(QWidget *parent = nullptr);
    ~TFTestARsC() override;

    void loadClicked(QObject *sender) override;

    // The scale the window shows its statement and items at.
    double scale() const;

    QWidget *Panel2 = nullptr;
    QPushButton *Button2 = nullptr; // "Resetare": loads ffile
    QPushButton *Button8 = nullptr; // "Verificare"
    QPushButton *Button3 = nullptr; // "Zoom +"
    QPushButton *Button5 = nullptr; // "Zoom -"
    QPushButton *Button1 = nullptr; // hidden
    QPushButton *Button4 = nullptr; // hidden
    QScrollArea *ScrollBox2 = nullptr;
    QWidget *ScrollPanel = nullptr; // the surface of ScrollBox2
    zant::RichEditor *RichEdit3 = nullptr;
    QFrame *Splitter1 = nullptr;
    QWidget *ScrollBox1 = nullptr;
    zant::RichEditor *RedT = nullptr;

    void FormCreate();
    void Button2Click();
    void Button8Click();
    void Button3Click();
    void Button5Click();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void FormResize();
    void build(const zant::choice::ArcxQuiz &quiz);
    std::unique_ptr<zant::kit::PlayerZoom> m_zoom;
    zant::kit::SeenEditors *m_seen = nullptr;
    int m_load = 0;
};

extern QPointer<TFTestARsC> FTestARsC;
