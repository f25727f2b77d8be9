/*
 * Builds a window that prints random matrix exercises and their solutions as rich text. FormCreate
 * lays out the tabs, the six task checkboxes and the sheet red1, then has the work controls built
 * and the fixed texts filled in. Button10Click does the generating: for each variant it draws m1
 * and m2, writes the problem to red1 and the results to red2, and appends red2 to red1 after the
 * last variant. Formulas take one path throughout: LaTeX text goes into Memo2, is read back, and
 * render turns it into a picture. The matrices are members that the next variant overwrites, so
 * results must become pictures within their own pass.
 */
#include "matricesplayer.h"

#include "labs/algebra/generatorpanel.h"
#include "labs/common/labbench.h"
#include "shared/formula/formulasettings.h"
#include "shared/core/launcher.h"
#include "shared/core/numtext.h"
#include "shared/core/settings.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/messages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

using zant::labs::makeButton;
namespace al = zant::algebra;

// A QPointer turns null by itself when the window is destroyed, so a closed window leaves no
// dangling pointer here. The menu registration hands this variable to newWindowInto.
QPointer<TFAlgebraMatrici1> FAlgebraMatrici1;

namespace {

// The position of a caption ties three things together: the index in checks, the checkbox's object
// name (index + 1) and, for the first five, the case number in Button10Click. Reordering the
// captions alone would pair tasks with the wrong solutions. The text is also what rebuildTasks
// prints on the sheet.
const char *const kTaskCaptions[6] = {
    "R1= M1+M2 ",
    "R2= M1 * M2 ",
    "R3=|M1| ",
    "R4=Adjuncta  M1 ",
    "R5=Verificare Adjuncta Matricii M1",
    "R6= M1^2+K*M1+I ",
};

} // namespace

TFAlgebraMatrici1::TFAlgebraMatrici1(QWidget *parent)
    : GeneratorWindow(QStringLiteral("FAlgebraMatrici1"), QSize(1500, 400), parent)
{
    FormCreate();
}

TFAlgebraMatrici1::~TFAlgebraMatrici1() = default;

void TFAlgebraMatrici1::FormCreate()
{
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    auto *Button3 = makeButton(bar, "Button3", QStringLiteral("MathJax"));
    auto *Button9 = makeButton(bar, "Button9", QStringLiteral("Ω"));
    Button9->setToolTip(QStringLiteral("Harta caracterelor"));
    auto *Button1 = makeButton(bar, "Button1", QStringLiteral("∑ƒ"));
    auto *Edit1 = new QLineEdit(bar);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setText(zant::formula::mathJaxTutorialAddress());
    for (QWidget *w : std::initializer_list<QWidget *>{Button3, Button9, Button1})
        barRow->addWidget(w);
    barRow->addWidget(Edit1, 1);
    top->addWidget(bar);

    auto *TabControl1 = new QTabWidget(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    // Created without a parent, like the three pages below, because addTab hands each one to its
    // tab widget, which then owns it.
    auto *inner = new QTabWidget;
    inner->setObjectName(QStringLiteral("TabControl2"));
    TabControl1->addTab(inner, QStringLiteral("Matrice/Determinanți"));
    auto *theory = new QWidget;
    theory->setObjectName(QStringLiteral("TabItem2"));
    auto *self = new QWidget;
    self->setObjectName(QStringLiteral("TabItem3"));
    auto *generator = new QWidget;
    generator->setObjectName(QStringLiteral("TabItem4"));
    inner->addTab(theory, QStringLiteral("Teorie/Exemple"));
    inner->addTab(self, QStringLiteral("AutoEvaluare"));
    inner->addTab(generator, QStringLiteral("GeneratorSubiecteRandomizate"));
    // Opens the window on the generator page; this has to follow the addTab calls, since a tab
    // widget can only select a page it already holds.
    inner->setCurrentWidget(generator);
    top->addWidget(TabControl1, 1);

    auto *genRow = new QHBoxLayout(generator);
    auto *splitter = new QSplitter(generator);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    genRow->addWidget(splitter);
    auto *left = new QWidget(splitter);
    left->setObjectName(QStringLiteral("Panel1"));
    auto *grid = new QGridLayout(left);
    // The panel reports the first free grid row in nextRow, and the checkboxes are stacked from
    // there, so rows added to the panel push them down without a change here.
    const al::GeneratorPanel panel = buildGenerator(left, grid, 0, 6);
    for (int k = 0; k < 6; ++k) {
        checks[size_t(k)] = new QCheckBox(QString::fromUtf8(kTaskCaptions[k]), left);
        // Object names count from 1 while the array counts from 0: checks[0] is CheckBox1.
        checks[size_t(k)]->setObjectName(QStringLiteral("CheckBox%1").arg(k + 1));
        checks[size_t(k)]->setChecked(true);
        grid->addWidget(checks[size_t(k)], panel.nextRow + k, 0, 1, 4);
    }
    // Being constructed with the splitter as parent is what inserts a widget into it, in order of
    // creation: Panel1 is index 0 and red1 is index 1. The stretch factor below relies on this
    // order, so that the sheet takes the extra width when the window grows.
    red1 = new zant::RichEditor(splitter);
    red1->setObjectName(QStringLiteral("red1"));
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({330, 660});

    // The working controls stay out of sight.
    buildWorkControls();

    fillStatements();
    connect(Button3, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button3Click(); }); });
    connect(Button9, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button9Click(); }); });
}

// Gives both statement editors their starting texts. The text of s1red stays and is put under each
// variant heading, whereas s2red is rewritten by rebuildTasks on every run.
void TFAlgebraMatrici1::fillStatements()
{
    s1red->Clear();
    s1red->AddText(QStringLiteral("Se consideră matricele:M1 și M2:"));
    s2red->Clear();
    s2red->AddText(QStringLiteral("Calculați:"));
    s2red->AddLineBreak();
    s2red->AddText(QStringLiteral("Determinați soluțiile2."));
}

// Rewrites s2red from the checkboxes as they are at the moment of the call, one caption per line.
// With no box ticked only the "Calculați:" line remains.
void TFAlgebraMatrici1::rebuildTasks(bool leadingBreak)
{
    s2red->Clear();
    if (leadingBreak)
        s2red->AddLineBreak();
    s2red->AddText(QStringLiteral("Calculați:"));
    s2red->AddLineBreak();
    for (QCheckBox *box : checks)
        if (box->isChecked()) {
            s2red->AddText(box->text());
            s2red->AddLineBreak();
        }
}

// Spb1 is read at each call and rounded to a whole number, so a new value applies from the next
// picture on, including pictures still to come in a running generation.
QImage TFAlgebraMatrici1::render(const QString &latex)
{
    return m_formulas.picture(latex, int(zant::Round(Spb1->value())));
}

// Appends a complete run to red1, which is not cleared, so successive runs follow one another on
// the sheet. The order of the matrices is read once, before the loop, and therefore stays the same
// for all variants of a run.
void TFAlgebraMatrici1::Button10Click()
{
    rebuildTasks(true);
    ++vv;
    // Shows the number of runs so far; once the loop is under way the same label shows the number
    // of the variant just finished.
    Label7->setText(QString::number(vv));
    nec = int(zant::Round(SpinBox3->value()));
    const int n = int(zant::Round(SpinBox1->value()));
    m1 = al::sized(nec);
    m2 = al::sized(nec);
    r1 = al::sized(nec);
    r2 = al::sized(nec);
    // The solutions of this run only (an earlier run's are already on the sheet).
    red2->Clear();
    for (int i = 1; i <= n; ++i) {
        // The loop occupies the interface thread, so pending events are delivered once per
        // variant; this lets the window repaint and the counter in Label7 be seen moving.
        QCoreApplication::processEvents();
        // Heading and matrices go to both editors, so that each solution in red2 can be read
        // beside its own matrices, far from the problem in red1.
        for (zant::RichEditor *ed : {red1, red2})
            al::addVariantHeading(*ed, i, *s1red);
        // Both matrices are collected in the memo before rendering, which gives one picture
        // holding M_1 and M_2. The line break between them counts only as a blank in LaTeX.
        Memo2->clear();
        m1 = al::drawMatrix(nec);
        Memo2->appendPlainText(al::MatrixToLaTex(QStringLiteral(" M_1="), m1));
        m2 = al::drawMatrix(nec);
        Memo2->appendPlainText(al::MatrixToLaTex(QStringLiteral(" M_2="), m2));
        const QImage matrices = render(Memo2->toPlainText());
        for (zant::RichEditor *ed : {red1, red2}) {
            ed->AddPicture(matrices);
            ed->AddLineBreak();
        }
        // The ticked tasks are taken afresh for every variant, this time without the leading
        // break, and copied to the sheet under the matrices.
        rebuildTasks(false);
        zant::MergeRED(*s2red, *red1);
        red1->AddLineBreak();
        red2->AddText(QStringLiteral("Solutii: "));
        // Belongs to one variant: r4 still holds the adjugate of the previous m1 until CalcMadj
        // runs again, so the flag must start as false in every pass.
        bool adjugateReady = false;
        for (int k = 0; k < 5; ++k) {
            if (!checks[size_t(k)]->isChecked())
                continue;
            QString line;
            switch (k) {
            case 0:
                r1 = al::sum(m1, m2);
                line = al::MatrixToLaTex(QStringLiteral("  R_1=M_1+M_2="), r1);
                break;
            case 1:
                // The returned flag can be ignored because m1 and m2 are both drawn with order
                // nec, and CalcPr2m refuses only unequal orders.
                al::CalcPr2m(m1, m2, r2);
                line = al::MatrixToLaTex(QStringLiteral("  R_2=M_1*M_2="), r2);
                break;
            case 2:
                line = QStringLiteral(" R_3=|M_1|=") + zant::FloatToStr(al::det(m1));
                break;
            case 3:
                al::CalcMadj(m1, r4);
                adjugateReady = true;
                line = al::MatrixToLaTex(QStringLiteral("  R_4=M_1^*="), r4);
                break;
            case 4:
                // Task 5 can be ticked without task 4, in which case the adjugate is computed
                // here; otherwise the one from case 3 is reused.
                if (!adjugateReady)
                    al::CalcMadj(m1, r4);
                // A matrix times its adjugate is the determinant times the unit matrix, which is
                // the check shown. For rows (1 2) and (3 4) the adjugate has rows (4 -2) and (-3
                // 1), and the product is -2 on the diagonal and 0 elsewhere. Reusing r2 does no
                // harm, since the result of task 2 is already a picture.
                al::CalcPr2m(m1, r4, r2);
                line = al::MatrixToLaTex(QStringLiteral("  R_5=M_1*M_1^*="), r2);
                break;
            }
            Memo2->clear();
            Memo2->appendPlainText(line);
            const QImage picture = render(Memo2->toPlainText());
            red2->AddLineBreak();
            red2->AddPicture(picture);
            red2->AddLineBreak();
        }
        Label7->setText(QString::number(i));
    }
    // All variants are on the sheet by now, so the solutions collected in red2 land after the last
    // problem instead of between problems.
    red1->AddText(QStringLiteral("S o l u t i i"));
    red1->AddLineBreak();
    zant::MergeRED(*red2, *red1);
}

void TFAlgebraMatrici1::Button3Click()
{
    const QUrl url(zant::formula::mathJaxTutorialAddress());
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        zant::launcher().openUrl(url);
    else
        zant::showMessage(this, QStringLiteral("Adresa paginii MathJax nu este o adresă web: ") + url.toString());
}

void TFAlgebraMatrici1::Button9Click()
{
    zant::kit::openCharacterMap(this);
}
