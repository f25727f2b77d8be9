// The quiz window helpers: fills, fitting an editor, the format toolbar, the player zoom.
#include "shared/kit/kitcore.h"
#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"

#include <QAction>
#include <QLabel>
#include <QTest>

using namespace zant::kit;

class tst_QuizKit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fillIsReadBack();
    void textColourIsReadBack();
    void fitGrowsWithContent();
    void fitMeasuresAtTheGivenWidth();
    void toolbarFormatsTheEditorDoubleClickedLast();
    void zoomIsSharedAndKeepsMovedControls();
};

void tst_QuizKit::fillIsReadBack()
{
    QWidget w;
    QCOMPARE(fill(&w), QRgb(0));
    setFill(&w, kCheckGreen);
    QCOMPARE(fill(&w), kCheckGreen);
    setFill(&w, 0x00000000);
    QCOMPARE(fill(&w), QRgb(0));
}

void tst_QuizKit::textColourIsReadBack()
{
    QLabel label(QStringLiteral("Corect!"));
    setTextColour(&label, kCheckGreen);
    QCOMPARE(textColour(&label), kCheckGreen);
    QCOMPARE(label.palette().color(QPalette::ButtonText).rgba(), kCheckGreen);
    setTextColour(&label, kCheckBlack);
    QCOMPARE(textColour(&label), kCheckBlack);
}

void tst_QuizKit::fitGrowsWithContent()
{
    zant::RichEditor e;
    e.AddText(QStringLiteral("o linie"));
    const int one = fitToContent(&e, 300);
    for (int i = 0; i < 5; ++i) {
        e.AddLineBreak();
        e.AddText(QStringLiteral("încă o linie"));
    }
    const int six = fitToContent(&e, 300);
    QVERIFY(one > 0);
    QVERIFY(six > 3 * one);
}

void tst_QuizKit::fitMeasuresAtTheGivenWidth()
{
    // Editors placed on a panel and not shown yet (their views keep their first, narrow
    // width) are measured at the width they are given, and keep that layout when they
    // are shown at it.
    QWidget panel;
    panel.resize(1100, 400);
    auto *shortLine = new zant::RichEditor(&panel);
    auto *longLine = new zant::RichEditor(&panel);
    shortLine->AddText(QStringLiteral("o linie"));
    longLine->AddText(QStringLiteral("o linie destul de lungă încât să treacă de o sută de pixeli"));
    const int one = fitToContent(shortLine, 1000);
    QCOMPARE(fitToContent(longLine, 1000), one);
    QVERIFY(fitToContent(longLine, 80) > 2 * one);
    QCOMPARE(fitToContent(longLine, 1000), one);
    longLine->setGeometry(0, 0, 1000, one);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(longLine->ContentHeight() + 2 * longLine->frameWidth(), one);
    // Made narrower, the content wraps again.
    longLine->resize(80, one);
    QVERIFY(longLine->ContentHeight() > 2 * one);
}

void tst_QuizKit::toolbarFormatsTheEditorDoubleClickedLast()
{
    FormatToolBar bar;
    zant::RichEditor a, b;
    bar.bindOnDoubleClick(&a);
    bar.bindOnDoubleClick(&b);
    QCOMPARE(bar.editor(), nullptr);
    Q_EMIT b.doubleClicked();
    QCOMPARE(bar.editor(), &b);
    b.AddText(QStringLiteral("text"));
    b.selectAll();
    bar.findChild<QAction *>(QStringLiteral("ftbarBold"))->trigger();
    QCOMPARE(b.fontWeight(), int(QFont::Bold));
}

void tst_QuizKit::zoomIsSharedAndKeepsMovedControls()
{
    double run = 1.0;
    QWidget panel;
    panel.resize(400, 300);
    auto *child = new QWidget(&panel);
    child->setGeometry(10, 20, 100, 50);
    PlayerZoom zoom(run);
    zoom.addPanel(&panel);
    QCOMPARE(zoom.scale(), 1.0);
    zoom.step(+0.1);
    QCOMPARE(run, 1.1);
    QCOMPARE(child->geometry(), QRect(11, 22, 110, 55));
    child->move(110, 220); // moved by the user at scale 1.1
    zoom.step(-0.1);
    QCOMPARE(child->pos(), QPoint(100, 200));
    for (int i = 0; i < 30; ++i)
        zoom.step(-0.1);
    QCOMPARE(run, kMinZoom);
    // A second window of the kind starts at scale 1 with the run's factor kept.
    PlayerZoom other(run);
    QCOMPARE(other.scale(), 1.0);
    QCOMPARE(other.runFactor(), kMinZoom);
}

QTEST_MAIN(tst_QuizKit)
#include "tst_quizkit.moc"
