#include "tests/support/webscript.h"
#include "mathfieldtest.h"

#include "shared/mathinput/formulatab.h"
#include "shared/mathinput/mathfieldview.h"

#include <QJsonArray>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QJsonDocument>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

namespace zant::test {

namespace {
QString jsString(const QString &text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)) + QStringLiteral("[0]");
}
} // namespace

int darkPixels(const QImage &img)
{
    const QImage a = img.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += qGray(a.pixel(x, y)) < 96;
    return n;
}

QVariant evaluate(QWebEngineView *view, const QString &script)
{
    return zant::test::evaluateScript(view, script, kFieldWaitMs);
}

bool waitFieldReady(zant::mathinput::MathFieldView *field)
{
    if (!field->window()->isVisible())
        field->window()->show();
    return QTest::qWaitFor([&] { return field->isReady(); }, kFieldWaitMs);
}

void typeInField(zant::mathinput::MathFieldView *field, const QString &keys)
{
    QWebEngineView *view = field->view();
    field->window()->activateWindow();
    view->setFocus();
    evaluate(view, QStringLiteral("(function(){var f=document.getElementById('mf');f.focus();"
                                  "f.executeCommand('moveToMathfieldEnd');return document.activeElement===f;})()"));
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    for (const QChar c : keys)
        QTest::keyClick(target, c.toLatin1());
}

namespace {
// Shows the virtual keyboard and waits until it stands still.
bool showKeyboard(zant::mathinput::MathFieldView *field)
{
    field->setKeyboardVisible(true);
    return QTest::qWaitFor(
        [&] {
            return evaluate(field->view(), QStringLiteral("mathVirtualKeyboard.visible&&"
                                                          "document.getAnimations().length===0"))
                .toBool();
        },
        kFieldWaitMs);
}

// Clicks, with the mouse, the centre of the element a script finds ([x, y] in page
// pixels, or null while there is none).
bool clickFound(zant::mathinput::MathFieldView *field, const QString &script)
{
    QWebEngineView *view = field->view();
    QVariantList at;
    QTest::qWaitFor(
        [&] {
            at = evaluate(view, script).toList();
            return at.size() == 2;
        },
        kFieldWaitMs / 4);
    if (at.size() != 2)
        return false;
    const double zoom = view->zoomFactor();
    const QPoint pos(qRound(at[0].toDouble() * zoom), qRound(at[1].toDouble() * zoom));
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(target, Qt::LeftButton, {}, pos);
    return true;
}

const char *const kCentre = "var r=e.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];";
} // namespace

QStringList keyboardTooltips(zant::mathinput::MathFieldView *field)
{
    if (!showKeyboard(field))
        return {};
    return evaluate(field->view(), QStringLiteral("Array.prototype.map.call(document.querySelectorAll("
                                                  "'.MLK__layer.is-visible .MLK__toolbar .left > div'),function(d){"
                                                  "return d.getAttribute('data-tooltip');})"))
        .toStringList();
}

bool clickVirtualKey(zant::mathinput::MathFieldView *field, const QString &keyboard, const QString &caption)
{
    if (!showKeyboard(field))
        return false;
    // The keyboard's tab, then a key of the layer it shows: the key's caption comes
    // first in its text (shifted and aside captions follow).
    const QString tab = QStringLiteral("(function(kb){var t=document.querySelectorAll("
                                       "'.MLK__layer.is-visible .MLK__toolbar .left > div');"
                                       "for(var i=0;i<t.length;i++){var e=t[i];"
                                       "if(e.getAttribute('data-tooltip')===kb){%1}}return null;})(%2)")
                            .arg(QLatin1String(kCentre), jsString(keyboard));
    if (!clickFound(field, tab))
        return false;
    const QString key = QStringLiteral("(function(kb,cap){var sel=document.querySelector("
                                       "'.MLK__layer.is-visible .MLK__toolbar .left > .selected');"
                                       "if(!sel||sel.getAttribute('data-tooltip')!==kb)return null;"
                                       "var k=document.querySelectorAll('.MLK__layer.is-visible .MLK__keycap');"
                                       "for(var i=0;i<k.length;i++){var e=k[i];"
                                       "if(e.textContent.trim().indexOf(cap)===0){%1}}return null;})(%2,%3)")
                            .arg(QLatin1String(kCentre), jsString(keyboard), jsString(caption));
    return clickFound(field, key);
}

QStringList keyboardCuts(zant::mathinput::MathFieldView *field)
{
    const QStringList tabs = keyboardTooltips(field);
    if (tabs.isEmpty())
        return {QStringLiteral("no keyboard")};
    QStringList cuts;
    // Every key and toolbar button of the keyboard shown, against the page's visible
    // area; the page itself, which must not scroll; the formula, which stays in view.
    const QString measure = QStringLiteral(
        "(function(){var d=document.documentElement,W=d.clientWidth,H=d.clientHeight,out=[];"
        "if(d.scrollWidth>W)out.push('page scrolls sideways: '+d.scrollWidth+' > '+W);"
        "if(d.scrollHeight>H)out.push('page scrolls up and down: '+d.scrollHeight+' > '+H);"
        "var f=document.getElementById('mf').getBoundingClientRect(),"
        "p=document.querySelector('.MLK__plate').getBoundingClientRect();"
        "if(f.bottom>p.top+0.5)out.push('keyboard covers the field: '+Math.round(p.top)+' < '+Math.round(f.bottom));"
        "document.querySelectorAll('.MLK__layer.is-visible .MLK__keycap,"
        ".MLK__layer.is-visible .MLK__toolbar > div > div').forEach(function(e){"
        "var r=e.getBoundingClientRect();if(r.width===0&&r.height===0)return;"
        "if(r.left<-0.5||r.top<-0.5||r.right>W+0.5||r.bottom>H+0.5)"
        "out.push('\\''+(e.getAttribute('data-tooltip')||e.textContent.trim())+'\\' at '"
        "+[r.left,r.top,r.right,r.bottom].map(Math.round).join(',')+' in '+W+'x'+H);});"
        "return out;})()");
    for (const QString &tab : tabs) {
        if (!clickFound(field, QStringLiteral("(function(kb){var t=document.querySelectorAll("
                                              "'.MLK__layer.is-visible .MLK__toolbar .left > div');"
                                              "for(var i=0;i<t.length;i++){var e=t[i];"
                                              "if(e.getAttribute('data-tooltip')===kb){%1}}return null;})(%2)")
                                   .arg(QLatin1String(kCentre), jsString(tab)))) {
            cuts << tab + QStringLiteral(": its tab cannot be clicked");
            continue;
        }
        QTest::qWaitFor([&] { return evaluate(field->view(), QStringLiteral("document.getAnimations().length===0")).toBool(); },
                        kFieldWaitMs / 4);
        for (const QString &cut : evaluate(field->view(), measure).toStringList())
            cuts << tab + QStringLiteral(": ") + cut;
    }
    return cuts;
}

void checkFormulaTab(QTabWidget *tabs, QWidget *page, bool showsReference)
{
    using zant::mathinput::MathFieldView;
    const auto fields = page->findChildren<MathFieldView *>();
    const auto panes = page->findChildren<QTextBrowser *>();
    QPushButton *mathJax = nullptr;
    for (QPushButton *b : page->findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("MathJax"))
            mathJax = b;
    QCOMPARE(fields.size(), 1);
    QCOMPARE(panes.size(), 1);
    QVERIFY(mathJax);
    MathFieldView *field = fields.first();
    QTextBrowser *pane = panes.first();
    const int index = tabs->indexOf(page);
    QVERIFY(index >= 0);
    QCOMPARE(tabs->tabText(index), QStringLiteral("VadoRovazu"));

    // Nothing of the field's page is made before its tab is shown.
    QWidget *window = tabs->window();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(tabs->currentIndex() != index);
    QVERIFY(!field->view());
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    QCOMPARE(tabs->currentIndex(), index);
    QVERIFY(field->view());
    QVERIFY(waitFieldReady(field));

    // The starting formula, as MathLive gives it back (\choose as \binom).
    const QString start = zant::mathinput::startFormula();
    QCOMPARE(field->Math(), start);
    QCOMPARE(evaluate(field->view(), QStringLiteral("document.getElementById('mf').value")).toString()
                 .remove(QLatin1Char(' ')),
             QString(start).remove(QLatin1Char(' ')).replace(QStringLiteral("{n\\choose i}"), QStringLiteral("\\binom{n}{i}")));

    // Typed, then a key of a virtual keyboard; every keyboard whole.
    field->setMath(QString());
    typeInField(field, QStringLiteral("2+"));
    QVERIFY(clickVirtualKey(field, QStringLiteral("Greek Letters"), QStringLiteral("α")));
    QTRY_COMPARE_WITH_TIMEOUT(field->Math(), QStringLiteral("2+\\alpha"), kFieldWaitMs);
    const QStringList cuts = keyboardCuts(field);
    QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));

    QVERIFY(pane->toPlainText().isEmpty());
    QTest::mouseClick(mathJax, Qt::LeftButton);
    if (showsReference)
        QVERIFY(pane->toPlainText().contains(QStringLiteral("\\frac{a}{b}")));
    else
        QVERIFY(pane->toPlainText().isEmpty());
    QCOMPARE(field->Math(), QStringLiteral("2+\\alpha"));
}

} // namespace zant::test
