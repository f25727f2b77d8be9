/*
 * Exports a range of spreads of the open textbook as pictures in one PDF. MenuItem100Click opens
 * the panel with the full range, and Button34Click locks navigation and hands over to exportRange,
 * which for each spread shows it, waits for the sharp picture, captures it and draws it on a new
 * page. The panel knows the main window through its function members alone; each is tested before
 * use, so an unset one is skipped. The spread shown before the export is shown again at the end.
 */
#include "pageconverter.h"

#include "shared/core/launcher.h"
#include "shared/core/paths.h"
#include "shared/rtf/richpdf.h"
#include "shared/ui/messages.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTransform>

namespace zant::shell {

// The item is the radio button id set in the constructor. The three rectangles share their right
// and bottom edges, so only the left edge moves: 40, 0 or 80, for widths of 560, 600 or 520
// points. An id of -1 gives the empty rectangle, and exportRange then draws nothing.
QRectF converterRect(int item)
{
    const double bottom = double(776.4705810546875f);
    switch (item) {
    case 0: return QRectF(QPointF(40, 20), QPointF(600, bottom));
    case 1: return QRectF(QPointF(0, 20), QPointF(600, bottom));
    case 2: return QRectF(QPointF(80, 20), QPointF(600, bottom));
    default: return QRectF();
    }
}

// Pair i holds the pages 2i-1 and 2i: pages 3 to 6 give pairs 2 to 3, and pages 1 to 2 give pair 1
// alone. A start beyond the end gives first above last, and the export loop does not run.
std::pair<int, int> converterPairs(int p1, int p2) { return {p1 / 2 + 1, p2 / 2}; }

QString notDrawnMessage(int spread)
{
    return QStringLiteral("Imaginea perechii de pagini %1 nu a fost desenată la timp; nu a fost scris niciun document PDF.")
        .arg(spread);
}

bool PageConverterPanel::waitForPicture()
{
    // Without a pictureReady function the wait ends at once with true. The picture is asked for
    // before the deadline is tested, so one that arrives in the last round still counts; after
    // kPictureWaitMs the result is false.
    QDeadlineTimer deadline(kPictureWaitMs);
    QCoreApplication::processEvents(); // a click on "Close" still answers
    while (pictureReady && !pictureReady()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

QString writtenMessage(const QString &file)
{
    return QStringLiteral("Documentul PDF a fost scris în:\n%1\nNiciun program nu l-a putut deschide; deschideți-l din acel folder.")
        .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
}

PageConverterPanel::PageConverterPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel18"));
    setAutoFillBackground(true);
    setFrameStyle();
    auto *g = new QGridLayout(this);
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    Label17 = named(new QLabel(QStringLiteral("ZANT Pages Converter"), this), "Label17");
    QFont bold = Label17->font();
    bold.setBold(true);
    Label17->setFont(bold);
    Button28 = named(new QPushButton(QStringLiteral("Close"), this), "Button28");
    Label18 = named(new QLabel(this), "Label18");
    ProgressBar = named(new QProgressBar(this), "ProgressBar");
    ProgressBar->setOrientation(Qt::Horizontal);
    RG1 = new QButtonGroup(this);
    const char *items[3] = {"PDF A4-DP (Center Align)", "PDF A4-DP (Top Align)", "PDF A4-DP (Bottom Align)"};
    for (int i = 0; i < 3; ++i) {
        RG1Items[i] = new QRadioButton(QString::fromLatin1(items[i]), this);
        RG1Items[i]->setObjectName(QStringLiteral("RG1Item%1").arg(i));
        // The ids 0 to 2 are the items converterRect expects.
        RG1->addButton(RG1Items[i], i);
    }
    RG1Items[0]->setChecked(true);
    SpinBox1 = named(new QSpinBox(this), "SpinBox1");
    SpinBox1->setRange(1, 500);
    SpinBox1->setValue(1);
    SpinBox2 = named(new QSpinBox(this), "SpinBox2");
    SpinBox2->setRange(2, 500);
    SpinBox2->setValue(2);
    Button34 = named(new QPushButton(QStringLiteral("Convert To PDF"), this), "Button34");

    g->addWidget(Label17, 0, 0, 1, 3);
    g->addWidget(Button28, 0, 3);
    g->addWidget(Label18, 1, 0, 1, 2);
    g->addWidget(ProgressBar, 1, 2, 1, 2);
    for (int i = 0; i < 3; ++i)
        g->addWidget(RG1Items[i], 2 + i, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("p1"), this), 5, 0);
    g->addWidget(SpinBox1, 5, 1);
    g->addWidget(new QLabel(QStringLiteral("p2"), this), 5, 2);
    g->addWidget(SpinBox2, 5, 3);
    g->addWidget(Button34, 6, 0, 1, 4);
    adjustSize();
    hide();

    connect(Button28, &QPushButton::clicked, this, [this] { Button28Click(); });
    connect(Button34, &QPushButton::clicked, this, [this] { zant::guarded(this, [this] { Button34Click(); }); });
}

void PageConverterPanel::setFrameStyle()
{
    // The selector uses the object name set in the constructor, so the border stays off the labels
    // and buttons inside.
    setStyleSheet(QStringLiteral("#Panel18 { background: palette(window); border: 1px solid palette(mid); }"));
}

void PageConverterPanel::MenuItem100Click()
{
    const int n = pageCount ? pageCount() : 0;
    Label18->setText(QString::number(2 * n) + QStringLiteral(" pages"));
    // Two pages per spread: 30 spreads give 60. The spin box clamps to its range, so an empty
    // textbook leaves 2.
    SpinBox2->setValue(2 * n);
    show();
    raise();
}

void PageConverterPanel::Button34Click()
{
    // The wait for each picture lets the program answer; a click or a page key then
    // must neither start a second export into the same file nor turn the spread.
    if (m_exporting)
        return;
    m_exporting = true;
    Button34->setEnabled(false);
    if (navigationEnabled)
        navigationEnabled(false);
    // Runs on every way out, a thrown error included, so that the button and the navigation cannot
    // stay off.
    const auto restore = qScopeGuard([this] {
        if (navigationEnabled)
            navigationEnabled(true);
        Button34->setEnabled(true);
        m_exporting = false;
    });
    exportRange();
}

void PageConverterPanel::exportRange()
{
    const int remembered = pgSel ? pgSel() : 1;
    const int n = pageCount ? pageCount() : 0;
    const QString file = appPath(QStringLiteral("TMS PDFm.pdf"));
    PdfPictureWriter pdf(file);
    pdf.setHeaderText(QStringLiteral(" "));
    pdf.setFooterText(QStringLiteral(" "));
    ProgressBar->setValue(0);
    // A maximum of 0 would turn the bar into a busy indicator.
    ProgressBar->setMaximum(std::max(n, 1));
    Label18->setText(QString::number(n));
    const auto [first, last] = converterPairs(SpinBox1->value(), SpinBox2->value());
    const QRectF rect = converterRect(RG1->checkedId());
    int notDrawn = 0;
    for (int i = first; i <= last && i <= n && !notDrawn; ++i) {
        pdf.newPage();
        if (showSpread)
            showSpread(i);
        // The page picture at the view's size renders on a worker; until it arrives the
        // view shows another size scaled. Only the sharp picture is captured.
        if (!waitForPicture())
            notDrawn = i;
        else if (capture && !rect.isEmpty())
            pdf.drawPicture(capture().transformed(QTransform().rotate(-90)), rect);
        ProgressBar->setValue(i);
    }
    Button34->setCursor(Qt::WaitCursor);
    if (notDrawn) {
        showMessage(this, notDrawnMessage(notDrawn));
    } else {
        pdf.finish();
        if (!launcher().openDocument(file))
            showMessage(this, writtenMessage(file));
    }
    // The spread shown before comes back after a failed wait too.
    if (showSpread)
        showSpread(remembered);
    if (fit)
        fit();
    Button34->unsetCursor();
}

} // namespace zant::shell
