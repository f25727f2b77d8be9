// The quiz window helpers: fills, fitting an editor, the format toolbar, the player zoom.
#include "shared/kit/kitcore.h"
#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"
#include "tests/support/testsupport.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QProgressDialog>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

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
    void zoomScalesRichEditorContent();
    void sheetProgressCancelKeepsTheEditors_data();
    void sheetProgressCancelKeepsTheEditors();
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

namespace {
// The pixel size Qt shows for the character at Qt position pos of the editor.
int shownPixelSize(zant::RichEditor *e, int pos)
{
    e->syncView();
    QTextCursor c(e->document());
    c.setPosition(pos);
    return c.charFormat().intProperty(QTextFormat::FontPixelSize);
}
} // namespace

void tst_QuizKit::zoomScalesRichEditorContent()
{
    double run = 1.0;
    QWidget panel;
    panel.resize(400, 400);
    auto *editor = new zant::RichEditor(&panel);
    editor->setGeometry(10, 10, 300, 300);
    auto text = std::make_unique<zant::TTextElement>(QStringLiteral("Mărire"));
    text->SetFontName(QStringLiteral("Arial"));
    text->SetFontSize(16);
    editor->doc().appendElement(std::move(text));
    editor->doc().AddLineBreak();
    QImage tall(20, 100, QImage::Format_RGB32);
    tall.fill(Qt::darkGreen);
    editor->AddPicture(tall);
    const QByteArray saved = editor->SaveToBytes();
    const int height = editor->ContentHeight();
    QCOMPARE(shownPixelSize(editor, 1), 16);

    PlayerZoom zoom(run);
    zoom.addPanel(&panel);
    zoom.step(+0.5);
    QCOMPARE(editor->displayScale(), 1.5);
    QCOMPARE(shownPixelSize(editor, 1), 24);
    QVERIFY(editor->ContentHeight() >= height + 50); // the picture grew by half its height
    QCOMPARE(editor->geometry(), QRect(15, 15, 450, 450));
    // What the editor holds and saves is the model's, not what it shows.
    QCOMPARE(editor->constDoc().element(0).FontSize(), 16);
    QCOMPARE(editor->SelFontSize() > 0, true);
    QCOMPARE(editor->SaveToBytes(), saved);

    // Typing at the zoomed scale: the run keeps its size in the model.
    QTextCursor c(editor->document());
    c.setPosition(3);
    editor->setTextCursor(c);
    QTest::keyClicks(editor, QStringLiteral("x"));
    QCOMPARE(editor->GetAsText().left(7), QStringLiteral("Mărxire"));
    QCOMPARE(editor->constDoc().element(0).FontSize(), 16);
    editor->SetSelStart(0);
    editor->SetSelLength(3);
    editor->syncView();
    editor->SetSelFontSize(20);
    QCOMPARE(editor->SelFontSize(), 20);
    QCOMPARE(editor->constDoc().element(0).FontSize(), 20);
    QCOMPARE(shownPixelSize(editor, 1), 30);

    zoom.step(-0.5);
    QCOMPARE(editor->displayScale(), 1.0);
    QCOMPARE(shownPixelSize(editor, 1), 20);
    QCOMPARE(editor->geometry(), QRect(10, 10, 300, 300));
}

void tst_QuizKit::sheetProgressCancelKeepsTheEditors_data()
{
    QTest::addColumn<int>("cancelAt"); // the variant during which the user cancels; 0 never
    QTest::newRow("runs through") << 0;
    QTest::newRow("cancelled in the first") << 1;
    QTest::newRow("cancelled half way") << 15;
}

// A sheet built under the progress dialog: finished, the editors hold the sheet; cancelled,
// they hold what they held before, whole.
void tst_QuizKit::sheetProgressCancelKeepsTheEditors()
{
    QFETCH(int, cancelAt);
    QWidget window;
    window.show();
    auto *sheet = new zant::RichEditor(&window);
    auto *answers = new zant::RichEditor(&window);
    sheet->AddText(QStringLiteral("foaia de ieri"));
    answers->AddText(QStringLiteral("răspunsuri"));
    const QByteArray sheetBefore = sheet->SaveToBytes(), answersBefore = answers->SaveToBytes();
    int started = 0;
    const bool built = zant::kit::buildSheetWithProgress(&window, 30, {sheet, answers}, [&](const auto &starts) {
        sheet->Clear();
        answers->Clear();
        for (int v = 1; v <= 30; ++v) {
            starts(v);
            ++started;
            sheet->AddText(QStringLiteral("Varianta %1").arg(v));
            sheet->AddLineBreak();
            answers->AddText(QString::number(v));
            if (v == cancelAt) {
                auto *dialog = window.findChild<QProgressDialog *>(QStringLiteral("stepProgress"));
                QVERIFY(dialog);
                dialog->show(); // as after half a second
                zant::test::grabToFile(dialog, QStringLiteral("sheet_progress_%1").arg(cancelAt));
                dialog->cancel();
            }
        }
    });
    QCOMPARE(built, cancelAt == 0);
    QCOMPARE(started, cancelAt == 0 ? 30 : cancelAt);
    if (built) {
        QVERIFY(sheet->GetAsText().startsWith(QStringLiteral("Varianta 1\r\n")));
        QVERIFY(sheet->GetAsText().contains(QStringLiteral("Varianta 30")));
    } else {
        QCOMPARE(sheet->SaveToBytes(), sheetBefore);
        QCOMPARE(answers->SaveToBytes(), answersBefore);
    }
}

QTEST_MAIN(tst_QuizKit)
#include "tst_quizkit.moc"
