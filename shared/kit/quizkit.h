#pragma once
// What the quiz windows with rich editors share: the check colours and the fill of
// marking rectangles, fitting a rich editor to its content, the creators' format
// toolbar that follows the editor double-clicked last, and the run-wide zoom of a
// player kind applied through ZoomHost.

#include "shared/kit/windowkit.h"

#include <QPointer>
#include <QRgb>
#include <QToolBar>
#include <functional>
#include <memory>
#include <vector>

class QAbstractScrollArea;
class QSpinBox;
class QToolButton;

namespace zant {
class RichEditor;
}

namespace zant::kit {

constexpr QRgb kCheckGreen = 0xFF008000;
constexpr QRgb kCheckRed = 0xFFFF0000;
constexpr QRgb kCheckBlack = 0xFF000000;

// The text colour of a button, label or group box caption (its palette's window text,
// button text and text roles).
void setTextColour(QWidget *w, QRgb argb);
QRgb textColour(const QWidget *w);

// The fill of a plain widget used as a rectangle (marks, coloured panels); a colour
// with alpha 0 leaves it transparent.
void setFill(QWidget *w, QRgb argb);
QRgb fill(const QWidget *w);

// Lays the editor's content out at the given width and returns the height that shows
// all of it, frame included (ContentHeight plus the frame). The editor keeps its size.
int fitToContent(RichEditor *editor, int width);

// The width a scroll area's page can take without scrolling sideways, room kept for
// the vertical scroll bar, so that the bar showing up never makes it scroll sideways.
int pageWidth(const QAbstractScrollArea *area);

// Builds a sheet of `variants` variants into the editors under a progress dialog
// (runWithProgress: shown once the sheet takes half a second, cancellable). A cancel
// puts every editor's content back as it was before. Returns false when cancelled.
bool buildSheetWithProgress(QWidget *parent, int variants, std::initializer_list<RichEditor *> editors,
                            const std::function<void(const std::function<void(int)> &variantStarts)> &build);

// The creators' format toolbar: bold, italic, underline and the font size of the
// selection in the editor it is attached to. attach() binds it to an editor (the
// double-click convention: bindOnDoubleClick).
class FormatToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit FormatToolBar(QWidget *parent = nullptr);
    void attach(RichEditor *editor);
    RichEditor *editor() const;
    // Attaches the toolbar to the editor whenever the editor is double-clicked.
    void bindOnDoubleClick(RichEditor *editor);

private:
    void apply(const std::function<void(RichEditor *)> &change);
    QPointer<RichEditor> m_editor;
    QSpinBox *m_size = nullptr;
};

// The zoom of a player window: one factor per kind for the run (every window's zoom
// buttons step it), shown by a window's panels only once one of its own zoom buttons
// was pressed (a new window starts at scale 1). Each step first takes the panels'
// present geometry as their design, so controls moved by the user keep their place.
class PlayerZoom {
public:
    explicit PlayerZoom(double &runFactor) : m_run(runFactor) {}
    void addPanel(QWidget *panel);
    // z := z + delta (kept at the kit's lower bound), then the panels scaled by z.
    void step(double delta);
    double scale() const { return m_scale; }
    // The scale the panels show at this moment (1 while withDesignScale builds).
    double shownScale() const { return m_hosts.empty() ? m_scale : m_hosts.front()->factor(); }
    double runFactor() const { return m_run; }
    // Runs build with the panels at design scale, then shows the window's scale again.
    void withDesignScale(const std::function<void()> &build);

private:
    double &m_run;
    double m_scale = 1.0;
    std::vector<std::unique_ptr<ZoomHost>> m_hosts;
};

} // namespace zant::kit
