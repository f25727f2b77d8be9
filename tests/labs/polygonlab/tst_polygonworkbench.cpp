// The polygon lab's workbench, shape catalogue and irregular polygon worksheets,
// driven through the window: buttons, the combo box, real mouse drags on the lab
// canvas, the preview file read back and the save dialog.
#include "labs/polygonlab/polygonlabplayer.h"
#include "shared/core/random.h"
#include "shared/richedit/richeditor.h"
#include "tests/labs/common/labtest.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <poppler-qt6.h>

using namespace zant::instruments;
using zant::test::clickButton;
using zant::test::dragOnCanvas;
using zant::test::grabAt;
using zant::test::viewPoint;

namespace {

// Copies the lab's corner list pp into Qt points, so a test can compare a whole polygon, order
// included, in one QCOMPARE. The values are picture pixels, at 3 pixels to the millimetre in the
// memo's figures.
QList<QPointF> vertices(const TFPolygonLab &lab)
{
    QList<QPointF> out;
    for (const auto &v : lab.pp)
        out << QPointF(v.x, v.y);
    return out;
}

// Selects a lab tab by its caption. A caption that no tab carries leads to no click, and the
// comparison below then reports the failure. QCOMPARE returns from this helper alone, so the
// calling test goes on after such a failure and its later checks may fail as well.
void showTab(TFPolygonLab &lab, const QString &caption)
{
    auto *tabs = lab.findChild<QTabWidget *>(QStringLiteral("TabControl1"));
    // Clicked on its tab, as the user does: the paper follows the lab tabs.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption)
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
    QCOMPARE(tabs->tabText(tabs->currentIndex()), caption);
    QCoreApplication::processEvents();
}

} // namespace

// Drives a fresh lab window in each test: set the inputs, seed the generator where exact figures
// are expected, click, then read back the corners, memo text, pixels and files. The Workspace is
// declared before the lab each time, so it is destroyed after the window that works in it. It also
// records messages, dialog requests and launched documents, which the worksheet test inspects.
class TestPolygonWorkbench : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Checks one seeded pentagon from its corners through the memo to the painted pixels, then
    // presses the button again to see that the second plate replaces the first.
    void poligonBuildsSeededPlate()
    {
        zant::test::Workspace ws;
        TFPolygonLab lab;
        lab.show();
        showTab(lab, QStringLiteral("LaboratorPoligoane"));
        lab.SpinBox4->setValue(5);
        // Seeded directly before the click, because a random draw between the two would shift the
        // sequence and change the corners expected below.
        zant::SetRandSeed(2026);
        clickButton(&lab, "Button45");
        QCOMPARE(vertices(lab), QList<QPointF>({{270, 30}, {75, 75}, {45, 120}, {45, 255}, {315, 300}}));
        const QStringList memo = lab.Memo2->toPlainText().split(QLatin1Char('\n'));
        // Side lengths are pixel distances divided by 3. AB runs from (270, 30) to (75, 75), so it
        // is sqrt(195^2 + 45^2) = 200.125 pixels, or 66.708 mm.
        QCOMPARE(memo.mid(0, 5), QStringList({"AB : 66.7083203206317", "BC : 18.0277563773199", "CD : 45",
                                              "DE : 91.2414379544733", "EA : 91.2414379544733"}));
        // Five side lines come first and six result lines follow, so the results start at the
        // index equal to the number of corners: 5 here, 3 for a triangle.
        QCOMPARE(memo.size(), 11);
        QVERIFY(memo.at(5).startsWith(QStringLiteral("prmClc(mm)=")));
        // The area's sign follows the corner order. These corners run counterclockwise on the
        // screen, which gives a positive area; the rectangle in catalogue() runs clockwise and
        // gives a negative one.
        QVERIFY(memo.at(6).startsWith(QStringLiteral("sCalc(mm^2)=")) && !memo.at(6).contains(QLatin1Char('-')));
        QVERIFY(memo.at(10).startsWith(QStringLiteral("IcCalcN(mm^4)=")));
        // The label repeats the centroid figures of the memo. mid(11) cuts off "xcCalc(mm)=" and
        // "ycCalc(mm)=", both 11 characters long.
        QCOMPARE(lab.Label11->text(), QStringLiteral("xcCalc(mm)=") + memo.at(7).mid(11) +
                                          QStringLiteral("   ycCalc(mm)=") + memo.at(8).mid(11));
        QCOMPARE(lab.plg->parentItem(), static_cast<QGraphicsItem *>(lab.g1));
        QCOMPARE(lab.plg->position(), QPointF(100, 0));
        QCOMPARE(lab.plg->size(), QSizeF(400, 400));
        QCOMPARE(lab.plg->opacity(), 0.5);
        QCOMPARE(lab.txts.size(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(lab.txts[i]->text(), QString(QChar('A' + i)));
            // A label is centred on its corner, so half its size is added to its top left
            // position. The result compares directly with pp, without the plate's offset of (100,
            // 0), and label i has to belong to corner i.
            const QPointF centre = lab.txts[i]->position() + QPointF(lab.txts[i]->width(), lab.txts[i]->height()) / 2;
            QCOMPARE(centre, vertices(lab).at(i));
        }
        // The plate is red inside, transparent outside.
        QCOMPARE(lab.plg->picture().pixel(int(lab.xcc), int(lab.ycc)), 0xFFFF0000u);
        // The largest corner coordinates are 315 and 300, so (390, 390) lies inside the 400 x 400
        // picture but well off the polygon. Zero means that the alpha is zero too.
        QCOMPARE(lab.plg->picture().pixel(390, 390), 0u);

        // One button hides the corner letters and shows them again; the first letter is the
        // sample.
        clickButton(&lab, "Button9");
        QVERIFY(!lab.txts[0]->isVisible());
        clickButton(&lab, "Button9");
        QVERIFY(lab.txts[0]->isVisible());

        // "Centrul" marks the next plate only.
        clickButton(&lab, "Button46");
        // The pixel 3 to the right of the centroid is still red, so the button has not repainted
        // the plate that is already there.
        QCOMPARE(lab.plg->picture().pixel(int(lab.xcc) + 3, int(lab.ycc)), 0xFFFF0000u);
        clickButton(&lab, "Button45");
        // xcc and ycc now belong to the new plate, so they have to be read after the click. Three
        // pixels to the right lies on the horizontal arm of the cross, and a low red value tells
        // its dark line from the red fill.
        const QRgb cross = lab.plg->picture().pixel(int(lab.xcc) + 3, int(lab.ycc));
        QVERIFY2(qRed(cross) < 128, "the cross is drawn at the centroid");
        // The previous plate and its labels are gone.
        QCOMPARE(lab.txts.size(), 5);
        // Counts the pictures left under g1, leaving out the two instruments, which are LabPicture
        // items as well. A previous plate still attached would make the count 2.
        int plates = 0;
        for (QGraphicsItem *child : lab.g1->childItems())
            plates += dynamic_cast<LabPicture *>(child) && child != lab.rgl && child != lab.rpt;
        QCOMPARE(plates, 1);
    }

    void dragOnlyOnThePaintedPlate()
    {
        // The drags need an exposed window, since they go through real positions on the canvas.
        // Seed 2026 with five corners gives the same plate as in the first test, so (380, 380) is
        // known to be transparent and the centroid red.
        zant::test::Workspace ws;
        TFPolygonLab lab;
        lab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lab));
        showTab(lab, QStringLiteral("LaboratorPoligoane"));
        lab.SpinBox4->setValue(5);
        zant::SetRandSeed(2026);
        clickButton(&lab, "Button45");
        // A press beside the polygon, inside the picture, does not drag it.
        const QPoint outside = viewPoint(lab.canvas(), lab.plg, QPointF(380, 380));
        dragOnCanvas(lab.canvas(), outside, outside + QPoint(-60, -40));
        QCOMPARE(lab.plg->position(), QPointF(100, 0));
        QVERIFY(!lab.drag.bc);
        // A press on the red area does.
        const QPoint inside = viewPoint(lab.canvas(), lab.plg, QPointF(lab.xcc, lab.ycc));
        dragOnCanvas(lab.canvas(), inside, inside + QPoint(40, 20));
        // The plate moves by the pointer's own distance: (100, 0) plus (40, 20).
        QCOMPARE(lab.plg->position(), QPointF(140, 20));
        QVERIFY(!lab.drag.bc);
        // A turned plate is dragged the same way.
        lab.findChild<QDoubleSpinBox *>(QStringLiteral("SpinBox9"))->setValue(30);
        QCOMPARE(lab.plg->rotationAngle(), 30.0);
        // The point is mapped again because the turn has moved the centroid on the screen. The
        // move itself is not turned: (140, 20) plus (-10, 30) gives (130, 50).
        const QPoint turned = viewPoint(lab.canvas(), lab.plg, QPointF(lab.xcc, lab.ycc));
        dragOnCanvas(lab.canvas(), turned, turned + QPoint(-10, 30));
        QCOMPARE(lab.plg->position(), QPointF(130, 50));
        // A double click sends it behind the instruments and ends every drag.
        lab.drag.bc = lab.drag.brgl = true;
        QTest::mouseDClick(lab.canvas()->viewport(), Qt::LeftButton, {},
                           viewPoint(lab.canvas(), lab.plg, QPointF(lab.xcc, lab.ycc)));
        QVERIFY(!lab.drag.bc && !lab.drag.brgl);
    }

    // Picking a shape renames the button and draws at once, so the figures can be read without
    // another click.
    void catalogue()
    {
        zant::test::Workspace ws;
        TFPolygonLab lab;
        lab.show();
        showTab(lab, QStringLiteral("Laborator Patrulatere"));
        QCOMPARE(lab.ComboBox3->count(), 9);
        QCOMPARE(lab.Button34->text(), QStringLiteral("Poligon"));
        lab.ComboBox3->setCurrentIndex(1);
        QCOMPARE(lab.Button34->text(), QStringLiteral("TIsoscel"));
        // The triangle is checked without a seed. Its base is 180 pixels and its height 220, that
        // is 60 mm and 73.33 mm, which gives the area of 2200. The centroid's y is (250 + 250 +
        // 30) / 3 / 3 = 58.89 mm.
        QCOMPARE(vertices(lab), QList<QPointF>({{50, 250}, {230, 250}, {140, 30}}));
        QStringList memo = lab.Memo3->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(memo.mid(0, 3), QStringList({"AB : 60", "BC : 79.232426961263", "CA : 79.232426961263"}));
        QCOMPARE(memo.at(4), QStringLiteral("sCalc(mm^2)=2200"));
        QCOMPARE(memo.at(5), QStringLiteral("xcCalc(mm)=46.6666666666667"));
        QCOMPARE(memo.at(6), QStringLiteral("ycCalc(mm)=58.8888888888889"));
        QCOMPARE(lab.plg->size(), QSizeF(500, 500));
        QCOMPARE(lab.txts.size(), 3);

        // The seed goes before the selection, since the selection itself draws the rectangle.
        zant::SetRandSeed(11);
        lab.ComboBox3->setCurrentIndex(4);
        QCOMPARE(vertices(lab), QList<QPointF>({{75, 105}, {300, 105}, {300, 285}, {75, 285}}));
        memo = lab.Memo3->toPlainText().split(QLatin1Char('\n'));
        // The sides are 225 and 180 pixels, or 75 and 60 mm, hence 4500. The minus comes from the
        // clockwise corners; IcCalcF carries it too, while the line after it has none.
        QCOMPARE(memo.at(5), QStringLiteral("sCalc(mm^2)=-4500"));
        QVERIFY(memo.at(8).startsWith(QStringLiteral("IcCalcF(mm^4)=-")));
        QVERIFY(!memo.at(9).contains(QLatin1Char('-')));
        // "Poligon" builds another instance of the selected shape.
        const QList<QPointF> first = vertices(lab);
        clickButton(&lab, "Button34");
        QCOMPARE(int(lab.pp.size()), 4);
        QVERIFY(vertices(lab) != first);
        clickButton(&lab, "Button33");
        QVERIFY(lab.findChild<QWidget *>(QStringLiteral("Panel11"))->isVisible());
        // The middle term matches the 500 pixel width of the catalogue's plate checked above.
        QCOMPARE(lab.findChild<QWidget *>(QStringLiteral("Panel11"))->x(), 100 + 500 + 5);
    }

    // Follows a worksheet from the button to the preview and the saved file. No seed is set here,
    // yet exact figures are expected, so making the sheet has to give repeatable numbers by
    // itself.
    void irregularSheetThroughTheWindow()
    {
        zant::test::Workspace ws;
        TFPolygonLab lab;
        lab.show();
        showTab(lab, QStringLiteral("Subiecte RandomizatePoligoane"));
        clickButton(&lab, "Button13");
        QCOMPARE(lab.Label3->text(), QStringLiteral("3"));
        auto *red10 = lab.findChild<zant::RichEditor *>(QStringLiteral("red10"));
        const QString text = red10->GetAsText();
        QVERIFY(text.startsWith(QStringLiteral("Varianta 1")));
        QVERIFY(text.contains(QStringLiteral("Ic= 137951.388888889")));
        QCOMPARE(lab.nv, 3);
        // At 3 pixels to the millimetre a square millimetre holds 9 square pixels, so 725 mm^2 is
        // kept as 6525.
        QCOMPARE(lab.ssp, 725 * 9.0);
        QCOMPARE(lab.Image2->pixmap().size(), QSize(500, 500));
        grabAt(&lab, 1.0, QStringLiteral("polygonlab-irregular-1"));
        grabAt(&lab, 1.5, QStringLiteral("polygonlab-irregular-1.5"));

        // The preview file is written and opened.
        clickButton(&lab, "Button16");
        QVERIFY(ws.messages.isEmpty());
        const QString a = ws.path(QStringLiteral("a.pdf"));
        std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(a);
        // Loading gives a null pointer for a missing or unreadable file, so this check has to come
        // before the pages are used.
        QVERIFY(pdf);
        QVERIFY(pdf->numPages() >= 3);
        const QString first = pdf->page(0)->text(QRectF());
        QVERIFY(first.contains(QStringLiteral("Probleme randomizate: \"Poligoane\" Seria: 1:3")));
        QVERIFY(first.contains(QStringLiteral("Varianta 1")));
        // The launch is recorded by the workspace. The count is checked before calls[0] is read.
        QCOMPARE(int(ws.launched().calls.size()), 1);
        QCOMPARE(ws.launched().calls[0].kind, QStringLiteral("document"));
        QCOMPARE(QFileInfo(ws.launched().calls[0].target).fileName(), QStringLiteral("a.pdf"));

        // Save: a cancel says so and writes nothing; an answer gets ".pdf".
        clickButton(&lab, "Button17");
        // No answer has been queued yet, which the workspace treats as a cancelled dialog.
        QCOMPARE(ws.messages, QStringList{QStringLiteral("Fișierul PDF nu a fost salvat.")});
        QCOMPARE(ws.dialogRequests.last().filter, QStringLiteral("Pdf files (*.pdf)|*.PDF|"));
        ws.dialogAnswers.push_back(ws.path(QStringLiteral("serie1")));
        clickButton(&lab, "Button17");
        QVERIFY(Poppler::Document::load(ws.path(QStringLiteral("serie1.pdf"))));
        // Still the one launch from the preview: saving does not open the file.
        QCOMPARE(int(ws.launched().calls.size()), 1);
    }

    // With names typed in, the number of variants comes from the list, so the number box is locked
    // while the panel is in use.
    void personalisedVariants()
    {
        zant::test::Workspace ws;
        TFPolygonLab lab;
        lab.show();
        showTab(lab, QStringLiteral("Subiecte RandomizatePoligoane"));
        QVERIFY(!lab.Panel8->isVisible());
        QTest::mouseClick(lab.RadioButton1, Qt::LeftButton);
        QVERIFY(lab.Panel8->isVisible());
        QVERIFY(!lab.SpinBox7->isEnabled());
        lab.Memo6->setPlainText(QStringLiteral("Popescu Ana\nȘtefănescu Ion"));
        clickButton(&lab, "Button37");
        QVERIFY(!lab.Panel8->isVisible());
        // Two lines of names make two variants. The second name begins with a letter outside
        // Latin-1, so the sheet text also shows that such letters survive.
        QCOMPARE(lab.SpinBox7->value(), 2.0);
        clickButton(&lab, "Button13");
        const QString text = lab.findChild<zant::RichEditor *>(QStringLiteral("red10"))->GetAsText();
        QVERIFY(text.contains(QStringLiteral("Varianta 1 (Popescu Ana)")));
        QVERIFY(text.contains(QStringLiteral("Varianta 2 (Ștefănescu Ion)")));
        QVERIFY(!text.contains(QStringLiteral("Varianta 3")));
        // The four radio buttons of both sheet tabs are one group.
        QTest::mouseClick(lab.RadioButton4, Qt::LeftButton);
        QVERIFY(!lab.RadioButton1->isChecked() && !lab.RadioButton2->isChecked());
        QVERIFY(!lab.Panel8->isVisible());
    }

    // The working picture grows from the 500 x 500 seen in the irregular sheet to 510 x 510, and
    // the pictures stored in the sheet have to follow. The kind is tested before the cast, because
    // the document mixes element types and static_cast checks nothing.
    void largerWorkingPicture()
    {
        zant::test::Workspace ws;
        TFPolygonLab lab;
        lab.show();
        clickButton(&lab, "BButton19");
        QCOMPARE(lab.image2Size, QSize(510, 510));
        lab.SpinBox7->setValue(1);
        clickButton(&lab, "Button13");
        const auto &doc = lab.findChild<zant::RichEditor *>(QStringLiteral("red10"))->constDoc();
        for (const auto &e : doc.elements())
            if (e->kind() == zant::ElementKind::Picture)
                QCOMPARE(static_cast<const zant::TPictureElement &>(*e).image().size(), QSize(510, 510));
    }

    // Takes pictures of both lab tabs at two scales. No seed is set, so the six-cornered plate is
    // whatever the generator gives next; index 8 is the last of the nine shapes.
    void grabs()
    {
        zant::test::Workspace ws;
        TFPolygonLab lab;
        lab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lab));
        showTab(lab, QStringLiteral("LaboratorPoligoane"));
        lab.SpinBox4->setValue(6);
        clickButton(&lab, "Button45");
        clickButton(&lab, "Button12");
        clickButton(&lab, "Button26");
        grabAt(&lab, 1.0, QStringLiteral("polygonlab-workbench-1"));
        grabAt(&lab, 1.5, QStringLiteral("polygonlab-workbench-1.5"));
        showTab(lab, QStringLiteral("Laborator Patrulatere"));
        lab.ComboBox3->setCurrentIndex(8);
        clickButton(&lab, "Button33");
        grabAt(&lab, 1.0, QStringLiteral("polygonlab-catalogue-1"));
        grabAt(&lab, 1.5, QStringLiteral("polygonlab-catalogue-1.5"));
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPolygonWorkbench)
#include "tst_polygonworkbench.moc"
