#pragma once
// What the choice quiz windows share: the check colours, colouring a control's text or
// fill, fitting a rich editor to its content, the format toolbar of the creators and the
// run-wide zoom of a player kind.

#include "shared/kit/windowkit.h"
#include "shared/richedit/richeditor.h"

#include <QPointer>
#include <QRgb>
#include <QToolBar>

#include <memory>
#include <vector>

class QSpinBox;

namespace zant::choice {

constexpr QRgb kGreen = 0xFF008000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlack = 0xFF000000;

// The text colour of a button, label or group box caption.
void setTextColour(QWidget *w, QRgb argb);
QRgb textColour(const QWidget *w);
// The fill of a plain panel (the marking rectangles).
void setFill(QWidget *w, QRgb argb);
QRgb fill(const QWidget *w);

// Lays the editor's content out at the given width and returns the height that shows
// all of it (frame included); the editor keeps its width.
int fitToContent(RichEditor *editor, int width);

// The creators' format toolbar: bold, italic, underline and the font size of the
// selection in the rich editor it is attached to (the one double-clicked last).
class FormatToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit FormatToolBar(QWidget *parent = nullptr);
    void attach(RichEditor *editor);
    RichEditor *editor() const { return m_editor; }

private:
    void apply(const std::function<void(RichEditor *)> &change);
    QPointer<RichEditor> m_editor;
    QSpinBox *m_size = nullptr;
};

// The zoom of a player window: one factor per kind for the run (the buttons of every
// window of the kind step it), applied to the window's panels only once one of its zoom
// buttons is pressed. Panels are rebuilt with withDesignScale so new controls are
// captured at their design size.
class PlayerZoom {
public:
    explicit PlayerZoom(double &runFactor) : m_run(runFactor) {}
    void addPanel(QWidget *panel);
    // z := z + step (never below the kit's lower bound), then every panel scaled by z.
    void step(double delta);
    // The scale the window shows (1 until a zoom button is pressed).
    double scale() const { return m_scale; }
    // Runs build with the panels at design scale, then captures and re-applies the scale.
    void withDesignScale(const std::function<void()> &build);

private:
    double &m_run;
    double m_scale = 1.0;
    std::vector<std::unique_ptr<kit::ZoomHost>> m_hosts;
};

} // namespace zant::choice
