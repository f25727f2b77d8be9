/*
 * Runs the liquid density window: its slots read the boxes, pass the numbers to the widget-free
 * functions and move the pictures to the result. Button4Click sets the model and paints both
 * scales, Button9Click picks a body size, and Button1Click measures and shows it, so a new body
 * appears only after that last step. The slots share model, which also takes over the density
 * worked out in Button2Click for later measurements in the liquid. The results table and its zoom
 * work apart from the model.
 */
#include "liquiddensityplayer.h"

#include "graduation.h"
#include "labseed.h"
#include "springdrawing.h"
#include "shared/core/numtext.h"
#include "shared/kit/windowkit.h"
#include "shared/ui/messages.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <cmath>

namespace zant::labs::physics {

namespace {

// Draws cell texts with "<SUB>" markup as subscripts (the table's header).
class SubscriptDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Cells without the marker keep the stock painting; the others are drawn in two passes,
        // the style's cell first and the rich text over it.
        const QString text = index.data().toString();
        if (!text.contains(QLatin1String("<SUB>"), Qt::CaseInsensitive)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // With the text emptied the style draws just the background and selection, so the raw
        // markup does not show beneath the formatted text.
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        QTextDocument doc;
        doc.setDefaultFont(opt.font);
        // Escaping everything first and then restoring just the SUB tags makes any other markup in
        // a cell appear literally.
        doc.setHtml(text.toHtmlEscaped()
                        .replace(QLatin1String("&lt;SUB&gt;"), QLatin1String("<sub>"), Qt::CaseInsensitive)
                        .replace(QLatin1String("&lt;/SUB&gt;"), QLatin1String("</sub>"), Qt::CaseInsensitive));
        // The painter is shared with the other cells, so the shift and the clip must be undone
        // afterwards.
        painter->save();
        painter->translate(opt.rect.left() + 2, opt.rect.top() + (opt.rect.height() - doc.size().height()) / 2);
        painter->setClipRect(QRectF(0, 0, opt.rect.width() - 2, opt.rect.height()));
        doc.drawContents(painter);
        painter->restore();
    }
};

} // namespace

TFLab_04_07::TFLab_04_07(QWidget *parent)
    : PhysicsLabWindow(QStringLiteral("FLab_04_07"),
                       QStringLiteral("Lucrare de laborator „Determinarea densității unui lichid necunoscut, "
                                      "aplicând legea lui Arhimede” (Fizica 7a, pag.80)"),
                       QSize(1200, 600), parent)
{
    // Creates the widgets that the lines below dereference, so it has to come first.
    buildForm();
    Image4->hide();
    Image6->hide();
    // Hides the boxes for the spring constant and its spread; a reset still writes them and each
    // measurement still reads them.
    Panel2->hide();
    Panel3->hide();
    placePanel1();
}

TFLab_04_07::~TFLab_04_07() = default;

void TFLab_04_07::label(const char *name, const QString &text)
{
    // Looks the label up by object name; an unknown name does nothing, so a renamed label just
    // stops updating.
    if (auto *l = findChild<QLabel *>(QString::fromLatin1(name)))
        l->setText(text);
}

void TFLab_04_07::placePanel1()
{
    placeBeside(Panel1, Image2);
}

void TFLab_04_07::Button4Click()
{
    zant::guarded(this, [&] {
        seedFromNameBox();
        // Read before the model is replaced, so an exception here leaves the old model whole.
        const double g = zant::StrToFloat(Edit3->text());
        model = resetDensityModel(g);
        SpinBox1->setValue(0);
        Edit1->setText(QStringLiteral("75"));
        Edit2->setText(QStringLiteral("0"));
        p1 = QPointF(55, 150);
        DrawForceScale(scaleBitmap, Image3->size(), p1);
        Image3->setPicture(scaleBitmap);
        // Needs the fresh model, because vdr is the tick spacing: 5 pixels per division after a
        // reset.
        DrawCylinderScale(cylinderBitmap, Image6->size(), model.vdr);
        Image6->setPicture(cylinderBitmap);
        Image6->setPosition(QPointF(600, Image6->position().y()));
        model.fsc = 0;
        // Measures with a zero-sized body: P is 0, the spring takes its rest length of 3000 * 0.05
        // = 150 pixels if k is positive, and the rod is hidden.
        Button1Click();
        label("Label17", QStringLiteral("rol=") + zant::FloatToStr(model.rol) + QStringLiteral(" kg/m³"));
        label("Label18", QStringLiteral("roc=") + zant::FloatToStr(model.roc) + QStringLiteral(" kg/m³"));
        Fld->setPosition(QPointF(0, Image6->height() - Fld->height()));
        Image6->show();
    });
}

void TFLab_04_07::Button9Click()
{
    RB1->setChecked(true);
    // Stores the size without redrawing. Before a reset the factor has no effect, since
    // measureDensity takes the edge as 0 and the reset then clears it.
    model.fsc = drawBodySize();
}

void TFLab_04_07::Button1Click()
{
    zant::guarded(this, [&] {
        const double kMean = zant::StrToFloat(Edit1->text());
        const double kSpread = zant::StrToFloat(Edit2->text());
        // Kept in the model because Button2Click divides by this g, not by the box's current text.
        model.g = zant::StrToFloat(Edit3->text());
        // A measurement in the liquid moves the cylinder. It goes back to 380, the cylinderY
        // measureDensity assumes by default, before the next one.
        Image6->setPosition(QPointF(Image6->position().x(), 380));
        Image4->show();
        SpinBox1->show();
        const bool inLiquid = RB2->isChecked();
        const DensityMeasurement m = measureDensity(model, kMean, kSpread, inLiquid);
        last = m;
        model.vcrp = m.vcrp;
        model.mcrp = m.mcrp;
        label("Label24", QStringLiteral("k=") + zant::FloatToStr(m.k));
        if (inLiquid)
            Image6->show();
        Image6->setPosition(QPointF(m.cylinderX, Image6->position().y()));
        Fld->setSize(QSizeF(Fld->width(), m.liquidHeight));
        // Keeps the liquid's foot on the cylinder's bottom: a height of 410 in a 600-pixel
        // cylinder starts at y 190.
        Fld->setPosition(QPointF(0, Image6->height() - m.liquidHeight));
        if (inLiquid)
            label("Label22", QStringLiteral("NvL=") + zant::FloatToStr(m.nvl));
        label("Label19", QStringLiteral("mcrp=") + zant::FloatToStr(m.mcrp));
        // A changed value fires SpinBox1Change, which rewrites the force in Label1.
        SpinBox1->setValue(int(m.massShown));
        label("Label20", QStringLiteral("Pc=") + zant::FloatToStr(m.P));
        // When k is not positive the spring, rod and cube keep their previous places, while the
        // cylinder, the liquid and the other labels still follow the new numbers.
        if (m.drawn) {
            Image4->setVisible(m.rodShown);
            // The size has to be set before drawing, as the spring bitmap is made to Image1's
            // size.
            Image1->setSize(QSizeF(Image1->width(), m.springHeight));
            DrawArcSinV(springBitmap, Image1->size(), 5, m.k / 20, SpringPointer::A);
            Image1->setPicture(springBitmap);
            Image4->setPosition(QPointF(m.rodX, m.rodY));
            Image5->setScaleXY(m.fs);
            Image5->setPosition(QPointF(m.bodyX, m.bodyY));
            label("Label23", zant::FloatToStr(m.label23));
            Image3->update();
            label("Label2", QStringLiteral("V=") + zant::FloatToStr(m.vcrp * 1e6) + QStringLiteral(" ml"));
        }
        // Done last, because the line that sets the cylinder's x keeps the y of 380.
        if (inLiquid)
            Image6->setPosition(QPointF(Image6->position().x(), m.cylinderY));
        label("Label8", zant::FloatToStr(m.label8));
        label("Label14", QStringLiteral("Pcrp=") + zant::FloatToStr(m.label8 + Image4->height()));
        label("Label15", zant::FloatToStr(m.label15));
    });
}

void TFLab_04_07::SpinBox1Change()
{
    zant::guarded(this, [&] {
        label("Label1", forceLabel(SpinBox1->value(), zant::StrToFloat(Edit3->text())));
    });
}

void TFLab_04_07::Button2Click()
{
    zant::guarded(this, [&] {
        // Before the first reset or measurement model.g is 0, so the result is not finite and the
        // message below appears.
        const double rol = liquidDensity(zant::StrToFloat(Edit5->text()), zant::StrToFloat(Edit6->text()),
                                         zant::StrToFloat(Edit7->text()), model.g);
        Edit8->setText(densityText(rol));
        if (!std::isfinite(rol)) {
            // An infinite or undefined density would hang the next body in no liquid at all.
            zant::showMessage(this, QStringLiteral("Densitatea calculată nu este un număr finit: "
                                                   "verificați Po, P și Vd (Vd nu poate fi 0)."));
            return;
        }
        // The next measurement in the liquid uses this density for its buoyancy.
        model.rol = rol;
    });
}

void TFLab_04_07::Button3Click()
{
    const int n = SpinBox2->value();
    GridSpec spec;
    // Two rows more than the measurements asked for, with the header in row 0: 5 measurements give
    // 7 rows.
    spec.rows = n + 2;
    spec.columns = 9;
    spec.columnWidth = 50;
    spec.width = 500;
    spec.header = {QStringLiteral("Nr.crt"),          QStringLiteral("P<SUB>o</SUB>,N"),
                   QStringLiteral("P, N"),            QStringLiteral("F<SUB>A</SUB>,N"),
                   QStringLiteral("V<SUB>o</SUB>, m³"), QStringLiteral("V, m³"),
                   QStringLiteral("V<SUB>d</SUB>, m³"), QStringLiteral("ρ,kg/m³"),
                   QStringLiteral("Δρ, kg/m³")};
    spec.meansSpan = 7;
    spec.numberRows = true;
    spec.at = QPoint(5, 75);
    // Panel1 may be zoomed, while the sizes and positions inside are written for the unzoomed
    // panel.
    changeAtDesignSize(*panelZoom, [&] {
        QTableWidget *grid = rebuildResultsGrid(Panel1, Grid1, spec);
        grid->setObjectName(QStringLiteral("Grid1"));
        // A view does not own its delegates, so the grid is made the parent and deletes this one
        // along with itself.
        grid->setItemDelegateForRow(0, new SubscriptDelegate(grid));
        grid->setColumnWidth(0, 40);
        grid->setColumnWidth(8, 70);
        fitPanelToGrid(Panel1, grid, 45);
        // Must follow the rebuild, since it reads where the new grid ends; the calculator strip
        // then sits just below it.
        CalcPanel->move(5, grid->geometry().bottom() + 6);
    });
}

void TFLab_04_07::Button7Click()
{
    toggleShown(Panel3);
    // Panel3 shares its parent with the canvas and Panel1, so it is brought to the front to stay
    // readable.
    Panel3->raise();
}

void TFLab_04_07::ScrollBar1Change()
{
    // The bar's 50 gives factor 1 and its 100 gives 2. The panel is then placed beside the stand
    // again at its new size.
    panelZoom->setFactor(zoomOf(ScrollBar1->value()));
    placePanel1();
}

} // namespace zant::labs::physics
