#pragma once
// Helpers every quiz, lab and tool window shares: placement, the guide opener,
// outside programs, double-click hooks, the zoom host and the run-wide state of a
// kind.

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QLineEdit;

namespace zant::kit {

// --- placement -----------------------------------------------------------------
// Makes w a top-level window owned by owner (it stays a window of its own, closes
// with the owner and is deleted when closed).
void makeChildWindow(QWidget *w, QWidget *owner);
// Moves w to the centre of the screen by the integer formula.
void placeScreenCentred(QWidget *w);
// Moves w to the centre of its owner (the parent window), or of the screen without one.
void placeOwnerCentred(QWidget *w);
// Widens w to `width` where the work area (availableArea) allows with w's frame
// (never narrower than it is), and moves it as far as needed to keep it there.
void widenWithinScreen(QWidget *w, int width);
// Keeps w above other windows.
void setStayOnTop(QWidget *w, bool on = true);

// --- guides and outside programs --------------------------------------------------
// Opens the guide <guideFile> of the workspace's help folder (Folder::Helps) with its
// default program, or says "<guideFile> is missing in the <help folder> folder" with
// the folder's real path. When no program could open it, a message says so.
void openGuide(QWidget *parent, const QString &guideFile);
// Opens a help document of "\ZiDurerivi\HelpFiles\" if it exists (a message when no
// program could open it); false when it does not exist.
bool openHelpFile(QWidget *parent, const QString &fileName);
// The character map: our symbol picker.
void openCharacterMap(QWidget *parent);
// The outside formula editor: the program at programPath when one is set and is
// there, otherwise our formula editor window.
void openFormulaEditor(QWidget *parent, const QString &programPath);
// The formula editor program of the settings grid (cell 2, 1), as the shell reports it.
QString formulaEditorProgram();

// --- events -------------------------------------------------------------------------
// Calls handler on every double click on w (a path box's OnDblClick).
void onDoubleClick(QWidget *w, std::function<void()> handler);

// --- zoom ---------------------------------------------------------------------------
// Scales a panel of absolutely placed controls: every child's geometry and font
// size is its design value times the factor, and what a rich editor among them shows
// (RichEditor::setDisplayScale) is the factor. The factor never drops below 0.1.
class ZoomHost {
public:
    explicit ZoomHost(QWidget *panel);
    // Records the design geometry and font of every child (again after adding some).
    void capture();
    void setFactor(double factor);
    double factor() const { return m_factor; }
    void zoomBy(double step) { setFactor(m_factor * step); }

private:
    struct Design {
        QPointer<QWidget> widget;
        QRect geometry;
        qreal pointSize;
        int pixelSize;
    };
    QPointer<QWidget> m_panel;
    std::vector<Design> m_design;
    QSize m_panelSize;
    double m_factor = 1.0;
};

// --- run-wide state of a kind ---------------------------------------------------------
// One instance of State per kind for the whole run (zoom factors, counters, the
// controls of the newest build), shared by every window of the kind.
template <typename State>
State &runState()
{
    static State state;
    return state;
}

} // namespace zant::kit
