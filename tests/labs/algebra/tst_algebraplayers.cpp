// The matrix and linear-system generators: opening, the seeded sheets with the
// LaTeX of every picture (recorded instead of typeset), "Resetare GV", the
// self-assessment, a sheet read back, and one run that really typesets.
#include "labs/algebra/matricesplayer.h"
#include "labs/algebra/equationsplayer.h"
#include "shared/core/random.h"
#include "shared/kit/kindregistry.h"
#include "shared/richdoc/richelements.h"
#include "shared/richdoc/richquizdocument.h"
#include "shared/richedit/richeditor.h"
#include "tests/labs/common/labtest.h"
#include "tests/support/testsupport.h"

#include "shared/rtf/richpdf.h"

#include <QBuffer>
#include <QCheckBox>
#include <poppler-qt6.h>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

// Drives the matrix and system windows through their own buttons, spin boxes and check boxes, then
// reads the result from the rich editors as text and as a number of pictures. A random seed set
// just before the click fixes the exercises, so whole formulas can be compared. Where a Recorder
// stands before the window, formulas go to its hook and come back as a dummy picture; without one
// they are really typeset. The Workspace at the start of each window test collects messages and
// launched addresses.
void zantRegisterAlgebra(zant::kit::KindRegistry &r);

using zant::test::clickButton;
using zant::test::findControl;

namespace {

// Records every formula and hands back a small picture.
struct Recorder {
    // Parallel lists: entry i of sizes belongs to entry i of latex, in the order in which the
    // formulas were asked for.
    QStringList latex;
    QList<int> sizes;
    // The hook is shared by all windows and captures this, so one Recorder at a time can listen,
    // and it has to live as long as formulas may still be asked for.
    Recorder()
    {
        zant::algebra::LabFormulas::setHook([this](const QString &l, int size) {
            latex << l;
            sizes << size;
            QImage img(20, 10, QImage::Format_ARGB32);
            // A new QImage holds undefined pixels until it is filled.
            img.fill(Qt::black);
            return img;
        });
    }
    // Takes the hook away before the lists die; otherwise the next formula would write into a
    // destroyed Recorder, and typesetsForReal would get dummy pictures.
    ~Recorder() { zant::algebra::LabFormulas::setHook({}); }
};

QString text(QWidget *w, const char *editor)
{
    return findControl<zant::RichEditor>(w, QString::fromLatin1(editor))->GetAsText();
}

// Counts picture elements only; each comparison adds 0 or 1. It takes a bare element list so that
// it also serves an editor that belongs to no window, as in sheetReadBack.
int pictureCount(const zant::RichQuizDocument::ElementList &elements)
{
    int n = 0;
    for (const auto &e : elements)
        n += e->kind() == zant::ElementKind::Picture;
    return n;
}

int pictures(QWidget *w, const char *editor)
{
    return pictureCount(findControl<zant::RichEditor>(w, QString::fromLatin1(editor))->constDoc().elements());
}

void setSpin(QWidget *w, const char *name, double v)
{
    findControl<QDoubleSpinBox>(w, QString::fromLatin1(name))->setValue(v);
}

} // namespace

class TestAlgebraWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void openFromMenu();
    void matrixSheet();
    void matrixTasksAndSecondRun();
    void matrixButtons();
    void systemSheet();
    void selfAssessment();
    void sheetReadBack();
    void sheetExportedAndReadBack();
    void typesetsForReal();
    void grabs();
};

void TestAlgebraWindows::initTestCase()
{
    // Sends the standard paths to Qt's test locations, so that a run does not touch the user's own
    // settings and data.
    QStandardPaths::setTestModeEnabled(true);
}

void TestAlgebraWindows::openFromMenu()
{
    zant::test::Workspace ws;
    zant::kit::KindRegistry registry;
    zantRegisterAlgebra(registry);
    QWidget main;
    // The cast gives null both when nothing was opened and when the menu name leads to another
    // class, so the check below covers both.
    auto *mat = qobject_cast<TFAlgebraMatrici1 *>(registry.openWindow(QStringLiteral("MenuItem95"), &main));
    QVERIFY(mat);
    QCOMPARE(FAlgebraMatrici1.data(), mat);
    QCOMPARE(mat->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(mat->size(), QSize(1012, 616));
    QCOMPARE(text(mat, "s1red"), QStringLiteral("Se consideră matricele:M1 și M2:"));
    QCOMPARE(text(mat, "s2red"), QStringLiteral("Calculați:\r\nDeterminați soluțiile2."));
    // Opening the window must not start the browser; typesetsForReal shows it started after the
    // first real run.
    QVERIFY(!mat->formulas().browserStarted());
    auto *tabs = findControl<QTabWidget>(mat, QStringLiteral("TabControl2"));
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("GeneratorSubiecteRandomizate"));
    auto *sis = qobject_cast<TFAlgebraSisEc1 *>(registry.openWindow(QStringLiteral("MenuItem94"), &main));
    QVERIFY(sis);
    QCOMPARE(FAlgebraSisEc1.data(), sis);
    QVERIFY(sis->isVisible());
    auto *sisTabs = findControl<QTabWidget>(sis, QStringLiteral("TabControl1"));
    QCOMPARE(sisTabs->tabText(sisTabs->currentIndex()), QStringLiteral("AutoEvaluare"));
    QCOMPARE(text(sis, "s1red"), QStringLiteral("Se consideră următorul sistem de ecuații liniare:"));
    QCOMPARE(text(sis, "s2red"), QStringLiteral("Calculați soluțiile:\r\n"));
    delete mat;
    delete sis;
}

void TestAlgebraWindows::matrixSheet()
{
    zant::test::Workspace ws;
    Recorder rec;
    TFAlgebraMatrici1 w;
    // Seeded after the window is built and right before the click, so draws made during
    // construction could not shift the sequence.
    zant::SetRandSeed(7);
    clickButton(&w, "Button10");
    // Six formulas for each of two variants: the matrices, then R_1 to R_5. In the first variant
    // the determinant is 5*(-4) - (-6)*5 = 10, and the product with the adjugate therefore shows
    // 10 on the diagonal and 0 elsewhere.
    const QStringList expected = {
        " M_1=\\begin{pmatrix}5&-6\\\\5&-4\\\\\\end{pmatrix}\n M_2=\\begin{pmatrix}8&6\\\\5&-3\\\\\\end{pmatrix}",
        "  R_1=M_1+M_2=\\begin{pmatrix}13&0\\\\10&-7\\\\\\end{pmatrix}",
        "  R_2=M_1*M_2=\\begin{pmatrix}10&48\\\\20&42\\\\\\end{pmatrix}",
        " R_3=|M_1|=10",
        "  R_4=M_1^*=\\begin{pmatrix}-4&6\\\\-5&5\\\\\\end{pmatrix}",
        "  R_5=M_1*M_1^*=\\begin{pmatrix}10&0\\\\0&10\\\\\\end{pmatrix}",
        " M_1=\\begin{pmatrix}-5&9\\\\-6&-3\\\\\\end{pmatrix}\n M_2=\\begin{pmatrix}1&2\\\\-4&-3\\\\\\end{pmatrix}",
        "  R_1=M_1+M_2=\\begin{pmatrix}-4&11\\\\-10&-6\\\\\\end{pmatrix}",
        "  R_2=M_1*M_2=\\begin{pmatrix}-41&-37\\\\6&-3\\\\\\end{pmatrix}",
        " R_3=|M_1|=69",
        "  R_4=M_1^*=\\begin{pmatrix}-3&-9\\\\6&-5\\\\\\end{pmatrix}",
        "  R_5=M_1*M_1^*=\\begin{pmatrix}69&0\\\\0&69\\\\\\end{pmatrix}",
    };
    QCOMPARE(rec.latex, expected);
    // Parentheses matter here: this is twelve entries of value 4, while braces would make a list
    // of the two numbers 12 and 4.
    QCOMPARE(rec.sizes, QList<int>(12, 4));
    // The sheet: per variant the statement, the matrices, the task list; then the
    // solutions, five pictures per variant (none for the sixth task).
    const QString sheet = text(&w, "red1");
    const QStringList order = {"Varianta 1", "Se consideră matricele:M1 și M2:", "Calculați:", "R1= M1+M2 ",
                               "R6= M1^2+K*M1+I ", "Varianta 2", "S o l u t i i", "Varianta 1", "Solutii: ",
                               "Varianta 2", "Solutii: "};
    // Each search starts behind the previous hit, so the parts must come in this order and the
    // second "Varianta 1" can only match the one among the solutions.
    int from = 0;
    for (const QString &part : order) {
        const int at = sheet.indexOf(part, from);
        QVERIFY2(at >= 0, qPrintable(part));
        from = at + part.size();
    }
    // Twelve formulas give fourteen pictures, because each variant's matrices are typeset once and
    // shown twice: in the statement and again above its solutions.
    QCOMPARE(pictures(&w, "red1"), 2 + 2 + 10);
    QCOMPARE(findControl<QLabel>(&w, QStringLiteral("Label7"))->text(), QStringLiteral("2"));
    QCOMPARE(w.vv, 1);
}

void TestAlgebraWindows::matrixTasksAndSecondRun()
{
    zant::test::Workspace ws;
    Recorder rec;
    TFAlgebraMatrici1 w;
    // One variant per click and formula size 6, so the counts below are per run and the size can
    // be told from the default 4.
    setSpin(&w, "SpinBox1", 1);
    setSpin(&w, "Spb1", 6);
    // R4 off, R5 on: the check product still shows det on the diagonal.
    findControl<QCheckBox>(&w, QStringLiteral("CheckBox4"))->setChecked(false);
    findControl<QCheckBox>(&w, QStringLiteral("CheckBox1"))->setChecked(false);
    zant::SetRandSeed(7);
    clickButton(&w, "Button10");
    // The matrices, R_2, R_3 and R_5; the two tasks switched off ask for no formula.
    QCOMPARE(rec.latex.size(), 4);
    QCOMPARE(rec.latex.last(), QStringLiteral("  R_5=M_1*M_1^*=\\begin{pmatrix}10&0\\\\0&10\\\\\\end{pmatrix}"));
    QCOMPARE(rec.sizes.last(), 6);
    // The task text in the window follows the check boxes at once, not only the generated sheet.
    QVERIFY(!text(&w, "s2red").contains(QStringLiteral("R4=")));
    // A second run appends its variant and only its own solutions.
    clickButton(&w, "Button10");
    const QString sheet = text(&w, "red1");
    QCOMPARE(sheet.count(QStringLiteral("S o l u t i i")), 2);
    QCOMPARE(sheet.count(QStringLiteral("Solutii: ")), 2);
    // Per run: the matrices in the statement, the matrices again in the solutions, and the three
    // results still switched on.
    QCOMPARE(pictures(&w, "red1"), 2 * (1 + 1 + 3));
    QCOMPARE(w.vv, 2);
    // "Resetare GV" empties the sheet and the counter.
    clickButton(&w, "Button2");
    QCOMPARE(text(&w, "red1"), QString());
    QCOMPARE(w.vv, 0);
    clickButton(&w, "Button10");
    // A label of 3 here would mean that the numbering of variants had survived the reset.
    QCOMPARE(findControl<QLabel>(&w, QStringLiteral("Label7"))->text(), QStringLiteral("1"));
}

void TestAlgebraWindows::matrixButtons()
{
    zant::test::Workspace ws;
    TFAlgebraMatrici1 w;
    clickButton(&w, "Button3");
    // The launch is recorded by the Workspace. The count is compared first because a failed
    // compare leaves the test, which keeps calls[0] from being read in an empty list.
    QCOMPARE(ws.launched().calls.size(), size_t(1));
    QCOMPARE(ws.launched().calls[0].kind, QStringLiteral("url"));
    QVERIFY(ws.launched().calls[0].target.startsWith(QStringLiteral("https://")));
    clickButton(&w, "Button8"); // "Salvare Word" does nothing
    QVERIFY(ws.messages.isEmpty());
}

void TestAlgebraWindows::systemSheet()
{
    zant::test::Workspace ws;
    Recorder rec;
    TFAlgebraSisEc1 w;
    // Three unknowns; the number of variants stays at its default of two.
    setSpin(&w, "SpinBox3", 3);
    zant::SetRandSeed(11);
    clickButton(&w, "Button10");
    QCOMPARE(rec.latex.size(), 2);
    // The right sides come from the drawn solution 3, 7, -2: the first row is -27 - 21 + 10 = -38.
    // In the second row x_1 has coefficient 0 and its term is left out: -6 + 18 = 12.
    QCOMPARE(rec.latex[0], QStringLiteral("\\left\\{\\begin{array}{c}\n-9x_0-3x_1-5x_2=-38\\\\\n-2x_0-9x_2=12\\\\\n"
                                          "-3x_0+2x_1+9x_2=-13\n\\end{array}\n\\right."));
    QCOMPARE(rec.latex[1], QStringLiteral("\\left\\{\\begin{array}{c}\n7x_0-7x_1-7x_2=-28\\\\\n-7x_0+2x_1+4x_2=9\\\\\n"
                                          "x_0+6x_1-4x_2=37\n\\end{array}\n\\right."));
    const QString sheet = text(&w, "red1");
    // The spelling tells two headings apart: "Soluții: " with the diacritic opens the solutions
    // once per run, while "Solutii: " without it stands at the variants' answers.
    const QStringList order = {"Varianta 1", "Se consideră următorul sistem de ecuații liniare:", "Calculați soluțiile:",
                               "Varianta 2", "Soluții: ", "Varianta 1", "Solutii: x₀=3;  x₁=7;  x₂=-2;  ",
                               "Solutii: Varianta 2", "Solutii: x₀=-1;  x₁=5;  x₂=-2;  "};
    int from = 0;
    for (const QString &part : order) {
        const int at = sheet.indexOf(part, from);
        QVERIFY2(at >= 0, qPrintable(part));
        from = at + part.size();
    }
    // Two formulas were recorded, but each system appears twice, in its statement and beside its
    // solution.
    QCOMPARE(pictures(&w, "red1"), 4);
    QCOMPARE(w.nec, 3);
    // A second run keeps the first sheet and adds only its own solutions.
    clickButton(&w, "Button10");
    QCOMPARE(text(&w, "red1").count(QStringLiteral("Soluții: ")), 2);
    QCOMPARE(pictures(&w, "red1"), 8);
    clickButton(&w, "Button2");
    QCOMPARE(text(&w, "red1"), QString());
    QCOMPARE(w.vv, 0);
}

void TestAlgebraWindows::selfAssessment()
{
    zant::test::Workspace ws;
    Recorder rec;
    TFAlgebraSisEc1 w;
    zant::SetRandSeed(5);
    clickButton(&w, "Button1");
    // The solution is 7 and 6: -7 - 6 = -13 and 28 - 48 = -20. A coefficient of -1 is written as a
    // bare minus.
    QCOMPARE(rec.latex, QStringList{QStringLiteral("\\left\\{\\begin{array}{c}\n-x_0-x_1=-13\\\\\n4x_0-8x_1=-20\n"
                                                   "\\end{array}\n\\right.")});
    // The self-assessment asks for size 5, where the sheets use 4.
    QCOMPARE(rec.sizes, QList<int>{5});
    QCOMPARE(text(&w, "RedA"), QStringLiteral("xxx xxx xxx\r\n\r\n"));
    QCOMPARE(pictures(&w, "RedA"), 1);
    QCOMPARE(text(&w, "redS"), QStringLiteral("Solutii: x₀=7;  x₁=6;  \r\n"));
    // The second click replaces the exercise but appends to the solutions, so the two editors end
    // with one picture and two answers.
    clickButton(&w, "Button1");
    QCOMPARE(text(&w, "redS").count(QStringLiteral("Solutii: ")), 2);
    QCOMPARE(pictures(&w, "RedA"), 1);
}

void TestAlgebraWindows::sheetReadBack()
{
    zant::test::Workspace ws;
    Recorder rec;
    TFAlgebraMatrici1 w;
    zant::SetRandSeed(3);
    clickButton(&w, "Button10");
    auto *red1 = findControl<zant::RichEditor>(&w, QStringLiteral("red1"));
    const QByteArray bytes = red1->SaveToBytes();
    zant::RichEditor back;
    back.LoadFromBytes(bytes);
    QCOMPARE(back.GetAsText(), red1->GetAsText());
    // Pictures are counted apart because they leave no trace in the plain text, which could match
    // even if they were lost. Fourteen is the count explained in matrixSheet.
    QCOMPARE(pictureCount(back.constDoc().elements()), 14);
}

void TestAlgebraWindows::sheetExportedAndReadBack()
{
    // The sheet goes through the program's PDF export like every other sheet; the
    // PDF read back holds the variants in order, then the solutions.
    zant::test::Workspace ws;
    Recorder rec;
    TFAlgebraSisEc1 w;
    // Same seed and same three unknowns as in systemSheet, so the solutions looked for below are
    // the ones checked there.
    zant::SetRandSeed(11);
    setSpin(&w, "SpinBox3", 3);
    clickButton(&w, "Button10");
    auto *red1 = findControl<zant::RichEditor>(&w, QStringLiteral("red1"));
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    zant::RichPdfSettings settings;
    settings.title = QStringLiteral("Sisteme");
    const int pages = zant::writeRichPdf(buf, red1->constDoc(), settings);
    auto pdf = Poppler::Document::loadFromData(buf.data());
    QVERIFY(pdf);
    // The page count returned by the writer has to agree with what an independent reader finds in
    // the file.
    QCOMPARE(pdf->numPages(), pages);
    QCOMPARE(pdf->info(QStringLiteral("Title")), QStringLiteral("Sisteme"));
    QString all;
    // A null rectangle asks poppler for the text of the whole page; the added line break keeps
    // words of neighbouring pages apart.
    for (int i = 0; i < pdf->numPages(); ++i)
        all += pdf->page(i)->text(QRectF()) + QLatin1Char('\n');
    // The page layout may break a line inside a phrase, so breaks become blanks before the phrases
    // are searched.
    all.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QStringList order = {"Varianta 1", "Calculați soluțiile:", "Varianta 2", "Soluții:", "x₀=3;",
                               "x₀=-1;"};
    int from = 0;
    for (const QString &part : order) {
        const int at = all.indexOf(part, from);
        QVERIFY2(at >= 0, qPrintable(part + QStringLiteral(" in ") + all));
        from = at + part.size();
    }
}

// The one sheet made without a Recorder, so the formulas pass through the browser.
void TestAlgebraWindows::typesetsForReal()
{
    zant::test::Workspace ws;
    TFAlgebraMatrici1 w;
    setSpin(&w, "SpinBox1", 1);
    // Leaves only CheckBox3, the determinant, which keeps the slow real typesetting down to two
    // formulas.
    for (int k : {1, 2, 4, 5, 6})
        findControl<QCheckBox>(&w, QStringLiteral("CheckBox%1").arg(k))->setChecked(false);
    zant::SetRandSeed(7);
    clickButton(&w, "Button10");
    // Checked before the pictures, so that a failure to typeset is reported with its own message
    // text.
    QVERIFY2(ws.messages.isEmpty(), qPrintable(ws.messages.join(QLatin1Char('\n'))));
    QVERIFY(w.formulas().browserStarted());
    auto *red1 = findControl<zant::RichEditor>(&w, QStringLiteral("red1"));
    QList<QImage> shown;
    for (const auto &e : red1->constDoc().elements())
        if (e->kind() == zant::ElementKind::Picture)
            shown << static_cast<const zant::TPictureElement &>(*e).image();
    // The matrices on the sheet, then the solutions: the matrices again and |M1|.
    QCOMPARE(shown.size(), 3);
    // Counts pixels darker than gray 96 and wants more than 20, so a picture that came back plain
    // white fails.
    for (const QImage &img : shown) {
        QVERIFY(!img.isNull());
        int dark = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                dark += qGray(img.pixel(x, y)) < 96;
        QVERIFY(dark > 20);
    }
    // Two matrices side by side are wider than the determinant line.
    QVERIFY(shown[0].width() > shown[2].width());
    // The second showing of the matrices has to be the same image, pixel for pixel.
    QCOMPARE(shown[1], shown[0]);
    shown[0].save(QStringLiteral("/tmp/algebra-matrices.png"));
}

// Saves pictures of both windows at two scales for viewing; the checks here are only that the
// windows really appear.
void TestAlgebraWindows::grabs()
{
    zant::test::Workspace ws;
    Recorder rec;
    TFAlgebraMatrici1 mat;
    mat.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mat));
    zant::test::grabAt(&mat, 1.0, QStringLiteral("algebra-matrici-1"));
    zant::test::grabAt(&mat, 1.5, QStringLiteral("algebra-matrici-1.5"));
    TFAlgebraSisEc1 sis;
    sis.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sis));
    // Selects the first tab outright, so the picture does not depend on the tab the window opens
    // with.
    findControl<QTabWidget>(&sis, QStringLiteral("TabControl1"))->setCurrentIndex(0);
    zant::test::grabAt(&sis, 1.0, QStringLiteral("algebra-sisteme-1"));
    zant::test::grabAt(&sis, 1.5, QStringLiteral("algebra-sisteme-1.5"));
}

QTEST_MAIN(TestAlgebraWindows)
#include "tst_algebraplayers.moc"
