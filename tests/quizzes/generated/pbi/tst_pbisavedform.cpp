// The problem creator tells what its save would write: on the demo sample that is the
// file "Save As" writes, and each change the file keeps (the statement, a constant, a
// result, a count, a result's box placed) makes it differ, so that closing the window
// asks; closing after a load or a save asks nothing.
#include "quizzes/generated/pbi/pbicreator.h"
#include "quizzes/generated/pbi/pbiplayer.h"

#include "shared/kit/kindregistry.h"
#include "shared/richedit/richeditor.h"
#include "tests/quizzes/generated/pbi/dragbox.h"
#include "tests/support/savedform.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <functional>

void zantRegisterPBI(zant::kit::KindRegistry &r);

using namespace zant;
using test::typeAtEnd;

namespace {

using Change = std::function<void(TFPBICreator *)>;

// Types at the end of a grid's cell through its editor (F2), then Tab.
void typeIntoCell(QTableWidget *g, int row, int column, const QString &text)
{
    g->setFocus();
    g->setCurrentCell(row, column);
    QTest::keyClick(g, Qt::Key_F2);
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : g->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_End);
    test::typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Tab);
}

void stepDown(QSpinBox *box)
{
    QVERIFY(box->value() > 0);
    QTest::keyClick(box, Qt::Key_Down);
}

const std::pair<const char *, Change> kChanges[] = {
    {"statement text", [](TFPBICreator *w) { typeAtEnd(w->Red1, QStringLiteral("ș")); }},
    {"constant", [](TFPBICreator *w) { typeIntoCell(w->sg1, 1, 1, QStringLiteral("+1")); }},
    {"result", [](TFPBICreator *w) { typeIntoCell(w->sg2, 1, 1, QStringLiteral("+1")); }},
    {"constant count", [](TFPBICreator *w) { stepDown(w->SpinBox1); }},
    {"formula count", [](TFPBICreator *w) { QTest::keyClick(w->SpinBox4, Qt::Key_Up); }},
};

} // namespace

class tst_PbiSavedForm : public QObject {
    Q_OBJECT
    test::SampleFixture<TFPBICreator> f{zantRegisterPBI, QStringLiteral("problema_clonata.pbif"), "Button6",
                              [](TFPBICreator *w) { return w->sg1->rowCount() > 1 && w->sg2->rowCount() > 1; }};

private Q_SLOTS:
    void init() { f.start(); }
    void cleanup() { f.stop(); }
    void formIsWhatTheSaveWrites() { f.checkSaveWritesForm(); }
    void closingAfterLoadOrSaveAsksNothing() { f.checkNothingAskedAfterLoadOrSave(kChanges[1].second); }
    void changeAsksAtClose_data() { test::addChangeRows(kChanges); }
    void changeAsksAtClose() { f.checkChangeRow(kChanges); }
    void movingAboutAsksNothing() { f.checkMovingAboutAsksNothing([](TFPBICreator *w) { return w->Red1; }); }

    // A result's box dragged to another place in the preview ("Vizualizare", which fills
    // in the results: saved first).
    void resultBoxPlacedAsksAtClose()
    {
        TFPBICreator *w = f.open();
        QVERIFY(w);
        test::clickButton(w, "Button4");
        QVERIFY(!w->answerBoxes().isEmpty());
        f.saveAs(w);
        test::checkChangeAsks(w, [&] {
            TNComboEdit *box = w->answerBoxes()[0];
            const QPoint start = box->pos();
            zant::test::dragBox(box, QPoint(40, 30));
            QCOMPARE(box->pos(), start + QPoint(40, 30));
        });
    }
};

QTEST_MAIN(tst_PbiSavedForm)
#include "tst_pbisavedform.moc"
