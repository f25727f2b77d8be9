// The table quiz creator tells what its save would write: on the demo sample that is
// the file "Save As" writes, and each change the file keeps (the statement, a cell's
// text, a formula, the cells placed or sized, the grid's counts) makes it differ, so
// that closing the window asks; closing after a load or a save asks nothing.
#include "quizzes/tables/table/tablecreator.h"

#include "shared/richedit/richeditor.h"
#include "tests/support/savedform.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

void zantRegisterTable(zant::kit::KindRegistry &r);

using namespace zant;
using test::typeAtEnd;

namespace {

using Change = std::function<void(TFTabelTestCreator *)>;

const std::pair<const char *, Change> kChanges[] = {
    {"statement text", [](TFTabelTestCreator *c) { typeAtEnd(c->red1, QStringLiteral("ă")); }},
    {"cell text", [](TFTabelTestCreator *c) { typeAtEnd(c->cells()[0], QStringLiteral("9")); }},
    {"formula", [](TFTabelTestCreator *c) { typeAtEnd(c->Memo4, QStringLiteral("+1")); }},
    {"cells moved", [](TFTabelTestCreator *c) { QTest::mouseClick(c->Button18, Qt::LeftButton); }},
    {"cell dragged",
     [](TFTabelTestCreator *c) {
         QWidget *cell = c->cells()[0];
         QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(5, 5));
         QTest::mouseMove(cell, QPoint(35, 15));
         QTest::mouseRelease(cell, Qt::LeftButton, {}, QPoint(35, 15));
     }},
    {"cells widened", [](TFTabelTestCreator *c) { QTest::mouseClick(c->Button4, Qt::LeftButton); }},
    {"cells made lower", [](TFTabelTestCreator *c) { QTest::mouseClick(c->Button10, Qt::LeftButton); }},
    {"column count", [](TFTabelTestCreator *c) { QTest::keyClick(c->SpinBox1, Qt::Key_Down); }},
};

} // namespace

class tst_TableSavedForm : public QObject {
    Q_OBJECT
    test::SampleFixture<TFTabelTestCreator> f{zantRegisterTable, QStringLiteral("completeaza_tabelul.ctbl"), "Button3",
                              [](TFTabelTestCreator *w) { return w->cells().size() > 1; }};

private Q_SLOTS:
    void init() { f.start(); }
    void cleanup() { f.stop(); }
    void formIsWhatTheSaveWrites() { f.checkSaveWritesForm(); }
    void closingAfterLoadOrSaveAsksNothing() { f.checkNothingAskedAfterLoadOrSave(kChanges[5].second); }
    void changeAsksAtClose_data() { test::addChangeRows(kChanges); }
    void changeAsksAtClose() { f.checkChangeRow(kChanges); }
    void movingAboutAsksNothing() { f.checkMovingAboutAsksNothing([](TFTabelTestCreator *w) { return w->red1; }); }
};

QTEST_MAIN(tst_TableSavedForm)
#include "tst_tablesavedform.moc"
