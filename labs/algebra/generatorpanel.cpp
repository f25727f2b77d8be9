/*
 * Supplies the common frame of the algebra generators: a grid of controls, a window that keeps
 * pointers to them, and the reset of its sheets. A derived window calls buildGenerator and
 * buildWorkControls while it sets itself up and creates red1 itself; until then the editor
 * pointers are null. Button clicks reach the derived class through the virtual handlers, which
 * write to red1 and red2 and take their pictures from m_formulas.
 */
#include "generatorpanel.h"

#include "labs/common/labbench.h"
#include "shared/core/errors.h"
#include "shared/formula/formulasettings.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/messages.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zant::algebra {

// Only creates and places the controls; connecting the buttons is left to the caller. Six grid
// rows are used, so with row 1 the statement editors lie in rows 1 and 2, the last controls in row
// 6, and nextRow is 7.
GeneratorPanel buildGeneratorPanel(QWidget *parent, QGridLayout *grid, int row, int maxOrder)
{
    using labs::makeButton;
    using labs::makeSpin;
    GeneratorPanel p;
    p.s1red = new RichEditor(parent);
    p.s1red->setObjectName(QStringLiteral("s1red"));
    p.s2red = new RichEditor(parent);
    p.s2red->setObjectName(QStringLiteral("s2red"));
    grid->addWidget(p.s1red, row, 0, 1, 4);
    grid->addWidget(p.s2red, row + 1, 0, 1, 4);
    p.SpinBox3 = makeSpin(parent, "SpinBox3", 1, maxOrder, 2);
    p.SpinBox1 = makeSpin(parent, "SpinBox1", 1, 100, 2);
    p.Spb1 = makeSpin(parent, "Spb1", 1, 9, 4);
    grid->addWidget(new QLabel(QStringLiteral("Nec"), parent), row + 2, 0);
    grid->addWidget(p.SpinBox3, row + 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("NVar"), parent), row + 2, 2);
    grid->addWidget(p.SpinBox1, row + 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("LaTexSaze 1..9"), parent), row + 3, 0, 1, 2);
    grid->addWidget(p.Spb1, row + 3, 2);
    p.Button10 = makeButton(parent, "Button10", QStringLiteral("GenerareVariante"));
    p.Button2 = makeButton(parent, "Button2", QStringLiteral("Resetare GV"));
    p.Button8 = makeButton(parent, "Button8", QStringLiteral("Salvare Word"));
    grid->addWidget(p.Button10, row + 4, 0, 1, 2);
    grid->addWidget(p.Button2, row + 4, 2, 1, 2);
    grid->addWidget(p.Button8, row + 5, 0, 1, 2);
    auto *Label6 = new QLabel(QStringLiteral("Var"), parent);
    Label6->setObjectName(QStringLiteral("Label6"));
    p.Label7 = new QLabel(QStringLiteral("0"), parent);
    p.Label7->setObjectName(QStringLiteral("Label7"));
    grid->addWidget(Label6, row + 5, 2);
    grid->addWidget(p.Label7, row + 5, 3);
    p.nextRow = row + 6;
    return p;
}

void addVariantHeading(RichEditor &target, int variant, RichEditor &statement)
{
    target.AddText(QStringLiteral("Varianta %1").arg(variant));
    target.AddLineBreak();
    MergeRED(statement, target);
    target.AddLineBreak();
}

void recordBrowserEmulation()
{
    // Only AppError is swallowed; an exception of another type would leave the window's
    // constructor.
    try {
        formula::SetPermissions();
    } catch (const AppError &) {
    }
}

// Qt::Window gives it a frame of its own even when it has a parent. formulaSize is just stored for
// the browser, which starts with the first picture.
GeneratorWindow::GeneratorWindow(const QString &objectName, const QSize &formulaSize, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_formulas(formulaSize)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Form1"));
    resize(1012, 616);
    // The browser-emulation value; a settings file that cannot be written only
    // leaves it unrecorded.
    recordBrowserEmulation();
}

GeneratorWindow::~GeneratorWindow() = default;

GeneratorPanel GeneratorWindow::buildGenerator(QWidget *parent, QGridLayout *grid, int row, int maxOrder)
{
    const GeneratorPanel panel = buildGeneratorPanel(parent, grid, row, maxOrder);
    s1red = panel.s1red;
    s2red = panel.s2red;
    SpinBox3 = panel.SpinBox3;
    SpinBox1 = panel.SpinBox1;
    Spb1 = panel.Spb1;
    Label7 = panel.Label7;
    // The handlers are virtual and looked up at the click, so a derived override runs. Typesetting
    // can throw IoError, hence the call through guarded.
    connect(panel.Button10, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button10Click(); }); });
    connect(panel.Button2, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button2Click(); }); });
    return panel;
}

void GeneratorWindow::buildWorkControls()
{
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    // Neither control is in a layout; hidden explicitly, they stay out of sight when the window is
    // shown, yet their contents can still be written and read.
    Memo2->hide();
    red2 = new RichEditor(this);
    red2->setObjectName(QStringLiteral("red2"));
    red2->hide();
}

void GeneratorWindow::Button2Click()
{
    // Needs both editors to exist: red2 comes from buildWorkControls, red1 from the derived
    // window. The statements in s1red and s2red are kept for the next run.
    red1->Clear();
    red2->Clear();
    vv = 0;
}

} // namespace zant::algebra
