/*
 * Makes exercises on linear systems: each system is drawn together with its solution, turned into
 * LaTeX lines in the hidden Memo2, typeset as a picture and put into a rich editor. The generator
 * tab writes a series of variants to red1 while red2 gathers the same variants with their
 * solutions, to be appended after the last one. The self-assessment tab shows a single system and
 * writes its solution below. Both tabs work through the same sys, pp and Memo2, so each new system
 * replaces the previous one there.
 */
#include "equationsplayer.h"

#include "labs/algebra/generatorpanel.h"
#include "labs/common/labbench.h"
#include "shared/core/numtext.h"
#include "shared/richedit/redkd.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/messages.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QToolBar>
#include <QVBoxLayout>

using zant::labs::makeButton;
namespace al = zant::algebra;

// A QPointer turns null by itself when the window is destroyed, so this global never dangles.
QPointer<TFAlgebraSisEc1> FAlgebraSisEc1;

TFAlgebraSisEc1::TFAlgebraSisEc1(QWidget *parent)
    : GeneratorWindow(QStringLiteral("FAlgebraSisEc1"), QSize(1500, 284), parent)
{
    FormCreate();
}

TFAlgebraSisEc1::~TFAlgebraSisEc1() = default;

void TFAlgebraSisEc1::FormCreate()
{
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    TabControl1 = new QTabWidget(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    top->addWidget(TabControl1);

    // "Generator Subiecte".
    auto *gen = new QWidget;
    gen->setObjectName(QStringLiteral("TabItem1"));
    auto *grid = new QGridLayout(gen);
    auto *FTBar = new QToolBar(gen);
    FTBar->setObjectName(QStringLiteral("FTBar"));
    grid->addWidget(FTBar, 0, 0, 1, 4);
    // Sets s1red and s2red, so it must run before the default texts and attachRedKD below. The
    // panel starts in row 1, under the tool bar, and takes six rows, which makes nextRow 7.
    const al::GeneratorPanel panel = buildGenerator(gen, grid, 1, 12);
    // The formatting tool bar of the opening statement.
    auto format = [this](auto apply) {
        // Merging changes only the properties set in f, so B on italic text keeps the italics.
        // That is why N has to set all three properties back explicitly.
        QTextCharFormat f;
        apply(f);
        s1red->mergeCurrentCharFormat(f);
    };
    FTBar->addAction(QStringLiteral("B"), this, [format] { format([](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); }); });
    FTBar->addAction(QStringLiteral("I"), this, [format] { format([](QTextCharFormat &f) { f.setFontItalic(true); }); });
    FTBar->addAction(QStringLiteral("U"), this, [format] { format([](QTextCharFormat &f) { f.setFontUnderline(true); }); });
    FTBar->addAction(QStringLiteral("N"), this, [format] {
        format([](QTextCharFormat &f) {
            f.setFontWeight(QFont::Normal);
            f.setFontItalic(false);
            f.setFontUnderline(false);
        });
    });
    red1 = new zant::RichEditor(gen);
    red1->setObjectName(QStringLiteral("red1"));
    // With nextRow 7 the sheet spans the eight rows 0 to 7 beside the panel; the last one holds no
    // controls and is stretched to take up spare height.
    grid->addWidget(red1, 0, 4, panel.nextRow + 1, 1);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(panel.nextRow, 1);
    buildWorkControls();

    // "AutoEvaluare".
    auto *self = new QWidget;
    self->setObjectName(QStringLiteral("TabItem2"));
    auto *selfColumn = new QVBoxLayout(self);
    auto *Button1 = makeButton(self, "Button1", QStringLiteral("Button1"));
    RedA = new zant::RichEditor(self);
    RedA->setObjectName(QStringLiteral("RedA"));
    redS = new zant::RichEditor(self);
    redS->setObjectName(QStringLiteral("redS"));
    selfColumn->addWidget(Button1, 0, Qt::AlignLeft);
    selfColumn->addWidget(RedA, 2);
    selfColumn->addWidget(redS, 1);

    TabControl1->addTab(gen, QStringLiteral("Generator Subiecte"));
    TabControl1->addTab(self, QStringLiteral("AutoEvaluare"));
    TabControl1->setCurrentWidget(self);

    s1red->AddText(QStringLiteral("Se consideră următorul sistem de ecuații liniare:"));
    s2red->AddText(QStringLiteral("Calculați soluțiile:"));
    s2red->AddLineBreak();
    zant::attachRedKD(s1red);

    connect(Button1, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button1Click(); }); });
}

void TFAlgebraSisEc1::buildSystemText()
{
    // appendPlainText only adds, so without this the previous system would be typeset along with
    // the new one.
    Memo2->clear();
    for (const QString &line : al::systemLatexLines(sys))
        Memo2->appendPlainText(line);
}

void TFAlgebraSisEc1::Button10Click()
{
    Label7->setText(QString::number(vv));
    nec = int(zant::Round(SpinBox3->value()));
    const int n = nec;
    const int m = int(zant::Round(SpinBox1->value()));
    const int size = int(zant::Round(Spb1->value()));
    // The solutions of this run only (an earlier run's are already on the sheet).
    red2->Clear();
    red2->AddText(QStringLiteral("Soluții: "));
    red2->AddLineBreak();
    for (int i = 1; i <= m; ++i) {
        // Lets the window repaint between variants, since each picture may have to wait for the
        // browser.
        QCoreApplication::processEvents();
        for (zant::RichEditor *ed : {red1, red2})
            al::addVariantHeading(*ed, i, *s1red);
        sys = al::drawSystem(n);
        buildSystemText();
        pp = m_formulas.picture(Memo2->toPlainText(), size);
        for (zant::RichEditor *ed : {red1, red2}) {
            ed->AddPicture(pp);
            ed->AddLineBreak();
        }
        // Solutions go to red2 alone during the loop; red1 gets the closing question from s2red
        // instead.
        red2->AddText(QStringLiteral("Solutii: ") + al::solutionsText(sys.s));
        red2->AddLineBreak();
        zant::MergeRED(*s2red, *red1);
        red1->AddLineBreak();
        red2->AddText(QStringLiteral("Solutii: "));
    }
    // MergeRED takes its source first: this puts the gathered solutions at the end of the sheet,
    // after variant m.
    zant::MergeRED(*red2, *red1);
}

void TFAlgebraSisEc1::Button2Click()
{
    GeneratorWindow::Button2Click();
    red1->update();
}

void TFAlgebraSisEc1::Button1Click()
{
    RedA->Clear();
    // The order is fixed at 2 and the picture size below at 5, whatever the boxes of the generator
    // tab say.
    sys = al::drawSystem(2);
    buildSystemText();
    pp = m_formulas.picture(Memo2->toPlainText(), 5);
    RedA->AddText(QStringLiteral("xxx xxx xxx"));
    RedA->AddLineBreak();
    RedA->AddPicture(pp);
    RedA->AddLineBreak();
    redS->AddText(QStringLiteral("Solutii: ") + al::solutionsText(sys.s));
    redS->AddLineBreak();
}
