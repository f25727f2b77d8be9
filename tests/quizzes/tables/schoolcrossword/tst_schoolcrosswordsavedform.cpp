// The school crossword creator tells what its save would write: on the demo sample
// that is the file "SaveAs" writes, and each change the file keeps (the statement, the
// key word, an answer, a description) makes it differ, so that closing the window
// asks; closing after a load or a save asks nothing.
#include "quizzes/tables/schoolcrossword/schoolcrosswordcreator.h"

#include "shared/richedit/richeditor.h"
#include "tests/support/savedform.h"

#include <QLineEdit>
#include <QTest>

void zantRegisterSchoolCrossword(zant::kit::KindRegistry &r);

using namespace zant;
using test::typeAtEnd;

namespace {

using Change = std::function<void(TFReduvUreduzCreator *)>;

const std::pair<const char *, Change> kChanges[] = {
    {"statement text", [](TFReduvUreduzCreator *w) { typeAtEnd(w->EntRebSc, QStringLiteral("ș")); }},
    {"key word", [](TFReduvUreduzCreator *w) { typeAtEnd(w->Edit2, QStringLiteral("A")); }},
    {"answer", [](TFReduvUreduzCreator *w) { typeAtEnd(w->cvhRS[0], QStringLiteral("Ă")); }},
    {"description", [](TFReduvUreduzCreator *w) { typeAtEnd(w->dcvhrs[0], QStringLiteral("ț")); }},
};

} // namespace

class tst_SchoolCrosswordSavedForm : public QObject {
    Q_OBJECT
    test::SampleFixture<TFReduvUreduzCreator> f{zantRegisterSchoolCrossword, QStringLiteral("rebus_scolar.rbsc"), "Button1",
                              [](TFReduvUreduzCreator *w) { return !w->cvhRS.empty(); }};

private Q_SLOTS:
    void init() { f.start(); }
    void cleanup() { f.stop(); }
    void formIsWhatTheSaveWrites() { f.checkSaveWritesForm(); }
    void closingAfterLoadOrSaveAsksNothing() { f.checkNothingAskedAfterLoadOrSave(kChanges[3].second); }
    void changeAsksAtClose_data() { test::addChangeRows(kChanges); }
    void changeAsksAtClose() { f.checkChangeRow(kChanges); }
    void movingAboutAsksNothing() { f.checkMovingAboutAsksNothing([](TFReduvUreduzCreator *w) { return w->EntRebSc; }); }
};

QTEST_MAIN(tst_SchoolCrosswordSavedForm)
#include "tst_schoolcrosswordsavedform.moc"
