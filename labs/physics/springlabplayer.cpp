/*
 * Runs the spring constant window. Reset seeds the generator from the name, draws the hidden
 * constants and leaves k and its spread as text in two hidden edits; each "OK" reads those edits
 * back and hangs the mass on a newly drawn spring. Reset therefore has to come before "OK", and
 * the table has to be created before a double click can compute a cell. The scroll bars only zoom
 * and move the results panel.
 */
#include "springlabplayer.h"

#include "labseed.h"
#include "shared/core/numtext.h"
#include "shared/kit/windowkit.h"
#include "shared/ui/messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>

namespace zant::labs::physics {

TFLab_03_07::TFLab_03_07(QWidget *parent)
    : PhysicsLabWindow(QStringLiteral("FLab_03_07"),
                       QStringLiteral("Lucrare de laborator „Determinarea constantei elastice a resortului” "
                                      "(Fizica 7a, pag. 54)"),
                       QSize(1200, 600), parent)
{
    // Must run first: the calls below use widgets and the stand it creates.
    buildForm();
    TMSFNCGrid1->hide();
    stand->Image4->hide();
    Label16->hide();
    Edit1->hide();
    Edit2->hide();
}

TFLab_03_07::~TFLab_03_07() = default;

void TFLab_03_07::Button1Click()
{
    zant::guarded(this, [&] {
        const double kMean = zant::StrToFloat(Edit1->text());
        const double kSpread = zant::StrToFloat(Edit2->text());
        g = zant::StrToFloat(Edit3->text());
        const QString massText = QString::number(SpinBox1->value());
        const double mass = zant::StrToFloat(massText);
        stand->Image4->show();
        // The spread of l0 is 0.2 % of its mean: 75 mm gives 0.075 m with a spread of 0.00015 m.
        const SpringHanging h = hangSpring(kMean, kSpread, constants.l0mm / 1000, constants.l0mm / 500000, mass, g);
        lastK = h.k;
        l0 = h.l0;
        if (!h.hangs)
            return;
        // A mass of 0 still draws the spring, but without the weight's picture.
        stand->Image4->setVisible(massText != QLatin1String("0"));
        stand->Text1->setText(massText + QStringLiteral(" g"));
        stand->hang(h, h.k / 10, SpringPointer::B);
    });
}

void TFLab_03_07::Button4Click()
{
    zant::guarded(this, [&] {
        // Seeding must come directly before the draws, so that a name leads to the same constants
        // each time.
        seedFromNameBox();
        g = zant::StrToFloat(Edit3->text());
        constants = drawSpringConstants();
        Label16->setText(springAnswer(constants, QStringLiteral("+/-")));
        // These hidden edits, not the constants member, are where Button1Click takes k and its
        // spread from.
        Edit1->setText(zant::FloatToStr(constants.knpm));
        Edit2->setText(zant::FloatToStr(constants.esk));
        // Covers an answer that was left showing before this reset.
        Label16->hide();
    });
}

void TFLab_03_07::Button7Click()
{
    toggleShown(Label16);
}

void TFLab_03_07::Button9Click()
{
    zant::guarded(this, [&] {
        const QString name = Edit7->text();
        if (name.isEmpty() || name == defaultName()) {
            Label15->clear();
            return;
        }
        // The check reseeds as the student's reset does but keeps this window's
        // spring: the next "OK" still belongs to the student in Edit4.
        seedFromName(name);
        // The value is not needed; unreadable text in Edit3 ends the check here, as it ends the
        // reset.
        zant::StrToFloat(Edit3->text());
        const SpringConstants checked = drawSpringConstants();
        Label15->setText(springAnswer(checked, QStringLiteral(" +/- ")));
    });
}

void TFLab_03_07::Button2Click()
{
    const int n = SpinBox2->value();
    GridSpec spec;
    // One row for the header and one for the means are added to the n measurements.
    spec.rows = n + 2;
    spec.columns = 8;
    spec.columnWidth = 80;
    spec.width = (80 + 3) * 8 + 3;
    spec.header = springTableHeader();
    spec.meansSpan = 6;
    spec.numberRows = true;
    spec.at = QPoint(5, 75);
    changeAtDesignSize(*panelZoom, [&] {
        QTableWidget *grid = rebuildResultsGrid(Panel1, TMSFNCGrid1, spec);
        // Connected here because the table made with the form has no double click handler.
        connect(grid, &QTableWidget::cellDoubleClicked, this, &TFLab_03_07::GridCellDblClick);
        fitPanelToGrid(Panel1, grid, 45);
        Panel3->move(Panel3->x(), grid->y() + grid->height() + 5);
    });
}

void TFLab_03_07::GridCellDblClick(int row, int column)
{
    zant::guarded(this, [&] {
        const double gNow = zant::StrToFloat(Edit3->text());
        // The signal gives row then column, while springCell takes column first.
        if (const auto text = springCell(gridTexts(TMSFNCGrid1), column, row, gNow))
            setCellText(TMSFNCGrid1, row, column, *text);
    });
}

void TFLab_03_07::Button3Click()
{
    // 3 pixels per millimetre must agree with kSpringPixelsPerMetre, or the ruler would misread
    // the spring.
    Rgl(stand->scaleBitmap, stand->Image3->size(), 3);
    stand->showScale();
}





void TFLab_03_07::ScrollBar1Change()
{
    panelZoom->setFactor(zoomOf(ScrollBar1->value()));
}

void TFLab_03_07::ScrollBar2Change()
{
    Panel1->move(int(panOf(ScrollBar2->value()) + 550), Panel1->y());
}

void TFLab_03_07::ScrollBar3Change()
{
    Panel1->move(Panel1->x(), int(panOf(ScrollBar3->value()) + 2));
}

void TFLab_03_07::Button5Click()
{
    Panel1->move(550, 2);
    panelZoom->setFactor(1);
    // setValue signals only on a change, so the panel is also placed and unzoomed directly above,
    // in case a bar already stands at its value.
    ScrollBar1->setValue(50);
    ScrollBar2->setValue(400);
    ScrollBar3->setValue(400);
}

} // namespace zant::labs::physics
