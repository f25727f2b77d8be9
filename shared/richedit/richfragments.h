#pragma once
// The routines the quiz windows share on rich fragments: copying a range of one editor into
// another, joining documents, trimming editors and memos, scaling pasted pictures, dragging
// the controls a window places on itself. Each routine exists once; where windows differ,
// the difference is an option. The model forms work on documents (headless); the editor
// forms work on what the editors show.
//
// None of them reports anything: a fragment that cannot be read is dropped.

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

// ---- LoadRED ------------------------------------------------------------------------------

// How the length of the copied range follows from p1 and p2.
enum class LoadRedLength {
    InclusiveAfter,  // p2 - p1 + 1 when p2 > p1, else 0 (most windows)
    AlwaysInclusive, // p2 - p1 + 1 always
    ExcludeLast,     // p2 - p1 when p2 > p1, else 0 (column-sorting player)
};

struct LoadRedOptions {
    LoadRedLength length = LoadRedLength::InclusiveAfter;
    // When set, the length is placed on this document's selection instead of the source's
    // (true-or-false windows: their own statement editor).
    RichQuizDocument *lengthOn = nullptr;
    // After the copy the target's selection is removed and the source loses the copied
    // range and the two positions after it (tick and odd-one-out windows), also when the
    // copy failed.
    bool cutFromSource = false;

    static LoadRedOptions inclusiveAfter() { return {}; }
    static LoadRedOptions alwaysInclusive() { return {LoadRedLength::AlwaysInclusive, nullptr, false}; }
    static LoadRedOptions excludeLast() { return {LoadRedLength::ExcludeLast, nullptr, false}; }
    static LoadRedOptions tick() { return {LoadRedLength::AlwaysInclusive, nullptr, true}; }
    static LoadRedOptions statement(RichQuizDocument *statementDoc)
    {
        return {LoadRedLength::AlwaysInclusive, statementDoc, false};
    }
};

// Clears the target, then puts into it a copy of the source's characters p1..p2 (plain-text
// positions) with their formats and pictures. The source keeps the selection (and has its
// runs cut at the range ends).
void LoadRED(RichQuizDocument &source, RichQuizDocument &target, int p1, int p2,
             const LoadRedOptions &options = {});
void LoadRED(RichEditor &source, RichEditor &target, int p1, int p2, const LoadRedOptions &options = {});
// The same with the true-or-false windows' statement editor taking the length.
void LoadRED(RichEditor &source, RichEditor &target, int p1, int p2, LoadRedLength length,
             bool cutFromSource, RichEditor *lengthOn);

// ---- MergeRED -----------------------------------------------------------------------------

// What MergeRED adds after the appended document.
enum class MergeTrailer {
    Blank,              // one blank (most windows)
    Nothing,            // true-or-false creator, multiple choice, idea-order creator
    BlankAndLineBreak,  // static crossword player
};

// Appends the whole source document (tidied) to the target, then the trailer. When the
// target was not empty, the source's tab carrier stays between the two, invisible.
void MergeRED(RichQuizDocument &source, RichQuizDocument &target, MergeTrailer trailer = MergeTrailer::Blank);
void MergeRED(RichEditor &source, RichEditor &target, MergeTrailer trailer = MergeTrailer::Blank);

// ---- Clean-ups ----------------------------------------------------------------------------

// Removes trailing elements without text (line breaks, pictures, bullets, empty runs, ...).
// Inactive: the windows whose namesake does nothing.
enum class DddMode { Active, Inactive };
void DDD(RichQuizDocument &doc, DddMode mode = DddMode::Active);
void DDD(RichEditor &editor, DddMode mode = DddMode::Active);

// Removes the last element, whatever it is; nothing when empty.
void AAA(RichQuizDocument &doc);
void AAA(RichEditor &editor);

// n with at least two digits: "07", "10", "123". Every n below 10 gets the "0", negative
// numbers too: "0-3".
QString IntToStrM(int n);

// trimRC: every double blank becomes one (one pass: n blanks become ceil(n/2)); then, with
// Full, an editor whose text is only blanks and control characters is cleared, pictures
// included. CollapseOnly: the association windows (first step only).
enum class TrimRcMode { Full, CollapseOnly };
void trimRC(RichQuizDocument &doc, TrimRcMode mode = TrimRcMode::Full);
void trimRC(RichEditor &editor, TrimRcMode mode = TrimRcMode::Full);

// The lines that are not empty once leading and trailing blanks and control characters are
// removed, in order and unchanged.
QStringList MemoClearVids(const QStringList &lines);
void MemoClearVids(QPlainTextEdit *memo);

// Text with leading and trailing characters up to the blank (control characters included)
// removed, as the windows' trimming does.
QString TrimControls(const QString &s);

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
