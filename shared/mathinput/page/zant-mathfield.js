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

  // The tooltips of the field's own buttons (keyboard, menu) show beside them, inside
  // the field: above them, at the page's top, they would be cut, and even unseen they
  // would pass the page's right edge and make it scroll sideways.
  function placeFieldTooltips() {
    var root = field.shadowRoot;
    if (!root || !('adoptedStyleSheets' in root))
      return;
    var sheet = new CSSStyleSheet();
    sheet.replaceSync('.ML__virtual-keyboard-toggle[data-tooltip]::after,' +
                      '.ML__menu-toggle[data-tooltip]::after {' +
                      ' top: 0; left: auto; right: calc(100% + 4px); padding: 4px 8px; font-size: 13px; }');
    root.adoptedStyleSheets = root.adoptedStyleSheets.concat([sheet]);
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
  new MutationObserver(fitKeys).observe(document.documentElement,
                                        { subtree: true, childList: true, attributes: true, attributeFilter: ['class'] });
  window.addEventListener('resize', fitKeys);
  if (document.fonts)
    document.fonts.addEventListener('loadingdone', fitKeys);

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
    placeFieldTooltips();
    start();
  });
  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.bridge;
    start();
  });
})();
