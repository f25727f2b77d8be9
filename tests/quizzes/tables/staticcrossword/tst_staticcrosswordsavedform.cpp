// The static crossword creator tells what its save would write: on the demo sample
// that is the file "SalvareRebusStatic" writes, and each change the file keeps (a
// letter, a clue number put on a cell with Ctrl+click, a cell coloured with
// Shift+click, the statement, a clue) makes it differ, so that closing the window
// asks; closing after a load or a save asks nothing.
#include "quizzes/tables/staticcrossword/staticcrosswordcreator.h"

#include "shared/crosscell/cellgrid.h"
#include "shared/kit/kindregistry.h"
#include "shared/richedit/richeditor.h"
#include "tests/support/savedform.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <functional>

void zantRegisterStaticCrossword(zant::kit::KindRegistry &r);

using namespace zant;
using zant::crosscell::TeditM;

namespace {

using Change = std::function<void(TFRebusSt_Creator *)>;

using test::typeAtEnd;

// The clue number and the colour the cells get, chosen before the sample is loaded: the
// number box and the colour box are no part of the file.
const QString kNumber = QStringLiteral("77");
constexpr QRgb kColour = 0xFF00FFFF;

// The clue number put on the first cell with Ctrl+click, at its top or its bottom.
void numberCell(TFRebusSt_Creator *w, int y)
{
    QTest::mouseClick(w->grid().cell(0, 0), Qt::LeftButton, Qt::ControlModifier, QPoint(15, y));
    QCOMPARE((y < 10 ? w->grid().cell(0, 0)->tv : w->grid().cell(0, 0)->th).text(), kNumber);
}

// The first cell coloured with Shift+click or Alt+click.
void colourCell(TFRebusSt_Creator *w, Qt::KeyboardModifier modifier)
{
    QVERIFY(w->grid().squareColour(0, 0) != kColour);
    QTest::mouseClick(w->grid().cell(0, 0), Qt::LeftButton, modifier, QPoint(15, 15));
    QCOMPARE(w->grid().squareColour(0, 0), kColour);
}

const std::pair<const char *, Change> kChanges[] = {
    {"letter",
     [](TFRebusSt_Creator *w) {
         TeditM *cell = w->grid().cell(0, 0);
         cell->setFocus();
         cell->selectAll();
         test::typeText(cell, cell->text() == QStringLiteral("Q") ? QStringLiteral("W") : QStringLiteral("Q"));
     }},
    {"vertical number", [](TFRebusSt_Creator *w) { numberCell(w, 3); }},
    {"horizontal number", [](TFRebusSt_Creator *w) { numberCell(w, 25); }},
    {"colour, Shift+click", [](TFRebusSt_Creator *w) { colourCell(w, Qt::ShiftModifier); }},
    {"colour, Alt+click", [](TFRebusSt_Creator *w) { colourCell(w, Qt::AltModifier); }},
    {"statement text", [](TFRebusSt_Creator *w) { typeAtEnd(w->EnttRbss, QStringLiteral("ș")); }},
    {"vertical clue", [](TFRebusSt_Creator *w) { typeAtEnd(w->cvvRs[0], QStringLiteral("ș")); }},
    {"horizontal clue", [](TFRebusSt_Creator *w) { typeAtEnd(w->cvhRS[0], QStringLiteral("ș")); }},
};

} // namespace

class tst_StaticCrosswordSavedForm : public QObject {
    Q_OBJECT
    test::SampleFixture<TFRebusSt_Creator> f{zantRegisterStaticCrossword, QStringLiteral("rebus_static.crws"), "Button17",
                              [](TFRebusSt_Creator *w) { return w->grid().columns() > 0 && !w->cvvRs.empty() && !w->cvhRS.empty(); }};

public:
    // Opened from the menu, the clue number and the colour chosen, the sample loaded
    // with "ÎncarcareRebusStatic".
    tst_StaticCrosswordSavedForm()
    {
        f.opener = [this] {
            auto *w = qobject_cast<TFRebusSt_Creator *>(f.registry->openWindow(QStringLiteral("MenuItem29"), f.main.get()));
            if (w) {
                test::retype(w->Edit1, kNumber);
                crosscell::setColour(w->ColorCBx, kColour);
                f.ws->dialogAnswers.push_back(f.sample);
                test::QuestionAnswerer replace(QMessageBox::Discard); // nothing of the file was typed
                test::clickButton(w, "Button14");
            }
            return w;
        };
    }

private Q_SLOTS:
    void init() { f.start(); }
    void cleanup() { f.stop(); }
    void formIsWhatTheSaveWrites() { f.checkSaveWritesForm(); }
    void closingAfterLoadOrSaveAsksNothing() { f.checkNothingAskedAfterLoadOrSave(kChanges[1].second); }
    void changeAsksAtClose_data() { test::addChangeRows(kChanges); }
    void changeAsksAtClose() { f.checkChangeRow(kChanges); }
    void movingAboutAsksNothing() { f.checkMovingAboutAsksNothing([](TFRebusSt_Creator *w) { return w->EnttRbss; }); }
};

QTEST_MAIN(tst_StaticCrosswordSavedForm)
#include "tst_staticcrosswordsavedform.moc"
