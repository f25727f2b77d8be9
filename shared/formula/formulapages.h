#pragma once
// The HTML pages that the formula browser typesets: one page of many formulas
// separated by red rules, and one page of a single formula. Formulas come from
// quiz files, so their text is HTML-escaped before it goes into a page; MathJax
// reads the decoded text, so typesetting is unchanged.

#include <QString>
#include <QStringList>

namespace zant::formula {

// The size command of index 1 ("\tiny ") to 9 ("\Huge "), each with its trailing
// blank. An index outside 1..9 is taken as the nearest end of that range.
QString sizeCommand(int index);

// &, < and > as HTML entities; nothing else changes.
QString escapeHtml(const QString &text);

// The address MathJax is loaded from, with the fixed configuration query.
// `scriptAddress` is the setting (see formulasettings.h).
QString mathJaxScriptUrl(const QString &scriptAddress);

// How the closing fragments of the page of many formulas are written: the
// creators write them twice, the problem player once.
enum class Closing { Twice, Once };

// The page of many formulas: each formula in order as "\(" size formula "\)"
// followed by a line break and a red 2-pixel rule.
QString formulasPage(const QStringList &formulas, const QString &size, const QString &scriptAddress,
                     Closing closing = Closing::Twice);

// The display delimiters of the page of one formula: "$$" in the shared routine,
// "\(" "\)" in the linear-systems and matrix labs.
enum class Delimiters { Display, Inline };

// The page of one formula: every "$$", "\(" and "\)" of the text becomes a blank,
// then the formula is written between the delimiters after the size command of
// `sizeIndex` (1..9).
QString singleFormulaPage(const QString &latex, int sizeIndex, const QString &scriptAddress,
                          Delimiters delimiters = Delimiters::Display);

// A page with MathJax loaded and one empty formula holder, into which the
// browser typesets formula after formula without reloading the script.
QString typesetPage(const QString &scriptAddress);

} // namespace zant::formula
