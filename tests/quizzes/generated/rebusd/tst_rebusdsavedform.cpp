// The dynamic crossword creator tells what its save would write: on the demo sample
// that is the file "Save As" writes, and each change the file keeps (the statement, a
// word, a description) makes it differ, so that closing the window asks; closing
// after a load or a save asks nothing.
#include "quizzes/generated/rebusd/rebusdcreator.h"

#include "shared/richedit/richeditor.h"
#include "tests/support/savedform.h"

#include <QLineEdit>
#include <QTest>

void zantRegisterRebusD(zant::kit::KindRegistry &r);

using namespace zant;
using test::typeAtEnd;

namespace {

using Change = std::function<void(TFRebusD_Creator *)>;

const std::pair<const char *, Change> kChanges[] = {
    {"statement text", [](TFRebusD_Creator *w) { typeAtEnd(w->EntRb, QStringLiteral("ș")); }},
    {"word", [](TFRebusD_Creator *w) { typeAtEnd(w->cvsrc[0], QStringLiteral("Ă")); }},
    {"description", [](TFRebusD_Creator *w) { typeAtEnd(w->dcvsrc[0], QStringLiteral("ț")); }},
};

} // namespace

class tst_RebusDSavedForm : public QObject {
    Q_OBJECT
    test::SampleFixture<TFRebusD_Creator> f{zantRegisterRebusD, QStringLiteral("rebus_dinamic.rbdn"), "Button16",
                              [](TFRebusD_Creator *w) { return !w->cvsrc.isEmpty(); }};

private Q_SLOTS:
    void init() { f.start(); }
    void cleanup() { f.stop(); }
    void formIsWhatTheSaveWrites() { f.checkSaveWritesForm(); }
    void closingAfterLoadOrSaveAsksNothing() { f.checkNothingAskedAfterLoadOrSave(kChanges[2].second); }
    void changeAsksAtClose_data() { test::addChangeRows(kChanges); }
    void changeAsksAtClose() { f.checkChangeRow(kChanges); }
    void movingAboutAsksNothing() { f.checkMovingAboutAsksNothing([](TFRebusD_Creator *w) { return w->EntRb; }); }
};

QTEST_MAIN(tst_RebusDSavedForm)
#include "tst_rebusdsavedform.moc"
