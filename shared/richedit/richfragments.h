#pragma once
// The routines the quiz windows share on rich fragments: copying a range of one editor into
// another, joining documents, trimming editors and memos, scaling pasted pictures, dragging
// the controls a window places on itself. Each routine exists once; where windows differ,
// the difference is an option. The model forms work on documents (headless); the editor
// forms work on what the editors show.
//
// None of them reports anything: a fragment that cannot be read is dropped.

#include "shared/richdoc/richfragmentsdoc.h"
#include "shared/richdoc/richquizdocument.h"

#include <QAbstractButton>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>

class QImage;
class QMouseEvent;
class QPlainTextEdit;
class QSize;
class QWidget;

namespace zant {

class RichEditor;

// ---- Editor forms (the headless forms are in shared/richdoc/richfragmentsdoc.h) ------------

void LoadRED(RichEditor &source, RichEditor &target, int p1, int p2, const LoadRedOptions &options = {});
// The same with the true-or-false windows' statement editor taking the length.
void LoadRED(RichEditor &source, RichEditor &target, int p1, int p2, LoadRedLength length,
             bool cutFromSource, RichEditor *lengthOn);
void MergeRED(RichEditor &source, RichEditor &target, MergeTrailer trailer = MergeTrailer::Blank);
void DDD(RichEditor &editor, DddMode mode = DddMode::Active);
void AAA(RichEditor &editor);
void trimRC(RichEditor &editor, TrimRcMode mode = TrimRcMode::Full);
void MemoClearVids(QPlainTextEdit *memo);

// ---- Pasted pictures --------------------------------------------------------------------

// Round(w / scale) x Round(h / scale), ties to even; never below 1 x 1. A scale that is not
// a positive number leaves the size as it is.
QSize scaledPasteSize(const QSize &size, double scale);
// Resizes the picture to scaledPasteSize (smooth).
void scalePastedBitmap(QImage &bitmap, double scale);

enum class PasteScaling {
    ByScreenScale, // divided by the application's scsc at the time of the paste
    None,          // the three editors that take pictures at their pasted size
};
// Gives the editor the pasted-picture handler.
void attachPasteHandler(RichEditor *editor, PasteScaling scaling = PasteScaling::ByScreenScale);

// ---- Placed-control drag ------------------------------------------------------------------

// The drag of the controls a window places on itself at run time: one pressed flag and one
// press point per window, shared by all its controls. Attach each control; the handlers never
// consume the mouse events.
class PlacedControlDrag : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        Move,            // the control follows the mouse while the button is held
        MoveWhenChecked, // only while the condition box is checked (table creator's XYCelula)
        Stay,            // nothing moves (labelled-text player)
    };

    explicit PlacedControlDrag(QObject *parent = nullptr, Mode mode = Mode::Move);

    void setMode(Mode mode) { m_mode = mode; }
    void setCondition(QAbstractButton *checkBox) { m_condition = checkBox; }
    // Also run on mouse down (hide the box's choice list, remember the current box, raise).
    void setOnPress(std::function<void(QWidget *)> fn) { m_onPress = std::move(fn); }
    // Also run on each mouse move while pressed (the labelled-text player hides the list again).
    void setOnPressedMove(std::function<void(QWidget *)> fn) { m_onPressedMove = std::move(fn); }

    void attach(QWidget *control);

    // The three handlers, with the mouse position in the control's own coordinates.
    void CEdMD(QWidget *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);
    void CedMM(QWidget *sender, Qt::KeyboardModifiers shift, double x, double y);
    void CedMU(QWidget *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, double x, double y);

    bool pressed() const { return m_pressed; }
    QPointF pressPoint() const { return m_press; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Mode m_mode;
    QPointer<QAbstractButton> m_condition;
    std::function<void(QWidget *)> m_onPress;
    std::function<void(QWidget *)> m_onPressedMove;
    bool m_pressed = false;
    QPointF m_press;
};

} // namespace zant
