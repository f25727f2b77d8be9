// The virtual keyboards of the formula-input field in every window that holds one,
// each opened as the user opens it (the formula editor window by the main window's
// action, the quiz windows from their menus or a file, their "VadoRovazu" tab
// clicked), the keyboard opened with the field's own button: no part of a keyboard
// scrolls or is cut, no label of a key overlaps another, every glyph sits in the middle
// of its key, no tooltip is cut or lies over the formula, the field stays clear. Run on
// a real X server with a window manager, at scale 1 and 1.5, as a laptop shows them.

#include "tests/shared/mathinput/mathfieldtest.h"
#include "tests/support/testsupport.h"

#include "shared/kit/kindregistry.h"
#include "shared/mathinput/mathfieldview.h"
#include "shell/tools/formulaeditor/matheditor.h"
#include "shell/tools/formulaeditor/tfvadorovazu.h"

#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

void zantRegisterAssoc(zant::kit::KindRegistry &r);
void zantRegisterOpenEnd(zant::kit::KindRegistry &r);
void zantRegisterPBI(zant::kit::KindRegistry &r);

using zant::mathinput::MathFieldView;

namespace {
// The tab "VadoRovazu" of a window and its tab widget.
QTabWidget *formulaTabs(QWidget *w, int *index)
{
    for (QTabWidget *tabs : w->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QStringLiteral("VadoRovazu")) {
                *index = i;
                return tabs;
            }
    return nullptr;
}
} // namespace

class tst_FormulaKeyboards : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyboardsShowWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addRow("formula editor window") << "formula editor";
        QTest::addRow("word association creator") << "MenuItem76";
        QTest::addRow("open-ended task creator") << "MenuItem13";
        QTest::addRow("open-ended task player") << ".oeqz";
        QTest::addRow("cloned problem creator") << "MenuItem14";
    }
    void keyboardsShowWhole()
    {
        QFETCH(QString, window);
        zant::test::Workspace ws;
        zant::kit::KindRegistry registry;
        zantRegisterAssoc(registry);
        zantRegisterOpenEnd(registry);
        zantRegisterPBI(registry);
        QWidget main;
        QPointer<QWidget> w;
        const auto closeWindow = qScopeGuard([&] { delete w.data(); });
        MathFieldView *field = nullptr;
        if (window == QStringLiteral("formula editor")) {
            showFormulaEditor(&main); // the main window's "VadoRovazu"
            w = FVadoRovazu.data();
            field = FVadoRovazu->med->field();
        } else if (window.startsWith(QLatin1Char('.'))) {
            const QString file = ws.path(QStringLiteral("eseu_iarna.oeqz"));
            QVERIFY(QFile::copy(QStringLiteral(ZANT_SOURCE_DIR "/scripts/demo-samples/eseu_iarna.oeqz"), file));
            w = registry.openPlayer(window, file, &main, false, &main);
        } else {
            w = registry.openWindow(window, &main);
        }
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w, zant::test::kFieldWaitMs));
        if (!field) {
            int index = -1;
            QTabWidget *tabs = formulaTabs(w, &index);
            QVERIFY(tabs);
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
            QCOMPARE(tabs->currentIndex(), index);
            field = tabs->widget(index)->findChild<MathFieldView *>();
            QVERIFY(field);
        }
        QVERIFY(zant::test::waitFieldReady(field));
        // A formula longer than the field, its end shown beside the field's buttons.
        QStringList terms;
        for (int i = 1; i <= 60; ++i)
            terms << QStringLiteral("a_{%1}").arg(i);
        field->setMath(terms.join(QLatin1Char('+')));
        const QStringList cuts = zant::test::keyboardCuts(field);
        for (const QString &cut : cuts)
            qWarning().noquote() << cut;
        QVERIFY2(cuts.isEmpty(), "the keyboards are cut (listed above)");
    }
};

QTEST_MAIN(tst_FormulaKeyboards)
#include "tst_formulakeyboards.moc"
