// The formula editor window, off screen with the local MathJax: formulas typeset
// and captured into bmpmed and the clipboard by the window's crop, the scale, the
// memo, a formula MathJax cannot read, and the picture source of Ctrl+B.

#include "shell/tools/formulaeditor/formulaeditorcore.h"
#include "shell/tools/formulaeditor/matheditor.h"
#include "shell/tools/formulaeditor/tfvadorovazu.h"
#include "tests/support/testsupport.h"

#include "shared/core/errors.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

namespace {
constexpr int kWaitMs = 60000;

int darkPixels(const QImage &img)
{
    const QImage a = img.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += qGray(a.pixel(x, y)) < 96;
    return n;
}

// Clicks "Copy Formula as image to clipboard " and waits for the capture; returns
// the picture the control delivered.
QImage captureNow(TFVadoRovazu &w)
{
    QSignalSpy spy(w.med, &TMathEditor::captureScreenShot);
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    if (!spy.wait(kWaitMs) && spy.isEmpty())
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
        QVERIFY(!w.findChild<QWidget *>(QStringLiteral("medKeyboards"))->isVisibleTo(&w));
    }

    void captureIsCroppedIntoBmpmedAndClipboard_data()
    {
        QTest::addColumn<QString>("latex");
        QTest::addRow("start formula") << "ax^2+bx+c=0";
        QTest::addRow("fraction") << "\\frac{a+b}{2}";
        QTest::addRow("root and greek") << "\\sqrt{\\alpha^2+\\beta^2}";
    }
    void captureIsCroppedIntoBmpmedAndClipboard()
    {
        QFETCH(QString, latex);
        zant::test::Workspace ws;
        TFVadoRovazu &w = *FVadoRovazu;
        w.show();
        w.med->setMath(latex);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        const QImage raw = captureNow(w);
        QVERIFY(!raw.isNull());
        QCOMPARE(w.bmpmed, zant::shell::cropCapture(raw));
        QVERIFY(w.bmpmed.width() < raw.width() - zant::shell::kCaptureIgnoredRight);
        QVERIFY2(darkPixels(w.bmpmed) > 30, "the formula is drawn");
        QCOMPARE(w.Svc, QApplication::clipboard());
        QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32),
                 w.bmpmed.convertToFormat(QImage::Format_ARGB32));
        QVERIFY(w.med->errorText().isEmpty());
    }

    void captureWhileHidden()
    {
        // Ctrl+B may ask for a capture before the window was ever shown.
        TFVadoRovazu &w = *FVadoRovazu;
        QVERIFY(!w.isVisible());
        const QImage raw = captureNow(w);
        QVERIFY(!raw.isNull());
        QVERIFY(darkPixels(w.bmpmed) > 30);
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
        QVERIFY(!captureNow(w).isNull());
        const QSize big = w.bmpmed.size();
        // The formula is drawn twice as large; the crop's fixed 15 columns come off both.
        QVERIFY2(qAbs(big.height() - 2 * small.height()) <= small.height() / 5,
                 qPrintable(QStringLiteral("%1 -> %2").arg(small.height()).arg(big.height())));
        QVERIFY2(qAbs((big.width() + 15) - 2 * (small.width() + 15)) <= small.width() / 5,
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

    void brokenFormulaIsReportedAndTheWindowGoesOn()
    {
        zant::test::Workspace ws;
        TFVadoRovazu &w = *FVadoRovazu;
        w.show();
        w.med->setMath(QStringLiteral("\\frac{a"));
        QVERIFY(!captureNow(w).isNull());
        QTRY_VERIFY_WITH_TIMEOUT(!w.med->errorText().isEmpty(), kWaitMs);
        QVERIFY2(w.med->errorText().contains(QStringLiteral("brace"), Qt::CaseInsensitive),
                 qPrintable(w.med->errorText()));
        w.med->setMath(QStringLiteral("a^2"));
        QVERIFY(!captureNow(w).isNull());
        QTRY_VERIFY_WITH_TIMEOUT(w.med->errorText().isEmpty(), kWaitMs);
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
        w.show();
        w.mMemo1->setPlainText(memo);
        QSignalSpy changed(w.med, &TMathEditor::changed);
        QTest::mouseDClick(w.mMemo1->viewport(), Qt::LeftButton);
        QCOMPARE(w.med->Math(), memo);
        QCOMPARE(changed.size(), 1);
    }

    void changeMovesFocusToHelp()
    {
        TFVadoRovazu &w = *FVadoRovazu;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.med->source()->setFocus();
        QTest::keyClick(w.med->source(), Qt::Key_End);
        QTest::keyClicks(w.med->source(), QStringLiteral("+1"));
        QCOMPARE(w.med->Math(), QStringLiteral("ax^2+bx+c=0+1"));
        QVERIFY(w.med->source()->hasFocus()); // typing is not a change yet
        QTest::keyClick(w.med->source(), Qt::Key_Return);
        QTRY_VERIFY(w.Button1->hasFocus());
        // A key of a virtual keyboard is a change too.
        auto *kb = w.findChild<QToolButton *>(QStringLiteral("medKeyboard"));
        QTest::mouseClick(kb, Qt::LeftButton);
        QVERIFY(w.findChild<QWidget *>(QStringLiteral("medKeyboards"))->isVisible());
        w.med->source()->setFocus();
        QToolButton *pi = nullptr;
        for (QToolButton *b : w.findChild<QWidget *>(QStringLiteral("medKeyboards"))->findChildren<QToolButton *>())
            if (b->text() == QStringLiteral("π"))
                pi = b;
        QVERIFY(pi);
        QTest::mouseClick(pi, Qt::LeftButton);
        QVERIFY(w.med->Math().endsWith(QStringLiteral("\\pi ")));
        QTRY_VERIFY(w.Button1->hasFocus());
    }

    void helpShowsTheQuickReference()
    {
        zant::test::Workspace ws;
        TFVadoRovazu &w = *FVadoRovazu;
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QVERIFY(w.TMSWB->toPlainText().contains(QStringLiteral("\\frac{a}{b}")));
        QVERIFY(ws.launched().calls.empty());
    }

    void ctrlBServesTheNextCtrlB()
    {
        zant::test::Workspace ws;
        TFVadoRovazu &w = *FVadoRovazu;
        w.Edit1->setText(QStringLiteral("1.5"));
        QSignalSpy spy(w.med, &TMathEditor::captureScreenShot);
        // The first Ctrl+B: nothing captured yet, the request serves the next one.
        QVERIFY(formulaPictureForCtrlB().isNull());
        QCOMPARE(w.fsc, 1.5);
        QVERIFY(spy.wait(kWaitMs));
        const QImage first = w.bmpmed;
        QVERIFY(!first.isNull());
        spy.clear();
        QCOMPARE(formulaPictureForCtrlB(), first);
        QVERIFY(spy.wait(kWaitMs)); // the second Ctrl+B's capture
        // A text that is not a number: the conversion error, no capture asked for.
        w.Edit1->setText(QStringLiteral("x"));
        spy.clear();
        QVERIFY_THROWS_EXCEPTION(zant::ConvertError, formulaPictureForCtrlB());
        QCOMPARE(w.fsc, 1.5);
        QVERIFY(!spy.wait(500));
        delete FVadoRovazu.data();
        QVERIFY(formulaPictureForCtrlB().isNull());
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

    void grab()
    {
        TFVadoRovazu &w = *FVadoRovazu;
        w.show();
        w.mMemo1->setPlainText(QStringLiteral("x_{1,2}=\\frac{-b\\pm\\sqrt{\\Delta}}{2a}"));
        QSignalSpy typeset(w.med, &TMathEditor::typeset);
        QTest::mouseDClick(w.mMemo1->viewport(), Qt::LeftButton);
        QVERIFY(typeset.wait(kWaitMs));
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        w.med->setKeyboardVisible(true);
        zant::test::grabToFile(&w, QStringLiteral("formulaeditor"));
    }
};

QTEST_MAIN(tst_FormulaEditor)
#include "tst_formulaeditor.moc"
