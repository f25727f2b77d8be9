#pragma once
// What the two algebra generators share on their generator tab: the statement
// editors, the order, count and size boxes, the three buttons and the counter,
// laid out in a grid; and the heading every variant starts with.

#include <QString>

class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;
namespace zant {
class RichEditor;
}

namespace zant::algebra {

struct GeneratorPanel {
    RichEditor *s1red = nullptr;
    RichEditor *s2red = nullptr;
    QDoubleSpinBox *SpinBox3 = nullptr; // "Nec"
    QDoubleSpinBox *SpinBox1 = nullptr; // "NVar"
    QDoubleSpinBox *Spb1 = nullptr;     // "LaTexSaze 1..9"
    QPushButton *Button10 = nullptr;    // "GenerareVariante"
    QPushButton *Button2 = nullptr;     // "Resetare GV"
    QPushButton *Button8 = nullptr;     // "Salvare Word"
    QLabel *Label7 = nullptr;
    int nextRow = 0; // the first grid row below the panel
};

// Builds the panel into `grid` from `row` on; `maxOrder` bounds "Nec".
GeneratorPanel buildGeneratorPanel(QWidget *parent, QGridLayout *grid, int row, int maxOrder);

// "Varianta i", a line break, the opening statement and a line break.
void addVariantHeading(RichEditor &target, int variant, RichEditor &statement);

// Records the browser-emulation value as a formula window does when it is made;
// a settings file that cannot be written only leaves it unrecorded.
void recordBrowserEmulation();

} // namespace zant::algebra
