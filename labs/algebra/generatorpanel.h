#pragma once
// What the two algebra generators share: the window (GeneratorWindow) and, on its
// generator tab, the statement editors, the order, count and size boxes, the three
// buttons and the counter, laid out in a grid; and the heading every variant
// starts with.

#include "labs/algebra/labformulas.h"

#include <QString>
#include <QWidget>

class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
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

// An algebra generator's window ("Form1", 1012 x 616): the generator panel, the
// sheet `red1`, out of sight the solutions `red2` and the formula text `Memo2`,
// and the formula pictures. "GenerareVariante" and "Resetare GV" run guarded.
class GeneratorWindow : public QWidget {
    Q_OBJECT
public:
    GeneratorWindow(const QString &objectName, const QSize &formulaSize, QWidget *parent);
    ~GeneratorWindow() override;

    int nec = 2;
    int vv = 0;
    const LabFormulas &formulas() const { return m_formulas; }

    virtual void Button10Click() = 0; // "GenerareVariante"
    virtual void Button2Click();      // "Resetare GV": empties the sheet and the solutions

protected:
    // buildGeneratorPanel, its controls kept and its two buttons wired.
    GeneratorPanel buildGenerator(QWidget *parent, QGridLayout *grid, int row, int maxOrder);
    // The hidden working controls Memo2 and red2.
    void buildWorkControls();

    RichEditor *s1red = nullptr, *s2red = nullptr, *red1 = nullptr, *red2 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QDoubleSpinBox *SpinBox3 = nullptr, *SpinBox1 = nullptr, *Spb1 = nullptr;
    QLabel *Label7 = nullptr;
    LabFormulas m_formulas;
};

} // namespace zant::algebra
