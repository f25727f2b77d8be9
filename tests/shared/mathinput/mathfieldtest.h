#pragma once
// Driving the formula-input field in tests: its page's values, typing with the
// keyboard and pressing the keys of its virtual keyboards with the mouse.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

class QTabWidget;
class QWebEngineView;
class QWidget;

namespace zant::mathinput {
class MathFieldView;
}

namespace zant::test {

// Generous: the first page of a web view may take long on a busy machine. (A QTRY
// that fails waits three times as long, within the test function's 300 s.)
inline constexpr int kFieldWaitMs = 60000;

// The pixels of a picture darker than mid grey (the ink of a drawn formula).
int darkPixels(const QImage &img);

// Runs a script in the view's page and returns its value (null after the wait).
QVariant evaluate(QWebEngineView *view, const QString &script);

// Shows the field's window if needed and waits until its page is ready.
bool waitFieldReady(zant::mathinput::MathFieldView *field);

// Puts the keyboard focus into the formula (caret at its end) and types keys.
void typeInField(zant::mathinput::MathFieldView *field, const QString &keys);

// Shows the virtual keyboard and returns the tooltips of its keyboards' tabs, in order.
QStringList keyboardTooltips(zant::mathinput::MathFieldView *field);

// Shows the virtual keyboard and clicks, with the mouse, the tab whose tooltip is
// keyboard, then the key whose caption is caption. False when no such key shows.
bool clickVirtualKey(zant::mathinput::MathFieldView *field, const QString &keyboard, const QString &caption);

// Opens the virtual keyboard as the user does (the field's keyboard button clicked with
// the mouse, which then rests on it), then shows every keyboard in turn (clicking its
// tab), and returns what the field's page does not show whole: a page that scrolls; an
// element of the keyboard that scrolls or clips more content than it has room for; a
// key outside the page, a key's label outside its key or over another of its labels; a
// toolbar button or its icon outside the toolbar or the page; a key's glyph off the
// middle of its key or near its edge; a keyboard that covers the formula or anything
// over the field's corners; a tooltip of a key, a toolbar button or the field's buttons
// that is cut by the page's edge or lies over the formula's text; the tooltip of the
// keyboard button under the pointer covered. Empty when every keyboard shows whole
// beside the formula.
QStringList keyboardCuts(zant::mathinput::MathFieldView *field);

// Checks a window's "VadoRovazu" tab, the tab `page` of tabs, as the user meets it: the
// field has no web view while the window shows another tab; the tab shown with the
// mouse; the starting formula read back from the field's page as LaTeX; a formula
// typed and a key of the Greek keyboard clicked; every keyboard whole; then "MathJax"
// clicked, which shows the quick reference in the pane when showsReference and
// otherwise changes nothing. Fails the test on the first difference.
void checkFormulaTab(QTabWidget *tabs, QWidget *page, bool showsReference);

} // namespace zant::test
