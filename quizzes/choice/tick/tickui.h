#pragma once
// Pieces the tick creators and players share: the answer sizing rule, the answer
// controls of one item and their radio group, and the run-wide state of each kind.

#include "quizzes/choice/tick/tickformat.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPointer>

#include <vector>

namespace zant::choice {

// The answer sizing rule: the control's height becomes the bottom of its text measured
// with word wrap in (0, 0)-(width - 24, 10000) in its font (bold when asked), never less
// than its indicator; the control takes the text; its width is not changed.
int sizeAnswer(QAbstractButton *control, const QString &text, bool bold);

// A new answer control of the kind in box: a radio button in the item's exclusive group,
// or a check box.
QAbstractButton *newAnswer(TickKind kind, QGroupBox *box, QButtonGroup *group);
// Unticks every control, radio buttons of an exclusive group included.
void untickAll(const QList<QAbstractButton *> &controls);

// One item box with the caption font of the windows (12 pixels, bold).
QGroupBox *newItemBox(QWidget *parent, const QString &caption);

// The box of item k as a reader builds it from the file: at the header's X, width and
// height (Y = header Y + k x height, before stacking), one answer control per answer at
// X = j x spacing, Y 20, hand cursor, black text (bold when asked), ticked when correct,
// sized by the answer sizing rule; the box then as high as its highest answer + 30.
// Geometry from the file is kept to what a screen can show.
struct ReadBox {
    QGroupBox *box = nullptr;
    std::vector<QAbstractButton *> controls;
};
ReadBox buildReadBox(TickKind kind, QWidget *host, const TickItem &item, const TickHeader &h, int k, bool bold);
int boundedGeometry(int v, int lo = -4000, int hi = 8000);

// The header fields of the file last read, as the windows keep them.
struct TickReadValues {
    int nsit = 0;
    int wrb = 0;
    double X0gb = 0, Y0gb = 0, Wgb = 0, Hgb = 0;
    int wred = 670, hred = 700;
    void take(const TickHeader &h);
};

// Run-wide values of a kind's creators (shared by every creator window of the kind).
struct TickCreatorState : TickReadValues {
    double www = 100;
    double gbpy0 = 50; // tick one: Y of the first box built by "Creare Test"
};
TickCreatorState &tickCreatorState(TickKind kind);

// Run-wide state of a kind's players: the item controls of the newest load and the zoom.
struct TickPlayerState : TickReadValues {
    QList<QPointer<QGroupBox>> gb;
    QList<QPointer<QLabel>> lbs;
    QStringList rc;
    QList<QList<QPointer<QAbstractButton>>> rb;
    QList<QList<int>> rbb;
    QList<int> cvr;
    int nit = 0;
    double z = 1.0;
};
TickPlayerState &tickPlayerState(TickKind kind);

} // namespace zant::choice
