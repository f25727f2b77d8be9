// The two generated worksheet tabs: irregular polygons ("Subiecte
// RandomizatePoligoane") and rectilinear figures ("SubiecteRandomiratePatrulatere"),
// each with its class list, its preview file "a.pdf" and its save dialog.
#include "polygonlabplayer.h"

#include "polygonsheets.h"
#include "shared/core/launcher.h"
#include "shared/core/numtext.h"
#include "shared/core/paths.h"
#include "shared/kit/filesteps.h"
#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace zant::polygonlab;
using zant::labs::makeButton;
using zant::labs::makeSpin;

namespace {

// Initial text of both class lists; its three lines match the initial variant count of 3 in both
// tabs.
const QString kSampleClass = QStringLiteral("Popescu Ana\nIonescu Mihai\nVasilescu Ștefan");

// A spin box with its caption on its left.
QWidget *labelled(QWidget *parent, const QString &caption, QWidget *control)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new QLabel(caption, box));
    // Adding the control to the layout moves it under box, which owns it from then on, whatever
    // parent it was created with.
    row->addWidget(control);
    return box;
}

QRadioButton *radio(QWidget *parent, const char *name, const QString &caption)
{
    auto *r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

// The class-list panel over a sheet editor: the names and "OK".
QWidget *classPanel(QWidget *parent, const char *panel, const char *memo, const char *ok, QPlainTextEdit **memoOut,
                    QPushButton **okOut)
{
    // The panel is placed by fixed geometry and not by a layout, so it floats over the editor
    // passed as parent. It fills its own background because a child widget otherwise lets the
    // editor's text show through. The memo and button handed back through the pointers belong to
    // the panel.
    auto *p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(panel));
    p->setAutoFillBackground(true);
    p->setGeometry(10, 10, 260, 240);
    auto *column = new QVBoxLayout(p);
    *memoOut = new QPlainTextEdit(p);
    (*memoOut)->setObjectName(QString::fromLatin1(memo));
    (*memoOut)->setPlainText(kSampleClass);
    *okOut = makeButton(p, ok, QStringLiteral("OK"));
    column->addWidget(*memoOut);
    column->addWidget(*okOut);
    return p;
}

// One name per line. A single trailing line break is dropped, so "A\nB\n" gives two names, while
// blank lines in the middle stay and count as variants. An empty memo splits into one empty
// string, which is removed, giving an empty list.
QStringList memoLines(QPlainTextEdit *memo)
{
    QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The editor shows its model again: the progress steps may have drawn it while
// the sheet was still growing.
void showSheet(zant::RichEditor *editor)
{
    editor->doc();
    editor->syncView();
}

void showProgress(QLabel *label, int i)
{
    label->setText(QString::number(i));
    // Generation runs on the interface thread, so without this the number would not repaint until
    // the end. User input is held back, so a click cannot start a second generation or change a
    // setting while the documents are being written.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// Creates the widgets first and connects them last, so the initial values and the checked button
// set off no handler. It also creates radioGroup, red2 and red11, which the rectilinear tab uses
// as well.
void TFPolygonLab::buildIrregularTab()
{
    auto *column = new QVBoxLayout(tTabItem2);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *Panel2 = new QWidget(tTabItem2);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *grid = new QGridLayout(Panel2);
    grid->setContentsMargins(6, 4, 6, 4);
    radioGroup = new QButtonGroup(this);
    RadioButton1 = radio(Panel2, "RadioButton1", QStringLiteral("Variante Personalizate"));
    RadioButton2 = radio(Panel2, "RadioButton2", QStringLiteral("Variante numerotate"));
    RadioButton2->setChecked(true);
    radioGroup->addButton(RadioButton1);
    radioGroup->addButton(RadioButton2);
    SpinBox7 = makeSpin(Panel2, "SpinBox7", 1, 1000, 3);
    SpinBox1 = makeSpin(Panel2, "SpinBox1", 0, 100000, 1);
    // The lower bound matches starPolygon, which refuses fewer than 3 vertices; the upper one
    // leaves a letter for each vertex.
    SpinBox8 = makeSpin(Panel2, "SpinBox8", 3, kMaxVertices, 3);
    auto *Button13 = makeButton(Panel2, "Button13", QStringLiteral("GenerareVariante"));
    Label3 = new QLabel(QStringLiteral("00"), Panel2);
    Label3->setObjectName(QStringLiteral("Label3"));
    auto *Button16 = makeButton(Panel2, "Button16", QStringLiteral("VerificarePDF"));
    auto *Button17 = makeButton(Panel2, "Button17", QStringLiteral("Salvare *.pdf"));
    SpinBox11 = makeSpin(Panel2, "SpinBox11", 100, 1000, 650);
    auto *BButton19 = makeButton(Panel2, "BButton19", QStringLiteral("BButton19"));
    grid->addWidget(RadioButton1, 0, 0);
    grid->addWidget(RadioButton2, 1, 0);
    grid->addWidget(labelled(Panel2, QStringLiteral("Nr Variante"), SpinBox7), 0, 1);
    grid->addWidget(labelled(Panel2, QStringLiteral("Seria"), SpinBox1), 1, 1);
    grid->addWidget(labelled(Panel2, QStringLiteral("NumărLaturi"), SpinBox8), 0, 2);
    grid->addWidget(SpinBox11, 1, 2);
    grid->addWidget(Button13, 0, 3);
    grid->addWidget(Label3, 1, 3);
    grid->addWidget(Button16, 0, 4);
    grid->addWidget(Button17, 1, 4);
    grid->addWidget(BButton19, 0, 5);
    grid->setColumnStretch(6, 1);
    column->addWidget(Panel2);

    red10 = new zant::RichEditor(tTabItem2);
    red10->setObjectName(QStringLiteral("red10"));
    red10->SetSelFontSize(14);
    column->addWidget(red10, 1);
    // red2 holds the variant being built and red11 the answers. Neither joins the layout, and both
    // tabs write to them, so generating in one tab replaces what the other left there.
    red2 = new zant::RichEditor(tTabItem2);
    red2->setObjectName(QStringLiteral("red2"));
    red11 = new zant::RichEditor(tTabItem2);
    red11->setObjectName(QStringLiteral("red11"));
    QPushButton *Button37 = nullptr;
    Panel8 = classPanel(red10, "Panel8", "Memo6", "Button37", &Memo6, &Button37);

    connect(RadioButton1, &QRadioButton::toggled, this, [this] { RadioButton1Change(); });
    connect(RadioButton2, &QRadioButton::toggled, this, [this] { RadioButton2Change(); });
    connect(Button37, &QPushButton::clicked, this, [this] { Button37Click(); });
    // Generating can end in a UserError, for instance when no drawn polygon holds its centre, so
    // the handler runs inside zant::guarded, as do those that write PDF files.
    connect(Button13, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button13Click(); }); });
    connect(Button16, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button16Click(); }); });
    connect(Button17, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button17Click(); }); });
    connect(BButton19, &QPushButton::clicked, this, [this] { BButton19Click(); });
}

// Must run after buildIrregularTab, because it adds its buttons to the radioGroup created there.
void TFPolygonLab::buildRectilinearTab()
{
    auto *column = new QVBoxLayout(TabItem5);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *Panel10 = new QWidget(TabItem5);
    Panel10->setObjectName(QStringLiteral("Panel10"));
    auto *grid = new QGridLayout(Panel10);
    grid->setContentsMargins(6, 4, 6, 4);
    RadioButton3 = radio(Panel10, "RadioButton3", QStringLiteral("Variante Personalizate"));
    RadioButton4 = radio(Panel10, "RadioButton4", QStringLiteral("Variante numerotate"));
    // All four radio buttons belong to one group, and a QButtonGroup is exclusive by default, so a
    // choice made in one tab clears the choice in the other.
    radioGroup->addButton(RadioButton3);
    radioGroup->addButton(RadioButton4);
    SpinBox14 = makeSpin(Panel10, "SpinBox14", 1, 1000, 3);
    SpinBox16 = makeSpin(Panel10, "SpinBox16", 0, 100000, 3);
    ComboBox2 = new QComboBox(Panel10);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Filling the list from rectilinearSides() offers only counts that rectilinearFigure accepts.
    // The items must stay bare numbers, since Button36Click converts the chosen text with toInt.
    for (int n : rectilinearSides())
        ComboBox2->addItem(QString::number(n));
    ComboBox2->setCurrentIndex(0);
    auto *Button36 = makeButton(Panel10, "Button36", QStringLiteral("GenerareVariante"));
    Label6 = new QLabel(QStringLiteral("00"), Panel10);
    Label6->setObjectName(QStringLiteral("Label6"));
    auto *Button38 = makeButton(Panel10, "Button38", QStringLiteral("VerificarePDF"));
    auto *Button39 = makeButton(Panel10, "Button39", QStringLiteral("Salvare *.pdf"));
    SpinBox13 = makeSpin(Panel10, "SpinBox13", 100, 1000, 550);
    grid->addWidget(RadioButton3, 0, 0);
    grid->addWidget(RadioButton4, 1, 0);
    grid->addWidget(labelled(Panel10, QStringLiteral("Nr Variante"), SpinBox14), 0, 1);
    grid->addWidget(labelled(Panel10, QStringLiteral("Seria"), SpinBox16), 1, 1);
    grid->addWidget(labelled(Panel10, QStringLiteral("Nr  Laturi"), ComboBox2), 0, 2);
    grid->addWidget(SpinBox13, 1, 2);
    grid->addWidget(Button36, 0, 3);
    grid->addWidget(Label6, 1, 3);
    grid->addWidget(Button38, 0, 4);
    grid->addWidget(Button39, 1, 4);
    grid->setColumnStretch(5, 1);
    column->addWidget(Panel10);

    red10_1 = new zant::RichEditor(TabItem5);
    red10_1->setObjectName(QStringLiteral("red10_1"));
    red10_1->SetSelFontSize(14);
    column->addWidget(red10_1, 1);
    QPushButton *Button40 = nullptr;
    Panel12 = classPanel(red10_1, "Panel12", "Memo5", "Button40", &Memo5, &Button40);

    connect(RadioButton3, &QRadioButton::toggled, this, [this] { RadioButton3Change(); });
    connect(RadioButton4, &QRadioButton::toggled, this, [this] { RadioButton2Change(); });
    connect(Button40, &QPushButton::clicked, this, [this] { Button40Click(); });
    connect(Button36, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button36Click(); }); });
    connect(Button38, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button38Click(); }); });
    connect(Button39, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button39Click(); }); });
}

// --- the irregular polygon worksheets ----------------------------------------------

void TFPolygonLab::RadioButton1Change()
{
    // toggled fires on checking and on unchecking, so this one handler both shows and hides the
    // panel.
    Panel8->setVisible(RadioButton1->isChecked());
}

void TFPolygonLab::RadioButton2Change()
{
    // The count can be typed only while RadioButton2 is checked. Button37Click can still set it on
    // a disabled box.
    SpinBox7->setEnabled(RadioButton2->isChecked());
}

void TFPolygonLab::Button37Click()
{
    Panel8->hide();
    // One variant per name. The count is taken only when OK is pressed, whereas the names are read
    // again at generation; names added later get no variant until the count is raised, and
    // variants beyond a shortened list get numbered titles.
    SpinBox7->setValue(memoLines(Memo6).size());
}

// The working picture shows the figure just drawn, at the picture's size.
QImage TFPolygonLab::figureShot(const QImage &figure)
{
    // Resizing the label to the figure shows the picture pixel for pixel.
    Image2->resize(figure.size());
    Image2->setPixmap(QPixmap::fromImage(figure));
    return figure;
}

// Collects the settings, builds the sheet in red10 by way of red2 and red11, and updates the
// window's own state only once the build has succeeded.
void TFPolygonLab::Button13Click()
{
    IrregularSheetOptions o;
    o.series = SpinBox1->value();
    o.sides = SpinBox8->value();
    o.variants = int(SpinBox7->value());
    o.figureSize = int(SpinBox11->value());
    // This size is shared: BButton19Click sets it to 510 x 510 and a rectilinear build sets it to
    // that tab's size, so the sheet under an irregular figure depends on what was done before.
    o.workSize = image2Size;
    o.titles = {RadioButton1->isChecked(), memoLines(Memo6)};
    SheetFigure last;
    const bool built = zant::kit::buildSheetWithProgress(this, o.variants, {red10, red2, red11}, [&](const auto &starts) {
        last = buildIrregularSheet({red10->doc(), red2->doc(), red11->doc()}, o, [&](int i) {
            showProgress(Label3, i);
            starts(i);
        });
    });
    if (!built)
        return; // the sheet, its header and its count stay as they were
    // Fixed at this moment so that a later PDF carries the series of the sheet in red10, even if
    // the spin boxes have been changed since.
    header1 = sheetHeader(o.series, zant::FloatToStr(o.sides));
    nv = o.variants;
    // These keep the raw results in pixels, pixels^2 and pixels^4; only the printed answers are
    // converted to millimetres.
    prmP = last.m.prm;
    ssp = last.m.s;
    xcp = last.m.xc;
    ycp = last.m.yc;
    icp = last.m.ic;
    if (!last.p.empty())
        figureShot(irregularFigurePicture(image2Size, last.p));
    showSheet(red10);
}

// Writes an editor's sheet, with its series' header, to a PDF file.
void TFPolygonLab::savePdf(zant::RichEditor *editor, const QString &header, const QString &file)
{
    zant::saveRichPdf(file, editor->constDoc(), sheetPdfSettings(header));
}

void TFPolygonLab::Button16Click()
{
    const QString file = zant::appPath(QStringLiteral("a.pdf"));
    // Both tabs preview through the same a.pdf, so each preview overwrites the last. The file must
    // be written before it is opened.
    savePdf(red10, header1, file);
    zant::launcher().openDocument(file);
}

namespace {
// The sheet's PDF file, asked for by the save dialog; empty (and said so) when cancelled.
QString askPdfName(QWidget *parent)
{
    return zant::kit::askSaveAs(parent, QString(), QString(), QStringLiteral("Pdf files (*.pdf)|*.PDF|"),
                                QStringLiteral(".pdf"), QStringLiteral("Fișierul PDF nu a fost salvat."));
}
} // namespace

void TFPolygonLab::Button17Click()
{
    const QString file = askPdfName(this);
    // askPdfName has already told the user that nothing was saved, so a cancelled dialog just ends
    // here.
    if (file.isEmpty())
        return;
    savePdf(red10, header1, file);
}

void TFPolygonLab::BButton19Click()
{
    // The working picture grows to 510 x 510; the next figures are drawn on it.
    image2Size = QSize(510, 510);
    // An empty polygon leaves only the grid and the axes, which shows the new size at once. The
    // stored measurements of the last figure stay.
    figureShot(irregularFigurePicture(image2Size, {}));
}

// --- the rectilinear figure worksheets ---------------------------------------------

void TFPolygonLab::RadioButton3Change()
{
    Panel12->setVisible(RadioButton3->isChecked());
}

void TFPolygonLab::Button40Click()
{
    Panel12->hide();
    // As in Button37Click, the number of names becomes the number of variants; here too the spin
    // box limits apply to the value.
    SpinBox14->setValue(memoLines(Memo5).size());
}

// The counterpart of Button13Click for red10_1: the same two working editors, but its own header
// and measurement fields, so the results of the two tabs do not overwrite each other.
void TFPolygonLab::Button36Click()
{
    RectilinearSheetOptions o;
    o.series = SpinBox16->value();
    o.sides = ComboBox2->currentText().toInt();
    o.variants = int(zant::Round(SpinBox14->value()));
    o.size = int(SpinBox13->value());
    o.titles = {RadioButton3->isChecked(), memoLines(Memo5)};
    SheetFigure last;
    const bool built = zant::kit::buildSheetWithProgress(this, o.variants, {red10_1, red2, red11}, [&](const auto &starts) {
        last = buildRectilinearSheet({red10_1->doc(), red2->doc(), red11->doc()}, o, [&](int i) {
            showProgress(Label6, i);
            starts(i);
        });
    });
    if (!built)
        return; // the sheet and its header stay as they were
    // Reading the combo box again is sound, because showProgress lets no user input through and
    // the choice is still the one used for the build.
    header2 = sheetHeader(o.series, ComboBox2->currentText());
    // From now on the irregular tab draws its figures on a sheet of this size too.
    image2Size = QSize(o.size, o.size);
    prmpM = last.m.prm;
    // Kept with the sign of the vertex order, in pixels, so it can differ in sign as well as in
    // scale from the area printed on the sheet.
    spM = last.m.s;
    xcpM = last.m.xc;
    ycpM = last.m.yc;
    icpM = last.m.ic;
    if (!last.p.empty())
        figureShot(rectilinearFigurePicture(o.size, last.p));
    showSheet(red10_1);
}

void TFPolygonLab::Button38Click()
{
    const QString file = zant::appPath(QStringLiteral("a.pdf"));
    savePdf(red10_1, header2, file);
    zant::launcher().openDocument(file);
}

void TFPolygonLab::Button39Click()
{
    const QString file = askPdfName(this);
    if (file.isEmpty())
        return;
    // header2 belongs to the last successful build, so the saved file is labelled by the sheet's
    // contents and not by the current settings.
    savePdf(red10_1, header2, file);
}
