/*
 * Runs the graduation experiment: a seeded reset draws the spring and the weights, a mass or a
 * test body is hung on the spring, and the pointer's places are marked on a scale bitmap and
 * divided. Button4Click has to come first, since the hanging reads the spring and weights it
 * draws. The marks live in both the scale bitmap and the memo's text, and the subdivision step
 * needs the two to agree. The results grid holds the true weights in a fourth column that stays at
 * zero width until they are asked for.
 */
#include "graduationplayer.h"

#include "labseed.h"
#include "shared/core/numtext.h"
#include "shared/kit/windowkit.h"
#include "shared/ui/messages.h"

#include <QButtonGroup>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

namespace zant::labs::physics {

TFLab_02_07::TFLab_02_07(QWidget *parent)
    : PhysicsLabWindow(QStringLiteral("FLab_02_07"),
                       QStringLiteral("Lucrare de laborator „Gradarea dinamometrului” (Fizica 7a, pag. 52)"),
                       QSize(1200, 600), parent)
{
    // Creates the stand, the grid and the panels that the next lines dereference, so it has to run
    // first.
    buildForm();
    TMSFNCGrid1->hide();
    stand->Image4->hide();
    Panel2->hide();
    findChild<QLabel *>(QStringLiteral("Label7"))->setText(QStringLiteral("ΔF"));
    placePanel1();
}

TFLab_02_07::~TFLab_02_07() = default;

QStringList TFLab_02_07::memoLines() const
{
    QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
    // Splitting an empty text yields one empty string; dropping it gives callers an empty list
    // instead of a blank mark.
    if (lines.size() == 1 && lines.front().isEmpty())
        lines.clear();
    return lines;
}

void TFLab_02_07::placePanel1()
{
    placeBeside(Panel1, stand->Image2);
}

int TFLab_02_07::chosenBody() const
{
    if (RB1->isChecked())
        return 0;
    if (RB2->isChecked())
        return 1;
    if (RB3->isChecked())
        return 2;
    // No button is checked after a reset, and the mass box's own value is then used.
    return -1;
}

void TFLab_02_07::Button1Click()
{
    zant::guarded(this, [&] {
        const double kMean = zant::StrToFloat(Edit1->text());
        const double kSpread = zant::StrToFloat(Edit2->text());
        g = zant::StrToFloat(Edit3->text());
        stand->Image4->show();
        SpinBox1->show();
        Label4->show();
        Label1->show();
        const int body = chosenBody();
        if (body >= 0) {
            // The spin box holds whole grams, so the mass is rounded: 1.5 N at g = 9.8 is 153.06 g
            // and becomes 153. A changed value also fires SpinBox1Change, which writes the real
            // force into Label1, so the "P=?" below must come after this line.
            SpinBox1->setValue(int(roundEven(testBodyMass(weights[body], g))));
            SpinBox1->hide();
            Label4->hide();
            Label1->setText(QStringLiteral("P=?"));
        }
        const QString massText = QString::number(SpinBox1->value());
        const SpringHanging h = hangSpring(kMean, kSpread, spring.l0mm / 1000, 0, SpinBox1->value(), g);
        // Stored before the hangs test, so lastK and l0 describe the latest attempt even when the
        // picture is left as it was.
        lastK = h.k;
        l0 = h.l0;
        if (!h.hangs)
            return;
        stand->Image4->setVisible(massText != QLatin1String("0"));
        // TGr is false until the first reset, and the tag shows no force before it. Afterwards it
        // copies Label1, which reads "P=?" for a test body.
        stand->Text1->setText(TGr ? Label1->text() : QStringLiteral("? N"));
        stand->hang(h, h.k / 10, SpringPointer::A);
    });
}

void TFLab_02_07::SpinBox1Change()
{
    // Gravity is read from its box, not from g, so the label is right before OK is pressed: 150 g
    // at 9.8 gives "P=1.47N".
    zant::guarded(this, [&] { Label1->setText(forceLabel(SpinBox1->value(), zant::StrToFloat(Edit3->text()))); });
}

void TFLab_02_07::Button4Click()
{
    zant::guarded(this, [&] {
        // Seeding precedes both draws, the spring here and the weights in Button7Click. Swapping
        // the draws would give the same name other values.
        seedFromNameBox();
        if (TMSFNCGrid1 && TMSFNCGrid1->columnCount() > 3 && TMSFNCGrid1->columnWidth(3) > 0) {
            // Folds the answer column away again; the grid is narrowed while the column still
            // reports its old width.
            TMSFNCGrid1->resize(TMSFNCGrid1->width() - TMSFNCGrid1->columnWidth(3), TMSFNCGrid1->height());
            TMSFNCGrid1->setColumnWidth(3, 0);
        }
        auto *group = RB1->group();
        // An exclusive group does not let its checked button be cleared, so exclusivity is lifted
        // for the loop.
        group->setExclusive(false);
        for (QRadioButton *rb : {RB1, RB2, RB3})
            rb->setChecked(false);
        group->setExclusive(true);
        TGr = true;
        Memo1->clear();
        g = zant::StrToFloat(Edit3->text());
        spring = drawGraduationSpring();
        Edit1->setText(zant::FloatToStr(spring.knpm));
        Edit2->setText(zant::FloatToStr(spring.esk));
        findChild<QPushButton *>(QStringLiteral("Button6"))->click();
        Button7Click();
        Button2Click();
        stand->Image2->setScaleXY(zoomOf(ScrollBar4->value()));
        // The panel stands beside Image2, so it is placed after the scale is set.
        placePanel1();
    });
}

void TFLab_02_07::Button7Click()
{
    zant::guarded(this, [&] {
        // Continues the random sequence without seeding, so each further press draws a different
        // set of weights.
        weights = drawTestWeights(zant::StrToFloat(Edit3->text()));
        placePanel1();
        panelZoom->setFactor(1);
        // The zoom factor is already set, so the signal is held back to keep ScrollBar1Change from
        // setting it again.
        const QSignalBlocker block(ScrollBar1);
        ScrollBar1->setValue(50);
        if (TMSFNCGrid1)
            for (int r = 1; r <= 3 && r < TMSFNCGrid1->rowCount(); ++r)
                for (int c = 1; c <= 3 && c < TMSFNCGrid1->columnCount(); ++c)
                    setCellText(TMSFNCGrid1, r, c, QString());
    });
}

void TFLab_02_07::Button2Click()
{
    prepareBitmap(stand->scaleBitmap, stand->Image3->size());
    stand->scaleBitmap.fill(Qt::transparent);
    stand->showScale();
    // The memo is emptied with the bitmap because Button5Click takes its marks from the memo.
    Memo1->clear();
}

void TFLab_02_07::Image3DblClick()
{
    zant::guarded(this, [&] {
        // The mark goes at the height the spring has now, not where the mouse was clicked.
        const double h = stand->Image1->height();
        p1 = QPointF(55, h);
        p2 = QPointF(85, h);
        QStringList added;
        DrawSegm(stand->scaleBitmap, stand->Image3->size(), p1, p2, SpinBox1->value(),
                 zant::StrToFloat(Edit3->text()), added);
        Memo1->appendPlainText(added.join(QLatin1Char('\n')));
        stand->showScale();
    });
}

void TFLab_02_07::Button5Click()
{
    zant::guarded(this, [&] {
        // The marks are read back from the memo's editable text, so what the student types there
        // reaches DrawSBD.
        const SubdivisionTicks t = DrawSBD(stand->scaleBitmap, stand->Image3->size(), SpinBox2->value(), p1,
                                           memoLines());
        stand->showScale();
        if (t.stopped)
            zant::showMessage(this, QStringLiteral("Al doilea reper trebuie să fie sub primul: "
                                                   "subdiviziunile s-au oprit la primul reper."));
    });
}

void TFLab_02_07::Button8Click()
{
    GridSpec spec;
    spec.rows = 4;
    spec.columns = 4;
    spec.columnWidth = 70;
    // Room for three visible columns, 228 pixels; the fourth gets width 0 below.
    spec.width = (70 + 3) * 3 + 9;
    spec.header = {QStringLiteral("Corpuri"), QStringLiteral("P, N"), QStringLiteral("ΔP, N")};
    spec.at = QPoint(66, 3);
    changeAtDesignSize(*panelZoom, [&] { rebuildResultsGrid(Panel3, TMSFNCGrid1, spec)->setColumnWidth(3, 0); });
    stand->Text1->setText(QStringLiteral("? N"));
    stand->centreTag();
}

void TFLab_02_07::Button9Click()
{
    if (!TMSFNCGrid1 || TMSFNCGrid1->columnCount() < 4)
        return;
    // Only the difference from the old width is added to the grid, so a second press does not
    // widen it again: 0 to 50 adds 50, then 50 to 50 adds nothing.
    const int before = TMSFNCGrid1->columnWidth(3);
    for (int r = 1; r <= 3 && r < TMSFNCGrid1->rowCount(); ++r)
        setCellText(TMSFNCGrid1, r, 3, zant::FloatToStr(weights[r - 1]));
    // At least 50 wide, wider when a weight's digits need it; the grid grows with it.
    TMSFNCGrid1->resizeColumnToContents(3);
    TMSFNCGrid1->setColumnWidth(3, std::max(50, TMSFNCGrid1->columnWidth(3)));
    TMSFNCGrid1->resize(TMSFNCGrid1->width() + TMSFNCGrid1->columnWidth(3) - before, TMSFNCGrid1->height());
}

void TFLab_02_07::ScrollBar1Change()
{
    panelZoom->setFactor(zoomOf(ScrollBar1->value()));
    placePanel1();
}

bool TFLab_02_07::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == canvas->labScene() && event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        const auto *e = static_cast<QGraphicsSceneMouseEvent *>(event);
        // The scene position is mapped into Image3's own coordinates, so the test holds at any
        // scale. A hit is consumed; other events go on to the base class.
        if (stand->Image3->boundingRect().contains(stand->Image3->mapFromScene(e->scenePos()))) {
            Image3DblClick();
            return true;
        }
    }
    return PhysicsLabWindow::eventFilter(watched, event);
}

} // namespace zant::labs::physics
