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
    QTest::mouseMove(target, pos);
    QTest::mouseClick(target, Qt::LeftButton, {}, pos);
    return true;
}

const char *const kCentre = "var r=e.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];";

// The tab of a keyboard ([x, y] of its centre).
QString keyboardTab(const QString &tooltip)
{
    return QStringLiteral("(function(kb){var t=document.querySelectorAll("
                          "'.MLK__layer.is-visible .MLK__toolbar .left > div');"
                          "for(var i=0;i<t.length;i++){var e=t[i];"
                          "if(e.getAttribute('data-tooltip')===kb){%1}}return null;})(%2)")
        .arg(QLatin1String(kCentre), jsString(tooltip));
}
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
    if (!clickFound(field, keyboardTab(keyboard)))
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

namespace {
// The box (page pixels) where the tooltip of an element shows when the element is
// hovered, or null when it has none; its place is laid out while it is hidden.
const char *const kTooltipBox = R"JS(function tooltipBox(e) {
  if (!e.getClientRects().length)
    return null;
  var s = getComputedStyle(e, '::after');
  if (s.content === 'none' || s.display === 'none')
    return null;
  var r = e.getBoundingClientRect(), c = getComputedStyle(e);
  var left = r.left + parseFloat(c.borderLeftWidth) + parseFloat(s.left);
  var top = r.top + parseFloat(c.borderTopWidth) + parseFloat(s.top);
  var w = parseFloat(s.width), h = parseFloat(s.height);
  if (s.boxSizing !== 'border-box') {
    w += parseFloat(s.paddingLeft) + parseFloat(s.paddingRight) + parseFloat(s.borderLeftWidth) + parseFloat(s.borderRightWidth);
    h += parseFloat(s.paddingTop) + parseFloat(s.paddingBottom) + parseFloat(s.borderTopWidth) + parseFloat(s.borderBottomWidth);
  }
  return { left: left, top: top, right: left + w, bottom: top + h };
})JS";

// A script with the function tooltipBox at its start.
QString withTooltipBox(const char *script)
{
    return QString::fromUtf8(script).replace(QStringLiteral("%TOOLTIPBOX%"), QString::fromUtf8(kTooltipBox));
}

// What of the keyboard shown, and of the field beside it, the page does not show whole.
const char *const kMeasure = R"JS((function () {
  var out = [];
  var d = document.documentElement, W = d.clientWidth, H = d.clientHeight;
  var page = { left: 0, top: 0, right: W, bottom: H };
  function box(r) { return [r.left, r.top, r.right, r.bottom].map(Math.round).join(','); }
  // (The page's size is whole pixels, the boxes on it are not.)
  function within(a, b) {
    var t = b === page ? 1 : 0.5;
    return a.left >= b.left - t && a.top >= b.top - t && a.right <= b.right + t && a.bottom <= b.bottom + t;
  }
  function name(e) {
    return (e.getAttribute('data-tooltip') || e.getAttribute('aria-label') || e.textContent.trim()
            || e.className).replace(/\s+/g, ' ').slice(0, 40);
  }
  function rendered(e) { return e.getClientRects().length > 0; }
%TOOLTIPBOX%
  if (d.scrollWidth > W) out.push('the page scrolls sideways: ' + d.scrollWidth + ' > ' + W);
  if (d.scrollHeight > H) out.push('the page scrolls up and down: ' + d.scrollHeight + ' > ' + H);

  // No element of the keyboard (shadow trees included) that scrolls or clips its
  // content has more content than room.
  var keyboard = document.querySelector('.ML__keyboard');
  var all = [keyboard];
  (function walk(root) {
    root.querySelectorAll('*').forEach(function (e) {
      all.push(e);
      if (e.shadowRoot) walk(e.shadowRoot);
    });
  })(keyboard);
  all.forEach(function (e) {
    if (!rendered(e) || e instanceof SVGElement)
      return;
    var s = getComputedStyle(e);
    if ((s.overflowX !== 'visible' && e.scrollWidth > e.clientWidth + 1)
        || (s.overflowY !== 'visible' && e.scrollHeight > e.clientHeight + 1))
      out.push('"' + name(e) + '" (' + e.className + ') holds ' + e.scrollWidth + 'x' + e.scrollHeight
               + ' in ' + e.clientWidth + 'x' + e.clientHeight);
  });

  // Every key lies on the page, every label inside its key, apart from the key's other
  // labels: a key's own label, its shifted label, its caption (a formula's parts lie
  // where it puts them).
  function labelOf(t, key) {
    var formula = null;
    for (var e = t.parentElement; e && e !== key; e = e.parentElement) {
      if (e.matches('.MLK__shift, aside'))
        return e;
      if (e.matches('.ML__latex'))
        formula = e;
    }
    return formula || key;
  }
  var layer = document.querySelector('.MLK__layer.is-visible');
  layer.querySelectorAll('.MLK__rows > .MLK__row > div, .MLK__toolbar > div > div').forEach(function (key) {
    if (!rendered(key))
      return;
    var k = key.getBoundingClientRect(), texts = [];
    if (!within(k, page))
      out.push('key "' + name(key) + '" at ' + box(k) + ' out of the page ' + W + 'x' + H);
    var walker = document.createTreeWalker(key, NodeFilter.SHOW_TEXT);
    for (var t = walker.nextNode(); t; t = walker.nextNode()) {
      if (!t.data.trim() || getComputedStyle(t.parentElement).visibility === 'hidden')
        continue;
      var range = document.createRange();
      range.selectNodeContents(t);
      Array.prototype.forEach.call(range.getClientRects(), function (r) {
        if (r.width > 0 && r.height > 0)
          texts.push({ text: t.data.trim(), r: r, label: labelOf(t, key) });
      });
    }
    texts.forEach(function (a, i) {
      if (!within(a.r, k))
        out.push('"' + a.text + '" of key "' + name(key) + '" at ' + box(a.r) + ' out of the key ' + box(k));
      texts.slice(i + 1).forEach(function (b) {
        if (a.label === b.label)
          return;
        var w = Math.min(a.r.right, b.r.right) - Math.max(a.r.left, b.r.left);
        var h = Math.min(a.r.bottom, b.r.bottom) - Math.max(a.r.top, b.r.top);
        if (w > 1 && h > 1)
          out.push('"' + a.text + '" ' + box(a.r) + ' and "' + b.text + '" ' + box(b.r) + ' overlap in key "' + name(key) + '"');
      });
    });
  });

  // Every toolbar button and its icon lie inside the toolbar and the page.
  var bar = layer.querySelector('.MLK__toolbar');
  var b = bar.getBoundingClientRect();
  if (!within(b, page))
    out.push('the toolbar at ' + box(b) + ' out of the page ' + W + 'x' + H);
  bar.querySelectorAll(':scope > div > div').forEach(function (e) {
    if (!rendered(e))
      return;
    var r = e.getBoundingClientRect();
    if (!within(r, b) || !within(r, page))
      out.push('toolbar button "' + name(e) + '" at ' + box(r) + ' out of the toolbar ' + box(b) + ' in ' + W + 'x' + H);
    e.querySelectorAll('svg').forEach(function (s) {
      var q = s.getBoundingClientRect();
      if (!within(q, r) || !within(q, page))
        out.push('the icon of "' + name(e) + '" at ' + box(q) + ' out of its button ' + box(r));
    });
  });

  // Every glyph of a key (shift, backspace, arrows, ...) sits in the middle of its key,
  // clear of the key's edges (a formula's own parts lie where it puts them).
  layer.querySelectorAll('.MLK__rows > .MLK__row > div').forEach(function (key) {
    if (!rendered(key))
      return;
    var k = key.getBoundingClientRect();
    key.querySelectorAll('svg').forEach(function (g) {
      if (!rendered(g) || g.closest('.ML__latex'))
        return;
      var q = g.getBoundingClientRect();
      var dx = (q.left + q.right - k.left - k.right) / 2, dy = (q.top + q.bottom - k.top - k.bottom) / 2;
      var margin = Math.min(q.left - k.left, k.right - q.right, q.top - k.top, k.bottom - q.bottom);
      if (Math.abs(dx) > 1.5 || Math.abs(dy) > 1.5 || margin < 2)
        out.push('the glyph of key "' + name(key) + '" at ' + box(q) + ' is off the middle of its key ' + box(k)
                 + ' by ' + dx.toFixed(1) + ',' + dy.toFixed(1) + ' with a margin of ' + margin.toFixed(1));
    });
  });

  // The field stays in view and nothing lies over its corners.
  var mf = document.getElementById('mf');
  var f = mf.getBoundingClientRect(), p = document.querySelector('.MLK__plate').getBoundingClientRect();
  if (f.bottom > p.top + 0.5)
    out.push('the keyboard covers the field: ' + Math.round(p.top) + ' < ' + Math.round(f.bottom));
  var v = { left: Math.max(f.left, 0) + 1, top: Math.max(f.top, 0) + 1,
            right: Math.min(f.right, W) - 2, bottom: Math.min(f.bottom, H) - 2 };
  [[v.left, v.top], [v.right, v.top], [v.left, v.bottom], [v.right, v.bottom]].forEach(function (c) {
    var e = document.elementFromPoint(c[0], c[1]);
    if (e !== mf && !mf.contains(e))
      out.push('the field\'s corner ' + c.map(Math.round).join(',') + ' lies under ' + (e ? e.className || e.tagName : 'nothing'));
  });

  // Every tooltip of the keyboard and of the field's buttons, where it shows when its
  // element is hovered, lies whole on the page and off the formula's text (what of the
  // formula the field shows).
  var content = mf.shadowRoot.querySelector('.ML__content').getBoundingClientRect(), text = null;
  mf.shadowRoot.querySelectorAll('.ML__content .ML__latex').forEach(function (latex) {
    var walker = document.createTreeWalker(latex, NodeFilter.SHOW_TEXT);
    for (var t = walker.nextNode(); t; t = walker.nextNode()) {
      var range = document.createRange();
      range.selectNodeContents(t);
      Array.prototype.forEach.call(range.getClientRects(), function (r) {
        var c = { left: Math.max(r.left, content.left), top: Math.max(r.top, content.top),
                  right: Math.min(r.right, content.right), bottom: Math.min(r.bottom, content.bottom) };
        if (c.right - c.left < 0.5 || c.bottom - c.top < 0.5)
          return;
        text = text ? { left: Math.min(text.left, c.left), top: Math.min(text.top, c.top),
                        right: Math.max(text.right, c.right), bottom: Math.max(text.bottom, c.bottom) } : c;
      });
    }
  });
  if (!text)
    out.push('the field shows no formula');
  var tipped = Array.prototype.slice.call(layer.querySelectorAll('[data-tooltip]'))
    .concat(Array.prototype.slice.call(mf.shadowRoot.querySelectorAll('[data-tooltip]')));
  tipped.forEach(function (e) {
    var tip = tooltipBox(e);
    if (!tip)
      return;
    var what = 'the tooltip "' + e.getAttribute('data-tooltip') + '" at ' + box(tip);
    if ([tip.left, tip.top, tip.right, tip.bottom].some(isNaN)) {
      out.push(what + ' has no place');
      return;
    }
    if (!within(tip, page))
      out.push(what + ' is cut by the page\'s edge ' + W + 'x' + H);
    if (text && Math.min(tip.right, text.right) - Math.max(tip.left, text.left) > 0.5
        && Math.min(tip.bottom, text.bottom) - Math.max(tip.top, text.top) > 0.5)
      out.push(what + ' covers the formula at ' + box(text));
  });
  return out;
})())JS";

// The tooltip of the field's button under the pointer, as the view shows it: empty
// when the place where it shows is drawn mostly in its grey (nothing covers it),
// otherwise what is wrong.
QString hoveredTooltipCut(zant::mathinput::MathFieldView *field)
{
    QWebEngineView *view = field->view();
    const QVariantList b = evaluate(view, withTooltipBox(R"JS((function () {
%TOOLTIPBOX%
  var e = document.getElementById('mf').shadowRoot.querySelector('[data-tooltip]:hover');
  var t = e && tooltipBox(e);
  return t ? [e.getAttribute('data-tooltip'), t.left, t.top, t.right, t.bottom] : null;
})())JS")).toList();
    if (b.size() != 5)
        return QStringLiteral("no tooltip shows over the field's keyboard button");
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const double scale = view->zoomFactor() * shown.devicePixelRatio();
    // Inside its rounded corners.
    const QRect box = QRectF(QPointF(b[1].toDouble(), b[2].toDouble()) * scale,
                             QPointF(b[3].toDouble(), b[4].toDouble()) * scale)
                          .toAlignedRect()
                          .adjusted(3, 3, -3, -3);
    if (!shown.rect().contains(box))
        return QStringLiteral("the tooltip \"%1\" is cut by the view").arg(b[0].toString());
    int grey = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb p = shown.pixel(x, y);
            grey += qAbs(qRed(p) - 0x61) <= 12 && qAbs(qGreen(p) - 0x61) <= 12 && qAbs(qBlue(p) - 0x61) <= 12;
        }
    if (box.isEmpty() || grey < box.width() * box.height() / 2)
        return QStringLiteral("the tooltip \"%1\" is covered: %2 of %3 pixels of its grey")
            .arg(b[0].toString())
            .arg(grey)
            .arg(box.width() * box.height());
    return {};
}

bool keyboardStill(zant::mathinput::MathFieldView *field)
{
    return QTest::qWaitFor(
        [&] { return evaluate(field->view(), QStringLiteral("document.getAnimations().length===0")).toBool(); },
        kFieldWaitMs / 4);
}
} // namespace

QStringList keyboardCuts(zant::mathinput::MathFieldView *field)
{
    QWebEngineView *view = field->view();
    // As the user opens it: the field's keyboard button clicked with the mouse, which
    // then rests on the button (its tooltip shows after a while).
    field->setKeyboardVisible(false);
    if (!QTest::qWaitFor([&] { return !evaluate(view, QStringLiteral("mathVirtualKeyboard.visible")).toBool(); },
                         kFieldWaitMs))
        return {QStringLiteral("the keyboard does not hide")};
    const QString toggle = QStringLiteral("(function(){var e=document.getElementById('mf').shadowRoot"
                                          ".querySelector('.ML__virtual-keyboard-toggle');if(!e)return null;%1})()")
                               .arg(QLatin1String(kCentre));
    if (!clickFound(field, toggle))
        return {QStringLiteral("the field has no keyboard button")};
    if (!QTest::qWaitFor([&] { return evaluate(view, QStringLiteral("mathVirtualKeyboard.visible")).toBool(); },
                         kFieldWaitMs))
        return {QStringLiteral("the keyboard button does not show the keyboard")};
    keyboardStill(field);
    // The tooltip of the button under the pointer, once shown.
    QTest::qWaitFor(
        [&] {
            return evaluate(view, QStringLiteral("Array.prototype.some.call(document.getElementById('mf').shadowRoot"
                                                 ".querySelectorAll('[data-tooltip]:hover'),function(e){"
                                                 "return getComputedStyle(e,'::after').opacity==='1';})"))
                .toBool();
        },
        kFieldWaitMs / 4);
    QStringList cuts;
    const QString hovered = hoveredTooltipCut(field);
    if (!hovered.isEmpty())
        cuts << QStringLiteral("keyboard opened: ") + hovered;
    for (const QString &cut : evaluate(view, withTooltipBox(kMeasure)).toStringList())
        cuts << QStringLiteral("keyboard opened: ") + cut;
    // Each keyboard, its tab clicked.
    const QStringList tabs = keyboardTooltips(field);
    if (tabs.isEmpty())
        cuts << QStringLiteral("no keyboard tabs");
    for (const QString &tab : tabs) {
        if (!clickFound(field, keyboardTab(tab))) {
            cuts << tab + QStringLiteral(": its tab cannot be clicked");
            continue;
        }
        keyboardStill(field);
        for (const QString &cut : evaluate(view, withTooltipBox(kMeasure)).toStringList())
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
