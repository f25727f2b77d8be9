// The formula editor window, off screen: the formula typed in the formula-input
// field and read back as LaTeX, the memo, the scale, the capture cropped into
// bmpmed and the clipboard (also of a window never shown), the help and the
// picture source of Ctrl+B, also through a creator's statement.

#include "shell/tools/formulaeditor/formulaeditorcore.h"
#include "shell/tools/formulaeditor/matheditor.h"
#include "shell/tools/formulaeditor/tfvadorovazu.h"
#include "tests/shared/mathinput/mathfieldtest.h"
#include "tests/support/testsupport.h"

#include "quizzes/choice/multichoice/multichoicecreator.h"
#include "shared/core/appcontext.h"
#include "shared/core/errors.h"
#include "shared/mathinput/mathfieldview.h"
#include "shared/richedit/richeditor.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QWebEngineView>
#include <QWindow>
#include <QtTest>

using zant::test::darkPixels;
using zant::test::kFieldWaitMs;

namespace {
// The columns [from, to) of a picture hold something that is not white.
bool columnsHaveInk(const QImage &img, int from, int to)
{
    const QImage a = img.convertToFormat(QImage::Format_ARGB32);
    for (int x = qMax(0, from); x < qMin(to, a.width()); ++x)
        for (int y = 0; y < a.height(); ++y)
            if ((a.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return true;
    return false;
}

// The first row with something not white left of column maxX.
int firstInkRow(const QImage &img, int maxX)
{
    const QImage a = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < qMin(maxX, a.width()); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return y;
    return -1;
}

// The windows the window system shows (a widget kept off the screen has none).
QSet<QWindow *> visibleWindows()
{
    QSet<QWindow *> shown;
    for (QWindow *t : QGuiApplication::topLevelWindows())
        if (t->isVisible())
            shown << t;
    return shown;
}

// Clicks "Copy Formula as image to clipboard " and waits for the capture; returns
// the picture the control delivered.
QImage captureNow(TFVadoRovazu &w)
{
    QSignalSpy spy(w.med, &TMathEditor::captureScreenShot);
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    if (!spy.wait(kFieldWaitMs) && spy.isEmpty())
        return {};
    return spy.takeFirst().at(0).value<QImage>();
}
} // namespace

class tst_FormulaEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        FVadoRovazu = new TFVadoRovazu;
    }
    void cleanup()
    {
        delete FVadoRovazu.data();
    }

    void startsAsTheWindowSays()
    {
        TFVadoRovazu &w = *FVadoRovazu;
        QCOMPARE(w.windowTitle(), QStringLiteral("TMSFNC  VadoRovazu"));
        QCOMPARE(w.size(), QSize(756, 467));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(w.Edit1->text(), QStringLiteral("1.0"));
        QCOMPARE(w.Button2->text(), QStringLiteral("Formula Scaling Factor"));
        QCOMPARE(w.Button3->text(), QStringLiteral("Copy Formula as image to clipboard "));
        QCOMPARE(w.Button1->text(), QStringLiteral("Help"));
        QCOMPARE(w.med->Math(), QStringLiteral("ax^2+bx+c=0"));
        QVERIFY(w.bmpmed.isNull());
        // The field's web view is made when the window is first shown.
        QVERIFY(!w.med->field()->view());
        QVERIFY(zant::test::waitFieldReady(w.med->field()));
        QCOMPARE(zant::test::evaluate(w.med->field()->view(), QStringLiteral("document.getElementById('mf').value"))
                     .toString(),
                 QStringLiteral("ax^2+bx+c=0"));
        QVERIFY(!zant::test::evaluate(w.med->field()->view(), QStringLiteral("mathVirtualKeyboard.visible")).toBool());
    }

    // Through the window: a formula typed with the keyboard reads back as LaTeX,
    // and its capture is cropped into bmpmed and the clipboard.
    void typedFormulaReadsBackAndIsCaptured()
    {
        zant::test::Workspace ws;
        TFVadoRovazu &w = *FVadoRovazu;
        w.med->setMath(QString());
        QVERIFY(zant::test::waitFieldReady(w.med->field()));
        zant::test::typeInField(w.med->field(), QStringLiteral("x^2"));
        QTest::keyClick(w.med->field()->view()->focusProxy(), Qt::Key_Right);
        zant::test::typeInField(w.med->field(), QStringLiteral("+1/a"));
        QTRY_COMPARE_WITH_TIMEOUT(w.med->Math(), QStringLiteral("x^2+\\frac{1}{a}"), kFieldWaitMs);

        QApplication::clipboard()->setText(QStringLiteral("before"));
        const QImage raw = captureNow(w);
        QVERIFY(!raw.isNull());
        QCOMPARE(w.bmpmed, zant::shell::cropCapture(raw));
        // The crop: what the rightmost 80 columns hold is never kept, the kept picture
        // starts 15 columns right of the edge found (the capture's left edge here),
        // and it ends where the formula ends.
        QVERIFY(w.bmpmed.width() < raw.width() - zant::shell::kCaptureIgnoredRight);
        QVERIFY(!columnsHaveInk(raw, 0, zant::shell::kCaptureLeftShift));
        const int top = firstInkRow(raw, raw.width() - zant::shell::kCaptureIgnoredRight);
        QCOMPARE(w.bmpmed, raw.copy(zant::shell::kCaptureLeftShift, top, w.bmpmed.width(), w.bmpmed.height()));
        QVERIFY(!columnsHaveInk(raw.copy(0, 0, raw.width() - zant::shell::kCaptureIgnoredRight, raw.height()),
                                zant::shell::kCaptureLeftShift + w.bmpmed.width(), raw.width()));
        QVERIFY2(darkPixels(w.bmpmed) > 30, "the formula is drawn");
        QCOMPARE(w.Svc, QApplication::clipboard());
        QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32),
                 w.bmpmed.convertToFormat(QImage::Format_ARGB32));
        QVERIFY(w.med->errorText().isEmpty());
    }

    void virtualKeyboardKeyIsTyped()
    {
        TFVadoRovazu &w = *FVadoRovazu;
        QVERIFY(zant::test::waitFieldReady(w.med->field()));
        zant::test::typeInField(w.med->field(), QString());
        QVERIFY(zant::test::clickVirtualKey(w.med->field(), QStringLiteral("Greek Letters"),
                                            QStringLiteral("π")));
        QTRY_COMPARE_WITH_TIMEOUT(w.med->Math(), QStringLiteral("ax^2+bx+c=0\\pi"), kFieldWaitMs);
    }

    void captureWhileHidden()
    {
        // Ctrl+B may ask for a capture before the window was ever shown.
        TFVadoRovazu &w = *FVadoRovazu;
        QVERIFY(!w.isVisible());
        const QImage raw = captureNow(w);
        QVERIFY(!raw.isNull());
        QVERIFY(darkPixels(w.bmpmed) > 30);
        QVERIFY(!w.med->field()->view());
    }

    void scaleTwoDoublesThePicture()
    {
        zant::test::Workspace ws;
        TFVadoRovazu &w = *FVadoRovazu;
        w.show();
        w.med->setMath(QStringLiteral("x+y=1"));
        const QImage one = captureNow(w);
        QVERIFY(!one.isNull());
        const QSize small = w.bmpmed.size();
        w.Edit1->setText(QStringLiteral("2"));
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QVERIFY(ws.messages.isEmpty());
        QCOMPARE(w.med->scale(), 2.0);
        QVERIFY(zant::test::waitFieldReady(w.med->field()));
        QCOMPARE(w.med->field()->view()->zoomFactor(), 2.0); // the field is drawn twice as large
        const QImage two = captureNow(w);
        QVERIFY(!two.isNull());
        QCOMPARE(two.size(), 2 * one.size());
        const QSize big = w.bmpmed.size();
        // The formula is drawn twice as large; the crop's fixed 15 columns come off both.
        QVERIFY2(qAbs(big.height() - 2 * small.height()) <= 2,
                 qPrintable(QStringLiteral("%1 -> %2").arg(small.height()).arg(big.height())));
        QVERIFY2(qAbs((big.width() + 15) - 2 * (small.width() + 15)) <= 3,
                 qPrintable(QStringLiteral("%1 -> %2").arg(small.width()).arg(big.width())));
    }

    void badScaleKeepsTheScale_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("not a number") << "1,5x";
        QTest::addRow("decimal comma") << "1,5";
        QTest::addRow("zero") << "0";
        QTest::addRow("negative") << "-2";
        QTest::addRow("too large") << "50";
    }
    void badScaleKeepsTheScale()
    {
        QFETCH(QString, text);
        zant::test::Workspace ws;
        TFVadoRovazu &w = *FVadoRovazu;
        w.Edit1->setText(QStringLiteral("1.5"));
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QCOMPARE(w.med->scale(), 1.5);
        w.Edit1->setText(text);
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QCOMPARE(ws.messages.size(), 1);
        QVERIFY2(ws.messages[0].contains(text), qPrintable(ws.messages[0]));
        QCOMPARE(w.med->scale(), 1.5);
    }

    void unreadableFormulaIsReportedAndTheWindowGoesOn()
    {
        zant::test::Workspace ws;
        TFVadoRovazu &w = *FVadoRovazu;
        QVERIFY(zant::test::waitFieldReady(w.med->field()));
        w.mMemo1->setPlainText(QStringLiteral("\\foo x"));
        QTest::mouseDClick(w.mMemo1->viewport(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(w.med->errorText(),
                                  QStringLiteral("MathLive cannot read this formula: unknown-command \\foo"),
                                  kFieldWaitMs);
        QVERIFY(!captureNow(w).isNull());
        w.mMemo1->setPlainText(QStringLiteral("a^2"));
        QTest::mouseDClick(w.mMemo1->viewport(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.med->errorText().isEmpty(), kFieldWaitMs);
        QVERIFY(!captureNow(w).isNull());
        QVERIFY(darkPixels(w.bmpmed) > 10);
    }

    void memoDoubleClickSetsTheFormula_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addRow("formula") << "E=mc^2";
        QTest::addRow("empty memo: empty formula") << "";
    }
    void memoDoubleClickSetsTheFormula()
    {
        QFETCH(QString, memo);
        TFVadoRovazu &w = *FVadoRovazu;
        QVERIFY(zant::test::waitFieldReady(w.med->field()));
        w.mMemo1->setPlainText(memo);
        QSignalSpy changed(w.med, &TMathEditor::changed);
        QTest::mouseDClick(w.mMemo1->viewport(), Qt::LeftButton);
        QCOMPARE(w.med->Math(), memo);
        QCOMPARE(changed.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(
            zant::test::evaluate(w.med->field()->view(), QStringLiteral("document.getElementById('mf').value"))
                .toString(),
            memo, kFieldWaitMs);
    }

    void changeMovesFocusToHelp()
    {
        TFVadoRovazu &w = *FVadoRovazu;
        QVERIFY(zant::test::waitFieldReady(w.med->field()));
        QVERIFY(QTest::qWaitForWindowActive(&w));
        zant::test::typeInField(w.med->field(), QStringLiteral("+1"));
        QTRY_COMPARE_WITH_TIMEOUT(w.med->Math(), QStringLiteral("ax^2+bx+c=0+1"), kFieldWaitMs);
        QVERIFY(!w.Button1->hasFocus()); // typing is not a change yet
        QTest::keyClick(w.med->field()->view()->focusProxy(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(w.Button1->hasFocus(), kFieldWaitMs);
    }

    void helpShowsTheQuickReference()
    {
        zant::test::Workspace ws;
        TFVadoRovazu &w = *FVadoRovazu;
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QVERIFY(w.TMSWB->toPlainText().contains(QStringLiteral("\\frac{a}{b}")));
        QVERIFY(ws.launched().calls.empty());
        // Only the link the user clicks goes to the default browser.
        Q_EMIT w.TMSWB->anchorClicked(QUrl(QStringLiteral("https://example.org/tutorial")));
        QCOMPARE(ws.launched().calls.size(), size_t(1));
        QCOMPARE(ws.launched().calls[0].kind, QStringLiteral("url"));
    }

    // The picture source of Ctrl+B: the capture of the formula shown when asked, also
    // before any other capture; a scale box without a number refuses the request.
    void ctrlBGetsTheFormulaShownNow()
    {
        zant::test::Workspace ws;
        TFVadoRovazu &w = *FVadoRovazu;
        w.Edit1->setText(QStringLiteral("1.5"));
        QObject requester;
        QList<QImage> pictures;
        QStringList errors;
        auto done = [&](const QImage &picture, const QString &error) {
            pictures << picture;
            errors << error;
        };
        formulaPictureForCtrlB(&requester, done);
        QCOMPARE(w.fsc, 1.5);
        QVERIFY(pictures.isEmpty()); // it comes once drawn
        QTRY_COMPARE_WITH_TIMEOUT(pictures.size(), 1, kFieldWaitMs);
        QCOMPARE(errors, QStringList{QString()});
        QVERIFY(darkPixels(pictures[0]) > 30);
        QCOMPARE(pictures[0], w.bmpmed);
        // A text that is not a number: the conversion error, no capture asked for.
        w.Edit1->setText(QStringLiteral("x"));
        QSignalSpy spy(w.med, &TMathEditor::captureScreenShot);
        QVERIFY_THROWS_EXCEPTION(zant::ConvertError, formulaPictureForCtrlB(&requester, done));
        QCOMPARE(w.fsc, 1.5);
        QVERIFY(w.med->isIdle());
        // A requester gone before the picture is drawn gets nothing.
        w.Edit1->setText(QStringLiteral("1"));
        auto *gone = new QObject;
        formulaPictureForCtrlB(gone, done);
        delete gone;
        QVERIFY(spy.wait(kFieldWaitMs));
        QCOMPARE(pictures.size(), 1);
        QVERIFY(ws.messages.isEmpty());
    }

    // Through the windows: the formula editor and the statement of the multiple-choice
    // creator. Each Ctrl+B inserts the picture of the formula the editor shows when the
    // key is pressed, the first one after start included; no other window appears and
    // the keyboard stays in the statement.
    void ctrlBInsertsTheFormulaShown()
    {
        zant::test::Workspace ws;
        zant::appContext().formulaPicture = formulaPictureForCtrlB;
        TFVadoRovazu &w = *FVadoRovazu;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        TFTestARscCreator creator;
        creator.show();
        creator.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&creator));
        const QSet<QWindow *> windows = visibleWindows();
        QCOMPARE(windows, (QSet<QWindow *>{w.windowHandle(), creator.windowHandle()}));
        zant::RichEditor *statement = creator.red1;
        const QStringList formulas = {QStringLiteral("\\sqrt{2}+1+\\pi r^2=S"), QStringLiteral("E=mc^2")};
        auto showFormula = [&](const QString &latex) {
            w.mMemo1->setPlainText(latex);
            QTest::mouseDClick(w.mMemo1->viewport(), Qt::LeftButton);
            QCOMPARE(w.med->Math(), latex);
        };
        auto pictures = [&] {
            QList<QImage> found;
            const zant::RichQuizDocument &d = statement->constDoc();
            for (int i = 0; i < d.count(); ++i)
                if (d.element(i).kind() == zant::ElementKind::Picture)
                    found << static_cast<const zant::TPictureElement &>(d.element(i)).image().convertToFormat(
                        QImage::Format_ARGB32);
            return found;
        };
        for (int i = 0; i < formulas.size(); ++i) {
            showFormula(formulas[i]);
            creator.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&creator));
            statement->setFocus();
            statement->moveCursor(QTextCursor::End);
            QTest::keyClick(statement, Qt::Key_B, Qt::ControlModifier);
            QTRY_COMPARE_WITH_TIMEOUT(pictures().size(), i + 1, kFieldWaitMs);
            QCOMPARE(visibleWindows(), windows);
            QCOMPARE(QApplication::focusWidget(), statement);
        }
        QVERIFY(ws.messages.isEmpty());
        // What "Copy Formula as image to clipboard " makes of each formula.
        QList<QImage> expected;
        for (const QString &latex : formulas) {
            showFormula(latex);
            QVERIFY(!captureNow(w).isNull());
            expected << w.bmpmed.convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(visibleWindows(), windows);
        }
        QVERIFY(expected[0] != expected[1]);
        QCOMPARE(pictures(), expected);
        zant::appContext().formulaPicture = nullptr;
    }

    // A capture, from the window's button or from Ctrl+B, opens no window of its own.
    void captureShowsNoWindow()
    {
        TFVadoRovazu &w = *FVadoRovazu;
        QVERIFY(QApplication::topLevelWidgets().contains(&w));
        QVERIFY(visibleWindows().isEmpty());
        QVERIFY(!captureNow(w).isNull());
        QVERIFY(visibleWindows().isEmpty());
        QVERIFY(darkPixels(w.bmpmed) > 30);
    }

    void showFormulaEditorMakesOne()
    {
        delete FVadoRovazu.data();
        showFormulaEditor(nullptr);
        QVERIFY(FVadoRovazu);
        QVERIFY(FVadoRovazu->isVisible());
        TFVadoRovazu *same = FVadoRovazu;
        showFormulaEditor(nullptr);
        QCOMPARE(FVadoRovazu.data(), same);
    }

    void keyboardShowsWhole_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<int>("height");
        QTest::addRow("scale 1") << "1" << 0;
        QTest::addRow("scale 1.5") << "1.5" << 0;
        // As a laptop's work area leaves the window.
        QTest::addRow("scale 1, window 380 high") << "1" << 380;
    }
    void keyboardShowsWhole()
    {
        QFETCH(QString, scale);
        QFETCH(int, height);
        TFVadoRovazu &w = *FVadoRovazu;
        if (height)
            w.resize(w.width(), height);
        QVERIFY(zant::test::waitFieldReady(w.med->field()));
        zant::test::retype(w.Edit1, scale);
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        // As the user does: a formula typed into, then each keyboard shown.
        zant::test::typeInField(w.med->field(), QStringLiteral("+1"));
        const QStringList cuts = zant::test::keyboardCuts(w.med->field());
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
    }

    void grab()
    {
        TFVadoRovazu &w = *FVadoRovazu;
        QVERIFY(zant::test::waitFieldReady(w.med->field()));
        w.mMemo1->setPlainText(QStringLiteral("x_{1,2}=\\frac{-b\\pm\\sqrt{\\Delta}}{2a}"));
        QTest::mouseDClick(w.mMemo1->viewport(), Qt::LeftButton);
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        zant::test::typeInField(w.med->field(), QString());
        w.med->setKeyboardVisible(true);
        QTRY_VERIFY_WITH_TIMEOUT(
            zant::test::evaluate(w.med->field()->view(), QStringLiteral("mathVirtualKeyboard.visible")).toBool(),
            kFieldWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(zant::test::evaluate(w.med->field()->view(),
                                                      QStringLiteral("document.getAnimations().length"))
                                         .toInt() == 0,
                                 kFieldWaitMs);
        zant::test::grabToFile(&w, QStringLiteral("formulaeditor"));
    }
};

QTEST_MAIN(tst_FormulaEditor)
#include "tst_formulaeditor.moc"
