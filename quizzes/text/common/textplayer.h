#pragma once
// TextQuizPlayer: what the true-or-false, idea-order and column-sorting players are
// built on. The work document (the whole file, loaded with loadWork: read whole and
// checked before the window changes), the kind's run-wide zoom, and the pool of the
// drag-and-drop players.

#include "quizzes/text/common/loadchecked.h"
#include "shared/kit/protocols.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/windowkit.h"
#include "shared/richdoc/richquizdocument.h"

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <vector>

namespace zant {
class RichEditor;
}

namespace zant::textquiz {

// The run-wide zoom factor of the kind Kind: one for the whole run, shared by every
// player window of the kind.
template <typename Kind>
double &kindZoom()
{
    struct State {
        double z = 1.0;
    };
    return kit::runState<State>().z;
}

class TextQuizPlayer : public QWidget, public kit::QuizPlayer {
    Q_OBJECT
public:
    double scale() const { return m_zoom.scale(); }

protected:
    TextQuizPlayer(double &zoomFactor, QWidget *parent);

    // Loads the file ffile names into the work document (loadChecked). Returns its count.
    int loadWork(const QString &damaged, const std::function<int(const RichQuizDocument &)> &check)
    {
        return loadChecked(m_work, ffile, damaged, check);
    }

    // A control of the pool and the place its random draws gave it.
    struct PoolDraw {
        QWidget *item;
        QPoint at;
    };
    // Stacks the pool's controls in pool, in the order of their draws (top before
    // left), top down in columns, none covering another (kit::stackInColumns).
    static void stackPool(const QRect &pool, std::vector<PoolDraw> draws, int gap);

    kit::PlayerZoom m_zoom;
    RichQuizDocument m_work; // the work document: the whole file
};

// An item editor the student only looks at and drags: read-only, no text interaction,
// no scroll bars.
void makeStill(RichEditor *e);

} // namespace zant::textquiz
