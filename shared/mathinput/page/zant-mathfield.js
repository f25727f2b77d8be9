// The page side of zant::mathinput::MathFieldView. The program talks to the page
// through a web channel object "bridge" (ready, input, change) and calls
// zantSetMath and zantShowKeyboard; nothing here reaches outside this folder.
(function () {
  'use strict';

  // MathLive has numeric, Roman letters ("alphabetic"), Greek and symbols
  // keyboards; the functions and LaTeX keyboards are ours (their rows have eight keys,
  // zant-mathfield.css gives each an eighth of the row).
  var functions = {
    label: 'f(x)',
    labelClass: 'MLK__tex-math',
    tooltip: 'Functions',
    layers: [{ id: 'zant-functions', rows: [
      ['\\sin', '\\cos', { latex: '\\operatorname{tg}', label: 'tg' }, { latex: '\\operatorname{ctg}', label: 'ctg' },
       '\\arcsin', '\\arccos', { latex: '\\operatorname{arctg}', label: 'arctg' },
       { latex: '\\operatorname{arcctg}', label: 'arcctg' }],
      ['\\log', '\\ln', '\\lg', '\\log_{#?}#?', '\\exp', 'e^{#?}', '\\lim_{#?\\to#?}', '\\left|#0\\right|'],
      ['f(#?)', 'g(#?)', "f'(#?)", '\\sum_{#?}^{#?}', '\\prod_{#?}^{#?}', '\\int_{#?}^{#?}', '\\int',
       '\\mathrm{d}#?'],
      ['[left]', '[right]', { label: '[backspace]', width: 1.5 }, { label: '[hide-keyboard]', width: 1.5 }]
    ] }]
  };
  var latex = {
    label: 'LaTeX',
    tooltip: 'LaTeX',
    layers: [{ id: 'zant-latex', rows: [
      ['#@^{#?}', '#@_{#?}', '\\frac{#@}{#?}', '\\sqrt{#0}', '\\sqrt[#?]{#0}', '\\overline{#0}', '\\vec{#0}',
       '\\hat{#0}'],
      ['\\left(#0\\right)', '\\left[#0\\right]', '\\left\\lbrace#0\\right\\rbrace', '\\left|#0\\right|',
       '\\binom{#?}{#?}', '\\text{#?}', '\\cdot', '\\times'],
      [{ latex: '\\begin{pmatrix}#?&#?\\\\#?&#?\\end{pmatrix}', class: 'small' },
       { latex: '\\begin{cases}#?&#?\\\\#?&#?\\end{cases}', class: 'small' },
       '\\overrightarrow{#0}', '\\widehat{#0}', '\\angle', '^{\\circ}', '\\mathbb{R}', '\\mathbb{N}'],
      ['[left]', '[right]', { label: '[backspace]', width: 1.5 }, { label: '[hide-keyboard]', width: 1.5 }]
    ] }]
  };

  // No key sounds: nothing to load, no audio.
  MathfieldElement.soundsDirectory = null;
  MathfieldElement.keypressSound = null;
  MathfieldElement.plonkSound = null;
  window.mathVirtualKeyboard.layouts = ['numeric', 'alphabetic', 'greek', functions, 'symbols', latex];

  var field = null;
  var bridge = null;
  var started = false;

  function errorsOf(value) {
    try {
      return MathLive.validateLatex(value).map(function (e) {
        return e.arg ? e.code + ' ' + e.arg : e.code;
      }).join(', ');
    } catch (e) {
      return '';
    }
  }

  window.zantSetMath = function (value) {
    field.setValue(value, { silenceNotifications: true });
    return errorsOf(value);
  };
  window.zantShowKeyboard = function (show) {
    if (show) {
      field.focus();
      window.mathVirtualKeyboard.show();
    } else {
      window.mathVirtualKeyboard.hide();
    }
  };
  window.zantKeyboardVisible = function () {
    return window.mathVirtualKeyboard.visible;
  };

  // The tooltips of the field's own buttons (keyboard, menu) take the place that
  // placeTooltip gives them, and show over the keyboards.
  function styleFieldTooltips() {
    var root = field.shadowRoot;
    if (!root || !('adoptedStyleSheets' in root))
      return;
    var sheet = new CSSStyleSheet();
    sheet.replaceSync('.ML__virtual-keyboard-toggle[data-tooltip]::after,' +
                      '.ML__menu-toggle[data-tooltip]::after {' +
                      ' left: var(--zant-tip-left, auto); top: var(--zant-tip-top, 100%); right: auto; bottom: auto;' +
                      ' max-width: min(200px, calc(100vw - 8px)); padding: 4px 8px; font-size: 13px; z-index: 1000; }');
    root.adoptedStyleSheets = root.adoptedStyleSheets.concat([sheet]);
  }

  // MathLive shows a tooltip above its element, centred on it: at the page's edges it
  // is cut, and over the field it covers the formula. Each is placed here instead: below
  // its element, else above it, else below or above the field, the first of these that
  // lies on the page and off the field; across, centred on its element as far as the
  // page allows. The style sheets take the place from --zant-tip-left and
  // --zant-tip-top, measured from the element's inner corner.
  function outerSize(s, across) {
    var sides = across ? ['Left', 'Right'] : ['Top', 'Bottom'];
    var size = parseFloat(across ? s.width : s.height);
    if (s.boxSizing !== 'border-box')
      sides.forEach(function (side) {
        size += parseFloat(s['padding' + side]) + parseFloat(s['border' + side + 'Width']);
      });
    return size;
  }
  function placeTooltip(e) {
    if (!e.getClientRects().length)
      return;
    var s = getComputedStyle(e, '::after');
    if (s.content === 'none' || s.display === 'none')
      return;
    var d = document.documentElement, width = d.clientWidth, height = d.clientHeight, gap = 2;
    var r = e.getBoundingClientRect(), f = field.getBoundingClientRect();
    var w = outerSize(s, true), h = outerSize(s, false);
    if (isNaN(w) || isNaN(h))
      return;
    var x = Math.max(gap, Math.min(r.left + (r.width - w) / 2, width - gap - w));
    var tops = [r.bottom + gap, r.top - gap - h, f.bottom + gap, f.top - gap - h];
    function onPage(y) { return y >= 0 && y + h <= height; }
    function offField(y) { return x + w <= f.left || x >= f.right || y + h <= f.top || y >= f.bottom; }
    var y = tops.find(function (t) { return onPage(t) && offField(t); });
    if (y === undefined)
      y = tops.find(onPage);
    if (y === undefined)
      y = Math.max(0, height - h);
    e.style.setProperty('--zant-tip-left', (x - r.left - e.clientLeft).toFixed(2) + 'px');
    e.style.setProperty('--zant-tip-top', (y - r.top - e.clientTop).toFixed(2) + 'px');
  }
  function placeTooltips() {
    if (!field)
      return;
    var tipped = [];
    var layer = document.querySelector('.ML__keyboard.is-visible .MLK__layer.is-visible');
    if (layer)
      tipped = Array.prototype.slice.call(layer.querySelectorAll('[data-tooltip]'));
    if (field.shadowRoot)
      tipped = tipped.concat(Array.prototype.slice.call(field.shadowRoot.querySelectorAll('[data-tooltip]')));
    tipped.forEach(placeTooltip);
  }

  // A key's label that does not fit its key (the keys share the page's width, however
  // narrow) is drawn smaller until it does: each time a keyboard shows or changes its
  // keys, the page changes size, or a font arrives.
  function labelBox(key) {
    var box = null;
    function add(r) {
      if (r.width <= 0 || r.height <= 0)
        return;
      box = box ? { left: Math.min(box.left, r.left), top: Math.min(box.top, r.top),
                    right: Math.max(box.right, r.right), bottom: Math.max(box.bottom, r.bottom) }
                : { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    }
    var walker = document.createTreeWalker(key, NodeFilter.SHOW_TEXT);
    for (var t = walker.nextNode(); t; t = walker.nextNode()) {
      if (!t.data.trim())
        continue;
      var range = document.createRange();
      range.selectNodeContents(t);
      Array.prototype.forEach.call(range.getClientRects(), add);
    }
    key.querySelectorAll('svg').forEach(function (s) { add(s.getBoundingClientRect()); });
    return box;
  }
  function fitKey(key) {
    key.style.fontSize = '';
    for (var i = 0; i < 4; i++) {
      var k = key.getBoundingClientRect(), b = labelBox(key);
      if (!b || (b.left >= k.left + 1 && b.right <= k.right - 1 && b.top >= k.top + 1 && b.bottom <= k.bottom - 1))
        return;
      var ratio = Math.min((k.width - 4) / (b.right - b.left), (k.height - 4) / (b.bottom - b.top), 0.95);
      key.style.fontSize = (parseFloat(getComputedStyle(key).fontSize) * ratio).toFixed(2) + 'px';
    }
  }
  function fitKeys() {
    var layer = document.querySelector('.ML__keyboard.is-visible .MLK__layer.is-visible');
    if (layer)
      layer.querySelectorAll('.MLK__rows > .MLK__row > div').forEach(fitKey);
  }

  // Keys fitted and tooltips placed whenever the page's layout may have changed: a
  // keyboard shown or changed, the page resized, a font arrived, the keyboard done
  // sliding in; a tooltip once more as the pointer comes over its element.
  function relayout() {
    fitKeys();
    placeTooltips();
  }
  new MutationObserver(relayout).observe(document.documentElement,
                                         { subtree: true, childList: true, attributes: true, attributeFilter: ['class'] });
  window.addEventListener('resize', relayout);
  window.addEventListener('transitionend', relayout);
  if (document.fonts)
    document.fonts.addEventListener('loadingdone', relayout);
  document.addEventListener('pointerover', function (event) {
    if (!field)
      return;
    var path = event.composedPath();
    for (var i = 0; i < path.length; i++)
      if (path[i] instanceof Element && path[i].hasAttribute('data-tooltip')) {
        placeTooltip(path[i]);
        return;
      }
  });

  function start() {
    if (started || !field || !bridge)
      return;
    started = true;
    field.addEventListener('input', function () { bridge.input(field.value, errorsOf(field.value)); });
    field.addEventListener('change', function () { bridge.change(field.value); });
    bridge.ready();
  }

  document.addEventListener('DOMContentLoaded', function () {
    field = document.getElementById('mf');
    styleFieldTooltips();
    placeTooltips();
    start();
  });
  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.bridge;
    start();
  });
})();
