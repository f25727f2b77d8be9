// The rectilinear figure worksheets and the manual polygon worksheet through the
// window: seeded series, each tab's preview and save, the class list, markers
// placed, typed and dragged, the problems numbered across windows.
#include "labs/polygonlab/polygonlabplayer.h"
#include "shared/core/numtext.h"
#include "shared/richedit/richeditor.h"
#include "tests/labs/common/labtest.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>

#include <poppler-qt6.h>

using namespace zant::instruments;
using zant::test::clickButton;
using zant::test::dragOnCanvas;
using zant::test::grabAt;
using zant::test::viewPoint;

namespace {

// Gives an empty string where the table has no item, so a missing cell fails a comparison instead
// of dereferencing null.
QString cell(TFPolygonLab &lab, int row, int col)
{
    const QTableWidgetItem *item = lab.sg1->item(row, col);
    return item ? item->text() : QString();
}

// The table takes ownership of the new item and deletes the one it replaces, so a pointer taken
// earlier from the same cell must not be kept. The tests press Button31 afterwards to have the
// typed values read.
void setCell(TFPolygonLab &lab, int row, int col, const QString &text)
{
    lab.sg1->setItem(row, col, new QTableWidgetItem(text));
}

// Joins the text of the pages in order; the null rectangle asks Poppler for the whole page. A file
// that cannot be loaded gives an empty string, so the caller's contains() checks fail rather than
// crash.
QString pdfText(const QString &file)
{
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(file);
    if (!pdf)
        return QString();
    QString text;
    for (int i = 0; i < pdf->numPages(); ++i)
        text += pdf->page(i)->text(QRectF());
    return text;
}

// Picks the tab by its caption, so reordering the tabs does not disturb the tests. A caption that
// matches nothing leaves the current tab in front. Events are processed before returning so that
// the switch has taken effect when the next button is clicked.
void showTab(TFPolygonLab &lab, const QString &caption)
{
    auto *tabs = lab.findChild<QTabWidget *>(QStringLiteral("TabControl1"));
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption)
            tabs->setCurrentIndex(i);
    QCoreApplication::processEvents();
}

} // namespace

class TestPolygonManual : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rectilinearSheetThroughTheWindow()
    {
        zant::test::Workspace ws;
        TFPolygonLab lab;
        lab.show();
        showTab(lab, QStringLiteral("SubiecteRandomiratePatrulatere"));
        QCOMPARE(lab.ComboBox2->count(), 5);
        clickButton(&lab, "Button36");
        QCOMPARE(lab.Label6->text(), QStringLiteral("3"));
        QCOMPARE(lab.image2Size, QSize(550, 550));
        const QString text = lab.red10_1->GetAsText();
        QVERIFY(text.startsWith(QStringLiteral("Varianta 1")));
        // This is the second variant, a 90 x 85 mm rectangle: 7650 * (90^2 + 85^2) / 12 =
        // 9769687.5.
        QVERIFY(text.contains(QStringLiteral("Ic= 9769687.5")));
        // The last variant's area is 3600 mm^2. At 3 pixels per mm that is 3600 * 9 square pixels,
        // negative because the figure runs clockwise on screen.
        QCOMPARE(lab.spM, -3600 * 9.0);
        grabAt(&lab, 1.0, QStringLiteral("polygonlab-rectilinear-1"));
        grabAt(&lab, 1.5, QStringLiteral("polygonlab-rectilinear-1.5"));

        // Each tab previews and saves its own sheet.
        showTab(lab, QStringLiteral("Subiecte RandomizatePoligoane"));
        // The irregular series is built after the rectilinear one and before its preview. If the
        // two tabs shared one document, the preview below would show 1:3 instead of 3:4.
        clickButton(&lab, "Button13");
        showTab(lab, QStringLiteral("SubiecteRandomiratePatrulatere"));
        clickButton(&lab, "Button38");
        const QString preview = pdfText(ws.path(QStringLiteral("a.pdf")));
        QVERIFY(preview.contains(QStringLiteral("Probleme randomizate: \"Poligoane\" Seria: 3:4")));
        QVERIFY(preview.contains(QStringLiteral("Se dă următoarea figură geometrică:")));
        QCOMPARE(int(ws.launched().calls.size()), 1);
        // The answer has to be queued before the click, because the save asks for its file name
        // while the click is being handled.
        ws.dialogAnswers.push_back(ws.path(QStringLiteral("neregulat.pdf")));
        showTab(lab, QStringLiteral("Subiecte RandomizatePoligoane"));
        clickButton(&lab, "Button17");
        const QString irregular = pdfText(ws.path(QStringLiteral("neregulat.pdf")));
        QVERIFY(irregular.contains(QStringLiteral("Seria: 1:3")));
        QVERIFY(irregular.contains(QStringLiteral("poligon neregulat")));
        // The name is given without an extension, and the sheet is then read back from
        // dreptunghiulare.pdf, so the save has to add the suffix.
        ws.dialogAnswers.push_back(ws.path(QStringLiteral("dreptunghiulare")));
        clickButton(&lab, "Button39");
        QVERIFY(pdfText(ws.path(QStringLiteral("dreptunghiulare.pdf"))).contains(QStringLiteral("Seria: 3:4")));
        QVERIFY(ws.messages.isEmpty());
    }

    void rectilinearClassList()
    {
        zant::test::Workspace ws;
        TFPolygonLab lab;
        lab.show();
        showTab(lab, QStringLiteral("SubiecteRandomiratePatrulatere"));
        QTest::mouseClick(lab.RadioButton3, Qt::LeftButton);
        QVERIFY(lab.Panel12->isVisible());
        // Four names with a line break after the last one. The empty remainder must not count as a
        // pupil, which is why SpinBox14 is expected to show 4 and not 5.
        lab.Memo5->setPlainText(QStringLiteral("Ana\nȘtefan\nIoana\nRadu\n"));
        clickButton(&lab, "Button40");
        QVERIFY(!lab.Panel12->isVisible());
        QCOMPARE(lab.SpinBox14->value(), 4.0);
        lab.ComboBox2->setCurrentIndex(4);
        clickButton(&lab, "Button36");
        const QString text = lab.red10_1->GetAsText();
        // A variant takes the name at its own position in the list, so the fourth goes to Radu and
        // the second to Ștefan. The latter also shows that letters outside Latin-1 survive the way
        // into the sheet.
        QVERIFY(text.contains(QStringLiteral("Varianta 4 (Radu)")));
        QVERIFY(text.contains(QStringLiteral("Varianta 2 (Ștefan)")));
    }

    void startPlacesMarkers()
    {
        zant::test::Workspace ws;
        TFPolygonLab lab;
        lab.show();
        auto *tabs = lab.findChild<QTabWidget *>(QStringLiteral("TabControl1"));
        // The manual tab is in front when the window opens, so the manual tests click its buttons
        // without calling showTab first.
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("SubiecteRandomizateManual"));
        QVERIFY(!lab.Button42->isEnabled());
        QCOMPARE(cell(lab, 0, 0), QStringLiteral("X,mm"));
        QCOMPARE(cell(lab, 1, 0), QStringLiteral("Y,mm"));
        lab.SpinBox15->setValue(4);
        clickButton(&lab, "Button14");
        QVERIFY(lab.Button42->isEnabled());
        QCOMPARE(lab.shs.size(), 4);
        // One column for the row captions and one for each of the four vertices, so vertex i sits
        // in column i + 1.
        QCOMPARE(lab.sg1->columnCount(), 5);
        for (int i = 0; i < 4; ++i) {
            const QPointF at = lab.shs[i]->position();
            QCOMPARE(lab.shs[i]->text(), QString(QChar('A' + i)));
            // Markers start on the 15 pixel grid. The table shows millimetres at 3 pixels each, so
            // a marker at x = 45 reads 15, while ppM keeps the pixel value.
            QCOMPARE(std::fmod(at.x(), 15.0), 0.0);
            QVERIFY(at.x() >= 45 && at.x() <= 450 && at.y() >= 45 && at.y() <= 450);
            QCOMPARE(cell(lab, 0, i + 1), zant::FloatToStr(at.x() / 3));
            QCOMPARE(lab.ppM[size_t(i)].y, float(at.y()));
        }
        QCOMPARE(lab.Memo7->toPlainText().split(QLatin1Char('\n')).size(), 3);
        // A second start replaces the markers.
        QPointer<LabText> old = lab.shs.first();
        clickButton(&lab, "Button14");
        // The old marker has to be destroyed, not just dropped from the list. QPointer turns null
        // on destruction, where a plain pointer would be left dangling and could not tell.
        QVERIFY(old.isNull());
        QCOMPARE(lab.shs.size(), 4);
        grabAt(&lab, 1.0, QStringLiteral("polygonlab-manual-1"));
        grabAt(&lab, 1.5, QStringLiteral("polygonlab-manual-1.5"));
    }

    void typedCoordinates()
    {
        zant::test::Workspace ws;
        TFPolygonLab lab;
        lab.show();
        clickButton(&lab, "Button14");
        // A clockwise triangle on screen: negative area and moment.
        const QStringList xs = {"0", "10", "10"}, ys = {"0", "0", "10"};
        for (int i = 0; i < 3; ++i) {
            setCell(lab, 0, i + 1, xs[i]);
            setCell(lab, 1, i + 1, ys[i]);
        }
        clickButton(&lab, "Button31");
        // Sides of 10, 10 and 14.142 mm give the perimeter, and 10 * 10 / 2 the area of 50. For
        // this right triangle the moment is 100 * (100 + 100) / 36 = 555.56, and it takes the sign
        // of the area.
        QCOMPARE(lab.Memo7->toPlainText(),
                 QStringLiteral("P[mm]=34.142135623731   S[mm^2]=-50\nXc=6.66666666666667   Yc=3.33333333333333\n"
                                "Ic=-555.555555555556"));
        // 12.5 mm is pixel 37.5: the marker goes to 38 (halves to even), the polygon through 37.5.
        setCell(lab, 0, 1, QStringLiteral("12.5"));
        clickButton(&lab, "Button31");
        QCOMPARE(lab.shs[0]->position().x(), 38.0);
        QCOMPARE(lab.ppM[0].x, 37.5f);
        QCOMPARE(cell(lab, 0, 1), QStringLiteral("12.5"));
        // The next drop snaps it to 45 and the cell to 15.
        QTest::mouseClick(lab.manualCanvas->viewport(), Qt::LeftButton, {}, QPoint(380, 480));
        // The click was made well away from the three typed positions, so no marker is dragged;
        // releasing the button is enough to snap them.
        QCOMPARE(lab.shs[0]->position().x(), 45.0);
        QCOMPARE(cell(lab, 0, 1), QStringLiteral("15"));

        // A cell that is not a number: reported, markers and answers kept.
        const QString memo = lab.Memo7->toPlainText();
        QPointer<LabText> first = lab.shs.first();
        // Row 1, column 2 is the y of the second vertex. The cells before it are valid, so this
        // catches a reader that changes markers while it is still parsing.
        setCell(lab, 1, 2, QStringLiteral("abc"));
        clickButton(&lab, "Button31");
        QCOMPARE(ws.messages, QStringList{QStringLiteral("'abc' is not a valid floating point value")});
        QVERIFY(!first.isNull());
        QCOMPARE(lab.shs.size(), 3);
        QCOMPARE(lab.Memo7->toPlainText(), memo);
    }

    void dragSnapsToTheGrid()
    {
        zant::test::Workspace ws;
        TFPolygonLab lab;
        lab.show();
        // The drag is sent as mouse events at viewport positions, so the window must be shown and
        // laid out before those positions are worked out.
        QVERIFY(QTest::qWaitForWindowExposed(&lab));
        clickButton(&lab, "Button14");
        // Multiples of 5 mm are multiples of 15 pixels, so the typed triangle is already on the
        // grid and the drop has nothing to snap but the dragged marker.
        const QStringList xs = {"20", "60", "40"}, ys = {"20", "20", "60"};
        for (int i = 0; i < 3; ++i) {
            setCell(lab, 0, i + 1, xs[i]);
            setCell(lab, 1, i + 1, ys[i]);
        }
        clickButton(&lab, "Button31");
        const QString before = lab.Memo7->toPlainText();
        LabText *marker = lab.shs[2];
        // The grab point is 5 pixels inside the marker, so the press hits the marker itself and
        // not its corner.
        const QPoint from = viewPoint(lab.manualCanvas, marker, QPointF(5, 5));
        dragOnCanvas(lab.manualCanvas, from, from + QPoint(22, -8));
        // (120, 180) + (22, -8) = (142, 172), dropped onto (135, 165).
        QCOMPARE(marker->position(), QPointF(135, 165));
        QCOMPARE(cell(lab, 0, 3), QStringLiteral("45"));
        QCOMPARE(cell(lab, 1, 3), QStringLiteral("55"));
        QCOMPARE(lab.ppM[2].x, 135.f);
        QVERIFY(lab.Memo7->toPlainText() != before);
        QVERIFY(!lab.dragM.bc);
    }

    void problemsNumberedAcrossWindows()
    {
        zant::test::Workspace ws;
        // The counter is static and outlives a window. Reading it first keeps the test independent
        // of its starting value and of problems added earlier in the same run.
        const int first = TFPolygonLab::nov;
        {
            TFPolygonLab lab;
            lab.show();
            clickButton(&lab, "Button14");
            clickButton(&lab, "Button42");
            // Adding a problem disables the button until the next start, so the same figure cannot
            // be added twice in a row.
            QVERIFY(!lab.Button42->isEnabled());
            const QString sheet = lab.red1->GetAsText();
            QVERIFY(sheet.startsWith(QStringLiteral("Varianta %1\r\n").arg(first)));
            QVERIFY(sheet.contains(QStringLiteral("Se dă următoarea figură geometrică (poligon neregulat cu 3 laturi):")));
            const QString answers = lab.red1_r->GetAsText();
            QVERIFY(answers.startsWith(QStringLiteral("Varianta %1\r\nP[mm]=").arg(first)));
            QVERIFY(answers.contains(lab.Memo7->toPlainText().split(QLatin1Char('\n')).last()));
            int pictures = 0;
            for (const auto &e : lab.red1->constDoc().elements())
                if (e->kind() == zant::ElementKind::Picture) {
                    const auto &p = static_cast<const zant::TPictureElement &>(*e);
                    // The element keeps the proportions of the drawing at a height of 550.
                    QCOMPARE(QSize(p.PictureWidth(), p.PictureHeight()), QSize(432, 550));
                    ++pictures;
                }
            QCOMPARE(pictures, 1);
            clickButton(&lab, "Button14");
            clickButton(&lab, "Button42");
            QVERIFY(lab.red1->GetAsText().contains(QStringLiteral("Varianta %1").arg(first + 1)));
            lab.close();
        }
        TFPolygonLab again;
        again.show();
        // A new window starts with an empty sheet, yet the numbering goes on: two problems came
        // from the first window, so this one is first + 2.
        QVERIFY(again.red1->GetAsText().isEmpty());
        clickButton(&again, "Button14");
        clickButton(&again, "Button42");
        QVERIFY(again.red1->GetAsText().startsWith(QStringLiteral("Varianta %1").arg(first + 2)));
    }
};

QTEST_MAIN(TestPolygonManual)
#include "tst_polygonmanual.moc"
