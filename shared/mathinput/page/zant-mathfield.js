// The page side of zant::mathinput::MathFieldView. The program talks to the page
// through a web channel object "bridge" (ready, input, change) and calls
// zantSetMath and zantShowKeyboard; nothing here reaches outside this folder.
(function () {
  'use strict';

  // MathLive has numeric, Roman letters ("alphabetic"), Greek and symbols
  // keyboards; the functions and LaTeX keyboards are ours.
  var functions = {
    label: 'f(x)',
    labelClass: 'MLK__tex-math',
    tooltip: 'Functions',
    rows: [
      ['\\sin', '\\cos', { latex: '\\operatorname{tg}', label: 'tg' }, { latex: '\\operatorname{ctg}', label: 'ctg' },
       '\\arcsin', '\\arccos', { latex: '\\operatorname{arctg}', label: 'arctg' },
       { latex: '\\operatorname{arcctg}', label: 'arcctg' }],
      ['\\log', '\\ln', '\\lg', '\\log_{#?}#?', '\\exp', 'e^{#?}', '\\lim_{#?\\to#?}', '\\left|#0\\right|'],
      ['f(#?)', 'g(#?)', "f'(#?)", '\\sum_{#?}^{#?}', '\\prod_{#?}^{#?}', '\\int_{#?}^{#?}', '\\int',
       '\\mathrm{d}#?'],
      ['[left]', '[right]', { label: '[backspace]', width: 1.5 }, { label: '[hide-keyboard]', width: 1.5 }]
    ]
  };
  var latex = {
    label: 'LaTeX',
    tooltip: 'LaTeX',
    rows: [
      ['#@^{#?}', '#@_{#?}', '\\frac{#@}{#?}', '\\sqrt{#0}', '\\sqrt[#?]{#0}', '\\overline{#0}', '\\vec{#0}',
       '\\hat{#0}'],
      ['\\left(#0\\right)', '\\left[#0\\right]', '\\left\\lbrace#0\\right\\rbrace', '\\left|#0\\right|',
       '\\binom{#?}{#?}', '\\text{#?}', '\\cdot', '\\times'],
      [{ latex: '\\begin{pmatrix}#?&#?\\\\#?&#?\\end{pmatrix}', class: 'small' },
       { latex: '\\begin{cases}#?&#?\\\\#?&#?\\end{cases}', class: 'small' },
       '\\overrightarrow{#0}', '\\widehat{#0}', '\\angle', '^{\\circ}', '\\mathbb{R}', '\\mathbb{N}'],
      ['[left]', '[right]', { label: '[backspace]', width: 1.5 }, { label: '[hide-keyboard]', width: 1.5 }]
    ]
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
    start();
  });
  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.bridge;
    start();
  });
})();
